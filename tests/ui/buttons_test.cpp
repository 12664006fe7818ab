// The buttons with looks and actions of their own: the audio switches, the games link with its dot,
// the mail link, the store link and the share button's defaults.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/desktop.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/settings.h"
#include "flow/config.h"
#include "flow/settings_keys.h"
#include "flow/tools.h"
#include "support/game_fixture.h"
#include "ui/app_link_button.h"
#include "ui/games_button.h"
#include "ui/mail_button.h"
#include "ui/mute_button.h"
#include "ui/share_button.h"

namespace tessellon {
namespace {
using engine::SceneObject;

// Every object of that name in the scene.
std::vector<SceneObject*> AllNamed(const std::string& name) {
    std::vector<SceneObject*> found;
    // A std::function, because the lambda has to call itself through the captured name. The walk
    // is depth first from the roots and does not ask whether an object is active, so switches on
    // closed panels count too.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o.name() == name) found.push_back(&o);
        for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : engine::Scene::roots()) walk(*root);
    return found;
}

// Lit, and saying so in words ("Music: on"); a wide switch's dot filled too.
bool ShowsOn(const SceneObject& o) {
    // Nothing is checked for null except the picture, so this is only for objects with a
    // MuteButton whose colour and text targets are set.
    const auto* m = o.GetComponent<MuteButton>();
    return m->colorTarget->color() == m->onColor && m->textTarget->text() == m->onText &&
           (!m->imageTarget || m->imageTarget->sprite() == m->onSprite);
}

// The tests write to Config, which is process-wide, so the fixture keeps the link values and puts
// them back after each test.
class Buttons : public testing::GameFixture {
protected:
    void TearDown() override {
        Config::gamesUpdateVersion = -1;
        Config::websiteLink = website_;
        Config::emailAdress = address_;
        GameFixture::TearDown();
    }
    // Filled when the fixture is constructed, before SetUp and the test body, and so before a test
    // can change them.
    const std::string website_ = Config::websiteLink, address_ = Config::emailAdress;
    // A button of our own on a fresh root, set up as the scene would.
    template <class T, class Configure>
    T& Make(Configure configure) {
        // The Image and the Button go on first, so they are already there when T is added. Tests
        // reach them again through gameObject().
        SceneObject& o = engine::Scene::CreateRoot("test button");
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        return o.AddConfigured<T>(configure);
    }
};

// Clicks the second music switch to turn the music off and the first to turn it on again. Each
// must therefore act on the shared state and redraw the other, not just itself.
TEST_F(Buttons, TheSwitchesOfATypeRedrawTogetherWhicheverIsClicked) {
    const std::vector<SceneObject*> music = AllNamed("MusicOn"), sounds = AllNamed("SfxOn");
    // Asserted rather than expected, since music[1] is used below and would be out of range.
    ASSERT_EQ(music.size(), 2u) << "settings and pause menu";
    ASSERT_EQ(sounds.size(), 2u);
    for (SceneObject* o : music) ASSERT_TRUE(ShowsOn(*o));
    music[1]->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(SoundManager::MusicOn());
    for (SceneObject* o : music) EXPECT_FALSE(ShowsOn(*o)) << "both music switches show off";
    for (SceneObject* o : sounds) EXPECT_TRUE(ShowsOn(*o)) << "the sound switches stay";
    music[0]->GetComponent<engine::Button>()->Click();
    for (SceneObject* o : music) EXPECT_TRUE(ShowsOn(*o));
}

TEST_F(Buttons, ASwitchWithoutPictureStillChangesItsTintAndGoesQuietlyWhenDestroyed) {
    // colorTarget is only set once the component has been added, so UpdateGraphics is called by
    // hand for the first tint. After that the tint has to follow MuteAudio without such a call.
    auto& lone = Make<MuteButton>([](MuteButton& m) { m.type = AudioType::SOUNDS; });
    lone.colorTarget = lone.gameObject().GetComponent<engine::Image>();
    lone.UpdateGraphics();
    EXPECT_EQ(lone.colorTarget->color(), lone.onColor);
    SoundManager::MuteAudio(AudioType::SOUNDS);
    EXPECT_EQ(lone.colorTarget->color(), lone.offColor);
    // Compared as a difference, because the switches of the game's own scene listen to the same
    // event.
    const int listeners = SoundManager::OnSoundsChange.Count();
    engine::Scene::DestroyImmediate(lone.gameObject());
    EXPECT_EQ(SoundManager::OnSoundsChange.Count(), listeners - 1) << "a destroyed switch stops listening";
    // Called again with the switch gone: a listener left behind would now be run on a destroyed
    // object.
    SoundManager::MuteAudio(AudioType::SOUNDS);
}

TEST_F(Buttons, PlainAndShareButtonsAlwaysShowTheirOnLook) {
    // Both are held as SingleButton pointers, so the loop tests the share button through the same
    // interface as the plain one.
    for (SingleButton* b : {static_cast<SingleButton*>(&Make<SingleButton>([](SingleButton&) {})),
                            static_cast<SingleButton*>(&Make<ShareButton>([](ShareButton&) {}))}) {
        b->colorTarget = b->gameObject().GetComponent<engine::Image>();
        b->UpdateGraphics();
        EXPECT_EQ(b->colorTarget->color(), b->onColor);
    }
    EXPECT_EQ(ShareButton::GetBestScore(), 0);
    // Written straight to the settings; the next call must return it, so the best score is not a
    // copy kept from the first call.
    engine::Settings::SetInt(SettingsKeys::hiScore, 77);
    EXPECT_EQ(ShareButton::GetBestScore(), 77);
}

TEST_F(Buttons, TheGamesDotShowsANewerAnnouncementOnlineUntilFollowed) {
    struct Case {
        const char* name;
        int32_t announced, stored;
        bool online, dot;
        int32_t storedAfterClick;
    };
    // The dot needs both a connection and an announced number above the stored one: 3 against 2
    // shows it, 3 against 3 and -1 against 0 do not. The last column shows that a click stores a
    // newer number only when online: offline the 2 stays, and -1 never replaces the 0.
    const Case cases[] = {
        {"nothing to announce", -1, 0, true, false, 0},
        {"newer version online", 3, 2, true, true, 3},
        {"newer version offline", 3, 2, false, false, 2},
        {"version already seen", 3, 3, true, false, 3},
    };
    Config::websiteLink = "https://example.org/games";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The announcement, the stored number and the connection are all set before the button is
        // made, because the dot is checked right after that with no frame run between.
        Config::gamesUpdateVersion = c.announced;
        engine::Settings::SetInt(GamesButton::lastGamesUpdateVersionKey, c.stored);
        Tools::onlineOverride = c.online;
        SceneObject* dot = &engine::Scene::CreateRoot("dot");
        auto& games = Make<GamesButton>([&](GamesButton& g) { g.notification = dot; });
        EXPECT_EQ(dot->activeSelf(), c.dot);
        // The count runs on through the cases, so only the difference made by this click is
        // compared.
        const int opened = engine::Desktop::urlRequests();
        games.gameObject().GetComponent<engine::Button>()->Click();
        EXPECT_EQ(engine::Desktop::urlRequests(), opened + 1) << "a click always asks for the page";
        EXPECT_EQ(engine::Desktop::lastUrl(), Config::websiteLink);
        EXPECT_EQ(engine::Settings::GetInt(GamesButton::lastGamesUpdateVersionKey, 0), c.storedAfterClick);
        EXPECT_FALSE(dot->activeSelf());
        // A second button on the same dot plays the part of a restart, working from what the click
        // stored. Online the stored 3 now equals the announced 3; offline the 2 is still older,
        // and the missing connection keeps the dot hidden.
        auto& again = Make<GamesButton>([&](GamesButton& g) { g.notification = dot; });
        EXPECT_FALSE(dot->activeSelf()) << "after a restart the dot stays hidden once followed, and offline";
        // Both buttons hold a pointer to the dot, so they are destroyed before it. Clearing up
        // here also keeps one case's objects out of the next.
        engine::Scene::DestroyImmediate(again.gameObject());
        engine::Scene::DestroyImmediate(games.gameObject());
        engine::Scene::DestroyImmediate(*dot);
    }
}

TEST_F(Buttons, TheMailLinkCarriesEachPartPercentEncoded) {
    // The address goes into the link as it is, with its @; only the subject and body are encoded,
    // where a comma becomes %2C and a space %20.
    Config::emailAdress = "team@example.org";
    Make<MailButton>([](MailButton&) {}).gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(engine::Desktop::lastUrl(),
              "mailto:team@example.org?subject=Tessellon&body=Hello%2C%20Quorvane%20Team%21%20I%20want%20to%20say...");
    struct Case {
        std::string text, keep, encoded;
    };
    // Characters that separate the parts of a link are encoded unless listed in keep, as the slash
    // is for a path. Encoding goes byte by byte, so an accented e in UTF-8 gives two escapes,
    // %C3%A9. Letters, digits and -._~ stay as they are.
    for (const Case& c : {Case{"a b&c?d=e#f", "", "a%20b%26c%3Fd%3De%23f"}, Case{"/home/a b/Screenshot.png", "/", "/home/a%20b/Screenshot.png"},
                          Case{"\xc3\xa9t\xc3\xa9", "", "%C3%A9t%C3%A9"}, Case{"-._~09AZaz", "", "-._~09AZaz"}})
        EXPECT_EQ(engine::Desktop::PercentEncode(c.text, c.keep), c.encoded) << c.text;
}

TEST_F(Buttons, TheContactRowOpensTheHomepageAndAMailToItsDomain) {
    struct Case {
        const char* button;
        std::string opens;
    };
    // These are the buttons of the game's own scene with the configured links, not ones made by
    // the test, so the wiring of the scene is tested as well.
    for (const Case& c : {Case{"ShowGames", "https://tessellon.org/"},
                          Case{"WriteMail", "mailto:contact@tessellon.org?subject=Tessellon&body=Hello%2C%20Quorvane%20Team%21%20I%20want%20to%20say..."}}) {
        SceneObject* o = engine::Scene::Find(c.button);
        // Stops the test here, as the lines below dereference the object.
        ASSERT_NE(o, nullptr) << c.button;
        EXPECT_TRUE(o->activeSelf()) << c.button;
        o->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(engine::Desktop::lastUrl(), c.opens);
    }
}

TEST_F(Buttons, ALinkWithNothingConfiguredIsNotShown) {
    struct Case {
        const char* name;
        std::string website, address;
        bool games, mail;
    };
    // Each link depends on its own value alone: without a page only the games button hides,
    // without an address only the mail button.
    for (const Case& c : {Case{"both configured", "https://example.org/", "team@example.org", true, true},
                          Case{"no page", "", "team@example.org", false, true},
                          Case{"no address", "https://example.org/", "", true, false}}) {
        SCOPED_TRACE(c.name);
        // Set before the buttons are made, since their visibility is read directly after creation.
        Config::websiteLink = c.website;
        Config::emailAdress = c.address;
        EXPECT_EQ(Make<GamesButton>([](GamesButton&) {}).gameObject().activeSelf(), c.games);
        EXPECT_EQ(Make<MailButton>([](MailButton&) {}).gameObject().activeSelf(), c.mail);
    }
}

TEST_F(Buttons, LinksOpenNothingHeadlessAndTheStoreLinkIsEmpty) {
    Make<AppLinkButton>([](AppLinkButton&) {}).gameObject().GetComponent<engine::Button>()->Click();
    // The request counts although its address is empty and nothing opens. The count is absolute
    // here, so no request may come before this click.
    EXPECT_EQ(engine::Desktop::urlRequests(), 1);
    EXPECT_EQ(engine::Desktop::lastUrl(), "");
    EXPECT_FALSE(engine::Desktop::OpenUrl("https://example.org")) << "headless opens nothing";
}

}  // namespace
}  // namespace tessellon
