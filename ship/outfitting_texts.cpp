// The texts of the outfitting panel: every family's row and detail lines, the weapon figures and
// the drop question.
#include "ship/outfitting_texts.h"

#include <algorithm>
#include <cmath>

#include "combat/missiles.h"
#include "core/text.h"
#include "ship/items_catalogue.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// Shots of one volley as the figures count them: the V pattern (1) fires two, but the six-shot
// ring (2) counts as one, since only one of its missiles flies at a given enemy.
float ShotsCounted(const WEAPON_DEF& weapon) {
    return weapon.pattern == 1 ? 2.0f : 1.0f;
}

// The family weights of one carried item.
float ShieldWeight(const LIVE_ITEM& item) {
    // A tenth of the defense, rounded down but at least 1: 47 weighs 4, and 5 weighs 1. AddShield
    // in ship/recompute.cpp repeats this formula for the ship's total, so the two must change
    // together.
    return std::max(1.0f, std::floor(item.valueA * 0.1f));
}

// The weight follows the capacity in valueB, not the strength left in valueA, so damaged armor
// weighs as much as whole armor. AddArmor uses the same formula for the ship's total.
float ArmorWeight(const LIVE_ITEM& item) {
    return item.valueB / SHIP_STATE::armorWeightDivisor;
}

std::string SpecialLine(const char* text) {
    return FormatText("Special: %s", text);
}

// An empty row text gives an empty line, so the panel shows no bare "Special: ". The first
// character is read directly, so the row's text must not be null.
std::string OptionalSpecial(const LIVE_ITEM& item) {
    return item.row->text[0] != '\0' ? SpecialLine(item.row->text) : std::string();
}

}  // namespace

const char* ColumnFamily(int column) {
    // Indexed by OUTFIT_COLUMN, so the order must follow that enum; the weapon family stands
    // twice, for the prime and the secondary column.
    static const char* const kFamilies[PANEL_COLUMN_COUNT] = {
        ITEM_PREFIX_SHIELD, ITEM_PREFIX_ARMOR,  ITEM_PREFIX_WEAPON,
        ITEM_PREFIX_WEAPON, ITEM_PREFIX_ENERGY, ITEM_PREFIX_SPECIAL};
    return column >= 0 && column < PANEL_COLUMN_COUNT ? kFamilies[column] : "";
}

std::string WeaponSummary(const WEAPON_DEF& weapon, const MISSILE_DEF* missile) {
    if (missile == nullptr)
        return FormatText("??? (%0.0f W)", weapon.weight);
    // reload counts frames, so the frame rate divided by it gives volleys per second. At 50 frames
    // a second, damage 10 and reload 25 make 20 dmg/s, or 40 when pattern 1 counts two shots.
    float perSecond = FRAMES_PER_SECOND * missile->damage / static_cast<float>(weapon.reload) *
                      ShotsCounted(weapon);
    return FormatText("%0.1f dmg/s (%0.0f W)", perSecond, weapon.weight);
}

std::string WeaponFigures(const WEAPON_DEF& weapon, const MISSILE_DEF* missile) {
    // The damage of a whole volley, not per second: a missile of 10 shows 20 with pattern 1.
    std::string damage = missile != nullptr
                             ? FormatText("%0.0f Energy", missile->damage * ShotsCounted(weapon))
                             : std::string("???");
    // The rate is the time between volleys, converted from frames: at 50 frames a second, reload
    // 25 shows as 0.50 s.
    return FormatText("Damage: %s, Rate: %0.2f s, Fuel: %0.0f Energy, Weight %0.0f", damage.c_str(),
                      static_cast<float>(weapon.reload) / FRAMES_PER_SECOND, weapon.energyPerShot,
                      weapon.weight);
}

std::string WeaponSpecial(const MISSILE_DEF* missile) {
    if (missile == nullptr)
        return std::string();
    const MISSILE_DEF& m = *missile;
    // The behaviour bits of the missile kinds, in the order the phrases are listed (the EMP
    // mine's burst before the dragon's area).
    std::string phrases[8];
    // Each test below adds at most one phrase, and there are eight tests for the eight entries of
    // phrases. One more behaviour needs a larger array.
    int n = 0;
    if (m.flags & MISSILE_BOMB)
        phrases[n++] = FormatText("%0.0f Splash 1/3 Dmg", m.range);
    if (m.flags & MISSILE_ELECTRIC)
        phrases[n++] = FormatText("%0.0f Jump 1/2 Dmg all enemy", m.range);
    if (m.flags & MISSILE_PLASMA)
        phrases[n++] = "Burn 1/2 Dmg/s";
    if (m.flags & MISSILE_MINE)
        phrases[n++] = FormatText("%0.0f Splash %0.0f Dmg", m.range, m.damage);
    if (m.flags & MISSILE_EMP)
        phrases[n++] = "2-10 sec EMP Shock, reduced activity of enemies (rate,dmg,repairbot)";
    if (m.flags & MISSILE_EMP_MINE)
        phrases[n++] = FormatText("At distance of %0.0f shot 8 EMP missiles", m.range);
    if (m.flags & MISSILE_DRAGON)
        phrases[n++] = FormatText("%0.0f Dmg in AoE %0.0f", m.damage, m.range);
    if (m.flags & MISSILE_NUCLEAR)
        phrases[n++] = "Hit on break-up of 2 shots half Dmg";
    // Without this exit a kind with none of these bits would show the heading alone.
    if (n == 0)
        return std::string();
    std::string joined = "Special: ";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            joined += ", ";
        joined += phrases[i];
    }
    return joined;
}

// Fills the state and repair lines for every column, then lets the column's case add the rest. A
// column outside the enum keeps just those two, with the other texts empty.
ITEM_TEXTS DescribeItem(int column, const LIVE_ITEM& item, const WEAPON_DEF* weapon) {
    ITEM_TEXTS t;
    // The meaning of the two values depends on the family: defense and absorption for a shield,
    // strength left and capacity for armor, capacity and weight for an energy supply. A special
    // item shows only b, its weight.
    const float a = item.valueA, b = item.valueB;
    t.state = FormatText("%d", item.active);
    t.repair = FormatText("Repair: %0.0f Construct or Armor", item.repairValue);
    switch (column) {
        case COLUMN_SHIELD:
            t.displayName = item.row->displayName;
            t.summary = FormatText("%0.0f E %0.0f A (%0.0f W)", a, b, ShieldWeight(item));
            t.title = std::string("Energy Shield ") + item.row->displayName;
            t.figures = FormatText("Defense: %0.0f Energy, Absorb: %0.0f Energy, Weight: %0.0f", a,
                                   b, ShieldWeight(item));
            t.special = OptionalSpecial(item);
            break;
        case COLUMN_ARMOR:
            t.displayName = item.row->displayName;
            t.summary = FormatText("%0.0f/%0.0f E (%0.0f W)", a, b, ArmorWeight(item));
            t.title = std::string("Armor ") + item.row->displayName;
            t.figures = FormatText("Defense: %0.0f from %0.0f Energy, Weight: %0.0f", a, b,
                                   ArmorWeight(item));
            t.special = OptionalSpecial(item);
            break;
        case COLUMN_PRIME:
        case COLUMN_SECONDARY: {
            // Without a weapon kind there is nothing to name or measure, so the row keeps the
            // plain active number as its state and has no name.
            if (weapon == nullptr)
                break;
            const MISSILE_DEF* missile = FindMissileKind(weapon->missileName);
            t.displayName = weapon->displayName;
            t.summary = WeaponSummary(*weapon, missile);
            // 1 in the prime mount, 2 in the secondary one, 0 when not mounted.
            t.state = item.active == 0 ? "0" : item.secondary != 0 ? "2" : "1";
            t.title = std::string("Weapon ") + weapon->displayName;
            t.figures = WeaponFigures(*weapon, missile);
            t.special = WeaponSpecial(missile);
            break;
        }
        case COLUMN_ENERGY:
            t.displayName = item.row->displayName;
            // A supply's weight is stored as it is in valueB, unlike that of shields and armor,
            // which is calculated.
            t.summary = FormatText("%0.0f E (%0.0f W)", a, b);
            t.title = std::string("Energy Supply ") + item.row->displayName;
            t.figures = FormatText("Supply: %0.0f Energy, Weight: %0.0f", a, b);
            t.special = OptionalSpecial(item);
            break;
        case COLUMN_SPECIAL:
            t.displayName = item.row->displayName;
            t.summary = FormatText("(%0.0f W)", b);
            t.title = item.row->displayName;
            t.figures = FormatText("Weight: %0.0f", b);
            t.special = SpecialLine(item.row->text);
            break;
        default:
            break;
    }
    return t;
}

std::string DropQuestion(int column, const LIVE_ITEM& item, const WEAPON_DEF* weapon) {
    std::string family;
    // The default for every family; a weapon column replaces it with the weapon kind's name when
    // there is one.
    std::string name = item.row->displayName;
    switch (column) {
        case COLUMN_SHIELD:
            family = "\nShield '";
            break;
        case COLUMN_ARMOR:
            family = "\nArmor '";
            break;
        case COLUMN_PRIME:
        case COLUMN_SECONDARY:
            family = "\nWeapon '";
            if (weapon != nullptr)
                name = weapon->displayName;
            break;
        case COLUMN_ENERGY:
            family = "\nEnergy '";
            break;
        default:
            // Special items get no family word, only the quoted name.
            family = "\n '";
            break;
    }
    // Each family text ends with the opening quote, and the closing one is added here, so a shield
    // reads "Shield 'name'?" on a line of its own.
    return game->reallyDropMessage + family + name + "'?";
}
