// The sound effects: zaps, thuds, crackles, hums, explosions, chimes, sweeps and alarms.
#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <cmath>

namespace {

using F = std::function<double(double)>;

// A struck sound still takes a few milliseconds to speak; starting at full strength ticks.
double Strike(double t) {
    // Full level comes at 3 ms, about 132 samples; at 1.5 ms the factor is 0.5, and at t = 0 it is
    // zero.
    return std::min(1.0, t / 0.003);
}

// Tone and the sweepable filters take a function of time, so a fixed pitch or cutoff has to be
// wrapped before it is passed to them.
F Const(double v) {
    return [v](double) { return v; };
}

// An explosion: filtered noise whose brightness falls, over a falling sub-bass thump.
WAVE Explosion(double length, double weight, uint32_t seed, double bright = 1.0) {
    // NOISE sets the lowest bit of its seed, so with an odd seed the crack below gets a different
    // sequence: 51 stays 51, while 52 becomes 53.
    WAVE rumble = Noise(length, seed, [=](double t) { return Decay(t, length * 0.28); });
    // With bright at 1 the cutoff starts at 5200 Hz, is near 2040 Hz after 12% of the length and
    // settles towards 200 Hz. A start above RATE / 6.5, as with bright at 1.5, is clamped inside
    // the filter.
    LowPass(
        &rumble, [=](double t) { return 200 + 5000 * bright * Decay(t, length * 0.12); }, 0.8);
    WAVE crack = Noise(0.08, seed + 1, [](double t) { return Decay(t, 0.015); });
    HighPass(&crack, 1500);
    // A heavier blast starts its thump lower: weight 2 gives 55 Hz. The pitch reaches 35 Hz
    // halfway through the length and stays there, because Sweep clamps its progress.
    WAVE thump = Tone(
        length * 0.8, SHAPE::SINE,
        [=](double t) { return Sweep(t, length * 0.5, 110 / weight, 35); },
        [=](double t) { return Decay(t, length * 0.2); });
    WAVE w = Sum({rumble, thump});
    MixInto(&w, crack, 0.5);
    // Drive follows the mix so that all three layers saturate together, harder for a heavier
    // blast. Finish must come last because the sum and the drive both change the peak.
    Drive(&w, 1.5 + weight);
    Finish(&w, 0.95);
    return w;
}

// A falling zap: the classic shot.
WAVE Zap(double length, double from, double to, SHAPE shape, double cutoff = 6000) {
    // A target above the start gives a rising zap with the same envelope: 500 to 2500 climbs. The
    // level has fallen to about 6% when the tone ends.
    WAVE w = Tone(
        length, shape, [=](double t) { return Sweep(t, length, from, to); },
        [=](double t) { return Decay(t, length * 0.35); });
    LowPass(&w, Const(cutoff));
    Finish(&w, 0.8);
    return w;
}

// Bell-like partials; notes start spacing seconds apart.
WAVE Chime(std::initializer_list<double> notes, double spacing, double ring, double gain = 0.8) {
    // The buffer starts empty and MixInto grows it, so the length is spacing times the number of
    // gaps plus one ring. Five notes 0.12 s apart with a ring of 1.8 s last 2.28 s.
    WAVE w;
    int i = 0;
    for (double n : notes) {
        // Notes are MIDI numbers and may be fractional; 57.4 lies 40 cents above 57, which lets a
        // chime sound like struck metal instead of a chord.
        double f = NoteHz(n);
        WAVE a = Tone(ring, SHAPE::SINE, Const(f),
                      [=](double t) { return Strike(t) * Decay(t, ring * 0.3); });
        // The factor 2.01 keeps this partial slightly off the octave, so it drifts in phase
        // against the fundamental. Each higher partial also dies sooner, leaving the fundamental
        // to ring on.
        WAVE b = Tone(ring, SHAPE::SINE, Const(f * 2.01),
                      [=](double t) { return 0.35 * Strike(t) * Decay(t, ring * 0.15); });
        WAVE c = Tone(ring, SHAPE::SINE, Const(f * 3.0),
                      [=](double t) { return 0.15 * Strike(t) * Decay(t, ring * 0.08); });
        // The counter advances after use, so the first note starts at zero. With a spacing of zero
        // every note is struck at once.
        MixInto(&w, Sum({a, b, c}), 1.0, spacing * i++);
    }
    Finish(&w, gain);
    return w;
}

WAVE Beep(double length, double hz, SHAPE shape, double gain = 0.7) {
    // The envelope takes 23 ms to reach its sustain and 30 ms to release, so a beep needs at least
    // 53 ms to pass through every stage.
    WAVE w = Tone(length, shape, Const(hz),
                  [=](double t) { return Adsr(t, 0.003, 0.02, 0.7, 0.03, length); });
    LowPass(&w, Const(4000));
    Finish(&w, gain);
    return w;
}

// A swept tone with a shimmer of noise: shields going up or down.
WAVE ShieldSweep(double length, double from, double to) {
    WAVE tone = Tone(
        length, SHAPE::SAW, [=](double t) { return Sweep(t, length, from, to); },
        [=](double t) { return Adsr(t, 0.02, 0.1, 0.8, 0.2, length); });
    // The cutoff stays four times above the gliding pitch, so the tone keeps its colour through
    // the sweep: from 800 to 120 Hz the filter moves from 3200 to 480 Hz.
    LowPass(
        &tone, [=](double t) { return Sweep(t, length, from * 4, to * 4); }, 2.0);
    WAVE air =
        Noise(length, 71, [=](double t) { return 0.3 * Adsr(t, 0.05, 0.1, 0.6, 0.2, length); });
    // The noise band rides at eight times the pitch. Above about 6785 Hz the filter clamps it, so
    // for a sweep ending at 1200 Hz the shimmer stops rising before the tone does.
    BandPass(
        &air, [=](double t) { return Sweep(t, length, from * 8, to * 8); }, 4);
    WAVE w = Sum({tone, air});
    Finish(&w, 0.8);
    return w;
}

// Electric crackle: sparse noise bursts over a buzzing saw.
WAVE Crackle(double length, uint32_t seed, double buzzHz, double density) {
    NOISE n(seed);
    WAVE w(Samples(length));
    double env = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / RATE;
        // Next() is spread evenly over -1 to 1, so density is the chance of a burst per sample:
        // 0.02 gives a threshold of 0.96 and roughly 880 triggers a second.
        if (n.Next() > 1 - density * 2) {
            env = 1;
        }
        // The burst level halves about every 138 samples, or 3 ms. A new trigger sets it back to 1
        // and does not add to what is left.
        env *= 0.995;
        double fade = Adsr(t, 0.005, 0.05, 0.8, length * 0.4, length);
        // This is the second draw from the generator in each pass. Adding, removing or reordering
        // draws shifts the whole sequence and changes the sound for the same seed.
        w[i] =
            static_cast<float>((n.Next() * env * 0.8 + 0.35 * Osc(SHAPE::SAW, t * buzzHz)) * fade);
    }
    BandPass(&w, Const(2500), 0.9);
    Drive(&w, 2);
    Finish(&w, 0.85);
    return w;
}

WAVE Whoosh(double length, uint32_t seed, double from, double to) {
    // Attack and release scale with the length but the decay is a fixed 0.1 s. At 0.4 s the noise
    // swells for 0.08 s and starts to fade at 0.2 s.
    WAVE w = Noise(length, seed,
                   [=](double t) { return Adsr(t, length * 0.2, 0.1, 0.7, length * 0.5, length); });
    BandPass(
        &w, [=](double t) { return Sweep(t, length, from, to); }, 2.5);
    Finish(&w, 0.8);
    return w;
}

WAVE Click(double length, double hz) {
    // The tick supplies the contact noise and the sine below gives the click its pitch; the tick
    // dies three times faster, with a time constant of 4 ms against 12.
    WAVE tick = Noise(length, 5, [=](double t) { return Decay(t, 0.004); });
    BandPass(&tick, Const(hz * 3), 2);
    WAVE body = Tone(length, SHAPE::SINE, Const(hz), [](double t) { return Decay(t, 0.012); });
    WAVE w = Sum({tick, body});
    // The fade-in is cut to 0.5 ms, about 22 samples. The default 2 ms would swallow much of a
    // tick that decays within a few milliseconds.
    Finish(&w, 0.7, 0.0005, 0.005);
    return w;
}

WAVE Hum(double length, double hz) {
    // The pitch wavers by 2% either way, nearly five times a second. Tone adds up phase from
    // sample to sample, so a moving frequency causes no jumps in the wave.
    WAVE a = Tone(
        length, SHAPE::SAW, [=](double t) { return hz * (1 + 0.02 * std::sin(t * 30)); },
        [=](double t) { return Adsr(t, 0.08, 0.1, 0.8, 0.3, length); });
    // The second voice starts a fifth above the first and climbs by 30% of its starting pitch each
    // second, so the two drift apart: at 110 Hz it goes from 165 to about 205 Hz in 0.8 s.
    WAVE b = Tone(
        length, SHAPE::SQUARE, [=](double t) { return hz * 1.5 * (1 + 0.3 * t); },
        [=](double t) { return 0.3 * Adsr(t, 0.08, 0.1, 0.8, 0.3, length); });
    WAVE w = Sum({a, b});
    // The cutoff swings between 500 and 1300 Hz about three times a second, which gives the steady
    // tones their throb.
    LowPass(
        &w, [=](double t) { return 900 + 400 * std::sin(t * 20); }, 1.5);
    Finish(&w, 0.8);
    return w;
}

WAVE Thud(double length, double hz) {
    // The pitch falls to 45% in the first 60% of the length and then holds: 180 Hz reaches 81 Hz
    // after 0.21 s of a 0.35 s thud.
    WAVE body = Tone(
        length, SHAPE::SINE, [=](double t) { return Sweep(t, length * 0.6, hz, hz * 0.45); },
        [=](double t) { return Decay(t, length * 0.25); });
    WAVE hit = Noise(0.05, 9, [](double t) { return Decay(t, 0.01); });
    LowPass(&hit, Const(1800));
    WAVE w = Sum({body, hit});
    // Saturation adds overtones to the low sine, and it binds the short noise hit and the body
    // into one impact.
    Drive(&w, 2);
    Finish(&w, 0.9);
    return w;
}

}  // namespace

double SoundLoudness(const SOUND_SPEC& spec) {
    // Zero marks an unset level, so an entry cannot ask for exactly 0 LUFS; any other value
    // overrides the level of its kind.
    if (spec.lufs != 0)
        return spec.lufs;
    switch (spec.kind) {
        case SOUND_KIND::EFFECT:
            return -12.0;
        case SOUND_KIND::AMBIENT:
            return -17.0;  // the ambient track plays its tones at half volume, under the music
        case SOUND_KIND::LOOP:
            return -19.0;
        case SOUND_KIND::JINGLE:
            return -21.0;  // over the area's music, which plays on under them
    }
    // Reached only for a value outside the enumeration, which is then treated as an effect.
    return -12.0;
}

double SoundPeakCeiling(const SOUND_SPEC& spec) {
    // MP3's filters overshoot the samples they are given by up to about a decibel.
    const std::string file = spec.File();
    // The size test keeps the start position of the comparison from wrapping below zero on a short
    // name. The match is case-sensitive.
    const bool mp3 = file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0;
    return mp3 ? -2.2 : -1.0;
}

// Both pointers must be valid, since both are written for each listed kind. A kind outside the
// enumeration leaves the caller's values untouched.
void SoundBounds(SOUND_KIND kind, double* minSeconds, double* maxSeconds) {
    switch (kind) {
        case SOUND_KIND::EFFECT:
            *minSeconds = 0.02, *maxSeconds = 2.99;
            return;
        case SOUND_KIND::AMBIENT:
            *minSeconds = 1.0, *maxSeconds = 4.0;
            return;
        case SOUND_KIND::LOOP:
            *minSeconds = 30.0, *maxSeconds = 90.0;
            return;
        case SOUND_KIND::JINGLE:
            *minSeconds = 1.0, *maxSeconds = 8.0;
            return;
    }
}

std::vector<SOUND_SPEC> SoundList() {
    using K = SOUND_KIND;
    // Each entry holds a recipe, not samples: building the list renders nothing until make is
    // called. The order of the entries is the load order, and a missing last value leaves lufs at
    // zero.
    std::vector<SOUND_SPEC> list = {
        {SND_LOGO, K::EFFECT, 1,
         [] {
             return Chime({62, 69, 74, 78, 81}, 0.12, 1.8, 0.7);
         }},
        // The hover click plays at 15 to 20 of 100: louder than the other effects so it
        // still carries over the title music.
        {SND_BUTTON, K::EFFECT, 1, [] { return Click(0.06, 900); }, -7.0},
        {SND_BUTTON_BEEP, K::EFFECT, 1, [] { return Beep(0.14, 1320, SHAPE::TRIANGLE); }},
        {SND_BUTTON_NONE, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.22, SHAPE::SQUARE, [](double t) { return Sweep(t, 0.22, 220, 150); },
                 [](double t) { return Adsr(t, 0.005, 0.05, 0.7, 0.05, 0.22); });
             LowPass(&w, Const(1200));
             Finish(&w, 0.6);
             return w;
         }},
        // The dialogs' and pick-ups' chimes play at full volume over the music, on screens
        // with little else: an effect's level would stand out of the mix there by 8 LU.
        {SND_ASK, K::EFFECT, 1,
         [] {
             return Chime({76, 83}, 0.12, 0.5, 0.6);
         },
         -18.0},
        {SND_DROP, K::EFFECT, 1, [] { return Zap(0.3, 900, 200, SHAPE::TRIANGLE, 3000); }, -17.0},
        {SND_ARMOR, K::EFFECT, 1,
         [] {
             // The fractional notes are not whole semitones apart and start together, so they
             // clash like metal. The noise hit then supplies the contact.
             WAVE clank = Chime({50, 57.4, 63.1}, 0.0, 0.45, 0.7);
             WAVE hit = Noise(0.06, 31, [](double t) { return Decay(t, 0.01); });
             HighPass(&hit, 2500);
             MixInto(&clank, hit, 0.6);
             // Chime has already scaled its result, but mixing in the hit can raise the peak, so
             // the sum has to be scaled again.
             Finish(&clank, 0.8);
             return clank;
         }},
        // Two short rising pips, then silence until the next second's: the warning repeats
        // every second, and a pulse stands out of a battle where a tone that lasts the whole
        // second blends into it. Mastered above the other effects for the same reason.
        {SND_WARNING_ENERGY, K::EFFECT, 1,
         [] {
             WAVE w;
             MixInto(&w, Beep(0.12, 1320, SHAPE::SQUARE), 1.0);
             // The first pip ends at 0.12 s, so a start at 0.17 s leaves a 50 ms gap, and the
             // whole sound lasts 0.29 s.
             MixInto(&w, Beep(0.12, 1760, SHAPE::SQUARE), 1.0, 0.17);
             Finish(&w, 0.8);
             return w;
         },
         -8.0},
        {SND_WARNING_CONSTRUCT, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 1.6, SHAPE::SAW,
                 [](double t) { return 500 + 350 * std::fabs(std::sin(t * M_PI * 2.5)); },
                 [](double t) { return Adsr(t, 0.01, 0.1, 0.9, 0.15, 1.6); });
             LowPass(&w, Const(3000));
             Drive(&w, 1.5);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_RADAR, K::EFFECT, 1,
         [] {
             WAVE w = Tone(0.25, SHAPE::SINE, Const(1760),
                           [](double t) { return Strike(t) * Decay(t, 0.06); });
             // Echo lengthens the buffer by four delays, from 0.25 s to 1.13 s, and the repeats
             // fall to 45%, 20%, 9% and 4% of the ping. Finish follows so that its fade lands on
             // the new end.
             Echo(&w, 0.22, 0.45, 4);
             Finish(&w, 0.75);
             return w;
         }},
        {SND_LASER, K::EFFECT, 1, [] { return Zap(0.18, 2400, 300, SHAPE::SQUARE); }},
        {SND_LASER_ATTACK, K::EFFECT, 1,
         [] {
             WAVE w = Noise(0.15, 41, [](double t) { return Decay(t, 0.03); });
             BandPass(
                 &w, [](double t) { return Sweep(t, 0.15, 5000, 1200); }, 1.5);
             MixInto(&w, Zap(0.1, 1800, 600, SHAPE::TRIANGLE), 0.5);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_BOMB, K::EFFECT, 1, [] { return Thud(0.35, 180); }},
        {SND_BOMB_ATTACK, K::EFFECT, 1, [] { return Explosion(1.0, 1.0, 51); }},
        {SND_DEATH_RAY, K::EFFECT, 1, [] { return Zap(0.25, 900, 140, SHAPE::SAW, 3000); }},
        {SND_PHOTON, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.3, SHAPE::SINE,
                 [](double t) { return Sweep(t, 0.3, 1500, 500) * (1 + 0.05 * std::sin(t * 160)); },
                 [](double t) { return Decay(t, 0.1); });
             Finish(&w, 0.8);
             return w;
         }},
        {SND_ELECTRIC, K::EFFECT, 1, [] { return Crackle(0.4, 61, 120, 0.02); }},
        {SND_ELECTRIC_SHOCK, K::EFFECT, 1, [] { return Crackle(0.55, 67, 90, 0.05); }},
        {SND_DRON, K::EFFECT, 1, [] { return Hum(0.8, 110); }},
        {SND_DRON_ATTACK, K::EFFECT, 1, [] { return Explosion(0.6, 0.8, 71, 1.2); }},
        {SND_KAMIKADZE, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.8, SHAPE::SAW, [](double t) { return Sweep(t, 0.8, 200, 1400); },
                 [](double t) { return Adsr(t, 0.05, 0.1, 0.8, 0.1, 0.8); });
             LowPass(
                 &w, [](double t) { return Sweep(t, 0.8, 600, 5000); }, 2);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_DEATH_STAR, K::EFFECT, 1,
         [] {
             WAVE w = Zap(0.4, 1800, 600, SHAPE::TRIANGLE);
             // Two notes 0.05 s apart with a ring of 0.35 s last exactly as long as the 0.4 s zap,
             // so the mix does not lengthen the sound.
             MixInto(&w, Chime({88, 95}, 0.05, 0.35, 0.5), 0.6);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_DEATH_STAR_ATTACK, K::EFFECT, 1,
         [] {
             WAVE w = Explosion(0.6, 0.6, 81, 1.5);
             MixInto(&w, Chime({91, 86, 79}, 0.05, 0.4, 0.6), 0.5);
             Finish(&w, 0.85);
             return w;
         }},
        {SND_PLASMA, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.35, SHAPE::SAW, [](double t) { return Sweep(t, 0.35, 300, 90); },
                 [](double t) { return Decay(t, 0.12); });
             // The cutoff drops tenfold while the pitch drops by little more than three, so the
             // sound grows duller as it falls, from ten times the pitch to about three times.
             LowPass(
                 &w, [](double t) { return Sweep(t, 0.35, 3000, 300); }, 4);
             Finish(&w, 0.85);
             return w;
         }},
        {SND_PLASMA_ATTACK, K::EFFECT, 1,
         [] {
             WAVE w = Noise(0.5, 91, [](double t) { return Decay(t, 0.15); });
             HighPass(&w, 3000);
             MixInto(&w, Thud(0.25, 140), 0.6);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_MINE, K::EFFECT, 1, [] { return Thud(0.3, 260); }},
        {SND_MINE_ATTACK, K::EFFECT, 1, [] { return Explosion(1.2, 1.3, 101); }},
        {SND_POSITRON, K::EFFECT, 1, [] { return Whoosh(0.4, 111, 600, 4000); }},
        {SND_POSITRON_ATTACK, K::EFFECT, 1,
         [] {
             WAVE w = Whoosh(0.5, 113, 5000, 800);
             MixInto(&w, Chime({84}, 0, 0.3, 0.4), 0.5);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_EMP, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.7, SHAPE::SQUARE,
                 [](double t) {
                     // The comparison counts as 1 or 0, so the pitch jumps between 1.5 times and
                     // once the sweep 25 times a second: about 135 Hz for the first 20 ms, then
                     // about 90 Hz.
                     return Sweep(t, 0.7, 90, 40) * (1 + 0.5 * (std::fmod(t * 25, 1.0) < 0.5));
                 },
                 [](double t) { return Decay(t, 0.25); });
             LowPass(&w, Const(1500), 3);
             MixInto(&w, Crackle(0.5, 117, 60, 0.01), 0.4);
             Finish(&w, 0.85);
             return w;
         }},
        {SND_EMP_ATTACK, K::EFFECT, 1, [] { return Crackle(0.6, 119, 50, 0.04); }},
        {SND_DRAGON, K::EFFECT, 1,
         [] {
             WAVE roar =
                 Noise(0.6, 121, [](double t) { return Adsr(t, 0.05, 0.1, 0.8, 0.3, 0.6); });
             BandPass(
                 &roar, [](double t) { return 500 + 300 * std::sin(t * 40); }, 1.2);
             WAVE growl = Tone(
                 0.6, SHAPE::SAW, [](double t) { return 70 + 20 * std::sin(t * 50); },
                 [](double t) { return 0.5 * Adsr(t, 0.05, 0.1, 0.8, 0.3, 0.6); });
             LowPass(&growl, Const(800));
             WAVE w = Sum({roar, growl});
             // Driving the sum, not each part, lets the growl's swings modulate the roar, so the
             // two are heard as one voice.
             Drive(&w, 2.5);
             Finish(&w, 0.85);
             return w;
         }},
        {SND_DRAGON_ATTACK, K::EFFECT, 1, [] { return Explosion(0.7, 0.9, 123, 1.3); }},
        {SND_DRAGON_ATTACK_JUMP, K::EFFECT, 1,
         [] { return Zap(0.3, 500, 2500, SHAPE::SAW, 5000); }},
        {SND_NUCLEAR, K::EFFECT, 1, [] { return Zap(0.3, 3200, 900, SHAPE::TRIANGLE, 8000); }},
        {SND_NUCLEAR_ATTACK, K::EFFECT, 1, [] { return Explosion(1.4, 1.6, 131, 1.4); }},
        {SND_TURION, K::EFFECT, 1,
         [] {
             WAVE w = ShieldSweep(0.4, 300, 1200);
             MixInto(&w, Chime({93}, 0, 0.3, 0.5), 0.4);
             Finish(&w, 0.75);
             return w;
         }},
        {SND_ENEMY_KILL, K::EFFECT, 1, [] { return Explosion(0.7, 0.9, 141); }},
        {SND_BOSS, K::EFFECT, 1,
         [] {
             // Two notes of 1.1 s each, a semitone apart. The time modulo 1.1 restarts the
             // envelope for the second one, and the level is at zero where the pitch changes, so
             // the step makes no click.
             WAVE w = Tone(
                 2.2, SHAPE::SAW, [](double t) { return t < 1.1 ? NoteHz(38) : NoteHz(37); },
                 [](double t) { return Adsr(std::fmod(t, 1.1), 0.08, 0.2, 0.8, 0.25, 1.1); });
             WAVE fifth = Tone(
                 2.2, SHAPE::SAW, [](double t) { return t < 1.1 ? NoteHz(45) : NoteHz(44); },
                 [](double t) { return 0.6 * Adsr(std::fmod(t, 1.1), 0.08, 0.2, 0.8, 0.25, 1.1); });
             WAVE s = Sum({w, fifth});
             LowPass(
                 &s,
                 [](double t) {
                     // The filter opens from 500 to 2000 Hz in 0.3 s, settles at 950 Hz and closes
                     // again, once per note in step with the envelopes above.
                     return 500 + 1500 * Adsr(std::fmod(t, 1.1), 0.3, 0.5, 0.3, 0.2, 1.1);
                 },
                 2);
             Drive(&s, 2);
             Finish(&s, 0.9);
             return s;
         }},
        {SND_DEATH, K::EFFECT, 1,
         [] {
             WAVE w = Explosion(2.8, 2.0, 151, 1.2);
             MixInto(&w, Explosion(1.5, 1.2, 153), 0.6, 0.35);
             // The second blast ends at 1.85 s, within the first, so this keeps the 2.8 s as they
             // are; it holds that length, under the 2.99 s limit for effects, if a longer layer is
             // mixed in.
             w.resize(Samples(2.8));
             Finish(&w, 0.95, 0.002, 0.3);
             return w;
         }},
        {SND_ITEM_COLLECT, K::EFFECT, 1,
         [] {
             return Chime({79, 83, 86, 91}, 0.05, 0.3, 0.75);
         },
         -16.0},
        {SND_ITEM_REPAIR, K::EFFECT, 1,
         [] {
             WAVE w;
             for (int i = 0; i < 4; i++) {
                 // The four clicks start 70 ms apart and rise from 700 to 1060 Hz; the last begins
                 // at 0.21 s, before the chime enters at 0.3 s.
                 MixInto(&w, Click(0.05, 700 + i * 120), 0.8, i * 0.07);
             }
             MixInto(&w, Chime({84, 88}, 0.08, 0.35, 0.6), 0.8, 0.3);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_SHIELD_OFF, K::EFFECT, 1, [] { return ShieldSweep(0.6, 800, 120); }},
        {SND_SHIELD_ON, K::EFFECT, 1, [] { return ShieldSweep(0.6, 120, 800); }},
        {SND_SHIELD_ATTACK, K::EFFECT, 1,
         [] {
             WAVE w = Chime({72, 79.3}, 0.0, 0.35, 0.6);
             WAVE fizz = Noise(0.3, 161, [](double t) { return Decay(t, 0.06); });
             BandPass(&fizz, Const(3500), 2);
             MixInto(&w, fizz, 0.7);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_DRAIN_TANK, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 0.8, SHAPE::SINE,
                 [](double t) { return Sweep(t, 0.8, 900, 200) * (1 + 0.15 * std::sin(t * 90)); },
                 [](double t) { return Adsr(t, 0.05, 0.1, 0.8, 0.3, 0.8); });
             WAVE g = Whoosh(0.8, 163, 3000, 400);
             MixInto(&w, g, 0.5);
             Finish(&w, 0.8);
             return w;
         }},
        {SND_HEAL, K::EFFECT, 1,
         [] {
             return Chime({74, 78, 81, 86, 90}, 0.09, 0.5, 0.6);
         }},
        {SND_MORF, K::EFFECT, 1,
         [] {
             WAVE w = Tone(
                 1.5, SHAPE::SAW,
                 [](double t) { return 80 + 60 * std::sin(t * 7) + 40 * std::sin(t * 23); },
                 [](double t) { return Adsr(t, 0.1, 0.2, 0.8, 0.5, 1.5); });
             LowPass(
                 &w, [](double t) { return 400 + 1800 * (0.5 + 0.5 * std::sin(t * 9)); }, 5);
             Drive(&w, 2);
             // Mixed in after Drive so that the whoosh stays undistorted over the saturated tone.
             MixInto(&w, Whoosh(1.5, 171, 300, 3000), 0.4);
             Finish(&w, 0.85);
             return w;
         }},
        {SND_ACHI, K::EFFECT, 1,
         [] {
             WAVE w = Chime({72, 76, 79, 84}, 0.1, 0.8, 0.7);
             MixInto(&w, Chime({88, 91, 96}, 0.06, 0.6, 0.5), 0.5, 0.4);
             Finish(&w, 0.8);
             return w;
         },
         -16.0},
        {SND_MUSIC_TITLE, K::LOOP, 2, MusicTitle},
        {SND_MUSIC_NEW, K::LOOP, 2, MusicNew},
        {SND_MUSIC_GO, K::JINGLE, 2, MusicGo},
        {SND_MUSIC_NEXT, K::JINGLE, 2, MusicNext},
    };
    for (int i = 1; i <= 17; i++) {
        // The ids from SND_EFFECT1 on must be consecutive for this sum to name the right sound: i
        // = 17 gives SND_EFFECT1 + 16. The number is captured by value because make runs after the
        // loop has ended.
        list.push_back({static_cast<SOUND_ID>(SND_EFFECT1 + i - 1), K::AMBIENT, 1,
                        [i] { return AmbientTone(i); }});
    }
    return list;
}
