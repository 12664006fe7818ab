// Every text of every screen, window, advert card, toast and first-game hint, in every shipped
// language: it fits its own rectangle, every panel and button it stands on and its root (the canvas,
// the share card), and the font has a glyph for each of its characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_controller.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "flow/ads_manager.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "flow/statistics.h"
#include "presentation/hexagon_controller.h"
#include "scene/autoplay.h"
#include "scene/field_catalog.h"
#include "scene/start_scene.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "ui/coins_short_text.h"
#include "ui/hint_controller.h"
#include "ui/hint_wording.h"
#include "ui/tutorial_guide.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::Translations;
using engine::Vec2;

constexpr float tolerance = 0.5f;  // canvas units

struct Box {
    Vec2 min, max;
    bool Holds(const Box& b) const {
        return b.min.x >= min.x - tolerance && b.min.y >= min.y - tolerance && b.max.x <= max.x + tolerance &&
               b.max.y <= max.y + tolerance;
    }
};

Box LocalRect(const SceneObject& o) {
    const Vec2 size = o.rectSize();
    const Vec2 min{-o.pivot().x * size.x, -o.pivot().y * size.y};
    return {min, {min.x + size.x, min.y + size.y}};
}

// The upright box of a local box in the world.
Box World(const SceneObject& o, const Box& local) {
    const engine::Affine m = o.WorldMatrix();
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 corner : {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
        const Vec2 p = m.Apply(corner);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// Where the renderer puts the text's lines in its rectangle: aligned across, centred up and down;
// from the top of the first line's letters to the bottom of the last's (a line's box holds the
// spacing between lines as well, which shows nothing).
Box TextBox(const engine::Text& text) {
    const Box rect = LocalRect(text.gameObject());
    const float lineHeight = engine::Renderer::LineHeight(text.fontSize(), text.bold());
    const float w = text.preferredWidth(), h = text.preferredHeight() - lineHeight + text.fontSize();
    float left = rect.min.x;
    if (text.alignment == engine::TextAlign::Center) left += (rect.max.x - rect.min.x - w) / 2;
    if (text.alignment == engine::TextAlign::Right) left = rect.max.x - w;
    const float middle = (rect.min.y + rect.max.y) / 2;
    return {{left, middle - h / 2}, {left + w, middle + h / 2}};
}

bool OnACell(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->GetComponent<HexagonController>()) return true;
    return false;
}

std::string Show(const Box& b) {
    return "[" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + " .. " + std::to_string(b.max.x) + ", " +
           std::to_string(b.max.y) + "]";
}

std::string Describe(const engine::Text& text) {
    return text.gameObject().name() + " \"" + text.text() + "\" (" + std::string(Translations::current()) + ", " +
           Show(World(text.gameObject(), TextBox(text))) + ")";
}

void CheckText(const engine::Text& text, std::set<std::string>& faults) {
    if (text.text().empty() || OnACell(text.gameObject())) return;
    const SceneObject& o = text.gameObject();
    const Box box = TextBox(text);
    if (!LocalRect(o).Holds(box))
        faults.insert(Describe(text) + " overflows its own rectangle " + Show(World(o, LocalRect(o))));
    const Box world = World(o, box);
    const SceneObject* root = &o;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        root = p;
        if (p->GetComponent<engine::Image>() && !World(*p, LocalRect(*p)).Holds(world))
            faults.insert(Describe(text) + " overflows " + p->name() + " " + Show(World(*p, LocalRect(*p))));
    }
    if (root != &o && !World(*root, LocalRect(*root)).Holds(world)) faults.insert(Describe(text) + " is cut off by the edge of " + root->name());
    if (!engine::Renderer::MissingGlyphs(text.text(), text.bold()).empty())
        faults.insert(Describe(text) + " has characters the font lacks");
}

// Every text under o; with shownOnly, those of the shown objects alone.
void CheckTree(const SceneObject& o, std::set<std::string>& faults, bool shownOnly = false) {
    if (shownOnly && !o.activeSelf()) return;
    if (const auto* text = o.GetComponent<engine::Text>()) CheckText(*text, faults);
    for (const auto& child : o.children()) CheckTree(*child, faults, shownOnly);
}

SceneObject& Named(const std::string& name) {
    for (const auto& root : engine::Scene::roots())
        if (SceneObject* found = root->name() == name ? root.get() : root->FindInChildren(name)) return *found;
    throw std::runtime_error("no object " + name);
}

engine::Text& TextOf(const std::string& name) { return *Named(name).GetComponent<engine::Text>(); }

class TranslatedLayout : public testing::GameFixture, public ::testing::WithParamInterface<std::string_view> {
protected:
    void BeforeStart() override { ADSManager::displayAdverts = true; }
    State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }

    // The windows on their shown place while it checks (hidden ones wait below the canvas).
    template <class F>
    void WithWindowsShown(F check) {
        SceneObject& windows = Named("Windows");
        const Vec2 hiddenAt = windows.anchoredPosition();
        windows.SetAnchoredPosition({0, 0});
        check();
        windows.SetAnchoredPosition(hiddenAt);
    }
    // Every text of the scene (with shownOnly, of what is shown besides the windows).
    void CheckScene(bool shownOnly = false) {
        WithWindowsShown([this, shownOnly] {
            for (const auto& root : engine::Scene::roots()) CheckTree(*root, faults_, shownOnly);
        });
    }
    // A text that shows one of several things, each in turn.
    void CheckEach(const std::string& name, const std::vector<std::string>& shown) {
        engine::Text& text = TextOf(name);
        WithWindowsShown([&] {
            for (const std::string& s : shown) {
                text.SetText(s);
                CheckText(text, faults_);
            }
        });
    }
    std::string Translated(std::string_view msgid) { return std::string(Tr(msgid)); }

    std::set<std::string> faults_;  // each once, however often it is seen
};

TEST_P(TranslatedLayout, EveryTextFitsItsButtonAndPanelAndTheFontHasItsGlyphs) {
    ASSERT_TRUE(Translations::Use(GetParam())) << "the catalogue of " << GetParam() << " is missing or damaged";
    CheckScene();

    // The settings' switches in each of their states.
    for (int k = 0; k < 3; ++k) {
        Named("AnimationSpeed").GetComponent<engine::Button>()->Click();
        WithWindowsShown([this] { CheckText(TextOf("AnimationSpeedCaption"), faults_); });
    }
    std::vector<std::string> languages{Translations::Format(Tr("Language: {0}"), {Tr("system default")})};
    for (const auto& language : Translations::languages) languages.push_back(Translations::Format(Tr("Language: {0}"), {language.name}));
    CheckEach("LanguageCaption", languages);
    for (int k = 0; k < 4; ++k) {
        Named("Look").GetComponent<engine::Button>()->Click();
        WithWindowsShown([this] { CheckText(TextOf("LookCaption"), faults_); });
    }
    // The music, the sounds and the adverts off, then on again: every switch of them says so.
    for (int k = 0; k < 2; ++k) {
        SoundManager::MuteAudio(AudioType::MUSIC);
        SoundManager::MuteAudio(AudioType::SOUNDS);
        ADSManager::SetDisplayAdverts(!ADSManager::DisplayAdvertsOn());
        CheckScene();
    }
    // The notice of too few coins, with long figures.
    CheckEach("CoinsShort", {CoinsShortText::Line(9999, 10000), CoinsShortText::Line(99999, 500)});

    // The toasts, the hint's lines among them.
    using Kind = Coach::Reason::Kind;
    const std::vector<Coach::Reason> reasons{{Kind::Merges, 9, 6, 7, 0, 7}, {Kind::Merges, 4, 1, 2, 0, 0},
                                             {Kind::Bursts, 12, 7, 0, 0, 0}, {Kind::Joins, 3, 6, 0, 1, std::nullopt},
                                             {Kind::Joins, 2, 5, 0, 2, std::nullopt}, {Kind::Room, 0, 0, 0, 0, std::nullopt}};
    std::vector<std::string> toasts{Translated("The video is not ready yet ~~"), Translated("Really lucky，Coins +100 ~"),
                                    Translated(HintController::noMoveText)};
    for (const Coach::Reason& reason : reasons) toasts.push_back(HintWording::Line(reason));
    // The keys' M and S say what they turned; the daily challenge its days in a row, or that it waits.
    for (const char* state : {"Music: on", "Music: off", "Sound: on", "Sound: off"}) toasts.push_back(Translated(state));
    for (uint64_t days : {1, 2, 5, 22, 365})
        toasts.push_back(Translations::Format(
            TrPlural("Daily challenge: {0} day in a row", "Daily challenge: {0} days in a row", days), {std::to_string(days)}));
    toasts.push_back(Translated("Play your first game to open the daily challenge"));
    for (const std::string& toast : toasts) {
        Global::ShowMessageTips(toast);
        CheckScene();
    }
    CheckEach("ForecastValue", {Translated("burst!")});

    // Each promotion of the full-screen advert, shown at a pause (after 3 s of play instead of 300).
    ADSManager::OnScene()->cardEverySeconds = 3;
    for (int k = 0; k < 3; ++k) {
        RunFor(3.1f);
        Click("Pause");
        RunFor(0.5f);
        ASSERT_EQ(Dump()["advert"], "interstitial");
        CheckScene();
        RunFor(2);
        Click("CloseAd");
        Click("ExitPauseMenu");
    }
    // The promotion of a field not played yet names any of the fields.
    std::vector<std::string> promotions;
    for (const FieldType& field : FieldCatalog::Load().fields)
        promotions.push_back(Translations::Format(
            Tr("{0} waits on the main screen.\nYou have not played it yet,\nand every field keeps its own game."), {Tr(field.name)}));
    CheckEach("InterstitialText", promotions);

    // Each tip of the rewarded video, with its count-down.
    Click("ShowShop");
    for (int k = 0; k < 4; ++k) {
        RunFor(3.1f);
        Click("ShowRewardvideo_2");
        RunFor(1);
        ASSERT_EQ(Dump()["advert"], "rewarded");
        CheckScene();
        Click("SkipAd");
    }
    Click("HideShop");

    // The statistics window with figures of many digits and a full chart.
    Statistics& stats = *GameManager::instance->statistics;
    for (int k = 0; k < 60; ++k) stats.GameEnded("Hexagon", 99'999 - k * 997, 7, true);
    for (int k = 0; k < 12'345; ++k) stats.Merged("Hexagon");
    stats.Playing("Hexagon", true, 0);
    stats.Playing("Hexagon", false, 600'000);
    engine::Scene::Find("Screens")->GetComponent<UIController>()->ShowStatistics();
    RunFor(0.5f);
    CheckScene();
    Click("HideStatistics");
    RunFor(0.5f);

    // The game-over screen, with either headline.
    testing::FillBoard(*GameController::instance, 0);
    GameManager::instance->GameOver();
    ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::GAME_OVER; }, 3));
    Settle();
    CheckScene();
    CheckEach("Headline", {Translated("NEW BEST"), Translated("GAME OVER")});
    CheckEach("ShareHeadline", {Translated("I've got\na new record!")});

    // The start screen.
    StartScene::Build();
    CheckScene();

    for (const std::string& fault : faults_) ADD_FAILURE() << fault;
}

// The first game's guide, each of its hints in its bubble beside what it points at.
class TranslatedGuide : public TranslatedLayout {
protected:
    bool FirstRun() const override { return true; }
    std::string StartField() const override { return ""; }
    TutorialGuide::Step Step() { return engine::Scene::Find("Screens")->GetComponent<TutorialGuide>()->step(); }
    // The bubble's button, hidden in some steps, keeps its place of an earlier bubble: only what
    // is shown counts.
    void CheckStep(TutorialGuide::Step step) {
        ASSERT_EQ(Step(), step) << TutorialGuide::Text(step);
        CheckScene(true);
    }
};

TEST_P(TranslatedGuide, EveryHintFitsItsBubbleAndFollowsTheLanguage) {
    using S = TutorialGuide::Step;
    ASSERT_TRUE(Translations::Use(GetParam()));
    Click("Mode_Hexagon");
    Settle();
    CheckStep(S::PickUp);
    Tap(1, 1);
    Settle();
    CheckStep(S::MoveThere);
    Tap(1, 4);
    Settle();
    CheckStep(S::Merged);
    Click("TutorialNext");
    CheckStep(S::Queue);
    Click("TutorialNext");
    CheckStep(S::Batch);
    for (int moves = 0; moves < 30 && Step() == S::Batch; ++moves) {
        Autoplay::Move move;
        ASSERT_TRUE(Autoplay::PickMove(*GameController::instance, move));
        Tap(move.from.i, move.from.j);
        Tap(move.to.i, move.to.j);
        Settle();
    }
    CheckStep(S::FullBoard);
    Click("TutorialNext");
    CheckStep(S::Coins);
    for (const std::string& fault : faults_) ADD_FAILURE() << fault;

    // A change of language shows the hint in the new one at once, laid out anew.
    ASSERT_TRUE(Translations::Use(GetParam() == "ru" ? "de" : "ru"));
    RunFrames(1);
    const auto flat = [](std::string_view text) {
        std::string s(text);
        std::replace(s.begin(), s.end(), '\n', ' ');
        return s;
    };
    const TutorialGuide& guide = *engine::Scene::Find("Screens")->GetComponent<TutorialGuide>();
    EXPECT_EQ(flat(guide.ShownBubble()->text->text()), flat(Tr(TutorialGuide::Text(S::Coins))));
    faults_.clear();
    CheckScene(true);
    for (const std::string& fault : faults_) ADD_FAILURE() << fault;
}

std::vector<std::string_view> Languages() {
    std::vector<std::string_view> codes;
    for (const auto& language : Translations::languages) codes.push_back(language.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedLayout, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedGuide, ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tessellon
