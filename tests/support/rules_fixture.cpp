// The rules fixture: a headless engine, fresh scenes and catalogues, and one tiny sound per file.
#include "tests/support/rules_fixture.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "achievements/achievements.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/outfitting.h"
#include "ship/ship.h"

namespace {

// A WAV of 80 samples of 8-bit mono at 8000 Hz: enough for the mixer to accept it.
std::vector<char> TinyWav() {
    const int samples = 80;
    std::vector<char> w;
    auto put32 = [&w](uint32_t v) {
        // The low byte goes first, as RIFF wants: 116 is stored as the bytes 116, 0, 0, 0.
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&w](uint16_t v) {
        w.push_back(static_cast<char>(v & 0xFF));
        w.push_back(static_cast<char>(v >> 8));
    };
    // Copies exactly four characters and no terminator, so "fmt " needs its trailing space.
    auto tag = [&w](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF");
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header and the samples, here 116.
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(8000);
    // Bytes per second: 8000 samples of one channel at one byte each, so it equals the sample rate
    // above.
    put32(8000);
    put16(1);
    put16(8);
    tag("data");
    put32(samples);
    // Unsigned 8-bit sound rests at 128, so the samples swing between 108 and 148. Their even
    // count spares the data chunk a padding byte.
    for (int i = 0; i < samples; ++i) w.push_back(static_cast<char>(128 + (i % 2 ? 20 : -20)));
    return w;
}

std::string SlashName(const char* gameName) {
    std::string s = gameName;
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

}  // namespace

void RulesTest::SetUp() {
    // Comes first because the steps below fill in the state it makes; a later call would leave the
    // game without its engine and scenes.
    NewGameState();
    hgeUseHeadless(true, 0);
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    head = hge->Headless();
    ASSERT_NE(head, nullptr);
    hge->System_SetState(hgeState::Sound, true);
    ASSERT_TRUE(hge->System_Initiate());
    head->SetDrawQuads(false);
    game->hge = hge;
    game->gameScene = new QELT;
    game->backgroundScene = new QELT;
    game->effects.Attach(hge, game->gameScene, game->particles, SECONDS_PER_FRAME);

    // Each sound is loaded from a file named as in the game, so the log names it.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes that run side by side out of each other's folder.
    soundFolder_ = (std::filesystem::temp_directory_path() /
                    ("kosmar-rules-" + std::to_string(::getpid()) + "-" + info->name()))
                       .string();
    std::filesystem::create_directories(soundFolder_ + "/sound");
    const std::vector<char> wav = TinyWav();
    for (int i = 0; i < SOUND_COUNT; ++i) {
        const std::string path = soundFolder_ + "/" + SlashName(SOUND_FILES[i]);
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before Effect_Load reads it.
        std::ofstream(path, std::ios::binary).write(wav.data(), std::streamsize(wav.size()));
        game->sounds[i] = hge->Effect_Load(path.c_str(), 0);
        ASSERT_NE(game->sounds[i], 0u) << path;
    }
}

void RulesTest::TearDown() {
    DeleteGameState();  // the scenes and their sprites go before the engine
    // TearDown runs even when an assertion stopped SetUp early, so there may be no engine here.
    if (hge != nullptr) {
        for (HTEXTURE t : textures_) hge->Texture_Free(t);
        hge->System_Shutdown();
        hge->Release();
    }
    hge = nullptr;
    head = nullptr;
    std::error_code ignored;
    // With an error code passed in, a folder that can't be removed doesn't throw out of TearDown.
    std::filesystem::remove_all(soundFolder_, ignored);
}

QELT_GRAPHICS* RulesTest::AddGraphics(const std::string& name, int w, int h,
                                      std::vector<GRAPHICS_CIRCLE_DEF> circles, float hotX,
                                      float hotY, bool background) {
    // Four bytes a pixel, all 0xFF: opaque white. The cast comes first so that the product is
    // reckoned in size_t.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0xFF);
    HTEXTURE t = hge->Texture_Create(rgba.data(), w, h);
    // Noted before the early return below, so TearDown frees the texture even when no record came
    // of it.
    textures_.push_back(t);
    QELT* scene = background ? game->backgroundScene : game->gameScene;
    QELT_GRAPHICS* g = scene->AddGraphics(name, t, 0, 0, float(w), float(h), 0, 0, 0);
    if (g == nullptr || g->sprite == nullptr)
        return g;
    // A negative coordinate asks for the centre, each axis by itself: width 64 with hotX -1 gives
    // 32, while 0 stays at the edge.
    g->sprite->SetHotSpot(hotX < 0 ? w * 0.5f : hotX, hotY < 0 ? h * 0.5f : hotY);
    for (const GRAPHICS_CIRCLE_DEF& c : circles) g->circles.AddCircle(c.x, c.y, c.radius);
    return g;
}

void RulesTest::AddCatalogueGraphics() {
    // The walk stops at the first row whose name begins with a zero byte; rows behind it would not
    // be added.
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0] != '\0'; ++d) {
        std::vector<GRAPHICS_CIRCLE_DEF> circles(d->circles, d->circles + d->circleCount);
        QELT_GRAPHICS* g = AddGraphics(d->name, d->width, d->height, circles, d->hotX, d->hotY,
                                       d->scene == GRAPHICS_SCENE_BACKGROUND);
        if (g != nullptr && g->sprite != nullptr)
            g->sprite->SetColor(d->color, -1);
    }
}

QELT_OBJECT* RulesTest::PlaceShip(float x, float y) {
    QELT* scene = game->gameScene;
    game->playerShip =
        scene->AddObject(game->shipName, scene->FindGraphics(game->shipName), x, y, 0);
    scene->SetDepth(game->playerShip, LAYER_SHIP);
    game->shipField =
        scene->AddObject(game->shipFieldName, scene->FindGraphics(game->shipFieldName), x, y, 0);
    scene->SetDepth(game->shipField, LAYER_SHIP_FIELD);
    game->shipField->visible = false;
    game->shipField->active = false;
    return game->playerShip;
}

void RulesTest::TakeInput() {
    game->input = hgeReadFrameInput(hge);
}

void RulesTest::TakeDialogs() {
    // Filled by position, so the order here must follow the fields of battleHold.
    game->battleHold = {game->dialogs[DIALOG_READY].visible, game->dialogs[DIALOG_COMPLETE].visible,
                        game->dialogs[DIALOG_CLEANED].visible};
}

// The member hides the game's function of the same name; without the leading :: below it would
// call itself for ever.
void RulesTest::UpdateShip(float dt) {
    TakeInput();
    TakeDialogs();
    ::UpdateShip(dt);
}

void RulesTest::UpdateOutfitting(float dt) {
    TakeInput();
    TakeDialogs();
    ::UpdateOutfitting(dt);
}

void RulesTest::BattleFrames(int n) {
    for (int i = 0; i < n; ++i) {
        // Taken here as well as in the two wrappers, because the rules further down run even when
        // the ship is gone or hidden.
        TakeInput();
        TakeDialogs();
        if (game->playerShip != nullptr && game->playerShip->visible) {
            UpdateOutfitting(SECONDS_PER_FRAME);
            UpdateShip(SECONDS_PER_FRAME);
        }
        UpdateDrops(SECONDS_PER_FRAME);
        UpdateAchievements(SECONDS_PER_FRAME);
        UpdateEnemies(SECONDS_PER_FRAME);
        TickWeaponCooldowns(SECONDS_PER_FRAME);
        UpdateMissiles(SECONDS_PER_FRAME);
        UpdateEffects(game->effects, game->playerShip);
        // Raised last, so all the rules of one pass see the same frame number.
        game->frameCounter += 1;
    }
}

int RulesTest::PlayCount(SOUND_ID sound) const {
    // The log holds the path in the scratch folder, so only its end is compared. The leading slash
    // keeps a longer file name with the same ending from matching.
    const std::string suffix = "/" + SlashName(SOUND_FILES[sound]);
    int n = 0;
    // The length is checked first: for a shorter path the subtraction would wrap round and compare
    // would throw.
    for (const hgeSoundLogEntry& e : head->SoundLog())
        if (e.file.size() >= suffix.size() &&
            e.file.compare(e.file.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++n;
    return n;
}

// One log entry has to match in sound, volume and pan together. A sound played at 35 and -47 isn't
// found by asking for 35 alone, since pan then defaults to 0.
bool RulesTest::Played(SOUND_ID sound, int volume, int pan) const {
    const std::string suffix = "/" + SlashName(SOUND_FILES[sound]);
    for (const hgeSoundLogEntry& e : head->SoundLog())
        if (e.file.size() >= suffix.size() &&
            e.file.compare(e.file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            e.volume == volume && e.pan == pan)
            return true;
    return false;
}
