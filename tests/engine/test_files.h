// Small files the engine tests make for themselves: a temp folder, PNG and WAV writers, zips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/hge.h"

// A fresh folder under the system's temp folder, removed with everything in it at destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes bytes to a file in the folder (creating sub-folders) and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::string path_;
};

// PNG file bytes for RGBA pixels (row-major, width * height * 4).
std::string PngBytes(int width, int height, const std::vector<uint8_t>& rgba);
// A picture of one colour (0xAARRGGBB).
std::vector<uint8_t> SolidRgba(int width, int height, uint32_t argb);

// A 16-bit PCM WAV file of a sine tone.
std::string WavBytes(int sampleRate, int channels, double seconds);

// An MP3 file (LAME) of a sine tone, mono.
std::string Mp3Bytes(int sampleRate, double seconds);

// Writes a pack at path: the entries (name, bytes) in an inner zip, locked as the one entry of
// a zip, AES-256 encrypted with password.
bool WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries,
              const std::string& password);
// The bytes of a plain zip of the entries, as a pack holds it inside its lock.
std::string InnerZip(const std::vector<std::pair<std::string, std::string>>& entries);
// Writes a zip of the entries, each compressed by method (ZIP_CM_STORE, ZIP_CM_DEFLATE) and
// AES-256 encrypted with password (none when it is empty): for packs made wrong on purpose.
bool WriteLockedZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::string& password, int method);

// A headless engine with its picture ready; released at the end of the test.
class HeadlessEngine {
  public:
    explicit HeadlessEngine(int framesInStart = 0);
    ~HeadlessEngine();
    HGE* operator->() const { return hge_; }
    HGE* get() const { return hge_; }
    hgeHeadless* headless() const { return hge_->Headless(); }

  private:
    HGE* hge_;
};
