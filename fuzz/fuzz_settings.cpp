// Fuzz target: any bytes, read as the player's settings file, must give settings without a crash,
// a sanitizer report or a key standing for two actions; what they give must write and read back
// whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const hgeSettingsRead read = hgeParseSettings(bytes);
    const hgeKeyBindings& b = read.settings.bindings;
    for (int a = 0; a < hgeAction::Count; ++a) {
        for (int s = 0; s < kHgeKeysPerAction; ++s)
            if (b.Key(a, s) != 0 && b.ActionOfKey(b.Key(a, s)) != a)
                std::abort();
        if (b.Pad(a) >= 0 && b.ActionOfPad(b.Pad(a)) != a)
            std::abort();
    }
    const hgeSettingsRead back = hgeParseSettings(hgeSettingsText(read.settings));
    if (back.damaged || !(back.settings.bindings == b) ||
        back.settings.volume.level != read.settings.volume.level ||
        back.settings.volume.music != read.settings.volume.music ||
        back.settings.volume.effects != read.settings.volume.effects ||
        back.settings.volume.muted != read.settings.volume.muted ||
        back.settings.fullscreen != read.settings.fullscreen ||
        back.settings.windowSide != read.settings.windowSide)
        std::abort();
    return 0;
}
