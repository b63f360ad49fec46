/*
 * Creates enemies and forwards target events while callers handle only the base Agent type; the
 * cast back to Enemy happens in here.
 */
#include "AimTargets.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "corvane/agents/Enemy.h"
#include "foundation/EventManager.h"

namespace AimTargets {

Corvane::Agent* MakeEnemy(engine::Vector3 at, TargetIconControl* icons) {
    engine::GameObject* go = engine::GameObject::Create("Enemy");
    go->transform().SetPosition(at);
    auto* enemy = go->AddComponent<Corvane::Enemy>();
    enemy->targetIconControl = icons;
    return enemy;
}

void AnnounceNewTarget(Corvane::Agent* enemy, int droneType) {
    // Without a hub nothing is raised. An agent that is not an Enemy reaches the hub as null.
    if (EventManager* hub = EventManager::Instance())
        hub->OnNewEnemyTarget(dynamic_cast<Corvane::Enemy*>(enemy), droneType);
}

void AnnounceTargetLost(int droneType) {
    if (EventManager* hub = EventManager::Instance()) hub->OnEnemyTargetLost(droneType);
}

}  // namespace AimTargets
