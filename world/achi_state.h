// Achievements in play: the catalogue, the earned list and the counters of one sector.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "data/achi_def.h"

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
    NAMELIST<ACHI_DEF> earned{true, true};            // earned records by name; owned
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
