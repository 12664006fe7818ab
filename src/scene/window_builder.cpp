#include "scene/window_builder.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "flow/command_handler.h"
#include "flow/game_config.h"
#include "presentation/ads_manager.h"
#include "presentation/pace.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_tween_rect_position.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "ui/coins.h"
#include "ui/hummer_price_text.h"
#include "ui/games_button.h"
#include "ui/mail_button.h"
#include "ui/mute_button.h"
#include "ui/new_field.h"
#include "ui/new_field_price_text.h"
#include "ui/screenshot_manager.h"
#include "ui/share_button.h"
#include "ui/ui_controller.h"
#include "ui/undo_price_text.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;
using engine::Vec2;

constexpr float windowWidth = 640;
constexpr Vec2 buttonSize{460, 88};
constexpr float panelOffscreenY = -1400;

// A window: a rounded panel with its title, hidden until the screen controller shows it.
SceneObject& Window(SceneObject& panel, const std::string& name, const std::string& title, float height) {
    SceneObject& window = Widgets::Image(panel, name, {0, 40}, {windowWidth, height}, SpriteShape::RoundedRectangle, Palette::Panel());
    window.GetComponent<engine::Image>()->raycastTarget = true;  // a tap on the window stays on it
    Widgets::Label(window, name + "Title", {0, height / 2 - 64}, title, 44, Palette::Title());
    window.SetActive(false);
    return window;
}

SceneObject& Body(SceneObject& window, const std::string& name, float y, const std::string& text) {
    SceneObject& body = Widgets::Label(window, name, {0, y}, text, 28, Palette::Caption());
    body.SetSizeDelta({windowWidth - 60, 140});
    return body;
}

engine::Button& Action(SceneObject& window, const std::string& name, float y, const std::string& caption, engine::Color color) {
    return Widgets::Button(window, name, {0, y}, buttonSize, caption, color);
}

// Every pop-up's close button: a small cross in its corner.
void CloseButton(SceneObject& window, float height, UIController& ui, void (UIController::*close)(), const char* name) {
    Widgets::Button(window, name, {windowWidth / 2 - 54, height / 2 - 52}, {68, 68}, "X", Palette::Slot()).onClick.Add(&ui, close);
}

// A button shown but not taking taps, dimmed: what this platform does not offer.
void Disable(engine::Button& button) {
    button.interactable = false;
    button.gameObject().AddComponent<engine::GroupFader>(0.45f);
}

// A switch of the music or the sound effects: lit with a filled dot while on, dimmed with a hollow
// one while off. Every switch of a type follows the sound manager's change event.
engine::Button& AudioSwitch(SceneObject& w, const std::string& name, Vec2 at, Vec2 size, const std::string& caption,
                            AudioType type) {
    engine::Button& button = Widgets::Button(w, name, at, size, "", Palette::Slot());
    SceneObject& icon = Widgets::Image(button.gameObject(), name + "Icon", {-size.x / 2 + 26, 0}, {22, 22},
                                       SpriteShape::Circle, Palette::Title());
    Widgets::Label(button.gameObject(), name + "Caption", {14, 0}, caption, std::max(28.f, size.y * 0.34f), Palette::Title())
        .SetSizeDelta({size.x - 40, size.y});
    button.gameObject().AddConfigured<MuteButton>([&](MuteButton& m) {
        m.type = type;
        m.colorTarget = button.gameObject().GetComponent<engine::Image>();
        m.onColor = Palette::Slot();
        m.offColor = Palette::Background();
        m.imageTarget = icon.GetComponent<engine::Image>();
        m.onSprite = engine::Sprite::Shared(SpriteShape::Circle);
        m.offSprite = engine::Sprite::Shared(SpriteShape::Ring);
    });
    return button;
}

// The pause menu's small row: the two switches and the share card. The keyboard reaches the
// switches with M and S, so the row stays out of the focus walk.
void QuickRow(SceneObject& w, float y, ScreenshotManager& shots) {
    SceneObject& row = w.AddChild("QuickButtons");
    row.SetAnchoredPosition({0, y});
    row.SetSizeDelta({0, 0});
    constexpr Vec2 size{170, 80};
    AudioSwitch(row, "MusicOn", {-190, 0}, size, "Music", AudioType::MUSIC);
    AudioSwitch(row, "SfxOn", {0, 0}, size, "Sound", AudioType::SOUNDS);
    engine::Button& share = Widgets::Button(row, "SetScreen", {190, 0}, size, "Share", Palette::Accent());
    share.gameObject().AddComponent<ShareButton>();
    share.onClick.Add(&shots, &ScreenshotManager::SetScreen);
}

void BuildPauseMenu(SceneObject& panel, UIController& ui, ScreenshotManager& shots) {
    SceneObject& w = Window(panel, "PauseMenu", "PAUSED", 740);
    Action(w, "ExitPauseMenu", 180, "Resume", Palette::Accent()).onClick.Add(&ui, &UIController::ExitPauseMenu);
    Action(w, "ShowSettings", 74, "Settings", Palette::Slot()).onClick.Add(&ui, &UIController::ShowSettings);
    Action(w, "Reset", -32, "Restart", Palette::Slot()).onClick.Add(&ui, &UIController::Reset);
    Action(w, "Home", -138, "Home", Palette::Slot()).onClick.Add(&ui, &UIController::Home);
    QuickRow(w, -262, shots);
    ui.pauseMenu = &w;
}

// A switch of the settings: its caption says what it is now, a tap turns it to the next choice.
void Switch(SceneObject& w, const std::string& name, float y, std::function<std::string()> now,
            std::function<void()> turn) {
    engine::Button& button = Action(w, name, y, "", Palette::Slot());
    engine::Text* caption = Widgets::Label(button.gameObject(), name + "Caption", {0, 0}, "", 30, Palette::Title())
                                .GetComponent<engine::Text>();
    const auto show = [caption, now] { caption->SetText(now()); };
    show();
    button.onClick.AddKeyed(&button, [show, turn] {
        turn();
        show();
    });
}

// Our other games (with the dot of a new announcement) and a mail to us.
void ContactRow(SceneObject& w, float y) {
    constexpr Vec2 size{184, 80};
    engine::Button& games = Widgets::Button(w, "ShowGames", {-98, y}, size, "Games", Palette::Slot());
    SceneObject& dot = Widgets::Image(games.gameObject(), "GamesNotification", {size.x / 2 - 12, size.y / 2 - 12}, {26, 26},
                                      SpriteShape::Circle, Palette::Blocked());
    games.gameObject().AddConfigured<GamesButton>([&](GamesButton& g) { g.notification = &dot; });
    Widgets::Button(w, "WriteMail", {98, y}, size, "Mail us", Palette::Slot()).gameObject().AddComponent<MailButton>();
}

void BuildSettingsMenu(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "SettingsMenu", "SETTINGS", 930);
    AudioSwitch(w, "MusicOn", {0, 300}, buttonSize, "Music", AudioType::MUSIC);
    AudioSwitch(w, "SfxOn", {0, 194}, buttonSize, "Sound", AudioType::SOUNDS);
    Switch(w, "AnimationSpeed", 88, [] { return std::string("Animation speed: ") + Pace::Name(Pace::Current()); },
           [] { Pace::Set(Pace::Next(Pace::Current())); });
    Action(w, "ShowHelp", -18, "How to play", Palette::Slot()).onClick.Add(&ui, &UIController::ShowHelp);
    Action(w, "ShowTutorialMenu", -124, "Tutorial", Palette::Slot()).onClick.Add(&ui, &UIController::ShowTutorialMenu);
    ContactRow(w, -230);
    Action(w, "HideSettings", -346, "Done", Palette::Accent()).onClick.Add(&ui, &UIController::HideSettings);
    ui.settingsMenu = &w;
}

void BuildShop(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "Shop", "SHOP", 860);
    CloseButton(w, 860, ui, &UIController::HideShop, "HideShop");
    Body(w, "ShopNote", 270, "Purchases are not available\non this platform.");
    float y = 150;
    for (const auto& [product, coins] : GameConfig::shopProducts()) {
        const std::string caption = coins > 0 ? std::to_string(coins) + " coins" : "Remove adverts";
        Disable(Widgets::Button(w, "Offer_" + product, {0, y}, {460, 64}, caption, Palette::Slot()));
        y -= 76;
    }
    engine::Button& video = Widgets::Button(w, "ShowRewardvideo_2", {0, y - 30}, {480, 72}, "Watch a video for 100 coins",
                                            Palette::Accent());
    ADSManager::BindRewardvideo(video, 2);
    Widgets::Label(w, "ShopCoinsCaption", {0, y - 108}, "YOUR COINS", 28, Palette::Caption());
    Widgets::Label(w, "Coins", {0, y - 146}, "0", 34, Palette::Coins()).AddComponent<Coins>();
    ui.shop = &w;
}

void BuildBonusPopUp(SceneObject& panel, UIController& ui, SceneObject*& field, const std::string& name,
                     const std::string& title, const std::string& text) {
    SceneObject& w = Window(panel, name, title, 520);
    CloseButton(w, 520, ui, &UIController::Hide, "Hide");
    Body(w, name + "Text", 60, text);
    field = &w;
}

template <class PriceText>
void Price(SceneObject& window) {
    SceneObject& price = Widgets::Label(window, window.name() + "Price", {0, -40}, "", 34, Palette::Coins());
    price.AddComponent<PriceText>();
}

void BuildBonusPopUps(SceneObject& panel, UIController& ui, CommandHandler& commands) {
    BuildBonusPopUp(panel, ui, ui.hammerBonus, "HammerBonus", "HAMMER",
                    "Breaks a few cells at random\nto make room. Never the last one.");
    Price<HummerPriceText>(*ui.hammerBonus);
    engine::Button& clear = Action(*ui.hammerBonus, "Clear", -150, "Break cells", Palette::Accent());
    clear.onClick.Add(&commands, &CommandHandler::Clear);
    clear.onClick.Add(&ui, &UIController::Hide);
    BuildBonusPopUp(panel, ui, ui.undoBonus, "UndoBonus", "UNDO", "Takes back your last move\nand what it brought.");
    Price<UndoPriceText>(*ui.undoBonus);
    engine::Button& undo = Action(*ui.undoBonus, "UndoTurn", -150, "Undo the move", Palette::Accent());
    undo.onClick.Add(&commands, &CommandHandler::UndoTurn);
    undo.onClick.Add(&ui, &UIController::Hide);
}

void BuildContinuePopUp(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "ContinueForAds", "CONTINUE?", 560);
    Body(w, "ContinueText", 90, "Clear room around a cell\nand play on.");
    engine::Button& ads = Action(w, "WatchToContinue", -40, "Watch a video", Palette::Accent());
    Disable(ads);
    engine::Button& coins = Action(w, "ContunueForCoins", -40, "Continue: 500 coins", Palette::Coins());
    Widgets::DarkCaption(coins);
    coins.onClick.Add(&ui, &UIController::ContunueForCoins);
    Action(w, "HideContinueForAds", -150, "No thanks", Palette::Slot()).onClick.Add(&ui, &UIController::HideContinueForAds);
    ui.continueForAds = &w;
    ui.adsButton = &ads.gameObject();
    ui.coinsButton = &coins.gameObject();
}

void BuildQuitRequest(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "QuitRequest", "QUIT?", 460);
    Body(w, "QuitText", 50, "Your games are saved.");
    Action(w, "QuitGame", -50, "Quit", Palette::Blocked()).onClick.Add(&ui, &UIController::QuitGame);
    Action(w, "Hide", -150, "Keep playing", Palette::Accent()).onClick.Add(&ui, &UIController::Hide);
    ui.quitRequest = &w;
}

void BuildTutorialMenu(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "TutorialMenu", "TUTORIAL", 560);
    CloseButton(w, 560, ui, &UIController::Hide, "Hide");
    Body(w, "TutorialText", 20,
         "1. Tap a cell to pick it up.\n2. Tap an empty slot: it travels\n   there by a free path.\n3. Four equal cells that touch\n   merge into the next value.");
    ui.tutorial_menu = &w;
}

// A cell of the help's picture: a hexagon standing on its point, its value upright over it.
void PictureCell(SceneObject& picture, Vec2 at, float size, int value) {
    const size_t colour = static_cast<size_t>(value - 1);
    Widgets::Image(picture, "PictureCell", at, {size, size}, SpriteShape::Hexagon, Palette::CellColors()[colour])
        .SetLocalEulerAngles({0, 0, -90});
    Widgets::Label(picture, "PictureValue", at, std::to_string(value), size * 0.48f, Palette::CellTextColors()[colour])
        .SetSizeDelta({size, size * 0.7f});
}

// Four equal cells touching, an arrow, and the one cell they make.
void MergePicture(SceneObject& window, float y) {
    SceneObject& picture = window.AddChild("MergePicture");
    picture.SetAnchoredPosition({0, y});
    picture.SetSizeDelta({0, 0});
    for (Vec2 at : {Vec2{-130, 26}, Vec2{-72, 26}, Vec2{-159, -24}, Vec2{-101, -24}}) PictureCell(picture, at, 60, 2);
    Widgets::Label(picture, "MergeArrow", {0, 3}, "->", 40, Palette::Title()).SetSizeDelta({80, 56});
    PictureCell(picture, {100, 3}, 84, 3);
}

void BuildHelp(SceneObject& panel, UIController& ui) {
    constexpr float height = 900;
    SceneObject& w = Window(panel, "Help", "HOW TO PLAY", height);
    CloseButton(w, height, ui, &UIController::Hide, "Hide");
    Body(w, "HelpText", 226,
         "Tap a cell, then an empty slot:\nthe cell travels there by the\nshortest free path. Four or more\nequal cells that touch merge\ninto the next value. A move\nwithout a merge brings the next\ncells; a full board ends the game.")
        .SetSizeDelta({windowWidth - 60, 240});
    MergePicture(w, 10);
    Body(w, "HelpKeys", -236,
         "Arrows move the cursor, Enter\nor Space taps under it; U undo,\nH hammer, K a free hint, P or Esc\npause. In menus Tab or the arrows\nmove between buttons, Enter\npresses. M music, S sound, F11\nfull screen.")
        .SetSizeDelta({windowWidth - 60, 210});
    ui.help = &w;
}

void BuildNewFieldPopUp(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "OpenNewField", "NEW FIELD", 480);
    CloseButton(w, 480, ui, &UIController::Hide, "Hide");
    Body(w, "NewFieldText", 70, "Open a new field to play on.");
    Widgets::Label(w, "NewFieldPrice", {0, -20}, "", 34, Palette::Coins()).AddComponent<NewFieldPriceText>();
    engine::Button& open = Action(w, "OpenPop_up", -130, "Open", Palette::Accent());
    open.onClick.Add(&w.AddComponent<NewField>(), &NewField::OpenPop_up);
    ui.openNewField = &w;
}

}  // namespace

void WindowBuilder::Build(SceneObject& screens, UIController& ui, CommandHandler& commands, ScreenshotManager& shots) {
    SceneObject& panel = screens.AddChild("Windows");
    panel.Stretch();
    panel.SetAnchoredPosition({0, panelOffscreenY});
    panel.AddComponent<engine::GroupFader>();
    panel.AddComponent<engine::StillLayer>();  // a window at rest over a game that moves
    ui.tweenPos = &panel.AddConfigured<UITweenRectPosition>([](UITweenRectPosition& t) {
        t.local = false;
        t.from = {0, panelOffscreenY, 0};
        t.to = {0, 0, 0};
        t.duration = 0.3f;
    });
    BuildPauseMenu(panel, ui, shots);
    BuildSettingsMenu(panel, ui);
    BuildBonusPopUps(panel, ui, commands);
    BuildContinuePopUp(panel, ui);
    BuildQuitRequest(panel, ui);
    BuildTutorialMenu(panel, ui);
    BuildHelp(panel, ui);
    BuildNewFieldPopUp(panel, ui);
    BuildShop(panel, ui);
}

}  // namespace tessellon
