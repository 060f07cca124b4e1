// Test file makers: temp folders, minimal PNG and WAV encoders, AES-locked packs.
#include "tests/engine/test_files.h"

#include <lame/lame.h>
#include <zip.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/player_screens.h"
#include "screens/player_screens.h"

// Builds the bytes of small PNG, WAV, MP3 and zip files in memory, puts files on disk under a
// folder of the test's own, and starts and stops a headless engine. The byte makers return plain
// strings, which a test can hand to a loader or to TempFolder::Write. A pack is made in two
// passes: WriteZip has InnerZip build an archive in memory, then WriteLockedZip wraps those bytes
// as one entry of a zip on disk. The player screens are given to the engine during static
// initialisation, ahead of the test bodies that create one.
TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kosmar_engine_XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the range copied above
    // leaves out the terminating zero.
    buffer.push_back(0);
    char* made = mkdtemp(buffer.data());
    path_ = made != nullptr ? made : "/tmp";
}

// The shared /tmp is the fallback when no folder could be made, so it must not be deleted. The
// error_code overload keeps a failed removal from throwing out of the destructor.
TempFolder::~TempFolder() {
    std::error_code ignored;
    if (path_ != "/tmp")
        std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path full = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream closes as the function returns, so the bytes are flushed before the caller gets
    // the path.
    return full.string();
}

namespace {

// PNG numbers go highest byte first: 0x01020304 is written as 01 02 03 04.
void PutBig32(std::string* s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s->push_back(char((v >> shift) & 0xFF));
}

// RIFF numbers go lowest byte first: 44100 (0xAC44) in 4 bytes is 44 AC 00 00.
void PutLittle(std::string* s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s->push_back(char((v >> (8 * i)) & 0xFF));
}

// The length counts the data alone, but the checksum covers the type as well, hence the joined
// body. An empty chunk such as IEND still gets a checksum of its four letters.
void PngChunk(std::string* png, const char* type, const std::string& data) {
    PutBig32(png, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png->append(body);
    PutBig32(png,
             uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

// The pixels must hold width * height * 4 bytes; rows are copied without checking.
std::string PngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(&header, uint32_t(width));
    PutBig32(&header, uint32_t(height));
    // The explicit length matters: without it the string would end at the first zero byte, after
    // two of the five.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no lace
    PngChunk(&png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.append(reinterpret_cast<const char*>(rgba.data()) + std::size_t(y) * width * 4,
                   std::size_t(width) * 4);
    }
    // compressBound gives the worst case to allocate; compress then overwrites packedSize with the
    // real length, and the string is cut to it.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, 0);
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);
    PngChunk(&png, "IDAT", packed);
    PngChunk(&png, "IEND", "");
    return png;
}

// Reorders the bytes from ARGB to R, G, B, A: 0x80FF0000 becomes FF 00 00 80.
std::vector<uint8_t> SolidRgba(int width, int height, uint32_t argb) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(uint8_t(argb >> 16));
        pixels.push_back(uint8_t(argb >> 8));
        pixels.push_back(uint8_t(argb));
        pixels.push_back(uint8_t(argb >> 24));
    }
    return pixels;
}

std::string WavBytes(int sampleRate, int channels, double seconds) {
    int frames = int(sampleRate * seconds);
    uint32_t dataBytes = uint32_t(frames * channels * 2);
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. Half a second of mono at 44100 has 44100 data bytes, so 44136 is
    // written.
    PutLittle(&wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittle(&wav, 16, 4);
    PutLittle(&wav, 1, 2);  // PCM
    PutLittle(&wav, uint32_t(channels), 2);
    PutLittle(&wav, uint32_t(sampleRate), 4);
    PutLittle(&wav, uint32_t(sampleRate * channels * 2), 4);
    PutLittle(&wav, uint32_t(channels * 2), 2);
    PutLittle(&wav, 16, 2);
    wav += "data";
    PutLittle(&wav, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        int16_t s = int16_t(8000 * std::sin(i * 440.0 * 2 * M_PI / sampleRate));
        for (int c = 0; c < channels; ++c) PutLittle(&wav, uint16_t(s), 2);
    }
    return wav;
}

std::string Mp3Bytes(int sampleRate, double seconds) {
    std::vector<short> samples(std::size_t(sampleRate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = short(8000 * std::sin(double(i) * 440.0 * 2 * M_PI / sampleRate));
    }
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_init_params(lame);
    std::vector<unsigned char> out(samples.size() * 2 + 16384);
    int n = lame_encode_buffer(lame, samples.data(), samples.data(), int(samples.size()),
                               out.data(), int(out.size()));
    // The encoder holds back its last samples until flushed; the tail goes right after the first n
    // bytes.
    int tail = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
    lame_close(lame);
    return std::string(reinterpret_cast<const char*>(out.data()), std::size_t(n + tail));
}

// An empty string means failure, which WriteZip checks for.
std::string InnerZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive =
        memory != nullptr ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (memory != nullptr)
            zip_source_free(memory);
        return "";
    }
    // The archive now owns the source and drops it on closing. This extra reference keeps the
    // finished bytes readable afterwards, until the zip_source_free at the end.
    zip_source_keep(memory);
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer when the archive is closed, so it must own a copy.
        void* copy = std::malloc(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
        // The final 1 hands the copy to libzip, which frees it.
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
        ok = ok && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
    }
    std::string out;
    if (ok && zip_close(archive) == 0) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(memory, &st) == 0 && zip_source_open(memory) == 0) {
            out.resize(std::size_t(st.size));
            if (zip_source_read(memory, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_source_close(memory);
        }
    } else {
        // A failed zip_close leaves the archive open, so it is discarded here, as after a failed
        // add.
        zip_discard(archive);
    }
    zip_source_free(memory);
    return out;
}

bool WriteLockedZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::string& password, int method) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    for (const auto& [name, bytes] : entries) {
        void* copy = std::malloc(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
        zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        // The index is tested first because the calls after it take it as unsigned.
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), method, 0) != 0 ||
            (!password.empty() && zip_file_set_encryption(archive, zip_uint64_t(index),
                                                          ZIP_EM_AES_256, password.c_str()) != 0)) {
            zip_discard(archive);
            return false;
        }
    }
    // libzip compresses, encrypts and writes only on closing, so errors from those steps show up
    // here.
    return zip_close(archive) == 0;
}

bool WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& entries,
              const std::string& password) {
    std::string inner = InnerZip(entries);
    return !inner.empty() &&
           WriteLockedZip(path, {{"contents.zip", inner}}, password, ZIP_CM_STORE);
}

namespace {
// Every engine these tests make shows the game's own screens, as the game's start-up gives them.
const bool g_screensGiven = (hgeUsePlayerScreens(&KosmarPlayerScreens()), true);
}  // namespace

// Headless mode is chosen before hgeCreate, as it decides which kind of engine is made.
HeadlessEngine::HeadlessEngine(int framesInStart) {
    hgeUseHeadless(true, framesInStart);
    hge_ = hgeCreate(HGE_VERSION);
    hge_->System_Initiate();
}

HeadlessEngine::~HeadlessEngine() {
    hge_->System_Shutdown();
    hge_->Release();
}
