// WinZip AES-256 decryption through OpenSSL: one key derivation, AES counter mode, HMAC-SHA1.
#include "engine/pack_lock.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// The WinZip AES layout for a 256-bit key: a 16-byte salt and a 2-byte password check before
// the data, a 10-byte truncated HMAC-SHA1 after it; keys come from 1000 rounds of PBKDF2.
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kCheckBytes = 2;
constexpr std::size_t kCodeBytes = 10;
constexpr int kRounds = 1000;
constexpr std::size_t kBlock = 16;
// Counter blocks encrypted in one call: large enough for the cipher to run at full speed.
constexpr std::size_t kBlocksPerRun = 4096;

// The counter is a 16-byte little-endian number starting at 1 for the first block.
void SetCounter(unsigned char* block, uint64_t value) {
    std::memset(block, 0, kBlock);
    for (std::size_t i = 0; i < 8; ++i) block[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool Decrypt(const unsigned char* key, const unsigned char* in, std::size_t size,
             unsigned char* out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr)
        return false;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    std::vector<unsigned char> counters, stream;
    try {
        counters.resize(kBlocksPerRun * kBlock);
        stream.resize(kBlocksPerRun * kBlock);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    uint64_t counter = 1;
    for (std::size_t done = 0; ok && done < size;) {
        const std::size_t bytes = std::min(size - done, kBlocksPerRun * kBlock);
        const std::size_t blocks = (bytes + kBlock - 1) / kBlock;
        for (std::size_t b = 0; b < blocks; ++b) SetCounter(&counters[b * kBlock], counter++);
        int written = 0;
        ok = EVP_EncryptUpdate(ctx, stream.data(), &written, counters.data(),
                               int(blocks * kBlock)) == 1 &&
             written == int(blocks * kBlock);
        for (std::size_t i = 0; ok && i < bytes; ++i) out[done + i] = in[done + i] ^ stream[i];
        done += bytes;
    }
    EVP_CIPHER_CTX_free(ctx);
    OPENSSL_cleanse(stream.data(), stream.size());
    return ok;
}

}  // namespace

bool hgeUnlockAes256(const unsigned char* raw, std::size_t size, const std::string& password,
                     std::vector<unsigned char>* plain) {
    plain->clear();
    if (raw == nullptr || size < kSaltBytes + kCheckBytes + kCodeBytes || password.empty())
        return false;
    const unsigned char* salt = raw;
    const unsigned char* check = raw + kSaltBytes;
    const unsigned char* data = check + kCheckBytes;
    const std::size_t dataBytes = size - kSaltBytes - kCheckBytes - kCodeBytes;
    const unsigned char* code = data + dataBytes;

    unsigned char keys[2 * kKeyBytes + kCheckBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), int(password.size()), salt, int(kSaltBytes),
                               kRounds, int(sizeof keys), keys) != 1) {
        return false;
    }
    const unsigned char* cipherKey = keys;
    const unsigned char* macKey = keys + kKeyBytes;
    bool ok = CRYPTO_memcmp(keys + 2 * kKeyBytes, check, kCheckBytes) == 0;
    // The code is over the encrypted bytes: checked before anything is decrypted.
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macBytes = 0;
    ok = ok &&
         HMAC(EVP_sha1(), macKey, int(kKeyBytes), data, dataBytes, mac, &macBytes) != nullptr &&
         macBytes >= kCodeBytes && CRYPTO_memcmp(mac, code, kCodeBytes) == 0;
    if (ok) {
        try {
            plain->resize(dataBytes);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    ok = ok && Decrypt(cipherKey, data, dataBytes, plain->data());
    OPENSSL_cleanse(keys, sizeof keys);
    if (!ok)
        plain->clear();
    return ok;
}
