// The loudness meter (K-weighting, gated blocks) and the mastering gain.
#include "tools/assetgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One second-order section, direct form I.
struct BIQUAD {
    double b0, b1, b2, a1, a2;
    // The filter's memory starts as silence and belongs to one signal, so each channel needs its
    // own sections.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting at any rate, from the analogue filters the standard's
// 48 kHz coefficients were made from: a +4 dB shelf above about 1.7 kHz (the head's effect)
// and a high-pass at 38 Hz (the ear's deafness to rumble).
BIQUAD Shelf(int rate) {
    const double gainDb = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
    // The tangent makes up for the bilinear transform's bending of frequencies, so the corner
    // lands on fc at any rate.
    const double k = std::tan(M_PI * fc / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    // Gain is 1 at zero frequency and vh, about 1.585, at half the rate.
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

BIQUAD HighPass(int rate) {
    const double q = 0.5003270373253953, fc = 38.13547087613982;
    const double k = std::tan(M_PI * fc / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator sums to zero, so a constant offset in the samples adds nothing to the loudness
    // once the filter settles.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// A mean square of 1 gives -0.691 and 0.5 gives about -3.7; -200 stands for silence, whose
// logarithm does not exist.
double LufsOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200.0;
}

}  // namespace

double IntegratedLoudness(const WAVE& samples, int channels, int rate) {
    if (channels < 1 || samples.empty())
        return -200.0;
    const size_t frames = samples.size() / channels;
    // The K-weighted square of each frame, summed over the channels as heard.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; c++) {
        BIQUAD shelf = Shelf(rate), high = HighPass(rate);
        for (size_t i = 0; i < frames; i++) {
            double y = high.Run(shelf.Run(samples[i * channels + c]));
            // Mono counts twice because it plays from both speakers; it measures the same as
            // stereo with two equal channels.
            power[i] += y * y * (channels == 1 ? 2.0 : 1.0);
        }
    }
    // Blocks of 0.4 s overlap by three quarters: at 48000 Hz, 19200 frames every 4800.
    const size_t block = size_t(0.4 * rate), step = block / 4;
    std::vector<double> blocks;
    if (frames <= block) {
        double sum = 0;
        for (double p : power) sum += p;
        // A short sound is one block, averaged over at least 0.1 s so that a click does not rate
        // as loud as a steady tone. At 48000 Hz, 2400 frames are divided by 4800 and read 3 dB
        // lower.
        blocks.push_back(sum / double(std::max(frames, block / 4)));
    } else {
        // Running sums make each block's mean one subtraction, however much the blocks overlap.
        std::vector<double> prefix(frames + 1, 0.0);
        for (size_t i = 0; i < frames; i++) prefix[i + 1] = prefix[i] + power[i];
        for (size_t at = 0; at + block <= frames; at += step)
            blocks.push_back((prefix[at + block] - prefix[at]) / double(block));
    }
    // Averages power, not decibels, over the blocks strictly above the gate; 0 when none passes.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks) {
            if (LufsOf(b) > gate) {
                sum += b;
                n++;
            }
        }
        return n > 0 ? sum / double(n) : 0.0;
    };
    const double absolute = gatedMean(SILENT_LUFS);
    if (absolute <= 0)
        return -200.0;
    // The second gate lies 10 dB under the first mean, so pauses do not pull the result down. The
    // loudest block is never below that mean, so at least one passes.
    return LufsOf(gatedMean(LufsOf(absolute) - 10.0));
}

double PeakDbfs(const WAVE& samples) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    return top > 0 ? 20 * std::log10(double(top)) : -200.0;
}

double Master(WAVE* samples, int channels, double lufs, double peakDbfs, double limitDb) {
    const double loud = IntegratedLoudness(*samples, channels);
    const double peak = PeakDbfs(*samples);
    if (loud <= SILENT_LUFS || peak <= -200.0)
        return 0.0;
    const double room = peakDbfs - peak;
    // With a target of -16 LUFS and a -1 dBFS ceiling, a sound at -24 with its peak at -6 wants 8
    // dB but has room for 5; a limitDb of 2 allows 7, and the knee takes the excess.
    const double gainDb = std::min(lufs - loud, room + std::max(0.0, limitDb));
    const double gain = std::pow(10.0, gainDb / 20.0);
    const double ceiling = std::pow(10.0, peakDbfs / 20.0);
    const bool limiting = gainDb > room;
    for (float& s : *samples) {
        double x = s * gain;
        // Past the ceiling's room: linear up to half the ceiling, then a tanh knee that never
        // reaches it.
        const double knee = ceiling * 0.5;
        // The curve leaves the line with slope 1, so the join is smooth. With a ceiling of 0.8,
        // 0.4 stays 0.4 and 0.8 becomes about 0.70.
        if (limiting && std::fabs(x) > knee)
            x = std::copysign(
                knee + (ceiling - knee) * std::tanh((std::fabs(x) - knee) / (ceiling - knee)), x);
        s = float(x);
    }
    return gainDb;
}

void StartLoopNearZero(WAVE* samples, int channels, double maxSeconds) {
    const size_t frames = channels > 0 ? samples->size() / channels : 0;
    if (frames < 2)
        return;
    // The extra frame keeps the search from being empty when maxSeconds is 0.
    const size_t look = std::min(frames, size_t(maxSeconds * RATE) + 1);
    size_t best = 0;
    double bestSum = 1e30;
    for (size_t i = 0; i < look; i++) {
        double sum = 0;
        for (int c = 0; c < channels; c++) sum += std::fabs((*samples)[i * channels + c]);
        if (sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    // Rotating moves the skipped frames to the end, so the loop keeps its length and its cycle.
    // Whole frames move, which keeps left and right in place.
    std::rotate(samples->begin(), samples->begin() + long(best * channels), samples->end());
}

void StartAndEndAtZero(WAVE* samples, int channels) {
    const size_t frames = channels > 0 ? samples->size() / channels : 0;
    // Half the frames at most, so the two ramps never overlap; under two frames the ramp is 0 and
    // nothing changes.
    const size_t ramp = std::min<size_t>(64, frames / 2);  // 1.5 ms
    for (size_t i = 0; i < ramp; i++) {
        const float g = float(i) / float(ramp);
        for (int c = 0; c < channels; c++) {
            (*samples)[i * channels + c] *= g;
            (*samples)[(frames - 1 - i) * channels + c] *= g;
        }
    }
}
