// Watching a recorded sector again: `kosmar --replay FILE`, and F5 on the title, sector-complete
// and sector-failed screens for the sector recorded last.
#pragma once

#include <string>

// F5: watch the sector recorded last.
constexpr int REPLAY_WATCH_KEY = 0x74;
// During playback: 1, 2 and 4 set the speed, Escape ends it. Pause (or F3) stops it as it stops
// the game.
constexpr int REPLAY_SPEED_KEYS[3] = {0x31, 0x32, 0x34};

// Plays the replay file from the next frame on (the frame function is then the playback's).
// False, with the reason for the player in *why, when the file is refused; nothing has changed
// then. Nothing is saved while it plays and the player's save files are never opened: the
// game's saves go to a scratch folder that is deleted afterwards.
bool PlayReplayFile(const std::string& path, std::string* why);
// F5: the sector recorded last; a refusal shows as the fading message with the refusal sound
// (in a message box on the title).
void PlayLastReplay();
// `--replay FILE` from the command line: played once the game's first frame comes; a refusal
// shows in a message box and the game goes on at the title.
void PlayReplayAtFirstFrame(const std::string& path);
// Called first by the game's frame function; true when it started a replay in this frame (the
// frame is then over).
bool StartPendingReplay();
// Whether the replay of the command line was refused since it was named; asking forgets it.
bool TakeCommandLineReplayRefusal();

// Whether a replay is playing, and whether it has played its last frame (the picture then
// holds until Escape).
bool ReplayPlaying();
bool ReplayFinished();
// 1, 2 or 4 frames of the recording per frame shown.
int ReplaySpeed();
// Ends the playback and returns where the player was (the title, or the sector-complete or
// sector-failed screen with the game as it stood).
void EndReplay();

// "REPLAY" and the speed over the picture while a replay plays; called by the render function.
void RenderReplayBadge();
