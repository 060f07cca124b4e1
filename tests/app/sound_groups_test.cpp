// The game's four music tracks take the player's music volume and every other sound the effects
// volume, from the real start-up and packs.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/app/game_fixture.h"

namespace {

// The mixer volume of the last play of a file in the log; -1 when it was not played.
int MixerVolumeOf(hgeHeadless* head, const std::string& file) {
    int volume = -1;
    for (const hgeSoundLogEntry& e : head->SoundLog())
        if (e.file == file)
            volume = e.mixerVolume;
    return volume;
}

}  // namespace

TEST_F(GameTest, TheMusicTracksAndTheEffectsFollowTheirOwnVolumes) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("kosmar_groups_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "settings.txt") << "volume 100\nmusic 50\neffects 0\n";
    hgeUseSettingsFolder(folder.c_str());
    const bool started = Start();
    hgeUseSettingsFolder(nullptr);
    ASSERT_TRUE(started);
    ReachTitle();
    EXPECT_EQ(MixerVolumeOf(head, "sound\\musictitle.mp3"), 64);  // half of 128
    head->ClearLogs();
    head->SetMousePos(480, 380);  // over "New": the button sound, an effect
    Step(2);
    EXPECT_EQ(MixerVolumeOf(head, "sound\\button.wav"), 0);
    ReachReadyDialog("Tarnwillow");
    EXPECT_EQ(MixerVolumeOf(head, "sound\\musicgo.mp3"), 35);  // played at 55, half of that
    fs::remove_all(folder);
}
