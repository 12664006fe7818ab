#include "scene/window_builder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/ads_manager.h"
#include "flow/command_handler.h"
#include "flow/game_config.h"
#include "flow/language_choice.h"
#include "flow/sound_manager.h"
#include "flow/statistics.h"
#include "presentation/pace.h"
#include "presentation/ui_tween_rect_position.h"
#include "scene/look_choice.h"
#include "scene/palette.h"
#include "scene/widgets.h"
#include "ui/adverts_switch.h"
#include "ui/coins.h"
#include "ui/coins_short_text.h"
#include "ui/games_button.h"
#include "ui/hummer_price_text.h"
#include "ui/mail_button.h"
#include "ui/mute_button.h"
#include "ui/new_field.h"
#include "ui/new_field_price_text.h"
#include "ui/screenshot_manager.h"
#include "ui/share_button.h"
#include "ui/statistics_view.h"
#include "ui/ui_controller.h"
#include "ui/undo_price_text.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;
using engine::Vec2;

constexpr float windowWidth = 640;
constexpr Vec2 buttonSize{460, 88};
constexpr Vec2 settingsButtonSize{540, 88};  // room for "Language: Português (Brasil)" in every language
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

engine::Button& Action(SceneObject& window, const std::string& name, float y, const std::string& caption, engine::Color color,
                       Vec2 size = buttonSize) {
    return Widgets::Button(window, name, {0, y}, size, caption, color);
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

// What a switch of the music or the sound effects says while on and while off: in one line on a
// wide switch, in two on a narrow one (the pause menu's small row).
std::pair<const char*, const char*> AudioCaptions(AudioType type, bool wide) {
    if (type == AudioType::MUSIC)
        return wide ? std::pair{N_("Music: on"), N_("Music: off")}
                    // TRANSLATORS: on a small button, in two short lines
                    : std::pair{N_("Music\non"), N_("Music\noff")};
    return wide ? std::pair{N_("Sound: on"), N_("Sound: off")}
                // TRANSLATORS: on a small button, in two short lines
                : std::pair{N_("Sound\non"), N_("Sound\noff")};
}

// A switch of the music or the sound effects: its caption says its state ("Music: on") and it is lit
// while on, dimmed while off; a wide one also wears a dot, filled while on, hollow while off. Every
// switch of a type follows the sound manager's change event.
engine::Button& AudioSwitch(SceneObject& w, const std::string& name, Vec2 at, Vec2 size, AudioType type) {
    engine::Button& button = Widgets::Button(w, name, at, size, "", Palette::Slot());
    const bool dot = size.x >= buttonSize.x;
    SceneObject* icon = dot ? &Widgets::Image(button.gameObject(), name + "Icon", {-size.x / 2 + 30, 0}, {22, 22},
                                              SpriteShape::Circle, Palette::Title())
                            : nullptr;
    SceneObject& label = Widgets::Label(button.gameObject(), name + "Caption", {0, 0}, "", 28, Palette::Title());
    label.SetSizeDelta({size.x - (dot ? 80 : 16), size.y});
    button.gameObject().AddConfigured<MuteButton>([&](MuteButton& m) {
        m.type = type;
        m.colorTarget = button.gameObject().GetComponent<engine::Image>();
        m.onColor = Palette::Slot();
        m.offColor = Palette::Background();
        if (icon) m.imageTarget = icon->GetComponent<engine::Image>();
        m.onSprite = engine::Sprite::Shared(SpriteShape::Circle);
        m.offSprite = engine::Sprite::Shared(SpriteShape::Ring);
        m.textTarget = label.GetComponent<engine::Text>();
        std::tie(m.onText, m.offText) = AudioCaptions(type, dot);
    });
    return button;
}

// The banner and the full-screen adverts on or off (the stored "displayAds"); its caption says what
// a click does or what they are now.
engine::Button& AdvertsButton(SceneObject& w, const std::string& name, Vec2 at, Vec2 size, const std::string& onText,
                              const std::string& offText) {
    engine::Button& button = Widgets::Button(w, name, at, size, "", Palette::Slot());
    SceneObject& label = Widgets::Label(button.gameObject(), name + "Caption", {0, 0}, "", 30, Palette::Title());
    label.SetSizeDelta({size.x - 24, size.y});
    button.gameObject().AddConfigured<AdvertsSwitch>([&](AdvertsSwitch& a) {
        a.textTarget = label.GetComponent<engine::Text>();
        a.onText = onText;
        a.offText = offText;
    });
    return button;
}

// The pause menu's small row: the two switches and the share card. The keyboard reaches the
// switches with M and S, so the row stays out of the focus walk.
void QuickRow(SceneObject& w, float y, ScreenshotManager& shots) {
    SceneObject& row = w.AddChild("QuickButtons");
    row.SetAnchoredPosition({0, y});
    row.SetSizeDelta({0, 0});
    constexpr Vec2 size{178, 80};
    AudioSwitch(row, "MusicOn", {-188, 0}, size, AudioType::MUSIC);
    AudioSwitch(row, "SfxOn", {0, 0}, size, AudioType::SOUNDS);
    engine::Button& share = Widgets::Button(row, "SetScreen", {188, 0}, size, N_("Share"), Palette::Accent());
    share.gameObject().AddComponent<ShareButton>();
    share.onClick.Add(&shots, &ScreenshotManager::SetScreen);
}

void BuildPauseMenu(SceneObject& panel, UIController& ui, ScreenshotManager& shots) {
    SceneObject& w = Window(panel, "PauseMenu", N_("PAUSED"), 740);
    Action(w, "ExitPauseMenu", 180, N_("Resume"), Palette::Accent()).onClick.Add(&ui, &UIController::ExitPauseMenu);
    Action(w, "ShowSettings", 74, N_("Settings"), Palette::Slot()).onClick.Add(&ui, &UIController::ShowSettings);
    Action(w, "ShowResetRequest", -32, N_("Restart"), Palette::Slot()).onClick.Add(&ui, &UIController::ShowResetRequest);
    Action(w, N_("Home"), -138, N_("Home"), Palette::Slot()).onClick.Add(&ui, &UIController::Home);
    QuickRow(w, -262, shots);
    ui.pauseMenu = &w;
}

// A switch of the settings: its caption says what it is now (in the language of the moment), a tap
// turns it to the next choice.
void Switch(SceneObject& w, const std::string& name, float y, std::function<std::string()> now,
            std::function<void()> turn) {
    engine::Button& button = Action(w, name, y, "", Palette::Slot(), settingsButtonSize);
    SceneObject& label = Widgets::Label(button.gameObject(), name + "Caption", {0, 0}, "", 30, Palette::Title());
    label.SetSizeDelta({settingsButtonSize.x - 24, settingsButtonSize.y});
    engine::Text* caption = label.GetComponent<engine::Text>();
    caption->Compose(std::move(now));
    button.onClick.AddKeyed(&button, [caption, turn] {
        turn();
        caption->Recompose();
    });
}

std::string AnimationSpeedCaption() {
    switch (Pace::Current()) {
        case Pace::Speed::FAST: return std::string(Tr("Animation speed: fast"));
        case Pace::Speed::OFF: return std::string(Tr("Animation speed: off"));
        case Pace::Speed::NORMAL: break;
    }
    return std::string(Tr("Animation speed: normal"));
}

std::string LanguageCaption() {
    const auto chosen = LanguageChoice::Shipped(LanguageChoice::Stored());
    const std::string name = chosen ? std::string(chosen->name) : std::string(Tr("system default"));
    return engine::Translations::Format(Tr("Language: {0}"), {name});
}

// Our other games (with the dot of a new announcement) and a mail to us.
void ContactRow(SceneObject& w, float y) {
    constexpr Vec2 size{184, 80};
    engine::Button& games = Widgets::Button(w, "ShowGames", {-98, y}, size, N_("Games"), Palette::Slot());
    SceneObject& dot = Widgets::Image(games.gameObject(), "GamesNotification", {size.x / 2 - 12, size.y / 2 - 12}, {26, 26},
                                      SpriteShape::Circle, Palette::Blocked());
    games.gameObject().AddConfigured<GamesButton>([&](GamesButton& g) { g.notification = &dot; });
    Widgets::Button(w, "WriteMail", {98, y}, size, N_("Mail us"), Palette::Slot()).gameObject().AddComponent<MailButton>();
}

void BuildSettingsMenu(SceneObject& panel, UIController& ui) {
    constexpr float height = 1190, step = 100;
    SceneObject& w = Window(panel, "SettingsMenu", N_("SETTINGS"), height);
    float y = 430;
    const auto next = [&y] { return std::exchange(y, y - step); };
    AudioSwitch(w, "MusicOn", {0, next()}, settingsButtonSize, AudioType::MUSIC);
    AudioSwitch(w, "SfxOn", {0, next()}, settingsButtonSize, AudioType::SOUNDS);
    Switch(w, "AnimationSpeed", next(), AnimationSpeedCaption, [] { Pace::Set(Pace::Next(Pace::Current())); });
    Switch(w, "Language", next(), LanguageCaption, [] { LanguageChoice::Choose(LanguageChoice::Next(LanguageChoice::Stored())); });
    Switch(w, "Look", next(), &LookChoice::Caption, [] {
        LookChoice::Set(LookChoice::Next(LookChoice::Current()));
        LookChoice::Apply();
    });
    AdvertsButton(w, "ShowAdverts", {0, next()}, settingsButtonSize, N_("Show adverts: on"), N_("Show adverts: off"));
    Action(w, "ShowHelp", next(), N_("How to play"), Palette::Slot(), settingsButtonSize).onClick.Add(&ui, &UIController::ShowHelp);
    Action(w, "ShowTutorialMenu", next(), N_("Tutorial"), Palette::Slot(), settingsButtonSize)
        .onClick.Add(&ui, &UIController::ShowTutorialMenu);
    ContactRow(w, next());
    Action(w, "HideSettings", y - 10, N_("Done"), Palette::Accent(), settingsButtonSize).onClick.Add(&ui, &UIController::HideSettings);
    ui.settingsMenu = &w;
}

// Only what this platform can do: a video pays coins, and the adverts go with the settings' own
// switch. Coins are earned by merging; nothing here is sold for money.
void BuildShop(SceneObject& panel, UIController& ui) {
    constexpr float height = 600;
    SceneObject& w = Window(panel, "Shop", N_("SHOP"), height);
    CloseButton(w, height, ui, &UIController::HideShop, "HideShop");
    Body(w, "ShopNote", 150, N_("Coins come from merges and combos,\nor from a short video.")).SetSizeDelta({windowWidth - 30, 80});
    engine::Button& video = Widgets::Button(w, "ShowRewardvideo_2", {0, 50}, {480, 80}, N_("Watch a video for 100 coins"),
                                            Palette::Accent());
    ADSManager::BindRewardvideo(video, 2);
    AdvertsButton(w, "RemoveAdverts", {0, -50}, {480, 80}, N_("Remove adverts"), N_("Show adverts again"));
    Widgets::Label(w, "ShopCoinsCaption", {0, -140}, N_("YOUR COINS"), 28, Palette::Caption());
    Widgets::Label(w, "Coins", {0, -182}, "0", 34, Palette::Coins()).AddComponent<Coins>();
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
    Widgets::CoinMark(price);
    price.AddComponent<PriceText>();
}

void BuildBonusPopUps(SceneObject& panel, UIController& ui, CommandHandler& commands) {
    BuildBonusPopUp(panel, ui, ui.hammerBonus, "HammerBonus", N_("HAMMER"),
                    N_("Breaks a few cells at random\nto make room. Never the last one."));
    Price<HummerPriceText>(*ui.hammerBonus);
    // The pop-up closes before the purchase, so a purchase that finds too few coins can say so.
    engine::Button& clear = Action(*ui.hammerBonus, "Clear", -150, N_("Break cells"), Palette::Accent());
    clear.onClick.Add(&ui, &UIController::Hide);
    clear.onClick.Add(&commands, &CommandHandler::Clear);
    BuildBonusPopUp(panel, ui, ui.undoBonus, "UndoBonus", N_("UNDO"),
                    N_("Takes back your last move and\nwhat it brought. The score and\ncoins it earned stay yours."));
    Price<UndoPriceText>(*ui.undoBonus);
    engine::Button& undo = Action(*ui.undoBonus, "UndoTurn", -150, N_("Undo the move"), Palette::Accent());
    undo.onClick.Add(&ui, &UIController::Hide);
    undo.onClick.Add(&commands, &CommandHandler::UndoTurn);
}

void BuildContinuePopUp(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "ContinueForAds", N_("CONTINUE?"), 560);
    Body(w, "ContinueText", 90, N_("Clear room around a cell\nand play on."));
    engine::Button& ads = Action(w, "WatchToContinue", -40, N_("Watch a video"), Palette::Accent());
    Disable(ads);
    engine::Button& coins = Action(w, "ContunueForCoins", -40, N_("Continue: 500 coins"), Palette::Coins());
    Widgets::DarkCaption(coins);
    coins.onClick.Add(&ui, &UIController::ContunueForCoins);
    Action(w, "HideContinueForAds", -150, N_("No thanks"), Palette::Slot()).onClick.Add(&ui, &UIController::HideContinueForAds);
    ui.continueForAds = &w;
    ui.adsButton = &ads.gameObject();
    ui.coinsButton = &coins.gameObject();
}

void BuildQuitRequest(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "QuitRequest", N_("QUIT?"), 460);
    Body(w, "QuitText", 50, N_("Your games are saved."));
    Action(w, "QuitGame", -50, N_("Quit"), Palette::Danger()).onClick.Add(&ui, &UIController::QuitGame);
    Action(w, "Hide", -150, N_("Keep playing"), Palette::Accent()).onClick.Add(&ui, &UIController::Hide);
    ui.quitRequest = &w;
}

// One field's figures and a chart of its last scores, a bar each (oldest on the left).
void BuildStatistics(SceneObject& panel, UIController& ui) {
    constexpr float height = 960;
    SceneObject& w = Window(panel, "Statistics", N_("STATISTICS"), height);
    CloseButton(w, height, ui, &UIController::Hide, "HideStatistics");
    StatisticsView& view = w.AddConfigured<StatisticsView>([&ui](StatisticsView& v) { v.manager = ui.manager; });
    engine::Button& field = Action(w, "StatisticsField", 320, "", Palette::Slot(), settingsButtonSize);
    SceneObject& caption = Widgets::Label(field.gameObject(), "StatisticsFieldCaption", {0, 0}, "", 30, Palette::Title());
    caption.SetSizeDelta({settingsButtonSize.x - 24, settingsButtonSize.y});
    field.onClick.Add(&view, &StatisticsView::NextField);
    SceneObject& figures = Body(w, "StatisticsFigures", 100, "");
    figures.SetSizeDelta({windowWidth - 60, 260});
    SceneObject& chart = w.AddChild("StatisticsChart");
    chart.SetSizeDelta({0, 0});
    chart.SetAnchoredPosition({0, -340});
    constexpr float step = 10;
    for (size_t k = 0; k < Statistics::kChartScores; ++k) {
        const float x = (static_cast<float>(k) - (Statistics::kChartScores - 1) / 2.f) * step;
        SceneObject& bar = Widgets::Image(chart, "ScoreBar", {x, 0}, {step - 2, 3}, SpriteShape::Rectangle, Palette::Accent());
        bar.SetPivot({0.5f, 0});
        view.bars.push_back(&bar);
    }
    Widgets::Image(w, "ChartBase", {0, -342}, {Statistics::kChartScores * step + 8, 2}, SpriteShape::Rectangle,
                   Palette::Caption());
    SceneObject& empty = Widgets::Label(w, "StatisticsEmpty", {0, -250}, N_("No game on this field yet"), 28, Palette::Caption());
    view.fieldCaption = caption.GetComponent<engine::Text>();
    view.figures = figures.GetComponent<engine::Text>();
    view.empty = empty.GetComponent<engine::Text>();
    ui.statistics = &w;
}

// The pause menu's Restart asks first: the game on this field would be lost.
void BuildResetRequest(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "ResetRequest", N_("RESTART?"), 460);
    Body(w, "ResetText", 50, N_("This field starts again:\nits board and score go."));
    Action(w, "Reset", -50, N_("Restart"), Palette::Blocked()).onClick.Add(&ui, &UIController::Reset);
    Action(w, "Hide", -150, N_("Keep playing"), Palette::Accent()).onClick.Add(&ui, &UIController::Hide);
    ui.resetRequest = &w;
}

void BuildTutorialMenu(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "TutorialMenu", N_("TUTORIAL"), 560);
    CloseButton(w, 560, ui, &UIController::Hide, "Hide");
    Body(w, "TutorialText", 20,
         N_("1. Tap a cell to pick it up.\n2. Tap an empty slot: it travels\n   there by a free path.\n3. Four equal cells that touch\n   merge into the next value."))
        .SetSizeDelta({windowWidth - 60, 200});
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
    // Neighbours as on the board: a row apart by three quarters of a cell, a column by its width and
    // a gap, the rows shifted by half of that.
    constexpr float size = 60, across = size * 0.87f + 6, down = size * 0.75f + 5;
    for (Vec2 at : {Vec2{-150 + across / 2, down / 2}, Vec2{-150 + across * 1.5f, down / 2}, Vec2{-150, -down / 2},
                    Vec2{-150 + across, -down / 2}})
        PictureCell(picture, at, size, 2);
    Widgets::Label(picture, "MergeArrow", {10, 0}, "\u2192", 48, Palette::Title()).SetSizeDelta({80, 60});
    PictureCell(picture, {110, 0}, 84, 3);
}

void BuildHelp(SceneObject& panel, UIController& ui) {
    constexpr float height = 900;
    SceneObject& w = Window(panel, "Help", N_("HOW TO PLAY"), height);
    CloseButton(w, height, ui, &UIController::Hide, "Hide");
    Body(w, "HelpText", 204,
         N_("Tap a cell, then an empty slot:\nthe cell travels there by the\nshortest free path. Four or more\nequal cells that touch merge\ninto the next value. A move\nwithout a merge brings the next\ncells; a full board ends the game."))
        .SetSizeDelta({windowWidth - 60, 260});
    MergePicture(w, 0);
    Body(w, "HelpKeys", -214,
         N_("Arrows move the cursor, Enter\nor Space taps under it; U undo,\nH hammer, K a free hint, P or Esc\npause. In menus Tab or the arrows\nmove between buttons, Enter\npresses. M music, S sound, F11\nfull screen."))
        .SetSizeDelta({windowWidth - 60, 260});
    ui.help = &w;
}

void BuildNewFieldPopUp(SceneObject& panel, UIController& ui) {
    SceneObject& w = Window(panel, "OpenNewField", N_("NEW FIELD"), 480);
    CloseButton(w, 480, ui, &UIController::Hide, "Hide");
    Body(w, "NewFieldText", 70, N_("Open a new field to play on."));
    SceneObject& price = Widgets::Label(w, "NewFieldPrice", {0, -20}, "", 34, Palette::Coins());
    Widgets::CoinMark(price);
    price.AddComponent<NewFieldPriceText>();
    engine::Button& open = Action(w, "OpenPop_up", -130, N_("Open"), Palette::Accent());
    open.onClick.Add(&w.AddComponent<NewField>(), &NewField::OpenPop_up);
    ui.openNewField = &w;
}

// A payment found too few coins: how many of how many, and the two ways to more.
void BuildNotEnoughCoins(SceneObject& panel, UIController& ui) {
    constexpr float height = 520;
    SceneObject& w = Window(panel, "NotEnoughCoins", N_("MORE COINS?"), height);
    CloseButton(w, height, ui, &UIController::Hide, "Hide");
    SceneObject& line = Widgets::Label(w, "CoinsShort", {0, 90}, "", 34, Palette::Coins());
    line.SetSizeDelta({windowWidth - 60, 50});
    ui.coinsShort = &line.AddComponent<CoinsShortText>();
    engine::Button& video = Widgets::Button(w, "ShowRewardvideo_2", {0, -20}, {540, buttonSize.y}, N_("Watch a video for 100 coins"),
                                            Palette::Accent());
    ADSManager::BindRewardvideo(video, 2);
    Action(w, "ShowShop", -130, N_("Open the shop"), Palette::Slot()).onClick.Add(&ui, &UIController::ShowShop);
    ui.notEnoughCoins = &w;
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
    BuildResetRequest(panel, ui);
    BuildTutorialMenu(panel, ui);
    BuildHelp(panel, ui);
    BuildNewFieldPopUp(panel, ui);
    BuildNotEnoughCoins(panel, ui);
    BuildShop(panel, ui);
    BuildStatistics(panel, ui);
}

}  // namespace tessellon
