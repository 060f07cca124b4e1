// The missile catalogue: every projectile kind of the ship and the enemies, with its damage,
// reach, speed, sounds, explosion and behaviour.
#include "data/missile_def.h"

// clang-format off
// name, display name, damage, range, speed, launch sound, hit sound, explosion, flags
const MISSILE_DEF MISSILE_TABLE[] = {
    {"missile laser", "Laser", 5, 0, 9, SND_LASER, SND_LASER_ATTACK, "explosion laser", 0},
    {"missile laser 2", "Laser 2", 11, 0, 11, SND_LASER, SND_LASER_ATTACK, "explosion laser", 0},
    {"missile bomb", "Bomb", 12, 120, 6, SND_BOMB, SND_BOMB_ATTACK, "explosion bomb", MISSILE_BOMB},
    {"missile death ray", "Death Ray", 4, 0, 9, SND_DEATH_RAY, SND_LASER_ATTACK, "explosion death ray", 0},
    {"missile death ray II", "Death Ray II", 8, 0, 9, SND_DEATH_RAY, SND_LASER_ATTACK, "explosion death ray", 0},
    {"missile photon", "Photon", 13, 0, 8, SND_PHOTON, SND_LASER_ATTACK, "explosion photon", MISSILE_PHOTON},
    {"missile electric", "Electric", 10, 150, 9, SND_ELECTRIC, SND_ELECTRIC_SHOCK, "explosion electric", MISSILE_ELECTRIC},
    {"missile dron", "Dron", 40, 700, 4.5f, SND_DRON, SND_DRON_ATTACK, "explosion dron", MISSILE_DRONE},
    {"missile dron micro", "Micro Dron", 25, 700, 4.9f, SND_DRON, SND_DRON_ATTACK, "explosion dron", MISSILE_DRONE},
    {"missile kamikadze", "Kamikadze", 120, 0, 7, SND_KAMIKADZE, SND_ENEMY_KILL, "explosion enemy", MISSILE_KAMIKAZE},
    {"missile death star", "Death Star", 12, 0, 9, SND_DEATH_STAR, SND_DEATH_STAR_ATTACK, "explosion death star", 0},
    {"missile death star II", "Death Star II", 24, 200, 9, SND_DEATH_STAR, SND_DEATH_STAR_ATTACK, "explosion death star", MISSILE_DEATH_STAR},
    {"missile plasma", "Plasma", 20, 0, 8.5f, SND_PLASMA, SND_PLASMA_ATTACK, "explosion plasma", MISSILE_PLASMA},
    {"missile mine", "Mine", 30, 150, 6.5f, SND_MINE, SND_MINE_ATTACK, "explosion mine", MISSILE_MINE},
    {"missile positron", "Positron Cloud", 28, 0, 8.5f, SND_POSITRON, SND_POSITRON_ATTACK, "explosion positron", 0},
    {"missile emp", "EMP", 9, 0, 8, SND_EMP, SND_EMP, "explosion emp", MISSILE_EMP},
    {"missile emine", "EMP Mine", 9, 150, 6.5f, SND_EMP, SND_EMP, "explosion emp", MISSILE_EMP_MINE},
    {"missile pshield", "Positron Shield", 2, 0, 9, SND_POSITRON, SND_POSITRON_ATTACK, "explosion positron", MISSILE_PSHIELD},
    {"missile dragon", "Dragon Forge", 32, 340, 9, SND_DRAGON, SND_DRAGON_ATTACK, "explosion dragon", MISSILE_DRAGON},
    {"missile nuclear", "Nuclear Needle", 28, 0, 9, SND_NUCLEAR, SND_NUCLEAR_ATTACK, "explosion nuclear", MISSILE_NUCLEAR},
    {},
};
// clang-format on
