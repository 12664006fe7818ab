/*
 * Finds what a canvas point touches by walking the scene tree, and turns pointer events into
 * button clicks. HitAt tries roots and children from last to first, and ButtonAt climbs from the
 * object hit to the nearest button. PointerDown keeps that button in shared state for PointerUp to
 * compare; Click and Tap do without that state.
 */
#include "engine/input.h"

#include "engine/button.h"
#include "engine/graphic.h"
#include "engine/group_fader.h"
#include "engine/log.h"
#include "engine/scene.h"

#include <exception>

namespace tessellon::engine {
namespace {

bool BlocksInput(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const GroupFader*>(c.get()); g && g->enabled() && !g->blocksInput) return false;
    return true;
}

bool IsHitBy(const SceneObject& o, const Affine& world, Vec2 canvas) {
    // A zero determinant has no inverse to map the point with.
    if (world.a * world.d - world.b * world.c == 0) return false;  // scaled to nothing
    Vec2 local = world.Inverse().Apply(canvas);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled() && g->Hit(local))
            return true;
    return false;
}

SceneObject* HitIn(SceneObject& o, const Affine& parent, Vec2 canvas) {
    if (!o.activeSelf() || !BlocksInput(o)) return nullptr;
    Affine world = parent * o.LocalMatrix();
    auto& children = o.children();
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list
    // is skipped.
    for (size_t k = children.size(); k-- > 0;)
        if (SceneObject* hit = HitIn(*children[k], world, canvas)) return hit;
    return IsHitBy(o, world, canvas) ? &o : nullptr;
}

// A click's handlers may refuse (a state machine without the trigger): log it and go on.
void Dispatch(Button& b) {
    try {
        b.Click();
    } catch (const std::exception& e) {
        Log::Error(std::string("tap on \"") + b.gameObject().name() + "\": " + e.what());
    } catch (...) {
        Log::Error("tap on \"" + b.gameObject().name() + "\": unknown error");
    }
}

}  // namespace

SceneObject* Input::HitAt(Vec2 canvas) {
    auto& roots = Scene::roots();
    for (size_t k = roots.size(); k-- > 0;)
        if (SceneObject* hit = HitIn(*roots[k], Affine{}, canvas)) return hit;
    return nullptr;
}

Button* Input::ButtonAt(Vec2 canvas) {
    SceneObject* hit = HitAt(canvas);
    return hit ? hit->GetComponentInParent<Button>() : nullptr;
}

void Input::PointerDown(Vec2 canvas) {
    Button* b = ButtonAt(canvas);
    pressed_ = b && b->Reachable() ? b : nullptr;
}

void Input::PointerUp(Vec2 canvas) {
    // The remembered pointer is only compared, never dereferenced; the button clicked is the one
    // found now.
    Button* pressed = pressed_;
    pressed_ = nullptr;
    Button* b = ButtonAt(canvas);
    if (b && b == pressed && b->Reachable()) Dispatch(*b);
}

bool Input::Click(Button& button) {
    if (!button.Reachable()) return false;
    Dispatch(button);
    // True even when a handler threw, since Dispatch logs the exception and swallows it.
    return true;
}

bool Input::Tap(Vec2 canvas) {
    Button* b = ButtonAt(canvas);
    return b && Click(*b);
}

Vec2 Input::CentreOf(const SceneObject& o) {
    const Vec2 size = o.rectSize();
    // Local space starts at the pivot: with width 100 and pivot x 0.25, the centre is at x = 25.
    return o.WorldMatrix().Apply({(0.5f - o.pivot().x) * size.x, (0.5f - o.pivot().y) * size.y});
}

void Input::Reset() {
    BeginFrame();
    pressed_ = nullptr;
    FollowPointer(false);
}

}  // namespace tessellon::engine
