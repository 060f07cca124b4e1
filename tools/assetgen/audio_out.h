// Sound files: 16-bit PCM WAV written directly, MP3 through LAME.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

// Mono or stereo (interleaved left, right) samples at RATE to a WAV file's bytes.
std::vector<uint8_t> EncodeWav(const WAVE& samples, int channels);

// Encodes to constant-bit-rate MP3 with the encoder's delay and padding recorded in its info
// frame, so a gapless decoder gives back exactly the samples given. Empty on failure.
std::vector<uint8_t> EncodeMp3(const WAVE& samples, int channels, int kbps);
