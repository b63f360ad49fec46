/*
 * Spawns one large background object at a time and leaves its travel to the layer's mover.
 * StartStep enters the controller in BackgroundManager, whose planet, nebula and station events
 * come back through SpawnUnique to SpawnObject. The layer has a single speed, kept in the mover:
 * StartStep sets it, a unique object replaces it when it spawns, and each later background speed
 * event replaces it again. The vertical and horizontal classes add the moment of the set-up, the
 * direction and the place where an object appears.
 */
#include "corvane/background/AdvanceObjectLayerController.h"

#include <engine/core/Quaternion.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/background/BackgroundManager.h"
#include "corvane/movement/DirectionalMover.h"
#include "data/ShipManager.h"
#include "flow/LevelManager.h"
#include "ship/AddressableNebulaCreator.h"
#include "ship/AddressablePlanetCreator.h"
#include "ship/AddressableStationCreator.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
float ActiveShipSpeed() {
    ShipManager* ships = ShipManager::Instance();
    const ShipIngameData* ship = ships ? ships->GetCurrenActiveShip() : nullptr;
    return ship ? ship->speed : 0.0f;
}

// Without a player manager the field has no size, so PlaceObject ignores the object's Position and
// uses the offset alone.
engine::Vector2 GameFieldSize() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? engine::Vector2{players->GameField.width, players->GameField.height} : engine::Vector2{};
}
}  // namespace

float AdvanceObjectLayerController::Speed() const {
    return mover ? mover->speed() : 0.0f;
}

// Without a mover the value is dropped, not kept for later: a mover attached afterwards does not
// receive it.
void AdvanceObjectLayerController::ChangeSpeed(float speed) {
    if (mover) mover->SetSpeed(speed);
}

// The index sets the depth: index 3 puts the layer at three times the layer spacing, with x and y
// unchanged. A layer definition or mover of another kind is passed over, and the previous Settings
// or mover stay in force.
void AdvanceObjectLayerController::ChangeSettings(const ILayer& layer, Mover* newMover, int index) {
    SetIndex(index);
    engine::Vector3 p = transform().position();
    p.z = LayerCreator::SpaceBetween() * static_cast<float>(index);
    transform().SetPosition(p);
    if (const auto* data = dynamic_cast<const AdvanceObjectLayerData*>(&layer)) Settings = *data;
    if (auto* directional = dynamic_cast<DirectionalMover*>(newMover)) mover = directional;
}

void AdvanceObjectLayerController::Awake() {
    if (EventManager* events = EventManager::Instance()) {
        events->BackgroundSpeedChanged.Subscribe(this,
                                                 &AdvanceObjectLayerController::HandleBackgroundSpeedChanged);
    }
}

void AdvanceObjectLayerController::OnDestroy() {
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->BackgroundSpeedChanged.Unsubscribe(
            this, &AdvanceObjectLayerController::HandleBackgroundSpeedChanged);
    }
}

void AdvanceObjectLayerController::HandleBackgroundSpeedChanged(engine::Object*,
                                                                const EventManager::SpeedEventArgs& e) {
    // The spawned object keeps the background's pace; its own factor applied only when it spawned.
    ChangeSpeed(e.Speed);
}

// Needs a BackgroundManager. The manager holds one such controller, so the last one to run this
// step receives the spawn requests. Settings and the mover must be in place before, because the
// starting speed is computed from the one and stored in the other.
void AdvanceObjectLayerController::StartStep() {
    BackgroundManager::Instance()->advanceObjectLayerController = this;
    type_ = 2;
    nextSpawnTime = Settings.StartTime + engine::Time::time();
    ChangeSpeed(ActiveShipSpeed() * Settings.SpeedFactor);
    creating = true;
}

engine::GameObject* AdvanceObjectLayerController::SpawnObject(const AdvanceObject* object) {
    if (!object) return nullptr;
    // The list keeps its own copy, so the code below does not depend on the caller's object. The
    // old list is gone even when the new object has no template and nothing spawns.
    Settings.Objects = {*object};
    const AdvanceObject& spawned = Settings.Objects.front();
    if (!spawned.LayerObject) return nullptr;
    engine::GameObject* instance = engine::Instantiate(*spawned.LayerObject, &transform());
    HandOverToCreators(*instance, spawned);
    const BackgroundManager* background = BackgroundManager::Instance();
    float factor = 0.0f;
    float offset = 0.0f;
    bool unique = true;
    // The object's own uniqueType chooses speed and offset, not the type that SpawnUnique was
    // asked for. With None both stay as they were, including values left by an earlier unique
    // object.
    switch (spawned.uniqueType) {
        case UniqueBackgroundType::Station:
        case UniqueBackgroundType::Planet:
            factor = background->planetScrollSpeed;
            offset = background->PlanetSpawnOffset;
            break;
        case UniqueBackgroundType::Nebula:
            factor = background->nebulaScrollSpeed;
            offset = background->nebulaSpawnOffset;
            break;
        case UniqueBackgroundType::None:
            unique = false;
            break;
    }
    if (unique) {
        // With a ship speed of 8 and a scroll factor of 0.25 the layer moves at 2. Without an
        // active ship it stands still until the next speed event.
        ChangeSpeed(ActiveShipSpeed() * factor);
        Settings.Offset = offset;
    }
    // Must follow the offset assignment above, since PlaceObject reads Settings.Offset.
    PlaceObject(*instance, spawned);
    instance->transform().SetRotation(engine::Quaternion::Euler(spawned.Rotation));
    instance->transform().SetLocalScale(spawned.Scale);
    // The destruction is scheduled here, so the returned pointer must not be kept beyond
    // Settings.Lifetime.
    engine::Destroy(instance, Settings.Lifetime);
    return instance;
}

void AdvanceObjectLayerController::HandOverToCreators(engine::GameObject& instance,
                                                      const AdvanceObject& object) {
    // The holders pick their model when they start, which is after this frame's spawn.
    if (auto* planet = instance.GetComponent<AddressablePlanetCreator>()) {
        // The component found on the instance decides which type number is used; uniqueType is not
        // consulted, and an instance without such a component is left alone.
        planet->planetType = object.planetType;
        planet->rotatingValues = object.Rotating;
    }
    if (auto* nebula = instance.GetComponent<AddressableNebulaCreator>()) {
        nebula->nebulaType = object.nebulaType;
        nebula->rotatingValues = object.Rotating;
    }
    if (auto* station = instance.GetComponent<AddressableStationCreator>()) {
        station->stationType = object.stationType;
        station->rotatingValues = object.Rotating;
    }
}

// A request counts only when the level names the same unique type: in a level set to Nebula (2),
// SpawnPlanet does nothing. The level's own object goes before the manager's default for that
// type.
void AdvanceObjectLayerController::SpawnUnique(UniqueBackgroundType type) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->CurrentLevelData || !levels->CurrentLevelData->levelStats) return;
    const auto& stats = levels->CurrentLevelData->levelStats->backgroundStats;
    if (stats.uniqueBackgroundType != static_cast<int>(type)) return;
    if (stats.uniqueBackgroundObject) {
        SpawnObject(&*stats.uniqueBackgroundObject);
        return;
    }
    const BackgroundManager* background = BackgroundManager::Instance();
    switch (type) {
        case UniqueBackgroundType::Planet:
            SpawnObject(&background->defaultPlanet);
            break;
        case UniqueBackgroundType::Nebula:
            SpawnObject(&background->defaultNebula);
            break;
        case UniqueBackgroundType::Station:
            SpawnObject(&background->defaultStation);
            break;
        case UniqueBackgroundType::None:
            break;
    }
}

void AdvanceObjectLayerController::SpawnPlanet() {
    SpawnUnique(UniqueBackgroundType::Planet);
}
void AdvanceObjectLayerController::SpawnNebula() {
    SpawnUnique(UniqueBackgroundType::Nebula);
}
void AdvanceObjectLayerController::SpawnStation() {
    SpawnUnique(UniqueBackgroundType::Station);
}

void AdvanceObjectLayerControllerVertical::Start() {
    // The ship's speed is known only once the user data is loaded: the set-up waits for it.
    if (EventManager* events = EventManager::Instance()) {
        // Until this event arrives the controller is not entered in BackgroundManager, so it gets
        // no spawn requests from there.
        events->UserDataLoaded.Subscribe(this, &AdvanceObjectLayerControllerVertical::HandleUserDataLoaded);
    }
}

void AdvanceObjectLayerControllerVertical::OnDestroy() {
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->UserDataLoaded.Unsubscribe(
            this, &AdvanceObjectLayerControllerVertical::HandleUserDataLoaded);
    }
    // This override replaces the base method, so the base must be called by hand or its speed
    // subscription would outlive the component.
    AdvanceObjectLayerController::OnDestroy();
}

void AdvanceObjectLayerControllerVertical::HandleUserDataLoaded(engine::Object*, const EventArgs&) {
    StartStep();
    if (mover) mover->ChangeDirection(engine::Vector3::down, false);
}

void AdvanceObjectLayerControllerVertical::PlaceObject(engine::GameObject& instance,
                                                       const AdvanceObject& object) {
    const engine::Vector2 field = GameFieldSize();
    instance.transform().SetPosition(
        {field.x * (object.Position - 0.5f), field.y + Settings.Offset, transform().position().z});
}

// Does not wait for the user data: if no ship is active yet, the speed starts at 0 and the next
// background speed event sets it.
void AdvanceObjectLayerControllerHorizontal::Start() {
    StartStep();
    if (mover) mover->ChangeDirection(engine::Vector3::left, false);
}

// The vertical rule with the axes swapped: in a field 20 wide and 10 high, Position 0.75 and
// offset 5 give x = 25 and y = 2.5.
void AdvanceObjectLayerControllerHorizontal::PlaceObject(engine::GameObject& instance,
                                                         const AdvanceObject& object) {
    const engine::Vector2 field = GameFieldSize();
    instance.transform().SetPosition(
        {field.x + Settings.Offset, field.y * (object.Position - 0.5f), transform().position().z});
}

}  // namespace Corvane
