// The sounds as samples: decoded the way the engine decodes them, none silent, the music loops
// joining without a gap or a click.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/assets/asset_names.h"
#include "tools/assetgen/loudness.h"

namespace {

struct PCM {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // interleaved
    double Seconds() const { return double(samples.size()) / channels / rate; }
};

bool DecodeWav(const std::vector<unsigned char>& b, PCM* out) {
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return false;
    size_t at = 12;
    int bits = 0;
    while (at + 8 <= b.size()) {
        uint32_t len = b[at + 4] | b[at + 5] << 8 | b[at + 6] << 16 | uint32_t(b[at + 7]) << 24;
        const unsigned char* body = b.data() + at + 8;
        if (at + 8 + len > b.size())
            return false;
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            out->channels = body[2] | body[3] << 8;
            out->rate = body[4] | body[5] << 8 | body[6] << 16;
            bits = body[14];
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (bits != 16 || out->channels <= 0)
                return false;
            for (uint32_t i = 0; i + 1 < len; i += 2) {
                out->samples.push_back(int16_t(body[i] | body[i + 1] << 8) / 32768.0f);
            }
            return true;
        }
        at += 8 + len + (len & 1);
    }
    return false;
}

// mpg123 with its default gapless handling is what the engine's mixer decodes MP3 with.
bool DecodeMp3(const std::vector<unsigned char>& b, PCM* out) {
    mpg123_init();
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h)
        return false;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.0);
    bool ok = mpg123_open_feed(h) == MPG123_OK && mpg123_feed(h, b.data(), b.size()) == MPG123_OK;
    std::vector<unsigned char> buf(1 << 16);
    while (ok) {
        size_t done = 0;
        int r = mpg123_read(h, buf.data(), buf.size(), &done);
        const float* f = reinterpret_cast<const float*>(buf.data());
        out->samples.insert(out->samples.end(), f, f + done / sizeof(float));
        if (r == MPG123_NEW_FORMAT) {
            long rate;
            int channels, encoding;
            mpg123_getformat(h, &rate, &channels, &encoding);
            out->rate = int(rate);
            out->channels = channels;
        } else if (r == MPG123_NEED_MORE || r == MPG123_DONE) {
            break;
        } else if (r != MPG123_OK) {
            ok = false;
        }
    }
    mpg123_delete(h);
    return ok && out->rate > 0 && !out->samples.empty();
}

bool Decode(const std::string& file, PCM* pcm) {
    std::vector<unsigned char> bytes;
    if (!ReadEntry(PackFolder() + "/Sound.paq", Entry(file), PackPasswordForTests(), &bytes))
        return false;
    bool mp3 = file.substr(file.size() - 4) == ".mp3";
    return mp3 ? DecodeMp3(bytes, pcm) : DecodeWav(bytes, pcm);
}

double Rms(const PCM& p, size_t from, size_t count) {
    double sum = 0;
    size_t end = std::min(p.samples.size(), from + count);
    for (size_t i = from; i < end; i++) sum += double(p.samples[i]) * p.samples[i];
    return end > from ? std::sqrt(sum / double(end - from)) : 0;
}

}  // namespace

TEST(Sounds, EachDecodesIsAudibleAndFitsItsLength) {
    for (const std::string& file : SoundFiles()) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        EXPECT_EQ(pcm.rate, 44100) << file;
        double lo, hi;
        LengthBounds(file, &lo, &hi);
        EXPECT_GE(pcm.Seconds(), lo) << file;
        EXPECT_LE(pcm.Seconds(), hi) << file;
        float peak = 0;
        for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << file << " is too quiet";
        EXPECT_LE(peak, 1.0f) << file;
        EXPECT_GT(Rms(pcm, 0, pcm.samples.size()), 0.01) << file << " is nearly silent";
    }
}

TEST(Sounds, MusicLoopsJoinWithoutAGapOrAClick) {
    for (const char* file : {"sound\\musictitle.mp3", "sound\\musicnew.mp3"}) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        ASSERT_EQ(pcm.channels, 2) << file;
        size_t frames = pcm.samples.size() / 2;
        // Whole bars, to the sample: no encoder delay or padding survived the decoding.
        EXPECT_EQ(frames, size_t(32 * 44100)) << file;
        // Sound on both sides of the loop point: no silent stretch at either end.
        size_t ms20 = 2 * 882;
        EXPECT_GT(Rms(pcm, 0, ms20), 0.02) << file << " starts with a gap";
        EXPECT_GT(Rms(pcm, pcm.samples.size() - ms20, ms20), 0.02) << file << " ends with a gap";
        // The step from the last sample to the first is no bigger than the steps the music
        // itself takes: a click would stand out above them.
        double biggest = 0, typical = 0;
        for (size_t i = 2; i < pcm.samples.size(); i++) {
            double step = std::fabs(pcm.samples[i] - pcm.samples[i - 2]);
            biggest = std::max(biggest, step);
            typical += step;
        }
        typical /= double(pcm.samples.size() - 2);
        for (int c = 0; c < 2; c++) {
            double join = std::fabs(pcm.samples[c] - pcm.samples[pcm.samples.size() - 2 + c]);
            EXPECT_LT(join, std::max(6 * typical, 0.25 * biggest)) << file << " clicks";
        }
    }
}

TEST(Sounds, AmbientTonesStartAndEndQuietlySoAnyOrderSoundsSmooth) {
    for (int i = 1; i <= 17; i++) {
        std::string file = "sound\\effect" + std::to_string(i) + ".wav";
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        size_t ms5 = size_t(0.005 * pcm.rate) * pcm.channels;
        EXPECT_LT(Rms(pcm, 0, ms5), 0.02) << file;
        EXPECT_LT(Rms(pcm, pcm.samples.size() - ms5, ms5), 0.02) << file;
    }
}

namespace {

// The loudness a sound is heard at when the game plays it at volume (0..100).
double PlayedLufs(const std::string& file, int volume) {
    PCM pcm;
    if (!Decode(file, &pcm))
        return -200;
    return IntegratedLoudness(pcm.samples, pcm.channels, pcm.rate) +
           20 * std::log10(volume / 100.0);
}

}  // namespace

// A 997 Hz sine on both channels reads as its level in dBFS (the meter's calibration); mono
// reads as the same sine on both speakers; the quiet half of a sound is gated out.
TEST(LoudnessMeter, ReadsCalibratedLevelsAndGatesQuietParts) {
    auto sine = [](double seconds, double amplitude, int channels) {
        WAVE w;
        for (int i = 0; i < Samples(seconds); i++)
            for (int c = 0; c < channels; c++)
                w.push_back(float(amplitude * std::sin(2 * M_PI * 997 * i / RATE)));
        return w;
    };
    EXPECT_NEAR(IntegratedLoudness(sine(3, 0.1, 2), 2), -20.0, 0.2);
    EXPECT_NEAR(IntegratedLoudness(sine(3, 0.1, 1), 1), -20.0, 0.2);
    EXPECT_NEAR(IntegratedLoudness(sine(0.1, 0.1, 1), 1), -20.0, 0.5);  // shorter than a block
    WAVE halves = sine(2, 0.1, 2), quiet = sine(2, 0.001, 2);
    halves.insert(halves.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(IntegratedLoudness(halves, 2), -20.0, 0.5);  // not the -23 of no gate
    EXPECT_LE(IntegratedLoudness(WAVE(44100, 0.0f), 1), SILENT_LUFS);
}

TEST(Sounds, NothingPeaksAboveMinusOneDbfsOnceDecoded) {
    const float ceiling = float(std::pow(10.0, -1.0 / 20));
    for (const std::string& file : SoundFiles()) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        float peak = 0;
        for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, ceiling) << file << " peaks at " << 20 * std::log10(peak) << " dBFS";
    }
}

TEST(Sounds, MusicSitsBelowTheEffectsAndEachKindHasOneLevel) {
    // file name prefix, lowest and highest integrated loudness in LUFS
    struct BAND {
        const char* prefix;
        double low, high;
    };
    const BAND bands[] = {
        {"sound\\musictitle", -20, -18},
        {"sound\\musicnew", -20, -18},
        // The jingles play over the area's music, which goes on under them.
        {"sound\\musicgo", -22.5, -19.5},
        {"sound\\musicnext", -22.5, -19.5},
        {"sound\\effect", -18.5, -15.5},  // the ambient tones
        // The chimes of a dialog, a drop, a pick-up and an achievement play at full volume
        // over the music with little else on screen.
        {"sound\\ask", -19.5, -16.5},
        {"sound\\drop", -18.5, -15.5},
        {"sound\\itemcollect", -17.5, -14.5},
        {"sound\\achi", -17.5, -14.5},
        {"sound\\", -14, -6},  // every other effect
    };
    for (const std::string& file : SoundFiles()) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        const double lufs = IntegratedLoudness(pcm.samples, pcm.channels, pcm.rate);
        for (const BAND& b : bands) {
            if (file.rfind(b.prefix, 0) == 0) {
                EXPECT_GE(lufs, b.low) << file;
                EXPECT_LE(lufs, b.high) << file;
                break;
            }
        }
    }
}

TEST(Sounds, TheQuietestClicksCarryOverTheMusicTheyPlayWith) {
    const double title = PlayedLufs("sound\\musictitle.mp3", 100);
    const double areaName = PlayedLufs("sound\\musicnew.mp3", 100);
    // The hover click at 15 and the link click at 20; the refusal buzz at 35.
    EXPECT_GT(PlayedLufs("sound\\button.wav", 15), title - 8);
    EXPECT_GT(PlayedLufs("sound\\button.wav", 20), areaName - 8);
    EXPECT_GT(PlayedLufs("sound\\buttonnone.mp3", 35), areaName - 8);
    EXPECT_GT(PlayedLufs("sound\\logo.wav", 50), title - 8);
}

TEST(Sounds, MusicStartsAtZeroAndJinglesEndThere) {
    for (const char* file : {"sound\\musictitle.mp3", "sound\\musicnew.mp3", "sound\\musicgo.mp3",
                             "sound\\musicnext.mp3"}) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        for (int c = 0; c < pcm.channels; c++)
            EXPECT_LT(std::fabs(pcm.samples[c]), 0.03f) << file << " starts with a step";
    }
    for (const char* file : {"sound\\musicgo.mp3", "sound\\musicnext.mp3"}) {
        PCM pcm;
        ASSERT_TRUE(Decode(file, &pcm)) << file;
        for (int c = 0; c < pcm.channels; c++)
            EXPECT_LT(std::fabs(pcm.samples[pcm.samples.size() - 2 + c]), 0.03f)
                << file << " ends with a step";
    }
}
