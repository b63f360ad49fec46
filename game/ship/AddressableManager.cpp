/*
 * Loads and holds the templates of explosions, enemy bodies and the player's ship model, and
 * spawns explosions from them. Explosion templates are requested at start; enemy templates are
 * requested by type, move from loadingEnemyTypes to loadedEnemyTemplates on arrival, and are
 * released when a galaxy level ends. Since loads finish later, a list may still be empty and a
 * lookup may give null, which callers have to expect. Explosions are taken from
 * ObjectPoolerManager when there is one, and otherwise instanced and destroyed after the same
 * lifetime.
 */
#include "ship/AddressableManager.h"

#include <string>

#include <engine/audio/AudioManager.h>
#include <engine/core/Log.h>
#include <engine/core/Quaternion.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/movement/DirectionalMover.h"
#include "data/EnemyManager.h"
#include "data/ShipManager.h"
#include "foundation/EventManager.h"
#include "foundation/GlobalDebugManager.h"
#include "ship/ObjectPoolerManager.h"

void AddressableManager::Start() {
    // Emptied before the loads below are requested, so that no template delivered by them is wiped
    // again.
    loadedEnemyTemplates.clear();
    loadingEnemyTypes.clear();
    enemyLoadHandles.clear();
    smallExplosionList.clear();
    bigExplosionList.clear();
    NoFireExplosionList.clear();
    LoadInto(bigExplosionAlwaysAvailable, bigExplosionList);
    LoadInto(smallExplosionAlwaysAvailable, smallExplosionList);
    LoadInto(NoFireExplosionAlwaysAvailable, NoFireExplosionList);
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    // Without this flag each explosion kind has just its one basic template, and the random choice
    // always gives that one.
    if (debug && debug->addressableAssetsAvailable) {
        for (const engine::AssetReference& reference : additionalBigExplosions)
            LoadInto(reference, bigExplosionList);
        for (const engine::AssetReference& reference : addtionalSmallExplosions)
            LoadInto(reference, smallExplosionList);
    }
    if (EventManager* events = EventManager::Instance()) {
        events->GalaxyLevelEnd.Subscribe(this, &AddressableManager::HandleGalaxyLevelEnd);
    } else {
        engine::Log::Error("AddressableManager: EventManager missing, enemy templates are never released");
    }
}

void AddressableManager::OnDestroy() {
    // At shutdown the event manager may be gone first; then there is nothing left to unsubscribe
    // from.
    if (EventManager::IsInitialized()) {
        EventManager::Instance()->GalaxyLevelEnd.Unsubscribe(this, &AddressableManager::HandleGalaxyLevelEnd);
    }
    Singleton<AddressableManager>::OnDestroy();
}

void AddressableManager::LoadInto(const engine::AssetReference& reference,
                                  std::vector<engine::Ref<engine::GameObject>>& list) {
    TemplateHandle handle = engine::Addressables::LoadAssetAsync<engine::GameObject>(reference);
    // The list is captured by reference and filled when the load completes, so it must be a member
    // that lives as long as this object, not a local. The key is copied for the error message,
    // which may be needed after the reference itself is gone.
    handle.Completed(*this, [&list, key = reference.RuntimeKey()](TemplateHandle done) {
        if (engine::GameObject* loaded = done.Result()) {
            list.emplace_back(loaded);
            // Ready before the first kills, so that explosions are taken from their pools.
            if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance())
                pools->Prewarm(*loaded, ExplosionsReadyPerKind);
        } else {
            engine::Log::Error("explosion template " + key + " failed to load: " + done.Error());
        }
    });
}

void AddressableManager::HandleGalaxyLevelEnd(engine::Object*, const EventArgs&) {
    ReleaseLoadedEnemies();
}

void AddressableManager::PreloadEnemyType(Corvane::EnemyType enemyType) {
    if (enemyType == Corvane::EnemyType::None) return;
    // One request per type, whether it is loaded or still under way. A type whose load failed is
    // in neither map, so a later call tries it again.
    if (loadedEnemyTemplates.count(enemyType) || loadingEnemyTypes.count(enemyType)) return;
    const EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) {
        engine::Log::Error("EnemyManager missing: enemy type " + EnemyManager::EnemyTypeName(enemyType) +
                           " cannot be preloaded");
        return;
    }
    TemplateHandle handle =
        engine::Addressables::LoadAssetAsync<engine::GameObject>(enemies->GetAssetRefOfEnemyType(enemyType));
    // Marked before the callback is registered: were the callback to run at once, a mark set
    // afterwards would never be erased and the type would look as if it were loading for ever.
    loadingEnemyTypes[enemyType] = true;
    // Kept for the release at the level's end, since the template map holds only the objects and
    // not their handles.
    enemyLoadHandles.push_back(handle);
    handle.Completed(*this,
                     [this, enemyType](TemplateHandle done) { OnEnemyTemplateLoaded(enemyType, done); });
}

void AddressableManager::OnEnemyTemplateLoaded(Corvane::EnemyType enemyType, const TemplateHandle& handle) {
    if (engine::GameObject* loaded = handle.Result()) {
        if (!loadedEnemyTemplates.count(enemyType)) {
            loadedEnemyTemplates[enemyType] = loaded;
            loadingEnemyTypes.erase(enemyType);
        }
        return;
    }
    // A failed load must not hold the waves for ever: the mark goes, and the enemies of this type get their
    // replacement bodies.
    engine::Log::Error("enemy type: " + EnemyManager::EnemyTypeName(enemyType) +
                       " failed to load: " + handle.Error());
    loadingEnemyTypes.erase(enemyType);
}

// Null for a type that was not requested, is still loading, failed or has been released. An entry
// whose object no longer exists counts as not preloaded too.
engine::GameObject* AddressableManager::GetPreloadedEnemy(Corvane::EnemyType enemyType) const {
    auto it = loadedEnemyTemplates.find(enemyType);
    if (it == loadedEnemyTemplates.end() || !it->second) {
        engine::Log::Error("enemy type: " + EnemyManager::EnemyTypeName(enemyType) + " not preloaded");
        return nullptr;
    }
    return it->second.get();
}

void AddressableManager::ReleaseLoadedEnemies() {
    for (const TemplateHandle& handle : enemyLoadHandles) {
        if (handle.IsValid()) engine::Addressables::Release(handle);
    }
    // Both maps are emptied along with the release; a leftover entry would make PreloadEnemyType
    // skip the type in the next level although its template is gone.
    loadedEnemyTemplates.clear();
    loadingEnemyTypes.clear();
}

void AddressableManager::PreloadPlayerShipType(ShipType shipType) {
    // Dropped before the handle is released, so nobody is given the old model afterwards. It stays
    // null when the stats are missing or the load fails, so a reader never gets the previous ship
    // by mistake.
    PreloadedShip = nullptr;
    if (shipModelHandle.IsValid()) engine::Addressables::Release(shipModelHandle);
    const ShipManager* ships = ShipManager::Instance();
    const ShipStatsSO* stats = ships ? ships->GetShipStatsWithType(shipType) : nullptr;
    if (!stats) {
        engine::Log::Error("ship type " + std::to_string(static_cast<int>(shipType)) +
                           " has no stats asset: its model cannot be preloaded");
        return;
    }
    shipModelHandle = engine::Addressables::LoadAssetAsync<engine::GameObject>(stats->shipModelData.model);
    shipModelHandle.Completed(*this, [this](TemplateHandle done) {
        // Only the last preload counts: a completion of an older handle was released and never arrives.
        if (engine::GameObject* loaded = done.Result()) PreloadedShip = loaded;
    });
}

engine::GameObject* AddressableManager::RandomOf(const std::vector<engine::Ref<engine::GameObject>>& list) {
    if (list.empty()) return nullptr;
    // The integer range excludes its upper end: with three entries it yields 0, 1 or 2. The empty
    // list is turned away above because no index would be valid.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
}

engine::GameObject* AddressableManager::SpawnExplosion(engine::GameObject* chosen, engine::Vector3 at) {
    if (!chosen) return nullptr;
    // Whole degrees from 0 to 359 about z, so repeated explosions of one template do not look
    // alike.
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 0, angle);
    // Pooled where the level has pools: an explosion is then no new object.
    if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) {
        engine::GameObject* explosion = pools->TakeCopy(*chosen, at, rotation, transform());
        // The return is booked now and happens after ExplosionLifetime. Callers may scale or steer
        // the explosion until then, but must neither destroy it nor hold on to it, since the pool
        // may hand it out again.
        pools->ReturnCopy(*explosion, *chosen, ExplosionLifetime);
        return explosion;
    }
    engine::GameObject* explosion = engine::Instantiate(*chosen, at, rotation);
    // The true keeps the world position and rotation chosen above when the explosion moves under
    // this object.
    explosion->transform().SetParent(&transform(), true);
    engine::Destroy(explosion, ExplosionLifetime);
    return explosion;
}

engine::GameObject* AddressableManager::CreateRandomSmallExplosionAtPosition(engine::Vector3 position,
                                                                             float scaleFactor) {
    // Varies the size by up to a quarter either way: a scaleFactor of 2 gives 1.5 to 2.5.
    const float s = engine::Random::Range(0.75f, 1.25f) * scaleFactor;
    engine::GameObject* chosen = GetRandomSmallExplosion();
    if (!chosen) engine::Log::Warning("no small explosion loaded yet: none is shown");
    // Small explosions sit 0.35 above the given position; the other two kinds are placed exactly
    // on it.
    engine::GameObject* explosion = SpawnExplosion(chosen, {position.x, position.y + 0.35f, position.z});
    if (explosion) {
        engine::Transform& t = explosion->transform();
        // Multiplies the scale the copy already has, while the other two kinds overwrite it. With
        // s = 1.2 a copy at 0.5 becomes 0.6 here but would become 1.2 there, so this needs a copy
        // that starts at its template's scale.
        t.SetLocalScale(t.localScale() * s);
    }
    // Plays even when no template was loaded, so a kill is heard though nothing is shown.
    engine::AudioManager::PlaySound("ExplosionSmall", 1.0f, 0.0f);
    return explosion;
}

engine::GameObject* AddressableManager::CreateRandomBigExplosionAtPosition(engine::Vector3 position,
                                                                           float scaleFactor) {
    const float s = engine::Random::Range(0.75f, 1.25f) * scaleFactor;
    engine::GameObject* chosen = GetRandomBigExplosion();
    if (!chosen) engine::Log::Warning("no big explosion loaded yet: none is shown");
    engine::GameObject* explosion = SpawnExplosion(chosen, position);
    if (explosion) explosion->transform().SetLocalScale({s, s, s});
    engine::AudioManager::PlaySound("ExplosionBig", 1.0f, 0.0f);
    return explosion;
}

// Works like the big explosion, but also sends the effect off in the given direction at the given
// speed. A template without a DirectionalMover is still shown, with a warning, and both values are
// then ignored.
engine::GameObject* AddressableManager::CreateRandomNoFireExplosionAtPosition(engine::Vector3 position,
                                                                              float scaleFactor,
                                                                              engine::Vector2 direction,
                                                                              float speed) {
    const float s = engine::Random::Range(0.75f, 1.25f) * scaleFactor;
    engine::GameObject* chosen = GetRandomNoFireExplosion();
    if (!chosen) engine::Log::Warning("no no-fire explosion loaded yet: none is shown");
    engine::GameObject* explosion = SpawnExplosion(chosen, position);
    if (explosion) {
        explosion->transform().SetLocalScale({s, s, s});
        if (auto* mover = explosion->GetComponent<Corvane::DirectionalMover>()) {
            mover->ChangeDirection({direction.x, direction.y, 0.0f}, true);
            mover->Speed = speed;
        } else {
            engine::Log::Warning("no-fire explosion " + explosion->name() + " has no directional mover");
        }
    }
    engine::AudioManager::PlaySound("ExplosionSmall", 1.0f, 0.0f);
    return explosion;
}

// Checks the handle once per frame instead of registering a callback. A failed load is done as
// well, so the final message says only that loading has ended. The result stays in AssetHandle and
// is not added to bigExplosionList.
engine::Routine AddressableManager::Loadbig() {
    AssetHandle = engine::Addressables::LoadAssetAsync<engine::GameObject>(bigExplosionAlwaysAvailable);
    while (true) {
        if (AssetHandle.IsDone()) {
            engine::Log::Info("Loading done");
            co_return;
        }
        engine::Log::Info("Loading in progress");
        co_await engine::NextFrame{};
    }
}
