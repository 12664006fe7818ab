/*
 * Serves rewarded videos with one reused card and one deadline, readyAt_, compared with game time.
 * Initialize sets the deadline, Show opens the card once it has passed, and the card's closing
 * callback sets the next one before it reports the result. Until Initialize has run, the deadline
 * is infinite and Show opens nothing.
 */
#include "scene/house_rewarded_videos.h"

#include <iterator>
#include <limits>
#include <utility>

#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/translations.h"
#include "scene/advert_card.h"

namespace tessellon {
namespace {
constexpr const char* kTips[] = {
    N_("A merge that makes another\nis a combo: chains pay more coins."),
    N_("Undo takes back your last move\nand the batch it brought."),
    N_("Out of room? The hammer breaks\na few cells at random."),
    N_("Every field keeps its own game:\nleave it, and it waits for you."),
};
}  // namespace

HouseRewardedVideos::HouseRewardedVideos(engine::SceneObject& layer, float loadSeconds, int32_t videoSeconds)
    : layer_(layer), loadSeconds_(loadSeconds), videoSeconds_(videoSeconds),
      readyAt_(std::numeric_limits<double>::infinity()) {}

void HouseRewardedVideos::Initialize(const std::string& gameId) {
    engine::Log::Info("rewarded videos for " + gameId);
    Reload();
}

void HouseRewardedVideos::Reload() { readyAt_ = engine::GameTime::timePrecise() + loadSeconds_; }

// The placement is ignored. Showing() is needed because readyAt_ stays in the past while a card is
// open, until its end calls Reload.
bool HouseRewardedVideos::IsReady(const std::string&) const {
    return !Showing() && engine::GameTime::timePrecise() >= readyAt_;
}

bool HouseRewardedVideos::Showing() const { return card_ && card_->Shown(); }

void HouseRewardedVideos::Show(const std::string& placement, engine::ShowOptions options) {
    if (!IsReady(placement)) {
        if (options.resultCallback) options.resultCallback(engine::ShowResult::Failed);
        return;
    }
    if (!card_) {
        card_ = &AdvertCard::Build(layer_, "RewardedVideo", "SkipAd", N_("Skip, no reward"));
        card_->length = videoSeconds_;
    }
    const char* tip = kTips[shown_++ % std::size(kTips)];
    // Reload comes first, so a callback that asks IsReady already meets the new wait: with
    // loadSeconds 3, a video ending at 20 is ready from 23.
    card_->Open(N_("A SHORT BREAK"), tip, [this, done = std::move(options.resultCallback)](bool finished) {
        Reload();
        if (done) done(finished ? engine::ShowResult::Finished : engine::ShowResult::Skipped);
    });
}

}  // namespace tessellon
