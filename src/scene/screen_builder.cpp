/*
 * Builds the user interface's scene objects in code and wires them to the controllers that run
 * them. Build hangs a "Screens" object on the canvas, puts CommandHandler and UIController on it,
 * then lets helpers add the game, game-over and main screens, the windows, the keyboard cursor and
 * the layout. The helpers share state through UIController: one stores a pointer there and a later
 * one reads it, so their order matters. Siblings added later are drawn in front, so the same order
 * decides what covers what. Other links go by object name, so a rename has to be made in both
 * places.
 */
#include "scene/screen_builder.h"

#include <algorithm>

#include "board/game_controller.h"
#include "board/generate_field.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/still_layer.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/command_handler.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "presentation/ui_tween_color.h"
#include "presentation/ui_tween_position.h"
#include "presentation/ui_tween_rect_position.h"
#include "presentation/ui_tween_scale.h"
#include "scene/cell_templates.h"
#include "scene/field_catalog.h"
#include "scene/palette.h"
#include "scene/share_card_builder.h"
#include "scene/widgets.h"
#include "scene/window_builder.h"
#include "ui/bonus_offer_button.h"
#include "ui/coin_text.h"
#include "ui/coins.h"
#include "ui/combo_text.h"
#include "ui/forecast_view.h"
#include "ui/game_over_ui.h"
#include "ui/hint_controller.h"
#include "ui/hummer_price_text.h"
#include "ui/keyboard_controller.h"
#include "ui/rotation_clock.h"
#include "ui/rotation_matrix.h"
#include "ui/score.h"
#include "ui/screen_layout.h"
#include "ui/screenshot_manager.h"
#include "ui/share_button.h"
#include "ui/top_score.h"
#include "ui/tutorial_guide.h"
#include "ui/ui_controller.h"
#include "ui/undo_price_text.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::SpriteShape;
using engine::Vec2;

// Shared height of the bonus row: the undo and hammer buttons and the glow behind them sit on it,
// and the tip is placed 120 above it. Those pieces are also handed to ScreenLayout, so this is
// where they start.
constexpr float bonusRowY = -532;

// A small picture of the field's slots on its mode button.
void AddPreview(SceneObject& button, const FieldType& field) {
    // The layout is a grid with one entry per position, and a zero entry means there is no slot
    // there, so the loop below draws no dot for it.
    const Grid<int> layout = GenerateField::ParseLayout(field.field, ToString(field.shape));
    // Columns are 34 apart and rows 30 apart before scaling. The smaller of the two ratios wins,
    // so the picture fits both 120 across and 88 up. For a 5 by 5 layout they are 120/187 = 0.64
    // and 88/158 = 0.56, so the height decides and a dot comes out about 20 wide.
    const float step = std::min(120.f / (layout.width() * 34 + 17), 88.f / (layout.height() * 30 + 8));
    // The distance between the outermost dot centres, used to centre the picture. Half a column
    // (17) is included because alternate rows are shifted: 5 columns give 4 * 34 + 17 = 153, which
    // is 5 * 34 - 17.
    const float w = static_cast<float>(layout.width() * 34 - 17), h = static_cast<float>((layout.height() - 1) * 30);
    SceneObject& preview = button.AddChild("Preview");
    preview.SetAnchoredPosition({0, 16});
    preview.SetSizeDelta({0, 0});
    for (int i = 0; i < layout.width(); ++i)
        for (int j = 0; j < layout.height(); ++j) {
            if (!layout(i, j)) continue;
            // Even rows move half a column to the right, which makes the hexagons interlock. With
            // 5 columns, row 0 runs from -59.5 to 76.5 and row 1 from -76.5 to 59.5 before
            // scaling, so the two together are centred on zero.
            const float x = (i * 34 + (j % 2 == 0 ? 17 : 0) - w / 2) * step, y = (j * 30 - h / 2) * step;
            SceneObject& dot = Widgets::Image(preview, "Dot", {x, y}, {36 * step, 36 * step}, SpriteShape::Hexagon,
                                              Palette::CellColors()[(i + j) % 3]);
            // A quarter turn, so that the hexagon's corners suit rows that are offset sideways.
            dot.SetLocalEulerAngles({0, 0, -90});
        }
}

// The coin balance as a button that opens the shop.
void AddCoinsButton(SceneObject& parent, Vec2 at, UIController& ui) {
    // Called for both the main screen and the game screen, so two objects bear the name
    // "ShowShop". A search by that name has to start from the right parent, as BuildLayout does
    // with the in-game buttons.
    engine::Button& button = Widgets::Button(parent, "ShowShop", at, {200, 64}, "", Palette::Panel());
    Widgets::Image(button.gameObject(), "CoinIcon", {-68, 0}, {34, 34}, SpriteShape::Circle, Palette::Coins());
    SceneObject& label = Widgets::Label(button.gameObject(), "CoinsLabel", {20, 0}, "0", 28, Palette::Coins());
    label.SetSizeDelta({130, 40});
    label.AddComponent<Coins>();
    button.onClick.Add(&ui, &UIController::ShowShop);
}

// Lays the mode buttons out in rows of three, in the order of the field list, and adds the daily
// button in the place after the last one. Button centres are 222 by 192 apart and buttons are 206
// by 176, which leaves a gap of 16 both ways.
void BuildModeGrid(SceneObject& screen, const Field& fields, UIController& ui) {
    SceneObject& grid = screen.AddChild("ButtonsGrid");
    grid.SetSizeDelta({0, 0});
    ui.buttonsGrid = &grid;
    // Two empty objects that serve as positions for the grid. The offline one lies 40 lower, and
    // the controller receives both along with the grid itself.
    ui.buttonsGridPositionOnline = &screen.AddChild("GridOnline");
    ui.buttonsGridPositionOffline = &screen.AddChild("GridOffline");
    ui.buttonsGridPositionOffline->SetAnchoredPosition({0, -40});
    constexpr int columns = 3;
    const Vec2 size{206, 176};
    for (size_t k = 0; k < fields.fields.size(); ++k) {
        const FieldType& field = fields.fields[k];
        // The index is made signed before the arithmetic: col - 1 has to reach -1 for the left
        // column, and in size_t it would wrap to a huge number. Button 4 gets column 1, row 1 and
        // so the place (0, 128).
        const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
        const Vec2 at{(col - 1) * 222.f, 320 - row * 192.f};
        const std::string name = ToString(field.shape);
        // The script command "field SHAPE" clicks an object called "Mode_" plus the shape, so this
        // prefix and the shape's text are part of the script's interface.
        engine::Button& button = Widgets::Button(grid, std::string("Mode_") + name, at, size, "", Palette::Panel());
        AddPreview(button.gameObject(), field);
        Widgets::Label(button.gameObject(), "Name", {0, -64}, field.name, 28, Palette::Caption()).SetSizeDelta({size.x, 36});
        button.gameObject().AddConfigured<ModeButton>([&](ModeButton& m) { m.thisShape = field.shape; });
    }
    // The day's challenge takes the grid's next place.
    const int k = static_cast<int>(fields.fields.size());
    // The same formula as for the modes, with the count of fields as the index. With 7 fields the
    // daily button lands at column 1, row 2, which is (0, -64); with 6 it would start that row at
    // the left.
    const Vec2 at{(k % columns - 1) * 222.f, 320 - (k / columns) * 192.f};
    engine::Button& daily = Widgets::Button(grid, "Daily", at, size, "", Palette::Panel());
    Widgets::Label(daily.gameObject(), "DailyTitle", {0, 24}, N_("Daily"), 40, Palette::Coins()).SetSizeDelta({size.x - 16, 48});
    Widgets::Label(daily.gameObject(), "DailyCaption", {0, -34}, N_("for today"), 28, Palette::Caption())
        .SetSizeDelta({size.x - 12, 30});
    daily.gameObject().AddComponent<DailyButton>();
}

// Fills the main screen back to front: the cover, then the glow, then the texts and buttons, since
// a child added later is drawn over an earlier one. The three buttons at the bottom are 200 wide
// and 220 apart, so they stand 20 from one another.
void BuildMainScreen(SceneObject& screens, const Field& fields, UIController& ui) {
    SceneObject& screen = Widgets::Cover(screens, "MainScreen", Palette::Background());
    screen.AddComponent<engine::StillLayer>();  // its glow is blended once, not in every frame
    ui.mainScreen = &screen;
    Widgets::Image(screen, "MenuGlow", {0, 80}, {1000, 1000}, SpriteShape::SoftGlow, Palette::Glow());
    Widgets::Label(screen, "Title", {0, 520}, "TESSELLON", 58, Palette::Title());
    Widgets::Label(screen, "Subtitle", {0, 456}, N_("choose a field"), 28, Palette::Caption());
    BuildModeGrid(screen, fields, ui);
    AddCoinsButton(screen, {-220, -560}, ui);
    Widgets::Button(screen, "ShowSettings", {0, -560}, {200, 64}, N_("Settings"), Palette::Panel())
        .onClick.Add(&ui, &UIController::ShowSettings);
    Widgets::Button(screen, "ShowStatistics", {0, -460}, {300, 64}, N_("Statistics"), Palette::Panel())
        .onClick.Add(&ui, &UIController::ShowStatistics);
    Widgets::Button(screen, "ShowQuitDialog", {220, -560}, {200, 64}, N_("Quit"), Palette::Panel())
        .onClick.Add(&ui, &UIController::ShowQuitDialog);
    SceneObject& firstGame = Widgets::Label(screen, "FirstGameHint", {0, -396}, N_("Your first game shows you how to play"), 28,
                                            Palette::Coins());
    ui.lockedInTutorial = {&firstGame};
}

// A bonus button of the game screen: its name, caption, picture and price label.
template <class PriceText>
engine::Button& BonusButton(SceneObject& row, const std::string& name, float x, const std::string& caption, SpriteShape icon) {
    // The button's own caption stays empty because the icon, caption and price are separate
    // children. Their names begin with the button's name, which keeps the undo and hammer parts
    // apart, for example "ShowUndoBonusPrice" and "ShowHammerBonusPrice".
    engine::Button& button = Widgets::Button(row, name, {x, bonusRowY}, {250, 100}, "", Palette::Panel());
    SceneObject& o = button.gameObject();
    Widgets::Image(o, name + "Icon", {-82, 0}, {52, 52}, icon, Palette::Accent());
    Widgets::Label(o, name + "Caption", {36, 16}, caption, 28, Palette::Title()).SetSizeDelta({170, 36});
    SceneObject& price = Widgets::Label(o, name + "Price", {28, -20}, "", 28, Palette::Coins());
    price.SetSizeDelta({150, 30});
    Widgets::CoinMark(price);
    // The template argument is the sole difference in behaviour between the two price labels:
    // UndoPriceText for undo and HummerPriceText for the hammer.
    price.AddComponent<PriceText>();
    return button;
}

// The Hint button beside the queue, and its marks on the board: a ring on the cell to move and a
// pulsing glow on the slot to move it to.
void BuildHint(SceneObject& buttons, const GameManager& manager, GameController& board) {
    // Without a field holder there is nowhere to put the marks, so the Hint button is not made
    // either. Code that later looks for "Hint" by name must therefore accept finding nothing.
    SceneObject* field = manager.OnFieldHolders;
    if (!field) return;
    const float size = CellTemplates::cellSize;
    SceneObject& from = Widgets::Image(*field, "HintFrom", {0, 0}, {size * 1.3f, size * 1.3f}, SpriteShape::Ring,
                                       Palette::Hint());
    SceneObject& to = Widgets::Image(*field, "HintTo", {0, 0}, {size * 1.2f, size * 1.2f}, SpriteShape::SoftGlow,
                                     Palette::Hint());
    Widgets::Image(to, "HintToRing", {0, 0}, {size * 0.8f, size * 0.8f}, SpriteShape::Ring, Palette::Hint());
    // The scale swings between 0.85 and 1.15 and back, half a second each way. The glow is 1.2
    // cells wide, so it pulses between about 1.02 and 1.38 cells, and the ring inside it, being
    // its child, pulses along.
    auto& pulse = to.AddComponent<UITweenScale>();
    pulse.from = {0.85f, 0.85f, 1};
    pulse.to = {1.15f, 1.15f, 1};
    pulse.duration = 0.5f;
    pulse.playMode = UITweenBase::PlayMode::PING_PONG;
    pulse.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
    // Both marks start hidden and are passed to HintController below. The pulse is set to begin on
    // enabling, so it starts afresh when the mark is shown.
    from.SetActive(false);
    to.SetActive(false);
    // Created at the origin because ScreenLayout, which finds this button by its name, is what
    // places it.
    engine::Button& button = Widgets::Button(buttons, "Hint", {0, 0}, {150, 84}, N_("HINT"), Palette::Panel());
    button.gameObject().AddConfigured<HintController>([&](HintController& hint) {
        hint.board = &board;
        hint.manager = &manager;
        hint.fromRing = &from;
        hint.toMark = &to;
    });
    // The listener is the component added just above, so this line has to stay after it:
    // GetComponent would not find the controller earlier.
    button.onClick.Add(button.gameObject().GetComponent<HintController>(), &HintController::ShowHint);
}

// The button is inert and dimmed while its bonus is not offered.
void OnlyWhenOffered(engine::Button& button, bool (*offered)(const GameBoard*, const GameManager*), const UIController& ui) {
    button.gameObject().AddComponent<engine::GroupFader>();
    // The pointers are read from the controller now, not when the check runs. Build sets ui.board
    // and ui.manager before it calls BuildHud, and a call made before that would store the wrong
    // ones.
    const GameBoard* board = ui.board;
    const GameManager* manager = ui.manager;
    // The inner lambda is kept in the component after this function has returned, so it captures
    // by value. Capturing by reference would leave it pointing at parameters and locals that no
    // longer exist.
    button.gameObject().AddConfigured<BonusOfferButton>(
        [offered, board, manager](BonusOfferButton& b) { b.offered = [offered, board, manager] { return offered(board, manager); }; });
}

// Builds the row of controls of the game screen and stores it in ui.inGameButtons, where the
// tutorial, the keyboard and the layout look for it later. The manager and board must already be
// set in the controller, because BuildHint gets them dereferenced.
void BuildGameButtons(SceneObject& hud, UIController& ui) {
    SceneObject& buttons = hud.AddChild("InGameButtons");
    buttons.Stretch();
    buttons.AddComponent<engine::GroupFader>();  // the board makes the row inert while a batch arrives
    ui.inGameButtons = &buttons;
    // The object names given here are looked up again in BuildKeyboard and BuildLayout: "Pause",
    // "ShowUndoBonus", "ShowHammerBonus" and "Hint".
    Widgets::Button(buttons, "Pause", {290, 566}, {84, 84}, "II", Palette::Panel()).onClick.Add(&ui, &UIController::Pause);
    AddCoinsButton(buttons, {-240, 566}, ui);
    // Added before the two bonus buttons so that it glows behind them. They reach from -265 to 265
    // across, and the glow, 640 wide, extends to 320 on either side.
    ui.lockedButton = &Widgets::Image(buttons, "LockedButton", {0, bonusRowY}, {640, 200}, SpriteShape::SoftGlow, Palette::Coins());
    engine::Button& undo = BonusButton<UndoPriceText>(buttons, "ShowUndoBonus", -140, N_("UNDO"), SpriteShape::Ring);
    undo.onClick.Add(&ui, &UIController::ShowUndoBonus);
    OnlyWhenOffered(undo, &CommandHandler::UndoOffered, ui);
    engine::Button& hammer = BonusButton<HummerPriceText>(buttons, "ShowHammerBonus", 140, N_("HAMMER"), SpriteShape::Hexagon);
    hammer.onClick.Add(&ui, &UIController::ShowHammerBonus);
    OnlyWhenOffered(hammer, &CommandHandler::HammerOffered, ui);
    BuildHint(buttons, *ui.manager, *ui.board);
    // The tip's centre is at -532 + 120 = -412. Being 90 tall it ends at -457, 25 above the top of
    // the bonus buttons at -482.
    SceneObject& tip = Widgets::Image(buttons, "BonusTip", {0, bonusRowY + 120}, {560, 90}, SpriteShape::RoundedRectangle,
                                      Palette::Coins());
    Widgets::Label(tip, "BonusTipText", {0, 0}, N_("Running out of room?\nUndo a move or break cells!"), 28,
                   Palette::Ink())
        .SetSizeDelta({540, 80});
    ui.bonusTip = &tip;
    // The glow and the tip stay built but hidden, and the controller holds pointers for showing
    // them.
    ui.lockedButton->SetActive(false);
    tip.SetActive(false);
}

// A hint's bubble: a panel edged in gold, so that it is not taken for a button, with its text and,
// when the player goes on from it, a button. The guide sizes and places it.
HintBubble Bubble(SceneObject& parent, const std::string& name, bool withButton) {
    // The line is added before the box, so where the two overlap the box covers it. Its pivot is
    // the middle of its lower end, so sizing or turning it leaves that end in place.
    SceneObject& line = parent.AddChild(name + "Line");
    line.SetPivot({0.5f, 0});
    line.AddComponent<engine::Image>(engine::Sprite::Shared(SpriteShape::Rectangle), Palette::Coins()).raycastTarget = false;
    line.SetActive(false);
    SceneObject& box = Widgets::Image(parent, name + "Box", {0, 0}, {600, 110}, SpriteShape::RoundedRectangle,
                                      Palette::Coins());
    // The gold edge is the part of the box that the fill leaves uncovered. Stretched to the box
    // and then made 6 smaller both ways, the fill leaves 3 on each side: a box of 600 by 110 holds
    // a fill of 594 by 104, and it follows when the box is resized.
    SceneObject& fill = Widgets::Image(box, name + "Fill", {0, 0}, {0, 0}, SpriteShape::RoundedRectangle, Palette::Panel());
    fill.Stretch();
    fill.SetSizeDelta({-6, -6});
    // A tap on a hint over a cell reaches the cell.
    for (SceneObject* o : {&box, &fill}) o->GetComponent<engine::Image>()->raycastTarget = false;
    // The text is created after the fill so that it is drawn on top of it. The third member, the
    // button, starts as null and stays null for a bubble without one, so it must be checked or
    // known before use.
    HintBubble bubble{&box, Widgets::Label(box, name + "Text", {0, 0}, "", 28, Palette::Title()).GetComponent<engine::Text>(),
                      nullptr, &line};
    // The button still takes taps, since the loop above turned them off for the box and the fill
    // alone.
    if (withButton) bubble.next = &Widgets::Button(box, "TutorialNext", {0, 0}, TutorialGuide::button, N_("Next"), Palette::Accent()).gameObject();
    return bubble;
}

// The first game's hints: the two overlays of the scripted move (the first also rings the cell to
// tap) and the bubble of the hints after it, among the game screen's buttons.
TutorialGuide& BuildTutorial(SceneObject& screens, SceneObject& hud, UIController& ui) {
    // Makes a hidden overlay that fills the game screen. The reference it returns stays good
    // because the new object belongs to the game screen, not to the lambda.
    const auto overlay = [&hud](const std::string& name) -> SceneObject& {
        SceneObject& o = hud.AddChild(name);
        o.Stretch();
        o.SetActive(false);
        return o;
    };
    ui.tutorial_1 = &overlay("Tutorial_1");
    ui.tutorial_2 = &overlay("Tutorial_2");
    // As a child of the first overlay, the ring appears and disappears with it. The board and the
    // guide both receive this same object.
    SceneObject& ring = Widgets::Image(*ui.tutorial_1, "TutorialFrom", {0, 0}, {92, 92}, SpriteShape::Ring, Palette::Coins());
    ui.board->tutorialFromCell = &ring;
    // The layout is fetched from "Screens" here, so BuildLayout must have run first; otherwise the
    // guide would be left without it.
    TutorialGuide& guide = screens.AddConfigured<TutorialGuide>([&](TutorialGuide& g) {
        g.ui = &ui;
        g.board = ui.board;
        g.manager = ui.manager;
        g.layout = screens.GetComponent<ScreenLayout>();
        g.pickUp = Bubble(*ui.tutorial_1, "Tutorial_1", false);
        g.moveThere = Bubble(*ui.tutorial_2, "Tutorial_2", false);
        // This bubble hangs on the button row rather than on an overlay, so it is shown and faded
        // with the row. It is the one of the three that has a Next button.
        g.info = Bubble(*ui.inGameButtons, "TutorialHint", true);
        g.fromRing = &ring;
    });
    // The other two bubbles are hidden through their overlays. This one sits on a row that is
    // itself shown, so its box has to be hidden directly; its line was already hidden in Bubble.
    guide.info.box->SetActive(false);
    // Added after the guide exists, since its address is needed as the listener. The button cannot
    // be null here because this bubble was made with one.
    guide.info.next->GetComponent<engine::Button>()->onClick.Add(&guide, &TutorialGuide::Next);
    return guide;
}

// A gain that floats up from a merge and hides at the end: the coins it earned, or the score's "+N".
engine::Prefab FloatingGain(const char* name, engine::Color color, bool showsCoins) {
    // The function is stored in the prefab and runs at a later Instantiate, so it captures by
    // value. The name is copied as a bare pointer, so callers must pass text that lives as long as
    // the prefab, such as the literals used in BuildHud.
    return engine::Prefab([name, color, showsCoins](SceneObject& parent) -> SceneObject& {
        SceneObject& o = Widgets::Label(parent, name, {0, 0}, "", 30, color);
        o.SetActive(false);  // its tween starts when a gain shows it
        o.SetSizeDelta({160, 42});
        // The label rises 90 units at an even speed over 0.8 s. CoinText receives the tween below,
        // along with the flag that tells coins from a score gain.
        auto& tween = o.AddConfigured<UITweenPosition>([](UITweenPosition& t) {
            t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
            t.duration = 0.8f;
            t.to = {0, 90, 0};
            t.curve = engine::EasingCurve::Linear();
        });
        o.AddConfigured<CoinText>([&](CoinText& c) {
            c.positionTween = &tween;
            c.coinsText = o.GetComponent<engine::Text>();
            c.showsCoins = showsCoins;
        });
        return o;
    });
}

void BuildComboBanner(SceneObject& hud, UIController& ui) {
    SceneObject& combo = hud.AddChild("ComboText");
    combo.SetActive(false);  // its tween starts when a combo shows it
    combo.SetSizeDelta({360, 90});
    auto& picture = combo.AddComponent<engine::Image>(engine::Sprite::Shared(SpriteShape::RoundedRectangle), Palette::Accent());
    picture.raycastTarget = false;
    Widgets::Label(combo, "ComboCaption", {0, 0}, N_("COMBO!"), 44, Palette::Title()).SetSizeDelta({360, 80});
    // The banner climbs from 200 to 260 in 0.9 s. BuildLayout fetches this component through
    // ui.comboText and dereferences that pointer unchecked, so the banner must be built before the
    // layout.
    auto& tween = combo.AddConfigured<UITweenRectPosition>([](UITweenRectPosition& t) {
        t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
        t.local = false;
        t.duration = 0.9f;
        t.from = {0, 200, 0};
        t.to = {0, 260, 0};
    });
    combo.AddConfigured<ComboText>([&](ComboText& c) {
        c.sprites = {engine::Sprite::Shared(SpriteShape::RoundedRectangle), engine::Sprite::Shared(SpriteShape::SoftGlow)};
        c.textImage = &picture;
        c.tweenPosition = &tween;
    });
    ui.comboText = &combo;
}

// Creates the game screen: labels first, then the buttons, then the combo banner and the floating
// gains, which therefore appear in front. Later steps rely on the pointers it leaves in the
// controller, so it runs before the keyboard, the layout and the tutorial.
void BuildHud(SceneObject& screens, UIController& ui) {
    SceneObject& hud = screens.AddChild("InGameUI");
    hud.Stretch();
    ui.inGameUI = &hud;
    SceneObject& labels = hud.AddChild("InGame");
    labels.Stretch();
    ui.inGame = &labels;
    SceneObject& block = labels.AddChild("ScoreBlock");  // the layout places it
    block.SetSizeDelta({0, 0});
    Widgets::Label(block, "ScoreCaption", {0, 44}, N_("SCORE"), 28, Palette::Caption());
    Widgets::Label(block, "Score", {0, 0}, "0", 50, Palette::Title()).AddComponent<Score>();
    // The caption ends and the figure begins a fixed gap either side of the middle, whatever its
    // digits and however long the caption's word is.
    SceneObject& bestCaption = Widgets::Label(block, "BestCaption", {-86, -52}, N_("BEST"), 28, Palette::Caption());
    // Worked out: the caption is centred at -86 and 160 wide, so its right-aligned text ends at
    // -6. The figure is centred at 86 with the same width, so its left-aligned text begins at 6.
    // The gap is 12 for any length that fits in the 160.
    bestCaption.SetSizeDelta({160, 36});
    bestCaption.GetComponent<engine::Text>()->alignment = engine::TextAlign::Right;
    SceneObject& best = Widgets::Label(block, "Best", {86, -52}, "0", 28, Palette::Caption());
    best.SetSizeDelta({160, 36});
    best.GetComponent<engine::Text>()->alignment = engine::TextAlign::Left;
    best.AddComponent<TopScore>();
    BuildGameButtons(hud, ui);
    BuildComboBanner(hud, ui);
    // The coin gain is kept as a prefab to be instantiated when needed, while the score gains are
    // instantiated at once. The loop variable is a reference to a pointer, so the assignment fills
    // the board's own slots, as many as scoreTexts has.
    ui.coinsUpText = FloatingGain("CoinsUp", Palette::Coins(), true);
    for (SceneObject*& text : ui.board->scoreTexts)
        text = &FloatingGain("ScoreUp", Palette::Title(), false).Instantiate(*ui.inGameUI);
}

// The score, the balance and the best score, each a caption over a count-up.
engine::Text* ResultLine(SceneObject& parent, const std::string& name, float y, const std::string& caption,
                         engine::Color color) {
    // The caption stands 38 above its figure. The caller gets back the figure's text, which is
    // what the game-over screen later changes.
    Widgets::Label(parent, name + "Caption", {0, y + 38}, caption, 28, Palette::Caption());
    return Widgets::Label(parent, name, {0, y}, "0", 40, color).GetComponent<engine::Text>();
}

// Offers a way to go on after the game has ended. The coin button and the "WatchToContinue" button
// share one place, and GameOverUI receives both as separate objects so that it can switch them
// independently. The video button lies 108 lower, which leaves 16 between buttons 92 tall.
void BuildContinueOffer(SceneObject& screen, GameOverUI& over, UIController& ui) {
    SceneObject& offer = screen.AddChild("ContinueOffer");
    offer.SetAnchoredPosition({0, -160});
    offer.SetSizeDelta({0, 0});
    engine::Button& coins = Widgets::Button(offer, "ContunueForCoins", {0, 0}, {420, 92}, N_("Continue: 500 coins"), Palette::Coins());
    Widgets::DarkCaption(coins);
    coins.onClick.Add(&ui, &UIController::ContunueForCoins);
    engine::Button& ads = Widgets::Button(offer, "WatchToContinue", {0, 0}, {420, 92}, N_("Watch a video to continue"), Palette::Accent());
    // Starts out disabled: it is drawn but does not react to a tap.
    ads.interactable = false;
    engine::Button& video = Widgets::Button(offer, "ShowRewardvideo_0", {0, -108}, {420, 92}, N_("Continue by video"),
                                            Palette::Accent());
    ADSManager::BindRewardvideo(video, 0);
    over.continueForAds = &offer;
    over.coinsButton = &coins.gameObject();
    over.adsButton = &ads.gameObject();
}

// Gold rays turning about a new best's crown.
void BuildCrownRays(SceneObject& crown) {
    // The palette's gold is rebuilt with an alpha of 0.4, so that the rays stay fainter than the
    // crown in full gold.
    const engine::Color gold = Palette::Coins();
    SceneObject& rays = Widgets::Image(crown, "CrownRays", {0, 0}, {300, 300}, SpriteShape::Rays,
                                       engine::Color{gold.r, gold.g, gold.b, 0.4f});
    // They turn while the results count up and a little after, then rest: the screen goes to sleep.
    rays.AddConfigured<RotationClock>([](RotationClock& c) { c.turnSeconds = 4; });
    rays.AddConfigured<RotationMatrix>([](RotationMatrix& r) { r.rotationSpeed = 24; });
}

// Assembles the game-over screen and gives GameOverUI a pointer to each part it changes. The
// screen is switched off before its parts are added, so nothing in it starts playing during the
// build. The screenshot manager must exist already, as the share button subscribes to it.
void BuildGameOverScreen(SceneObject& screens, UIController& ui, ScreenshotManager& shots) {
    SceneObject& screen = Widgets::Cover(screens, "GameOverScreen", Palette::Shade(0.96f));
    ui.gameOverScreen = &screen;
    screen.SetActive(false);  // its presentation starts when the game ends
    auto& over = screen.AddComponent<GameOverUI>();
    over.board = ui.board;
    over.manager = ui.manager;
    over.particles = &screen.AddChild("Particles");
    over.particles->SetAnchoredPosition({0, 380});
    // One burst as a new best shows, so the screen then rests.
    auto& particles = over.particles->AddConfigured<engine::ParticleSystem>([](engine::ParticleSystem& p) {
        p.burstCount = 56;
        p.startLifetime = 1.4f;
        p.startSpeed = 160;
        p.startSize = 12;
        p.drag = 0.8f;
    });
    particles.SetStartColor(Palette::Coins());
    over.crown = &Widgets::Image(screen, "Crown", {0, 470}, {120, 120}, SpriteShape::Ring, Palette::Coins());
    // The rays come before the jewel so that the jewel is drawn over them. Both are children of
    // the crown and so appear with it.
    BuildCrownRays(*over.crown);
    Widgets::Image(*over.crown, "CrownJewel", {0, 0}, {52, 52}, SpriteShape::Hexagon, Palette::Coins());
    // The headline is a title, not a button: big letters on a soft glow (gold for a new best), over a
    // thin rule, with no box around it.
    SceneObject& top = Widgets::Image(screen, "TopText", {0, 364}, {620, 130}, SpriteShape::SoftGlow, engine::Color{1, 1, 1, 1});
    over.topText = top.GetComponent<engine::Image>();
    // Both outcomes use the same soft glow, so the tints below are what sets them apart: gold at
    // 0.45 for a new best, the caption colour at 0.25 otherwise.
    over.bestScoreText = engine::Sprite::Shared(SpriteShape::SoftGlow);
    over.simpleText = engine::Sprite::Shared(SpriteShape::SoftGlow);
    const engine::Color gold = Palette::Coins(), caption = Palette::Caption();
    over.bestTint = {gold.r, gold.g, gold.b, 0.45f};
    over.simpleTint = {caption.r, caption.g, caption.b, 0.25f};
    over.headline = Widgets::Label(top, "Headline", {0, 4}, N_("GAME OVER"), 60, Palette::Title()).GetComponent<engine::Text>();
    Widgets::Image(top, "HeadlineRule", {0, -44}, {300, 4}, SpriteShape::Rectangle, caption);
    // The figures on a panel of their own: nothing of the game behind shows through them.
    SceneObject& figures = Widgets::Image(screen, "Figures", {0, 136}, {440, 300}, SpriteShape::RoundedRectangle, Palette::Panel());
    // The three lines are 100 apart, at 84, -16 and -116, with captions at 122, 22 and -78. That
    // keeps them inside the panel, which reaches 150 above and below its middle.
    over.scoreText = ResultLine(figures, "FinalScore", 84, N_("SCORE"), Palette::Title());
    over.topScoreText = ResultLine(figures, "FinalBest", -16, N_("BEST"), Palette::Caption());
    over.coinsText = ResultLine(figures, "FinalCoins", -116, N_("COINS"), Palette::Coins());
    BuildContinueOffer(screen, over, ui);
    // The buttons that follow the result share a parent, so they can be moved together by moving
    // the group.
    SceneObject& group = screen.AddChild("MovableGroup");
    group.SetSizeDelta({0, 0});
    Widgets::Button(group, "Restart", {-136, 0}, {256, 92}, N_("Play again"), Palette::Accent()).onClick.Add(&ui, &UIController::Restart);
    Widgets::Button(group, "Home", {136, 0}, {256, 92}, N_("Home"), Palette::Slot()).onClick.Add(&ui, &UIController::Home);
    engine::Button& share = Widgets::Button(group, "SetScreen", {0, -110}, {360, 80}, N_("Share my best"), Palette::Slot());
    share.gameObject().AddComponent<ShareButton>();
    share.onClick.Add(&shots, &ScreenshotManager::SetScreen);
    over.movableGroup = &group;
    // Two empty objects that mark heights. At -390 the top of the group's buttons would be at
    // -344, clear of the continue offer, whose lowest button ends at -160 - 108 - 46 = -314. The
    // height -170 falls within the offer's own space, so it suits a screen without the offer.
    over.adsOn = &screen.AddChild("AdsOn");
    over.adsOn->SetAnchoredPosition({0, -390});
    over.adsOff = &screen.AddChild("AdsOff");
    over.adsOff->SetAnchoredPosition({0, -170});
    // Called last, once the pointers that GameOverUI works with have been filled in.
    over.Hide();
}

// The dimmed cover under every window; it fades in each time it is shown.
void BuildBlocker(SceneObject& screens, UIController& ui) {
    SceneObject& lock = Widgets::Cover(screens, "LockImage", engine::Color{0, 0, 0, 0.6f});
    // Hidden before the tween is added, so the fade does not run while the screens are being
    // built.
    lock.SetActive(false);
    lock.AddConfigured<UITweenColor>([](UITweenColor& t) {
        t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
        t.from = {0, 0, 0, 0};
        // The end colour equals the colour the cover was created with, so the dimming is the same
        // whether or not the fade has played.
        t.to = {0, 0, 0, 0.6f};
        t.duration = 0.25f;
    });
    ui.lockImage = &lock;
}

// Over the cells: the board takes no tap while the hammer works.
void BuildBoardLock(SceneObject& canvas, GameController& board) {
    // When the holder is missing, the board's lockedImage is left as it was. The object is
    // searched for by name, so the holder has to exist on the canvas before Build is called.
    SceneObject* field = canvas.FindInChildren("OnFieldHolders");
    if (!field) return;
    SceneObject& lock = field->AddChild("LockedImage");
    lock.SetSizeDelta({FieldCatalog::boardWidth, FieldCatalog::boardHeight});
    // Its raycast target is left alone, unlike that of the tutorial bubbles, because this image is
    // meant to catch the taps. The faint black also darkens the board a little.
    lock.AddComponent<engine::Image>(engine::Sprite::Shared(SpriteShape::Rectangle), engine::Color{0, 0, 0, 0.12f});
    lock.SetActive(false);
    board.lockedImage = &lock;
}

// Returns null when the scope is null, when no object has that name, or when the object is not a
// button. The keyboard controller thus may hold null for a control that was not built.
engine::Button* ButtonNamed(SceneObject* scope, const std::string& name) {
    SceneObject* o = scope ? scope->FindInChildren(name) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// The forecast's outlines and the value a merge would make, on the board's field holder.
void BuildForecast(SceneObject& screens, SceneObject& field, const KeyboardController& keys, GameController& board) {
    constexpr int outlines = 24;  // a group larger than this shows its first ones
    // Slightly larger than a cell, so that the outline shows around it.
    const float size = CellTemplates::cellSize * 1.08f;
    screens.AddConfigured<ForecastView>([&](ForecastView& f) {
        f.board = &board;
        f.keys = &keys;
        // The rings are made once and kept hidden, so a forecast needs no new objects: it places
        // and shows as many as the group requires, up to this number.
        for (int k = 0; k < outlines; ++k) {
            SceneObject& ring = Widgets::Image(field, "ForecastOutline", {0, 0}, {size, size}, SpriteShape::Ring,
                                               Palette::Forecast());
            ring.SetActive(false);
            f.outlines.push_back(&ring);
        }
        // A holder without size that can be put on a cell's centre. The label hangs 0.9 of a cell
        // above that point, so the value does not hide the cell.
        SceneObject& made = field.AddChild("ForecastMade");
        made.SetSizeDelta({0, 0});
        SceneObject& label = Widgets::Label(made, "ForecastValue", {0, CellTemplates::cellSize * 0.9f}, "", 28,
                                            Palette::Forecast());
        label.SetSizeDelta({120, 36});
        made.SetActive(false);
        f.made = &made;
        f.madeText = label.GetComponent<engine::Text>();
    });
}

// A bright line just outside the four edges of the focused button, over the frame's faint fill.
void FocusOutline(SceneObject& frame) {
    // The lines are anchored to the frame's edges, so they follow when the frame takes the size of
    // another button. Around a button of 200 by 64 the top line is 200 + 2 * 5 = 210 long and
    // centred 5 - 2.5 = 2.5 above the edge, so it fills the strip from 0 to 5 outside. The extra
    // length closes the corners.
    constexpr float thick = 5, out = 5;
    struct Edge {
        const char* name;
        engine::Vec2 min, max, size, at;
    };
    const Edge edges[] = {{"FocusTop", {0, 1}, {1, 1}, {2 * out, thick}, {0, out - thick / 2}},
                          {"FocusBottom", {0, 0}, {1, 0}, {2 * out, thick}, {0, thick / 2 - out}},
                          {"FocusLeft", {0, 0}, {0, 1}, {thick, 2 * out}, {thick / 2 - out, 0}},
                          {"FocusRight", {1, 0}, {1, 1}, {thick, 2 * out}, {out - thick / 2, 0}}};
    for (const Edge& e : edges) {
        Widgets::Image(frame, e.name, e.at, e.size, SpriteShape::Rectangle, Palette::Title()).SetAnchors(e.min, e.max);
    }
}

// The keyboard's cursor rides on the board's field holder; the focus frame moves from button to button.
void BuildKeyboard(SceneObject& screens, UIController& ui) {
    // Without a field holder the cursor ring stays null and no forecast is built, but the
    // controller and the focus frame are still made, so the keyboard can walk the buttons.
    SceneObject* field = ui.manager->OnFieldHolders;
    SceneObject* ring = nullptr;
    if (field) {
        const float size = CellTemplates::cellSize * 1.2f;
        ring = &Widgets::Image(*field, "KeyCursor", {0, 0}, {size, size}, SpriteShape::Ring, Palette::Cursor());
        ring->SetActive(false);
    }
    // Created after the windows, so the frame is drawn over their buttons too. Its size is zero
    // until it is fitted to a button.
    SceneObject& frame = Widgets::Image(screens, "FocusFrame", {0, 0}, {0, 0}, SpriteShape::RoundedRectangle, Palette::Focus());
    FocusOutline(frame);
    frame.SetActive(false);
    KeyboardController& keys = screens.AddConfigured<KeyboardController>([&](KeyboardController& k) {
        k.ui = &ui;
        k.board = ui.board;
        k.manager = ui.manager;
        k.cursorRing = ring;
        k.focusFrame = &frame;
        // The buttons are found by the names they were built with, so this has to come after
        // BuildHud and WindowBuilder::Build. A menu that is null simply yields a null button.
        k.undo = ButtonNamed(ui.inGameButtons, "ShowUndoBonus");
        k.hammer = ButtonNamed(ui.inGameButtons, "ShowHammerBonus");
        k.pause = ButtonNamed(ui.inGameButtons, "Pause");
        k.hint = ButtonNamed(ui.inGameButtons, "Hint");
        k.music = ButtonNamed(ui.settingsMenu, "MusicOn");
        k.sounds = ButtonNamed(ui.settingsMenu, "SfxOn");
        k.outOfWalk = ui.pauseMenu ? ui.pauseMenu->FindInChildren("QuickButtons") : nullptr;
    });
    // The forecast needs a finished KeyboardController to refer to, so it is built last, and it
    // shares the holder with the cursor.
    if (field) BuildForecast(screens, *field, keys, *ui.board);
}

// The game screen follows the window's shape: everything it places, found by name.
void BuildLayout(SceneObject& canvas, SceneObject& screens, UIController& ui) {
    // Reads the button row, the label group, the next-field holder and the combo banner without
    // null checks, so BuildHud must have filled the controller first.
    SceneObject* buttons = ui.inGameButtons;
    screens.AddConfigured<ScreenLayout>([&](ScreenLayout& layout) {
        layout.boardSize = &FieldCatalog::BoardSize;
        layout.manager = ui.manager;
        layout.boardArea = canvas.FindInChildren("BoardArea");
        layout.queueHolder = ui.board->nextFieldHolder;
        layout.scoreBlock = ui.inGame->FindInChildren("ScoreBlock");
        // Searched from the game screen's buttons, not from the canvas, because the main screen
        // has a "ShowShop" of its own.
        layout.coins = buttons->FindInChildren("ShowShop");
        layout.pause = buttons->FindInChildren("Pause");
        // This block is made by BuildBehindBoard under the canvas, outside "Screens", which is why
        // the search starts at the canvas. It has to be built before Build runs.
        layout.queuePanel = canvas.FindInChildren("QueueBlock");
        layout.hint = buttons->FindInChildren("Hint");
        layout.undo = buttons->FindInChildren("ShowUndoBonus");
        layout.hammer = buttons->FindInChildren("ShowHammerBonus");
        layout.bonusTip = ui.bonusTip;
        layout.bonusGlow = ui.lockedButton;
        layout.combo = ui.comboText->GetComponent<UITweenRectPosition>();
        layout.windows = ui.tweenPos;
    });
}

}  // namespace

// To be called before the board's objects are added to the canvas, since what is added first is
// drawn furthest back.
void ScreenBuilder::BuildBehindBoard(SceneObject& canvas) {
    SceneObject& back = canvas.AddChild("BoardBack");
    back.Stretch();
    // The layout places the block; the caption stands above the panel, not on it.
    SceneObject& block = back.AddChild("QueueBlock");
    block.SetSizeDelta({0, 0});
    // The panel is 92 tall, so its top is 46 above the block's centre; the caption at 70 stands 24
    // higher.
    Widgets::Image(block, "QueuePanel", {0, 0}, {240, 92}, SpriteShape::RoundedRectangle, Palette::Panel());
    Widgets::Label(block, "QueueCaption", {0, 70}, N_("NEXT"), 28, Palette::Caption());
}

// Runs the helpers in an order that meets both their data needs and the drawing order. The game
// screen comes first, then the game-over and main screens over it, then the dimming cover, and the
// windows above that. The returned controller belongs to the "Screens" object, so the caller must
// not delete it.
UIController& ScreenBuilder::Build(SceneObject& canvas, const Field& fields, GameManager& manager, GameController& board) {
    BuildBoardLock(canvas, board);
    SceneObject& screens = canvas.AddChild("Screens");
    screens.Stretch();
    auto& commands = screens.AddComponent<CommandHandler>();
    commands.board = &board;
    commands.manager = &manager;
    UIController& ui = screens.AddComponent<UIController>();
    // These fields are set before any helper runs because the helpers read them straight away. The
    // values taken from the manager and the board are read at this moment, so both objects must be
    // set up beforehand.
    ui.manager = &manager;
    ui.gameCanvas = manager.boardInput;
    ui.board = &board;
    ui.blocked = board.blockedCell;
    // Made this early because the game-over screen and the windows take the manager as an
    // argument.
    ScreenshotManager& shots = ShareCardBuilder::Build(screens, board);
    BuildHud(screens, ui);
    BuildGameOverScreen(screens, ui, shots);
    BuildMainScreen(screens, fields, ui);
    // The banner's place: over the screens, under the windows' dimming.
    screens.AddChild("AdBanner").Stretch();
    BuildBlocker(screens, ui);
    WindowBuilder::Build(screens, ui, commands, shots);
    // Follows the windows, whose settings and pause menus it searches for buttons.
    BuildKeyboard(screens, ui);
    // Comes before BuildTutorial, which picks up the ScreenLayout component added here.
    BuildLayout(canvas, screens, ui);
    // Lists the objects to be kept out of the shared picture. It reads ui.tweenPos, so it has to
    // stay after the windows are built, and it assigns the whole list, so later additions must be
    // inserted, as is done for the hint's box and line below.
    shots.inactive = {ui.gameOverScreen, ui.lockImage, &ui.tweenPos->gameObject()};
    // The share card shows the board without the first game's hint over it.
    const TutorialGuide& guide = BuildTutorial(screens, *ui.inGameUI, ui);
    shots.inactive.insert(shots.inactive.end(), {guide.info.box, guide.info.line});
    return ui;
}

}  // namespace tessellon
