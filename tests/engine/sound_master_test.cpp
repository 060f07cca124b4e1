// The master stage on its own: the limiter under its ceiling, and the pause fade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sound_master.h"

namespace {

constexpr int kRate = 44100;

// A stretch of a sine at one strength (100 Hz unless said).
struct Stretch {
    double amplitude, seconds, hz = 100, phase = 0;
};

// Stereo, both sides alike, one stretch after another, the phase running on.
std::vector<float> Signal(std::initializer_list<Stretch> stretches) {
    std::vector<float> out;
    long n = 0;
    for (const Stretch& s : stretches) {
        const long frames = std::lround(s.seconds * kRate);
        for (long i = 0; i < frames; ++i, ++n) {
            const float v =
                float(s.amplitude * std::sin(2 * M_PI * s.hz * double(n) / kRate + s.phase));
            out.push_back(v);
            out.push_back(v);
        }
    }
    return out;
}

TEST(SoundMaster, TheLimiterKeepsUnderItsCeilingSmoothlyAndLetsGoAfter) {
    struct Case {
        const char* what;
        std::initializer_list<Stretch> signal;
        bool unchanged;                           // the output is the input, a look-ahead late
        float largestStep;                        // no sample moves further from the last (a click)
        float gainAtEndAbove;                     // the limiter has let go by the end
        float peakAbove = 0.9f * kMasterCeiling;  // the loud part still comes close
    };
    // A quarter of the rate, sampled half-way between its crests: every sample is 0.707 of a
    // wave that peaks at 1 between them, past the ceiling.
    const Stretch betweenSamples{1.0, 0.3, kRate / 4.0, M_PI / 4};
    // A 100 Hz sine at the ceiling moves at most 0.011 a sample; the gain's own moves add a
    // little at the knee. A limiter that stepped its gain would move the output by 0.5.
    const Case cases[] = {
        {"a quiet signal passes unchanged", {{0.5, 0.5}}, true, 0.01f, 0.999f},
        {"a sum far past full scale", {{4.0, 0.5}}, false, 0.03f, 0.0f},
        {"the knee: quiet, then loud at once", {{0.3, 0.2}, {2.0, 0.3}}, false, 0.03f, 0.0f},
        {"recovery: loud, then quiet for a second", {{2.0, 0.3}, {0.3, 1.2}}, false, 0.03f, 0.98f},
        {"a wave peaking between its samples", {betweenSamples}, false, 1.2f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const std::vector<float> in = Signal(c.signal);
        std::vector<float> out = in;
        hgeSoundMaster master(kRate, 2);
        // In the mixer's buffers of 1024 frames.
        for (std::size_t at = 0; at < out.size(); at += 2 * 1024)
            master.Process(&out[at], int(std::min<std::size_t>(1024, (out.size() - at) / 2)));
        const std::size_t late = 2 * std::size_t(master.Latency());
        float peak = 0, step = 0;
        bool same = true;
        for (std::size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::fabs(out[i]));
            if (i >= 2)
                step = std::max(step, std::fabs(out[i] - out[i - 2]));
            if (i >= late && out[i] != in[i - late])
                same = false;
        }
        const bool between = c.signal.begin()->hz > 1000;
        EXPECT_LT(peak, (between ? 0.7072f : 1.0f) * kMasterCeiling + 1e-6f) << c.what;
        EXPECT_LE(step, c.largestStep) << c.what;
        EXPECT_EQ(same, c.unchanged) << c.what;
        EXPECT_GE(master.Gain(), c.gainAtEndAbove) << c.what;
        if (!c.unchanged) {
            // Limited, not clipped: the loud part still reaches close to the ceiling, and its
            // crests are rounded by the gain rather than cut flat at the ceiling.
            EXPECT_GT(peak, c.peakAbove) << c.what;
            int flat = 0;
            for (float v : out) flat += std::fabs(v) > kMasterCeiling - 1e-5f;
            EXPECT_LT(flat, int(out.size() / 10)) << c.what;
        }
    }
}

TEST(SoundMaster, TheGainComesBackSlowlySoTheMusicDoesNotPump) {
    std::vector<float> out = Signal({{2.0, 0.3}, {0.3, 0.05}});
    hgeSoundMaster master(kRate, 2);
    master.Process(out.data(), int(out.size() / 2));
    // 50 ms after the burst the gain is still well on its way back, not back at once.
    EXPECT_LT(master.Gain(), 0.8f);
    EXPECT_GT(master.Gain(), 0.4f);
}

TEST(SoundMaster, MakeupGivesBackTheMixersHeadroom) {
    std::vector<float> out = Signal({{0.1, 0.1}});
    hgeSoundMaster master(kRate, 2);
    master.Process(out.data(), int(out.size() / 2), 1.0f / kMixHeadroom);
    const std::vector<float> in = Signal({{0.1, 0.1}});
    const std::size_t late = 2 * std::size_t(master.Latency());
    EXPECT_FLOAT_EQ(out[late + 200], in[200] / kMixHeadroom);
}

TEST(SoundMaster, TheOutputFadesOutToSilenceAndBackInWithoutAStep) {
    std::vector<float> out = Signal({{0.7, 0.6}});
    hgeSoundMaster master(kRate, 2);
    const int frames = int(out.size() / 2);
    const int third = frames / 3;
    master.Process(out.data(), third);
    EXPECT_FALSE(master.Silent());
    master.SetAudible(false);
    master.Process(&out[2 * std::size_t(third)], third);
    EXPECT_TRUE(master.Silent());
    master.SetAudible(true);
    master.Process(&out[4 * std::size_t(third)], frames - 2 * third);
    EXPECT_FALSE(master.Silent());
    float step = 0;
    for (std::size_t i = 2; i < out.size(); ++i)
        step = std::max(step, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(step, 0.02f);
    // Silent for most of the middle third, sounding again at the end.
    int silent = 0;
    for (int f = third; f < 2 * third; ++f) silent += out[2 * std::size_t(f)] == 0.0f;
    EXPECT_GT(silent, third * 9 / 10);
    EXPECT_GT(std::fabs(out[out.size() - 2 * 110]) + std::fabs(out[out.size() - 2 * 220]), 0.1f);
    EXPECT_EQ(master.FramesDone(), uint64_t(frames));
}

}  // namespace
