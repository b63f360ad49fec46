#pragma once

#include <string>

#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/ui/EventSystem.h>

#include "corvane/input/InputData.h"
#include "foundation/CorvaneSingleton.h"
#include "foundation/EventArgs.h"

namespace Corvane {

// Turns the player's finger (or the mouse) into the steering input of the ship: every frame the input is
// the world offset from the ship to the pointer, shifted by the vertical offset the player sets, with a
// small dead zone per axis. It also carries the auto-fire flag and the pause axis. One instance for the
// whole run.
//
// On this desktop program the pointer is the mouse by default (it is clamped to the window and need not
// be pressed); SimulatedTouchForRemote reads the first touch instead, which a held left mouse button
// also provides.
class InputManager : public PersistentSingleton<InputManager> {
public:
    // The UI event system; found in the scene or created on this object when none is authored.
    engine::Ref<engine::EventSystem> eventSystem;
    std::string VerticalInputAxis = "Vertical";
    std::string HorizontalInputAxis = "Horizontal";
    std::string FireInputAxis = "Fire1";
    std::string PauseInputAxis = "Cancel";
    std::string SubmitInputAxis = "Submit";
    engine::Vector2 TouchOffset;  // added to the pointer, world units: (0, the player's input offset)
    float TouchThreshold = 0.1f;  // dead zone per axis, world units
    bool SimulatedTouchForRemote = false;
    engine::Vector2 LastTouchPos;  // screen position of the last reading

    InputData GetInput() const { return inputData; }
    void SetInputDirection(engine::Vector2 direction) { inputData.Direction = direction; }
    static bool AutoFire() { return Instance()->autoFire; }
    static void SetAutoFire(bool value) { Instance()->autoFire = value; }
    // Makes the target (or none, which clears it) the selected UI object; the menus clear the selection
    // after a click.
    static void SetSelectedUI(engine::GameObject* target);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyInputOffset(engine::Object* sender, const EventArgs& e);
    void SubscribeToUserData();
    engine::Vector2 ComputeTouchDirection();

    InputData inputData;
    bool autoFire = false;
    bool subscribed_ = false;
};

}  // namespace Corvane
