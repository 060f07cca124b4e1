// Sound synthesis: oscillators, noise, envelopes and filters over float sample buffers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

constexpr int RATE = 44100;

using WAVE = std::vector<float>;  // mono samples, -1..1

inline int Samples(double seconds) {
    return static_cast<int>(seconds * RATE + 0.5);
}

// A fixed noise sequence: the same sound every build.
class NOISE {
  public:
    explicit NOISE(uint32_t seed) : s_(seed | 1) {}
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(s_)) / 2147483648.0f;
    }

  private:
    uint32_t s_;
};

enum class SHAPE { SINE, SAW, SQUARE, TRIANGLE };

// One oscillator sample at phase (in cycles); band-limited enough for effects.
float Osc(SHAPE shape, double phase);

// Renders seconds of an oscillator whose frequency follows freq(t) and amplitude amp(t).
WAVE Tone(double seconds, SHAPE shape, const std::function<double(double)>& freq,
          const std::function<double(double)>& amp);
// Noise with amplitude amp(t).
WAVE Noise(double seconds, uint32_t seed, const std::function<double(double)>& amp);

// Envelope helpers, t in seconds.
double Decay(double t, double tau);  // exp(-t / tau)
double Adsr(double t, double a, double d, double s, double r, double length);
double Sweep(double t, double length, double from, double to);  // exponential glide

// Filters, applied in place. Cutoff may vary with time.
void LowPass(WAVE* w, const std::function<double(double)>& cutoff, double resonance = 0.7);
void HighPass(WAVE* w, double cutoff);
void BandPass(WAVE* w, const std::function<double(double)>& centre, double q);
void Drive(WAVE* w, double amount);  // soft saturation
void Echo(WAVE* w, double delay, double feedback, int repeats);

// Mixing.
void MixInto(WAVE* into, const WAVE& w, double gain = 1.0, double at = 0.0);
WAVE Sum(std::initializer_list<WAVE> parts);
// Scales to the peak, with short fades at both ends so no sound starts or ends in a click.
void Finish(WAVE* w, double peak = 0.9, double fadeIn = 0.002, double fadeOut = 0.01);

double NoteHz(double midi);
