#pragma once

#include <memory>

#include <engine/core/Object.h>

#include "corvane/helpers/LevelView.h"

namespace engine {
class Transform;
}

namespace Corvane {

class Mover;
class ILayerController;

// A background layer definition: authored data that knows how to build its layer object and controller.
class ILayer {
public:
    virtual ~ILayer() = default;
    virtual int LayerIndex() const = 0;
    virtual engine::Ref<ILayerController> CreateController(engine::Transform* parent,
                                                           LevelView view) const = 0;
    virtual engine::Ref<ILayerController> CreateController(int index, engine::Transform* parent,
                                                           LevelView view) const = 0;
    // The manager keeps its own copy of every submitted definition.
    virtual std::unique_ptr<ILayer> Clone() const = 0;
};

// The controller that fills one layer object while its mover scrolls it.
class ILayerController {
public:
    virtual ~ILayerController() = default;
    virtual int Index() const = 0;
    virtual float Speed() const = 0;
    virtual int Type() const = 0;
    virtual void ChangeSpeed(float speed) = 0;
    virtual void ChangeSettings(const ILayer& layer, Mover* mover, int index) = 0;
};

}  // namespace Corvane
