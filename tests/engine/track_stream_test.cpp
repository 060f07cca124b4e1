// A long track decoded as it plays: the same samples as the file decoded whole, a loop that
// joins its last sample to its first, and an end that says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/track_stream.h"
#include "tests/engine/test_files.h"

namespace {

std::shared_ptr<const hgeStreamTrack> TrackOf(const std::string& file, int channels = 2) {
    return hgeStreamTrack::Make(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                44100, channels);
}

// Reads frames in pieces of the mixer's buffer size, as the mixer asks for them.
std::vector<int16_t> ReadFrames(hgeTrackReader* reader, int frames, bool loop, int channels = 2,
                                bool* going = nullptr) {
    std::vector<int16_t> out(std::size_t(frames) * channels);
    bool on = true;
    for (int at = 0; at < frames; at += 1024)
        on = reader->Read(out.data() + std::size_t(at) * channels, std::min(1024, frames - at),
                          loop) &&
             on;
    if (going != nullptr)
        *going = on;
    return out;
}

TEST(TrackStream, ALoopStartsAgainAtItsFirstSampleRightAfterItsLast) {
    const std::string mp3 = Mp3Bytes(44100, 2.0);
    auto track = TrackOf(mp3);
    ASSERT_NE(track, nullptr);
    // Two seconds, and at most the encoder's delay and padding more (the test's file carries no
    // tag that says how long they are).
    EXPECT_GE(track->Frames(), 2 * 44100);
    EXPECT_LE(track->Frames(), 2 * 44100 + 3 * 1152);
    const int n = int(track->Frames());
    hgeTrackReader reader(track);
    bool going = false;
    std::vector<int16_t> twice = ReadFrames(&reader, 2 * n + 100, true, 2, &going);
    EXPECT_TRUE(going);
    for (int i = 0; i < n + 100; ++i)
        ASSERT_EQ(twice[std::size_t(i) * 2], twice[std::size_t(i + n) * 2]) << "frame " << i;
    // A mono file comes out on both channels.
    for (int i = 0; i < n; ++i) ASSERT_EQ(twice[std::size_t(i) * 2], twice[std::size_t(i) * 2 + 1]);
    int loudest = 0;
    for (int16_t s : twice) loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_GT(loudest, 7000);  // the tone is heard
}

TEST(TrackStream, ATrackPlayedOnceEndsInSilenceAndSaysSo) {
    const std::string mp3 = Mp3Bytes(44100, 1.0);
    auto track = TrackOf(mp3, 1);
    ASSERT_NE(track, nullptr);
    hgeTrackReader reader(track);
    bool going = true;
    const int n = int(track->Frames());
    std::vector<int16_t> samples = ReadFrames(&reader, n + 4096, false, 1, &going);
    EXPECT_FALSE(going);
    int loudest = 0;
    for (int i = 0; i < n; ++i) loudest = std::max(loudest, std::abs(int(samples[std::size_t(i)])));
    EXPECT_GT(loudest, 7000);
    for (std::size_t i = std::size_t(n); i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(TrackStream, WhatIsNoMp3MakesNoTrack) {
    const std::string wav = WavBytes(44100, 1, 0.5);
    const std::string cut = Mp3Bytes(44100, 1.0).substr(0, 40);
    for (const std::string* file : {&wav, &cut}) EXPECT_EQ(TrackOf(*file), nullptr);
    EXPECT_EQ(hgeStreamTrack::Make(nullptr, 0, 44100, 2), nullptr);
}

}  // namespace
