// The sector flow: the starting state of sector 1, the seeded backdrop and its scrolling.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/flow.h"
#include "combat/items.h"
#include "core/color.h"
#include "core/sequence.h"
#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

struct PLACED {
    std::string name;
    float x, y, rotation;
    bool operator==(const PLACED&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const PLACED& p) {
        return os << p.name << " (" << p.x << ", " << p.y << ") " << p.rotation;
    }
};

std::vector<PLACED> Backdrop() {
    std::vector<PLACED> out;
    for (int i = 0; i < game->backgroundScene->ObjectCount(); ++i) {
        QELT_OBJECT* o = game->backgroundScene->ObjectAt(i);
        out.push_back({o->Name(), o->X(), o->Y(), o->rotation});
    }
    return out;
}

std::vector<uint32_t> NebulaTints() {
    std::vector<uint32_t> out;
    for (const std::string& name : game->nebulaNames)
        out.push_back(game->backgroundScene->FindGraphics(name)->sprite->GetColor(0));
    return out;
}

TEST(SectorSeed, IsTheNumberTheAreaAndTheNumberAgain) {
    EXPECT_EQ(SectorSeedText(3, "ALPHA"), "3ALPHA3");
    EXPECT_EQ(SectorSeedText(99, "a b"), "99a b99");
}

TEST(AreaName, KeepsOnlyAllowedCharactersAndSixteenAtMost) {
    EXPECT_EQ(CleanAreaName("ALPHA"), "ALPHA");
    EXPECT_EQ(CleanAreaName("../x\\y%s\"z"), "..xysz");
    EXPECT_EQ(CleanAreaName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CleanAreaName("\t\n"), "");
}

TEST_F(GameTest, SavesLieInTheExecutableFolder) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(SavePath("Kosmar.sav"), game->executableFolder + "/Kosmar.sav");
}

// The backdrop worked out by hand from its rule, with a scenery sequence of its own seeded from
// the same text: x then y for each of the 18 stars; then the tint's red, green and blue, each a
// draw of 0..255 over 255; then for each nebula, 01 before 02 before 03, x, y and only then its
// rotation, a draw of 0..2261 over 360. Stars are not turned. The tint is given in 0..255 per
// channel, as the ARGB conversion truncates it.
struct BACKDROP {
    std::vector<PLACED> objects;
    uint32_t tintRgb = 0;
};

BACKDROP ExpectedBackdrop(const std::string& seedText) {
    SEQUENCE s;
    SeedFromText(s, seedText);
    auto coordinate = [&s] { return static_cast<float>(SequenceNext(s, 960)); };
    BACKDROP out;
    const std::pair<const char*, int> stars[] = {
        {"star small", 10}, {"star small", 4}, {"star small", 2}, {"star", 2}};
    for (const auto& [name, count] : stars)
        for (int k = 0; k < count; ++k) {
            float x = coordinate();
            float y = coordinate();
            out.objects.push_back({name, x, y, 0});
        }
    COLOR_F tint;
    tint.r = SequenceNext(s, 255) / 255.0f;
    tint.g = SequenceNext(s, 255) / 255.0f;
    tint.b = SequenceNext(s, 255) / 255.0f;
    out.tintRgb = ColorToArgb(tint) & 0x00FFFFFFu;
    const std::pair<const char*, int> nebulae[] = {
        {"star nebula 01", 2}, {"star nebula 02", 4}, {"star nebula 03", 5}};
    for (const auto& [name, count] : nebulae)
        for (int k = 0; k < count; ++k) {
            float x = coordinate();
            float y = coordinate();
            float rotation = SequenceNext(s, 2261) / 360.0f;
            out.objects.push_back({name, x, y, rotation});
        }
    return out;
}

TEST_F(GameTest, TheBackdropOfASectorFollowsTheSceneryDrawsInTheirOrder) {
    ASSERT_TRUE(Start());
    const struct {
        const char* area;
        int sector;
    } cases[] = {{"ALPHA", 3}, {"BETA", 3}, {"Tarnwillow", 42}, {"ALPHA", 3}};
    for (const auto& c : cases) {
        EnterSector(c.area, c.sector);
        BACKDROP expected = ExpectedBackdrop(SectorSeedText(c.sector, c.area));
        ASSERT_EQ(expected.objects.size(), 29u);  // 10 + 4 + 2 small stars, 2 stars, 11 nebulae
        EXPECT_EQ(Backdrop(), expected.objects) << c.area << " " << c.sector;
        std::vector<uint32_t> tints = NebulaTints();
        for (uint32_t t : tints) EXPECT_EQ(t & 0x00FFFFFFu, expected.tintRgb) << c.area;
        // The nebulae keep their own transparency under the tint.
        EXPECT_EQ(tints[0] >> 24, 0x40u);
        EXPECT_EQ(tints[2] >> 24, 0x60u);
    }
}

TEST_F(GameTest, AStarLeavingTheBottomComesBackAtTheTop) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 3);
    QELT_OBJECT* star = game->backgroundScene->FindObject("star small");
    QELT_OBJECT* nebula = game->backgroundScene->FindObject("star nebula 01");
    QELT_OBJECT* slow = game->backgroundScene->FindObject("star nebula 03");
    star->SetY(1058);
    nebula->SetY(1059);
    slow->SetY(500);
    ScrollBackdrop();
    EXPECT_FLOAT_EQ(star->Y(), -10);
    EXPECT_FLOAT_EQ(nebula->Y(), -100);
    EXPECT_FLOAT_EQ(slow->Y(), 500 + 3.0f * 0.36f);
    EXPECT_GE(star->X(), 0);
    EXPECT_LE(star->X(), 960);
}

TEST_F(GameTest, SectorOneStartsWithAFreshShipAndItsPanel) {
    ASSERT_TRUE(Start());
    game->ship.energy = 3;
    EnterSector("ALPHA", 1);
    EXPECT_FLOAT_EQ(game->ship.armor, 0);
    EXPECT_FLOAT_EQ(game->ship.construction, 100);
    // The two base supplies hold 300 each: the 850 of a new run is lowered, never refilled.
    EXPECT_FLOAT_EQ(game->ship.energy, 600);
    EXPECT_FLOAT_EQ(game->ship.energyCapacity, 600);
    ASSERT_NE(game->playerShip, nullptr);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 480);
    EXPECT_FLOAT_EQ(game->playerShip->Y(), 896);
    EXPECT_FLOAT_EQ(game->playerShip->Depth(), 5);
    ASSERT_NE(game->shipField, nullptr);
    EXPECT_FALSE(game->shipField->visible);
    EXPECT_FALSE(game->shipField->active);
    const char* icons[] = {"xitem shield", "xitem armor",  "xitem 1",
                           "xitem 2",      "xitem energy", "xitem special"};
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) {
        QELT_OBJECT* icon = game->gameScene->FindObject(icons[k]);
        ASSERT_NE(icon, nullptr) << icons[k];
        EXPECT_EQ(icon, PanelIcon(k));
        EXPECT_FLOAT_EQ(icon->X(), 240 + 120 * k);
        EXPECT_FLOAT_EQ(icon->Y(), 960 - icon->Graphics()->sprite->GetHeight() * 0.5f - 5);
        EXPECT_FLOAT_EQ(icon->Depth(), 100);
    }
    // The starting kit: two active base supplies in the energy slots, the laser in the prime
    // mount and on its icon.
    auto* laser = static_cast<LIVE_ITEM*>(PanelIcon(2)->record);
    ASSERT_NE(laser, nullptr);
    EXPECT_STREQ(laser->name, "mitem weapon laser");
    EXPECT_STREQ(laser->row->text, "weapon laser");
    EXPECT_EQ(laser->active, 1);
    EXPECT_EQ(laser->secondary, 0);
    EXPECT_EQ(PanelIcon(3)->record, nullptr);
    for (int k = 0; k < 2; ++k) {
        QELT_OBJECT* supply = game->ship.energySlots[k];
        ASSERT_NE(supply, nullptr) << k;
        EXPECT_EQ(supply->Name(), "mitem energy base");
        EXPECT_FALSE(supply->visible);
        auto* record = static_cast<LIVE_ITEM*>(supply->record);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->name, "mitem energy base");
        EXPECT_EQ(record->active, 1);
    }
    EXPECT_NE(game->ship.energySlots[0], game->ship.energySlots[1]);
    EXPECT_EQ(game->items.live.Count(), 3);
}

TEST_F(GameTest, ALaterSectorKeepsTheCarriedItemsAndForgetsThoseInTheField) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    // Two items left falling, then a carried plate: in name order the field items come first,
    // one after the other, so a walk that skipped the record after a removal would keep one.
    ASSERT_NE(SpawnItem("item shield 01"), nullptr);
    ASSERT_NE(SpawnItem("item shield 02"), nullptr);
    LIVE_ITEM* plate = SpawnItem("item armor 01");
    ASSERT_NE(plate, nullptr);
    CopyName(plate->name, std::string("m") + plate->name);
    plate->active = 1;
    const std::string plateName = plate->name;
    game->sectorNumber = 2;
    ASSERT_FALSE(StartSector(false, false));

    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    ASSERT_EQ(live.Count(), 4);  // the plate, two base supplies and the laser
    for (int i = 0; i < live.Count(); ++i) {
        const LIVE_ITEM* record = live.At(i);
        ASSERT_TRUE(std::string_view(record->name).starts_with("mitem")) << record->name;
        // Each carried item has its hidden object again (the two supplies share a name; the
        // panel icon of a mounted weapon refers to its record too).
        int objects = 0;
        for (int k = 0; k < game->gameScene->ObjectCount(); ++k) {
            const QELT_OBJECT* o = game->gameScene->ObjectAt(k);
            if (o != nullptr && o->record == record && o->Name().starts_with("mitem")) {
                ++objects;
                EXPECT_EQ(o->Name(), record->name);
                EXPECT_FALSE(o->visible);
            }
        }
        EXPECT_EQ(objects, 1) << record->name;
    }
    ASSERT_NE(game->ship.armorSlots[0], nullptr);
    EXPECT_EQ(game->ship.armorSlots[0]->Name(), plateName);
}

TEST_F(GameTest, EnemiesStandStillWhileTheReadyDialogShows) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 3);
    head->SetMousePos(5, 5);
    Step(100);
    EXPECT_EQ(game->gameScene->CollectByPrefix("enemy", false), 0);  // none has come in
    EXPECT_FLOAT_EQ(game->battleFrames, 0);

    // In battle, until one is on screen; then the dialog again.
    PressGo();
    for (int i = 0; i < 300 && game->gameScene->CollectByPrefix("enemy", true) == 0; ++i) Step();
    ASSERT_GT(game->gameScene->CollectByPrefix("enemy", true), 0);
    QELT_OBJECT* enemy = game->gameScene->SelectedAt(0);
    Step(30);  // well inside the screen
    const float x = enemy->X(), y = enemy->Y(), battle = game->battleFrames;
    const int onScreen = game->gameScene->CollectByPrefix("enemy", false);
    game->dialogs[DIALOG_READY].visible = true;
    Step(60);
    EXPECT_FLOAT_EQ(enemy->X(), x);
    EXPECT_FLOAT_EQ(enemy->Y(), y);
    EXPECT_FLOAT_EQ(game->battleFrames, battle);
    EXPECT_EQ(game->gameScene->CollectByPrefix("enemy", false), onScreen);
    // Once it is answered they go on.
    game->dialogs[DIALOG_READY].visible = false;
    Step(5);
    EXPECT_TRUE(enemy->X() != x || enemy->Y() != y);
}

TEST_F(GameTest, CarriedItemsGoOnIntoTheNextSectorAndDropsLeftLyingDoNot) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    LIVE_ITEM* shield = SpawnItem("item shield 01");
    CopyName(shield->name, std::string("m") + shield->name);
    shield->active = 1;
    LIVE_ITEM* spare = SpawnItem("item armor 01");  // carried, switched off
    CopyName(spare->name, std::string("m") + spare->name);
    DropItemAt(300, 300, "item energy 01");
    const int32_t sequence = game->items.sequence;
    game->sectorNumber = 2;
    ASSERT_FALSE(StartSector(false, false));

    EXPECT_EQ(game->items.live.Count(), 5);  // the kit, the shield and the spare armour
    QELT_OBJECT* mounted = game->ship.shieldSlots[0];
    ASSERT_NE(mounted, nullptr);
    EXPECT_EQ(mounted->record, shield);
    EXPECT_EQ(mounted->Name(), shield->name);
    EXPECT_FALSE(mounted->visible);
    EXPECT_EQ(game->ship.armorSlots[0], nullptr);
    EXPECT_NE(game->gameScene->FindObject(spare->name), nullptr);
    EXPECT_EQ(game->gameScene->FindObject("item energy 01 5"), nullptr);
    ASSERT_NE(game->ship.energySlots[1], nullptr);
    ASSERT_NE(PanelIcon(2)->record, nullptr);
    EXPECT_STREQ(static_cast<LIVE_ITEM*>(PanelIcon(2)->record)->name, "mitem weapon laser");
    // The totals come from what is carried; the pools stay as the last sector left them.
    EXPECT_FLOAT_EQ(game->ship.shieldDefense, 2);
    EXPECT_FLOAT_EQ(game->ship.armorWeight, 2);
    EXPECT_FLOAT_EQ(game->ship.energyCapacity, 600);
    // The numbering goes on from sector to sector.
    EXPECT_EQ(game->items.sequence, sequence);
    EXPECT_STREQ(SpawnItem("item shield 02")->name,
                 ("item shield 02 " + std::to_string(sequence)).c_str());
}

TEST_F(GameTest, ANewSectorSilencesTheTitleMusic) {
    ASSERT_TRUE(Start());
    int before = head->StopAllCount();
    EnterSector("ALPHA", 1);
    EXPECT_GT(head->StopAllCount(), before);
}

TEST_F(GameTest, TheReadyFanfareRepeatsEveryThousandFrames) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 2);
    head->SetMousePos(5, 5);
    head->ClearLogs();
    auto plays = [this] {
        int n = 0;
        for (const hgeSoundLogEntry& e : head->SoundLog())
            if (e.file == "sound\\musicgo.mp3" && e.volume == 80)
                ++n;
        return n;
    };
    Step(3);
    EXPECT_EQ(plays(), 1);  // frame 0
    game->frameCounter = 998;
    Step(2);  // frames 998 and 999
    EXPECT_EQ(plays(), 1);
    Step();  // frame 1000
    EXPECT_EQ(plays(), 2);
}

TEST_F(GameTest, ADestroyedShipFailsTheSector) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    head->SetMousePos(5, 5);
    game->dialogs[DIALOG_READY].visible = false;
    game->playerShip->visible = false;
    Step();
    EXPECT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_COMPLETE].visible);
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) EXPECT_FALSE(PanelIcon(k)->visible);
    // The credit links come back once the ship is gone.
    EXPECT_TRUE(TextShown("SDL2 libsdl.org"));
    Snapshot("11_sector_failed");
    // "Try again" in sector 1 starts it afresh.
    Step(20);
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_TRUE(game->playerShip->visible);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(game->sectorNumber, 1);
}

TEST_F(GameTest, TryAgainWithoutASaveStaysOnTheFailedDialog) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 4);
    head->SetMousePos(5, 5);
    game->dialogs[DIALOG_READY].visible = false;
    game->playerShip->visible = false;
    Step(20);
    head->ClearLogs();
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    EXPECT_TRUE(SoundPlayed("sound\\buttonnone.mp3", 35));
    // The message shows at once, though the panel is not drawn while the ship lies destroyed.
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "");
    EXPECT_TRUE(TextShown("Error in save"));
    EXPECT_EQ(game->sectorNumber, 4);
}

}  // namespace
