#include "engine/backend/track_stream.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// The decoder reads the file from memory through these two.
ssize_t ReadMemory(void* handle, void* buffer, std::size_t count) {
    auto* source = static_cast<hgeMemoryFile*>(handle);
    const std::size_t n = std::min(count, source->size - source->at);
    std::memcpy(buffer, source->data + source->at, n);
    source->at += n;
    return ssize_t(n);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
    auto* source = static_cast<hgeMemoryFile*>(handle);
    off_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? off_t(source->at)
                                      : off_t(source->size);
    off_t to = base + offset;
    if (to < 0 || to > off_t(source->size))
        return -1;
    source->at = std::size_t(to);
    return to;
}

// Opens the file on a decoder set for 16-bit samples at the mixer's rate and channels whatever
// the file holds (a mono file comes out on both channels); the file is read from its start.
bool OpenFile(mpg123_handle* decoder, hgeMemoryFile* source, int channels) {
    source->at = 0;
    long rate = 0;
    int got = 0, encoding = 0;
    return mpg123_open_handle(decoder, source) == MPG123_OK &&
           mpg123_getformat(decoder, &rate, &got, &encoding) == MPG123_OK && got == channels;
}

// A decoder with the file open on it; null when it cannot be made or opened.
mpg123_handle* OpenDecoder(hgeMemoryFile* source, int rate, int channels) {
    static std::once_flag started;
    std::call_once(started, [] { mpg123_init(); });
    int error = 0;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr)
        return nullptr;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(decoder);
    const int layout = channels == 1 ? MPG123_MONO : MPG123_STEREO;
    if (mpg123_format(decoder, rate, layout, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_replace_reader_handle(decoder, ReadMemory, SeekMemory, nullptr) != MPG123_OK ||
        !OpenFile(decoder, source, channels)) {
        mpg123_delete(decoder);
        return nullptr;
    }
    return decoder;
}

}  // namespace

std::shared_ptr<const hgeStreamTrack> hgeStreamTrack::Make(const unsigned char* data,
                                                           std::size_t size, int rate,
                                                           int channels) {
    if (data == nullptr || size == 0 || rate <= 0 || (channels != 1 && channels != 2))
        return nullptr;
    std::shared_ptr<hgeStreamTrack> track;
    try {
        track = std::make_shared<hgeStreamTrack>();
        track->bytes_.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    hgeMemoryFile source{track->bytes_.data(), size, 0};
    mpg123_handle* decoder = OpenDecoder(&source, rate, channels);
    if (decoder == nullptr)
        return nullptr;
    // The frame headers are read through once for the exact length.
    const bool scanned = mpg123_scan(decoder) == MPG123_OK;
    const off_t frames = scanned ? mpg123_length(decoder) : -1;
    mpg123_delete(decoder);
    if (frames <= 0)
        return nullptr;
    track->frames_ = int64_t(frames);
    track->rate_ = rate;
    track->channels_ = channels;
    return track;
}

hgeTrackReader::hgeTrackReader(std::shared_ptr<const hgeStreamTrack> track)
    : track_(std::move(track)) {}

hgeTrackReader::~hgeTrackReader() {
    if (decoder_ != nullptr)
        mpg123_delete(decoder_);
}

bool hgeTrackReader::Open() {
    if (decoder_ != nullptr)
        return true;
    if (track_ == nullptr)
        return false;
    source_ = {track_->Bytes().data(), track_->Bytes().size(), 0};
    decoder_ = OpenDecoder(&source_, track_->Rate(), track_->Channels());
    return decoder_ != nullptr;
}

bool hgeTrackReader::Read(int16_t* out, int frames, bool loop) {
    const int channels = track_ != nullptr ? track_->Channels() : 1;
    std::size_t wanted = std::size_t(std::max(frames, 0)) * std::size_t(channels) * sizeof(int16_t);
    auto* at = reinterpret_cast<unsigned char*>(out);
    // A loop that gives nothing twice running (a file that decodes to nothing) ends instead of
    // spinning.
    int emptyTurns = 0;
    while (wanted > 0 && !ended_) {
        if (!Open()) {
            ended_ = true;
            break;
        }
        std::size_t done = 0;
        const int result = mpg123_read(decoder_, at, wanted, &done);
        at += done;
        wanted -= done;
        if (done > 0)
            emptyTurns = 0;
        if (result == MPG123_DONE || (result != MPG123_OK && result != MPG123_NEW_FORMAT)) {
            if (!loop || result != MPG123_DONE || ++emptyTurns > 1) {
                ended_ = true;
                break;
            }
            // The file opened again from its start, on a decoder as fresh as the first time:
            // the join is the last sample followed by the very first ones, as a decode whole
            // played looped joins them (a seek would carry the decoder's state over).
            mpg123_close(decoder_);
            if (!OpenFile(decoder_, &source_, channels))
                ended_ = true;
        }
    }
    std::memset(at, 0, wanted);
    return !ended_;
}
