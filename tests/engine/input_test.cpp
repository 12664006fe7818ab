/*
 * Checks how a tap or a pointer press finds its way to a button, and how the back key is reported.
 * The tests build pictures and buttons under a canvas, tap at chosen points and compare the names
 * that the click handlers noted. A tap goes to the frontmost picture that takes input at that
 * point, and from there to the nearest button at or above it in the tree; the tests vary order,
 * nesting, visibility, scale, picture shape and group faders along this path. The last tests cover
 * handlers that throw and the single frame in which cancel reads as pressed.
 */
#include "engine/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/file_system.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

using Clicks = std::vector<std::string>;

// Notes whether a component saw the back key in its update.
class CancelWatcher : public Component {
public:
    // One entry per update, so the index tells the frame and the length tells how many updates
    // ran.
    std::vector<bool> seen;
    void OnUpdate() override { seen.push_back(Input::GetButtonDown("Cancel")); }
};

class InputTest : public tessellon::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = &Scene::CreateRoot("canvas");
        // The canvas has no picture, so it never takes a tap itself. Positions under it and tapped
        // points share the same coordinates, with (0, 0) at its centre.
        canvas->SetSizeDelta({720, 1280});
    }

    // A picture under parent, centred at position.
    SceneObject& Box(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size = {200, 200}) {
        auto& o = parent.AddChild(name);
        o.SetAnchoredPosition(position);
        o.SetSizeDelta(size);
        o.AddComponent<Image>();
        return o;
    }
    // A picture with a button that notes its name when clicked.
    Button& ButtonBox(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size = {200, 200}) {
        auto& o = Box(parent, name, position, size);
        auto& button = o.AddComponent<Button>();
        // The name is captured by copy, because the parameter is a reference that may be gone by
        // the time of the click.
        button.onClick.AddKeyed(this, [this, name] { clicks.push_back(name); });
        return button;
    }
    // Taps and returns what was clicked by that tap.
    Clicks TapAt(Vec2 point) {
        clicks.clear();
        Input::Tap(point);
        return clicks;
    }
    // A log that cannot be read gives an empty text, so a search in it fails the test instead of
    // stopping it.
    std::string LogText() const { return FileSystem::ReadText(folder_.File("tessellon.log")).value_or(""); }

    SceneObject* canvas = nullptr;
    Clicks clicks;
};

TEST_F(InputTest, LaterSiblingIsInFrontOfEarlierOne) {
    // At the default size of 200, the back button spans x from -100 to 100 and the front one from
    // 0 to 200. So 50 lies on both, -80 on the back one alone and 180 on the front one alone.
    ButtonBox(*canvas, "back", {0, 0});
    ButtonBox(*canvas, "front", {100, 0});
    EXPECT_EQ(TapAt({50, 0}), (Clicks{"front"}));     // where they overlap
    EXPECT_EQ(TapAt({-80, 0}), (Clicks{"back"}));     // only the back one
    EXPECT_EQ(TapAt({180, 0}), (Clicks{"front"}));    // only the front one
    EXPECT_EQ(TapAt({0, 300}), Clicks{});             // neither
    EXPECT_EQ(Input::HitAt({50, 0}), Scene::Find("front"));
    EXPECT_EQ(Input::HitAt({0, 300}), nullptr);

    // Moving the back one to the end of the siblings brings it to the front.
    Scene::Find("back")->SetSiblingIndex(1);
    EXPECT_EQ(TapAt({50, 0}), (Clicks{"back"}));

    // A later root is in front of an earlier one.
    auto& overlay = Scene::CreateRoot("overlay");
    overlay.SetSizeDelta({720, 1280});
    // Spans x from 30 to 70, so the tap at 50 lands on it. The overlay root covers the whole
    // canvas but has no picture, so only this button can take the tap.
    ButtonBox(overlay, "overlay button", {50, 0}, {40, 40});
    EXPECT_EQ(TapAt({50, 0}), (Clicks{"overlay button"}));
}

TEST_F(InputTest, ChildIsInFrontOfItsParent) {
    auto& parent = ButtonBox(*canvas, "parent", {0, 0}, {400, 400});
    // Spans 50 to 150 on both axes, inside the parent's -200 to 200. The point (-100, -100) is
    // therefore on the parent alone.
    ButtonBox(parent.gameObject(), "child", {100, 100}, {100, 100});
    EXPECT_EQ(TapAt({100, 100}), (Clicks{"child"}));
    EXPECT_EQ(TapAt({-100, -100}), (Clicks{"parent"}));

    // A later sibling of the parent is in front of the parent's children.
    ButtonBox(*canvas, "sibling", {100, 100}, {50, 50});
    EXPECT_EQ(TapAt({100, 100}), (Clicks{"sibling"}));
}

TEST_F(InputTest, PictureInFrontWithoutAButtonBlocksTheTapUnlessItIsNoRaycastTarget) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> cover;  // puts something over the button
        // Whether the cover takes the tap, leaving the button behind it without a click.
        bool blocks;
    };
    const Case cases[] = {
        {"image", [](SceneObject& o) { o.AddComponent<Image>(); }, true},
        {"image that is no raycast target", [](SceneObject& o) { o.AddComponent<Image>().raycastTarget = false; }, false},
        {"text", [](SceneObject& o) { o.AddComponent<Text>("label", 32); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonBox(*canvas, "behind", {0, 0});
        auto& cover = canvas->AddChild("cover");
        cover.SetSizeDelta({300, 300});
        c.cover(cover);
        EXPECT_EQ(TapAt({0, 0}), c.blocks ? Clicks{} : Clicks{"behind"});
        EXPECT_EQ(Input::HitAt({0, 0}), c.blocks ? &cover : Scene::Find("behind"));
        // The comparison is true when no button is found, which must be so exactly when the cover
        // blocks.
        EXPECT_EQ(Input::ButtonAt({0, 0}) == nullptr, c.blocks);
        // Both objects go before the next case, which creates them again under the same names; a
        // leftover "behind" would make Scene::Find ambiguous.
        Scene::DestroyImmediate(*Scene::Find("behind"));
        Scene::DestroyImmediate(cover);
    }
}

TEST_F(InputTest, PictureOnOrBelowAButtonClicksTheNearestButtonAboveIt) {
    auto& outer = ButtonBox(*canvas, "outer", {0, 0}, {600, 600});
    auto& inner = ButtonBox(outer.gameObject(), "inner", {0, 0}, {300, 300});
    auto& mid = inner.gameObject().AddChild("plain holder");  // no picture, no button
    // The tap hits the icon, and the search for a button climbs from it through the plain holder
    // to inner. It stops there, so outer gets no click although it is an ancestor too.
    Box(mid, "icon", {0, 0}, {50, 50});
    EXPECT_EQ(TapAt({0, 0}), (Clicks{"inner"}));
    EXPECT_EQ(Input::HitAt({0, 0}), Scene::Find("icon"));
    EXPECT_EQ(Input::ButtonAt({0, 0}), &inner);
    // Inner reaches 150 from the centre and outer 300, so this point is on outer alone.
    EXPECT_EQ(TapAt({250, 250}), (Clicks{"outer"}));
}

TEST_F(InputTest, ButtonThatCannotReactBlocksButDoesNotClick) {
    struct Case {
        const char* name;
        std::function<void(Button&)> spoil;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonBox(*canvas, "behind", {0, 0});
        auto& front = ButtonBox(*canvas, "front", {0, 0});
        c.spoil(front);
        EXPECT_FALSE(front.Reachable());
        // Tap returns false when no button was clicked. The button behind lies under the same
        // point, so a false here also shows that the front picture still blocks.
        EXPECT_FALSE(Input::Tap({0, 0}));
        EXPECT_EQ(TapAt({0, 0}), Clicks{});
        // The same must hold when the click is made of a separate press and release, not just for
        // Tap.
        Input::PointerDown({0, 0});
        Input::PointerUp({0, 0});
        EXPECT_TRUE(clicks.empty());
        Scene::DestroyImmediate(*Scene::Find("behind"));
        Scene::DestroyImmediate(front.gameObject());
    }
}

TEST_F(InputTest, GroupFaderThatIsNotInteractableStopsClicksBelowIt) {
    auto& behind = ButtonBox(*canvas, "behind", {0, 0}, {600, 600});
    auto& panel = canvas->AddChild("panel");
    panel.SetSizeDelta({400, 400});
    auto& fader = panel.AddComponent<GroupFader>();
    fader.interactable = false;
    auto& direct = ButtonBox(panel, "direct", {-100, 0}, {100, 100});
    // A plain object between the fader and the button, to show that the fader acts on deeper
    // descendants and not just on direct children.
    auto& holder = panel.AddChild("holder");
    auto& deep = ButtonBox(holder, "deep", {100, 0}, {100, 100});

    EXPECT_FALSE(direct.Reachable());
    EXPECT_FALSE(deep.Reachable());
    EXPECT_TRUE(behind.Reachable());
    // The button behind spans 300 to each side and lies under this point and the next. It gets no
    // click, because the pictures of the unreachable buttons still take the tap.
    EXPECT_EQ(TapAt({-100, 0}), Clicks{});
    EXPECT_EQ(TapAt({100, 0}), Clicks{});
    EXPECT_EQ(TapAt({250, 250}), (Clicks{"behind"}));  // outside the panel's buttons

    fader.interactable = true;
    EXPECT_EQ(TapAt({-100, 0}), (Clicks{"direct"}));
    EXPECT_EQ(TapAt({100, 0}), (Clicks{"deep"}));

    // Interactable is turned off again first; with it left on, the tap would succeed whether or
    // not the disabled fader is ignored.
    fader.interactable = false;
    fader.SetEnabled(false);  // a disabled fader says nothing
    EXPECT_EQ(TapAt({100, 0}), (Clicks{"deep"}));
}

TEST_F(InputTest, GroupFaderThatDoesNotBlockInputLetsTapsThroughItsSubtree) {
    ButtonBox(*canvas, "behind", {0, 0}, {600, 600});
    auto& overlay = canvas->AddChild("overlay");
    overlay.SetSizeDelta({720, 1280});
    overlay.AddComponent<Image>();
    auto& fader = overlay.AddComponent<GroupFader>();
    // The fader sits on the same object as the full-size picture, so it has to let taps through
    // both that picture and the button below it in the tree.
    fader.blocksInput = false;
    ButtonBox(overlay, "in overlay", {0, 0}, {100, 100});

    EXPECT_EQ(TapAt({0, 0}), (Clicks{"behind"}));
    EXPECT_EQ(TapAt({200, 200}), (Clicks{"behind"}));
    EXPECT_EQ(Input::HitAt({0, 0}), Scene::Find("behind"));

    fader.blocksInput = true;
    EXPECT_EQ(TapAt({0, 0}), (Clicks{"in overlay"}));
    EXPECT_EQ(TapAt({200, 200}), Clicks{});  // the overlay's own picture blocks
}

TEST_F(InputTest, InactiveObjectsAreNotHit) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& cover, SceneObject& holder)> hide;
    };
    const Case cases[] = {
        {"cover hidden", [](SceneObject& cover, SceneObject&) { cover.SetActive(false); }},
        {"holder hidden", [](SceneObject&, SceneObject& holder) { holder.SetActive(false); }},
        {"picture disabled", [](SceneObject& cover, SceneObject&) { cover.GetComponent<Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonBox(*canvas, "behind", {0, 0});
        auto& holder = canvas->AddChild("holder");
        auto& cover = ButtonBox(holder, "cover", {0, 0}).gameObject();
        // Proves that the cover is in front before it is hidden; otherwise the tap on "behind"
        // afterwards would prove nothing.
        EXPECT_EQ(TapAt({0, 0}), (Clicks{"cover"}));
        c.hide(cover, holder);
        EXPECT_EQ(TapAt({0, 0}), (Clicks{"behind"}));
        Scene::DestroyImmediate(*Scene::Find("behind"));
        Scene::DestroyImmediate(holder);
    }
    // With nothing behind it, an inactive button must leave the point empty: no click and no
    // object hit.
    auto& hiddenButton = ButtonBox(*canvas, "hidden", {0, 0});
    hiddenButton.gameObject().SetActive(false);
    EXPECT_FALSE(Input::Tap({0, 0}));
    EXPECT_EQ(Input::HitAt({0, 0}), nullptr);
}

// A frame that is being scaled up from nothing covers no point of the screen yet.
TEST_F(InputTest, ObjectScaledToNothingIsNotHit) {
    ButtonBox(*canvas, "behind", {0, 0}, {720, 1280});
    auto& popup = ButtonBox(*canvas, "popup", {0, 0}, {300, 300});
    popup.gameObject().SetLocalScale({0, 0, 1});
    // At full size the popup reaches 150 from its centre, so (50, 50) would be on it and the other
    // two points would not. At scale zero all three must fall through to the button behind.
    for (Vec2 point : {Vec2{200, 300}, Vec2{-300, -500}, Vec2{50, 50}}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(TapAt(point), (Clicks{"behind"}));
    }
    popup.gameObject().SetLocalScale({1, 1, 1});
    EXPECT_EQ(TapAt({50, 50}), (Clicks{"popup"}));
}

TEST_F(InputTest, HexagonIsNotHitInItsTransparentCorners) {
    // Larger than the hexagon's square, so a tap that misses the shape is noted as "behind"
    // instead of leaving an empty list.
    ButtonBox(*canvas, "behind", {0, 0}, {600, 600});
    auto& hex = ButtonBox(*canvas, "hex", {0, 0}, {200, 200});
    auto sprite = Sprite::Shared(SpriteShape::Hexagon);
    ASSERT_NE(sprite, nullptr);
    hex.gameObject().GetComponent<Image>()->SetSprite(sprite);

    struct Case {
        Vec2 point;
        const char* clicked;
    };
    // The square reaches 100 from its centre. A regular hexagon with its points at 100 left and
    // right has its flat edges at about 87 above and below, so 80 hits and 95 misses there, while
    // 95 still hits sideways. At 105 the point is outside the square altogether.
    const Case cases[] = {
        {{0, 0}, "hex"},
        {{90, 90}, "behind"},  // the four corners of the square
        {{-90, 90}, "behind"},
        {{90, -90}, "behind"},
        {{-90, -90}, "behind"},
        {{0, 95}, "behind"},   // flat top and bottom edges
        {{0, -95}, "behind"},
        {{0, 80}, "hex"},
        {{95, 0}, "hex"},  // pointed left and right
        {{-95, 0}, "hex"},
        {{105, 0}, "behind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(TapAt(c.point), (Clicks{c.clicked}));
    }

    // The picture agrees: its corner pixels are see-through, its centre is not.
    SDL_Surface* s = sprite->surface();
    ASSERT_NE(s, nullptr);
    // The reader below takes four bytes for each pixel, so any other pixel size would make it read
    // wrong places.
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    auto alphaAt = [s](int x, int y) {
        // Rows are pitch bytes apart, which may be more than four times the width, so the row
        // offset must not be worked out from the width.
        uint32_t pixel = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        uint8_t r, g, b, a;
        SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
        return a;
    };
    const int n = s->w;
    // Positions are percentages of the width, so the check does not depend on the sprite's
    // resolution; a width of 200 would give pixel 190 here and 10 on the next line.
    EXPECT_EQ(alphaAt(n * 95 / 100, n * 95 / 100), 0);
    EXPECT_EQ(alphaAt(n * 5 / 100, n * 5 / 100), 0);
    EXPECT_EQ(alphaAt(n / 2, n / 2), 255);
}

TEST_F(InputTest, PointerDownAndUpClickOnlyWhenBothLandOnTheSameButton) {
    // The buttons span x from -300 to -100 and from 100 to 300, and y from -100 to 100, so (0,
    // 500) is on neither.
    ButtonBox(*canvas, "left", {-200, 0});
    ButtonBox(*canvas, "right", {200, 0});
    struct Case {
        Vec2 down, up;
        Clicks expected;
    };
    const Case cases[] = {
        {{-200, 0}, {-200, 0}, {"left"}},
        {{-250, 50}, {-150, -50}, {"left"}},  // moved, but still on the same button
        {{-200, 0}, {200, 0}, {}},
        {{200, 0}, {-200, 0}, {}},
        {{-200, 0}, {0, 500}, {}},  // up on nothing
        {{0, 500}, {200, 0}, {}},   // down on nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "down " << c.down.x << "," << c.down.y << " up " << c.up.x << "," << c.up.y);
        clicks.clear();
        Input::PointerDown(c.down);
        EXPECT_TRUE(clicks.empty());  // nothing happens on the way down
        Input::PointerUp(c.up);
        EXPECT_EQ(clicks, c.expected);
    }
    // An up without a down clicks nothing.
    clicks.clear();
    Input::PointerUp({-200, 0});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, ClickHandlerThatThrowsIsLoggedAndDoesNotEscape) {
    Log::SetQuiet(true);
    auto& failing = ButtonBox(*canvas, "failing", {-200, 0});
    // A second handler beside the one from ButtonBox, under a key of its own.
    failing.onClick.AddKeyed(&failing, [] { throw std::logic_error("no such transition"); });
    ButtonBox(*canvas, "working", {200, 0});

    EXPECT_NO_THROW(Input::Tap({-200, 0}));
    // The press and release path has to catch the exception as well as Tap does.
    EXPECT_NO_THROW({
        Input::PointerDown({-200, 0});
        Input::PointerUp({-200, 0});
    });
    Log::SetQuiet(false);
    EXPECT_NE(LogText().find("no such transition"), std::string::npos) << LogText();
    // Another button still clicks after the failure, and the next frame runs without the exception
    // turning up again.
    EXPECT_EQ(TapAt({200, 0}), (Clicks{"working"}));
    EXPECT_NO_THROW(RunFrames(1));
}

TEST_F(InputTest, CancelIsDownAfterPressCancelUntilTheNextFrameBegins) {
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    Input::PressCancel();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // Pressing cancel must not show under another name, and names are matched with their case.
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButtonDown("cancel"));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));  // reading does not clear it
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
}

TEST_F(InputTest, EscapeKeyIsSeenAsCancelDuringExactlyOneFrame) {
    auto& watcher = canvas->AddComponent<CancelWatcher>();
    // Lets one update pass before the key, which gives the first false in the expected list.
    RunFrames(1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    RunFrames(2);
    // One entry for the frame before the key, one for the frame that takes the event from the
    // queue, and one for the frame after, when cancel must be gone.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
