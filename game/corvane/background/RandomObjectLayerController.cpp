/*
 * Spawns decoration on a timer and lets it drift with a layer object that a directional mover
 * scrolls. Start of the vertical or horizontal kind prepares the timer and sets the direction;
 * Update then spends one spawn slot whenever the due time has passed. A spawn takes a template,
 * asks the kind for a position, applies rotation and scale, and schedules the object's removal.
 * Background speed events reach the mover through the settings' speed factor.
 */
#include "corvane/background/RandomObjectLayerController.h"

#include <engine/core/Quaternion.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/background/BackgroundManager.h"
#include "corvane/helpers/Math2D.h"
#include "corvane/movement/DirectionalMover.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

namespace {
// Without a player manager the field is zero, so objects appear at the origin shifted only by
// Offset and depth.
engine::Vector2 GameFieldSize() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? engine::Vector2{players->GameField.width, players->GameField.height} : engine::Vector2{};
}
}  // namespace

float RandomObjectLayerController::Speed() const {
    return mover ? mover->speed() : 0.0f;
}

void RandomObjectLayerController::ChangeSpeed(float speed) {
    if (mover) mover->SetSpeed(speed);
}

// Only z changes, so the layer keeps its scroll position. A definition or mover of another type is
// ignored and the present one stays.
void RandomObjectLayerController::ChangeSettings(const ILayer& layer, Mover* newMover, int index) {
    SetIndex(index);
    engine::Vector3 p = transform().position();
    p.z = LayerCreator::SpaceBetween() * static_cast<float>(index);
    transform().SetPosition(p);
    if (const auto* data = dynamic_cast<const RandomObjectLayerData*>(&layer)) Settings = *data;
    if (auto* directional = dynamic_cast<DirectionalMover*>(newMover)) mover = directional;
}

void RandomObjectLayerController::Awake() {
    if (EventManager* events = EventManager::Instance()) {
        events->BackgroundSpeedChanged.Subscribe(this,
                                                 &RandomObjectLayerController::HandleBackgroundSpeedChanged);
    }
}

void RandomObjectLayerController::OnDestroy() {
    // The event manager may be gone before this object, so its presence is checked before
    // unsubscribing.
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->BackgroundSpeedChanged.Unsubscribe(
            this, &RandomObjectLayerController::HandleBackgroundSpeedChanged);
    }
}

void RandomObjectLayerController::HandleBackgroundSpeedChanged(engine::Object*,
                                                               const EventManager::SpeedEventArgs& e) {
    // The factor gives layers different speeds from one event: speed 4 with factor 0.5 moves this
    // layer at 2. ChangeSpeed itself applies no factor.
    ChangeSpeed(e.Speed * Settings.SpeedFactor);
}

// Settings must be filled before this runs, because the registration key and the start time are
// read here once.
void RandomObjectLayerController::StartStep() {
    type_ = 2;
    auto& active = BackgroundManager::Instance()->activeRandomLayers;
    // One layer per kind: a second layer of a registered kind runs unregistered.
    active.try_emplace(Settings.layerObjectType, this);
    pauseCreation = true;
    // Due times are absolute: a StartTime of 2 at time 10 makes the first slot due at 12.
    nextSpawnTime = Settings.StartTime + engine::Time::time();
    creating = true;
}

float RandomObjectLayerController::NextWaitTime() const {
    return Settings.RandomWaitTime
               ? engine::Random::Range(Settings.MinRandomWaitTime, Settings.MaxRandomWaitTime)
               : Settings.WaitTime;
}

void RandomObjectLayerController::Update() {
    // Without Loop the layer goes quiet once a pass has ended; with Loop the creating flag is not
    // consulted.
    if (!Settings.Loop && !creating) return;
    if (engine::Time::time() < nextSpawnTime) return;
    if (!pauseCreation) SpawnRandomObject();
    // The wait is added to the due time, not to the current time, so frame delays do not add up: a
    // slot due at 12 with a wait of 3 is followed by 15 even if the frame ran at 12.1. After a
    // long stall, overdue slots are worked off one per frame.
    nextSpawnTime += NextWaitTime();
    // In order mode every second template is used; wrapping to the first ends the pass.
    const int count = static_cast<int>(Settings.Objects.size());
    // With 5 templates the index runs 0, 2, 4 and wraps; with 1 or 2 it wraps at once. Random
    // picks advance it as well, so it also fixes how many slots a pass has.
    objectIndex = objectIndex + 2 < count ? objectIndex + 2 : 0;
    if (objectIndex == 0) creating = false;
}

engine::GameObject* RandomObjectLayerController::SpawnRandomObject() {
    const auto& objects = Settings.Objects;
    if (objects.empty()) return nullptr;
    const int pick =
        Settings.UseRandomObject ? engine::Random::Range(0, static_cast<int>(objects.size())) : objectIndex;
    const engine::GameObject* objectTemplate = objects[static_cast<size_t>(pick)].get();
    // An empty template entry uses up its slot without spawning.
    if (!objectTemplate) return nullptr;
    // Pooled where the level has pools: a passing decoration is then no new object.
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    engine::GameObject* instance = pools ? pools->TakeCopy(*objectTemplate, transform())
                                         : engine::Instantiate(*objectTemplate, &transform());
    PlaceObject(*instance);
    switch (Settings.rotationOption) {
        case RotationOption::RandomZ:
            instance->transform().SetRotation(Math2D::RandomZRotation());
            break;
        case RotationOption::Random:
            instance->transform().SetRotation(engine::Random::rotation());
            break;
        case RotationOption::Custom:
            instance->transform().SetRotation(engine::Quaternion::Euler(Settings.Rotation));
            break;
        case RotationOption::Default:
            break;
    }
    switch (Settings.scaleOption) {
        case ScaleOption::Random: {
            // One factor for the three axes keeps the object's proportions.
            const float s = engine::Random::Range(Settings.MinRandomScale, Settings.MaxRandomScale);
            instance->transform().SetLocalScale({s, s, s});
            break;
        }
        case ScaleOption::Custom:
            instance->transform().SetLocalScale(Settings.Scale);
            break;
        case ScaleOption::Default:
            break;
    }
    // Removal must match the way the copy was obtained: a pooled copy goes back under its
    // template, an instantiated one is destroyed. Both happen after ElementLifetime.
    if (pools) {
        pools->ReturnCopy(*instance, *objectTemplate, Settings.ElementLifetime);
    } else {
        engine::Destroy(instance, Settings.ElementLifetime);
    }
    return instance;
}

// The layer moves down, so PlaceObject puts new objects above the field.
void RandomObjectLayerControllerVertical::Start() {
    StartStep();
    if (mover) mover->ChangeDirection(engine::Vector3::down, false);
}

void RandomObjectLayerControllerVertical::PlaceObject(engine::GameObject& instance) {
    const engine::Vector2 field = GameFieldSize();
    const float z = transform().position().z;
    if (Settings.RandomPosition) {
        // One random number sets x, which spreads objects over the field's width around 0: width
        // 10 and r = 0.25 give x = -2.5.
        const float r = engine::Random::value();
        // Depth variety puts decoration in front of and far behind the layer.
        const float depth = static_cast<float>(engine::Random::Range(-7, 50));
        instance.transform().SetPosition({field.x * (r - 0.5f), field.y + Settings.Offset, z + depth});
    } else {
        instance.transform().SetPosition(
            {field.x * (Settings.Position - 0.5f), field.y + Settings.Offset, z});
    }
}

void RandomObjectLayerControllerHorizontal::Start() {
    StartStep();
    if (mover) mover->ChangeDirection(engine::Vector3::left, false);
}

// Objects enter from the right, since this kind moves left. A random position varies only y here;
// z stays that of the layer.
void RandomObjectLayerControllerHorizontal::PlaceObject(engine::GameObject& instance) {
    const engine::Vector2 field = GameFieldSize();
    const float q = Settings.RandomPosition ? engine::Random::value() : Settings.Position;
    instance.transform().SetPosition(
        {field.x + Settings.Offset, field.y * (q - 0.5f), transform().position().z});
}

}  // namespace Corvane
