// What the mixer sends to the speakers, recorded by SDL's disk audio driver from a headless
// engine that mixes for real: a looped sound comes in, and silencing and pausing go out and
// back in, without a click. The engine paces its frames by the mixer, so each stretch of the
// script lasts at least its frames in the recording however late the mixer's thread runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

// The frame time of these runs, in seconds.
constexpr float kFrame = 0.01f;

// 0.5 s of a 110 Hz cosine at half strength, stereo (or mono, or with the right side the left's
// times a factor): it starts at its crest, so a start without a ramp steps from silence to
// 0.5 at once, and a cut anywhere steps back.
std::string CrestLoopWav(int channels = 2, double right = 1.0) {
    const int rate = 44100, frames = rate / 2;
    std::string b = "RIFF";
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&b](int v) {
        b += char(v & 0xFF);
        b += char((v >> 8) & 0xFF);
    };
    put32(36 + frames * 2 * channels);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * 2 * channels);
    put16(2 * channels);
    put16(16);
    b += "data";
    put32(frames * 2 * channels);
    for (int i = 0; i < frames; ++i) {
        int v = int(std::lround(16384 * std::cos(2 * M_PI * 110 * i / rate)));
        put16(v);
        if (channels == 2)
            put16(int(std::lround(v * right)));
    }
    return b;
}

std::function<void(HGE*, int)> g_script;
int g_frame = 0;

bool ScriptFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    g_script(hge, g_frame++);
    hge->Release();
    return false;
}

// The loop at full strength: half of full scale, less a little for the limiter's rounding.
constexpr int kHeard = 14000;

// How a recording starts (a take): the loop's sound group, the settings file the engine reads, and
// the loop itself with the least peak it reaches at full strength.
struct Take {
    int group = hgeSoundGroup::Effects;
    std::string settings;
    std::string sound = CrestLoopWav();
    int heard = kHeard;
    float pitch = 1.0f;
};

// A track long enough to be decoded as it plays, as the music is: a tone at a quarter of full
// scale.
Take StreamedTrack() {
    Take setup;
    setup.sound = Mp3Bytes(44100, 11.0);
    setup.heard = 7000;
    return setup;
}

// Plays the loop from the first frame, runs script(hge, head, loop) and returns the samples
// the speakers were given, interleaved stereo.
std::vector<int16_t> Record(const std::function<void(HGE*, hgeHeadless*, HEFFECT)>& script,
                            const Take& setup = {}) {
    TempFolder folder;
    const std::string recording = folder.File("speakers.raw");
    folder.Write("settings.txt", setup.settings);
    hgeUseSettingsFolder(folder.Path().c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    hgeUseHeadless(true);
    hgeSetHeadlessMixing(true);
    HGE* hge = hgeCreate(HGE_VERSION);
    g_frame = 0;
    g_script = [](HGE*, int) {};
    hge->System_SetState(hgeState::FrameFunction, ScriptFrame);
    bool started = hge->System_Initiate();
    EXPECT_TRUE(started) << hge->System_GetErrorMessage();
    hgeHeadless* head = hge->Headless();
    HEFFECT loop = started ? hge->Effect_Load(setup.sound.data(), setup.sound.size()) : 0;
    EXPECT_NE(loop, 0u);
    if (started && loop != 0 && head != nullptr) {
        head->SetDelta(kFrame);
        hge->Effect_SetGroup(loop, setup.group);
        hge->Effect_PlayEx(loop, 100, 0, setup.pitch, true);
        script(hge, head, loop);
    }
    hge->System_Shutdown();
    hge->Release();
    hgeSetHeadlessMixing(false);
    hgeUseSettingsFolder(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(recording, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return samples;
}

void Steps(hgeHeadless* head, int frames) {
    for (int i = 0; i < frames; ++i) head->StepFrame();
}

// The largest move of one channel from one sample to the next.
int BiggestStep(const std::vector<int16_t>& samples) {
    int biggest = 0;
    for (size_t i = 2; i < samples.size(); ++i)
        biggest = std::max(biggest, std::abs(samples[i] - samples[i - 2]));
    return biggest;
}

int Loudest(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int loudest = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

// The cosine itself moves at most 0.008 of full scale a sample; a click moves up to 0.5.
constexpr int kClickStep = 1000;

// The stop is heard as silence, a tenth of a second or more, between the loop at full strength
// before and after it.
void ExpectSilenceBetweenSound(const std::vector<int16_t>& samples, const char* what,
                               int heard = kHeard) {
    size_t run = 0, longest = 0, end = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        run = samples[i] == 0 ? run + 1 : 0;
        if (run > longest) {
            longest = run;
            end = i + 1;
        }
    }
    const size_t tenth = 2 * 44100 / 10;
    EXPECT_GT(longest, tenth) << what << ": no silence while stopped";
    EXPECT_GT(Loudest(samples, 0, end - longest), heard) << what << ": nothing before";
    EXPECT_GT(Loudest(samples, end, samples.size()), heard) << what << ": nothing after";
}

TEST(SoundRamps, ALoopComesInAndSilenceGoesOutWithoutAClick) {
    std::vector<int16_t> samples = Record([](HGE* hge, hgeHeadless* head, HEFFECT) {
        Steps(head, 30);
        hge->Channel_StopAll();
        Steps(head, 20);
    });
    ASSERT_GT(samples.size(), 2u * 44100 / 5) << "less than 0.2 s recorded";
    EXPECT_GT(Loudest(samples, 0, samples.size()), kHeard) << "the loop was not heard";
    EXPECT_LT(BiggestStep(samples), kClickStep);
    // Silenced: the recording ends quiet.
    EXPECT_EQ(samples.back(), 0);
}

// Pausing and the key help stop the sound; it fades out and back in instead of stopping and
// starting mid-wave.
TEST(SoundRamps, PausingAndTheKeyHelpFadeTheSoundOutAndBackIn) {
    struct Case {
        const char* what;
        int stopKey, goOnKey;
    };
    const Case cases[] = {
        {"pause", hgeKey::F3, hgeKey::F3},
        {"key help", hgeKey::F1, hgeKey::Space},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples = Record([&c](HGE*, hgeHeadless* head, HEFFECT) {
            Steps(head, 20);
            head->SetFrameKey(c.stopKey);
            Steps(head, 25);
            EXPECT_TRUE(head->SoundsPaused()) << c.what;
            head->SetFrameKey(c.goOnKey);
            Steps(head, 25);
        });
        ASSERT_GT(samples.size(), 2u * 44100 / 2) << c.what;
        EXPECT_LT(BiggestStep(samples), kClickStep) << c.what;
        ExpectSilenceBetweenSound(samples, c.what);
    }
}

void Keys(hgeHeadless* head, int key, int times) {
    for (int i = 0; i < times; ++i) {
        head->SetFrameKey(key);
        head->StepFrame();
    }
}

// The volume keys rescale a sound already playing, once, whatever the level it started at
// (half the master volume is half the loop's strength), and without a click.
TEST(SoundRamps, TheVolumeKeysRescaleAPlayingLoop) {
    std::vector<int16_t> samples = Record([](HGE* hge, hgeHeadless* head, HEFFECT loop) {
        Steps(head, 20);
        Keys(head, hgeKey::F7, 2);  // 80 %
        hge->Channel_StopAll();
        Steps(head, 5);
        hge->Effect_PlayEx(loop, 100, 0, 1.0f, true);
        Steps(head, 10);
        Keys(head, hgeKey::F7, 3);  // 50 %
        Steps(head, 20);
    });
    const size_t tenth = 2 * 44100 / 10;
    ASSERT_GT(samples.size(), 3 * tenth);
    EXPECT_GT(Loudest(samples, 0, tenth * 2), kHeard);
    const int after = Loudest(samples, samples.size() - tenth, samples.size());
    EXPECT_GT(after, 7600);
    EXPECT_LT(after, 8800);
    EXPECT_LT(BiggestStep(samples), kClickStep);
}

// Sound off (F9) silences the loop already playing, not only the sounds started after it, and
// sound on brings it back; neither clicks. The same for a sound decoded whole and for a track
// decoded as it plays.
TEST(SoundRamps, SoundOffSilencesAPlayingLoopAndSoundOnBringsItBack) {
    for (const auto& [what, setup] :
         {std::pair{"decoded", Take{}}, {"streamed", StreamedTrack()}}) {
        std::vector<int16_t> samples = Record(
            [](HGE*, hgeHeadless* head, HEFFECT) {
                Steps(head, 20);
                Keys(head, hgeKey::F9, 1);
                Steps(head, 30);
                Keys(head, hgeKey::F9, 1);
                Steps(head, 30);
            },
            setup);
        ASSERT_GT(samples.size(), 2u * 44100 / 2) << what;
        ExpectSilenceBetweenSound(samples, what, setup.heard);
        EXPECT_LT(BiggestStep(samples), kClickStep) << what;
    }
}

// The music volume scales the sounds of the music group and the effects volume every other
// sound, as heard in the mix: the loop at 100 % in its own group, at a quarter in the other;
// the music decoded as it plays the same.
TEST(SoundRamps, TheMusicAndEffectsVolumesScaleTheirOwnGroupInTheMix) {
    struct Case {
        const char* what;
        int group;
        const char* settings;
        bool full;
    };
    const Case cases[] = {
        {"music at its volume", hgeSoundGroup::Music, "music 100\neffects 25\n", true},
        {"effects not at the music's", hgeSoundGroup::Effects, "music 100\neffects 25\n", false},
        {"music not at the effects'", hgeSoundGroup::Music, "music 25\neffects 100\n", false},
        {"effects at theirs", hgeSoundGroup::Effects, "music 25\neffects 100\n", true},
    };
    for (const bool streamed : {false, true}) {
        for (const Case& c : cases) {
            Take setup = streamed ? StreamedTrack() : Take{};
            setup.group = c.group;
            setup.settings = c.settings;
            std::vector<int16_t> samples =
                Record([](HGE*, hgeHeadless* head, HEFFECT) { Steps(head, 30); }, setup);
            const std::string what = std::string(c.what) + (streamed ? ", streamed" : "");
            const size_t tenth = 2 * 44100 / 10;
            ASSERT_GT(samples.size(), 2 * tenth) << what;
            const int heard = Loudest(samples, samples.size() - tenth, samples.size());
            // In full the loop's own peak; a quarter of it for the other group's volume.
            const int full = setup.heard * 8 / 7;
            if (c.full) {
                EXPECT_GT(heard, setup.heard) << what;
            } else {
                EXPECT_GT(heard, full / 4 * 9 / 10) << what;
                EXPECT_LT(heard, full / 4 * 11 / 10) << what;
            }
        }
    }
}

// A mono sound is kept in one channel and written into both as it plays; what is heard is what
// the same sound stored on both sides gives, at any pitch and across the loop's join (the left
// side of a stereo file whose right side is the left upside down is that sound, on the path of
// a stereo file, with the same peaks for the stage after the mix).
TEST(SoundRamps, AMonoSoundSoundsAsItsCopyOnBothSidesWould) {
    for (const float pitch : {1.0f, 1.5f, 0.75f}) {
        Take mono, stereo;
        mono.sound = CrestLoopWav(1);
        stereo.sound = CrestLoopWav(2, -1.0);
        mono.pitch = stereo.pitch = pitch;
        auto play = [](HGE*, hgeHeadless* head, HEFFECT) { Steps(head, 80); };
        std::vector<int16_t> one = Record(play, mono), two = Record(play, stereo);
        // Both from their first sound on, left sides.
        auto first = [](const std::vector<int16_t>& v) {
            std::size_t i = 0;
            while (i < v.size() && v[i] == 0) i += 2;
            return i - i % 2;
        };
        const std::size_t a = first(one), b = first(two);
        const std::size_t length = 2 * 44100 * 7 / 10;  // past the join at any of the pitches
        ASSERT_GT(one.size(), a + length) << pitch;
        ASSERT_GT(two.size(), b + length) << pitch;
        int differ = 0;
        for (std::size_t i = 0; i < length; i += 2) {
            EXPECT_EQ(one[a + i], one[a + i + 1]) << "both sides alike, pitch " << pitch;
            differ = std::max(differ, std::abs(one[a + i] - two[b + i]));
        }
        // The stage after the mix lets its gain settle from the start, and the two recordings
        // start at different points of the mixer's buffers: they agree to a few steps of the 16
        // bits. A wrong sample (a side missing, another pitch, a slip at the join) is off by
        // thousands.
        EXPECT_LE(differ, 8) << "pitch " << pitch;
    }
}

}  // namespace
