// Every sector the player flies, recorded into the player's replay folder, the last 20 of each
// area kept.
#pragma once

#include <string>

#include "app/replay_file.h"

// Replays kept per area; the oldest beyond it are deleted when a new one is written.
constexpr int REPLAYS_KEPT_PER_AREA = 20;

// The one folder replays live in: "replays" in the player's data folder (beside volume.txt).
// Empty when the game has none (a headless engine unless a test gives it one): then nothing is
// recorded.
std::string ReplayRootFolder();
// The area's own folder under it; the name is spelled so that no area can leave the root.
std::string ReplayFolder(const std::string& areaName);
// The replay written last, of any area; empty when there is none.
std::string LastReplayPath();

// This build's version and rules identity, as replay files name them.
std::string ReplayGameVersion();
std::string ReplayRulesIdentity();

// The C library's generator (rand, srand) whole, as REPLAY_LIBRARY_STATE_BYTES little-endian
// words, read without drawing from it and set back. False where that library's rand() cannot
// be read so (its state then is as it was): replays then seed it instead.
bool ReadLibraryGenerator(std::string* state);
bool SetLibraryGenerator(const std::string& state);

// Called by StartSector before it reads anything: the sector being left is written, and the
// state the new one starts from is taken (see docs/formats.md). The game is never changed by
// it: a sector entered by "Next sector" is kept as a save of the carried state and what that
// save does not keep (REPLAY_CARRIED), which playback puts back after loading the save.
void BeforeSectorStart(bool fromSave, bool rollback);
// Called once the sector stands (the ready dialog is up): the generators are noted as they
// stand (a C library whose state cannot be read is seeded afresh, its seed noted); the
// recording runs from the next frame.
void AfterSectorStart();
// Called first in every frame function: the input the frame reads joins the recording.
void RecordFrameInput(const hgeFrameInput& input);
// The sector is over (the screen changes, or the game shuts down): its recording is written.
// When the frame under way left the sector (a click on "Exit"), that frame is not part of it.
void FinishSectorRecording(bool dropFrameUnderWay);
// Frames recorded so far of the sector under way; 0 when none is being recorded.
int RecordedFrames();
// While a replay plays nothing is recorded.
void SuspendRecording(bool suspended);
