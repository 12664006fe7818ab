#pragma once
// Keeps the process from opening any more files while it lives: a read that fails for root too,
// where permission bits do not stop one.
#include <sys/resource.h>
#include <unistd.h>

namespace tessellon::testing {

class NoMoreOpenFiles {
public:
    NoMoreOpenFiles() {
        getrlimit(RLIMIT_NOFILE, &previous_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoMoreOpenFiles() { setrlimit(RLIMIT_NOFILE, &previous_); }
    NoMoreOpenFiles(const NoMoreOpenFiles&) = delete;
    NoMoreOpenFiles& operator=(const NoMoreOpenFiles&) = delete;

private:
    rlimit previous_{};
};

}  // namespace tessellon::testing
