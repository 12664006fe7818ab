/*
 * Turns SIGINT and SIGTERM into a stored signal number and a byte in a pipe, so that a blocked
 * poll wakes too. A StopWatch polls that pipe on its own thread and calls back at most once;
 * constructed before a successful Install, it starts no thread.
 */
#include "engine/stop_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace tessellon::engine {
namespace {

volatile std::sig_atomic_t requested = 0;
int wakePipe[2] = {-1, -1};

// Only what is safe in a signal handler: a flag and a write that never blocks.
void OnStop(int signal) {
    requested = signal;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    }
}

}  // namespace

void StopSignal::Install() {
    // A repeated call changes nothing, and without a pipe the signals keep their previous
    // handling.
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // The default action returns after one delivery: a second SIGINT ends the process.
    action.sa_flags = SA_RESETHAND;  // no SA_RESTART: a blocked wait returns to look at the flag
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignal::Requested() { return requested != 0; }
int StopSignal::Number() { return requested; }
std::string StopSignal::Name() { return requested == SIGINT ? "SIGINT" : requested == SIGTERM ? "SIGTERM" : "no signal"; }
int StopSignal::WakeDescriptor() { return wakePipe[0]; }

}  // namespace tessellon::engine

namespace tessellon::engine {

StopWatch::StopWatch(std::function<void()> wake) {
    if (StopSignal::WakeDescriptor() < 0 || ::pipe2(endPipe_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this, wake = std::move(wake)] {
        pollfd waits[] = {{StopSignal::WakeDescriptor(), POLLIN, 0}, {endPipe_[0], POLLIN, 0}};
        while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
        }
        // The stop byte stays unread here, leaving the pipe readable for other waiters.
        if (StopSignal::Requested() && waits[1].revents == 0) wake();
    });
}

StopWatch::~StopWatch() {
    if (thread_.joinable()) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(endPipe_[1], &byte, 1);
        // Waits for a running wake to return, so wake must not destroy its own watch.
        thread_.join();
    }
    for (int fd : endPipe_)
        if (fd >= 0) ::close(fd);
}

}  // namespace tessellon::engine
