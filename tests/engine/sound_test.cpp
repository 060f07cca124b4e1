// Sounds headless: decoding and lengths, pitch by resampling, the play log, damaged files.
#include <gtest/gtest.h>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

// Drives the engine without a window or speakers and checks what its sound calls report: lengths
// in seconds, handles and the play log. Each test gets a fresh engine and a fresh temporary
// folder, so no handle, log entry or file carries over from one test to the next. Sounds are
// generated in code, then loaded either by path with size 0 or from memory with their byte count.
// A handle of 0 means failure throughout.
class SoundTest : public ::testing::Test {
  protected:
    HeadlessEngine hge_;
    TempFolder dir_;
};

}  // namespace

TEST_F(SoundTest, LengthsSurviveConversionAndPitchHalfDoublesThem) {
    std::string wav = dir_.Write("tone.wav", WavBytes(22050, 1, 0.5));
    HEFFECT e = hge_->Effect_Load(wav.c_str(), 0);
    ASSERT_NE(e, 0u);
    EXPECT_NEAR(hge_->Effect_GetLength(e), 0.5, 0.002);
    // Pitch belongs to the play, not to the effect: three channels of one effect each keep their
    // own length, the 0.5 s sound divided by the pitch. So 0.5 / 0.5 gives 1.0 s and 0.5 / 2.0
    // gives 0.25 s.
    HCHANNEL slow = hge_->Effect_PlayEx(e, 100, 0, 0.5f, false);
    HCHANNEL fast = hge_->Effect_PlayEx(e, 100, 0, 2.0f, false);
    HCHANNEL plain = hge_->Effect_PlayEx(e);
    EXPECT_NEAR(hge_->Channel_GetLength(slow), 1.0, 0.002);
    EXPECT_NEAR(hge_->Channel_GetLength(fast), 0.25, 0.002);
    EXPECT_NEAR(hge_->Channel_GetLength(plain), 0.5, 0.002);
    // A second play at the same pitch uses the cached copy and gives the same length.
    EXPECT_NEAR(hge_->Channel_GetLength(hge_->Effect_PlayEx(e, 100, 0, 0.5f)), 1.0, 0.002);
    // A freed handle must stay harmless: its length reads 0 and playing it gives no channel.
    hge_->Effect_Free(e);
    EXPECT_EQ(hge_->Effect_GetLength(e), 0);
    EXPECT_EQ(hge_->Effect_PlayEx(e), 0u);
}

TEST_F(SoundTest, SoundsLoadFromMemoryToo) {
    std::string wav = WavBytes(22050, 2, 0.25);
    HEFFECT e = hge_->Effect_Load(wav.data(), wav.size());
    ASSERT_NE(e, 0u);
    EXPECT_NEAR(hge_->Effect_GetLength(e), 0.25, 0.002);
}

TEST_F(SoundTest, Mp3SoundsDecode) {
    std::string mp3 = dir_.Write("sound/musicgo.mp3", Mp3Bytes(44100, 1.0));
    HEFFECT e = hge_->Effect_Load(mp3.c_str(), 0);
    ASSERT_NE(e, 0u);
    // The encoder pads the start and end by up to a few frames of 1152 samples.
    EXPECT_NEAR(hge_->Effect_GetLength(e), 1.0, 0.1);
    // The first 40 bytes alone must be refused at load, not accepted as a very short sound.
    std::string cut = Mp3Bytes(44100, 1.0).substr(0, 40);
    std::string damaged = dir_.Write("sound/cut.mp3", cut);
    EXPECT_EQ(hge_->Effect_Load(damaged.c_str(), 0), 0u);
}

TEST_F(SoundTest, TheLogRecordsWhatPlayWasGiven) {
    std::string wav = dir_.Write("sound/button.wav", WavBytes(44100, 2, 0.05));
    HEFFECT e = hge_->Effect_Load(wav.c_str(), 0);
    ASSERT_NE(e, 0u);
    hgeHeadless* h = hge_.headless();
    hge_->Effect_PlayEx(e, 15, -40, 1.0f, false);
    hge_->Effect_PlayEx(e, 80, 95, 0.75f, true);
    // Stopping is counted apart from plays, so the log still holds its two entries afterwards;
    // ClearLogs resets both.
    hge_->Channel_StopAll();
    ASSERT_EQ(h->SoundLog().size(), 2u);
    EXPECT_EQ(h->SoundLog()[0].file, wav);
    EXPECT_EQ(h->SoundLog()[0].volume, 15);
    EXPECT_EQ(h->SoundLog()[0].pan, -40);
    // Exact comparison works because 1.0 and 0.75 have exact binary forms.
    EXPECT_EQ(h->SoundLog()[0].pitch, 1.0f);
    EXPECT_FALSE(h->SoundLog()[0].loop);
    EXPECT_EQ(h->SoundLog()[1].volume, 80);
    EXPECT_EQ(h->SoundLog()[1].pan, 95);
    EXPECT_EQ(h->SoundLog()[1].pitch, 0.75f);
    EXPECT_TRUE(h->SoundLog()[1].loop);
    EXPECT_EQ(h->StopAllCount(), 1);
    h->ClearLogs();
    EXPECT_TRUE(h->SoundLog().empty());
    EXPECT_EQ(h->StopAllCount(), 0);
}

TEST_F(SoundTest, DamagedOrMissingSoundsGiveNoHandle) {
    std::string good = WavBytes(22050, 1, 0.2);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header only", good.substr(0, 20)},
        {"not a sound", "hello, this is text and not a sound at all"},
        {"empty", ""},
        {"no samples", WavBytes(22050, 1, 0)},
    };
    for (const auto& c : cases) {
        std::string file = dir_.Write("bad.wav", c.bytes);
        EXPECT_EQ(hge_->Effect_Load(file.c_str(), 0), 0u) << c.what;
    }
    EXPECT_EQ(hge_->Effect_Load(dir_.File("missing.wav").c_str(), 0), 0u);
    EXPECT_EQ(hge_->Effect_PlayEx(0), 0u);
    // Neither the failed loads nor the play of handle 0 may leave an entry.
    EXPECT_TRUE(hge_.headless()->SoundLog().empty());
}
