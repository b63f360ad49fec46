/*
 * Chooses an enemy's body: the template preloaded for the parent enemy's type first, then the
 * replacement, and with neither it logs an error and creates nothing. The lookup does not wait for
 * a load, so the type has to be preloaded before this object starts.
 */
#include "ship/AddressableEnemyCreator.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/agents/Enemy.h"
#include "ship/AddressableManager.h"

void AddressableEnemyCreator::Start() {
    engine::GameObject* body = nullptr;
    if (!UseReplacement) {
        const engine::Transform* parent = transform().parent();
        const Corvane::Enemy* enemy = parent ? parent->gameObject().GetComponent<Corvane::Enemy>() : nullptr;
        const AddressableManager* addressables = AddressableManager::Instance();
        if (!enemy) {
            engine::Log::Error("AddressableEnemyCreator " + gameObject().name() + ": the parent is no enemy");
        } else if (!addressables) {
            engine::Log::Error("AddressableManager missing: " + gameObject().name() +
                               " gets its replacement");
        } else {
            body = addressables->GetPreloadedEnemy(enemy->enemyType);
        }
    }
    // Recorded before the fallback, so foundTemplate is null whenever the replacement is used.
    foundTemplate = body;
    if (!body) body = replacement.get();
    if (!body) {
        engine::Log::Error("AddressableEnemyCreator " + gameObject().name() + ": no body and no replacement");
        return;
    }
    engine::Instantiate(*body, &transform());
}
