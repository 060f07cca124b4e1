// Filling the missile and weapon catalogues from their tables when the game state is made.
#include "world/missiles_state.h"

MISSILES::MISSILES() {
    FillCatalogue();
}

void MISSILES::FillCatalogue() {
    catalogue.Clear();
    for (const MISSILE_DEF* row = MISSILE_TABLE; row->name[0] != '\0'; ++row)
        catalogue.Add(row->name, row);
}

WEAPONS::WEAPONS() {
    FillCatalogue();
}

void WEAPONS::FillCatalogue() {
    prime = secondary = nullptr;
    primeCooldown = secondaryCooldown = 0;
    catalogue.Clear();
    for (const WEAPON_DEF* row = WEAPON_TABLE; row->name[0] != '\0'; ++row)
        catalogue.Add(row->name, row);
}
