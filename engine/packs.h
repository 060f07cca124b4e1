// Password-locked packs the engine reads resources from, searched in attach order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Something made from an entry's bytes ahead of its load (a picture's pixels, a sound's
// samples), with the function that frees it.
using hgeDecodedPtr = std::unique_ptr<void, void (*)(void*)>;

// Turns an entry's bytes into a decoded object on a pack's worker thread. wants tells by the
// entry name whether the decoder is for it; decode returns null when the bytes do not decode
// (the load then fails on the caller's thread as it would have without the decoder).
struct hgePackDecoder {
    int kind = 0;  // the caller's tag, asked for again by TakeDecoded
    std::function<bool(const std::string& entry)> wants;
    std::function<hgeDecodedPtr(const unsigned char* data, std::size_t size)> decode;
    bool keepBytes = false;  // the raw bytes stay readable after decoding (small files)
};

class hgePackSet {
  public:
    hgePackSet();
    ~hgePackSet();
    hgePackSet(const hgePackSet&) = delete;
    hgePackSet& operator=(const hgePackSet&) = delete;

    // Starts unlocking a pack on worker threads without attaching it, so that its entries are
    // ready when it is attached; a later Attach of the same file with the same password takes
    // it over. Nothing is reported: a pack that fails fails at Attach or at its loads.
    void Prepare(const char* filename, const char* password);
    // Opens the archive and unlocks it in the background; false when it is missing or not a
    // zip. A wrong password or damaged contents are found out when an entry is read: the pack
    // then answers every name, and every read from it fails.
    bool Attach(const char* filename, const char* password);
    // Detaches every pack and drops the prepared ones, after their workers have stopped.
    void RemoveAll();

    // Decoders run on every entry they want, of the packs there and of those attached later. A
    // decoder replaces the one of its kind.
    void AddDecoder(const hgePackDecoder& decoder);
    // Stops decoding ahead with decoders of this kind (their objects already made stay
    // takeable); entries not yet decoded keep their bytes.
    void StopDecoder(int kind);

    // Looks the name up (backslashes read as slashes, letter case ignored). found tells whether
    // some pack holds the entry; the result is false when none does or when reading it failed
    // (wrong password, damaged data). On success data holds the entry's bytes.
    bool Read(const std::string& name, std::vector<unsigned char>* data, bool* found);
    // The object a decoder of this kind made from the entry, given to the caller once; null
    // when there is none (then Read it).
    hgeDecodedPtr TakeDecoded(const std::string& name, int kind);

    struct Pack;

  private:
    std::shared_ptr<Pack> Open(const char* filename, const char* password);
    std::vector<std::shared_ptr<Pack>> packs_, prepared_;
    std::shared_ptr<std::vector<hgePackDecoder>> decoders_;
    std::mutex decodersMutex_;
};

// The entry name a resource name maps to: backslashes become slashes and a leading "./" goes.
std::string hgePackEntryName(const std::string& name);
// Whether the name ends in the extension (".png"), letter case ignored.
bool hgeHasExtension(const std::string& name, const char* extension);
