// Tests of the outfitting panel's texts: every family's row and details, the weapon figures and
// the drop question.
#include <cstring>
#include <deque>
#include <string>

#include "combat/missiles.h"
#include "core/text.h"
#include "ship/outfitting_texts.h"
#include "tests/support/rules_fixture.h"

namespace {

// Checks the text functions behind the outfitting panel directly, with no frames or mouse input.
// Small builders make items, weapons and missiles with chosen numbers, and tables of cases compare
// the strings that DescribeItem, WeaponSummary, WeaponFigures, WeaponSpecial and DropQuestion
// return. One test takes its weapons from the catalogues through FindWeapon instead, so it also
// depends on the catalogue values. For weapon columns the caller passes the weapon along with the
// item; for other columns it passes null.
class OutfitTexts : public RulesTest {};

// A live item of a kind of the test's own; the kinds live as long as the test program.
LIVE_ITEM Item(const char* displayName, float a, float b, float repair, const char* text = "") {
    // A live item points back to its kind, so the kinds must not move. A deque keeps its existing
    // elements in place when one is added at the end; a vector could move them and leave earlier
    // items with dangling pointers.
    static std::deque<ITEM_DEF> kinds;
    ITEM_DEF& kind = kinds.emplace_back();
    CopyName(kind.displayName, displayName);
    kind.valueA = a;
    kind.valueB = b;
    kind.repairValue = repair;
    CopyName(kind.text, text);
    return LIVE_ITEM(kind);
}

// One step of reload is shown as 0.02 s, so 15 reads as 0.30 s. The pattern decides how many shots
// the damage figures count.
WEAPON_DEF Weapon(const char* displayName, float energy, int reload, float weight, int pattern) {
    WEAPON_DEF w;
    CopyName(w.displayName, displayName);
    w.energyPerShot = energy;
    w.reload = reload;
    w.weight = weight;
    w.pattern = pattern;
    return w;
}

// The flags choose which phrases WeaponSpecial writes; damage and range supply the numbers in
// them.
MISSILE_DEF Missile(float damage, float range, int32_t flags) {
    MISSILE_DEF m;
    m.damage = damage;
    m.range = range;
    m.flags = flags;
    return m;
}

TEST_F(OutfitTexts, EachFamilyDescribesItsValues) {
    struct CASE {
        int column;
        LIVE_ITEM item;
        const char *name, *summary, *title, *figures, *special;
    };
    // The two values mean different things by family. A shield has defence and absorption. Armour
    // has current and full strength and weighs a tenth of the full one, so 200 of 250 weighs 25.
    // For supplies and special items the second value is the weight itself.
    const CASE cases[] = {
        {COLUMN_SHIELD, Item("Base", 4, 1, 10), "Base", "4 E 1 A (1 W)", "Energy Shield Base",
         "Defense: 4 Energy, Absorb: 1 Energy, Weight: 1", ""},
        // A shield weighs a tenth of its defence, at least 1.
        {COLUMN_SHIELD, Item("Heavy", 25, 3, 10), "Heavy", "25 E 3 A (2 W)", "Energy Shield Heavy",
         "Defense: 25 Energy, Absorb: 3 Energy, Weight: 2", ""},
        {COLUMN_ARMOR, Item("Titan II", 200, 250, 45), "Titan II", "200/250 E (25 W)",
         "Armor Titan II", "Defense: 200 from 250 Energy, Weight: 25", ""},
        {COLUMN_ARMOR,
         Item("Nuclear exchange A", 500, 550, 165, "Gets 15 %% Energy from explosion"),
         "Nuclear exchange A", "500/550 E (55 W)", "Armor Nuclear exchange A",
         "Defense: 500 from 550 Energy, Weight: 55", "Special: Gets 15 %% Energy from explosion"},
        {COLUMN_ENERGY, Item("Cell Ultra", 1750, 5, 90), "Cell Ultra", "1750 E (5 W)",
         "Energy Supply Cell Ultra", "Supply: 1750 Energy, Weight: 5", ""},
        {COLUMN_ENERGY, Item("Neutrino X Cell", 1250, 6, 150, "Charging 1.0 Energy/s"),
         "Neutrino X Cell", "1250 E (6 W)", "Energy Supply Neutrino X Cell",
         "Supply: 1250 Energy, Weight: 6", "Special: Charging 1.0 Energy/s"},
        {COLUMN_SPECIAL, Item("Armorbot", 0.02f, 12, 100, "Repair armor 1.0 Energy/s"), "Armorbot",
         "(12 W)", "Armorbot", "Weight: 12", "Special: Repair armor 1.0 Energy/s"},
        // A special item always has its special line, even an empty one.
        {COLUMN_SPECIAL, Item("Gadget", 1, 3, 7), "Gadget", "(3 W)", "Gadget", "Weight: 3",
         "Special: "},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.title);
        ITEM_TEXTS t = DescribeItem(c.column, c.item, nullptr);
        EXPECT_EQ(t.displayName, c.name);
        EXPECT_EQ(t.summary, c.summary);
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.figures, c.figures);
        // The text of the kind is passed on unchanged: "15 %%" comes back with both percent signs.
        EXPECT_EQ(t.special, c.special);
        EXPECT_EQ(t.repair, FormatText("Repair: %0.0f Construct or Armor", c.item.repairValue));
    }
}

TEST_F(OutfitTexts, TheStateNumberTellsTheMount) {
    WEAPON_DEF laser = Weapon("Laser Gun", 5, 15, 1, 0);
    // The item's own display name is empty, so the names expected at the end can only come from
    // the weapon.
    LIVE_ITEM item = Item("", 0, 0, 5, "weapon laser");
    struct CASE {
        uint8_t active, secondary;
        const char* state;
    };
    // The secondary flag counts only while the item is on: off with the flag set still gives "0".
    // Outside the weapon columns the flag is ignored, so an active item with it set gives "2" as a
    // weapon but "1" as a shield.
    const CASE cases[] = {{0, 0, "0"}, {0, 1, "0"}, {1, 0, "1"}, {1, 1, "2"}};
    for (const CASE& c : cases) {
        item.active = c.active;
        item.secondary = c.secondary;
        EXPECT_EQ(DescribeItem(COLUMN_PRIME, item, &laser).state, c.state);
        EXPECT_EQ(DescribeItem(COLUMN_SHIELD, item, nullptr).state, c.active ? "1" : "0");
    }
    EXPECT_EQ(DescribeItem(COLUMN_SECONDARY, item, &laser).title, "Weapon Laser Gun");
    EXPECT_EQ(DescribeItem(COLUMN_SECONDARY, item, &laser).displayName, "Laser Gun");
}

TEST_F(OutfitTexts, WeaponFiguresCountTheShotsOfAVolley) {
    struct CASE {
        WEAPON_DEF weapon;
        MISSILE_DEF missile;
        const char *summary, *figures;
    };
    // Damage per second is the counted shots times the missile's damage, divided by the reload
    // time. One shot of 5 every 0.30 s gives 16.7, two give 10 / 0.30 = 33.3, and the ring gives 9
    // / 0.50 = 18.0. The weapon's energyPerShot appears only as the fuel.
    const CASE cases[] = {
        {Weapon("Laser Gun", 5, 15, 1, 0), Missile(5, 0, 0), "16.7 dmg/s (1 W)",
         "Damage: 5 Energy, Rate: 0.30 s, Fuel: 5 Energy, Weight 1"},
        // The V pattern fires two shots.
        {Weapon("Laser Gun V", 8, 15, 2, 1), Missile(5, 0, 0), "33.3 dmg/s (2 W)",
         "Damage: 10 Energy, Rate: 0.30 s, Fuel: 8 Energy, Weight 2"},
        // The six-shot ring counts as one.
        {Weapon("EMP", 15, 25, 15, 2), Missile(9, 0, 0x0080), "18.0 dmg/s (15 W)",
         "Damage: 9 Energy, Rate: 0.50 s, Fuel: 15 Energy, Weight 15"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(WeaponSummary(c.weapon, &c.missile), c.summary);
        EXPECT_EQ(WeaponFigures(c.weapon, &c.missile), c.figures);
    }
    // With no missile the damage is unknown and shows as question marks, while rate, fuel and
    // weight still come from the weapon: reload 10 reads as 0.20 s.
    WEAPON_DEF lost = Weapon("Lost", 3, 10, 4, 0);
    EXPECT_EQ(WeaponSummary(lost, nullptr), "??? (4 W)");
    EXPECT_EQ(WeaponFigures(lost, nullptr), "Damage: ???, Rate: 0.20 s, Fuel: 3 Energy, Weight 4");
    EXPECT_EQ(WeaponSpecial(nullptr), "");
}

TEST_F(OutfitTexts, WeaponItemsAreDescribedFromTheCatalogues) {
    struct CASE {
        const char* weapon;
        const char *name, *summary, *figures, *special;
    };
    // The figures give the damage of the volley, the special line that of one missile. The
    // dragon's two shots of 32 make 64, and 64 / 0.44 s is 145.5 a second; its special line still
    // says 32.
    const CASE cases[] = {
        {"weapon laser", "Laser Gun", "16.7 dmg/s (1 W)",
         "Damage: 5 Energy, Rate: 0.30 s, Fuel: 5 Energy, Weight 1", ""},
        // Six EMP missiles a volley, but the figures show the damage of one.
        {"weapon emp", "EMP", "18.0 dmg/s (15 W)",
         "Damage: 9 Energy, Rate: 0.50 s, Fuel: 15 Energy, Weight 15",
         "Special: 2-10 sec EMP Shock, reduced activity of enemies (rate,dmg,repairbot)"},
        {"weapon dragon V", "Dragon Breath V", "145.5 dmg/s (12 W)",
         "Damage: 64 Energy, Rate: 0.44 s, Fuel: 24 Energy, Weight 12",
         "Special: 32 Dmg in AoE 340"},
        {"weapon emine", "EMP Mortar", "10.0 dmg/s (14 W)",
         "Damage: 9 Energy, Rate: 0.90 s, Fuel: 18 Energy, Weight 14",
         "Special: At distance of 150 shot 8 EMP missiles"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.weapon);
        const WEAPON_DEF* weapon = FindWeapon(c.weapon);
        // Stops the test when the name is not in the catalogue, before the missing weapon is used
        // below.
        ASSERT_NE(weapon, nullptr);
        LIVE_ITEM item = Item("", 0, 0, 10, c.weapon);
        ITEM_TEXTS t = DescribeItem(COLUMN_PRIME, item, weapon);
        EXPECT_EQ(t.displayName, c.name);
        EXPECT_EQ(t.summary, c.summary);
        EXPECT_EQ(t.title, std::string("Weapon ") + c.name);
        EXPECT_EQ(t.figures, c.figures);
        EXPECT_EQ(t.special, c.special);
    }
}

TEST_F(OutfitTexts, MissileBehavioursArePhrasedInTheirOrder) {
    struct CASE {
        MISSILE_DEF missile;
        const char* special;
    };
    // Phrases are joined by commas behind a single "Special: ", and their order is fixed by the
    // function, not by the flag values: in the last case 0x0800 is phrased before 0x0400. With no
    // described flag set the whole text is empty, without the prefix.
    const CASE cases[] = {
        {Missile(5, 0, 0), ""},
        {Missile(12, 120, 0x0001), "Special: 120 Splash 1/3 Dmg"},
        {Missile(10, 150, 0x0002), "Special: 150 Jump 1/2 Dmg all enemy"},
        {Missile(20, 0, 0x0020), "Special: Burn 1/2 Dmg/s"},
        {Missile(30, 150, 0x0040), "Special: 150 Splash 30 Dmg"},
        {Missile(9, 0, 0x0080),
         "Special: 2-10 sec EMP Shock, reduced activity of enemies (rate,dmg,repairbot)"},
        {Missile(32, 340, 0x0400), "Special: 32 Dmg in AoE 340"},
        {Missile(28, 0, 0x1000), "Special: Hit on break-up of 2 shots half Dmg"},
        // Homing, splitting, fading and trails are not described.
        {Missile(40, 700, 0x0004 | 0x0008 | 0x0010 | 0x0100 | 0x0200), ""},
        // The EMP mine's burst is listed before the dragon's area.
        {Missile(9, 150, 0x0400 | 0x0800 | 0x0001),
         "Special: 150 Splash 1/3 Dmg, At distance of 150 shot 8 EMP missiles, 9 Dmg in AoE 150"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.missile.flags);
        EXPECT_EQ(WeaponSpecial(&c.missile), c.special);
    }
}

TEST_F(OutfitTexts, TheDropQuestionNamesTheFamilyAndTheItem) {
    WEAPON_DEF laser = Weapon("Laser Gun", 5, 15, 1, 0);
    struct CASE {
        int column;
        const char* question;
    };
    // A special item has no family word, so its line begins with the space before the quoted name.
    const CASE cases[] = {
        {COLUMN_SHIELD, "All is repaired.\nReally drop\nShield 'Base'?"},
        {COLUMN_ARMOR, "All is repaired.\nReally drop\nArmor 'Base'?"},
        {COLUMN_PRIME, "All is repaired.\nReally drop\nWeapon 'Laser Gun'?"},
        {COLUMN_SECONDARY, "All is repaired.\nReally drop\nWeapon 'Laser Gun'?"},
        {COLUMN_ENERGY, "All is repaired.\nReally drop\nEnergy 'Base'?"},
        {COLUMN_SPECIAL, "All is repaired.\nReally drop\n 'Base'?"},
    };
    LIVE_ITEM item = Item("Base", 4, 1, 10);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.column);
        // The item is called "Base" in every case, so "Laser Gun" in the two weapon columns shows
        // that the name there is taken from the weapon.
        EXPECT_EQ(DropQuestion(c.column, item, IsWeaponColumn(c.column) ? &laser : nullptr),
                  c.question);
    }
}

}  // namespace
