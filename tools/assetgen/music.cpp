// The music: two seamless loops in D minor, a start fanfare, a victory jingle, and the ambient
// tones the game sequences behind a sector.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/sounds.h"

namespace {

// Composes the game's music and ambient tones from synthesised notes. Note turns a voice, a MIDI
// pitch and a length into a mono wave; each music function places such waves on a stereo TRACK by
// time, gain and pan, adds the echo once every note is in place, and finally interleaves the
// result. Whether a track loops is fixed when it is made, and it changes what happens to sound
// that runs past the end. AmbientTone works without a track and returns a single mono wave.
enum class VOICE { PAD, BASS, ARP, LEAD, BRASS, BELL, KICK, SNARE, HAT };

// One note of an instrument, with its release tail.
WAVE Note(VOICE v, double midi, double length, uint32_t seed) {
    double f = NoteHz(midi);
    auto env = [length](double a, double r) {
        // The inner function copies a, r and length, because it is called after env has returned.
        // Its total of length + r must match the length of the Tone it shapes, or the release
        // would be cut short.
        return [=](double t) { return Adsr(t, a, 0.1, 0.85, r, length + r); };
    };
    switch (v) {
        case VOICE::PAD: {
            WAVE w;
            // Three saws slightly out of tune beat against each other and sound wide: at 440 Hz
            // they run at about 437.4, 440 and 443.1 Hz. A gain of 0.33 each keeps their sum near
            // that of a single saw.
            for (double detune : {-0.006, 0.0, 0.007}) {
                MixInto(&w,
                        Tone(
                            length + 0.8, SHAPE::SAW, [=](double) { return f * (1 + detune); },
                            env(0.5, 0.8)),
                        0.33);
            }
            LowPass(
                &w, [](double t) { return 900 + 300 * std::sin(t * 1.3); }, 0.8);
            return w;
        }
        case VOICE::BASS: {
            WAVE w = Tone(
                length + 0.1, SHAPE::SAW, [=](double) { return f; },
                [=](double t) { return Adsr(t, 0.005, 0.15, 0.6, 0.1, length + 0.1); });
            LowPass(
                &w, [=](double t) { return 300 + 900 * Decay(t, 0.08); }, 1.2);
            // The sine is mixed in after the filter, so the fundamental stays steady while the
            // filter closes over the saw.
            MixInto(&w,
                    Tone(
                        length + 0.1, SHAPE::SINE, [=](double) { return f; },
                        [=](double t) { return Adsr(t, 0.005, 0.1, 0.8, 0.1, length + 0.1); }),
                    0.6);
            return w;
        }
        case VOICE::ARP: {
            WAVE w = Tone(
                length + 0.25, SHAPE::SQUARE, [=](double) { return f; },
                [](double t) { return Decay(t, 0.12); });
            LowPass(
                &w, [](double t) { return 800 + 3000 * Decay(t, 0.05); }, 1.0);
            return w;
        }
        case VOICE::LEAD: {
            WAVE w = Tone(
                length + 0.3, SHAPE::TRIANGLE,
                [=](double t) {
                    // The vibrato is 0.6 percent deep at 5.5 times a second, and takes a third of
                    // a second to reach that depth. At 0.1 s it has only 0.18 percent, so short
                    // notes stay almost straight.
                    return f * (1 + 0.006 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t * 3));
                },
                env(0.02, 0.3));
            MixInto(
                &w,
                Tone(
                    length + 0.3, SHAPE::SAW, [=](double) { return f * 1.001; }, env(0.02, 0.3)),
                0.25);
            LowPass(
                &w, [](double) { return 2500.0; }, 0.9);
            return w;
        }
        case VOICE::BRASS: {
            WAVE w;
            for (double detune : {-0.004, 0.004}) {
                MixInto(&w,
                        Tone(
                            length + 0.2, SHAPE::SAW, [=](double) { return f * (1 + detune); },
                            env(0.03, 0.2)),
                        0.5);
            }
            // The filter opens during the first twelfth of a second and then falls back with the
            // decay, which gives the note its brassy attack.
            LowPass(
                &w, [=](double t) { return 600 + 3500 * std::min(1.0, t * 12) * Decay(t, 0.6); },
                1.1);
            return w;
        }
        case VOICE::BELL: {
            WAVE w = Tone(
                length + 2.0, SHAPE::SINE, [=](double) { return f; },
                [](double t) { return std::min(1.0, t / 0.003) * Decay(t, 0.5); });
            // The second partial, at 2.76 times the pitch, is not a harmonic, which makes the tone
            // metallic. It is weaker and has the shorter decay constant, leaving the plain pitch
            // to ring on. The 3 ms ramps keep the start from clicking.
            MixInto(&w,
                    Tone(
                        length + 2.0, SHAPE::SINE, [=](double) { return f * 2.76; },
                        [](double t) { return 0.3 * std::min(1.0, t / 0.003) * Decay(t, 0.2); }));
            return w;
        }
        case VOICE::KICK:
            return Tone(
                0.3, SHAPE::SINE, [](double t) { return Sweep(t, 0.12, 150, 45); },
                [](double t) { return Decay(t, 0.09); });
        case VOICE::SNARE: {
            WAVE w = Noise(0.2, seed, [](double t) { return Decay(t, 0.05); });
            BandPass(
                &w, [](double) { return 2200.0; }, 0.8);
            MixInto(&w, Tone(
                            0.1, SHAPE::TRIANGLE, [](double) { return 190.0; },
                            [](double t) { return 0.6 * Decay(t, 0.03); }));
            return w;
        }
        case VOICE::HAT: {
            WAVE w = Noise(0.06, seed, [](double t) { return Decay(t, 0.012); });
            HighPass(&w, 7000);
            return w;
        }
    }
    // Every voice returns inside the switch; this line serves only a value outside the enum.
    return {};
}

// A stereo track. A loop wraps whatever runs past its end onto its beginning, so the last
// sample leads straight into the first.
struct TRACK {
    std::vector<float> left, right;
    bool loop;
    explicit TRACK(double seconds, bool isLoop)
        : left(Samples(seconds)), right(Samples(seconds)), loop(isLoop) {}

    void Add(const WAVE& w, double at, double gain, double pan) {
        // The pan runs from -1 (left) to 1 (right) and keeps the power constant, as the squares of
        // both gains add up to gain squared. Pan 0 gives each side 0.71 of the gain; pan -0.4
        // gives 0.84 and 0.55. Outside that range a square root would turn negative.
        double gl = gain * std::sqrt(0.5 * (1 - pan)), gr = gain * std::sqrt(0.5 * (1 + pan));
        size_t start = static_cast<size_t>(Samples(at));
        for (size_t i = 0; i < w.size(); i++) {
            size_t j = start + i;
            // A one-shot track grows to hold the whole note. On a loop the rest lands at the
            // start: in the 32 s title, the last bar's pads begin at 29.33 s and last 3.47 s, so
            // their final 0.8 s sounds over the first bar.
            if (j >= left.size()) {
                if (!loop) {
                    left.resize(j + 1, 0.0f);
                    right.resize(j + 1, 0.0f);
                } else {
                    j %= left.size();
                }
            }
            left[j] += static_cast<float>(w[i] * gl);
            right[j] += static_cast<float>(w[i] * gr);
        }
    }

    // A ping-pong echo; on a loop it runs twice round so the echoes of the end sound at the
    // start too.
    void PingPong(double delay, double feedback, double wet) {
        size_t n = left.size(), d = static_cast<size_t>(Samples(delay));
        std::vector<float> bufL(n, 0.0f), bufR(n, 0.0f);
        int rounds = loop ? 2 : 1;
        for (int r = 0; r < rounds; r++) {
            for (size_t i = 0; i < n; i++) {
                // This is the position d samples earlier, wrapping round the start. Adding n first
                // keeps the unsigned value from going below zero: with n = 10, d = 3 and i = 1, k
                // is 8.
                size_t k = (i + n - d) % n;
                bool past = loop || i >= d;
                float inL = left[i], inR = right[i];
                // Each side takes its echo from the other, so repeats change sides. With feedback
                // 0.45 and wet 0.35, a left sample of 1 adds 0.175 on the left at once, 0.079 on
                // the right after one delay and 0.035 on the left after two.
                float echoL = past ? bufR[k] : 0.0f, echoR = past ? bufL[k] : 0.0f;
                bufL[i] = static_cast<float>(inL * 0.5 + echoL * feedback);
                bufR[i] = static_cast<float>(inR * 0.5 + echoR * feedback);
            }
        }
        // The echo is added only after all rounds, so left and right stay dry while the buffers
        // are filled. Otherwise the second round of a loop would echo its own echoes again.
        for (size_t i = 0; i < n; i++) {
            left[i] += static_cast<float>(bufL[i] * wet);
            right[i] += static_cast<float>(bufR[i] * wet);
        }
    }

    WAVE Interleaved(double peak, bool fadeOut) const {
        float top = 0;
        for (size_t i = 0; i < left.size(); i++) {
            // One peak is taken over both channels, so the shared scale keeps the stereo balance.
            // A silent track gets scale 0 instead of a division by zero.
            top = std::max({top, std::fabs(left[i]), std::fabs(right[i])});
        }
        double k = top > 0 ? peak / top : 0;
        WAVE out(left.size() * 2);
        size_t fade = fadeOut ? std::min(left.size(), static_cast<size_t>(Samples(0.3))) : 0;
        for (size_t i = 0; i < left.size(); i++) {
            double g = k;
            if (fade && i + fade >= left.size()) {
                // The factor reaches exactly 0 on the last sample. Loops ask for no fade, since it
                // would leave a gap at the seam.
                g *= double(left.size() - 1 - i) / fade;
            }
            // The soft curve maps 1 to 1 and lifts quieter samples more than loud ones: a scaled
            // peak of 0.85 comes out at about 0.92, while very small samples grow by about 1.37.
            out[2 * i] = static_cast<float>(std::tanh(left[i] * g * 1.1) / std::tanh(1.1));
            out[2 * i + 1] = static_cast<float>(std::tanh(right[i] * g * 1.1) / std::tanh(1.1));
        }
        return out;
    }
};

struct CHORD {
    int bass;      // root for the bass line
    int tones[3];  // triad in the middle register
};

// These are MIDI notes. The triads are inverted to stay between 55 and 69, so chords change
// without large leaps. The first tone is therefore not always the root: F starts on 57, an A. Use
// bass where the root is needed.
const CHORD Dm = {38, {62, 65, 69}}, Bb = {34, {58, 62, 65}}, F = {41, {57, 60, 65}},
            C = {36, {55, 60, 64}}, Gm = {43, {55, 58, 62}}, A = {45, {57, 61, 64}};

struct MELODY_NOTE {
    // Bars count from 0; beat and length are in beats. In the title {4, 1.5, 0.5, 69} starts at
    // beat 17.5, which is 11.67 s.
    int bar;
    double beat, length;
    int midi;
};

}  // namespace

WAVE MusicTitle() {
    // 90 beats a minute, twelve bars of four: 32 seconds, a calm theme over pads.
    const double beat = 60.0 / 90;
    const CHORD bars[12] = {Dm, Bb, F, C, Gm, Bb, F, A, Dm, Bb, C, A};
    const MELODY_NOTE melody[] = {
        {0, 0, 1.5, 74}, {0, 1.5, 0.5, 72}, {0, 2, 2, 69},    {1, 0, 1, 70},
        {1, 1, 1, 72},   {1, 2, 2, 74},     {2, 0, 1.5, 72},  {2, 1.5, 0.5, 70},
        {2, 2, 1, 69},   {2, 3, 1, 65},     {3, 0, 3, 67},    {3, 3, 1, 64},
        {4, 0, 1.5, 67}, {4, 1.5, 0.5, 69}, {4, 2, 2, 70},    {5, 0, 1, 74},
        {5, 1, 1, 72},   {5, 2, 2, 70},     {6, 0, 1.5, 69},  {6, 1.5, 0.5, 72},
        {6, 2, 2, 77},   {7, 0, 2, 76},     {7, 2, 1, 73},    {7, 3, 1, 76},
        {8, 0, 1.5, 77}, {8, 1.5, 0.5, 76}, {8, 2, 2, 74},    {9, 0, 1, 74},
        {9, 1, 1, 77},   {9, 2, 2, 79},     {10, 0, 1.5, 76}, {10, 1.5, 0.5, 74},
        {10, 2, 2, 72},  {11, 0, 3, 73},    {11, 3, 1, 76},
    };
    // The length must be exactly the bars played, or the wrapped tails and the beat would miss the
    // seam. Another bar means changing this 12, the chord table and the loop below together.
    TRACK t(12 * 4 * beat, true);
    uint32_t seed = 1;
    for (int b = 0; b < 12; b++) {
        double at = b * 4 * beat;
        const CHORD& c = bars[b];
        for (int i = 0; i < 3; i++) {
            t.Add(Note(VOICE::PAD, c.tones[i], 4 * beat, seed++), at, 0.11, -0.4 + 0.4 * i);
        }
        t.Add(Note(VOICE::BASS, c.bass, 2 * beat - 0.05, seed++), at, 0.26, 0);
        t.Add(Note(VOICE::BASS, c.bass + 12, 2 * beat - 0.05, seed++), at + 2 * beat, 0.18, 0);
        // A gentle arpeggio in eighths across two octaves.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; e++) {
            // The second half of the bar repeats the same figure an octave higher.
            int up = (e >= 4) ? 12 : 0;
            t.Add(Note(VOICE::ARP, c.tones[order[e]] + up, beat * 0.4, seed++), at + e * beat / 2,
                  0.07, (e % 2) ? 0.5 : -0.5);
        }
    }
    for (const MELODY_NOTE& m : melody) {
        double at = (m.bar * 4 + m.beat) * beat;
        t.Add(Note(VOICE::LEAD, m.midi, m.length * beat - 0.04, seed++), at, 0.42, 0.1);
        t.Add(Note(VOICE::BELL, m.midi + 12, 0.1, seed++), at, 0.07, -0.3);
    }
    t.PingPong(beat * 0.75, 0.45, 0.35);
    return t.Interleaved(0.85, false);
}

WAVE MusicNew() {
    // 120 beats a minute, sixteen bars: 32 seconds with a driving beat for naming the area.
    const double beat = 0.5;
    const CHORD bars[16] = {Dm, C, Bb, C, Dm, C, Bb, A, F, C, Dm, Bb, Gm, Bb, A, A};
    TRACK t(16 * 4 * beat, true);
    uint32_t seed = 100;
    // Melody: a motif over the chord tones, moving up then down across each four bars.
    const double rhythm[5][2] = {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}};
    // The last melody note carries over from bar to bar, so each bar continues from where the line
    // stands.
    int previous = 74;
    for (int b = 0; b < 16; b++) {
        double at = b * 4 * beat;
        const CHORD& c = bars[b];
        for (int i = 0; i < 3; i++) {
            t.Add(Note(VOICE::PAD, c.tones[i], 4 * beat, seed++), at, 0.1, -0.5 + 0.5 * i);
        }
        for (int e = 0; e < 8; e++) {  // pulsing eighth-note bass
            t.Add(Note(VOICE::BASS, c.bass + ((e % 4 == 3) ? 12 : 0), beat * 0.42, seed++),
                  at + e * beat / 2, 0.3, 0);
        }
        for (int s = 0; s < 16; s++) {  // sixteenth arpeggio
            // The s / 4 term makes every beat start on the lowest chord tone: the indexes run 0,
            // 2, 1, 0 in each beat. Without it the second beat would start on index 2. Beats two
            // and four sound an octave higher.
            int tone = c.tones[(s * 2 + s / 4) % 3] + ((s / 4) % 2 ? 12 : 0);
            t.Add(Note(VOICE::ARP, tone, beat * 0.2, seed++), at + s * beat / 4, 0.045,
                  (s % 2) ? 0.6 : -0.6);
        }
        for (int q = 0; q < 4; q++) {
            t.Add(Note(VOICE::KICK, 0, 0, seed++), at + q * beat, q % 2 ? 0.35 : 0.5, 0);
            if (q % 2) {
                t.Add(Note(VOICE::SNARE, 0, 0, seed++), at + q * beat, 0.3, 0.1);
            }
            t.Add(Note(VOICE::HAT, 0, 0, seed++), at + q * beat + beat / 2, 0.12, 0.4);
        }
        // Two bars climb and two descend. A turn made further down lasts only until the end of its
        // bar.
        bool rising = (b / 2) % 2 == 0;
        for (int n = 0; n < 5; n++) {
            if (b % 4 == 3 && n >= 3) {
                break;  // every fourth bar breathes
            }
            // Nearest chord tone above (or below) the previous note, in the upper octave.
            int best = previous;
            // 100 stands for "nothing found"; real steps stay within the 64 to 84 range and are at
            // most 20.
            int bestStep = 100;
            for (int oct = 0; oct <= 24; oct += 12) {
                for (int tone : c.tones) {
                    int cand = tone + oct;
                    int step = cand - previous;
                    bool ok = rising ? (step > 0) : (step < 0);
                    if (ok && std::abs(step) < bestStep && cand >= 64 && cand <= 84) {
                        best = cand;
                        bestStep = std::abs(step);
                    }
                }
            }
            // With no chord tone left in this direction, the note repeats and the line turns
            // round. From 74 over Dm the first bar gives 77, 81, then 81 again because 86 is too
            // high, then 77 and 74.
            if (bestStep == 100) {
                rising = !rising;
            }
            previous = best;
            double len = rhythm[n][1] * beat;
            if (b % 4 == 3 && n == 2) {
                // The last note starts at beat 1.5 and is held for 2.5 beats, which fills the bar
                // in place of the two notes left out.
                len = 2.5 * beat;
            }
            t.Add(Note(VOICE::LEAD, best, len - 0.03, seed++), at + rhythm[n][0] * beat, 0.26,
                  0.15);
        }
    }
    t.PingPong(beat * 0.75, 0.35, 0.3);
    return t.Interleaved(0.85, false);
}

WAVE MusicGo() {
    // The start fanfare: a rising call and a held D major chord.
    TRACK t(3.2, false);
    const int call[] = {62, 66, 69, 74};
    for (int i = 0; i < 4; i++) {
        t.Add(Note(VOICE::BRASS, call[i], 0.16, 1), i * 0.18, 0.5, -0.2);
    }
    // The chord ends at 2.75 s including its release, which leaves 0.45 s of the track for the
    // echoes.
    for (int tone : {50, 62, 66, 69, 74, 78}) {
        t.Add(Note(VOICE::BRASS, tone, 1.8, 2), 0.75, 0.28, tone % 2 ? 0.3 : -0.3);
    }
    t.Add(Note(VOICE::KICK, 0, 0, 3), 0.75, 0.8, 0);
    t.Add(Note(VOICE::SNARE, 0, 0, 4), 0.75, 0.4, 0);
    t.PingPong(0.18, 0.3, 0.25);
    return t.Interleaved(0.9, true);
}

WAVE MusicNext() {
    // The sector is won: a bright climbing arpeggio landing on F major, then D major.
    TRACK t(3.0, false);
    const int run[] = {65, 69, 72, 77, 81, 84};
    for (int i = 0; i < 6; i++) {
        t.Add(Note(VOICE::LEAD, run[i], 0.1, 1), i * 0.1, 0.4, -0.3 + 0.1 * i);
        t.Add(Note(VOICE::BELL, run[i] + 12, 0.1, 1), i * 0.1, 0.12, 0.3);
    }
    for (int tone : {53, 65, 69, 72}) {
        t.Add(Note(VOICE::BRASS, tone, 0.5, 2), 0.65, 0.3, 0);
    }
    // This chord enters at 1.2 s while the release of the F chord, which lasts until 1.35 s, is
    // still sounding, so there is no gap between them.
    for (int tone : {50, 62, 66, 69, 74}) {
        t.Add(Note(VOICE::BRASS, tone, 1.2, 3), 1.2, 0.3, 0);
    }
    // The bell rings for 2.5 s and so ends at 3.7 s; Add lengthens the 3 s track to that, and the
    // closing fade falls on the new end.
    t.Add(Note(VOICE::BELL, 86, 0.5, 4), 1.2, 0.2, 0.4);
    t.PingPong(0.15, 0.3, 0.25);
    return t.Interleaved(0.9, true);
}

// The number alone determines the tone, and it must not be negative, as it picks the scale index
// by remainder. Steps of 3 through five notes reach every scale note in five consecutive numbers:
// 0 to 4 give the roots 62, 57, 53, 72 and 55.
WAVE AmbientTone(int number) {
    // D minor pentatonic only, so any two tones sound well together and in any order.
    static const int scale[5] = {62, 65, 67, 69, 72};
    int root = scale[(number * 3) % 5] - ((number % 3) ? 12 : 0);
    int fifthUp = root + 7;
    double length = 2.0 + (number % 5) * 0.35;
    WAVE w;
    switch (number % 4) {
        case 0: {  // soft pad of root and fifth
            // PAD adds 0.8 s of release, so taking that off here makes the wave last exactly
            // length.
            MixInto(&w, Note(VOICE::PAD, root, length - 0.8, number), 0.6);
            MixInto(&w, Note(VOICE::PAD, fifthUp, length - 0.8, number + 50), 0.4);
            LowPass(&w, [](double) { return 1200.0; });
            break;
        }
        case 1: {  // a bell and its echo
            MixInto(&w, Note(VOICE::BELL, root + 12, 0.2, number), 0.8);
            // The second strike, 0.45 s later and at half the gain, has its own scale note: number
            // 1 plays 69 and then 81.
            MixInto(&w, Note(VOICE::BELL, scale[(number + 2) % 5] + 12, 0.2, number), 0.4, 0.45);
            break;
        }
        case 2: {  // low drone breathing in and out
            WAVE d = Tone(
                length, SHAPE::SAW, [=](double) { return NoteHz(root - 12); },
                [=](double t) { return std::sin(M_PI * t / length); });
            LowPass(
                &d, [=](double t) { return 300 + 500 * std::sin(M_PI * t / length); }, 1.5);
            MixInto(&w, d, 0.8);
            break;
        }
        default: {  // glassy fifth shimmer
            for (int k = 0; k < 2; k++) {
                double f = NoteHz(k ? fifthUp + 12 : root + 12);
                MixInto(&w,
                        Tone(
                            length, SHAPE::SINE,
                            [=](double t) { return f * (1 + 0.003 * std::sin(t * 8 + k)); },
                            [=](double t) { return std::pow(std::sin(M_PI * t / length), 2); }),
                        0.5);
            }
            break;
        }
    }
    // The min lets this only shorten the wave; a shorter one is not padded with silence.
    w.resize(std::min(w.size(), static_cast<size_t>(Samples(3.9))));
    Finish(&w, 0.6, 0.15, 0.4);
    return w;
}
