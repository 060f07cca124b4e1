// Player comfort the engine gives every game: the pause, the key help and the volume keys stop
// the game or change the sound; the player's screens (screens/) show them.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/backend/engine_impl.h"
#include "engine/larger_text.h"

namespace {

std::optional<std::string> g_settingsFolder;
hgePlayerScreens* g_playerScreens = nullptr;

// The volume keys move the level by this many percent.
constexpr int kVolumeStep = 10;
// Alpha of the black laid over the stopped game's picture.
constexpr uint32_t kDim = 0xA0000000;

}  // namespace

void hgeUseSettingsFolder(const char* folder) {
    if (folder == nullptr)
        g_settingsFolder.reset();
    else
        g_settingsFolder = folder;
}

void hgeUsePlayerScreens(hgePlayerScreens* screens) {
    g_playerScreens = screens;
}

void HgeEngine::ChooseScreens() {
    screens_ = g_playerScreens;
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

bool HgeEngine::ComfortKey(int input, bool repeat) {
    switch (hgeInput::ActionOf(input)) {
        case hgeAction::VolumeDown:
            ChangeVolume(-kVolumeStep);
            return true;
        case hgeAction::VolumeUp:
            ChangeVolume(kVolumeStep);
            return true;
        case hgeAction::Mute:
            if (!repeat)
                ToggleMute();
            return true;
        case hgeAction::Fullscreen:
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
    const int action = hgeInput::ActionOf(input);
    if (action == hgeAction::Pause) {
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
    if (action == hgeAction::KeyHelp) {
        if (repeat)
            return true;
        if (paused_)
            helpShown_ = true;
        else
            helpRequested_ = true;
        return true;
    }
    if (action == hgeAction::Settings) {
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
    DimPicture();
    if (screens_ != nullptr)
        screens_->DrawStopped(this, float(width_), float(height_),
                              settingsShown_ ? hgeStopReason::Settings
                              : helpShown_   ? hgeStopReason::KeyHelp
                                             : hgeStopReason::Pause,
                              *this);
    FlushBatch();
    DrawCornerNotes(seconds);
    if (headless_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

// ---- overlay drawing --------------------------------------------------------------------

void HgeEngine::DimPicture() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(kDim >> 16), Uint8(kDim >> 8), Uint8(kDim),
                           Uint8(kDim >> 24));
    SDL_FRect box{0, 0, float(width_), float(height_)};
    SDL_RenderFillRectF(renderer_, &box);
}

void HgeEngine::DrawCornerNotes(float seconds) {
    if (renderer_ == nullptr)
        return;
    hgeCornerNotes notes;
    if (noticeSeconds_ > 0 && !settingsShown_) {
        noticeSeconds_ -= seconds;
        notes.damagedFile = true;
    }
    if (badgeSeconds_ > 0) {
        badgeSeconds_ -= seconds;
        notes.volumeLevel = true;
        notes.volume = volume_;
    }
    if (screens_ != nullptr && (notes.damagedFile || notes.volumeLevel)) {
        screens_->DrawCorners(this, float(width_), notes);
        FlushBatch();
    }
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
