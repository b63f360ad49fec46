/*
 * Finds a target, follows it until it is in reach, and reports a drone's lock and its loss to the
 * target icons, the drone controller and the event hub. Update drives the states: without a target
 * it searches through ChooseTarget, and with one it tracks until the distance falls to the
 * threshold, where LockTarget announces it for a tracked drone. Tracking then pauses while
 * ShouldLoseTarget is tested each frame, until LoseTarget clears the target and the search begins
 * again.
 */
#include "corvane/tracking/TargetTracker.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
#include "corvane/agents/TrackableRegistry.h"
#include "corvane/movement/PlayerMover.h"
#include "data/WingmanManager.h"
#include "foundation/EventManager.h"
#include "ship/DroneController.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/TargetIconControl.h"

namespace Corvane {

namespace {
constexpr int WingmanOwner = 1;

engine::GameObject* PlayerObject() {
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->PlayerObject.get() : nullptr;
}

const PlayerMover* PlayerObjectMover() {
    engine::GameObject* player = PlayerObject();
    return player ? player->GetComponent<PlayerMover>() : nullptr;
}

engine::GameObject* WingmanObject() {
    const WingmanManager* wingmen = WingmanManager::Instance();
    return wingmen ? wingmen->WingmanInstance.get() : nullptr;
}

// Null for an empty target, one that is not an Enemy, or an enemy without icons.
TargetIconControl* IconsOf(Agent* target) {
    auto* enemy = dynamic_cast<Enemy*>(target);
    return enemy ? enemy->targetIconControl.get() : nullptr;
}
}  // namespace

void TargetTracker::Awake() {
    Tracker::Awake();
    droneController_ = GetComponent<DroneController>();
}

int TargetTracker::Owner() const {
    return droneController_ ? droneController_->owner : 0;
}

void TargetTracker::SetFireAngle(float angle) const {
    if (droneController_) droneController_->SetFireAngle(angle);
}

float TargetTracker::EngageDistanceOf(const engine::GameObject& enemy, const engine::GameObject& reference) {
    const engine::Vector3 e = enemy.transform().position();
    const engine::Vector3 r = reference.transform().position();
    // Measured in the x-y plane from a point EngageHeight above the reference: with a height of 3,
    // an enemy 5 above it is 2 away.
    return engine::Vector2{e.x - r.x, e.y - (r.y + EngageHeight)}.magnitude();
}

Enemy* TargetTracker::FindNearestEnemy(const engine::GameObject& reference) const {
    const TrackableRegistry::List* enemies = TrackableRegistry::GetList<Enemy>();
    if (!enemies) return nullptr;
    const engine::GameObject* player = PlayerObject();
    const PlayerMover* mover = PlayerObjectMover();
    const engine::Vector3 r = reference.transform().position();
    Enemy* best = nullptr;
    float bestDistance = 0.0f;
    for (IPoolable* entry : *enemies) {
        auto* enemy = dynamic_cast<Enemy*>(entry);
        if (!enemy) continue;
        const engine::Vector3 p = enemy->transform().position();
        // Weapon drones ignore enemies lower than the player, even when the reference is the
        // wingman.
        if (DroneType == WeaponDroneType && player && p.y < player->transform().position().y) continue;
        if (mover && !mover->Boundary.Contains(p)) continue;
        const float d = engine::Vector2{p.x - r.x, p.y - r.y}.magnitude();
        // Strictly nearer only: the first of equally near enemies wins.
        if (d < EngangeDistance && (!best || d < bestDistance)) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

void TargetTracker::ChooseTarget() {
    const TargetOption option = Target();
    if (option != TargetOption::NearestEnemyToPlayer && option != TargetOption::NearestEnemyToWingman) {
        Tracker::ChooseTarget();
        return;
    }
    const TrackableRegistry::List* enemies = TrackableRegistry::GetList<Enemy>();
    engine::GameObject* reference =
        option == TargetOption::NearestEnemyToPlayer ? PlayerObject() : WingmanObject();
    if (!enemies || enemies->empty() || !reference) {
        currentTarget_.reset();
        return;
    }
    Enemy* nearest = FindNearestEnemy(*reference);
    currentTarget_ = nearest;
    // The nearest enemy is kept only if it has icons and also lies within the raised distance.
    // With a limit of 6 and a height of 3, an enemy 4 below the reference passes the search at 4
    // but fails here at 7, and no second candidate is tried.
    if (nearest && nearest->targetIconControl &&
        EngageDistanceOf(nearest->gameObject(), *reference) < EngangeDistance) {
        if (DroneType == UtilityDroneType) {
            nearest->targetIconControl->DroneTargetFound(Owner());
        } else if (DroneType == WeaponDroneType) {
            nearest->targetIconControl->WeaponTargetFound(Owner());
        }
        return;
    }
    currentTarget_.reset();
}

void TargetTracker::Update() {
    // A state of Reached alone isn't enough: if the target has gone, the search must start again.
    const bool locked = currentTarget_ && GetTrackingState() == TrackingState::Reached;
    if (!locked) {
        if (currentTarget_) {
            SetState(TrackingState::Tracking);
            UpdateDirection();
            if (Distance() <= TargetReachedThreshold) {
                SetState(TrackingState::Reached);
                if (IsTrackedDrone()) LockTarget();
            }
        } else {
            SetState(TrackingState::Searching);
            SetFireAngle(0.0f);
            ChooseTarget();
            if (currentTarget_) UpdateDirection();
        }
    }
    // ShouldLoseTarget dereferences the target, so the check for one has to come first. A lock
    // made in this same frame is tested too.
    if (IsTrackedDrone() && currentTarget_ && ShouldLoseTarget()) LoseTarget();
}

bool TargetTracker::ShouldLoseTarget() const {
    const engine::GameObject* player = PlayerObject();
    if (!player) return false;
    const engine::GameObject& target = currentTarget_->gameObject();
    // Strictly beyond the limit, while choosing needs strictly within it: at exactly the limit
    // this test keeps a target that would not be picked up.
    if (EngageDistanceOf(target, *player) > EngangeDistance) return true;
    const engine::Vector3 p = target.transform().position();
    if (const PlayerMover* mover = PlayerObjectMover(); mover && !mover->Boundary.Contains(p)) return true;
    return DroneType == WeaponDroneType && p.y < player->transform().position().y;
}

void TargetTracker::LockTarget() {
    auto* enemy = dynamic_cast<Enemy*>(currentTarget_.get());
    TargetIconControl* icons = IconsOf(enemy);
    // No icons means no fire angle and no event either. Getting past this also proves that enemy
    // is not null for the lines below.
    if (!icons) return;
    const float leadAim = droneController_ ? droneController_->globalLeadAim : 0.0f;
    if (DroneType == WeaponDroneType) {
        icons->WeaponTargetLocked(Owner(), leadAim);
    } else {
        icons->DroneTargetLocked(Owner(), leadAim);
    }
    SetFireAngle(CalcFireAngle(enemy->transform().position()));
    if (EventManager* hub = EventManager::Instance()) {
        if (Owner() == WingmanOwner) {
            hub->OnNewWingmanEnemyTarget(enemy, DroneType);
        } else {
            hub->OnNewEnemyTarget(enemy, DroneType);
        }
    }
}

void TargetTracker::LoseTarget() {
    SetState(TrackingState::Searching);
    // The icons are reached through the target, so they must be told before it is reset.
    if (TargetIconControl* icons = IconsOf(currentTarget_.get())) {
        if (DroneType == UtilityDroneType) {
            icons->DroneTargetLost(Owner());
        } else if (DroneType == WeaponDroneType) {
            icons->WeaponTargetLost(Owner());
        }
    }
    currentTarget_.reset();
    SetFireAngle(0.0f);
    // During teardown the hub may already be gone.
    if (!EventManager::IsInitialized()) return;
    EventManager* hub = EventManager::Instance();
    if (Owner() == WingmanOwner) {
        hub->OnWingmanEnemyTargetLost(DroneType);
    } else {
        hub->OnEnemyTargetLost(DroneType);
    }
}

void TargetTracker::OnDisable() {
    // Runs without a target too; then no icon is told, but the fire angle is zeroed and the lost
    // event still goes out if the hub is initialized.
    LoseTarget();
}

// Gives degrees in which up is 0, left 90, right -90 and straight down -180, so the result stays
// from -180 to just under 180. For a point straight above, acos(-1) is 180, a dx of 0 keeps it
// positive, and 180 - 180 is 0.
float TargetTracker::CalcFireAngle(const engine::Vector3& point) const {
    engine::Vector3 base{0.0f, 0.0f, 0.0f};
    if (const DroneManager* drones = DroneManager::Instance()) {
        const auto& slots = drones->DronePositions;
        if (DroneType == UtilityDroneType && slots.size() > 1) base = slots[1];
        if (DroneType == WeaponDroneType && !slots.empty()) base = slots[0];
    }
    const engine::Vector3 own = transform().position();
    const double dx = static_cast<double>(point.x) - (static_cast<double>(base.x) + own.x);
    const double dy = static_cast<double>(point.y) - (static_cast<double>(base.y) + own.y);
    // The angle between d and straight down (0, -1).
    const double lengths = std::sqrt(dx * dx + dy * dy);
    double a = 0.0;
    // Guards the division when the point lies on the base position; the clamp keeps rounding from
    // pushing the ratio past 1, where acos gives NaN.
    if (lengths >= 1e-15)
        a = std::acos(std::clamp(-dy / lengths, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
    const double s = dx <= 0.0 ? a : -a;
    return static_cast<float>(s > 0.0 ? 180.0 - s : -180.0 - s);
}

}  // namespace Corvane
