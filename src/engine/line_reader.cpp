/*
 * Splits a descriptor's bytes into lines through one fixed buffer. Next takes bytes up to a line
 * feed and calls Fill when the buffer is used up; Fill waits for input or a stop and hands back
 * the reason when it gets no bytes. Skipping and the end of input are remembered between calls.
 */
#include "engine/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/stop_signal.h"

namespace tessellon::engine {

LineReader::Result LineReader::Next(std::string& line) {
    line.clear();
    for (;;) {
        const char* unread = buffer_.data() + start_;
        const char* unreadEnd = buffer_.data() + end_;
        const char* feed = std::find(unread, unreadEnd, '\n');
        const size_t length = static_cast<size_t>(feed - unread);
        const bool found = feed != unreadEnd;
        // Checked before appending, so the line never outgrows the limit: 16384 bytes pass, 16385
        // are refused.
        if (!skipping_ && line.size() + length > longestLine) {
            skipping_ = true;  // the rest of the line is passed over at the next call
            line.clear();
            return Result::TooLong;
        }
        if (!skipping_) line.append(unread, length);
        start_ += length + (found ? 1 : 0);
        // The line feed ending a refused line clears the flag, and reading goes on with the line
        // after it.
        if (found && std::exchange(skipping_, false)) continue;
        if (found) return Result::Line;
        Result why = Result::End;
        if (!Fill(why)) {
            if (why == Result::End && !line.empty()) return Result::Line;  // a last line without a line feed
            return why;
        }
    }
}

bool LineReader::Fill(Result& why) {
    // Next has consumed the whole buffer before it calls here, so no unread bytes are lost.
    start_ = end_ = 0;
    if (ended_) {
        why = Result::End;
        return false;
    }
    // Waiting in poll rather than in read: a stop that comes just before the wait still ends it.
    pollfd waits[] = {{fd_, POLLIN, 0}, {StopSignal::WakeDescriptor(), POLLIN, 0}};
    for (;;) {
        if (StopSignal::Requested()) {
            why = Result::Stopped;
            return false;
        }
        if (::poll(waits, waits[1].fd >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) continue;
        // Back to the top, which reports the stop before anything is read.
        if (StopSignal::Requested()) continue;
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            end_ = static_cast<size_t>(n);
            return true;
        }
        if (n == 0) {
            ended_ = true;
            why = Result::End;
            return false;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
            error_ = std::strerror(errno);
            why = Result::Failed;
            return false;
        }
    }
}

}  // namespace tessellon::engine
