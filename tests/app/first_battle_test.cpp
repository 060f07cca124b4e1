// The first battle teaches: a player with settings sees the energy's hint, then the repair's, each
// once, and the bars' figures while hints are on; a game without settings (every other test, the
// golden replays) sees none of it. The repair assist makes the construction whole at Go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/first_battle_hints.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace fs = std::filesystem;

namespace {

bool Drawn(hgeHeadless* head, const std::string& part) {
    for (const hgeTextLogEntry& t : head->TextLog())
        if (t.text.find(part) != std::string::npos)
            return true;
    return false;
}

class FirstBattleTest : public GameTest {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kosmar-hints-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        hgeUseSettingsFolder(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // One frame's picture: which hint it draws.
    int HintDrawn() {
        head->ClearLogs();
        Step(1);
        for (int h = 0; h < int(hgeHint::Count); ++h)
            if (Drawn(head, std::string(HintText(h)).substr(0, 30)))
                return h;
        return -1;
    }
    std::string SettingsText() const {
        std::ifstream in(folder_ / "settings.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder_;
};

TEST_F(FirstBattleTest, EachHintShowsOnceAfterGoAndTheBarsShowTheirFigures) {
    hgeUseSettingsFolder(folder_.c_str());
    ASSERT_TRUE(Start());
    EnterSector("Tarnwillow", 1);
    EXPECT_EQ(HintDrawn(), -1) << "none before Go";
    EXPECT_TRUE(TextShown("600/600")) << "the energy's figure";
    PressGo();
    // The frames each hint is drawn on, in their order: the energy's, then the repair's.
    std::vector<std::pair<int, int>> runs;
    for (int frame = 0; frame < 3 * int(HINT_FRAMES); ++frame) {
        const int hint = HintDrawn();
        if (runs.empty() || runs.back().first != hint)
            runs.push_back({hint, 0});
        ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, int(hgeHint::Energy));
    EXPECT_NEAR(runs[0].second, HINT_FRAMES, 1) << "drawn from Go on (its first frame in Go's)";
    EXPECT_EQ(runs[1], std::make_pair(int(hgeHint::Repair), int(HINT_FRAMES)));
    EXPECT_EQ(runs[2].first, -1);
    const std::string text = SettingsText();
    EXPECT_NE(text.find("hint-seen energy\nhint-seen repair\n"), std::string::npos) << text;
    // The next game of this player shows neither again.
    GameTest::TearDown();
    GameTest::SetUp();
    ASSERT_TRUE(Start());
    EnterSector("Tarnwillow", 1);
    PressGo();
    EXPECT_EQ(HintDrawn(), -1);
}

TEST_F(FirstBattleTest, WithoutSettingsNoHintNorFigureIsDrawn) {
    ASSERT_TRUE(Start());
    EnterSector("Tarnwillow", 1);
    PressGo();
    EXPECT_EQ(HintDrawn(), -1);
    EXPECT_FALSE(TextShown("600/600"));
    EXPECT_FALSE(Drawn(head, "ASSIST"));
}

TEST_F(FirstBattleTest, TheRepairAssistMakesTheConstructionWholeAtGo) {
    for (bool repair : {false, true}) {
        std::ofstream(folder_ / "settings.txt")
            << (repair ? "assist-repair on\nhints off\n" : "hints off\n");
        hgeUseSettingsFolder(folder_.c_str());
        GameTest::TearDown();
        GameTest::SetUp();
        ASSERT_TRUE(Start());
        EnterSector("Tarnwillow", 1);
        game->ship.construction = 0.25f * game->ship.constructionCapacity;
        PressGo();
        EXPECT_FLOAT_EQ(game->ship.construction, repair ? game->ship.constructionCapacity
                                                        : 0.25f * game->ship.constructionCapacity)
            << repair;
        head->ClearLogs();
        Step(1);
        EXPECT_EQ(Drawn(head, "ASSIST"), repair) << "the HUD's mark";
    }
}

}  // namespace
