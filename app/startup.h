// Program start-up and shutdown, split so that tests can run the real start-up in steps.
#pragma once

// Seeds the clock generator, creates and configures the engine, opens the packs, loads every
// asset, sets up the fixed dialogs and puts the logo up. False when the frame loop must not run
// (a message box has then told the player why). Makes a game state when there is none.
bool StartUp();
// The engine's frame loop, until the player quits or the window closes.
void RunLoop();
// Shuts the engine down and gives back the game's reference. Nothing is saved.
void ShutDown();

// The program's exit codes, so that a launcher or a script sees what the player was told. The
// player quit (or closed the window):
constexpr int GAME_EXIT_QUIT = 0;
// No display, or a pack that did not load: an error box (or, without a display, the error
// output) said why.
constexpr int GAME_EXIT_CANNOT_START = 1;
// The replay of the command line was refused (a box said why); the game went on at the title.
constexpr int GAME_EXIT_REPLAY_REFUSED = 2;

// The whole program: a fresh game state, start-up, the loop when start-up succeeded, shutdown.
// Returns the exit code. The command line may name a replay to watch ("--replay FILE"); other
// arguments are ignored.
int RunGame(int argc = 0, const char* const* argv = nullptr);
