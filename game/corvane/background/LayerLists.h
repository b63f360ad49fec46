#pragma once

#include <vector>

#include <engine/core/Component.h>

#include "corvane/background/LayerData.h"

namespace Corvane {

// The scene's lists of layer definitions; each submits its layers at level start-up stage 3.
template <class Data>
class LayerList : public engine::Component {
public:
    std::vector<Data> Layers;

    void Awake() override;
    // Every layer's index in array order, then the whole array.
    void SubmitLayers();

protected:
    LayerList() = default;
    LayerList(const LayerList&) = default;
};

class SeamlessLayers : public LayerList<SeamlessLayerData> {};
class AdvanceObjectLayers : public LayerList<AdvanceObjectLayerData> {};
class RandomObjectLayers : public LayerList<RandomObjectLayerData> {
public:
    // The kind the endless mode starts.
    RandomObjectType infiniteLevelRandomObejctLayer = RandomObjectType::Random;
};

extern template class LayerList<SeamlessLayerData>;
extern template class LayerList<AdvanceObjectLayerData>;
extern template class LayerList<RandomObjectLayerData>;

}  // namespace Corvane
