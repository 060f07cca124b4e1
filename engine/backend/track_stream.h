// A long track kept as its MP3 bytes and decoded as it plays, a buffer at a time, into the
// mixer's 16-bit format: a minute of music decoded whole is some 10 MB, its file a tenth of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct mpg123_handle_struct;

// A file in memory as the decoder reads it: its bytes and the place reached.
struct hgeMemoryFile {
    const unsigned char* data = nullptr;
    std::size_t size = 0, at = 0;
};

// The file's bytes and its length, shared by every channel playing it. Never changes once made.
class hgeStreamTrack {
  public:
    // The track in data as the mixer plays it (rate, channels), or null when it is no MP3 the
    // decoder reads or holds no sound.
    static std::shared_ptr<const hgeStreamTrack> Make(const unsigned char* data, std::size_t size,
                                                      int rate, int channels);
    // Frames (one sample per channel) from the start to the end, the encoder's delay and padding
    // left out as a decode whole leaves them out.
    int64_t Frames() const { return frames_; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

  private:
    std::vector<unsigned char> bytes_;
    int64_t frames_ = 0;
    int rate_ = 0, channels_ = 0;
};

// One playing of a track: its own decoder over the shared bytes, read in the mixer's thread.
class hgeTrackReader {
  public:
    explicit hgeTrackReader(std::shared_ptr<const hgeStreamTrack> track);
    ~hgeTrackReader();
    hgeTrackReader(const hgeTrackReader&) = delete;
    hgeTrackReader& operator=(const hgeTrackReader&) = delete;

    // Writes frames of interleaved samples into out. A loop starts again from its first sample
    // as its last is written, without a gap; otherwise the rest after the end is silence. False
    // once the track has ended (or failed to decode): what was written up to there stands.
    bool Read(int16_t* out, int frames, bool loop);
    const hgeStreamTrack* Track() const { return track_.get(); }

  private:
    bool Open();

    std::shared_ptr<const hgeStreamTrack> track_;
    hgeMemoryFile source_;
    mpg123_handle_struct* decoder_ = nullptr;
    bool ended_ = false;
};
