// Player comfort the engine gives every game: pause, key help and the volume keys.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/backend/engine_impl.h"
#include "engine/backend/overlay_font.h"
#include "engine/larger_text.h"

namespace {

std::optional<std::string> g_settingsFolder;

// The volume keys move the level by this many percent.
constexpr int kVolumeStep = 10;
// How long the level shows in the corner after a change, in seconds.
constexpr float kBadgeSeconds = 1.0f;
// Top of the level's box: below the game's top lines (the targets count at 5 and the squadron
// text at 25, in a font about 10 tall), so the level hides neither.
constexpr float kBadgeTop = 48;
// Alpha of the black laid over the stopped game's picture and behind the volume level.
constexpr uint32_t kDim = 0xA0000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFFB0B0B0;

// The key help: what to press, and what it does.
struct HelpRow {
    const char* keys;
    const char* action;
};
// keys, action
constexpr HelpRow kKeyboardHelp[] = {
    {"RIGHT BUTTON (HELD)", "STEER TO THE POINTER"},
    {"LEFT BUTTON", "PRIME FIRE, CLICK MENUS"},
    {"ARROWS, W A S D", "MOVE"},
    {"CTRL, SHIFT, X", "PRIME FIRE"},
    {"SPACE, - OR .", "SECONDARY FIRE"},
    {"ESCAPE", "EXIT DIALOG"},
    {"Q (HELD)", "ENEMY LABELS"},
    {"F11", "FULLSCREEN"},
    {"PAUSE OR F3", "PAUSE"},
    {"F7 / F8", "VOLUME DOWN / UP"},
    {"F9", "SOUND OFF / ON"},
    {"F1", "THIS HELP"},
    {"F2", "SETTINGS: KEYS, PAD, SOUND"},
};
constexpr HelpRow kPadHelp[] = {
    {"LEFT STICK, D-PAD", "MOVE"},         {"A, RIGHT TRIGGER", "PRIME FIRE"},
    {"B, LEFT TRIGGER", "SECONDARY FIRE"}, {"RIGHT STICK", "POINTER"},
    {"X / Y", "LEFT / RIGHT CLICK"},       {"START", "EXIT DIALOG"},
    {"BACK (HELD)", "ENEMY LABELS"},
};
// The first ship has no recharge, so a new player who holds fire runs dry without knowing why:
// what energy pays for, how its warning sounds and looks, and where more comes from.
constexpr HelpRow kEnergyHelp[] = {
    {"MOVING, FIRING", "COST ENERGY"},
    {"AT 0", "NO MOVING, NO FIRING"},
    {"A QUARTER OR LESS", "ALARM EACH SECOND, RED BAR"},
    {"EACH BATTLE", "STARTS WITH FULL ENERGY"},
    {"NEUTRINO ITEMS", "RECHARGE IT IN FLIGHT"},
    {"ENERGY SUPPLIES", "HOLD MORE OF IT"},
};
// Rows of the key help, in game pixels: 26 apart for glyphs 21 tall, so three tables fit above
// the closing line with room to spare.
constexpr float kHelpRowStep = 26;

}  // namespace

void hgeUseSettingsFolder(const char* folder) {
    if (folder == nullptr)
        g_settingsFolder.reset();
    else
        g_settingsFolder = folder;
}

void HgeEngine::ChooseSettingsFolder() {
    if (g_settingsFolder.has_value()) {
        settingsFolder_ = *g_settingsFolder;
    } else if (headless_) {
        settingsFolder_.clear();  // tests never touch the player's own settings
    } else {
        char* folder = SDL_GetPrefPath("", "kosmar");
        settingsFolder_ = folder != nullptr ? folder : "";
        SDL_free(folder);
    }
    while (settingsFolder_.size() > 1 && settingsFolder_.back() == '/') settingsFolder_.pop_back();
}

// ---- keys -------------------------------------------------------------------------------

bool HgeEngine::ComfortKey(int key, bool repeat) {
    switch (key) {
        case hgeKey::F7:
            ChangeVolume(-kVolumeStep);
            return true;
        case hgeKey::F8:
            ChangeVolume(kVolumeStep);
            return true;
        case hgeKey::F9:
            if (!repeat)
                ToggleMute();
            return true;
        case hgeKey::F11:
            if (!repeat)
                ToggleFullscreen();
            return true;
        default:
            break;
    }
    // The settings screen takes its input before it is translated (engine_settings.cpp).
    if (settingsShown_)
        return true;
    if (helpShown_) {
        // Any key ends the help, and does nothing else.
        if (!repeat) {
            helpShown_ = false;
            if (!paused_)
                LeaveStop();
        }
        return true;
    }
    if (helpRequested_) {
        // A key that comes before the help could show ends it as well.
        if (!repeat)
            helpRequested_ = false;
        return true;
    }
    if (key == hgeKey::Pause || key == hgeKey::F3) {
        if (repeat)
            return true;
        if (paused_) {
            paused_ = false;
            LeaveStop();
        } else {
            pauseRequested_ = !pauseRequested_;
        }
        return true;
    }
    if (key == hgeKey::F1) {
        if (repeat)
            return true;
        if (paused_)
            helpShown_ = true;
        else
            helpRequested_ = true;
        return true;
    }
    if (key == hgeKey::F2) {
        if (repeat)
            return true;
        if (paused_)
            OpenSettings();
        else
            settingsRequested_ = true;
        return true;
    }
    // Presses after a pause or the help was asked for belong to the stopped game, not to the
    // frame that runs before it stops.
    return Stopped() || StopRequested();
}

// ---- stopping ---------------------------------------------------------------------------

void HgeEngine::EnterRequestedStop() {
    if (!StopRequested())
        return;
    paused_ = paused_ || pauseRequested_;
    helpShown_ = helpShown_ || helpRequested_;
    if (settingsRequested_)
        OpenSettings();
    pauseRequested_ = helpRequested_ = settingsRequested_ = false;
    // The output fades out over a few milliseconds; the sounds stop once it is silent
    // (SettleSounds), so nothing is cut mid-wave.
    if (audioOpen_ && master_ != nullptr && !soundsPaused_) {
        master_->SetAudible(false);
        pausePending_ = true;
    } else if (audioOpen_) {
        Mix_Pause(-1);
    }
    soundsPaused_ = true;
}

void HgeEngine::LeaveStop() {
    // Resumed under the silent output, then faded in; a pause that had not yet stopped the
    // sounds only fades back.
    if (audioOpen_ && !pausePending_)
        Mix_Resume(-1);
    pausePending_ = false;
    if (master_ != nullptr)
        master_->SetAudible(true);
    soundsPaused_ = false;
    if (still_ != nullptr)
        SDL_DestroyTexture(still_);
    still_ = nullptr;
}

void HgeEngine::CaptureStill() {
    // The whole output as the window shows it, letterbox included, so it goes back unscaled.
    int w = 0, h = 0;
    if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 ||
        h <= 0)
        return;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr)
        return;
    SDL_FillRect(pixels, nullptr, 0xFF000000);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                             pixels->pitch) == 0) {
        still_ = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (still_ != nullptr)
            SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
    }
    SDL_FreeSurface(pixels);
}

void HgeEngine::ShowStoppedScreen(float seconds) {
    if (renderer_ == nullptr)
        return;
    FlushBatch();
    // The kept picture covers the whole output; the logical size goes off while it is copied.
    if (!headless_)
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (still_ != nullptr)
        SDL_RenderCopy(renderer_, still_, nullptr, nullptr);
    if (!headless_)
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
    const float w = float(width_), h = float(height_);
    DrawOverlayBox(0, 0, w, h, kDim);
    if (settingsShown_) {
        DrawSettingsScreen();
    } else if (helpShown_) {
        DrawOverlayText(w / 2, 40, 2, 5, "KEYS", kWhite);
        float y = 95;
        auto rows = [&](const auto& table) {
            for (const HelpRow& row : table) {
                DrawOverlayText(60, y, 0, 3, row.keys, kGrey);
                DrawOverlayText(460, y, 0, 3, row.action, kWhite);
                y += kHelpRowStep;
            }
        };
        auto heading = [&](const char* text) {
            y += 12;
            DrawOverlayText(w / 2, y, 2, 4, text, kWhite);
            y += 40;
        };
        rows(kKeyboardHelp);
        heading("ENERGY");
        rows(kEnergyHelp);
        heading("GAMEPAD");
        rows(kPadHelp);
        DrawOverlayText(w / 2, h - 60, 2, 3, "PRESS ANY KEY TO GO ON", kGrey);
    } else {
        DrawOverlayText(w / 2, h / 2 - 60, 2, 8, "PAUSED", kWhite);
        DrawOverlayText(w / 2, h / 2 + 30, 2, 3, "PRESS PAUSE OR F3 TO RESUME", kWhite);
        DrawOverlayText(w / 2, h / 2 + 70, 2, 3, "F1: KEYS", kGrey);
    }
    DrawVolumeBadge(seconds);
    if (headless_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

// ---- overlay drawing --------------------------------------------------------------------

void HgeEngine::DrawOverlayBox(float x, float y, float w, float h, uint32_t color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color),
                           Uint8(color >> 24));
    SDL_FRect box{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &box);
}

void HgeEngine::DrawOverlayText(float x, float y, int align, int scale, const std::string& text,
                                uint32_t color) {
    if (headless_)
        textLog_.push_back({"(engine)", x, y, align, text, color});
    const float pixel = float(scale);
    const float advance = pixel * (kOverlayGlyphWidth + 1);
    const float width = advance * float(text.size()) - pixel;
    if (align == 1)
        x -= width;
    else if (align == 2)
        x -= width / 2;
    std::vector<SDL_FRect> dots;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = hgeOverlayGlyph(text[i]);
        for (int row = 0; row < kOverlayGlyphHeight; ++row) {
            for (int col = 0; col < kOverlayGlyphWidth; ++col) {
                if ((rows[row] >> (kOverlayGlyphWidth - 1 - col)) & 1)
                    dots.push_back({x + advance * float(i) + pixel * float(col),
                                    y + pixel * float(row), pixel, pixel});
            }
        }
    }
    if (dots.empty())
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(color >> 16), Uint8(color >> 8), Uint8(color),
                           Uint8(color >> 24));
    SDL_RenderFillRectsF(renderer_, dots.data(), int(dots.size()));
}

void HgeEngine::DrawVolumeBadge(float seconds) {
    DrawSettingsNotice(seconds);
    if (badgeSeconds_ <= 0 || renderer_ == nullptr)
        return;
    badgeSeconds_ -= seconds;
    const std::string text =
        volume_.muted ? "SOUND OFF" : "VOLUME " + std::to_string(volume_.level) + "%";
    constexpr int kScale = 3;
    const float textWidth = float(text.size() * (kOverlayGlyphWidth + 1) - 1) * kScale;
    const float right = float(width_) - 16;
    DrawOverlayBox(right - textWidth - 12, kBadgeTop, textWidth + 24,
                   kOverlayGlyphHeight * kScale + 24, kDim);
    DrawOverlayText(right, kBadgeTop + 12, 1, kScale, text, kWhite);
}

// ---- volume -----------------------------------------------------------------------------

int HgeEngine::MixerVolume(int gameVolume, int group) const {
    if (volume_.muted)
        return 0;
    const int groupLevel = group == hgeSoundGroup::Music ? volume_.music : volume_.effects;
    return (std::clamp(gameVolume, 0, 100) * volume_.level * std::clamp(groupLevel, 0, 100) *
                MIX_MAX_VOLUME +
            500000) /
           1000000;
}

void HgeEngine::ChangeVolume(int step) {
    volume_.level = std::clamp(volume_.level + step, 0, 100);
    volume_.muted = false;
    ApplyVolume();
    SaveSettings();
    badgeSeconds_ = kBadgeSeconds;
}

void HgeEngine::ToggleMute() {
    volume_.muted = !volume_.muted;
    ApplyVolume();
    SaveSettings();
    badgeSeconds_ = kBadgeSeconds;
}

void HgeEngine::ApplyVolume() {
    // Sounds already playing (the looping music) follow the new level at once.
    if (!audioOpen_ || !realSound_)
        return;
    for (std::size_t channel = 0; channel < channelVolumes_.size(); ++channel)
        SetChannelVolume(
            int(channel), channelVolumes_[channel],
            channel < channelGroups_.size() ? channelGroups_[channel] : hgeSoundGroup::Effects);
}

void hgeSetLargerText(HGE* hge, bool on) {
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->SetLargerText(on);
}

bool hgeLargerText(HGE* hge) {
    return hge != nullptr && static_cast<HgeEngine*>(hge)->LargerText();
}
