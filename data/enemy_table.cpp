// The enemy tables: 32 ordinary kinds and 9 bosses in the main table, one minion boss apart.
#include <cstddef>

#include "data/enemy_def.h"

namespace {

// Copies a literal into a name field at compile time (the literals all fit).
template <std::size_t N>
constexpr void Put(char (&field)[NAME_FIELD_SIZE], const char (&text)[N]) {
    static_assert(N <= NAME_FIELD_SIZE, "a table name is longer than its field");
    for (std::size_t i = 0; i < N; ++i) field[i] = text[i];
}

// A row with the kind's fields.
template <std::size_t A, std::size_t B, std::size_t C>
constexpr ENEMY_DEF Row(const char (&name)[A], const char (&displayName)[B], float hitPoints,
                        float speed, int32_t fireInterval, const char (&missileName)[C],
                        int32_t flags) {
    ENEMY_DEF row{};
    Put(row.name, name);
    Put(row.displayName, displayName);
    row.hitPoints = hitPoints;
    row.speed = speed;
    row.fireInterval = fireInterval;
    Put(row.missileName, missileName);
    row.flags = flags;
    return row;
}

}  // namespace

// The position of a row matters: the waves pick ordinary kinds and bosses by their place in
// this table. Speeds are the floats nearest to the decimals written.
// clang-format off
// name, display name, hit points, speed, fire interval, missile, flags
constinit const ENEMY_DEF ENEMY_TABLE[] = {
    Row("enemy 01", "Spiner", 25, 4.0f, 300, "missile death ray", 0),
    Row("enemy 02", "Crab", 40, 4.0f, 250, "missile death ray", 0),
    Row("enemy 03", "Spike", 30, 4.5f, 40, "missile death ray", 0),
    Row("enemy 04", "Spiner II", 30, 4.1f, 150, "missile death ray II", 0),
    Row("enemy 05", "Crab II", 45, 4.1f, 150, "missile death ray II", 0),
    Row("enemy 06", "Spike II", 35, 4.6f, 30, "missile death ray II", 0),
    Row("enemy boss 01", "Chisel Boss", 200, 1.8f, 25, "missile death ray II", ENEMY_BOSS),
    Row("enemy 07", "Rotary", 60, 3.5f, 50, "missile death ray", 0),
    Row("enemy 08", "Rotary II", 70, 3.6f, 50, "missile death ray II", 0),
    Row("enemy boss 02", "Deep Boss", 450, 1.8f, 25, "missile photon", ENEMY_BOSS),
    Row("enemy 09", "Savage", 95, 4.5f, 50, "missile photon", 0),
    Row("enemy 10", "Wasp", 40, 6.0f, 60, "missile photon", 0),
    Row("enemy 11", "Awl", 80, 4.8f, 30, "missile photon", 0),
    Row("enemy 12", "Scallop", 95, 5.0f, 85, "missile photon", ENEMY_TRIPLE),
    Row("enemy 13", "Hatchet", 70, 4.5f, 50, "missile photon", ENEMY_DEFLECTOR),
    Row("enemy 14", "Tau", 80, 4.1f, 45, "missile death ray II", ENEMY_TRIPLE),
    Row("enemy boss 03", "Snake Boss", 920, 2.0f, 20, "missile photon", ENEMY_BOSS | ENEMY_DEFLECTOR),
    Row("enemy 15", "Carrier", 110, 3.5f, 60, "missile photon", ENEMY_CARRIER),
    Row("enemy 16", "Kamikadze", 70, 4.8f, 60, "missile photon", ENEMY_KAMIKAZE),
    Row("enemy boss 04", "EggDron Boss", 980, 1.5f, 30, "missile photon", ENEMY_BOSS | ENEMY_CARRIER | ENEMY_DRONES),
    Row("enemy 17", "Dark Ship", 100, 4.0f, 70, "missile death star", 0),
    Row("enemy 18", "Dark Energy", 120, 4.1f, 30, "missile death star", 0),
    Row("enemy 19", "Dark Daemon", 90, 4.5f, 80, "missile death star", ENEMY_TRIPLE),
    Row("enemy 20", "Dark Killer", 120, 4.2f, 80, "missile death star II", 0),
    Row("enemy boss 05", "Dark Space Boss", 1650, 1.4f, 25, "missile death star", ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE),
    Row("enemy 21", "Dark Sting", 90, 3.9f, 50, "missile death star II", 0),
    Row("enemy 22", "Dark Dron", 100, 3.8f, 150, "missile dron micro", 0),
    Row("enemy 23", "Dark Defender", 150, 3.5f, 100, "missile death star II", ENEMY_TRIPLE),
    Row("enemy 24", "Dark Dron II", 120, 3.2f, 90, "missile dron micro", 0),
    Row("enemy boss 06", "Dark King Boss", 2500, 1.8f, 40, "missile dron micro", ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_DRONES),
    Row("enemy 25", "Shadow Spire", 150, 5.0f, 120, "missile positron", ENEMY_DEFLECTOR),
    Row("enemy 26", "Shadow Bird", 140, 6.5f, 100, "missile positron", ENEMY_DEFLECTOR),
    Row("enemy 27", "Shadow Star", 180, 4.0f, 90, "missile positron", ENEMY_DEFLECTOR | ENEMY_SPINNER | ENEMY_HEALER),
    Row("enemy boss 07", "Shadow Break Boss", 3800, 2.1f, 40, "missile positron", ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_SPINNER),
    Row("enemy 28", "Shadow Cross", 190, 4.5f, 75, "missile positron", ENEMY_DEFLECTOR | ENEMY_SPINNER | ENEMY_HEALER),
    Row("enemy 29", "Shadow Touch", 120, 4.8f, 150, "missile positron", ENEMY_DEFLECTOR | ENEMY_AVENGER),
    Row("enemy 30", "Shadow Torch", 150, 5.2f, 120, "missile positron", ENEMY_DEFLECTOR | ENEMY_AVENGER),
    Row("enemy boss 08", "Shadow Medusa Boss", 5200, 2.5f, 35, "missile positron", ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE | ENEMY_SPINNER),
    Row("enemy 31", "Shadow Killer", 200, 5.3f, 40, "missile positron", ENEMY_DEFLECTOR),
    Row("enemy 32", "Shadow Morf", 180, 4.9f, 60, "missile positron", ENEMY_DEFLECTOR),
    Row("enemy boss 09x", "Shadow Colony Boss", 3500, 2.0f, 20, "missile positron", ENEMY_BOSS | ENEMY_DEFLECTOR | ENEMY_TRIPLE | ENEMY_SPINNER | ENEMY_REINFORCER),
    ENEMY_DEF{},
};

// Never picked for a sector: the three minions the Shadow Colony Boss breaks into.
constinit const ENEMY_DEF ENEMY_EXTRA_TABLE[] = {
    Row("enemy boss 09", "Shadow Ravage Boss", 2650, 3.5f, 30, "missile positron", ENEMY_BOSS | ENEMY_DEFLECTOR),
    ENEMY_DEF{},
};
// clang-format on
