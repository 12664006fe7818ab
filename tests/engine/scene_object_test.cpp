/*
 * Checks scene objects and their components: the order of the hooks, activity through the
 * hierarchy, destruction, lookup by name, reparenting, the rectangle transform and scene loading.
 * Recorder components write their hooks into one vector shared by the fixture, so a test can
 * compare the order across objects. The usual path is to build objects, drain the notes with Take
 * or TakeAll, perform one step and compare what was added since. Transform tests go through tables
 * of cases and remove each case's tree before the next. Hooks caused by a call between frames are
 * expected at once, while start and update need RunFrames.
 */
#include "engine/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "support/engine_fixture.h"

namespace {

using namespace tessellon::engine;

using Notes = std::vector<std::string>;

// Notes every hook as "<tag> <hook>".
class Recorder : public Component {
public:
    // The vector is borrowed and must outlive the component, since OnDisable and OnDestroy still
    // write to it.
    Recorder(Notes* notes, std::string tag) : notes_(notes), tag_(std::move(tag)) {}
    std::function<void(Recorder&)> onUpdate;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        // Noted before the handler runs, so an update whose handler destroys the object or
        // replaces the handler still appears.
        Note("update");
        if (!onUpdate) return;
        auto handler = onUpdate;  // the handler may replace itself
        handler(*this);
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    // The single space after the tag is what Take searches for; the two must agree.
    void Note(const char* hook) { notes_->push_back(tag_ + " " + hook); }
    Notes* notes_;
    std::string tag_;
};

class SceneObjectTest : public tessellon::testing::EngineFixture {
protected:
    // The creation hook, and the enable hook on an active object, have run by the time this
    // returns. A handler set on the result therefore sees updates only.
    Recorder& Record(SceneObject& object, const std::string& tag) { return object.AddComponent<Recorder>(&notes, tag); }

    // The hooks noted so far for one tag, without the tag; those notes are forgotten.
    Notes Take(const std::string& tag) {
        Notes hooks, others;
        for (auto& n : notes) {
            // rfind with position 0 tests for a prefix. The space belongs to it, so the tag "r"
            // takes "r start" but leaves "root start"; substr then drops the tag and the space.
            if (n.rfind(tag + " ", 0) == 0) hooks.push_back(n.substr(tag.size() + 1));
            else others.push_back(n);
        }
        // The notes of other tags keep their order.
        notes = std::move(others);
        return hooks;
    }
    Notes TakeAll() {
        Notes all = std::move(notes);
        // A moved-from vector has no specified content, so it is emptied explicitly before more
        // notes are added.
        notes.clear();
        return all;
    }

    SceneObject& Panel(const std::string& name, Vec2 size) {
        // A root with the default point anchors, for which the size delta is the size itself.
        auto& o = Scene::CreateRoot(name);
        o.SetSizeDelta(size);
        return o;
    }

    // Shared by all recorders of a test, and a member so that they can still write to it after the
    // test body has returned.
    Notes notes;
};

// Absorbs float rounding from the sines, cosines and products in the transforms; values that are
// merely stored are compared exactly.
constexpr float kNear = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

Vec2 WorldScale(const SceneObject& o) {
    // The lengths of the matrix's two axis vectors, which rotation does not change: a quarter turn
    // with scale 2 gives a = 0 and b = 2 or -2, still of length 2. The sign of a mirrored scale is
    // lost.
    Affine m = o.WorldMatrix();
    return {std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
}

// Hooks and activity

TEST_F(SceneObjectTest, HooksFollowTheLifetimeInOrder) {
    auto& root = Scene::CreateRoot("root");
    auto& recorder = Record(root, "r");
    int updates = 0;
    recorder.onUpdate = [&](Recorder& self) {
        // Asks for destruction in the third of five frames. That update is already noted, and the
        // last two frames must add nothing after "destroy".
        if (++updates == 3) self.gameObject().Destroy();
    };
    EXPECT_EQ(Take("r"), (Notes{"create", "enable"}));  // at add, before any frame
    RunFrames(5);
    EXPECT_EQ(Take("r"), (Notes{"start", "update", "update", "update", "disable", "destroy"}));
    EXPECT_EQ(Scene::Find("root"), nullptr);
}

TEST_F(SceneObjectTest, OnCreateRunsAtAddEvenOnAnInactiveObject) {
    auto& root = Scene::CreateRoot("root");
    root.SetActive(false);
    auto& recorder = Record(root, "r");
    EXPECT_EQ(TakeAll(), (Notes{"r create"}));
    EXPECT_FALSE(recorder.isActiveAndEnabled());

    RunFrames(3);  // no start, no update while inactive
    EXPECT_TRUE(TakeAll().empty());

    root.SetActive(true);
    EXPECT_EQ(TakeAll(), (Notes{"r enable"}));
    // Showing the object ran only the enable hook; the start hook waits for the first frame.
    RunFrames(2);
    EXPECT_EQ(TakeAll(), (Notes{"r start", "r update", "r update"}));
}

TEST_F(SceneObjectTest, OnStartRunsOnceBeforeTheFirstUpdate) {
    auto& root = Scene::CreateRoot("root");
    auto& recorder = Record(root, "r");
    TakeAll();
    RunFrames(2);
    recorder.SetEnabled(false);
    RunFrames(1);
    recorder.SetEnabled(true);
    root.SetActive(false);
    root.SetActive(true);
    RunFrames(1);
    // The first frame gives the start and an update, the second another update. The third runs
    // while disabled and adds nothing. The two pairs of disable and enable come from the
    // component's flag and then from the object's, and the last frame updates without a second
    // start.
    EXPECT_EQ(TakeAll(), (Notes{"r start", "r update", "r update", "r disable", "r enable", "r disable", "r enable",
                                "r update"}));
}

TEST_F(SceneObjectTest, ComponentAddedDuringAFrameStartsAndUpdatesFromTheNextFrame) {
    auto& root = Scene::CreateRoot("root");
    auto& adder = Record(root, "adder");
    adder.onUpdate = [&](Recorder& self) {
        // This drops the member's own copy of the running lambda. OnUpdate calls a separate copy,
        // so the capture used on the next line is still there.
        self.onUpdate = nullptr;
        Record(self.gameObject(), "late");
    };
    RunFrames(1);
    // Added during a frame, the component gets its creation hooks at once but no start or update
    // until the next frame.
    EXPECT_EQ(Take("late"), (Notes{"create", "enable"}));
    TakeAll();
    RunFrames(1);
    EXPECT_EQ(Take("late"), (Notes{"start", "update"}));
}

TEST_F(SceneObjectTest, ShowingAParentEnablesChildrenThatAreActiveThemselves) {
    auto& parent = Scene::CreateRoot("parent");
    // Hidden before anything is added, so the recorders below run only their creation hook and the
    // enable hooks come from SetActive(true) alone.
    parent.SetActive(false);
    auto& shown = parent.AddChild("shown");
    auto& grandchild = shown.AddChild("grandchild");
    auto& hidden = parent.AddChild("hidden");
    hidden.SetActive(false);
    Record(parent, "parent");
    Record(shown, "shown");
    Record(grandchild, "grandchild");
    Record(hidden, "hidden");
    TakeAll();

    parent.SetActive(true);
    EXPECT_TRUE(shown.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(Take("parent"), (Notes{"enable"}));
    EXPECT_EQ(Take("shown"), (Notes{"enable"}));
    EXPECT_EQ(Take("grandchild"), (Notes{"enable"}));
    // Its own flag is off, so showing the parent does not reach it.
    EXPECT_EQ(Take("hidden"), Notes{});
    TakeAll();

    hidden.SetActive(true);
    EXPECT_EQ(TakeAll(), (Notes{"hidden enable"}));

    parent.SetActive(false);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // Hiding the parent changes what the hierarchy reports but leaves the child's own flag alone,
    // which is how the child comes back with its parent.
    EXPECT_TRUE(grandchild.activeSelf());
    for (const char* tag : {"parent", "shown", "grandchild", "hidden"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(Take(tag), (Notes{"disable"}));
    }
    TakeAll();

    // Hiding a child while its parent is hidden changes nothing now, and keeps it hidden later.
    hidden.SetActive(false);
    EXPECT_TRUE(TakeAll().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take("hidden"), Notes{});
    EXPECT_EQ(Take("grandchild"), (Notes{"enable"}));
}

TEST_F(SceneObjectTest, UpdatesRunOnlyWhileActiveAndEnabled) {
    auto& parent = Scene::CreateRoot("parent");
    auto& child = parent.AddChild("child");
    auto& recorder = Record(child, "r");
    // Spends the start hook, so that the lists below hold only what each change causes.
    RunFrames(1);
    TakeAll();

    recorder.SetEnabled(false);
    EXPECT_FALSE(recorder.enabled());
    EXPECT_FALSE(recorder.isActiveAndEnabled());
    RunFrames(2);
    EXPECT_EQ(TakeAll(), (Notes{"r disable"}));

    recorder.SetEnabled(true);
    EXPECT_TRUE(recorder.isActiveAndEnabled());
    RunFrames(1);
    EXPECT_EQ(TakeAll(), (Notes{"r enable", "r update"}));

    parent.SetActive(false);
    // enabled() is the component's own flag. isActiveAndEnabled() also needs the object and its
    // parents to be active.
    EXPECT_TRUE(recorder.enabled());
    EXPECT_FALSE(recorder.isActiveAndEnabled());
    RunFrames(2);
    EXPECT_EQ(TakeAll(), (Notes{"r disable"}));

    // Disabling and enabling while the object is hidden runs no hook until it is shown.
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    EXPECT_TRUE(TakeAll().empty());
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(TakeAll(), (Notes{"r enable", "r update"}));

    // Enabled again while hidden: no hook either; showing enables it.
    recorder.SetEnabled(false);
    parent.SetActive(false);
    recorder.SetEnabled(true);
    // The single "disable" comes from SetEnabled(false). Hiding the parent then finds the
    // component disabled already and runs no second one.
    EXPECT_EQ(TakeAll(), (Notes{"r disable"}));
    parent.SetActive(true);
    EXPECT_EQ(TakeAll(), (Notes{"r enable"}));
}

TEST_F(SceneObjectTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    auto& root = Scene::CreateRoot("doomed");
    auto& child = root.AddChild("child");
    auto& hiddenChild = root.AddChild("hidden child");
    hiddenChild.SetActive(false);
    auto& self = Record(root, "self");
    Record(child, "child");
    Record(hiddenChild, "hidden");
    // Kept in locals because the object is gone once the frame ends and can no longer be asked.
    bool foundDuringFrame = false, pendingDuringFrame = false;
    self.onUpdate = [&](Recorder& r) {
        r.onUpdate = nullptr;
        r.gameObject().Destroy();
        // Evaluated after Destroy was called: both objects can still be found until the frame is
        // over.
        foundDuringFrame = Scene::Find("doomed") == &r.gameObject() && Scene::Find("child") != nullptr;
        pendingDuringFrame = r.gameObject().destroyPending();
    };
    RunFrames(1);
    EXPECT_TRUE(foundDuringFrame);
    EXPECT_TRUE(pendingDuringFrame);
    EXPECT_EQ(Scene::Find("doomed"), nullptr);
    EXPECT_EQ(Scene::Find("child"), nullptr);
    EXPECT_TRUE(Scene::roots().empty());
    EXPECT_EQ(Take("self"), (Notes{"create", "enable", "start", "update", "disable", "destroy"}));
    // Destroying the parent during the frame does not take the child's update in that frame away.
    EXPECT_EQ(Take("child"), (Notes{"create", "enable", "start", "update", "disable", "destroy"}));
    // Never enabled, so never disabled, but destroyed all the same.
    EXPECT_EQ(Take("hidden"), (Notes{"create", "destroy"}));
}

TEST_F(SceneObjectTest, DestroyWithADelayWaitsThatLongInGameTime) {
    for (float delay : {0.1f, 0.5f, 1.0f}) {
        SCOPED_TRACE(delay);
        RunFrames(1);
        auto& root = Scene::CreateRoot("later");
        Record(root, "r");
        TakeAll();
        const double due = GameTime::timePrecise() + delay;
        root.Destroy(delay);
        EXPECT_TRUE(root.destroyPending());
        double previous = GameTime::timePrecise();
        // The extra second bounds the loop, so an object that is never destroyed fails the check
        // below and does not hang the test.
        while (Scene::Find("later") && GameTime::timePrecise() < due + 1) {
            previous = GameTime::timePrecise();
            RunFrames(1);
        }
        EXPECT_EQ(Scene::Find("later"), nullptr);
        EXPECT_GE(GameTime::timePrecise(), due);
        // The last frame before the object vanished was still too early, so it did not stay longer
        // than needed.
        EXPECT_LT(previous, due);
        Notes hooks = Take("r");
        // Guards the index size() - 2, which would wrap round on a shorter list. Only the last two
        // hooks are compared, as the number of updates depends on the delay.
        ASSERT_GE(hooks.size(), 2u);
        EXPECT_EQ(hooks[hooks.size() - 2], "disable");
        EXPECT_EQ(hooks.back(), "destroy");
        TakeAll();
    }
}

// A hook of one doomed tree may reach another doomed tree (a component putting back what it changed
// elsewhere): whichever goes first, no tree is freed before every hook of them all has run. Each
// tree holds a marker that notes when it is freed and a reacher that looks at the other's marker.
class FreedMarker : public Component {
public:
    explicit FreedMarker(bool* freed) : freed_(freed) {}
    // Set in the destructor and not in OnDestroy, because the test is about when the memory goes
    // and not when the hook runs.
    ~FreedMarker() override { *freed_ = true; }

private:
    bool* freed_;
};

class Reacher : public Component {
public:
    Reacher(const bool* otherFreed, bool* sawFreed) : otherFreed_(otherFreed), sawFreed_(sawFreed) {}
    void OnDisable() override { Look(); }
    void OnDestroy() override { Look(); }

private:
    // Sticky: once the other tree was seen freed, a later look cannot clear it.
    void Look() { *sawFreed_ = *sawFreed_ || *otherFreed_; }
    const bool* otherFreed_;
    bool* sawFreed_;
};

TEST_F(SceneObjectTest, NoDoomedTreeIsFreedBeforeTheHooksOfAllHaveRun) {
    struct Case {
        const char* name;
        // Has to leave both trees freed by the time it returns.
        std::function<void()> destroyBoth;
    };
    const Case cases[] = {
        {"reset", [] { Scene::Reset(); }},
        {"scene load", [] {
             // A scene that builds nothing. Loading it between frames takes effect at once, so
             // this case needs no RunFrames.
             Scene::Register("next", [] {});
             Scene::Load("next");
         }},
        {"destroyed in one frame", [this] {
             Scene::Find("first")->Destroy();
             Scene::Find("second")->Destroy();
             RunFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool freed[2] = {false, false}, sawFreed = false;
        // Elements of a braced list are evaluated from left to right, so "first" is the earlier
        // root.
        SceneObject* trees[2] = {&Scene::CreateRoot("first"), &Scene::CreateRoot("second")};
        for (int k = 0; k < 2; ++k) {
            trees[k]->AddComponent<FreedMarker>(&freed[k]);
            // Each reacher watches the other tree: k = 0 looks at freed[1], k = 1 at freed[0]. If
            // one tree were freed before the other ran its hooks, the second one's reacher would
            // notice, whichever went first.
            trees[k]->AddChild("reacher").AddComponent<Reacher>(&freed[1 - k], &sawFreed);
        }
        c.destroyBoth();
        // Without this the next check would mean little, as nothing can be seen freed when nothing
        // was freed.
        EXPECT_TRUE(freed[0] && freed[1]);
        EXPECT_FALSE(sawFreed) << "a hook ran after the other tree was freed";
    }
}

// Finding objects

TEST_F(SceneObjectTest, FindSearchesDepthFirstIncludingTheObjectItself) {
    auto& first = Scene::CreateRoot("first");
    auto& branch = first.AddChild("branch");
    // Two levels down but reached first, because a depth-first search finishes "branch" before it
    // looks at the next child. A search level by level would return "shallow" instead.
    auto& deep = branch.AddChild("target");
    auto& shallow = first.AddChild("target");
    auto& second = Scene::CreateRoot("second");
    auto& onlyInSecond = second.AddChild("only here");
    second.AddChild("target");

    EXPECT_EQ(Scene::Find("target"), &deep);
    EXPECT_EQ(Scene::Find("only here"), &onlyInSecond);
    EXPECT_EQ(Scene::Find("second"), &second);
    EXPECT_EQ(Scene::Find("missing"), nullptr);

    EXPECT_EQ(first.FindInChildren("first"), &first);
    EXPECT_EQ(first.FindInChildren("target"), &deep);
    EXPECT_EQ(branch.FindInChildren("target"), &deep);
    EXPECT_EQ(shallow.FindInChildren("target"), &shallow);
    EXPECT_EQ(branch.FindInChildren("only here"), nullptr);
    EXPECT_EQ(deep.FindInChildren("branch"), nullptr);  // never upwards
}

// Reparenting

TEST_F(SceneObjectTest, SetParentKeepsTheLocalValuesByDefault) {
    auto& from = Panel("from", {300, 300});
    from.SetAnchoredPosition({100, 0});
    auto& to = Panel("to", {300, 300});
    to.SetAnchoredPosition({-50, 20});
    to.SetLocalEulerAngles({0, 0, 90});
    to.SetLocalScale({2, 2, 1});
    auto& child = from.AddChild("child");
    child.SetAnchoredPosition({10, 5});
    child.SetLocalEulerAngles({0, 0, 10});
    child.SetLocalScale({1.5f, 1.5f, 1});

    // Keeping the local values lets the child jump in the world, here from (110, 5) to (-60, 40).
    child.SetParent(&to);
    EXPECT_EQ(child.parent(), &to);
    EXPECT_TRUE(from.children().empty());
    ASSERT_EQ(to.children().size(), 1u);
    EXPECT_EQ(child.anchoredPosition(), (Vec2{10, 5}));
    EXPECT_EQ(child.localEulerAngles(), (Vec3{0, 0, 10}));
    EXPECT_EQ(child.localScale(), (Vec3{1.5f, 1.5f, 1}));
    ExpectNear(child.position(), {-50 - 10, 20 + 20, 0});  // (10, 5) turned a quarter and doubled
    EXPECT_NEAR(child.eulerAngles().z, 100, kNear);

    child.SetParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    // An object without a parent becomes the last of the scene's roots.
    EXPECT_EQ(Scene::roots().back().get(), &child);
    // With no parent left, the untouched local values are the world values.
    ExpectNear(child.position(), {10, 5, 0});
}

TEST_F(SceneObjectTest, SetParentKeepingWorldKeepsWorldPositionAndRotation) {
    auto& from = Panel("from", {300, 300});
    from.SetAnchoredPosition({100, 50});
    from.SetLocalEulerAngles({0, 0, 30});
    from.SetLocalScale({2, 2, 1});
    auto& to = Panel("to", {200, 100});
    to.SetAnchoredPosition({-80, 120});
    to.SetLocalEulerAngles({0, 0, -45});
    to.SetLocalScale({0.5f, 0.5f, 1});
    auto& child = from.AddChild("child");
    // Anchored to the upper left corner, a point that depends on the parent's size. The parents
    // differ in size, so keeping the world position takes a new anchored position and not just the
    // inverse of the parent's matrix.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetAnchoredPosition({10, 20});
    child.SetLocalEulerAngles({0, 0, 15});

    const Vec3 world = child.position();
    // 30 + 15 = 45 degrees. Under "to", which is turned by -45, the child's own angle has to
    // become 90 to keep it.
    const float rotation = child.eulerAngles().z;
    // The cast gives the list one element type; a bare nullptr would keep it from being deduced.
    // Coming back to "from" last also shows that the moves do not add up to a drift.
    for (SceneObject* parent : {&to, static_cast<SceneObject*>(nullptr), &from}) {
        SCOPED_TRACE(parent ? parent->name() : "no parent");
        child.SetParent(parent, true);
        EXPECT_EQ(child.parent(), parent);
        ExpectNear(child.position(), world);
        EXPECT_NEAR(child.eulerAngles().z, rotation, kNear);
        // The angle read from the matrix must agree with the one eulerAngles reports.
        EXPECT_NEAR(child.WorldMatrix().RotationDegrees(), rotation, kNear);
    }
}

TEST_F(SceneObjectTest, SetParentKeepingWorldKeepsWorldScale) {
    auto& from = Panel("from", {300, 300});
    from.SetLocalScale({2, 2, 1});
    auto& to = Panel("to", {300, 300});
    to.SetLocalScale({0.5f, 0.5f, 1});
    auto& child = from.AddChild("child");
    child.SetLocalScale({1.5f, 1.5f, 1});
    // 1.5 times the parent's 2. To keep 3 the child's own scale must become 6 under "to", which
    // halves it, and 3 without a parent.
    ExpectNear(WorldScale(child), {3, 3});

    child.SetParent(&to, true);
    ExpectNear(WorldScale(child), {3, 3});
    child.SetParent(nullptr, true);
    ExpectNear(WorldScale(child), {3, 3});
}

TEST_F(SceneObjectTest, SetParentUnderAHiddenParentDisablesAndBackEnables) {
    auto& shown = Scene::CreateRoot("shown");
    auto& hidden = Scene::CreateRoot("hidden");
    hidden.SetActive(false);
    auto& child = shown.AddChild("child");
    Record(child, "r");
    TakeAll();

    child.SetParent(&hidden);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag never changed; the hook comes from the new parent being hidden, and
    // within SetParent itself.
    EXPECT_EQ(TakeAll(), (Notes{"r disable"}));
    child.SetParent(&shown);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(TakeAll(), (Notes{"r enable"}));
}

// The rectangle transform. Parents are 400 x 200 with the pivot at the centre unless said otherwise.

TEST_F(SceneObjectTest, PointAnchorsPlaceThePivotAtTheAnchorPlusAnchoredPosition) {
    struct Case {
        Vec2 anchor;
        Vec2 parentPivot;
        Vec2 childPivot;
        // (anchor - parent pivot) x parent size + anchored position. For anchor (0, 0) and a
        // centred pivot that is (-0.5 x 400 + 10, -0.5 x 200 - 20) = (-190, -120). The child's
        // pivot and size play no part.
        Vec2 expectedLocal;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}},  // the default: local position itself
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, -20}},        // the child's pivot does not move it
        {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-190, -120}},
        {{1, 1}, {0.5f, 0.5f}, {1, 0}, {210, 80}},
        {{0, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-190, 80}},
        {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 30}},
        {{0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {210, 80}},  // parent's rectangle spans [0,400] x [0,200]
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-390, -220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " parent pivot "
                                        << c.parentPivot.x << "," << c.parentPivot.y);
        auto& parent = Panel("parent", {400, 200});
        parent.SetPivot(c.parentPivot);
        auto& child = parent.AddChild("child");
        child.SetAnchors(c.anchor, c.anchor);
        child.SetPivot(c.childPivot);
        child.SetSizeDelta({60, 30});
        child.SetAnchoredPosition({10, -20});
        EXPECT_EQ(child.anchoredPosition(), (Vec2{10, -20}));
        ExpectNear(child.localPosition(), {c.expectedLocal.x, c.expectedLocal.y, 0});
        ExpectNear(child.rectSize(), {60, 30});
        // Removes the tree at once, with no frame run, so the next case starts without it.
        Scene::DestroyImmediate(parent);
    }
}

TEST_F(SceneObjectTest, StretchedAnchorsFollowTheParentsSize) {
    struct Case {
        Vec2 anchorMin, anchorMax, sizeDelta;
        // Per axis, parent size x (anchorMax - anchorMin) + size delta. The second case gives 400
        // - 20 = 380 by 200 - 40 = 160. Where both anchors are equal, as in the third case's
        // height, the size delta alone counts.
        Vec2 sizeIn400x200, sizeIn600x300;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {400, 200}, {600, 300}},
        {{0, 0}, {1, 1}, {-20, -40}, {380, 160}, {580, 260}},
        {{0, 0.5f}, {1, 0.5f}, {-10, 50}, {390, 50}, {590, 50}},   // wide, fixed height
        {{0.25f, 0}, {0.75f, 1}, {0, 0}, {200, 200}, {300, 300}},  // half as wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchorMin.x << "," << c.anchorMin.y << " .. " << c.anchorMax.x << ","
                                        << c.anchorMax.y);
        auto& parent = Panel("parent", {400, 200});
        auto& child = parent.AddChild("child");
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetSizeDelta(c.sizeDelta);
        auto& grandchild = child.AddChild("grandchild");
        // Fills the child completely, so it shows that a change of size passes through two levels.
        grandchild.Stretch();
        ExpectNear(child.rectSize(), c.sizeIn400x200);
        ExpectNear(grandchild.rectSize(), c.sizeIn400x200);
        // No frame runs between this and the checks, so sizes must already follow the parent when
        // they are read.
        parent.SetSizeDelta({600, 300});
        ExpectNear(child.rectSize(), c.sizeIn600x300);
        ExpectNear(grandchild.rectSize(), c.sizeIn600x300);
        ExpectNear(grandchild.localPosition(), {0, 0, 0});
        Scene::DestroyImmediate(parent);
    }
}

TEST_F(SceneObjectTest, PivotOfAStretchedChildSitsAtTheSameFractionOfTheParent) {
    struct Case {
        Vec2 pivot;
        // (pivot - 0.5) x parent size + (5, -5). Pivot (0.25, 1) gives (-100 + 5, 100 - 5) = (-95,
        // 95).
        Vec2 expectedLocal;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {5, -5}},
        {{0, 0}, {-195, -105}},
        {{1, 1}, {205, 95}},
        {{0.25f, 1}, {-95, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
        auto& parent = Panel("parent", {400, 200});
        auto& child = parent.AddChild("child");
        child.Stretch();
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition({5, -5});
        ExpectNear(child.localPosition(), {c.expectedLocal.x, c.expectedLocal.y, 0});
        // The parent sits unturned and unscaled at the origin, so world and local position agree.
        ExpectNear(child.position(), {c.expectedLocal.x, c.expectedLocal.y, 0});
        Scene::DestroyImmediate(parent);
    }
}

TEST_F(SceneObjectTest, PivotDecidesWhereTheRectangleLiesAroundThePosition) {
    struct Case {
        Vec2 pivot;
        // The position stays at the origin and the pivot decides which way the 100 x 100 square
        // reaches: pivot (0, 0) covers 0 to 100 on both axes, (1, 1) covers -100 to 0, and the
        // centre covers -50 to 50 and so contains both test points.
        bool hitUpperRight, hitLowerLeft;
    };
    const Case cases[] = {
        {{0, 0}, true, false},
        {{1, 1}, false, true},
        {{0.5f, 0.5f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
        auto& parent = Panel("parent", {720, 1280});
        auto& child = parent.AddChild("child");
        child.SetSizeDelta({100, 100});
        child.SetPivot(c.pivot);
        child.AddComponent<Image>();
        ExpectNear(child.position(), {0, 0, 0});
        EXPECT_EQ(Input::HitAt({40, 40}) == &child, c.hitUpperRight);
        EXPECT_EQ(Input::HitAt({-40, -40}) == &child, c.hitLowerLeft);
        // Needed before the next case, whose hit tests would otherwise also meet this child's
        // image.
        Scene::DestroyImmediate(parent);
    }
}

TEST_F(SceneObjectTest, WorldPositionFollowsAScaledAndRotatedParent) {
    struct Case {
        Vec2 parentPosition;
        float parentDegrees;
        Vec2 parentScale;
        Vec2 childLocal;
        float childDegrees;
        // The parent's position plus the child's local position, scaled and then turned. With
        // scale (2, 1) and 90 degrees, (10, 10) becomes (20, 10) and then (-10, 20); turning first
        // would give (-20, 10).
        Vec2 expectedWorld;
    };
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    const Case cases[] = {
        {{0, 0}, 0, {1, 1}, {10, 5}, 0, {10, 5}},
        {{100, 50}, 0, {1, 1}, {10, 5}, 20, {110, 55}},
        {{0, 0}, 0, {2, 3}, {10, 10}, 0, {20, 30}},
        {{100, 50}, 90, {2, 2}, {10, 0}, 0, {100, 70}},
        {{-30, 40}, 180, {1, 1}, {10, 5}, 45, {-40, 35}},
        {{10, 10}, 30, {1, 1}, {10, 0}, -30, {10 + 10 * c30, 10 + 10 * s30}},
        {{0, 0}, 90, {2, 1}, {10, 10}, 0, {-10, 20}},  // scaled first, then turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent at " << c.parentPosition.x << "," << c.parentPosition.y << " turned "
                                        << c.parentDegrees << " scaled " << c.parentScale.x << "," << c.parentScale.y);
        auto& parent = Panel("parent", {400, 200});
        parent.SetAnchoredPosition(c.parentPosition);
        parent.SetLocalEulerAngles({0, 0, c.parentDegrees});
        parent.SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
        auto& child = parent.AddChild("child");
        child.SetAnchoredPosition(c.childLocal);
        child.SetLocalEulerAngles({0, 0, c.childDegrees});
        ExpectNear(child.position(), {c.expectedWorld.x, c.expectedWorld.y, 0});
        // Angles are added without wrapping: 180 + 45 is expected as 225 and not as -135.
        EXPECT_NEAR(child.eulerAngles().z, c.parentDegrees + c.childDegrees, kNear);
        Scene::DestroyImmediate(parent);
    }

    // Three levels: the parent's own place is turned by the grandparent too.
    auto& grandparent = Panel("grandparent", {400, 200});
    grandparent.SetAnchoredPosition({100, 0});
    grandparent.SetLocalEulerAngles({0, 0, 90});
    auto& parent = grandparent.AddChild("parent");
    parent.SetAnchoredPosition({50, 0});
    parent.SetLocalScale({2, 2, 1});
    auto& child = parent.AddChild("child");
    child.SetAnchoredPosition({10, 0});
    // The parent's offset (50, 0) turns into (0, 50) and is added to (100, 0). The child's 10 is
    // doubled and turned to (0, 20), which leads on to (100, 70).
    ExpectNear(parent.position(), {100, 50, 0});
    ExpectNear(child.position(), {100, 70, 0});
    EXPECT_NEAR(child.eulerAngles().z, 90, kNear);
}

TEST_F(SceneObjectTest, SetPositionThenPositionGivesTheSamePoint) {
    struct Case {
        float parentDegrees;
        Vec2 parentScale;
        // The anchors include corners and stretched ranges, and the pivots lie off centre, so
        // SetPosition has to undo the anchor offset as well as the parent's turn and scale.
        Vec2 anchorMin, anchorMax, pivot;
        Vec3 target;
    };
    const Case cases[] = {
        {0, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {123, -45, 0}},
        {30, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {123, -45, 0}},
        {-70, {1.5f, 1.5f}, {0, 1}, {0, 1}, {0.2f, 0.7f}, {-300, 210, 0}},
        {145, {0.5f, 3}, {0, 0}, {1, 1}, {1, 0}, {0, 0, 0}},
        {90, {1, 1}, {0.25f, 0}, {0.75f, 0.5f}, {0, 1}, {40, 40, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent turned " << c.parentDegrees << " target " << c.target.x << ","
                                        << c.target.y << "," << c.target.z);
        auto& parent = Panel("parent", {400, 200});
        parent.SetAnchoredPosition3D({35, -12, 1});
        parent.SetLocalEulerAngles({0, 0, c.parentDegrees});
        parent.SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
        auto& child = parent.AddChild("child");
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        // A starting place away from zero, which SetPosition has to replace and not add to.
        child.SetAnchoredPosition({17, 9});
        child.SetPosition(c.target);
        ExpectNear(child.position(), c.target);
        Scene::DestroyImmediate(parent);
    }

    auto& root = Panel("root", {100, 100});
    root.SetPosition({12, 34, 0});
    ExpectNear(root.position(), {12, 34, 0});
    // For a root with the default anchors the world position is stored as the anchored position
    // unchanged, hence the exact comparison.
    EXPECT_EQ(root.anchoredPosition(), (Vec2{12, 34}));
}

// Scenes

class SceneLoadTest : public SceneObjectTest {
protected:
    void SetUp() override {
        // The base fixture comes first, so the engine is set up before scenes are registered with
        // it.
        SceneObjectTest::SetUp();
        // Runs each time the scene is loaded. It captures the fixture, so the scene's recorder
        // writes to the same notes as the test's own.
        Scene::Register("menu", [this] { Record(Scene::CreateRoot("menu root"), "menu"); });
        Scene::Register("level", [this] { Record(Scene::CreateRoot("level root"), "level"); });
    }
};

TEST_F(SceneLoadTest, LoadReplacesRootsThatAreNotKeptAlive) {
    auto& music = Scene::CreateRoot("music");
    music.KeepAlive();
    Record(music, "music");
    Record(Scene::CreateRoot("loose"), "loose");
    TakeAll();

    Scene::Load("menu");
    // Between frames a load takes effect before the call returns.
    EXPECT_EQ(Scene::currentName(), "menu");
    EXPECT_EQ(Scene::Find("loose"), nullptr);
    EXPECT_EQ(Scene::Find("music"), &music);
    ASSERT_NE(Scene::Find("menu root"), nullptr);
    EXPECT_EQ(Take("loose"), (Notes{"disable", "destroy"}));
    // A root that is kept alive is not even disabled and enabled again by the load.
    EXPECT_EQ(Take("music"), Notes{});
    TakeAll();

    RunFrames(1);
    Scene::Load("level");
    EXPECT_EQ(Scene::currentName(), "level");
    EXPECT_EQ(Scene::Find("menu root"), nullptr);
    EXPECT_NE(Scene::Find("level root"), nullptr);
    EXPECT_EQ(Scene::Find("music"), &music);
    // The music object and the new scene's root.
    EXPECT_EQ(Scene::roots().size(), 2u);
    // The create and enable notes were drained above, so this is the rest of its life: one frame,
    // then removal by the second load.
    EXPECT_EQ(Take("menu"), (Notes{"start", "update", "disable", "destroy"}));
    EXPECT_EQ(Take("music"), (Notes{"start", "update"}));
}

TEST_F(SceneLoadTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    Scene::Load("menu");
    auto& menu = *Scene::Find("menu root");
    // Both start with the value that fails the test, so a handler that never ran would not pass
    // unnoticed.
    bool levelExistedDuringFrame = true, menuExistedDuringFrame = false;
    menu.GetComponent<Recorder>()->onUpdate = [&](Recorder& r) {
        r.onUpdate = nullptr;
        Scene::Load("level");
        // Read right after the request: the old scene must stay whole until the frame is over.
        levelExistedDuringFrame = Scene::Find("level root") != nullptr;
        menuExistedDuringFrame = Scene::Find("menu root") != nullptr;
    };
    RunFrames(1);
    EXPECT_FALSE(levelExistedDuringFrame);
    EXPECT_TRUE(menuExistedDuringFrame);
    EXPECT_EQ(Scene::Find("menu root"), nullptr);
    EXPECT_NE(Scene::Find("level root"), nullptr);
    EXPECT_EQ(Scene::currentName(), "level");
}

TEST_F(SceneLoadTest, LoadingAnUnknownSceneIsLoggedAndChangesNothing) {
    Log::SetQuiet(true);
    Scene::Load("menu");
    Scene::Load("no such scene");
    Log::SetQuiet(false);
    // The failed load must leave the name as it was, along with the objects of the scene before.
    EXPECT_EQ(Scene::currentName(), "menu");
    EXPECT_NE(Scene::Find("menu root"), nullptr);
    const std::string log = FileSystem::ReadText(folder_.File("tessellon.log")).value_or("");
    EXPECT_NE(log.find("no such scene"), std::string::npos) << log;
}

}  // namespace
