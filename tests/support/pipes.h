// Named pipes with the other end kept busy by a thread, so that a reader or a writer that opens
// one as a file (and would wait there for ever) goes on, and a test fails by its outcome instead
// of hanging.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

// Feeds a named pipe: opens it for writing (which waits for a reader), writes the bytes and
// closes it, again and again until stopped. A reader that opens the pipe and waits for a writer
// is thus never left waiting, and reads the bytes as if they were a file.
class PIPE_FEEDER {
  public:
    PIPE_FEEDER(std::string path, std::string bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)), thread_([this] { Run(); }) {}
    ~PIPE_FEEDER() {
        stop_ = true;
        // A reader of our own releases the feeder if it waits in its open.
        int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (reader >= 0)
            ::close(reader);
    }

  private:
    void Run() {
        // A reader that closes early makes the write fail, not kill the test.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!stop_) {
            int file = ::open(path_.c_str(), O_WRONLY);
            if (file < 0)
                return;
            if (::write(file, bytes_.data(), bytes_.size()) < 0) {
                // the reader had gone: nothing to do
            }
            ::close(file);
        }
    }
    std::string path_, bytes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Drains a named pipe: opens it for reading (which waits for a writer) and reads until the writer
// closes, again and again until stopped; what it read is counted. A writer that opens the pipe
// as a file is thus never left waiting.
class PIPE_DRAINER {
  public:
    explicit PIPE_DRAINER(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~PIPE_DRAINER() {
        stop_ = true;
        // A writer of our own releases the drainer if it waits in its open (the name must still
        // lead to the pipe: give it a second name when the test renames it).
        while (!done_) {
            int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            std::this_thread::yield();
        }
        thread_.join();
    }
    long BytesRead() const { return read_; }

  private:
    void Run() {
        while (!stop_) {
            int file = ::open(path_.c_str(), O_RDONLY);
            if (file < 0)
                break;
            char buffer[4096];
            for (ssize_t n; (n = ::read(file, buffer, sizeof buffer)) > 0;) read_ += n;
            ::close(file);
        }
        done_ = true;
    }
    std::string path_;
    std::atomic<bool> stop_{false}, done_{false};
    std::atomic<long> read_{0};
    std::thread thread_;
};
