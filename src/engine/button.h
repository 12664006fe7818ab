#pragma once
// Reacts to a tap on its object's graphic (or a child's) while interactable.
#include "engine/callback_list.h"
#include "engine/component.h"

namespace tessellon::engine {

class Button : public Component {
public:
    CallbackList<> onClick;
    bool interactable = true;
    // Whether a tap would reach it now: interactable, enabled and no group fader above says no.
    bool Reachable() const;
    void Click() { onClick.Invoke(); }
};

}  // namespace tessellon::engine
