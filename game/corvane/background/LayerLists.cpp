/*
 * Hands the scene's layer definitions to the background manager at start-up stage 3, with the
 * template instantiated here for the three kinds.
 */
#include "corvane/background/LayerLists.h"

#include "corvane/background/BackgroundManager.h"
#include "corvane/level/LevelInitializer.h"

namespace Corvane {

template <class Data>
void LayerList<Data>::Awake() {
    // The callback can outlive this component, so it holds a Ref and tests it before use.
    engine::Ref<LayerList> self(this);
    LevelInitializer::Instance()->SubscribeToStage(3, [self] {
        if (self) self->SubmitLayers();
    });
}

template <class Data>
void LayerList<Data>::SubmitLayers() {
    BackgroundManager* manager = BackgroundManager::Instance();
    for (const Data& layer : Layers) manager->SubmitLayerIndex(layer.Index);
    std::vector<const ILayer*> all;
    all.reserve(Layers.size());
    // These pointers aim into Layers, which must not be resized during the call.
    for (const Data& layer : Layers) all.push_back(&layer);
    manager->SubmitLayers(all);
}

template class LayerList<SeamlessLayerData>;
template class LayerList<AdvanceObjectLayerData>;
template class LayerList<RandomObjectLayerData>;

}  // namespace Corvane
