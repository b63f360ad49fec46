/*
 * Turns the pointer's position into the offset the ship steers by and stores it each frame with
 * the fire and pause flags. The pointer's vertical shift comes from the loaded user data, whose
 * event is subscribed to at waking or, if the hub does not exist yet, at start. Readers get a copy
 * of the latest record.
 */
#include "corvane/input/InputManager.h"

#include <cmath>

#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

#include "data/DataManager.h"
#include "foundation/EventManager.h"
#include "ship/PlayerManager.h"

namespace Corvane {

void InputManager::Awake() {
    PersistentSingleton<InputManager>::Awake();
    // A second input manager removes itself and must not listen.
    if (Instance() != this) return;
    SubscribeToUserData();
}

// The input manager may be created before the scene's event hub; it then subscribes once it starts.
void InputManager::Start() {
    if (Instance() != this) return;
    SubscribeToUserData();
    if (!eventSystem) eventSystem = engine::FindObjectOfType<engine::EventSystem>();
    if (!eventSystem) eventSystem = gameObject().AddComponent<engine::EventSystem>();
}

void InputManager::SetSelectedUI(engine::GameObject* target) {
    InputManager* self = Instance();
    if (self->eventSystem) self->eventSystem->SetSelectedGameObject(target);
}

void InputManager::SubscribeToUserData() {
    // Both Awake and Start come here; the flag prevents a second subscription, and it stays false
    // without a hub so that Start tries again.
    if (subscribed_) return;
    if (EventManager* hub = EventManager::Instance()) {
        hub->UserDataLoaded.Subscribe(this, &InputManager::ApplyInputOffset);
        subscribed_ = true;
    }
}

void InputManager::OnDestroy() {
    // The hub may already be gone when this object is destroyed, so its existence is checked
    // before it is fetched.
    if (subscribed_ && EventManager::IsInitialized()) {
        EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &InputManager::ApplyInputOffset);
    }
}

void InputManager::ApplyInputOffset(engine::Object*, const EventArgs&) {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return;
    // Replaces the whole offset, so a horizontal shift set elsewhere is lost when user data loads.
    TouchOffset = {0.0f, data->gameData->PlayerInputOffset()};
}

void InputManager::Update() {
    PlayerManager* players = PlayerManager::Instance();
    // Returning here leaves the record as it was, so readers keep getting the last values.
    if (!DataManager::Instance() || !players || !players->PlayerObject) return;
    // Overwrites a direction set through SetInputDirection since the last update.
    inputData.Direction = ComputeTouchDirection();
    inputData.Fire = autoFire;
    // True on every frame while the axis is held, not only on the first.
    inputData.Pause = engine::Input::GetAxisRaw(PauseInputAxis) > 0.2f;
}

engine::Vector2 InputManager::ComputeTouchDirection() {
    PlayerManager* players = PlayerManager::Instance();
    Agent* player = players ? players->PlayerComponent.get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !player) return engine::Vector2::zero;

    engine::Vector3 w;
    if (SimulatedTouchForRemote) {
        // Without a touch there is no steering, and LastTouchPos keeps the last reading.
        if (engine::Input::touchCount() == 0) return engine::Vector2::zero;
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        LastTouchPos = p;
        w = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    } else {
        const engine::Vector3 m = engine::Input::mousePosition();
        // Keeps the raw position; only the conversion to world space uses the clamped one.
        LastTouchPos = {m.x, m.y};
        // A pointer outside the window steers towards the window's edge.
        const float x = std::fmin(std::fmax(m.x, 0.0f), static_cast<float>(engine::Screen::width()));
        const float y = std::fmin(std::fmax(m.y, 0.0f), static_cast<float>(engine::Screen::height()));
        w = camera->ScreenToWorldPoint({x, y, 20.0f});
    }

    const engine::Vector3 ship = player->transform().position();
    float dx = w.x + TouchOffset.x - ship.x;
    float dy = w.y + TouchOffset.y - ship.y;
    // Each axis is cut on its own and not rescaled: with a threshold of 0.1, (0.05, 0.8) becomes
    // (0, 0.8).
    if (std::fabs(dx) < TouchThreshold) dx = 0.0f;
    if (std::fabs(dy) < TouchThreshold) dy = 0.0f;
    return {dx, dy};
}

}  // namespace Corvane
