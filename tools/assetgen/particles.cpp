// Particle definitions: sparks, bursts, puffs and sparkles tuned to each effect.
#include "tools/assetgen/particles.h"

#include <cstdio>
#include <string>

namespace {

// Turns a table of effect settings into one text file per effect, held in memory. MakeParticles
// walks DEFINITIONS, checks that each effect comes to an end, has Format print the row and adds
// the bytes to the result. The rows are filled by position, so the order of the fields here, the
// values in the table and the column comment above it must change together. A new field also needs
// a key and an argument in Format.
struct PSI {
    // Becomes the entry name: "enemy" gives graphics/enemy.psi. Names must differ from each other,
    // because WritePack's zip_file_add refuses a second entry of the same name.
    const char* file;
    // Printed after "# " on the second line of the file. It must hold no line break, or the rest
    // would stand on a line of its own.
    const char* purpose;
    // Together with lifetime this sets the number of particles: missilelaser emits 500 a second
    // for 0.05 seconds, about 25 sparks.
    int emission;
    // Time the emitter runs, not the life of a particle. The last particle can outlive it by
    // lifeMax, so heal takes up to 0.6 + 0.8 = 1.4 seconds.
    float lifetime;
    float lifeMin, lifeMax;
    float direction, spread;
    // A narrow range keeps the particles together as a ring, as in turion with 140 to 150. A wide
    // one, such as 30 to 260 for enemy, fills the burst.
    float speedMin, speedMax;
    // Negative values pull upwards: heal, whose sparkles rise, uses -50 to -20.
    float gravityMin, gravityMax;
    // Negative values pull back towards the emitter, which slows a burst as it spreads. In
    // draintank, -220 to -160 draws the motes in.
    float radialMin, radialMax;
    // A range of one sign swirls the particles one way; missileelectric uses -300 to 300 and
    // throws them to both sides.
    float tangentialMin, tangentialMax;
    // Particles shrink over their life where sizeEnd is below sizeStart. Just shipsmoke and
    // missileemp grow, from 0.5 to 1.5 and from 0.4 to 0.7.
    float sizeStart, sizeEnd, sizeVar;
    float spinStart, spinEnd, spinVar;
    // Red, green, blue and alpha. Every row ends with alpha 0, so particles fade out instead of
    // vanishing at once.
    float start[4], end[4];
    float colorVar, alphaVar;
    int blend;
};

// Angles in radians for a y axis that points down: UP is three quarters of a turn, where the sine
// is -1, and DOWN a quarter. ALL is a full turn, and with it as the spread the direction no longer
// matters.
constexpr float UP = 4.712389f, DOWN = 1.570796f, ALL = 6.283185f;

// clang-format off
// file, purpose, emission/s, emitter seconds, particle life min max, direction, spread,
// speed min max, gravity min max, radial min max, tangential min max, size start end var,
// spin start end var, colour start, colour end, colour var, alpha var, blend
const PSI DEFINITIONS[] = {
    {"missilelaser", "laser hit: a few short white sparks", 500, 0.05f, 0.12f, 0.3f, UP, ALL, 80, 240, 0, 0, -150, -80, 0, 0, 0.4f, 0.05f, 0.3f, 0, 0, 0, {1, 1, 0.9f, 1}, {1, 0.6f, 0.2f, 0}, 0.1f, 0, 0},
    {"missiledeathray", "death ray hit: red sparks", 500, 0.06f, 0.12f, 0.3f, DOWN, ALL, 70, 220, 0, 0, -120, -60, 0, 0, 0.4f, 0.05f, 0.3f, 0, 0, 0, {1, 0.55f, 0.5f, 1}, {1, 0.1f, 0.1f, 0}, 0.1f, 0, 0},
    {"missilebomb", "bomb blast: an orange fireball", 500, 0.1f, 0.25f, 0.6f, UP, ALL, 30, 170, 0, 0, -70, -20, 0, 0, 0.9f, 0.25f, 0.5f, 0, 2, 0.5f, {1, 0.8f, 0.4f, 0.85f}, {0.7f, 0.12f, 0, 0}, 0.1f, 0.15f, 0},
    {"missilebomb2", "heavy bomb blast with a ring of sparks", 700, 0.12f, 0.3f, 0.75f, UP, ALL, 40, 240, 0, 0, -90, -30, 0, 0, 1.0f, 0.25f, 0.5f, 0, 2, 0.5f, {1, 0.85f, 0.5f, 0.85f}, {0.8f, 0.15f, 0, 0}, 0.15f, 0.15f, 0},
    {"enemy", "enemy destroyed: a large fiery burst", 700, 0.12f, 0.4f, 0.95f, UP, ALL, 30, 260, 0, 0, -110, -40, 0, 0, 1.2f, 0.3f, 0.5f, 0, 3, 0.5f, {1, 0.8f, 0.4f, 0.85f}, {0.6f, 0.08f, 0.02f, 0}, 0.15f, 0.15f, 0},
    {"itemcollect", "pick-up: a ring of green sparkles", 600, 0.05f, 0.3f, 0.5f, UP, ALL, 90, 120, 0, 0, -150, -120, 40, 80, 0.45f, 0.08f, 0.2f, 0, 0, 0, {0.6f, 1, 0.6f, 1}, {1, 1, 1, 0}, 0.1f, 0, 0},
    {"shipsmoke", "damaged ship: grey smoke puffs", 40, 0.25f, 0.6f, 1.1f, UP, 0.9f, 10, 35, -25, -5, 0, 0, 0, 0, 0.5f, 1.5f, 0.3f, 0, 1, 0.5f, {0.6f, 0.6f, 0.62f, 0.8f}, {0.25f, 0.25f, 0.27f, 0}, 0.05f, 0.2f, 2},
    {"missilephoton", "photon hit: a blue flash", 600, 0.06f, 0.2f, 0.45f, UP, ALL, 40, 160, 0, 0, -100, -50, 0, 0, 0.6f, 0.1f, 0.3f, 0, 0, 0, {0.6f, 0.8f, 1, 1}, {0.1f, 0.3f, 1, 0}, 0.1f, 0, 0},
    {"missilephotonfly", "photon trail puff", 120, 0.04f, 0.2f, 0.35f, DOWN, 0.6f, 0, 12, 0, 0, 0, 0, 0, 0, 0.35f, 0.05f, 0.2f, 0, 0, 0, {0.45f, 0.65f, 1, 0.8f}, {0.1f, 0.2f, 1, 0}, 0.05f, 0, 0},
    {"missileelectric", "electric hit: violet crackle", 600, 0.1f, 0.08f, 0.25f, UP, ALL, 90, 280, 0, 0, -220, -120, -300, 300, 0.35f, 0.05f, 0.4f, 0, 0, 0, {0.95f, 0.85f, 1, 1}, {0.5f, 0.2f, 1, 0}, 0.15f, 0, 0},
    {"draintank", "drain tank: cyan motes drawn into the ship", 120, 0.6f, 0.3f, 0.5f, UP, ALL, 50, 70, 0, 0, -220, -160, 60, 120, 0.3f, 0.1f, 0.2f, 0, 0, 0, {0.3f, 0.9f, 1, 0.9f}, {0.6f, 1, 1, 0}, 0.1f, 0, 0},
    {"missiledron", "drone blast", 600, 0.1f, 0.3f, 0.65f, UP, ALL, 30, 190, 0, 0, -80, -20, 0, 0, 0.9f, 0.25f, 0.5f, 0, 2, 0.5f, {1, 0.85f, 0.55f, 0.85f}, {0.7f, 0.2f, 0.05f, 0}, 0.15f, 0.15f, 0},
    {"missiledeathstar", "death star hit: violet star burst", 700, 0.07f, 0.15f, 0.4f, UP, ALL, 70, 220, 0, 0, -100, -50, 0, 0, 0.35f, 0.05f, 0.3f, 0, 4, 0.5f, {0.95f, 0.7f, 1, 1}, {0.6f, 0.2f, 1, 0}, 0.15f, 0, 0},
    {"missileplasma", "plasma splash: green and hot", 700, 0.08f, 0.2f, 0.5f, UP, ALL, 40, 180, 40, 120, -60, -20, 0, 0, 0.55f, 0.1f, 0.3f, 0, 0, 0, {0.8f, 1, 0.5f, 1}, {0.1f, 0.8f, 0.1f, 0}, 0.1f, 0, 0},
    {"missilemine", "mine blast: a wide orange shock", 900, 0.12f, 0.35f, 0.8f, UP, ALL, 60, 280, 0, 0, -130, -60, 0, 0, 1.1f, 0.3f, 0.5f, 0, 2, 0.5f, {1, 0.75f, 0.35f, 0.85f}, {0.9f, 0.25f, 0, 0}, 0.15f, 0.15f, 0},
    {"missilepositron", "positron hit: a pink cloud", 400, 0.1f, 0.3f, 0.6f, UP, ALL, 20, 110, 0, 0, -50, -10, 0, 0, 0.8f, 0.2f, 0.4f, 0, 1, 0.5f, {1, 0.65f, 0.9f, 0.6f}, {0.8f, 0.2f, 0.6f, 0}, 0.1f, 0.1f, 0},
    {"missilepositronfly", "positron trail", 150, 0.05f, 0.2f, 0.4f, DOWN, 0.8f, 0, 15, 0, 0, 0, 0, 0, 0, 0.45f, 0.1f, 0.2f, 0, 0, 0, {1, 0.6f, 0.85f, 0.7f}, {0.6f, 0.2f, 0.6f, 0}, 0.05f, 0, 0},
    {"turion", "turion armour absorbs a shot: a cyan ring", 600, 0.04f, 0.25f, 0.35f, UP, ALL, 140, 150, 0, 0, -200, -200, 0, 0, 0.35f, 0.15f, 0.1f, 0, 0, 0, {0.5f, 1, 1, 1}, {0.2f, 0.6f, 1, 0}, 0.05f, 0, 0},
    {"heal", "healing: green sparkles rising", 120, 0.6f, 0.4f, 0.8f, UP, 1.2f, 40, 90, -50, -20, 0, 0, 0, 0, 0.5f, 0.15f, 0.3f, 0, 3, 0.5f, {0.45f, 1, 0.45f, 1}, {0.85f, 1, 0.85f, 0}, 0.1f, 0, 0},
    {"morf", "boss morphs: a violet and red burst", 800, 0.3f, 0.5f, 1.0f, UP, ALL, 30, 220, 0, 0, -60, -20, 50, 150, 1.2f, 0.3f, 0.5f, 0, 3, 0.5f, {1, 0.5f, 0.9f, 0.7f}, {0.8f, 0.1f, 0.2f, 0}, 0.2f, 0.15f, 0},
    {"missileemp", "EMP hit: an expanding blue ring", 1500, 0.04f, 0.3f, 0.4f, UP, ALL, 180, 190, 0, 0, 0, 0, 0, 0, 0.4f, 0.7f, 0.1f, 0, 0, 0, {0.5f, 0.7f, 1, 1}, {0.2f, 0.3f, 1, 0}, 0.05f, 0, 0},
    {"missiledragon", "dragon forge: red and orange flames", 700, 0.15f, 0.3f, 0.65f, UP, ALL, 40, 220, -60, -20, -40, 0, 0, 0, 0.9f, 0.2f, 0.5f, 0, 3, 0.5f, {1, 0.65f, 0.2f, 0.85f}, {0.9f, 0.1f, 0, 0}, 0.15f, 0.15f, 0},
    {"missilenuclear", "nuclear needle hit: a yellow-green flash", 700, 0.06f, 0.2f, 0.5f, UP, ALL, 50, 220, 0, 0, -80, -30, 0, 0, 0.7f, 0.1f, 0.3f, 0, 0, 0, {1, 1, 0.6f, 1}, {0.5f, 1, 0.1f, 0}, 0.1f, 0, 0},
    {"achi", "achievement earned: a golden burst around the ship", 600, 0.35f, 0.4f, 0.9f, UP, ALL, 40, 140, 0, 0, -30, 0, 60, 120, 0.6f, 0.1f, 0.3f, 0, 3, 0.5f, {1, 0.95f, 0.6f, 1}, {1, 0.7f, 0.1f, 0}, 0.1f, 0, 0},
    {"achifly", "achievement medal flying: a golden sparkle", 150, 0.6f, 0.3f, 0.6f, UP, ALL, 20, 60, 0, 0, 0, 0, 0, 0, 0.5f, 0.08f, 0.3f, 0, 4, 0.5f, {1, 1, 0.7f, 1}, {1, 0.75f, 0.2f, 0}, 0.1f, 0, 0},
};
// clang-format on

std::string Format(const PSI& p) {
    // Longer text would be cut off at the buffer's end without an error, so a much longer purpose
    // or many new keys need a larger buffer.
    char buf[2048];
    // The arguments must follow the order of the keys, with %d for the two int fields and %g for
    // the floats. %g rounds to six significant digits, which hides float noise: 0.05f prints as
    // 0.05 and UP as 4.71239. It also follows the C locale, so the decimal point depends on that
    // staying the default.
    std::snprintf(buf, sizeof buf,
                  "kosmarpsi 1\n# %s\n"
                  "emission %d\nlifetime %g\nparticle_life %g %g\ndirection %g\nspread %g\n"
                  "relative 0\nspeed %g %g\ngravity %g %g\nradial %g %g\ntangential %g %g\n"
                  "size %g %g %g\nspin %g %g %g\ncolor_start %g %g %g %g\n"
                  "color_end %g %g %g %g\ncolor_var %g\nalpha_var %g\nblend %d\n",
                  p.purpose, p.emission, p.lifetime, p.lifeMin, p.lifeMax, p.direction, p.spread,
                  p.speedMin, p.speedMax, p.gravityMin, p.gravityMax, p.radialMin, p.radialMax,
                  p.tangentialMin, p.tangentialMax, p.sizeStart, p.sizeEnd, p.sizeVar, p.spinStart,
                  p.spinEnd, p.spinVar, p.start[0], p.start[1], p.start[2], p.start[3], p.end[0],
                  p.end[1], p.end[2], p.end[3], p.colorVar, p.alphaVar, p.blend);
    return buf;
}

}  // namespace

// Stops at the first bad row with error set. The files of the rows before it are still in the
// result, so callers have to test error first. The check is a negated list of conditions, which
// also turns away NaN values, as they fail every comparison.
ASSET_RESULT MakeParticles() {
    ASSET_RESULT result;
    for (const PSI& p : DEFINITIONS) {
        // An emitter that never stops, or a particle that never dies, would keep its effect
        // in the list for ever.
        if (!(p.lifetime > 0 && p.lifetime < 5 && p.lifeMax > 0 && p.lifeMax < 5 &&
              p.lifeMin <= p.lifeMax && p.emission > 0)) {
            result.error = std::string("graphics\\") + p.file + ".psi: the effect would not end";
            return result;
        }
        ASSET_FILE file;
        file.name = std::string("graphics/") + p.file + ".psi";
        std::string text = Format(p);
        // Copies the characters without a closing zero, so the file's size is exactly the length
        // of its text.
        file.bytes.assign(text.begin(), text.end());
        result.files.push_back(std::move(file));
    }
    return result;
}
