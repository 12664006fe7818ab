#include "scene/screen_builder.h"

#include <algorithm>

#include "board/generate_field.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/text.h"
#include "flow/mode_controller.h"
#include "scene/field_catalog.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;
using engine::Vec2;

// A small picture of the field's slots on its mode button.
void AddPreview(SceneObject& button, const FieldType& field) {
    const Grid<int> layout = GenerateField::ParseLayout(field.field, ToString(field.shape));
    const float step = std::min(120.f / (layout.width() * 34 + 17), 88.f / (layout.height() * 30 + 8));
    const float w = static_cast<float>(layout.width() * 34 - 17), h = static_cast<float>((layout.height() - 1) * 30);
    SceneObject& preview = button.AddChild("Preview");
    preview.SetAnchoredPosition({0, 16});
    preview.SetSizeDelta({0, 0});
    for (int i = 0; i < layout.width(); ++i)
        for (int j = 0; j < layout.height(); ++j) {
            if (!layout(i, j)) continue;
            const float x = (i * 34 + (j % 2 == 0 ? 17 : 0) - w / 2) * step, y = (j * 30 - h / 2) * step;
            SceneObject& dot = Widgets::Image(preview, "Dot", {x, y}, {36 * step, 36 * step}, SpriteShape::Hexagon,
                                              Palette::CellColors()[(i + j) % 3]);
            dot.SetLocalEulerAngles({0, 0, -90});
        }
}

void BuildMainScreen(SceneObject& canvas, const Field& fields, UIController& ui) {
    SceneObject& screen = Widgets::Cover(canvas, "MainScreen", Palette::Background());
    ui.mainScreen = &screen;
    Widgets::Image(screen, "MenuGlow", {0, 80}, {1000, 1000}, SpriteShape::SoftGlow, Palette::Glow());
    Widgets::Label(screen, "Title", {0, 520}, "TESSELLON", 58, Palette::Title());
    Widgets::Label(screen, "Subtitle", {0, 456}, "choose a field", 24, Palette::Caption());
    constexpr int columns = 3;
    const Vec2 size{206, 176};
    for (size_t k = 0; k < fields.fields.size(); ++k) {
        const FieldType& field = fields.fields[k];
        const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
        const Vec2 at{(col - 1) * 222.f, 320 - row * 192.f};
        const std::string name = ToString(field.shape);
        engine::Button& button = Widgets::Button(screen, std::string("Mode_") + name, at, size, "", Palette::Panel());
        AddPreview(button.gameObject(), field);
        std::string caption = name;
        std::replace(caption.begin(), caption.end(), '_', ' ');
        Widgets::Label(button.gameObject(), "Name", {0, -62}, caption, 20, Palette::Caption()).SetSizeDelta({size.x, 30});
        button.gameObject().AddConfigured<ModeButton>([&](ModeButton& m) { m.thisShape = field.shape; });
    }
    SceneObject& coins = Widgets::Label(screen, "MenuCoins", {0, -560}, "", 28, Palette::Coins());
    ui.menuCoinsText = coins.GetComponent<engine::Text>();
}

void BuildHud(SceneObject& canvas, UIController& ui) {
    SceneObject& hud = canvas.AddChild("InGameUI");
    hud.Stretch();
    ui.inGameUI = &hud;
    Widgets::Label(hud, "ScoreCaption", {0, 590}, "SCORE", 20, Palette::Caption());
    ui.scoreText = Widgets::Label(hud, "Score", {0, 548}, "0", 50, Palette::Title()).GetComponent<engine::Text>();
    ui.bestText = Widgets::Label(hud, "Best", {0, 496}, "", 22, Palette::Caption()).GetComponent<engine::Text>();
    SceneObject& coins = Widgets::Label(hud, "Coins", {-250, 570}, "", 28, Palette::Coins());
    coins.SetSizeDelta({180, 40});
    ui.coinsText = coins.GetComponent<engine::Text>();
    // The game screen's buttons: the board makes them inert while a batch arrives.
    SceneObject& buttons = hud.AddChild("InGameButtons");
    buttons.Stretch();
    buttons.AddComponent<engine::GroupFader>();
    ui.inGameButtons = &buttons;
    engine::Button& pause = Widgets::Button(buttons, "Pause", {290, 566}, {84, 84}, "II", Palette::Panel());
    pause.onClick.Add(&ui, &UIController::Pause);
    ui.pauseButton = &pause.gameObject();
}

SceneObject& Panel(SceneObject& canvas, const std::string& name, const std::string& title) {
    SceneObject& panel = Widgets::Image(canvas, name, {0, 40}, {500, 460}, SpriteShape::RoundedRectangle, Palette::Panel());
    Widgets::Label(panel, name + "Title", {0, 150}, title, 46, Palette::Title());
    return panel;
}

void BuildMenus(SceneObject& canvas, UIController& ui) {
    SceneObject& lock = Widgets::Cover(canvas, "LockImage", engine::Color{0, 0, 0, 0.55f});
    ui.lockImage = &lock;

    SceneObject& pause = Panel(canvas, "PauseMenu", "PAUSED");
    Widgets::Button(pause, "Resume", {0, 20}, {320, 96}, "Resume", Palette::Accent())
        .onClick.Add(&ui, &UIController::ExitPauseMenu);
    Widgets::Button(pause, "Home", {0, -110}, {320, 96}, "Home", Palette::Slot()).onClick.Add(&ui, &UIController::Home);
    ui.pauseMenu = &pause;

    SceneObject& over = Panel(canvas, "GameOverScreen", "GAME OVER");
    ui.gameOverScoreText = Widgets::Label(over, "FinalScore", {0, 70}, "0", 44, Palette::Coins()).GetComponent<engine::Text>();
    Widgets::Button(over, "Restart", {0, -40}, {320, 96}, "Play again", Palette::Accent())
        .onClick.Add(&ui, &UIController::Restart);
    Widgets::Button(over, "GameOverHome", {0, -160}, {320, 96}, "Home", Palette::Slot())
        .onClick.Add(&ui, &UIController::Home);
    ui.gameOverScreen = &over;
    for (SceneObject* o : {&lock, &pause, &over}) o->SetActive(false);
}

// Over everything, the main screen too: the back key there asks first.
void BuildQuitRequest(SceneObject& canvas, UIController& ui) {
    SceneObject& quit = canvas.AddChild("QuitRequest");
    quit.Stretch();
    Widgets::Cover(quit, "QuitShade", engine::Color{0, 0, 0, 0.6f});
    SceneObject& box = Panel(quit, "QuitBox", "Quit?");
    Widgets::Button(box, "QuitYes", {0, 0}, {320, 96}, "Quit", Palette::Blocked()).onClick.Add(&ui, &UIController::QuitGame);
    Widgets::Button(box, "QuitNo", {0, -130}, {320, 96}, "Keep playing", Palette::Accent())
        .onClick.Add(&ui, &UIController::Hide);
    ui.quitRequest = &quit;
    quit.SetActive(false);
}

}  // namespace

void ScreenBuilder::BuildBehindBoard(SceneObject& canvas) {
    SceneObject& back = canvas.AddChild("BoardBack");
    back.Stretch();
    Widgets::Image(back, "QueuePanel", {0, FieldCatalog::queueY}, {240, 92}, SpriteShape::RoundedRectangle, Palette::Panel());
    Widgets::Label(back, "QueueCaption", {0, FieldCatalog::queueY + 68}, "NEXT", 20, Palette::Caption());
}

UIController& ScreenBuilder::Build(SceneObject& canvas, const Field& fields) {
    SceneObject& screens = canvas.AddChild("Screens");
    screens.Stretch();
    UIController& ui = screens.AddComponent<UIController>();
    BuildHud(screens, ui);
    BuildMenus(screens, ui);
    BuildMainScreen(screens, fields, ui);
    BuildQuitRequest(screens, ui);
    return ui;
}

}  // namespace tessellon
