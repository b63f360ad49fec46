/*
 * Holds the settings of the background layers and lets each kind build its own controller. The
 * seamless and random controllers copy their definition into themselves, so a later edit of the
 * definition reaches them only through ChangeSettings. Clone must return the full concrete type,
 * because definitions are handled through the ILayer base.
 */
#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

#include "corvane/background/AdvanceObject.h"
#include "corvane/background/LayerCreator.h"

namespace Corvane {

// The main seamless layer: tiles repeated in order so that the picture never shows a gap.
class MainLayerData : public LayerCreator {
public:
    struct BackgroundObject {
        engine::Ref<engine::GameObject> Background;  // the tile's object template
        int Repeat = 1;                              // consecutive tiles using it, counted as at least 1
        // Set by ComputeDimension and used there to choose the measured tile. Tile building looks
        // at Background alone, so an invalid entry with a template is still tiled.
        bool IsValid = false;
        BackgroundObject() = default;
        explicit BackgroundObject(int repeat) : Repeat(repeat) {}
    };

    // Array order is tile order along the scroll axis, and the cycle starts over after the last
    // entry.
    std::vector<BackgroundObject> Backgrounds;
    float Speed = 1.0f;
    bool OverrideScale = false;
    // Read only while OverrideScale is set; otherwise the template's own local scale counts.
    engine::Vector3 Scale{1, 1, 1};
    LayerRotation OverrideRotation = LayerRotation::None;
    // Extra tiles kept visible: the window spans this number plus 2, and the built strip grows by
    // the same amount.
    int BackgroundRepetition = 0;
    // Vertical layers step by y, horizontal ones by x.
    engine::Vector2 Dimension;

    MainLayerData() = default;
    MainLayerData(std::vector<BackgroundObject> backgrounds, float speed, engine::Vector3 scale,
                  int repetition)
        : Backgrounds(std::move(backgrounds)), Speed(speed), Scale(scale), BackgroundRepetition(repetition) {}

    // Copies carry the flag and Dimension along, so a definition measured once is not measured
    // again by its controller.
    bool IsInitialize() const { return isInitialize_; }
    // The size of one tile in world units, from the last valid tile's sprite.
    void ComputeDimension();

    using LayerCreator::CreateController;
    // The using declaration keeps the base's two-argument overload visible, which this override
    // would otherwise hide.
    engine::Ref<ILayerController> CreateController(int index, engine::Transform* parent,
                                                   LevelView view) const override;
    std::unique_ptr<ILayer> Clone() const override { return std::make_unique<MainLayerData>(*this); }

protected:
    engine::Ref<ILayerController> CreateSeamless(const char* name, int index, engine::Transform* parent,
                                                 LevelView view) const;

private:
    bool isInitialize_ = false;
};

// A seamless layer at a depth of its own, where the main layer keeps the index 1 of LayerCreator.
class SeamlessLayerData : public MainLayerData {
public:
    int Index = 0;
    int LayerIndex() const override { return Index; }
    using LayerCreator::CreateController;
    engine::Ref<ILayerController> CreateController(int index, engine::Transform* parent,
                                                   LevelView view) const override;
    // Needed besides the inherited Clone, which would copy only the MainLayerData part and lose
    // Index.
    std::unique_ptr<ILayer> Clone() const override { return std::make_unique<SeamlessLayerData>(*this); }
};

class AdvanceObjectLayerData : public LayerCreator {
public:
    float StartTime = 0.0f;  // no effect on this layer
    std::vector<AdvanceObject> Objects;
    float Lifetime = 0.0f;
    float SpeedFactor = 1.0f;
    bool Loop = false;  // no effect on this layer
    float Offset = 0.0f;
    int Index = 0;

    int LayerIndex() const override { return Index; }
    using LayerCreator::CreateController;
    engine::Ref<ILayerController> CreateController(int index, engine::Transform* parent,
                                                   LevelView view) const override;
    std::unique_ptr<ILayer> Clone() const override { return std::make_unique<AdvanceObjectLayerData>(*this); }
};

class RandomObjectLayerData : public LayerCreator {
public:
    // The key under which the running controller registers with the background manager.
    RandomObjectType layerObjectType = RandomObjectType::Random;
    // Picks a random template for each spawn; when false, the controller's running index decides.
    bool UseRandomObject = false;
    std::vector<engine::Ref<engine::GameObject>> Objects;
    float SpeedFactor = 1.0f;
    // Delay before the first spawn slot, counted from the controller's start.
    float StartTime = 0.0f;
    float WaitTime = 0.0f;
    bool RandomWaitTime = false;
    float MinRandomWaitTime = 1.0f;
    float MaxRandomWaitTime = 4.0f;
    bool Loop = false;
    // Fraction of the field across the scroll axis: 0.5 is the centre, 0 and 1 are half a field to
    // either side.
    float Position = 0.5f;
    bool RandomPosition = false;
    RotationOption rotationOption = RotationOption::Default;
    engine::Vector3 Rotation;
    ScaleOption scaleOption = ScaleOption::Default;
    engine::Vector3 Scale{1, 1, 1};
    float MinRandomScale = 1.0f;
    float MaxRandomScale = 4.0f;
    float ElementLifetime = 0.0f;
    // Added to the field size along the scroll axis, so a larger value spawns objects further out.
    float Offset = 0.0f;
    int Index = 0;

    int LayerIndex() const override { return Index; }
    using LayerCreator::CreateController;
    engine::Ref<ILayerController> CreateController(int index, engine::Transform* parent,
                                                   LevelView view) const override;
    std::unique_ptr<ILayer> Clone() const override { return std::make_unique<RandomObjectLayerData>(*this); }
};

}  // namespace Corvane
