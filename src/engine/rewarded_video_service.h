#pragma once
// What the game asks of a rewarded-video service: start with the game's identifier, whether a
// placement has a video ready, and showing it with a callback that tells how it ended.
#include <functional>
#include <string>

namespace tessellon::engine {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Ends with one call of the options' callback (at once, Failed, when nothing is ready).
    virtual void Show(const std::string& placement, ShowOptions options) = 0;
    // A video covers the game now: taps and keys are its own.
    virtual bool Showing() const = 0;
};

}  // namespace tessellon::engine
