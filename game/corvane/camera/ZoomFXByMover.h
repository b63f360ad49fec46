#pragma once

#include <engine/core/Component.h>

namespace Corvane {

class IMover;

// Zooms the camera out while its object's mover moves and in while it stands still.
class ZoomFXByMover : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    IMover* mover_ = nullptr;  // a component of the same object, which outlives neither
};

}  // namespace Corvane
