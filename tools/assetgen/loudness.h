// Loudness and peak of a sound as the player hears it, and the mastering that sets them.
#pragma once

#include "tools/assetgen/synth.h"

// Below this a sound counts as silent: the meter's absolute gate, in LUFS.
constexpr double SILENT_LUFS = -70.0;

// Integrated loudness in LUFS after ITU-R BS.1770: K-weighted, in 400 ms blocks overlapping by
// three quarters, gated at -70 LUFS and again 10 LU below the loudness of the blocks that
// passed. A sound shorter than one block is measured as one block. Mono is measured as the
// game plays it, on both speakers. Interleaved stereo when channels is 2. SILENT_LUFS or
// less for silence.
double IntegratedLoudness(const WAVE& samples, int channels, int rate = RATE);

// The largest sample magnitude in dB below full scale (0 dBFS is 1.0); -200 for silence.
double PeakDbfs(const WAVE& samples);

// Scales a sound to the loudness asked for. Where that would take its peak past peakDbfs, up
// to limitDb of the gain is still given and the peaks are rounded off softly under the
// ceiling; beyond that the gain stops at the ceiling. Returns the gain in dB applied.
double Master(WAVE* samples, int channels, double lufs, double peakDbfs, double limitDb = 0);

// Turns a loop so it begins at the frame nearest its start, within maxSeconds, where the
// channels are closest to zero; the samples run on unchanged, so the loop stays gapless.
void StartLoopNearZero(WAVE* samples, int channels, double maxSeconds);

// Brings the first and last frames of a sound that does not loop to exactly zero over a few
// samples, so neither its start nor its end can click.
void StartAndEndAtZero(WAVE* samples, int channels);
