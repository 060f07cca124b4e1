// The last stage of the mix before the speakers: a look-ahead limiter and the fade that pausing
// puts on the whole output.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Every sound is mixed this much quieter than the game asks (the mixer adds the channels in 16
// bits and clips the sum), and the master stage gives it back: a battle's pile of explosions
// sums past full scale without clipping in the mixer, and the limiter rounds it off instead.
constexpr float kMixHeadroom = 0.25f;

// The level the stage never lets the output pass, samples and the wave between them, as a
// fraction of full scale: -1.5 dB, a margin under -1 dB for the meters' own interpolation.
constexpr float kMasterCeiling = 0.841f;

class hgeSoundMaster {
  public:
    // Interleaved frames of channels samples at rate frames a second.
    hgeSoundMaster(int rate, int channels);

    // Limits and fades frames of interleaved samples in place, scaled by makeup first. The
    // output runs lookahead frames late: the limiter sees a peak coming and lowers its gain
    // smoothly before it arrives. Runs in the mixer's thread.
    void Process(float* samples, int frames, float makeup = 1.0f);
    // The same on the mixer's 16-bit samples.
    void Process(int16_t* samples, int frames, float makeup = 1.0f);

    // Fades the whole output out to silence, or back in, over a few milliseconds. Safe from
    // any thread; the fade runs in the samples.
    void SetAudible(bool audible) { audible_.store(audible); }
    // True once the output has faded out completely (so sounds can be stopped without a click).
    bool Silent() const { return silent_.load(); }
    // Frames processed since the stage was made: the clock of what the speakers were given.
    uint64_t FramesDone() const { return framesDone_.load(); }

    int Channels() const { return channels_; }
    // Frames from a sample coming in to its going out.
    int Latency() const;
    // The gain the limiter gives now, 1 when it does nothing.
    float Gain() const { return gain_; }

  private:
    void Frame(float* frame);

    const int channels_;
    const int lookahead_;  // frames the limiter's gain sees coming
    const float release_;  // how much of the way back to 1 the gain goes each frame
    const float fadeStep_;
    std::atomic<bool> audible_{true};
    std::atomic<bool> silent_{false};
    std::atomic<uint64_t> framesDone_{0};
    float fade_ = 1.0f;
    int silentFrames_ = 0;  // frames since the fade reached silence, up to the latency + 1

    // The samples waiting to go out, in a ring: the look-ahead and the half of the
    // interpolator's reach that the peak finder runs behind the newest frame.
    std::vector<float> delay_;
    int delayAt_ = 0;
    // The newest frames of each channel, for finding the peaks between samples.
    std::vector<float> history_;
    int historyAt_ = 0;
    float betweenBefore_ = 0;  // the highest point between the last two frames looked at
    // The gain each waiting frame needs to stay under the ceiling, and the lowest of them kept
    // as an ascending run (the front is the lowest in the window).
    std::vector<float> needed_;
    std::vector<int64_t> runIndex_;
    std::vector<float> runGain_;
    int runFront_ = 0, runSize_ = 0;
    // The held gain of the last lookahead frames, averaged for a smooth attack.
    std::vector<float> held_;
    double heldSum_ = 0;
    float envelope_ = 1.0f;
    float gain_ = 1.0f;
    int at_ = 0;  // ring position
    uint64_t count_ = 0;
};
