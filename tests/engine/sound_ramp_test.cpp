// What the mixer sends to the speakers, recorded by SDL's disk audio driver: a looped sound
// comes in and silencing goes out without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "tests/engine/test_files.h"

namespace {

HGE* g_hge = nullptr;
HEFFECT g_loop = 0;
int g_frame = 0;

// 0.5 s of a 110 Hz cosine at half strength, stereo: it starts at its crest, so a start
// without a ramp steps from silence to 0.5 at once, and a cut anywhere steps back.
std::string CrestLoopWav() {
    const int rate = 44100, frames = rate / 2;
    std::string b = "RIFF";
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&b](int v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    put32(36 + frames * 4);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    b += "data";
    put32(frames * 4);
    for (int i = 0; i < frames; ++i) {
        int v = int(std::lround(16384 * std::cos(2 * M_PI * 110 * i / rate)));
        put16(v);
        put16(v);
    }
    return b;
}

// Plays the loop for 30 frames of 10 ms, silences everything, and ends 20 frames later.
bool LoopThenSilence() {
    if (g_frame == 0)
        g_hge->Effect_PlayEx(g_loop, 100, 0, 1.0f, true);
    if (g_frame == 30)
        g_hge->Channel_StopAll();
    return ++g_frame > 50;
}

TEST(SoundRamps, ALoopComesInAndSilenceGoesOutWithoutAClick) {
    TempFolder folder;
    const std::string recording = folder.File("speakers.raw");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    hgeUseHeadless(false);
    g_hge = hgeCreate(HGE_VERSION);
    g_hge->System_SetState(hgeState::FrameFunction, LoopThenSilence);
    g_hge->System_SetState(hgeState::FixedFps, 100);
    ASSERT_TRUE(g_hge->System_Initiate()) << g_hge->System_GetErrorMessage();
    const std::string wav = CrestLoopWav();
    g_loop = g_hge->Effect_Load(wav.data(), wav.size());
    ASSERT_NE(g_loop, 0u);
    g_frame = 0;
    EXPECT_TRUE(g_hge->System_Start());
    g_hge->System_Shutdown();
    g_hge->Release();
    g_hge = nullptr;
    hgeUseHeadless(true);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(recording, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    ASSERT_GT(samples.size(), 2u * 44100 / 5) << "less than 0.2 s recorded";
    int loudest = 0, biggestStep = 0;
    for (size_t i = 2; i < samples.size(); ++i) {
        loudest = std::max(loudest, std::abs(int(samples[i])));
        biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 2]));
    }
    EXPECT_GT(loudest, 14000) << "the loop was not heard";
    // The cosine itself moves at most 0.008 of full scale a sample; a click moves 0.5.
    EXPECT_LT(biggestStep, 1000);
    // Silenced: the recording ends quiet.
    EXPECT_EQ(samples.back(), 0);
}

}  // namespace
