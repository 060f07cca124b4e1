// Achievements in play: the catalogue, the earned list and the counters of one sector.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "data/achi_def.h"

class QELT_OBJECT;

// Notice states of an earned record.
enum ACHI_STATE : int32_t {
    ACHI_STATE_NEW = 0,      // just earned or improved; the icon is about to appear at the ship
    ACHI_STATE_FLYING = 1,   // the icon flies to the top-left corner
    ACHI_STATE_ARRIVED = 2,  // listed in gold for the rest of the sector
    ACHI_STATE_EARLIER = 3,  // earned in an earlier sector; listed only while a dialog is up
    ACHI_STATE_HIDDEN = 4,   // kept out of the list (drone kills at 50 or below)
};

// An earned achievement: its catalogue row and what the awards, the notices and the save loader
// change. The name, the earned line, the flags and the threshold are read through row.
struct EARNED_ACHI {
    const ACHI_DEF* row;             // the catalogue row it was earned from; never null
    float value = 0;                 // the value earned
    int32_t state = ACHI_STATE_NEW;  // ACHI_STATE
    int32_t noticePending = 0;       // 1 while the flash and the sound are still to come
    QELT_OBJECT* icon = nullptr;     // the icon object in the game scene, or null
};

// The one achievement manager. Every counter from comboCount on lives for one sector: the combat
// code and the ship add to them (game->achi.enemyShots += n), and the sector start resets them.
struct ACHI {
    // The catalogue is filled when the state is made, so every fresh state knows the table.
    ACHI() { FillCatalogue(); }
    void FillCatalogue() {
        catalogue.Clear();
        for (const ACHI_DEF* row = ACHI_TABLE; row->name[0] != '\0'; ++row)
            catalogue.Add(row->name, row);
    }

    NAMELIST<const ACHI_DEF> catalogue{true, false};  // the table's rows by name; not owned
    NAMELIST<EARNED_ACHI> earned{true, true};         // earned records by name; owned
    int32_t comboCount = 0;         // enemies destroyed since the combo window opened
    float comboStart = 0;           // frame counter when the combo window opened
    float caughtEnergy = 0;         // energy the charging put into the pool this sector
    int32_t lineCount = 0;          // length of the current run of destroyed enemies of one name
    std::string lineName;           // the kind name of that run
    float shieldEnergy = 0;         // damage the energy shield turned into energy loss this sector
    int32_t enemyShots = 0;         // missiles the enemies launched this sector
    int32_t missilesDestroyed = 0;  // enemy missiles the ship's missiles destroyed this sector
    float repairAmount = 0;         // armour the armorbots repaired this sector
    float masterDamage = 0;         // damage the ship's drone missiles dealt this sector
    int32_t kamikazeCount = 0;      // frames in which the ship rammed an enemy this sector
    int32_t damageDealt = 0;        // damage dealt since the damage window opened, kept whole
    float damageStart = 0;          // frame counter when the damage window opened
};
