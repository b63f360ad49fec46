#pragma once

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/background/LayerData.h"
#include "foundation/EventManager.h"

namespace Corvane {

class DirectionalMover;

// Spawns one large object (a planet, nebula or station) on request and lets the layer carry it past.
class AdvanceObjectLayerController : public engine::Component, public ILayerController {
public:
    AdvanceObjectLayerData Settings;
    engine::Ref<DirectionalMover> mover;

    int Index() const override { return index_; }
    void SetIndex(int value) { index_ = value; }
    float Speed() const override;
    int Type() const override { return type_; }
    void ChangeSpeed(float speed) override;
    void ChangeSettings(const ILayer& layer, Mover* mover, int index) override;

    // Replaces the layer's object list with `object` and spawns it; none does nothing.
    engine::GameObject* SpawnObject(const AdvanceObject* object);
    void SpawnPlanet();
    void SpawnNebula();
    void SpawnStation();

    void Awake() override;
    void OnDestroy() override;

protected:
    AdvanceObjectLayerController() = default;
    AdvanceObjectLayerController(const AdvanceObjectLayerController&) = default;

    virtual void StartStep();
    virtual void PlaceObject(engine::GameObject& instance, const AdvanceObject& object) = 0;
    // Gives a spawned planet, nebula or station holder its type and spin.
    static void HandOverToCreators(engine::GameObject& instance, const AdvanceObject& object);

    float nextSpawnTime = 0.0f;
    int objectIndex = 0;
    bool creating = false;

private:
    void HandleBackgroundSpeedChanged(engine::Object*, const EventManager::SpeedEventArgs& e);
    void SpawnUnique(UniqueBackgroundType type);
    int index_ = 0;
    int type_ = 0;
};

class AdvanceObjectLayerControllerVertical : public AdvanceObjectLayerController {
public:
    void Start() override;
    void OnDestroy() override;

protected:
    void PlaceObject(engine::GameObject& instance, const AdvanceObject& object) override;

private:
    void HandleUserDataLoaded(engine::Object*, const EventArgs&);
};

class AdvanceObjectLayerControllerHorizontal : public AdvanceObjectLayerController {
public:
    void Start() override;

protected:
    void PlaceObject(engine::GameObject& instance, const AdvanceObject& object) override;
};

}  // namespace Corvane
