/*
 * Decides whether a button can be used: an enabled GroupFader with interactable off, on the
 * button's object or on any ancestor, blocks it.
 */
#include "engine/button.h"

#include "engine/group_fader.h"
#include "engine/scene_object.h"

namespace tessellon::engine {

bool Button::Reachable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const GroupFader*>(c.get()); g && g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace tessellon::engine
