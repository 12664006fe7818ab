#pragma once
// Contact texts and the settings of the link to our other games. The empty values are filled in
// per release.
#include <cstdint>
#include <string>

namespace tessellon {

class Config {
public:
    static constexpr const char* serverIp = "";
    static inline std::string websiteLink;
    static inline int32_t overriddenAdsRate = -1;
    static inline int32_t overriddenCrossPromoRate = -1;
    static inline int32_t gamesUpdateVersion = -1;
    static inline std::string emailAdress;
    static inline std::string complainsEmailSubject = "Tessellon sucks!";
    static inline std::string complainsEmailBody = "I don't like your game because ";
    static inline std::string regularEmailSubject = "Tessellon";
    static inline std::string regularEmailBody = "Hello, Quorvane Team! I want to say...";

    // "mailto:{0}?subject={1}&body={2}" with the address, subject and body, each percent-encoded.
    static std::string regularEmail();
    static std::string complainsEmail();
};

}  // namespace tessellon
