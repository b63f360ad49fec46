#pragma once

#include <string>

#include <engine/core/GameObject.h>

#include "corvane/background/ILayer.h"

namespace Corvane {

// Base of the layer definitions: the layer object at its depth, its mover and the controller of the view.
class LayerCreator : public ILayer {
public:
    int LayerIndex() const override { return 1; }
    engine::Ref<ILayerController> CreateController(engine::Transform* parent, LevelView view) const override {
        return CreateController(LayerIndex(), parent, view);
    }
    engine::Ref<ILayerController> CreateController(int, engine::Transform*, LevelView) const override {
        return {};
    }

    // The depth step between layers: the player manager's.
    static float SpaceBetween();
    // An empty object named `name` under `parent`, at (0, 0, SpaceBetween x index).
    static engine::GameObject* CreateLayerObject(const std::string& name, engine::Transform* parent,
                                                 int index);

protected:
    // The layer object with a mover of MoverT and the controller of the view. A view that is neither
    // vertical nor horizontal leaves the object and its mover without a controller.
    template <class MoverT, class VerticalT, class HorizontalT>
    engine::Ref<ILayerController> CreateControllerOf(const std::string& name, int index,
                                                     engine::Transform* parent, LevelView view) const {
        engine::GameObject* o = CreateLayerObject(name, parent, index);
        MoverT* mover = o->AddComponent<MoverT>();
        ILayerController* controller = nullptr;
        if (view == LevelView::Vertical) {
            controller = o->AddComponent<VerticalT>();
        } else if (view == LevelView::Horizontal) {
            controller = o->AddComponent<HorizontalT>();
        } else {
            return {};
        }
        controller->ChangeSettings(*this, mover, index);
        return controller;
    }
};

}  // namespace Corvane
