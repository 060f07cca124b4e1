// While a message box shows, SIGTERM and SIGINT end the game and the box's own process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/backend/box_signals.h"

namespace {

void Noted(int) {}

// SDL's handlers only note SIGTERM and SIGINT for its event queue; the process goes on.
void NoteSignalsAsSdlDoes() {
    struct sigaction noted = {};
    noted.sa_handler = Noted;
    sigemptyset(&noted.sa_mask);
    sigaction(SIGTERM, &noted, nullptr);
    sigaction(SIGINT, &noted, nullptr);
}

// Whether the process is gone, a zombie, or has SIGKILL waiting: ended either way, without
// waiting for it (it is not the test's child).
bool Ended(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return true;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("State:", 0) == 0 && line.find_first_of("ZX", 6) != std::string::npos)
            return true;
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
            const unsigned long long pending = std::stoull(line.substr(7), nullptr, 16);
            if ((pending >> (SIGKILL - 1)) & 1)
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(BoxSignals, ASignalEndsTheGameAndTheBoxItsLibraryForked) {
    for (int signal : {SIGTERM, SIGINT}) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            // The game: SDL's handlers, the guard, then the box in a child, and a wait. SDL
            // waits for the box again when a handler that returns cuts the wait short, which
            // would hang the test on a fault; this wait ends at the first signal handled (held
            // back until the wait begins), and the game then says so by ending well.
            close(channel[0]);
            NoteSignalsAsSdlDoes();
            hgeBoxSignals guard;
            sigset_t held, open;
            sigemptyset(&held);
            sigaddset(&held, signal);
            sigprocmask(SIG_BLOCK, &held, &open);
            if (fork() == 0) {
                // The box, past whatever a fork sets up in the child: it tells its number.
                const pid_t self = getpid();
                (void)!write(channel[1], &self, sizeof self);
                close(channel[1]);
                for (;;) pause();
            }
            close(channel[1]);
            sigdelset(&open, signal);
            sigsuspend(&open);
            _exit(0);  // the signal was handled and the game went on
        }
        close(channel[1]);
        pid_t box = 0;
        const bool told = read(channel[0], &box, sizeof box) == ssize_t(sizeof box);
        close(channel[0]);
        if (told)
            kill(game, signal);
        else
            kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(told);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        // The box's process was told to die as the game ended, before the game could be waited
        // for.
        EXPECT_TRUE(Ended(box)) << strsignal(signal);
        kill(box, SIGKILL);  // nothing outlives the test, whatever it found
    }
}

TEST(BoxSignals, TheHandlersBeforeTheBoxComeBackAfterIt) {
    struct sigaction before = {}, during = {}, after = {}, noted = {};
    noted.sa_handler = Noted;
    sigemptyset(&noted.sa_mask);
    sigaction(SIGTERM, &noted, &before);
    {
        hgeBoxSignals guard;
        sigaction(SIGTERM, nullptr, &during);
    }
    sigaction(SIGTERM, nullptr, &after);
    sigaction(SIGTERM, &before, nullptr);
    EXPECT_NE(during.sa_handler, Noted);
    EXPECT_EQ(after.sa_handler, Noted);
}
