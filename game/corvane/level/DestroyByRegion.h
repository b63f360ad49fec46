#pragma once

#include <cstdint>

#include <engine/core/Layers.h>
#include <engine/core/Rect.h>

#include "foundation/CorvaneSingleton.h"

namespace engine {
class Collider2D;
}

namespace Corvane {

enum class RegionSource { GameField = 0, InputRegion = 1 };

// A trigger box around the game field that removes enemies and stray objects once they leave it. The
// box is sized once, at level start-up stage 4, and does not follow later changes of the field.
class DestroyByRegion : public Corvane::Singleton<DestroyByRegion> {
public:
    RegionSource RegionToUse = RegionSource::GameField;
    engine::Rect InputRegion;
    float Offset = 2.0f;  // margin added on every side
    engine::LayerMask TargetLayers{0xFFFFFFFFu};

    static constexpr const char* PlayerObjectName = "----------Player----------(Clone)";

    void Awake() override;
    // Places the region at the origin and sizes its trigger box from the chosen rectangle.
    void SetupRegion();
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Corvane
