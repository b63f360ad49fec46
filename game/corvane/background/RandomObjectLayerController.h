/*
 * Declares the timed decoration spawner and its two scroll directions. The base class owns the
 * timer, template choice and pause state, while the derived kinds supply the mover's direction and
 * the spawn position. Their Start must call StartStep, which arms the timer and sets the creating
 * flag that a layer without Loop needs to run.
 */
#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/background/LayerData.h"
#include "foundation/EventManager.h"

namespace Corvane {

class DirectionalMover;

// Spawns decoration from a list of templates on a timer. Starts paused; while paused the timer and the
// template index still advance, so a pass can end without spawning anything.
class RandomObjectLayerController : public engine::Component, public ILayerController {
public:
    RandomObjectLayerData Settings;
    engine::Ref<DirectionalMover> mover;

    int Index() const override { return index_; }
    void SetIndex(int value) { index_ = value; }
    float Speed() const override;
    int Type() const override { return type_; }
    void ChangeSpeed(float speed) override;
    void ChangeSettings(const ILayer& layer, Mover* mover, int index) override;

    // Lifts the pause without touching timer or index, so spawning joins the pass where it stands.
    // A finished pass without Loop stays finished.
    void StartCreation() { pauseCreation = false; }
    void StopCreation() { pauseCreation = true; }
    bool IsPaused() const { return pauseCreation; }
    // True from StartStep until the template index first wraps; a looping layer keeps spawning
    // after that.
    bool IsCreating() const { return creating; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    RandomObjectLayerController() = default;
    RandomObjectLayerController(const RandomObjectLayerController&) = default;

    virtual void StartStep();
    virtual void PlaceObject(engine::GameObject& instance) = 0;
    float NextWaitTime() const;
    engine::GameObject* SpawnRandomObject();

    // Absolute game time of the next slot, not a remaining delay.
    float nextSpawnTime = 0.0f;
    int objectIndex = 0;
    bool creating = false;
    bool pauseCreation = false;

private:
    void HandleBackgroundSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e);
    int index_ = 0;
    // Stays 0 until StartStep sets it to 2.
    int type_ = 0;
};

class RandomObjectLayerControllerVertical : public RandomObjectLayerController {
public:
    void Start() override;

protected:
    void PlaceObject(engine::GameObject& instance) override;
};

class RandomObjectLayerControllerHorizontal : public RandomObjectLayerController {
public:
    void Start() override;

protected:
    void PlaceObject(engine::GameObject& instance) override;
};

}  // namespace Corvane
