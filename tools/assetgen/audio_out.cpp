// WAV and MP3 writers.
#include "tools/assetgen/audio_out.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

namespace {
// Low byte first, as WAV wants it. The masks also take negative samples in two's complement, so -2
// is written as FE FF.
void Put16(std::vector<uint8_t>* b, int v) {
    b->push_back(static_cast<uint8_t>(v & 0xFF));
    b->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>* b, uint32_t v) {
    for (int i = 0; i < 4; i++) {
        b->push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
    }
}
// Byte by byte: g++ 12 warns wrongly about a range insert into the empty vector.
void PutTag(std::vector<uint8_t>* b, const char* tag) {
    for (int i = 0; i < 4; i++) b->push_back(static_cast<uint8_t>(tag[i]));
}
// Clamping first makes an overdriven sample stick at full scale instead of wrapping to the
// opposite sign. The scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
short ToPcm(float s) {
    return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const WAVE& samples, int channels) {
    std::vector<uint8_t> b;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    PutTag(&b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 36 of the 44 header bytes count, so 100
    // data bytes give 136.
    Put32(&b, 36 + dataBytes);
    PutTag(&b, "WAVE");
    PutTag(&b, "fmt ");
    Put32(&b, 16);
    Put16(&b, 1);  // PCM
    Put16(&b, channels);
    Put32(&b, RATE);
    Put32(&b, RATE * channels * 2);
    Put16(&b, channels * 2);
    Put16(&b, 16);
    PutTag(&b, "data");
    Put32(&b, dataBytes);
    for (float s : samples) {
        Put16(&b, ToPcm(s));
    }
    return b;
}

std::vector<uint8_t> EncodeMp3(const WAVE& samples, int channels, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        return {};
    }
    // The settings must all be made before lame_init_params, which puts them into effect. Equal
    // input and output rates keep LAME from resampling.
    lame_set_in_samplerate(lame, RATE);
    lame_set_out_samplerate(lame, RATE);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 3);
    lame_set_bWriteVbrTag(lame, 1);  // the info frame carries delay and padding
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    // LAME counts samples per channel: 2000 interleaved stereo values are 1000 frames.
    int frames = static_cast<int>(samples.size() / channels);
    // LAME's worst case for an encode call is 1.25 bytes per frame plus 7200; the other 16384
    // leave space for the flush, which writes behind it.
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200) + 16384);
    int n;
    if (channels == 1) {
        n = lame_encode_buffer(lame, pcm.data(), nullptr, frames, out.data(),
                               static_cast<int>(out.size()));
    } else {
        n = lame_encode_buffer_interleaved(lame, pcm.data(), frames, out.data(),
                                           static_cast<int>(out.size()));
    }
    if (n < 0) {
        lame_close(lame);
        return {};
    }
    int m = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    if (m < 0) {
        lame_close(lame);
        return {};
    }
    out.resize(static_cast<size_t>(n + m));
    // The first frame was left blank for the info tag; fill it now that the totals are known.
    unsigned char tag[8192];
    size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    // Zero means LAME has no info frame to give. The copy below overwrites the blank frame in
    // place, so the length stays as it is.
    if (tagSize == 0 || tagSize > out.size()) {
        return {};
    }
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}
