/*
 * Measures the tile of the seamless layers and pairs each definition kind with its mover and
 * controllers. The two seamless kinds go through one helper and scroll on a repeater mover, while
 * the two object kinds use a directional mover. The view then picks the vertical or horizontal
 * controller, which receives the definition through ChangeSettings.
 */
#include "corvane/background/LayerData.h"

#include <engine/core/Transform.h>
#include <engine/render/SpriteRenderer.h>

#include "corvane/background/AdvanceObjectLayerController.h"
#include "corvane/background/RandomObjectLayerController.h"
#include "corvane/background/SeamlessLayerController.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/movement/RepeaterMover.h"

namespace Corvane {

// Each early return leaves isInitialize_ false and Dimension as it was, so the seamless controller
// measures again when it starts.
void MainLayerData::ComputeDimension() {
    if (Backgrounds.empty()) return;
    for (BackgroundObject& entry : Backgrounds) {
        entry.IsValid =
            entry.Background && entry.Background->GetComponent<engine::SpriteRenderer>() != nullptr;
    }
    const engine::GameObject* tile = nullptr;
    // The walk goes from the back, so the last entry with a sprite renderer sets the size; tiles
    // of other entries are spaced by it too.
    for (auto it = Backgrounds.rbegin(); it != Backgrounds.rend(); ++it) {
        if (it->IsValid) {
            tile = it->Background.get();
            break;
        }
    }
    if (!tile) return;
    const auto* renderer = tile->GetComponent<engine::SpriteRenderer>();
    if (!renderer->sprite()) return;
    const engine::Vector3 extent = renderer->sprite()->bounds().extents;
    const engine::Vector3 localScale = tile->transform().localScale();
    const engine::Vector2 scale =
        OverrideScale ? engine::Vector2{Scale.x, Scale.y} : engine::Vector2{localScale.x, localScale.y};
    // Extents are half sizes, hence the factor 2. Extents 5 x 3 at scale 2 x 1 give 20 x 6, and a
    // quarter turn swaps the result to 6 x 20. Scale is applied before the swap because it belongs
    // to the sprite's own axes.
    const bool quarterTurn =
        OverrideRotation == LayerRotation::Rotate90 || OverrideRotation == LayerRotation::Rotate270;
    Dimension = quarterTurn ? engine::Vector2{2 * extent.y * scale.y, 2 * extent.x * scale.x}
                            : engine::Vector2{2 * extent.x * scale.x, 2 * extent.y * scale.y};
    isInitialize_ = true;
}

// The main and the additional seamless layers differ here only in the object's name; the tiling
// comes from the settings handed to the controller.
engine::Ref<ILayerController> MainLayerData::CreateSeamless(const char* name, int index,
                                                            engine::Transform* parent, LevelView view) const {
    return CreateControllerOf<RepeaterMover, SeamlessLayerControllerVertical,
                              SeamlessLayerControllerHorizontal>(name, index, parent, view);
}

engine::Ref<ILayerController> MainLayerData::CreateController(int index, engine::Transform* parent,
                                                              LevelView view) const {
    return CreateSeamless("Main Layer", index, parent, view);
}

engine::Ref<ILayerController> SeamlessLayerData::CreateController(int index, engine::Transform* parent,
                                                                  LevelView view) const {
    return CreateSeamless("Seamless Layer", index, parent, view);
}

engine::Ref<ILayerController> AdvanceObjectLayerData::CreateController(int index, engine::Transform* parent,
                                                                       LevelView view) const {
    return CreateControllerOf<DirectionalMover, AdvanceObjectLayerControllerVertical,
                              AdvanceObjectLayerControllerHorizontal>("Advance Object Layer", index, parent,
                                                                      view);
}

engine::Ref<ILayerController> RandomObjectLayerData::CreateController(int index, engine::Transform* parent,
                                                                      LevelView view) const {
    return CreateControllerOf<DirectionalMover, RandomObjectLayerControllerVertical,
                              RandomObjectLayerControllerHorizontal>("Random Object Layer", index, parent,
                                                                     view);
}

}  // namespace Corvane
