/*
 * Resolves the layer's name to its number once, at start, and hands it with sortingOrder to the
 * object's graphic.
 */
#include "ui/layer_order.h"

#include "engine/graphic.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sorting_layers.h"

namespace tessellon {

void LayerOrder::OnStart() {
    engine::Graphic* graphic = gameObject().GetComponent<engine::Graphic>();
    if (!graphic) {
        engine::Log::Warning("No renderer on " + gameObject().name());
        return;
    }
    std::optional<int> layer = engine::SortingLayers::ValueOf(sortingLayerName);
    if (!layer) {
        engine::Log::Warning("no drawing layer named \"" + sortingLayerName + "\" for " + gameObject().name() +
                             "; it stays on Default");
        // An unknown name is no reason to stop: the graphic still gets its sortingOrder, within
        // the default layer.
        layer = engine::SortingLayers::defaultLayer;
    }
    graphic->SetSorting(*layer, sortingOrder);
}

}  // namespace tessellon
