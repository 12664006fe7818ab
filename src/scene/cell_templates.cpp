/*
 * Describes the board's objects as prefabs. Each function returns a Prefab wrapping a builder that
 * adds a new object tree under the given parent and links its components by pointers into that
 * same tree, so no copy refers to another. The animations and controllers do not search for their
 * parts: they get the images, tweens and particle systems here. Slots and cells come out inactive,
 * while explosions and board flashes start playing once enabled.
 */
#include "scene/cell_templates.h"

#include <cmath>
#include <string>

#include "board/button_controller.h"
#include "board/field_flash.h"
#include "engine/button.h"
#include "engine/easing_curve.h"
#include "engine/group_fader.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "presentation/cell_explosion_animation.h"
#include "presentation/cell_merge_animation.h"
#include "presentation/hexagon_controller.h"
#include "presentation/ui_tween_group_alpha.h"
#include "presentation/ui_tween_rect_position.h"
#include "presentation/ui_tween_scale.h"
#include "scene/palette.h"

namespace tessellon {
namespace {
using engine::SceneObject;
using engine::Vec2;

// Rises fast and settles, kept inside [0, 1] as the scale tween clamps.
engine::EasingCurve PopCurve() {
    // The value is already 1 at 0.7 of the time, so the cell's 0.22-second pop reaches full size
    // after about 0.15 seconds.
    return engine::EasingCurve({{0, 0, 0, 3.2f}, {0.7f, 1, 0.6f, 0.6f}, {1, 1, 0, 0}});
}

// A merging cell leaves quickly and slows into its target.
engine::EasingCurve FlightCurve() { return engine::EasingCurve({{0, 0, 0, 2.2f}, {1, 1, 0.2f, 0}}); }

engine::ParticleSystem& AddParticles(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.AddChild(name);
    // The object only marks the point the particles come from; their size is set on the system
    // itself.
    o.SetSizeDelta({0, 0});
    return o.AddComponent<engine::ParticleSystem>();
}

// The merge's look: a glow pointing at the cell a merging cell flies into, a streak behind it,
// a halo while linked and sparkles in flight. The beam sits at 150 degrees in the effect's space:
// with the cell turned by -90 degrees that points where the direction's angle says.
struct MergeEffects {
    SceneObject* fx;
    SceneObject* smooth;
    SceneObject* trail;
    engine::ParticleSystem* particles;
};

// Adds the effect objects under the cell and returns pointers to them for the cell's
// CellMergeAnimation. FX, the trail, the halo and the sparkles start switched off; the beam has no
// switch of its own and shows whenever FX does.
MergeEffects AddMergeEffects(SceneObject& cell) {
    constexpr float beamDegrees = 150;
    const float rad = beamDegrees * 3.14159265f / 180;
    SceneObject& fx = cell.AddChild("FX");
    fx.SetSizeDelta({0, 0});
    SceneObject& beam = fx.AddChild("Beam");
    // At 150 degrees the cosine is about -0.866 and the sine 0.5, which puts the beam near (-13.9,
    // 8).
    beam.SetAnchoredPosition({std::cos(rad) * 16, std::sin(rad) * 16});
    beam.SetLocalEulerAngles({0, 0, beamDegrees});
    beam.SetSizeDelta({26, 14});
    // None of the effect images may be a raycast target: they lie over the cell and would take the
    // taps meant for its button.
    beam.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::SoftGlow), engine::Color{1, 1, 1, 0.9f})
        .raycastTarget = false;
    SceneObject& trail = fx.AddChild("Trail");
    // The signs are reversed to put the trail on the opposite side, near (17.3, -10), behind the
    // flight. It has the beam's angle, so both stretch along the same line.
    trail.SetAnchoredPosition({-std::cos(rad) * 20, -std::sin(rad) * 20});
    trail.SetLocalEulerAngles({0, 0, beamDegrees});
    trail.SetSizeDelta({44, 22});
    trail.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::SoftGlow)).raycastTarget = false;
    // Switched off separately from FX, so the glow can be shown without the streak.
    trail.SetActive(false);
    fx.SetActive(false);

    SceneObject& smooth = cell.AddChild("Smooth");
    smooth.SetSizeDelta({CellTemplates::cellSize * 1.7f, CellTemplates::cellSize * 1.7f});
    smooth.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::SoftGlow)).raycastTarget = false;
    smooth.SetActive(false);

    engine::ParticleSystem& sparkles = AddParticles(cell, "MergeParticles");
    sparkles.emissionRate = 90;
    sparkles.startLifetime = 0.3f;
    sparkles.startSize = 9;
    sparkles.startSpeed = 50;
    sparkles.gameObject().SetActive(false);
    return {&fx, &smooth, &trail, &sparkles};
}
// Shakes left and right a few times around the start, ending on it.
engine::EasingCurve ShakeCurve() {
    // The value 0.5 is the middle between the tween's from and to. With the explosion's -3 and 3
    // it starts at 0, swings to 3 at 0.15 of the time and to -3 at 0.3, does so three times in
    // all, and comes back to 0.
    return engine::EasingCurve({{0, 0.5f, 0, 0}, {0.15f, 1, 0, 0}, {0.3f, 0, 0, 0}, {0.45f, 1, 0, 0},
                                {0.6f, 0, 0, 0}, {0.75f, 1, 0, 0}, {0.9f, 0, 0, 0}, {1, 0.5f, 0, 0}});
}

}  // namespace

engine::Prefab CellTemplates::Explosion(engine::Color color, engine::ClipRef sound) {
    // Colour and sound are captured by value, because the builder runs after this function has
    // returned.
    return engine::Prefab([color, sound](SceneObject& parent) -> SceneObject& {
        SceneObject& root = parent.AddChild("Explosion");
        root.SetSizeDelta({0, 0});
        SceneObject& fx = root.AddChild("FX");
        // 37 * 1.08 is about 40, so the hexagon reaches slightly past the edges of the cell it
        // covers.
        fx.SetSizeDelta({cellSize * 1.08f, cellSize * 1.08f});
        // The same -90 degree turn as the board's cells have, so the two outlines match.
        fx.SetLocalEulerAngles({0, 0, -90});
        fx.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Hexagon), color).raycastTarget = false;
        SceneObject& glow = fx.AddChild("Glow");
        glow.SetSizeDelta({cellSize * 2, cellSize * 2});
        glow.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::SoftGlow), color).raycastTarget = false;
        auto& trembling = fx.AddConfigured<UITweenRectPosition>([](UITweenRectPosition& t) {
            t.local = true;
            t.from = {-3, 0, 0};
            t.to = {3, 0, 0};
            t.duration = 0.32f;
            t.curve = ShakeCurve();
            t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
        });
        engine::ParticleSystem& burst = AddParticles(root, "Particles");
        // Room for more than the 36 particles of the burst, so none of them is dropped.
        burst.capacity = 40;
        burst.burstCount = 36;
        burst.startSpeed = 190;
        burst.startSize = 15;
        burst.startLifetime = 0.55f;
        burst.duration = 0.1f;
        burst.drag = 3;
        burst.SetStartColor(color);
        root.AddConfigured<CellExplosionAnimation>([&](CellExplosionAnimation& e) {
            e.particles = &burst;
            e.trembling = &trembling;
            e.FX = &fx;
            e.burstSfx = sound;
        });
        return root;
    });
}

engine::Prefab CellTemplates::BoardFlash() {
    return engine::Prefab([](SceneObject& parent) -> SceneObject& {
        SceneObject& flash = parent.AddChild("BoardFlash");
        flash.AddConfigured<FieldFlash>([](FieldFlash& f) {
            f.sprite = engine::Sprite::Shared(engine::SpriteShape::Hexagon);
            f.color = Palette::Flash();
        });
        // Added before the tween that drives it, and fully transparent, so nothing shows until the
        // tween sets its starting alpha of 0.45.
        flash.AddComponent<engine::GroupFader>(0.f);
        flash.AddConfigured<UITweenGroupAlpha>([&](UITweenGroupAlpha& t) {
            t.from = 0.45f;
            t.to = 0;
            // The fade ends at alpha 0, but the object is not to be merely switched off then: the
            // OnFinished handler destroys it.
            t.disableOnHide = false;
            t.duration = 0.3f;
            t.curve = engine::EasingCurve::Linear();
            t.beginPlay = UITweenBase::BeginPlay::ON_ENABLE_FORWARD;
            // The handler refers to the flash but is held by one of the flash's own components, so
            // it does not outlive the object.
            t.OnFinished.AddKeyed(&flash, [&flash] { flash.Destroy(0); });
        });
        return flash;
    });
}

engine::Prefab CellTemplates::Slot() {
    return engine::Prefab([](SceneObject& parent) -> SceneObject& {
        SceneObject& slot = parent.AddChild("Slot");
        // Inactive from the start, so the slot is put together while switched off and whoever
        // takes a copy has to activate it.
        slot.SetActive(false);
        slot.SetSizeDelta({cellSize, cellSize});
        // An empty slot's alpha is 255 (drawn opaque), as the board sets it whenever a cell leaves.
        engine::Color color = Palette::Slot();
        color.a = 255;
        slot.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Hexagon), color);
        auto& button = slot.AddComponent<engine::Button>();
        auto& controller = slot.AddComponent<ButtonController>();
        // A tap on a slot goes to its ButtonController; a tap on a cell goes to the cell's
        // HexagonController instead.
        button.onClick.Add(&controller, &ButtonController::MovingCell);
        SceneObject& mark = slot.AddChild("Reach");
        // A dot about 11 units across in the middle of the slot. It ignores taps, so one on the
        // dot still reaches the slot's button.
        mark.SetSizeDelta({cellSize * 0.3f, cellSize * 0.3f});
        mark.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Circle), Palette::Reach())
            .raycastTarget = false;
        mark.SetActive(false);
        controller.reachMark = &mark;
        return slot;
    });
}

engine::Prefab CellTemplates::Cell(const SoundBank& sounds) {
    // The sound bank is captured by value, since cells are built long after the caller's reference
    // may have gone.
    return engine::Prefab([sounds](SceneObject& parent) -> SceneObject& {
        SceneObject& cell = parent.AddChild("Cell");
        cell.SetActive(false);
        cell.SetSizeDelta({cellSize, cellSize});
        auto& fill = cell.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Hexagon));
        // The handler is attached only at the end of the builder, because the controller it calls
        // needs the parts created in between.
        cell.AddComponent<engine::Button>();

        SceneObject& skinObject = cell.AddChild("Skin");
        skinObject.SetSizeDelta({cellSize, cellSize});
        auto& skin = skinObject.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Ring),
                                                            engine::Color{1, 1, 1, 0.5f});
        // The skin is as large as the cell and lies over it, so as a raycast target it would keep
        // taps from the button.
        skin.raycastTarget = false;
        skinObject.SetActive(false);

        SceneObject& number = cell.AddChild("Number");
        number.SetSizeDelta({cellSize, cellSize});
        number.SetLocalEulerAngles({0, 0, 90});  // upright on the turned cell
        auto& text = number.AddComponent<engine::Text>("", 19.f);

        engine::ParticleSystem& moveTrail = AddParticles(cell, "MoveTrail");
        moveTrail.emissionRate = 70;
        moveTrail.startLifetime = 0.35f;
        moveTrail.startSize = 16;
        moveTrail.startSpeed = 12;
        moveTrail.gameObject().SetActive(false);
        MergeEffects merge = AddMergeEffects(cell);

        // The cell carries two scale tweens, pulse for a tap and pop for its appearance. A lookup
        // by type could not tell them apart, so the controller is given a pointer to each.
        auto& pulse = cell.AddComponent<UITweenScale>();
        pulse.from = {1, 1, 1};
        pulse.to = {1.18f, 1.18f, 1};
        pulse.duration = 0.12f;
        auto& pop = cell.AddComponent<UITweenScale>();
        pop.from = {0, 0, 1};
        pop.to = {1, 1, 1};
        pop.duration = 0.22f;
        pop.curve = PopCurve();

        auto& view = cell.AddConfigured<HexagonController>([&](HexagonController& h) {
            h.colors = Palette::CellColors();
            h.textColors = Palette::CellTextColors();
            h.cellImage = &fill;
            h.skin = &skin;
            h.cellText = &text;
            h.onClickTweenScale = &pulse;
            h.onSpawnTweenScale = &pop;
            h.particlesOnMove = &moveTrail;
            h.onAppearSfx = sounds.spawn;
            h.onClickSfx = sounds.tap;
            h.movingSfx = sounds.move;
            h.blockedPathSfx = sounds.blocked;
            // The merge list must hold at least one clip, as front() on an empty list is
            // undefined.
            h.onConnectionSfx = sounds.merge.front();
            h.onConnectionSfxByValue = sounds.merge;
        });
        // Only the pace of the flight is fixed here. Its from and to stay unset, because they
        // depend on which cells merge.
        auto& flight = cell.AddComponent<UITweenRectPosition>();
        flight.local = false;
        flight.duration = 0.18f;
        flight.curve = FlightCurve();
        // The merge animation works on the same number, fill and skin as the controller, so a
        // change to any of these objects affects both.
        cell.AddConfigured<CellMergeAnimation>([&](CellMergeAnimation& m) {
            m.text = &text;
            m.main = &fill;
            m.pattern = &skin;
            m.FX = merge.fx;
            m.smooth = merge.smooth;
            m.trail = merge.trail;
            m.particles = merge.particles;
        });
        cell.GetComponent<engine::Button>()->onClick.Add(&view, &HexagonController::MovingCell);
        return cell;
    });
}

}  // namespace tessellon
