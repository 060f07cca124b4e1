// The game's entry: start up, run the frame loop, shut down; the exit code is always 0.
#include "app/startup.h"

int main() {
    return RunGame();
}
