// The settings screen drawn alone: its layout follows its rows, and its keys change them.
// Every row of the settings' table shows its label and its value, the buttons sit below the
// last one and above the message line, and nothing leaves the picture or lies over another
// text.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "screens/overlay_font.h"
#include "screens/overlay_text.h"
#include "screens/settings_screen.h"

namespace {

// The settings as the screen changes them, with no engine behind them.
class HeldSettings final : public hgeSettingsAccess {
  public:
    hgeSettings Current() const override { return settings; }
    bool FileDamaged() const override { return false; }
    void StepSetting(const hgeSettingRow& row, int way) override {
        hgeStepSetting(row, settings, way, {480, 600, 720, 840, 960, 0});
    }
    void SetBindings(const hgeKeyBindings& bindings) override { settings.bindings = bindings; }
    void ChangeVolume(int) override {}
    void ToggleMute() override {}
    void ToggleFullscreen() override {}
    void CloseSettings() override { closed = true; }
    hgeSettings settings;
    bool closed = false;
};

struct Box {
    float left, top, right, bottom;
};

Box BoxOf(const hgeTextLogEntry& e) {
    const float w = OverlayTextWidth(e.text.size(), 2);  // at least the 2-pixel size
    const float left = e.align == 2 ? e.x - w / 2 : e.align == 1 ? e.x - w : e.x;
    return {left, e.y, left + w, e.y + kOverlayGlyphHeight * 2};
}

class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hgeUseHeadless(true);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_TRUE(hge_->System_Initiate());
    }
    void TearDown() override {
        hge_->System_Shutdown();
        hge_->Release();
    }
    // What one picture of the screen writes.
    std::vector<hgeTextLogEntry> Draw() {
        hge_->Headless()->ClearLogs();
        hge_->Gfx_BeginScene();
        screen_.Draw(hge_, 960, 960, held_);
        hge_->Gfx_EndScene();
        return hge_->Headless()->TextLog();
    }
    // The text, at that height or anywhere (-1), and at that left or anywhere (-1).
    const hgeTextLogEntry* Find(const std::vector<hgeTextLogEntry>& log, const std::string& text,
                                float y = -1, float x = -1) {
        for (const hgeTextLogEntry& e : log)
            if (e.text == text && (y < 0 || e.y == y) && (x < 0 || e.x == x))
                return &e;
        return nullptr;
    }
    HGE* hge_ = nullptr;
    SettingsScreen screen_;
    HeldSettings held_;
};

}  // namespace

TEST_F(SettingsScreenTest, EveryRowShowsAndTheButtonsFollowTheLastOne) {
    screen_.Opened(hge_);
    const std::vector<hgeTextLogEntry> log = Draw();
    // Two columns: the sound and the picture's labels at 20, the assists' at 560, each column
    // in the table's order.
    float lastRow = 0, lastInColumn[2] = {};
    for (const hgeSettingRow& row : hgeSettingRows()) {
        const int column = row.group == hgeSettingGroup::Assist ? 1 : 0;
        const hgeTextLogEntry* label = Find(log, row.label, -1, column == 0 ? 20 : 560);
        ASSERT_NE(label, nullptr) << row.word;
        EXPECT_GT(label->y, lastInColumn[column]) << row.word;
        lastInColumn[column] = label->y;
        lastRow = std::max(lastRow, label->y);
        EXPECT_NE(Find(log, hgeSettingShownValue(row, held_.settings), label->y), nullptr)
            << row.word;
    }
    const hgeTextLogEntry* defaults = Find(log, "DEFAULTS");
    const hgeTextLogEntry* close = Find(log, "CLOSE");
    const hgeTextLogEntry* keys =
        Find(log, "ENTER/A: CHANGE   DELETE/X: CLEAR   ESCAPE/B/F2: CLOSE");
    ASSERT_TRUE(defaults != nullptr && close != nullptr && keys != nullptr);
    EXPECT_GE(defaults->y, lastRow + kOverlayGlyphHeight * 3);
    EXPECT_EQ(close->y, defaults->y);
    // The message line (892) stays free below the buttons.
    EXPECT_LT(defaults->y + kOverlayGlyphHeight * 3, 892);
    for (std::size_t i = 0; i < log.size(); ++i) {
        const Box a = BoxOf(log[i]);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 960 && a.bottom <= 960) << log[i].text;
        for (std::size_t j = i + 1; j < log.size(); ++j) {
            const Box b = BoxOf(log[j]);
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << log[i].text << " over " << log[j].text;
        }
    }
}

TEST_F(SettingsScreenTest, TheKeysStepAndFlipTheRowsOfTheTable) {
    screen_.Opened(hge_);
    auto key = [&](const char* name) { screen_.Key(hgeKeycodeFromName(name), false, held_); };
    // Up from the first row reaches Close, then Defaults, then the hints, turned off by Enter;
    // up past the larger text and the hull's two rows to the energy, flipped by Right, and to
    // the game speed, stepped down to its slowest and no further.
    for (int i = 0; i < 3; ++i) key("Up");
    key("Return");
    EXPECT_FALSE(held_.settings.hints);
    for (int i = 0; i < 4; ++i) key("Up");
    key("Right");
    EXPECT_TRUE(held_.settings.assists.freeEnergy);
    key("Up");
    key("Left");
    EXPECT_EQ(held_.settings.assists.pace, 90);
    for (int i = 0; i < 6; ++i) key("Left");
    EXPECT_EQ(held_.settings.assists.pace, kHgeSlowestPace);
    EXPECT_FALSE(held_.settings.assists.halfDamage || held_.settings.assists.repairBetween);
    // Up to the window row, stepped to the smaller side; up again to the picture, flipped by
    // Enter.
    key("Up");
    key("Left");
    EXPECT_EQ(held_.settings.windowSide, 960);
    key("Up");
    key("Return");
    EXPECT_TRUE(held_.settings.fullscreen);
    // Up to the sound, which Right flips as well, then the effects, stepped down twice.
    key("Up");
    key("Right");
    EXPECT_TRUE(held_.settings.volume.muted);
    key("Up");
    key("Left");
    key("Left");
    EXPECT_EQ(held_.settings.volume.effects, 80);
    key("Escape");
    EXPECT_TRUE(held_.closed);
}

TEST_F(SettingsScreenTest, AChosenAssistSaysWhatItDoesAndTheScreenSaysAchievementsCount) {
    screen_.Opened(hge_);
    auto key = [&](const char* name) { screen_.Key(hgeKeycodeFromName(name), false, held_); };
    std::vector<const hgeSettingRow*> assists;
    for (const hgeSettingRow& row : hgeSettingRows())
        if (row.group == hgeSettingGroup::Assist)
            assists.push_back(&row);
    ASSERT_FALSE(assists.empty());
    // The assist group ends the table: up from the first row passes Close and Defaults, then
    // walks it from its last row.
    key("Up");
    key("Up");
    for (auto row = assists.rbegin(); row != assists.rend(); ++row) {
        key("Up");
        const std::vector<hgeTextLogEntry> log = Draw();
        ASSERT_NE((*row)->help[0], '\0') << (*row)->word;
        EXPECT_NE(Find(log, std::string((*row)->label) + ": " + (*row)->help), nullptr)
            << (*row)->word;
        const hgeTextLogEntry* note = nullptr;
        for (const hgeTextLogEntry& e : log)
            if (e.text.find("ACHIEVEMENTS STILL COUNT") != std::string::npos)
                note = &e;
        EXPECT_NE(note, nullptr);
    }
    EXPECT_EQ(held_.settings.assists, hgeAssists{}) << "choosing a row changes nothing";
}
