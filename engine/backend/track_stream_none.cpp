// The web page's stand-in for the streamed tracks: no track streams there, so every sound,
// the music too, is decoded whole by the mixer as it always was.
#include "engine/backend/track_stream.h"

std::shared_ptr<const hgeStreamTrack> hgeStreamTrack::Make(const unsigned char*, std::size_t, int,
                                                           int) {
    return nullptr;
}

hgeTrackReader::hgeTrackReader(std::shared_ptr<const hgeStreamTrack> track)
    : track_(std::move(track)) {}

hgeTrackReader::~hgeTrackReader() = default;

bool hgeTrackReader::Open() {
    return false;
}

bool hgeTrackReader::Read(int16_t*, int, bool) {
    return false;
}
