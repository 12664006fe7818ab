#pragma once
// The share card: a capture of the game put on a layout of its own with a headline and the best
// score, drawn into a picture of the layout's camera size, written as "Screenshot.png" in the data
// folder and handed to the share step. While the card is made (two frames) the objects of
// `inactive` are hidden and the layout is shown; a second share asked for meanwhile is ignored, so
// two never share the capture, the file and the visibility changes.
//
// The objects of `inactive` are hidden by a fader of the share's own (nothing drawn, no button of
// theirs answers, yet a tap on them goes no further, as when they show), not by deactivating them: the screens keep their own showing and hiding meanwhile (a window that
// closes in those frames stays closed, its dimmer too), and no presentation restarts when they come
// back.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/picture.h"
#include "engine/sprite.h"
#include "engine/translations.h"

namespace tessellon::engine {
class GroupFader;
class OffscreenCamera;
class RawImage;
class SceneObject;
class Text;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;

class ScreenshotManager : public engine::Component {
public:
    static constexpr const char* fileName = "Screenshot.png";
    // Frames the share waits at most for its written file to show up in the folder.
    static constexpr int fileWaitFrames = 60;

    // Called once with the finished card, then cleared.
    std::function<void(SDL_Surface*)> OnScreenshot;
    const GameController* board = nullptr;             // the board whose field the card shows
    engine::OffscreenCamera* screenshotCam = nullptr;  // on the layout; its size is the card's
    engine::SceneObject* canvas = nullptr;             // the share layout
    std::vector<engine::SceneObject*> inactive;
    engine::Text* shareText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::RawImage* fieldTexture = nullptr;
    // The room on the card the board's slots fill, whole, between the headline and the score; the
    // capture is drawn at most this many times its size.
    engine::Vec2 fieldCentre{0, 0};
    engine::Vec2 fieldRoom{1000, 600};
    float fieldLargest = 1.5f;

    void SetScreen();
    const std::string& screenshotPath() const { return _screenshotPath; }
    bool sharing() const { return sharing_; }

    // Whether the share has the object hidden now.
    bool Hides(const engine::SceneObject& o) const;

    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine ScreenMainField();
    void FitField(const SDL_Surface& capture);
    engine::Routine DoScreenShot();
    bool WriteCard(SDL_Surface* card);
    void ShowInactive(bool show);

    std::shared_ptr<engine::Sprite> mainTexture;
    std::string text = N_("I've got\na new record!");  // a message of the catalogue
    std::string _screenshotPath;
    bool sharing_ = false;
    std::vector<engine::GroupFader*> hiders_;  // one on each object of `inactive`, enabled while hidden
};

}  // namespace tessellon
