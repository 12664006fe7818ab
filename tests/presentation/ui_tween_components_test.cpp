/*
 * Runs the tween components on bare scene objects and reads back the properties they animate. A
 * typical test creates a root object, adds the component to be animated and then the tween, sets
 * its fields, and either jumps to an end state with Reset or plays it and runs frames until
 * OnFinished fires. Tables of lambdas let one test body serve several tween types through
 * UITweenBase. Curves with known progress replace ordinary easing where the exact value matters,
 * so the expected results are plain arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/easing_curve.h"
#include "engine/graphic.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "presentation/ui_tween_color.h"
#include "presentation/ui_tween_group_alpha.h"
#include "presentation/ui_tween_position.h"
#include "presentation/ui_tween_rect_position.h"
#include "presentation/ui_tween_rotation.h"
#include "presentation/ui_tween_scale.h"
#include "presentation/ui_tween_sprite.h"
#include "support/engine_fixture.h"

namespace {

using tessellon::UITweenBase;
using tessellon::UITweenColor;
using tessellon::UITweenGroupAlpha;
using tessellon::UITweenPosition;
using tessellon::UITweenRectPosition;
using tessellon::UITweenRotation;
using tessellon::UITweenScale;
using tessellon::UITweenSprite;
namespace engine = tessellon::engine;
using engine::Color;
using engine::EasingCurve;
using engine::GroupFader;
using engine::Image;
using engine::Scene;
using engine::SceneObject;
using engine::Sprite;
using engine::Text;
using engine::Vec3;

// A curve that gives the same progress at every time.
EasingCurve Constant(float progress) { return EasingCurve({{0, progress, 0, 0}}); }

// Rises to 1.5 half-way and settles on 1.
EasingCurve Overshooting() { return EasingCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}); }

class UITweenComponentsTest : public tessellon::testing::EngineFixture {};

// One row per tween: how to add it with its `from` and `to`, and how to read the animated property.
struct ResetCase {
    std::string name;
    // Puts the tween on the object together with whatever it needs there, and returns it as the
    // base type so that the test can treat the rows alike.
    std::function<UITweenBase&(SceneObject&)> add;
    // Flattens the property to numbers, so a scale, a position and a colour can all be compared
    // with from and to.
    std::function<std::vector<float>(const SceneObject&)> read;
    std::vector<float> from;
    std::vector<float> to;
};

// Brings the three-part properties into the list form that ResetCase compares.
std::vector<float> Values(Vec3 v) { return {v.x, v.y, v.z}; }

// The lambdas spell out their return type because a deduced one would drop the reference and
// return a copy of the tween instead of the one on the object.
std::vector<ResetCase> ResetCases() {
    return {
        {"scale",
         [](SceneObject& o) -> UITweenBase& {
             auto& t = o.AddComponent<UITweenScale>();
             t.from = {1, 1, 1};
             t.to = {2, 3, 4};
             return t;
         },
         [](const SceneObject& o) { return Values(o.localScale()); }, {1, 1, 1}, {2, 3, 4}},
        {"rotation",
         [](SceneObject& o) -> UITweenBase& {
             // from is left at its default, which the row expects to be zero. The angle has to be
             // read back as 270 and not as the equal turn of -90.
             auto& t = o.AddComponent<UITweenRotation>();
             t.to = {0, 0, 270};
             return t;
         },
         [](const SceneObject& o) { return Values(o.eulerAngles()); }, {0, 0, 0}, {0, 0, 270}},
        {"position",
         [](SceneObject& o) -> UITweenBase& {
             auto& t = o.AddComponent<UITweenPosition>();
             // With local off, from and to are absolute positions. Left on, they would be offsets
             // from where the object started, and the expected values would differ.
             t.local = false;
             t.from = {10, 20, 0};
             t.to = {-30, 40, 0};
             return t;
         },
         [](const SceneObject& o) { return Values(o.position()); }, {10, 20, 0}, {-30, 40, 0}},
        {"rect position",
         [](SceneObject& o) -> UITweenBase& {
             auto& t = o.AddComponent<UITweenRectPosition>();
             t.local = false;
             t.from = {10, 20, 0};
             t.to = {-30, 40, 0};
             return t;
         },
         [](const SceneObject& o) { return std::vector<float>{o.anchoredPosition().x, o.anchoredPosition().y}; },
         {10, 20}, {-30, 40}},
        {"group alpha",
         [](SceneObject& o) -> UITweenBase& {
             // The fader has to be there before the tween, which turns itself off when it finds
             // none. from and to keep their defaults of 0 and 1.
             o.AddComponent<GroupFader>();
             return o.AddComponent<UITweenGroupAlpha>();
         },
         [](const SceneObject& o) { return std::vector<float>{o.GetComponent<GroupFader>()->alpha}; }, {0}, {1}},
        {"color",
         [](SceneObject& o) -> UITweenBase& {
             // No graphics are wired in this row, so the tween picks up this image by itself; the
             // image is therefore added first.
             o.AddComponent<Image>();
             auto& t = o.AddComponent<UITweenColor>();
             t.from = {1, 0, 0, 1};
             t.to = {0, 0, 1, 0.5f};
             return t;
         },
         [](const SceneObject& o) {
             Color c = o.GetComponent<Image>()->color();
             return std::vector<float>{c.r, c.g, c.b, c.a};
         },
         {1, 0, 0, 1}, {0, 0, 1, 0.5f}},
    };
}

TEST_F(UITweenComponentsTest, ResetShowsFromOrToOfEveryTween) {
    for (const ResetCase& c : ResetCases()) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Scene::CreateRoot(c.name);
        UITweenBase& tween = c.add(object);
        // The to side is shown first. Several from values equal an untouched object, such as the
        // scale of 1, and would pass even if Reset did nothing.
        tween.Reset(false);
        EXPECT_EQ(c.read(object), c.to);
        tween.Reset(true);
        EXPECT_EQ(c.read(object), c.from);
    }
}

// Relies on local being the default: to is added to the starting position, so 10 + 5 and 20 - 5
// both give 15.
TEST_F(UITweenComponentsTest, LocalPositionTweensMoveByOffsetsFromTheStart) {
    struct Case {
        std::string name;
        std::function<void(SceneObject&)> add;
    };
    const Case cases[] = {
        {"position", [](SceneObject& o) { o.AddComponent<UITweenPosition>().to = {5, -5, 0}; }},
        {"rect position", [](SceneObject& o) { o.AddComponent<UITweenRectPosition>().to = {5, -5, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Scene::CreateRoot(c.name);
        // Placed before the tween is added, so that this is the position its offsets count from.
        object.SetAnchoredPosition({10, 20});
        c.add(object);
        object.GetComponent<UITweenBase>()->Reset(false);
        EXPECT_EQ(object.anchoredPosition().x, 15);
        EXPECT_EQ(object.anchoredPosition().y, 15);
    }
}

// Both tweens get the same curve, which peaks at 1.5. The rect tween follows it beyond x = 100, up
// to about 150, while the position tween holds at 100.
TEST_F(UITweenComponentsTest, OvershootingCurveCarriesRectPositionPastToButNotPosition) {
    struct Case {
        std::string name;
        std::function<UITweenBase&(SceneObject&)> add;
        bool overshoots;
    };
    // Takes the concrete tween type, because local and to are set on the two classes directly, and
    // hands back the base type for the table.
    auto configure = [](auto& tween) -> UITweenBase& {
        tween.local = false;
        tween.to = {100, 0, 0};
        tween.duration = 0.2f;
        tween.curve = Overshooting();
        return tween;
    };
    const Case cases[] = {
        {"rect position", [&](SceneObject& o) -> UITweenBase& { return configure(o.AddComponent<UITweenRectPosition>()); },
         true},
        {"position", [&](SceneObject& o) -> UITweenBase& { return configure(o.AddComponent<UITweenPosition>()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Scene::CreateRoot(c.name);
        UITweenBase& tween = c.add(object);
        bool finished = false;
        // The address of the local flag serves as the key under which the handler is stored.
        tween.OnFinished.AddKeyed(&finished, [&] { finished = true; });
        tween.PlayForward(false);
        float furthest = 0;
        ASSERT_TRUE(RunUntil([&] {
            // The condition is evaluated as the frames go by, so it doubles as a probe that
            // records the greatest x of the whole run. The overshoot is gone again by the end.
            furthest = std::max(furthest, object.anchoredPosition().x);
            return finished;
        }, 1));
        EXPECT_EQ(furthest > 100, c.overshoots) << furthest;
        // Past the peak the curve settles on 1, so both tweens must finish on to itself.
        EXPECT_EQ(object.anchoredPosition().x, 100);
    }
}

// Supplies five frames, so the last index is 4 and the expected frame is the progress times 4, cut
// to a whole number.
class UITweenSpriteTest : public UITweenComponentsTest {
protected:
    void SetUp() override {
        UITweenComponentsTest::SetUp();
        for (int k = 0; k < 5; ++k) frames.push_back(Sprite::Shape(engine::SpriteShape::Rectangle, 4));
    }
    std::vector<std::shared_ptr<Sprite>> frames;
};

// 0.74 times 4 is 2.96 and still shows frame 2, since the index is cut and not rounded. Progress
// of 1.3 would give 5 and -0.2 would fall below 0; both are held at the ends of the list. Playing
// in reverse does not mirror the index: the same progress selects the same frame.
TEST_F(UITweenSpriteTest, FrameIndexIsProgressTimesLastIndexTruncatedInEitherDirection) {
    struct Case {
        float progress;
        bool forward;
        size_t frame;
    };
    const Case cases[] = {{0, true, 0},    {0.5f, true, 2}, {0.74f, true, 2}, {1, true, 4},
                          {0.5f, false, 2}, {1, false, 4},  {1.3f, true, 4},  {-0.2f, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << (c.forward ? " forward" : " reverse"));
        SceneObject& object = Scene::CreateRoot("flip-book");
        Image& image = object.AddComponent<Image>();
        auto& tween = object.AddComponent<UITweenSprite>();
        tween.sprites = frames;
        // The constant curve makes the progress independent of time, so the picture can be checked
        // straight after Play without running frames.
        tween.curve = Constant(c.progress);
        tween.Play(c.forward, false);
        EXPECT_EQ(image.sprite(), frames[c.frame]);
        EXPECT_TRUE(image.enabled());
    }
}

TEST_F(UITweenSpriteTest, MissingFrameHidesTheImage) {
    SceneObject& object = Scene::CreateRoot("flip-book");
    Image& image = object.AddComponent<Image>();
    auto& tween = object.AddComponent<UITweenSprite>();
    // With three entries the last index is 2, so progress 0.5 selects the empty entry in the
    // middle.
    tween.sprites = {frames[0], nullptr, frames[2]};
    tween.curve = Constant(0.5f);
    tween.PlayForward(false);
    EXPECT_FALSE(image.enabled());
    EXPECT_EQ(image.sprite(), nullptr);

    // Progress 1 selects the last entry. The image was switched off by the gap, so the tween has
    // to switch it on again as well as set the sprite.
    tween.curve = Constant(1);
    tween.PlayForward(false);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(image.sprite(), frames[2]);
}

// Input must stay off during a fade in either direction. It comes on only at the end of a fade in,
// and a finished fade out deactivates the panel only if disableOnHide is set.
TEST_F(UITweenComponentsTest, GroupFadeAcceptsInputOnlyAfterFadingInAndHidesAfterFadingOut) {
    struct Case {
        bool forward;
        bool disableOnHide;
        float alphaAtEnd;
        bool interactableAtEnd;
        bool activeAtEnd;
    };
    const Case cases[] = {{true, true, 1, true, true}, {false, true, 0, false, false}, {false, false, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.forward ? "in" : "out") << " disableOnHide " << c.disableOnHide);
        SceneObject& panel = Scene::CreateRoot("panel");
        GroupFader& fader = panel.AddComponent<GroupFader>();
        auto& tween = panel.AddComponent<UITweenGroupAlpha>();
        tween.duration = 0.2f;
        tween.disableOnHide = c.disableOnHide;
        bool finished = false;
        // Starts as true so that the false expected below must come from the handler having read
        // the fader.
        bool interactableInCallersHandler = true;
        tween.OnFinished.AddKeyed(&finished, [&] {
            finished = true;
            interactableInCallersHandler = fader.interactable;
        });

        tween.Play(c.forward, false);
        // A few frames bring the fade under way without ending it, which is the moment when input
        // has to be refused.
        RunFrames(3);
        EXPECT_FALSE(tween.interactable());
        ASSERT_TRUE(RunUntil([&] { return finished; }, 1));
        EXPECT_FALSE(interactableInCallersHandler);  // the fade's own handler comes after the caller's
        EXPECT_EQ(fader.alpha, c.alphaAtEnd);
        // By now the fade's own end handler has run too, so this value may differ from the one the
        // caller's handler saw.
        EXPECT_EQ(tween.interactable(), c.interactableAtEnd);
        EXPECT_EQ(panel.activeSelf(), c.activeAtEnd);
    }
}

// Without a fader the tween disables itself when added. Playing it afterwards must neither start
// it nor leave an end handler hooked.
TEST_F(UITweenComponentsTest, GroupFadeWithoutFaderTurnsItselfOff) {
    SceneObject& panel = Scene::CreateRoot("panel");
    auto& tween = panel.AddComponent<UITweenGroupAlpha>();
    EXPECT_FALSE(tween.enabled());
    tween.PlayForward(false);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.OnFinished.Empty());
}

TEST_F(UITweenComponentsTest, ColorTweenTakesTheGraphicsOfItsSubtreeWhenNoneAreWired) {
    const Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
    const Color to{0, 0, 0, 0};
    SceneObject& object = Scene::CreateRoot("tinted");
    Image& ownImage = object.AddComponent<Image>();
    Text& ownText = object.AddComponent<Text>();
    SceneObject& child = object.AddChild("child");
    Image& childImage = child.AddComponent<Image>();
    Text& grandchildText = child.AddChild("grandchild").AddComponent<Text>();

    // Added after the graphics, so they are already in the subtree when the tween looks for them.
    // It must reach the object's own graphics as well as those of children and grandchildren.
    auto& own = object.AddComponent<UITweenColor>();
    own.to = to;
    own.Reset(false);
    // The element type is spelled out because pointers to Image and Text have no common type that
    // a bare list could deduce.
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{&ownImage, &ownText, &childImage, &grandchildText})
        EXPECT_EQ(g->color(), to);

    // Enabled anew, it takes the graphics that came meanwhile too.
    object.SetActive(false);
    Image& late = object.AddChild("late").AddComponent<Image>();
    // Given a colour different from the target, so that a graphic the tween missed would be
    // noticed.
    late.SetColor(untouched);
    // Activating the object enables the tween again, which makes it search the subtree anew and
    // find the image added while it was off.
    object.SetActive(true);
    own.Reset(false);
    EXPECT_EQ(late.color(), to);
}

// Wiring one image turns off the search of the subtree, so even a graphic on the tween's own
// object keeps its colour.
TEST_F(UITweenComponentsTest, ColorTweenTintsOnlyWhatIsWired) {
    const Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
    const Color to{0, 0, 0, 0};
    SceneObject& object = Scene::CreateRoot("tinted");
    Image& ownImage = object.AddComponent<Image>();
    ownImage.SetColor(untouched);
    Image& childImage = object.AddChild("child").AddComponent<Image>();
    // The object is inactive while the tween is added and wired. On an active object the tween
    // would be enabled with an empty list and take all graphics of the subtree, ownImage among
    // them.
    object.SetActive(false);
    auto& wired = object.AddComponent<UITweenColor>();
    wired._images = {&childImage};
    wired.to = to;
    object.SetActive(true);
    wired.Reset(false);
    EXPECT_EQ(childImage.color(), to);
    EXPECT_EQ(ownImage.color(), untouched);
}

}  // namespace
