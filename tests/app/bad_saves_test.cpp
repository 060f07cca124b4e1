// Saves edited by hand, through the running game: "menu continue" and both kinds of "Try again"
// load each one or refuse it with its result, the game goes on without a fault, and no file of
// the player's is lost or changed by a refused load.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/flow.h"
#include "combat/waves.h"
#include "core/fields.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// A plain header record with the fields given; the rest as a fresh game of area ALPHA writes
// them.
struct HEADER {
    std::string area = "ALPHA", sector = "5", items = "0", achievements = "0";
    std::string armor = "5.000000", construction = "100.000000", energy = "850.000000";
    std::string boss = "0";

    std::string Line() const {
        const std::string fields[] = {SAVE_MAGIC, "maker",      area,   sector, items,
                                      armor,      construction, energy, boss,   achievements};
        std::string line;
        for (int i = 0; i < 10; ++i)
            line = SetField(line, FIELD_DELIMITER, fields[i], i, FIELD_QUOTE);
        return line;
    }
};

// The file the game writes for these plain record lines (encoded, with a valid check line).
std::string Compose(const std::vector<std::string>& plain) {
    return ComposeSaveFile(plain, "ALPHA", 5);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::string kLaser = "1\titem weapon laser\t1\t0\t0.000000\t0.000000\t10.000000";

// The player's save of sector 4: the one before the edited save, kept as "Kosmar.prv".
std::string PreviousSave() {
    HEADER h;
    h.sector = "4";
    return Compose({h.Line()});
}

struct BAD_SAVE {
    const char* what;
    std::string bytes;  // the file as edited
    int code;           // what a check of it gives
    bool loads;         // whether the full load then succeeds and the sector starts
    const char* area;   // the area the game plays when it loads
};

std::vector<BAD_SAVE> BadSaves() {
    std::vector<BAD_SAVE> out;
    auto header = [](auto edit) {
        HEADER h;
        edit(h);
        return h.Line();
    };
    out.push_back({"every ship value and the mark out of range", Compose({header([](HEADER& h) {
                       h.armor = "-50";
                       h.construction = "1e30";
                       h.energy = "nan";
                       h.boss = "-9";
                   })}),
                   LOAD_OK, true, "ALPHA"});
    out.push_back({"a mark beyond every sector",
                   Compose({header([](HEADER& h) { h.boss = "2147483647"; })}), LOAD_OK, true,
                   "ALPHA"});
    for (const char* sector : {"0", "100", "-1", "99999999999", "five"})
        out.push_back({"sector out of range",
                       Compose({header([sector](HEADER& h) { h.sector = sector; })}),
                       LOAD_BAD_SECTOR, false, ""});
    out.push_back({"a huge item count",
                   Compose({header([](HEADER& h) { h.items = "2147483647"; }), kLaser}),
                   LOAD_FEW_ITEMS, false, ""});
    out.push_back({"a huge achievement count",
                   Compose({header([](HEADER& h) { h.achievements = "2147483647"; })}),
                   LOAD_FEW_ACHIEVEMENTS, false, ""});
    // A count beyond the 32-bit range reads as 0, like an empty field: no lines are expected.
    out.push_back({"a count beyond 32 bits",
                   Compose({header([](HEADER& h) { h.achievements = "4000000000"; })}), LOAD_OK,
                   true, "ALPHA"});
    out.push_back({"a tab in the area name",
                   Compose({header([](HEADER& h) { h.area = "Red\tDwarf"; })}), LOAD_OK, true,
                   "RedDwarf"});
    // Nothing of it may be played: an area without a name would be saved as one no load takes.
    out.push_back({"an area of tabs only", Compose({header([](HEADER& h) { h.area = "\t\t"; })}),
                   LOAD_OK, false, ""});
    out.push_back({"item fields out of range",
                   Compose({header([](HEADER& h) { h.items = "3"; }),
                            "1\titem armor 01\t7\t-3\t-1e30\tnan\t1e30",
                            "5\titem weapon laser\t9\t9\t1e38\t-1e38\t-5",
                            "1\titem energy base\t1\t0\t1e38\t-5\tinf"}),
                   LOAD_OK, true, "ALPHA"});
    out.push_back(
        {"an item of no kind",
         Compose({header([](HEADER& h) { h.items = "1"; }), "1\titem nonsense\t1\t0\t0\t0\t0"}),
         LOAD_OK, false, ""});
    out.push_back({"an achievement of no kind",
                   Compose({header([](HEADER& h) { h.achievements = "1"; }), "achi nonsense\t1"}),
                   LOAD_OK, false, ""});
    {
        std::vector<std::string> lines =
            SplitLines(Compose({header([](HEADER& h) { h.items = "1"; }), kLaser}));
        lines[1].resize(lines[1].size() / 2);
        out.push_back({"an item line cut short", JoinLines(lines), LOAD_CHECK_FAILED, false, ""});
    }
    {
        const std::string whole = Compose({header([](HEADER& h) { h.items = "1"; }), kLaser});
        const std::vector<std::string> lines = SplitLines(whole);
        const std::string cut = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2].substr(0, 9);
        out.push_back({"the file cut inside its check line", cut, LOAD_CHECK_FAILED, false, ""});
        out.push_back(
            {"the file cut after the header", lines[0] + "\r\n", LOAD_FEW_ITEMS, false, ""});
    }
    {
        std::vector<std::string> lines = SplitLines(Compose({header([](HEADER&) {})}));
        lines[1] = SplitLines(PreviousSave())[1];
        out.push_back(
            {"the check line of another save", JoinLines(lines), LOAD_CHECK_FAILED, false, ""});
    }
    return out;
}

class BadSaveTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start());
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(SavePath(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::remove(SavePath(name));
        std::ofstream(SavePath(name), std::ios::binary) << bytes;
    }
    // The player's two files: the edited save and the one before it.
    void WriteFiles(const BAD_SAVE& c) {
        Write("Kosmar.sav", c.bytes);
        Write("Kosmar.prv", PreviousSave());
    }
    void ExpectFilesKept(const BAD_SAVE& c) {
        EXPECT_EQ(Read("Kosmar.sav"), c.bytes) << c.what;
        EXPECT_EQ(Read("Kosmar.prv"), PreviousSave()) << c.what;
    }
    // A started sector plays on: the ship's values are numbers a frame can work with, "Go"
    // starts the battle, and once the sector is won the save written loads again.
    void PlayOn(const BAD_SAVE& c) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(game->playerShip, nullptr);
        EXPECT_EQ(game->areaName, c.area);
        EXPECT_EQ(game->sectorNumber, 6);
        const SHIP_STATE& ship = game->ship;
        for (float v : {ship.armor, ship.construction, ship.energy, ship.energyCapacity})
            EXPECT_TRUE(std::isfinite(v) && v >= 0) << v;
        EXPECT_GE(game->bossBeatenMark, 0);
        PressGo();
        Step(100);
        ASSERT_NE(game->playerShip, nullptr);
        ResetEnemies(false);
        Step();
        ASSERT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
        std::string area;
        int32_t sector = 0;
        EXPECT_EQ(LoadGame(SavePath("Kosmar.sav"), false, &area, &sector), LOAD_OK);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(sector, 6);
    }
};

TEST_F(BadSaveTest, ContinueLoadsAnEditedSaveOrRefusesItAndKeepsTheFiles) {
    for (const BAD_SAVE& c : BadSaves()) {
        SCOPED_TRACE(c.what);
        WriteFiles(c);
        ASSERT_EQ(LoadGame(SavePath("Kosmar.sav"), false, nullptr, nullptr), c.code);
        ReachTitle();
        head->SetMousePos(480, 480);
        Step();
        const std::string hint = game->messageLines[MESSAGE_TITLE_HINT];
        if (c.code == LOAD_OK)
            EXPECT_EQ(hint.rfind("AREA #", 0), 0u) << hint;
        else
            EXPECT_EQ(hint, "Error in save");
        ClickAt(480, 480);
        if (c.loads) {
            PlayOn(c);
        } else {
            EXPECT_EQ(game->playerShip, nullptr);
            EXPECT_NE(game->titleObject, nullptr);
            ExpectFilesKept(c);
        }
        GoToTitle();
    }
}

TEST_F(BadSaveTest, TryAgainLoadsAnEditedSaveOrStaysAndKeepsTheFiles) {
    for (const BAD_SAVE& c : BadSaves()) {
        SCOPED_TRACE(c.what);
        for (int slot : {DIALOG_FAILED, DIALOG_COMPLETE}) {
            SCOPED_TRACE(slot == DIALOG_FAILED ? "failed, from the save" : "complete, rollback");
            // The failed sector replays from "Kosmar.sav"; the complete one rolls back to
            // "Kosmar.prv", which here is the edited file (and "Kosmar.sav" the good one).
            const bool rollback = slot == DIALOG_COMPLETE;
            Write(rollback ? "Kosmar.prv" : "Kosmar.sav", c.bytes);
            Write(rollback ? "Kosmar.sav" : "Kosmar.prv", PreviousSave());
            // The rollback takes only this area's save of the sector before: the sector is
            // played in the area of the edited save where it has one.
            const std::string played = c.area[0] != '\0' ? c.area : "ALPHA";
            std::string editedArea;
            LoadGame(SavePath(rollback ? "Kosmar.prv" : "Kosmar.sav"), false, &editedArea, nullptr);
            const bool refused =
                c.code != LOAD_OK || (rollback && CleanAreaName(editedArea) != played);
            EnterSector(played, 6);
            game->dialogs[DIALOG_READY].visible = false;
            if (rollback)
                ResetEnemies(false);
            else
                game->playerShip->visible = false;
            head->SetMousePos(5, 5);
            Step(20);
            ASSERT_TRUE(game->dialogs[slot].visible);
            const std::string beforeSav = Read("Kosmar.sav"), beforePrv = Read("Kosmar.prv");
            head->ClearLogs();
            ClickItem(slot, rollback ? "Button2" : "Button1");
            if (refused) {
                // Refused at the check: the dialog stays, nothing on disk changes.
                EXPECT_TRUE(game->dialogs[slot].visible);
                EXPECT_TRUE(TextShown("Error in save"));
                EXPECT_EQ(Read("Kosmar.sav"), beforeSav);
                EXPECT_EQ(Read("Kosmar.prv"), beforePrv);
            } else if (!c.loads) {
                // The full load refused it: back to the title, nothing on disk changed.
                EXPECT_NE(game->titleObject, nullptr);
                EXPECT_EQ(Read("Kosmar.sav"), beforeSav);
                EXPECT_EQ(Read("Kosmar.prv"), beforePrv);
            } else {
                ASSERT_NE(game->playerShip, nullptr);
                EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
                EXPECT_EQ(game->sectorNumber, 6);
                // After a rollback the edited previous save is the current one.
                EXPECT_EQ(Read("Kosmar.sav"), c.bytes);
            }
            GoToTitle();
        }
    }
}

}  // namespace
