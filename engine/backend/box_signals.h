// While a message box shows, SIGTERM and SIGINT end the game instead of waiting for the box.
#pragma once

#include <signal.h>

// For as long as it lives, SIGTERM and SIGINT end the process by the signal's own default
// action, and a process forked meanwhile (the box SDL shows from a child of its own, or the
// dialog program it starts) is ended with it. SDL's own handlers only queue a quit event, which
// nobody reads while the box waits; SDL's wait for its child retries when a signal cuts it
// short, so neither process would ever end. One guard at a time, on the thread that shows the
// box.
class hgeBoxSignals {
  public:
    hgeBoxSignals();
    ~hgeBoxSignals();
    hgeBoxSignals(const hgeBoxSignals&) = delete;
    hgeBoxSignals& operator=(const hgeBoxSignals&) = delete;

  private:
    struct sigaction saved_[2] = {};  // SIGTERM's and SIGINT's handlers before, put back after
};
