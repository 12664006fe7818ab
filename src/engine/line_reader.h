#pragma once
// Lines from a file descriptor (a script file, standard input), each at most longestLine bytes, read
// without ever holding more than that: an endless line is refused, not gathered. A wait for input
// ends at once when a stop signal comes (StopSignal).
#include <cstddef>
#include <string>
#include <vector>

namespace tessellon::engine {

class LineReader {
public:
    static constexpr size_t longestLine = 16 * 1024;

    enum class Result {
        Line,     // the next line, without its line feed
        TooLong,  // the next line is longer than longestLine; the next call passes over the rest of it
        End,
        Stopped,  // a stop signal came
        Failed,   // reading failed (a folder, an error of the device); error() says why
    };

    explicit LineReader(int fd) : fd_(fd) {}
    Result Next(std::string& line);
    const std::string& error() const { return error_; }

private:
    // Reads more into the buffer, waiting for input (or a stop); false at the end or on a failure.
    bool Fill(Result& why);

    int fd_;
    std::vector<char> buffer_ = std::vector<char>(longestLine);
    size_t start_ = 0, end_ = 0;  // the unread bytes of the buffer
    bool ended_ = false;
    bool skipping_ = false;  // in a line too long to take
    std::string error_;
};

}  // namespace tessellon::engine
