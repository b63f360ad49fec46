/*
 * Preloading enemy type None is ignored before anything is recorded.
 */
#include "ship/AddressableManager.h"

void AddressableManager::PreloadEnemyType(Corvane::EnemyType enemyType) {
    if (enemyType == Corvane::EnemyType::None) return;
    preloadedEnemyTypes.insert(enemyType);
}
