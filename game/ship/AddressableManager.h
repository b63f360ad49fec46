#pragma once

#include <map>
#include <vector>

#include <engine/assets/Addressables.h>
#include <engine/assets/AssetReference.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/Vector2.h>
#include <engine/core/Vector3.h>

#include "corvane/agents/EnemyType.h"
#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"
#include "items/ShipType.h"

// Owns the asset loads that outlive one scene object: the explosion templates (loaded once at start), the
// enemy templates preloaded per enemy type before a level's waves need them (released when a galaxy level
// ends), and the model of the player's next ship. Spawns the random explosions, which live under this
// manager's object.
class AddressableManager : public Singleton<AddressableManager> {
public:
    using TemplateHandle = engine::AsyncOperationHandle<engine::GameObject>;

    engine::AssetReference smallExplosionAlwaysAvailable;
    engine::AssetReference bigExplosionAlwaysAvailable;
    engine::AssetReference NoFireExplosionAlwaysAvailable;
    // Loaded only when the debug settings say the additional assets are available.
    std::vector<engine::AssetReference> addtionalSmallExplosions;
    std::vector<engine::AssetReference> additionalBigExplosions;
    // Authored, never loaded.
    std::vector<engine::AssetReference> NoFireExplosions;

    // The loaded templates of each kind, in completion order.
    std::vector<engine::Ref<engine::GameObject>> smallExplosionList;
    std::vector<engine::Ref<engine::GameObject>> bigExplosionList;
    std::vector<engine::Ref<engine::GameObject>> NoFireExplosionList;

    std::map<Corvane::EnemyType, engine::Ref<engine::GameObject>> loadedEnemyTemplates;
    // Types whose load is pending; only the presence of the key counts.
    std::map<Corvane::EnemyType, bool> loadingEnemyTypes;
    // Every enemy load started; kept, so that a second release skips what was released already.
    std::vector<TemplateHandle> enemyLoadHandles;
    TemplateHandle shipModelHandle;
    // The model of the last PreloadPlayerShipType; none while that load is pending.
    engine::Ref<engine::GameObject> PreloadedShip;
    TemplateHandle AssetHandle;

    void Start() override;
    void OnDestroy() override;

    void PreloadEnemyType(Corvane::EnemyType enemyType);
    // Wave creation waits while this is true.
    bool EnemiesAreLoading() const { return !loadingEnemyTypes.empty(); }
    // None (logged) when the type is not loaded.
    engine::GameObject* GetPreloadedEnemy(Corvane::EnemyType enemyType) const;
    void ReleaseLoadedEnemies();
    void PreloadPlayerShipType(ShipType shipType);

    // None when the kind has nothing loaded yet.
    engine::GameObject* GetRandomSmallExplosion() const { return RandomOf(smallExplosionList); }
    engine::GameObject* GetRandomBigExplosion() const { return RandomOf(bigExplosionList); }
    engine::GameObject* GetRandomNoFireExplosion() const { return RandomOf(NoFireExplosionList); }

    // Each spawns one explosion turned randomly about z, scaled by a random 0.75 to 1.25 times the factor,
    // parented here and destroyed 5 seconds later, and plays its sound. Returns the copy, none when the
    // kind's templates have not loaded yet (the sound still plays).
    engine::GameObject* CreateRandomSmallExplosionAtPosition(engine::Vector3 position, float scaleFactor);
    engine::GameObject* CreateRandomBigExplosionAtPosition(engine::Vector3 position, float scaleFactor);
    engine::GameObject* CreateRandomNoFireExplosionAtPosition(engine::Vector3 position, float scaleFactor,
                                                              engine::Vector2 direction, float speed);

    // Loads the big explosion into AssetHandle, logging its progress every frame until done.
    engine::Routine Loadbig();

    static constexpr float ExplosionLifetime = 5.0f;
    // Copies of each explosion kind made when it loads: a wave's kills within one explosion's lifetime.
    static constexpr int ExplosionsReadyPerKind = 6;

private:
    static engine::GameObject* RandomOf(const std::vector<engine::Ref<engine::GameObject>>& list);
    void LoadInto(const engine::AssetReference& reference,
                  std::vector<engine::Ref<engine::GameObject>>& list);
    engine::GameObject* SpawnExplosion(engine::GameObject* chosen, engine::Vector3 at);
    void OnEnemyTemplateLoaded(Corvane::EnemyType enemyType, const TemplateHandle& handle);
    void HandleGalaxyLevelEnd(engine::Object*, const EventArgs&);
};
