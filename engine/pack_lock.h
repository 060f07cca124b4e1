// The lock on a pack's contents: one WinZip AES-256 zip entry, opened with the pack password.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Decrypts the raw data of a WinZip AES-256 entry (salt, password check, encrypted bytes and
// authentication code, as stored in the zip) into plain. False for a wrong password, damaged or
// truncated data, or no memory; plain is then empty. The authentication code covers every byte,
// so a password that slips past the two-byte check still fails here.
bool hgeUnlockAes256(const unsigned char* raw, std::size_t size, const std::string& password,
                     std::vector<unsigned char>* plain);
