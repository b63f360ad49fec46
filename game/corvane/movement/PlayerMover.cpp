/*
 * Turns touch input or the autopilot's heading into the ship's direction, then pulls the ship back
 * inside its boundary in LateUpdate. GetMoveDirection tests its sources in a fixed order, and the
 * first that applies decides: start screen, open menus, autopilot, blocked movement, touch. The
 * flag touchStartedOnUI carries a touch on the UI over to a later call, so a result can depend on
 * the call before it as well as on the current input.
 */
#include "corvane/movement/PlayerMover.h"

#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/ui/EventSystem.h>

#include "corvane/input/InputManager.h"
#include "data/DataManager.h"
#include "ship/AutopilotManager.h"
#include "ui/UIManager.h"

namespace Corvane {

namespace {
// Well defined even for a flipped boundary (upper below lower), where std::clamp is not.
float Clamp(float v, float lower, float upper) {
    if (v < lower) return lower;
    if (v > upper) return upper;
    return v;
}
}  // namespace

void PlayerMover::Start() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
}

engine::Vector2 PlayerMover::GetMoveDirection() {
    DataManager* data = DataManager::Instance();
    if (data && data->startScreenActive) return engine::Vector2::zero;

    AutopilotManager* autopilot = AutopilotManager::Instance();
    const bool autopilotActive = autopilot && autopilot->IsActive;
    UIManager* ui = UIManager::Instance();
    // Skipped under autopilot: an open menu stops a ship steered by hand but not one on autopilot.
    if (!autopilotActive && ui && ui->HasAnyMenuOpen()) return engine::Vector2::zero;
    // Returns before playerMovementBlocked_ is read, so that flag holds back manual steering only.
    if (autopilotActive) return autopilot->getMoveDirection();
    if (playerMovementBlocked_) return engine::Vector2::zero;

    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // The moving phase is left out, so a finger that is already dragging the ship keeps
        // steering while it passes over a UI element.
        const bool resting = touch.phase == engine::TouchPhase::Began ||
                             touch.phase == engine::TouchPhase::Stationary ||
                             touch.phase == engine::TouchPhase::Ended;
        engine::EventSystem* events = engine::EventSystem::current();
        if (resting && events && events->IsPointerOverGameObject(touch.fingerId)) {
            touchStartedOnUI = true;
            return engine::Vector2::zero;
        }
    }
    // One more still frame after a touch on the UI, so a tap on a button never jerks the ship.
    if (touchStartedOnUI) {
        touchStartedOnUI = false;
        return engine::Vector2::zero;
    }
    return InputManager::Instance()->GetInput().Direction;
}

void PlayerMover::LateUpdate() {
    if (DisableBoundry) return;
    engine::Vector3 p = transform().position();
    // With xMin -3 and width 6, an x of 4.2 comes back as 3; z is left as it was.
    p.x = Clamp(p.x, Boundary.xMin(), Boundary.xMin() + Boundary.width);
    p.y = Clamp(p.y, Boundary.yMin(), Boundary.yMin() + Boundary.height);
    transform().SetPosition(p);
}

}  // namespace Corvane
