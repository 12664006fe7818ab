#pragma once
// Contact texts, the settings of the link to our other games and the advertising identifiers. The
// page and the address are the game's homepage and its contact on the same domain; a button whose
// target is left empty is not shown. The identifiers name the game's own house adverts.
#include <cstdint>
#include <string>

namespace tessellon {

class Config {
public:
    static constexpr const char* serverIp = "";
    static inline std::string websiteLink = "https://tessellon.org/";
    static inline int32_t overriddenAdsRate = -1;
    static inline int32_t overriddenCrossPromoRate = -1;
    static inline int32_t gamesUpdateVersion = -1;
    static inline std::string emailAdress = "contact@tessellon.org";
    static inline std::string complainsEmailSubject = "Tessellon sucks!";
    static inline std::string complainsEmailBody = "I don't like your game because ";
    static inline std::string regularEmailSubject = "Tessellon";
    static inline std::string regularEmailBody = "Hello, Quorvane Team! I want to say...";
    // Ad units of the banners, the interstitials and the rewarded videos, and the game's identifier at
    // the rewarded-video service.
    static inline std::string bannerID = "tessellon-house-banner";
    static inline std::string fullscreenID = "tessellon-house-interstitial";
    static inline std::string rewardvideoID = "tessellon-house-rewarded";
    static inline std::string videoServiceID = "tessellon-house";

    // "mailto:{0}?subject={1}&body={2}" with the address, subject and body, each percent-encoded.
    static std::string regularEmail();
    static std::string complainsEmail();
};

}  // namespace tessellon
