// How the game scene's objects and the live records are named: every naming rule in one place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The scene answers every query in name order, and the rules find a family of objects by the
// beginning of their names, so a name says both what an object is and where it stands:
//   enemy         its kind name ("enemy 05"); its record: kind, a blank, a number ("enemy 05 12")
//   missile       object and record: kind, a blank, a number ("missile laser 3")
//   falling item  object and record: kind, a blank, a number ("item shield 1 4")
//   carried item  the same with "m" in front ("mitem shield 1 4"): no search for falling items
//                 meets it again, and the carried items are one run of their own
//   panel icon    "x" in front of its graphics' name ("xitem shield")
//   achievement   its icon: the achievement's name ("achi boss")
constexpr const char* kEnemyPrefix = "enemy";
constexpr const char* kMissilePrefix = "missile";
constexpr const char* kFallingItemPrefix = "item";
constexpr const char* kCarriedPrefix = "mitem";
constexpr const char* kPanelIconPrefix = "xitem";
constexpr const char* kAchievementPrefix = "achi";

// A live record's name: the kind, a blank and its sequence number.
std::string SequencedName(std::string_view kind, int32_t sequence);
// The carried form of an item's name (a falling item's, a kind's or a family's): "m" in front.
std::string CarriedName(std::string_view name);
// Whether the name is a carried item's.
bool IsCarriedName(std::string_view name);
// The name without a carried item's "m"; any other name as it is.
std::string_view UncarriedName(std::string_view name);
// The name of the panel icon that shows the graphics.
std::string PanelIconName(std::string_view graphics);
