// The master stage: a look-ahead limiter under a fixed ceiling, and the pause fade.
#include "engine/sound_master.h"

#include <algorithm>
#include <cmath>

namespace {

// How far ahead the limiter looks, and so how long its gain takes to come down before a peak:
// long enough that the gain bends a waveform rather than steps it, short enough that a shot's
// attack is not dulled.
constexpr double kLookaheadSeconds = 0.003;
// How quickly the gain comes back after a peak: slow enough that the music under a burst of
// explosions does not swell between them, quick enough that it is not held down after.
constexpr double kReleaseSeconds = 0.2;
// The pause fade: a few milliseconds, heard as a cut without its click.
constexpr double kFadeSeconds = 0.008;

// The peaks between samples, where the speakers' converter draws the wave through them, are
// found by interpolating three points between each two samples (four times the rate) with a
// windowed sinc over kTaps samples around them: a wave near the top of the band peaks well
// above its samples.
constexpr int kTaps = 16;
constexpr int kPhases = 3;
struct Interpolator {
    float taps[kPhases][kTaps];
    Interpolator() {
        for (int k = 0; k < kPhases; ++k) {
            double sum = 0;
            for (int j = 0; j < kTaps; ++j) {
                // Tap j weighs the sample j - (kTaps / 2 - 1) frames from the left one of the
                // pair; the point lies (k + 1) / 4 of the way to the right one.
                const double t = double(j - (kTaps / 2 - 1)) - double(k + 1) / 4.0;
                const double sinc = std::fabs(t) < 1e-9 ? 1.0 : std::sin(M_PI * t) / (M_PI * t);
                const double window = 0.5 + 0.5 * std::cos(M_PI * t / (kTaps / 2 + 0.5));
                taps[k][j] = float(sinc * window);
                sum += sinc * window;
            }
            for (int j = 0; j < kTaps; ++j) taps[k][j] = float(taps[k][j] / sum);
        }
    }
};
const Interpolator kInterpolator;

}  // namespace

hgeSoundMaster::hgeSoundMaster(int rate, int channels)
    : channels_(std::max(1, channels)),
      lookahead_(std::max(1, int(std::lround(kLookaheadSeconds * std::max(1, rate))))),
      release_(float(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, rate))))),
      fadeStep_(float(1.0 / std::max(1.0, kFadeSeconds * std::max(1, rate)))) {
    delay_.assign(std::size_t(lookahead_ + kTaps / 2) * std::size_t(channels_), 0.0f);
    history_.assign(2 * std::size_t(kTaps) * std::size_t(channels_), 0.0f);
    runIndex_.assign(std::size_t(lookahead_) + 2, 0);
    runGain_.assign(std::size_t(lookahead_) + 2, 1.0f);
    held_.assign(std::size_t(lookahead_), 1.0f);
    heldSum_ = lookahead_;
}

void hgeSoundMaster::Frame(float* frame) {
    // The pause fade, sample by sample, on the way in: it travels through the look-ahead with
    // the samples it shapes, so sounds resumed under a silent output come in along it.
    const bool audible = audible_.load(std::memory_order_relaxed);
    if (audible)
        fade_ = std::min(1.0f, fade_ + fadeStep_);
    else
        fade_ = std::max(0.0f, fade_ - fadeStep_);
    if (fade_ != 1.0f)
        for (int c = 0; c < channels_; ++c) frame[c] *= fade_;
    // Silent once the last faded sample has gone out.
    silentFrames_ = fade_ == 0.0f ? std::min(silentFrames_ + 1, Latency() + 1) : 0;

    // The gain the frame kTaps / 2 back needs to keep it, and the wave on either side of it,
    // under the ceiling.
    // Each channel's newest frames are kept twice over, side by side, so that the last kTaps
    // of them always lie in one run from the oldest.
    for (int c = 0; c < channels_; ++c) {
        float* line = &history_[std::size_t(c) * 2 * kTaps];
        line[historyAt_] = line[historyAt_ + kTaps] = frame[c];
    }
    historyAt_ = (historyAt_ + 1) % kTaps;  // now the oldest frame
    float between = 0, peak = 0;
    for (int c = 0; c < channels_; ++c) {
        const float* oldest = &history_[std::size_t(c) * 2 * kTaps + std::size_t(historyAt_)];
        for (int k = 0; k < kPhases; ++k) {
            float v = 0;
            for (int j = 0; j < kTaps; ++j) v += kInterpolator.taps[k][j] * oldest[j];
            between = std::max(between, std::fabs(v));
        }
        peak = std::max(peak, std::fabs(oldest[kTaps / 2 - 1]));
    }
    peak = std::max({peak, between, betweenBefore_});
    betweenBefore_ = between;
    const float need = peak > kMasterCeiling ? kMasterCeiling / peak : 1.0f;

    // The lowest need of the frames from the one going out now to the one coming in: the run
    // keeps, in order, each frame whose need no later frame undercuts.
    const int capacity = int(runIndex_.size());
    const int64_t now = int64_t(count_);
    while (runSize_ > 0) {
        const int back = (runFront_ + runSize_ - 1) % capacity;
        if (runGain_[std::size_t(back)] < need)
            break;
        --runSize_;
    }
    const int slot = (runFront_ + runSize_) % capacity;
    runIndex_[std::size_t(slot)] = now;
    runGain_[std::size_t(slot)] = need;
    ++runSize_;
    const int64_t oldest = now - lookahead_;  // the frame going out now
    while (runSize_ > 1 && runIndex_[std::size_t(runFront_)] < oldest) {
        runFront_ = (runFront_ + 1) % capacity;
        --runSize_;
    }
    const float lowest = runGain_[std::size_t(runFront_)];

    // Down at once to the lowest need ahead, back up slowly; then averaged over the look-ahead,
    // so the gain moves in small steps and still reaches each peak's need by the time the
    // peak goes out.
    if (lowest < envelope_)
        envelope_ = lowest;
    else
        envelope_ += (lowest - envelope_) * release_;
    heldSum_ += double(envelope_) - double(held_[std::size_t(at_)]);
    held_[std::size_t(at_)] = envelope_;
    gain_ = float(heldSum_ / lookahead_);

    float* waiting = &delay_[std::size_t(delayAt_) * std::size_t(channels_)];
    const float gain = std::min(gain_, 1.0f);
    for (int c = 0; c < channels_; ++c) {
        const float out = std::clamp(waiting[c] * gain, -kMasterCeiling, kMasterCeiling);
        waiting[c] = frame[c];
        frame[c] = out;
    }
    at_ = (at_ + 1) % lookahead_;
    delayAt_ = (delayAt_ + 1) % (lookahead_ + kTaps / 2);
    ++count_;
    silent_.store(!audible && silentFrames_ > Latency(), std::memory_order_relaxed);
}

int hgeSoundMaster::Latency() const {
    return lookahead_ + kTaps / 2;
}

void hgeSoundMaster::Process(float* samples, int frames, float makeup) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + std::size_t(f) * std::size_t(channels_);
        if (makeup != 1.0f)
            for (int c = 0; c < channels_; ++c) frame[c] *= makeup;
        Frame(frame);
    }
    framesDone_.fetch_add(uint64_t(std::max(0, frames)));
}

void hgeSoundMaster::Process(int16_t* samples, int frames, float makeup) {
    constexpr int kMaxChannels = 8;
    if (channels_ > kMaxChannels)
        return;
    float frame[kMaxChannels];
    for (int f = 0; f < frames; ++f) {
        int16_t* s = samples + std::size_t(f) * std::size_t(channels_);
        for (int c = 0; c < channels_; ++c) frame[c] = float(s[c]) / 32768.0f * makeup;
        Frame(frame);
        for (int c = 0; c < channels_; ++c)
            s[c] = int16_t(std::clamp(std::lround(frame[c] * 32768.0f), -32768L, 32767L));
    }
    framesDone_.fetch_add(uint64_t(std::max(0, frames)));
}
