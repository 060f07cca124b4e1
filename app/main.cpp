// The game's entry: start up, run the frame loop, shut down; the exit code is always 0.
#include "app/game_state.h"
#include "app/startup.h"

int main() {
    NewGameState();
    if (StartUp()) RunLoop();
    ShutDown();
    return 0;
}
