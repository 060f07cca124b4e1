// The game's entry: start up, run the frame loop, shut down; the exit code says whether the game
// could start (app/startup.h). The command line may name a replay to watch: `kosmar --replay FILE`.
#include "app/startup.h"

int main(int argc, char** argv) {
    return RunGame(argc, argv);
}
