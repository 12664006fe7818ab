#pragma once
// The new-field offer's opener: calls what waits on onClicked once with `open`, then forgets it.
// Nothing in the game fills onClicked yet.
#include "engine/callback_list.h"
#include "engine/component.h"

namespace tessellon {

class NewField : public engine::Component {
public:
    bool open = false;
    engine::CallbackList<bool> onClicked;

    void OpenPop_up();
};

}  // namespace tessellon
