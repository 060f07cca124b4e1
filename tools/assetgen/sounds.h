// Every sound of the game: what each file is, how long it may be, and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/sounds.h"
#include "tools/assetgen/synth.h"

enum class SOUND_KIND { EFFECT, AMBIENT, LOOP, JINGLE };

struct SOUND_SPEC {
    SOUND_ID id;  // which sound of the game's list; its file name comes from there
    SOUND_KIND kind;
    int channels;  // 1 mono, 2 stereo interleaved
    std::function<WAVE()> make;
    // Loudness in LUFS it is mastered to; 0 for its kind's (see SoundLoudness).
    double lufs = 0;

    std::string File() const { return SOUND_FILES[id]; }
};

// The 70 sounds in load order.
std::vector<SOUND_SPEC> SoundList();

// Length bounds in seconds by kind: effects under 3 s, ambient tones 1 to 4 s, music loops
// at least 30 s, jingles a few seconds.
void SoundBounds(SOUND_KIND kind, double* minSeconds, double* maxSeconds);

// The loudness in LUFS a sound is mastered to, and the peak in dBFS it stays under. The music
// sits well below the effects, so an effect played quietly still carries over it.
double SoundLoudness(const SOUND_SPEC& spec);
double SoundPeakCeiling(const SOUND_SPEC& spec);

// The music (music.cpp): the two loops are whole bars, rendered so that the last sample runs
// on into the first.
WAVE MusicTitle();
WAVE MusicNew();
WAVE MusicGo();
WAVE MusicNext();
// Ambient tone number 1..17 of the ambient track, all in one key.
WAVE AmbientTone(int number);
