// Turns one plain save line into a line of hex text and back, and digests lines for the check
// line. Nothing here touches files.
#pragma once

#include <string>
#include <string_view>

#include "persist/hex.h"
#include "persist/lzhuf.h"
#include "persist/save_key.h"
#include "persist/scramble.h"

// The plain text with the tag appended, scrambled with the key, packed behind a header and
// written as hex. Empty text when the plain text is empty or packing fails, and also when the
// line packs so tightly that DecodeText could not read it back (see below).
std::string EncodeText(std::string_view plain, std::string_view tag, std::string_view key);

// The reverse. Empty text when the hex text is empty or anything fails: a wrong tag, a wrong
// key, damaged bytes that break the tag, or a line that unpacks to more than ten times its
// packed size plus ten bytes (a bound that keeps a damaged length from taking all memory).
std::string DecodeText(std::string_view hex, std::string_view tag, std::string_view key);

// A short digest of a text, "first-second": two decimal numbers, so any one changed character
// shows. The same text always gives the same digest, on every build.
std::string HashText(std::string_view text);
