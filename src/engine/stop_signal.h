#pragma once
// SIGINT and SIGTERM as a request to stop: the frame loop then quits the way closing the window does
// (so the game is saved), and a wait for script input ends at once. A second signal ends the
// process the system's way.
#include <functional>
#include <string>
#include <thread>

namespace tessellon::engine {

class StopSignal {
public:
    // Takes over both signals (once; later calls do nothing).
    static void Install();
    static bool Requested();
    // The signal that asked, 0 while none has.
    static int Number();
    static std::string Name();
    // A descriptor that becomes readable once a stop is requested (for poll); -1 before Install.
    static int WakeDescriptor();
};

// While it lives, a thread of its own calls wake once a stop is requested: a loop asleep in a
// platform wait that a signal does not end (the window's event wait) hears of the stop that way.
class StopWatch {
public:
    explicit StopWatch(std::function<void()> wake);
    ~StopWatch();
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

private:
    int endPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace tessellon::engine
