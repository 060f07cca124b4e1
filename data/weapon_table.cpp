// The weapon catalogue: what each weapon shoots, what a volley costs, how long it reloads and
// how its shots spread.
#include "data/missile_def.h"

// clang-format off
// name, display name, energy per shot, reload (frames), weight, missile, pattern
const WEAPON_DEF WEAPON_TABLE[] = {
    {"weapon laser", "Laser Gun", 5, 15, 1, "missile laser", 0},
    {"weapon laser 2", "Laser Gun 2", 5, 12, 1, "missile laser", 0},
    {"weapon laser V", "Laser Gun V", 8, 15, 2, "missile laser", 1},
    {"weapon laser scythe", "Laser Scythe", 6, 7, 3, "missile laser", 0},
    {"weapon laser power", "Laser Power", 4, 5, 4, "missile laser 2", 0},
    {"weapon laser power V", "Laser Power V", 6, 5, 5, "missile laser 2", 1},
    {"weapon bomb", "Bomb Destructor", 10, 30, 2, "missile bomb", 0},
    {"weapon bomb 2", "Bomb Destructor 2", 10, 25, 3, "missile bomb", 0},
    {"weapon bomb chisel", "Bomb Chisel", 14, 8, 8, "missile bomb", 0},
    {"weapon death ray 2", "Death Ray", 7, 15, 3, "missile death ray II", 0},
    {"weapon electric", "Electric emitter", 9, 15, 3, "missile electric", 0},
    {"weapon electric V", "Electric emitter V", 13, 18, 5, "missile electric", 1},
    {"weapon photon", "Photon", 8, 18, 5, "missile photon", 0},
    {"weapon dron micro", "Micro Dron", 14, 20, 10, "missile dron micro", 0},
    {"weapon mine", "Mortar", 30, 35, 18, "missile mine", 0},
    {"weapon mine V", "Mortar V", 50, 35, 22, "missile mine", 1},
    {"weapon plasma", "Plasma", 15, 12, 6, "missile plasma", 0},
    {"weapon plasma 2", "Plasma 2", 12, 10, 6, "missile plasma", 0},
    {"weapon plasma V", "Plasma V", 18, 14, 6, "missile plasma", 1},
    {"weapon emp", "EMP", 15, 25, 15, "missile emp", 2},
    {"weapon emine", "EMP Mortar", 18, 45, 14, "missile emine", 0},
    {"weapon dragon", "Dragon Breath", 18, 20, 10, "missile dragon", 0},
    {"weapon dragon V", "Dragon Breath V", 24, 22, 12, "missile dragon", 1},
    {"weapon nuclear", "Nuclear storm", 8, 10, 14, "missile nuclear", 0},
    {"weapon nuclear V", "Nuclear storm V", 12, 12, 16, "missile nuclear", 1},
    {"weapon nuclear X", "Nuclear storm X", 20, 15, 21, "missile nuclear", 2},
    {},
};
// clang-format on
