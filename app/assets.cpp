// The asset loaders: fonts, particle definitions and graphics from the graphics pack, sounds from
// the sound pack, in the fixed load order.
#include "app/assets.h"

#include <string_view>

#include "data/fonts.h"
#include "data/graphics_def.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_particle.h"
#include "scene/scene.h"
#include "world/game_state.h"

namespace {

// A shot is never drawn thinner than this many window pixels: the first laser is one game pixel
// wide, which a window smaller than the game's picture turns into a faint flicker. Two and a
// half, so that the quad covers two whole pixels wherever it falls (a span of exactly two can
// round down to one). Only the drawing widens; the shot's box and circles are the catalogue's.
constexpr float kShotLeastWindowPixels = 2.5f;

bool IsShot(const GRAPHICS_DEF& def) {
    return std::string_view(def.name).starts_with("missile ");
}

bool LoadFonts() {
    game->font = new hgeFont(FONT_LARGE.fntName);
    game->smallFont = new hgeFont(FONT_SMALL.fntName);
    // A font file that cannot be read gives a font that draws nothing; that is a failure too.
    return !game->font->IsLoaded() || !game->smallFont->IsLoaded();
}

bool LoadParticleDefinitions() {
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        std::size_t size = 0;
        void* data = game->hge->Resource_Load(PARTICLE_FILES[i], &size);
        if (data == nullptr)
            return true;
        bool parsed = hgeParseParticleInfo(data, size, &game->particles[i]);
        // The definition is copied out, so the block is not needed any more.
        game->hge->Resource_Free(data);
        if (!parsed)
            return true;
    }
    return false;
}

bool LoadOneGraphics(const GRAPHICS_DEF& def) {
    QELT* scene = def.scene == GRAPHICS_SCENE_BACKGROUND ? game->backgroundScene : game->gameScene;
    HTEXTURE texture = game->hge->Texture_Load(def.file, 0, false);
    QELT_GRAPHICS* g = scene->AddGraphics(def.name, texture, 0, 0, static_cast<float>(def.width),
                                          static_cast<float>(def.height), 0, 0, 0);
    if (g == nullptr || g->sprite == nullptr || g->sprite->GetTexture() == 0)
        return true;
    g->sprite->SetColor(def.color, -1);
    g->sprite->SetBlendMode(hgeBlend::AlphaBlend);
    g->sprite->SetHotSpot(def.hotX, def.hotY);
    if (IsShot(def))
        g->sprite->SetLeastWindowSize(kShotLeastWindowPixels);
    for (int c = 0; c < def.circleCount && c < GRAPHICS_MAX_CIRCLES; ++c)
        g->circles.AddCircle(def.circles[c].x, def.circles[c].y, def.circles[c].radius);
    return false;
}

}  // namespace

bool LoadGraphics() {
    if (LoadFonts())
        return true;
    if (LoadParticleDefinitions())
        return true;
    for (const GRAPHICS_DEF* def = GRAPHICS_TABLE; def->name[0] != '\0'; ++def)
        if (LoadOneGraphics(*def))
            return true;
    return false;
}

bool LoadSounds() {
    for (int i = 0; i < SOUND_COUNT; ++i) {
        game->sounds[i] = game->hge->Effect_Load(SOUND_FILES[i], 0);
        if (game->sounds[i] == 0)
            return true;
    }
    // The four tracks take the player's music volume; every other sound the effects volume.
    for (int music : {SND_MUSIC_TITLE, SND_MUSIC_NEW, SND_MUSIC_GO, SND_MUSIC_NEXT})
        game->hge->Effect_SetGroup(game->sounds[music], hgeSoundGroup::Music);
    return false;
}
