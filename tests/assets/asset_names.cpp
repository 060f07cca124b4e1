// Shared lists and helpers of the asset tests.
#include "tests/assets/asset_names.h"

#include <zip.h>

#include <algorithm>
#include <set>

#include "data/graphics_def.h"
#include "kosmar_settings.h"

std::string PackFolder() {
    return KOSMAR_TEST_PACK_DIR;
}
std::string GeneratorPath() {
    return KOSMAR_TEST_GENERATOR;
}

std::string PackPasswordForTests() {
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int pos[4] = {KOSMAR_PACK_POSITIONS};
    std::string p;
    for (int i : pos) p += alphabet[i];
    return p;
}

const std::vector<std::string>& ParticleFiles() {
    static const std::vector<std::string> files = {"graphics\\missilelaser.psi",
                                                   "graphics\\missiledeathray.psi",
                                                   "graphics\\missilebomb.psi",
                                                   "graphics\\missilebomb2.psi",
                                                   "graphics\\enemy.psi",
                                                   "graphics\\itemcollect.psi",
                                                   "graphics\\shipsmoke.psi",
                                                   "graphics\\missilephoton.psi",
                                                   "graphics\\missilephotonfly.psi",
                                                   "graphics\\missileelectric.psi",
                                                   "graphics\\draintank.psi",
                                                   "graphics\\missiledron.psi",
                                                   "graphics\\missiledeathstar.psi",
                                                   "graphics\\missileplasma.psi",
                                                   "graphics\\missilemine.psi",
                                                   "graphics\\missilepositron.psi",
                                                   "graphics\\missilepositronfly.psi",
                                                   "graphics\\turion.psi",
                                                   "graphics\\heal.psi",
                                                   "graphics\\morf.psi",
                                                   "graphics\\missileemp.psi",
                                                   "graphics\\missiledragon.psi",
                                                   "graphics\\missilenuclear.psi",
                                                   "graphics\\achi.psi",
                                                   "graphics\\achifly.psi"};
    return files;
}

const std::vector<std::string>& SoundFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f = {"logo.wav",
                                      "button.wav",
                                      "buttonbeep.mp3",
                                      "buttonnone.mp3",
                                      "ask.wav",
                                      "drop.wav",
                                      "armor.wav",
                                      "warningenergy.wav",
                                      "warningconstruct.wav",
                                      "radar.wav",
                                      "laser.mp3",
                                      "laserattack.wav",
                                      "bomb.mp3",
                                      "bombattack.wav",
                                      "deathray.mp3",
                                      "photon.mp3",
                                      "electric.wav",
                                      "electricshock.wav",
                                      "dron.mp3",
                                      "dronattack.wav",
                                      "kamikadze.wav",
                                      "deathstar.wav",
                                      "deathstarattack.wav",
                                      "plasma.wav",
                                      "plasmaattack.wav",
                                      "mine.wav",
                                      "mineattack.wav",
                                      "positron.wav",
                                      "positronattack.wav",
                                      "emp.mp3",
                                      "empattack.wav",
                                      "dragon.wav",
                                      "dragonattack.wav",
                                      "dragonattackjump.wav",
                                      "nuclear.wav",
                                      "nuclearattack.wav",
                                      "turion.wav",
                                      "enemykill.wav",
                                      "boss.wav",
                                      "death.mp3",
                                      "itemcollect.mp3",
                                      "itemrepair.mp3",
                                      "shieldoff.wav",
                                      "shieldon.wav",
                                      "shieldattack.wav",
                                      "draintank.wav",
                                      "heal.wav",
                                      "morf.wav",
                                      "achi.wav",
                                      "musictitle.mp3",
                                      "musicnew.mp3",
                                      "musicgo.mp3",
                                      "musicnext.mp3"};
        for (int i = 1; i <= 17; i++) f.push_back("effect" + std::to_string(i) + ".wav");
        for (std::string& s : f) s = "sound\\" + s;
        return f;
    }();
    return files;
}

std::vector<std::string> CatalogueFiles() {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        if (seen.insert(d->file).second)
            files.push_back(d->file);
    }
    return files;
}

std::string Entry(const std::string& gameName) {
    std::string s = gameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool IsLoop(const std::string& file) {
    return file == "sound\\musictitle.mp3" || file == "sound\\musicnew.mp3";
}

void LengthBounds(const std::string& file, double* lo, double* hi) {
    if (IsLoop(file)) {
        *lo = 30, *hi = 120;
    } else if (file == "sound\\musicgo.mp3" || file == "sound\\musicnext.mp3") {
        *lo = 1, *hi = 8;
    } else if (file.rfind("sound\\effect", 0) == 0) {
        *lo = 1, *hi = 4;
    } else {
        *lo = 0.02, *hi = 3;
    }
}

bool ReadEntry(const std::string& pack, const std::string& entry, const std::string& password,
               std::vector<unsigned char>* bytes) {
    int err = 0;
    zip_t* zip = zip_open(pack.c_str(), ZIP_RDONLY, &err);
    if (!zip)
        return false;
    bool ok = false;
    zip_stat_t st;
    zip_file_t* f = nullptr;
    if (zip_stat(zip, entry.c_str(), 0, &st) == 0 &&
        (f = zip_fopen_encrypted(zip, entry.c_str(), 0, password.c_str())) != nullptr) {
        bytes->assign(st.size, 0);
        zip_int64_t got = zip_fread(f, bytes->data(), st.size);
        unsigned char extra;
        zip_int64_t tail = zip_fread(f, &extra, 1);
        ok = zip_fclose(f) == 0 && got == zip_int64_t(st.size) && tail == 0;
    }
    zip_discard(zip);
    return ok;
}
