#pragma once
// Puts the graphic of its object on a drawing layer and an order within it (engine::SortingLayers),
// before the first frame; without a graphic it logs "No renderer on <name>" and does nothing.
#include <cstdint>
#include <string>

#include "engine/component.h"

namespace tessellon {

class LayerOrder : public engine::Component {
public:
    int32_t sortingOrder = 0;
    std::string sortingLayerName = "Default";

    void OnStart() override;
};

}  // namespace tessellon
