// The enemy tables: 32 ordinary kinds and 9 bosses in the main table, one minion boss apart.
#include "data/enemy_def.h"

#include "core/angles.h"

// The position of a row matters: the waves pick ordinary kinds and bosses by their place in
// this table. Speeds are the floats nearest to the decimals written. Wide rows: every column is
// named.
// clang-format off
constinit const ENEMY_DEF ENEMY_TABLE[] = {
    {.name = "enemy 01", .displayName = "Spiner", .hitPoints = 25, .speed = 4.0f, .fireInterval = 300, .missileName = "missile death ray", .flags = 0},
    {.name = "enemy 02", .displayName = "Crab", .hitPoints = 40, .speed = 4.0f, .fireInterval = 250, .missileName = "missile death ray", .flags = 0},
    {.name = "enemy 03", .displayName = "Spike", .hitPoints = 30, .speed = 4.5f, .fireInterval = 40, .missileName = "missile death ray", .flags = 0},
    {.name = "enemy 04", .displayName = "Spiner II", .hitPoints = 30, .speed = 4.1f, .fireInterval = 150, .missileName = "missile death ray II", .flags = 0},
    {.name = "enemy 05", .displayName = "Crab II", .hitPoints = 45, .speed = 4.1f, .fireInterval = 150, .missileName = "missile death ray II", .flags = 0},
    {.name = "enemy 06", .displayName = "Spike II", .hitPoints = 35, .speed = 4.6f, .fireInterval = 30, .missileName = "missile death ray II", .flags = 0},
    {.name = "enemy boss 01", .displayName = "Chisel Boss", .hitPoints = 200, .speed = 1.8f, .fireInterval = 25, .missileName = "missile death ray II", .flags = ENEMY_BOSS},
    {.name = "enemy 07", .displayName = "Rotary", .hitPoints = 60, .speed = 3.5f, .fireInterval = 50, .missileName = "missile death ray", .flags = 0},
    {.name = "enemy 08", .displayName = "Rotary II", .hitPoints = 70, .speed = 3.6f, .fireInterval = 50, .missileName = "missile death ray II", .flags = 0},
    {.name = "enemy boss 02", .displayName = "Deep Boss", .hitPoints = 450, .speed = 1.8f, .fireInterval = 25, .missileName = "missile photon", .flags = ENEMY_BOSS},
    {.name = "enemy 09", .displayName = "Savage", .hitPoints = 95, .speed = 4.5f, .fireInterval = 50, .missileName = "missile photon", .flags = 0},
    {.name = "enemy 10", .displayName = "Wasp", .hitPoints = 40, .speed = 6.0f, .fireInterval = 60, .missileName = "missile photon", .flags = 0},
    {.name = "enemy 11", .displayName = "Awl", .hitPoints = 80, .speed = 4.8f, .fireInterval = 30, .missileName = "missile photon", .flags = 0},
    {.name = "enemy 12", .displayName = "Scallop", .hitPoints = 95, .speed = 5.0f, .fireInterval = 85, .missileName = "missile photon", .flags = ENEMY_TRIPLE},
    {.name = "enemy 13", .displayName = "Hatchet", .hitPoints = 70, .speed = 4.5f, .fireInterval = 50, .missileName = "missile photon", .flags = ENEMY_DEFLECTOR},
    {.name = "enemy 14", .displayName = "Tau", .hitPoints = 80, .speed = 4.1f, .fireInterval = 45, .missileName = "missile death ray II", .flags = ENEMY_TRIPLE},
    {.name = "enemy boss 03", .displayName = "Snake Boss", .hitPoints = 920, .speed = 2.0f, .fireInterval = 20, .missileName = "missile photon", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR},
    {.name = "enemy 15", .displayName = "Carrier", .hitPoints = 110, .speed = 3.5f, .fireInterval = 60, .missileName = "missile photon", .flags = ENEMY_CARRIER},
    {.name = "enemy 16", .displayName = "Kamikadze", .hitPoints = 70, .speed = 4.8f, .fireInterval = 60, .missileName = "missile photon", .flags = ENEMY_KAMIKAZE},
    {.name = "enemy boss 04", .displayName = "EggDron Boss", .hitPoints = 980, .speed = 1.5f, .fireInterval = 30, .missileName = "missile photon", .flags = ENEMY_BOSS | ENEMY_CARRIER | ENEMY_DRONES},
    {.name = "enemy 17", .displayName = "Dark Ship", .hitPoints = 100, .speed = 4.0f, .fireInterval = 70, .missileName = "missile death star", .flags = 0},
    {.name = "enemy 18", .displayName = "Dark Energy", .hitPoints = 120, .speed = 4.1f, .fireInterval = 30, .missileName = "missile death star", .flags = 0},
    {.name = "enemy 19", .displayName = "Dark Daemon", .hitPoints = 90, .speed = 4.5f, .fireInterval = 80, .missileName = "missile death star", .flags = ENEMY_TRIPLE},
    {.name = "enemy 20", .displayName = "Dark Killer", .hitPoints = 120, .speed = 4.2f, .fireInterval = 80, .missileName = "missile death star II", .flags = 0},
    {.name = "enemy boss 05", .displayName = "Dark Space Boss", .hitPoints = 1650, .speed = 1.4f, .fireInterval = 25, .missileName = "missile death star", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE},
    {.name = "enemy 21", .displayName = "Dark Sting", .hitPoints = 90, .speed = 3.9f, .fireInterval = 50, .missileName = "missile death star II", .flags = 0},
    {.name = "enemy 22", .displayName = "Dark Dron", .hitPoints = 100, .speed = 3.8f, .fireInterval = 150, .missileName = "missile dron micro", .flags = 0},
    {.name = "enemy 23", .displayName = "Dark Defender", .hitPoints = 150, .speed = 3.5f, .fireInterval = 100, .missileName = "missile death star II", .flags = ENEMY_TRIPLE},
    {.name = "enemy 24", .displayName = "Dark Dron II", .hitPoints = 120, .speed = 3.2f, .fireInterval = 90, .missileName = "missile dron micro", .flags = 0},
    {.name = "enemy boss 06", .displayName = "Dark King Boss", .hitPoints = 2500, .speed = 1.8f, .fireInterval = 40, .missileName = "missile dron micro", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_DRONES},
    {.name = "enemy 25", .displayName = "Shadow Spire", .hitPoints = 150, .speed = 5.0f, .fireInterval = 120, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR},
    {.name = "enemy 26", .displayName = "Shadow Bird", .hitPoints = 140, .speed = 6.5f, .fireInterval = 100, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR},
    {.name = "enemy 27", .displayName = "Shadow Star", .hitPoints = 180, .speed = 4.0f, .fireInterval = 90, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR | ENEMY_SPINNER | ENEMY_HEALER},
    {.name = "enemy boss 07", .displayName = "Shadow Break Boss", .hitPoints = 3800, .speed = 2.1f, .fireInterval = 40, .missileName = "missile positron", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_SPINNER, .morph = {.minion = "enemy 25", .count = 4, .turn = HALF_TURN / 2, .countsTargets = true, .star = "enemy 27", .starTurn = HALF_TURN / 4}},
    {.name = "enemy 28", .displayName = "Shadow Cross", .hitPoints = 190, .speed = 4.5f, .fireInterval = 75, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR | ENEMY_SPINNER | ENEMY_HEALER},
    {.name = "enemy 29", .displayName = "Shadow Touch", .hitPoints = 120, .speed = 4.8f, .fireInterval = 150, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR | ENEMY_AVENGER},
    {.name = "enemy 30", .displayName = "Shadow Torch", .hitPoints = 150, .speed = 5.2f, .fireInterval = 120, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR | ENEMY_AVENGER},
    {.name = "enemy boss 08", .displayName = "Shadow Medusa Boss", .hitPoints = 5200, .speed = 2.5f, .fireInterval = 35, .missileName = "missile positron", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE | ENEMY_SPINNER, .morph = {.minion = "enemy 31", .count = 5, .turn = 0.4f * HALF_TURN, .countsTargets = true}},
    {.name = "enemy 31", .displayName = "Shadow Killer", .hitPoints = 200, .speed = 5.3f, .fireInterval = 40, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR},
    {.name = "enemy 32", .displayName = "Shadow Morf", .hitPoints = 180, .speed = 4.9f, .fireInterval = 60, .missileName = "missile positron", .flags = ENEMY_DEFLECTOR, .morph = {.minion = "enemy 31", .count = 1, .halfHitPoints = true}},
    {.name = "enemy boss 09x", .displayName = "Shadow Colony Boss", .hitPoints = 3500, .speed = 2.0f, .fireInterval = 20, .missileName = "missile positron", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE | ENEMY_SPINNER | ENEMY_REINFORCER, .morph = {.minion = "enemy boss 09", .extra = true, .count = 3, .turn = 2 * HALF_TURN / 3, .countsTargets = true}, .reinforcement = "enemy 26"},
    ENEMY_DEF{},
};

// Never picked for a sector: the three minions the Shadow Colony Boss breaks into.
constinit const ENEMY_DEF ENEMY_EXTRA_TABLE[] = {
    {.name = "enemy boss 09", .displayName = "Shadow Ravage Boss", .hitPoints = 2650, .speed = 3.5f, .fireInterval = 30, .missileName = "missile positron", .flags = ENEMY_BOSS | ENEMY_DEFLECTOR},
    ENEMY_DEF{},
};
// clang-format on
