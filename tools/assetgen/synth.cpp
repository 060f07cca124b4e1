// Sound synthesis building blocks.
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

// Every rendered part ends with a short ramp: a part cut off mid-swing clicks.
static void EndRamp(WAVE* w) {
    // The ramp covers 176 samples, or the whole part if it is shorter. The final sample becomes
    // zero, and an empty part skips the loop and its division.
    size_t n = std::min(w->size(), static_cast<size_t>(Samples(0.004)));
    for (size_t i = 0; i < n; i++) {
        (*w)[w->size() - 1 - i] *= static_cast<float>(double(i) / n);
    }
}

// Polynomial band-limited step: the correction near a jump at phase 0, dt = cycles per sample.
static double Blep(double p, double dt) {
    if (dt <= 0) {
        return 0;
    }
    // Just after the jump the correction runs from -1 back to 0, and just before it from 0 up to
    // 1. With dt = 0.1 and p = 0.05, x is 0.5 and the result -0.25.
    if (p < dt) {
        double x = p / dt;
        return x + x - x * x - 1;
    }
    if (p > 1 - dt) {
        double x = (p - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

float Osc(SHAPE shape, double phase) {
    // Subtracting the floor also wraps negative phases into range: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (shape) {
        case SHAPE::SINE:
            return static_cast<float>(std::sin(2 * M_PI * p));
        case SHAPE::SAW:
            return static_cast<float>(2 * p - 1);
        case SHAPE::SQUARE:
            return p < 0.5 ? 0.8f : -0.8f;
        case SHAPE::TRIANGLE:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }
    return 0;
}

WAVE Tone(double seconds, SHAPE shape, const std::function<double(double)>& freq,
          const std::function<double(double)>& amp) {
    WAVE w(Samples(seconds));
    // Phase is summed as f / RATE per sample. Computing it as t times the current frequency would
    // give wrong pitches during a sweep.
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / RATE;
        double f = freq(t);
        double v = Osc(shape, phase);
        // The jumps of saw and square are smoothed over one sample so that high notes and
        // fast sweeps do not fold back as a gritty whine.
        double p = phase - std::floor(phase), dt = std::min(0.5, std::fabs(f) / RATE);
        if (shape == SHAPE::SAW) {
            v -= Blep(p, dt);
        } else if (shape == SHAPE::SQUARE) {
            // The square rises at phase 0 and falls at 0.5, so it needs two corrections of
            // opposite sign, scaled by the 0.8 that Osc uses for its level.
            v += 0.8 * (Blep(p, dt) - Blep(std::fmod(p + 0.5, 1.0), dt));
        }
        w[i] = static_cast<float>(v * amp(t));
        phase += f / RATE;
    }
    EndRamp(&w);
    return w;
}

WAVE Noise(double seconds, uint32_t seed, const std::function<double(double)>& amp) {
    NOISE n(seed);
    WAVE w(Samples(seconds));
    for (size_t i = 0; i < w.size(); i++) {
        w[i] = static_cast<float>(n.Next() * amp(double(i) / RATE));
    }
    EndRamp(&w);
    return w;
}

double Decay(double t, double tau) {
    return std::exp(-t / tau);
}

double Adsr(double t, double a, double d, double s, double r, double length) {
    double v;
    if (t < a) {
        v = t / a;
    } else if (t < a + d) {
        v = 1 - (1 - s) * (t - a) / d;
    } else {
        v = s;
    }
    double release = length - r;
    // The release scales the level reached by the earlier stages. With a sustain of 0.7, a release
    // of 0.03 and a length of 0.14, it starts at 0.11 and gives 0.35 at 0.125.
    if (t > release) {
        v *= std::max(0.0, 1 - (t - release) / r);
    }
    return v;
}

double Sweep(double t, double length, double from, double to) {
    // Outside the glide the nearer end value holds. Halfway from 200 to 800 the result is 400,
    // equal in ratio; both ends must be above zero.
    double k = std::clamp(t / length, 0.0, 1.0);
    return from * std::pow(to / from, k);
}

// State-variable filter (Chamberlin), stable for the cutoffs used here.
static void Svf(WAVE* w, const std::function<double(double)>& cutoff, double q, int mode) {
    double low = 0, band = 0;
    double damp = 1.0 / std::max(q, 0.5);
    for (size_t i = 0; i < w->size(); i++) {
        // The upper bound, about 6785 Hz, keeps f below 1, as this filter grows unstable at high
        // cutoffs.
        double fc = std::clamp(cutoff(double(i) / RATE), 20.0, RATE / 6.5);
        double f = 2 * std::sin(M_PI * fc / RATE);
        double in = (*w)[i];
        // The order matters: low takes the band of the previous sample, high takes the new low,
        // and band is updated last.
        low += f * band;
        double high = in - low - damp * band;
        band += f * high;
        (*w)[i] = static_cast<float>(mode == 0 ? low : mode == 1 ? band : high);
    }
}

void LowPass(WAVE* w, const std::function<double(double)>& cutoff, double resonance) {
    Svf(w, cutoff, resonance, 0);
}

void HighPass(WAVE* w, double cutoff) {
    Svf(
        w, [cutoff](double) { return cutoff; }, 0.7, 2);
}

void BandPass(WAVE* w, const std::function<double(double)>& centre, double q) {
    Svf(w, centre, q, 1);
}

void Drive(WAVE* w, double amount) {
    for (float& s : *w) {
        // Dividing by tanh(amount) maps full scale back to full scale while quieter samples are
        // lifted. The amount must not be zero, which would divide zero by zero.
        s = static_cast<float>(std::tanh(s * amount) / std::tanh(amount));
    }
}

void Echo(WAVE* w, double delay, double feedback, int repeats) {
    int d = Samples(delay);
    size_t original = w->size();
    w->resize(original + static_cast<size_t>(d) * repeats, 0.0f);
    // Working forwards, each sample reads one that already carries its echo, so a single pass
    // yields all the repeats, each weaker by the feedback factor.
    for (size_t i = d; i < w->size(); i++) {
        (*w)[i] += static_cast<float>((*w)[i - d] * feedback);
    }
}

void MixInto(WAVE* into, const WAVE& w, double gain, double at) {
    size_t start = static_cast<size_t>(Samples(at));
    // The target grows with silence when needed and never shrinks. Nothing limits the sum, so it
    // may pass 1 until Finish scales it.
    if (into->size() < start + w.size()) {
        into->resize(start + w.size(), 0.0f);
    }
    for (size_t i = 0; i < w.size(); i++) {
        (*into)[start + i] += static_cast<float>(w[i] * gain);
    }
}

WAVE Sum(std::initializer_list<WAVE> parts) {
    WAVE out;
    for (const WAVE& p : parts) {
        MixInto(&out, p);
    }
    return out;
}

void Finish(WAVE* w, double peak, double fadeIn, double fadeOut) {
    float top = 0;
    for (float s : *w) {
        top = std::max(top, std::fabs(s));
    }
    // A silent or empty buffer gets a gain of zero, which avoids dividing by a peak of zero.
    double k = top > 0 ? peak / top : 0;
    size_t in = std::min(w->size(), static_cast<size_t>(Samples(fadeIn)));
    size_t out = std::min(w->size(), static_cast<size_t>(Samples(fadeOut)));
    for (size_t i = 0; i < w->size(); i++) {
        double g = k;
        if (i < in) {
            g *= double(i) / in;
        }
        // Adding out to the index avoids an unsigned subtraction that could wrap. The last sample
        // gets a factor of zero.
        if (i + out >= w->size() && out > 0) {
            g *= double(w->size() - 1 - i) / out;
        }
        (*w)[i] = static_cast<float>((*w)[i] * g);
    }
}

double NoteHz(double midi) {
    // Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}
