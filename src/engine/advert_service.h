#pragma once
// What the game asks of a banner and interstitial advertising service: requests, interstitials for
// an ad unit (load, ask whether loaded, show) and banners of a size at a place on the screen.
#include <memory>
#include <string>

namespace tessellon::engine {

// An advert request; the game sets no options.
struct AdRequest {};

// Standard: the service's usual banner; Smart: one that spans the width of the screen.
enum class BannerSize { Standard, Smart };
enum class AdPosition { Bottom, BottomLeft, BottomRight };

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class Banner {
public:
    virtual ~Banner() = default;
    virtual void Load(const AdRequest& request) = 0;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    AdRequest BuildRequest() const { return {}; }
    virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnit) = 0;
    virtual std::unique_ptr<Banner> CreateBanner(const std::string& adUnit, BannerSize size, AdPosition position) = 0;
    // A full-screen advert covers the game now: taps and keys are its own.
    virtual bool Showing() const = 0;
};

}  // namespace tessellon::engine
