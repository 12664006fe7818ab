/*
 * Lays out the share card and hands its parts to the screenshot manager. Build makes a root with
 * its own camera, a background, a blank picture for the board and two bands of text, leaves that
 * root inactive, then adds the manager on a new child of the screens. The manager keeps pointers
 * to the board, camera, layout, texts and picture, so these must stay alive as long as it uses
 * them.
 */
#include "scene/share_card_builder.h"

#include "engine/image.h"
#include "engine/offscreen_camera.h"
#include "engine/raw_image.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "ui/screenshot_manager.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;

constexpr float card = ShareCardBuilder::cardSize;
constexpr float topBand = 240, bottomBand = 220, margin = 24;


// The label starts blank and its Text is returned so the message can be set later. The new box is
// 1000 units wide and twice as high as the one Label gives.
engine::Text* Line(SceneObject& parent, const char* name, float y, float size, engine::Color color) {
    SceneObject& label = Widgets::Label(parent, name, {0, y}, "", size, color);
    label.SetSizeDelta({card - 80, size * 2.8f});
    return label.GetComponent<engine::Text>();
}

}  // namespace

ScreenshotManager& ShareCardBuilder::Build(SceneObject& screens, const GameController& board) {
    SceneObject& layout = engine::Scene::CreateRoot("ShareCard");
    layout.SetSizeDelta({card, card});
    auto& camera = layout.AddConfigured<engine::OffscreenCamera>([](engine::OffscreenCamera& c) {
        c.width = c.height = ShareCardBuilder::cardSize;
    });
    Widgets::Image(layout, "ShareBackground", {0, 0}, {card, card}, SpriteShape::Rectangle, Palette::Background());
    SceneObject& field = layout.AddChild("FieldTexture");
    auto& picture = field.AddComponent<engine::RawImage>();
    // Widgets::Image clears this flag itself; a RawImage added directly needs it done here.
    picture.raycastTarget = false;
    SceneObject& top = Widgets::Image(layout, "ShareHeadlineBand", {0, card / 2 - topBand / 2}, {card, topBand},
                                      SpriteShape::Rectangle, Palette::Panel());
    engine::Text* headline = Line(top, "ShareHeadline", 0, 64, Palette::Title());
    SceneObject& bottom = Widgets::Image(layout, "ShareScoreBand", {0, -card / 2 + bottomBand / 2}, {card, bottomBand},
                                         SpriteShape::Rectangle, Palette::Panel());
    Line(bottom, "ShareBestCaption", 62, 30, Palette::Caption())->SetMessage(N_("BEST SCORE IN TESSELLON"));
    engine::Text* score = Line(bottom, "ShareScore", -22, 84, Palette::Coins());
    layout.SetActive(false);

    SceneObject& share = screens.AddChild("Share");
    return share.AddConfigured<ScreenshotManager>([&](ScreenshotManager& s) {
        s.board = &board;
        s.screenshotCam = &camera;
        s.canvas = &layout;
        s.shareText = headline;
        s.scoreText = score;
        s.fieldTexture = &picture;
        // The whole board between the two bands.
        s.fieldCentre = {0, (bottomBand - topBand) / 2};
        // The bands leave y from -320 to 300, which is 620 units centred on -10. Less the margin
        // on every side, the room is 1032 by 572.
        s.fieldRoom = {card - 2 * margin, card - topBand - bottomBand - 2 * margin};
    });
}

}  // namespace tessellon
