// The missile catalogue: every projectile kind of the ship and the enemies, with its damage,
// reach, speed, sounds, explosion and behaviour.
#include "data/missile_def.h"

// clang-format off
// name, display name, damage, range, speed, launch sound, hit sound, explosion, flags
const MISSILE_DEF MISSILE_TABLE[] = {
    {"missile laser", "Laser", 5, 0, 9, SND_LASER, SND_LASER_ATTACK, "explosion laser", 0x0000},
    {"missile laser 2", "Laser 2", 11, 0, 11, SND_LASER, SND_LASER_ATTACK, "explosion laser", 0x0000},
    {"missile bomb", "Bomb", 12, 120, 6, SND_BOMB, SND_BOMB_ATTACK, "explosion bomb", 0x0001},
    {"missile death ray", "Death Ray", 4, 0, 9, SND_DEATH_RAY, SND_LASER_ATTACK, "explosion death ray", 0x0000},
    {"missile death ray II", "Death Ray II", 8, 0, 9, SND_DEATH_RAY, SND_LASER_ATTACK, "explosion death ray", 0x0000},
    {"missile photon", "Photon", 13, 0, 8, SND_PHOTON, SND_LASER_ATTACK, "explosion photon", 0x0200},
    {"missile electric", "Electric", 10, 150, 9, SND_ELECTRIC, SND_ELECTRIC_SHOCK, "explosion electric", 0x0002},
    {"missile dron", "Dron", 40, 700, 4.5f, SND_DRON, SND_DRON_ATTACK, "explosion dron", 0x0004},
    {"missile dron micro", "Micro Dron", 25, 700, 4.9f, SND_DRON, SND_DRON_ATTACK, "explosion dron", 0x0004},
    {"missile kamikadze", "Kamikadze", 120, 0, 7, SND_KAMIKADZE, SND_ENEMY_KILL, "explosion enemy", 0x0008},
    {"missile death star", "Death Star", 12, 0, 9, SND_DEATH_STAR, SND_DEATH_STAR_ATTACK, "explosion death star", 0x0000},
    {"missile death star II", "Death Star II", 24, 200, 9, SND_DEATH_STAR, SND_DEATH_STAR_ATTACK, "explosion death star", 0x0010},
    {"missile plasma", "Plasma", 20, 0, 8.5f, SND_PLASMA, SND_PLASMA_ATTACK, "explosion plasma", 0x0020},
    {"missile mine", "Mine", 30, 150, 6.5f, SND_MINE, SND_MINE_ATTACK, "explosion mine", 0x0040},
    {"missile positron", "Positron Cloud", 28, 0, 8.5f, SND_POSITRON, SND_POSITRON_ATTACK, "explosion positron", 0x0000},
    {"missile emp", "EMP", 9, 0, 8, SND_EMP, SND_EMP, "explosion emp", 0x0080},
    {"missile emine", "EMP Mine", 9, 150, 6.5f, SND_EMP, SND_EMP, "explosion emp", 0x0800},
    {"missile pshield", "Positron Shield", 2, 0, 9, SND_POSITRON, SND_POSITRON_ATTACK, "explosion positron", 0x0100},
    {"missile dragon", "Dragon Forge", 32, 340, 9, SND_DRAGON, SND_DRAGON_ATTACK, "explosion dragon", 0x0400},
    {"missile nuclear", "Nuclear Needle", 28, 0, 9, SND_NUCLEAR, SND_NUCLEAR_ATTACK, "explosion nuclear", 0x1000},
    {},
};
// clang-format on
