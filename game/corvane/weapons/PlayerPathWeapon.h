#pragma once

#include <engine/core/Object.h>

#include "corvane/agents/Agent.h"
#include "corvane/helpers/TargetTag.h"
#include "corvane/weapons/PathWeapon.h"
#include "foundation/EventManager.h"

namespace Corvane {

// The path gun of the player's ship, the wingman and the attack drones. It hits enemies (and, when its
// stage allows, enemy missiles), tries a hit enemy's shield first, applies the shooter's on-hit effects,
// and aims: a ship's gun turns one step a frame towards the target the targeting drone has locked, an
// attack drone's gun hands the angle to its drone.
class PlayerPathWeapon : public PathWeapon, public IPlayerWeapon {
public:
    // The item kinds the targeting events are meant for, with the drone kind that locks for them.
    static constexpr int ProjectileGunItemType = 0;
    static constexpr int AttackDroneItemType = 3;
    static constexpr int GunTargetingDroneType = 15;
    static constexpr int DroneTargetingDroneType = 16;

    PathWeaponStageData Stages;  // one record: upgrades change the index, not the numbers
    AgentEventHandler OnDamageEnemy;
    AgentEventHandler OnStageChanged;
    engine::Ref<Agent> aimTarget;  // the locked enemy
    float desiredAngle = 0.0f;     // degrees, 0 up, counter-clockwise
    float currentAngle = 0.0f;
    int turnStep = 1;  // degrees turned per frame

    WeaponStageData* CurrentStage() override { return &Stages; }
    std::string_view TargetLayerName() const override {
        return TargetTag::Of(static_cast<const IPlayerWeapon&>(*this));
    }

    // IStageUpgradable
    void SubscribeOnStageChanged(const AgentEventListener& l) override { l.AddTo(OnStageChanged); }
    void UnsubscribeOnStageChanged(const AgentEventListener& l) override { l.RemoveFrom(OnStageChanged); }
    int StageIndex() const override { return stageIndex; }
    void SetStageIndex(int index) override;
    void Upgrade() override { SetStageIndex(StageIndex() + 1); }
    void Downgrade() override { SetStageIndex(StageIndex() - 1); }

    void HandleNewTarget(engine::Object* sender, const EventManager::EnemyTargetEventArgs& e);
    void HandleTargetLost(engine::Object* sender, const EventManager::EnemyTargetEventArgs& e);

    void OnParticleCollision(engine::GameObject& other) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool CountsFor(const EventManager::EnemyTargetEventArgs& e) const;
    bool ListensAsWingman() const;
    void Aim();
    void ResetAim();

    int stageIndex = 0;
    bool subscribed_ = false;
    bool subscribedAsWingman_ = false;
};

}  // namespace Corvane
