// SIGTERM and SIGINT end the game while a message box shows (see box_signals.h).
#include "engine/backend/box_signals.h"

#include <pthread.h>
#ifndef __EMSCRIPTEN__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <mutex>

namespace {

constexpr int kSignals[2] = {SIGTERM, SIGINT};

// The process showing a box, or 0; read in a forked child, where only its value counts.
volatile sig_atomic_t g_boxShower = 0;

// Ends the process as the signal would have without a handler: the shell that started the game
// sees it killed by SIGTERM or SIGINT. Only async-signal-safe calls.
void EndBySignal(int signal) {
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action ends the process
}

// In a child forked while a box shows: it dies with the game. The game may have ended between
// the fork and this, which the parent's number then tells.
void FollowTheShower() {
    const pid_t shower = pid_t(g_boxShower);
    if (shower == 0)
        return;
#ifndef __EMSCRIPTEN__  // a web page forks no box of its own
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (getppid() != shower)
        _exit(1);
}

}  // namespace

hgeBoxSignals::hgeBoxSignals() {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, FollowTheShower); });
    g_boxShower = sig_atomic_t(getpid());
    struct sigaction end = {};
    end.sa_handler = EndBySignal;
    sigemptyset(&end.sa_mask);
    for (int k = 0; k < 2; ++k) sigaction(kSignals[k], &end, &saved_[k]);
}

hgeBoxSignals::~hgeBoxSignals() {
    for (int k = 0; k < 2; ++k) sigaction(kSignals[k], &saved_[k], nullptr);
    g_boxShower = 0;
}
