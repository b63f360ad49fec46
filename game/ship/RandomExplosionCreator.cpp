/*
 * Turns a marker into one explosion in two steps. Awake reads the scale and drift from the
 * asteroid above it and then moves the marker to the addressable manager; Start requests the
 * explosion and gives the marker up. The asteroid has to be read first, because the move replaces
 * the parent.
 */
#include "ship/RandomExplosionCreator.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "corvane/movement/DirectionalMover.h"
#include "ship/AddressableManager.h"
#include "ship/AsteoridController.h"
#include "ship/ObjectPoolerManager.h"

void RandomExplosionCreator::Awake() {
    engine::Transform* parent = transform().parent();
    if (isNoFireExplosion && parent) {
        if (const auto* asteroid = parent->gameObject().GetComponent<AsteoridController>()) {
            scale *= asteroid->ScaleFactor();
            // Without a mover the drift fields keep their values, but the scale is still adjusted.
            if (const auto* mover = parent->gameObject().GetComponent<Corvane::DirectionalMover>()) {
                driftDirection = mover->Direction();
                driftSpeed = mover->Speed * NoFireSpeedFactor;
            }
        }
    }
    if (AddressableManager* addressables = AddressableManager::Instance()) {
        // Keeps the world placement, so Start finds the position the marker had under its carrier.
        transform().SetParent(&addressables->transform(), true);
    } else {
        engine::Log::Error("RandomExplosionCreator: AddressableManager missing, no explosion is shown");
    }
}

void RandomExplosionCreator::Start() {
    AddressableManager* addressables = AddressableManager::Instance();
    if (addressables) {
        const engine::Vector3 at = transform().position();
        // The big explosion wins when both flags are set, and the drift is then not used.
        if (isBigExplosion) {
            addressables->CreateRandomBigExplosionAtPosition(at, scale);
        } else if (isNoFireExplosion) {
            addressables->CreateRandomNoFireExplosionAtPosition(at, scale, driftDirection, driftSpeed);
        } else {
            addressables->CreateRandomSmallExplosionAtPosition(at, scale);
        }
    }
    // The explosion is an object of its own; the marker has nothing left to do.
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    // Reached without an addressable manager too, so the marker does not stay behind.
    if (pools && PoolTemplate) {
        pools->ReturnCopy(gameObject(), *PoolTemplate);
    } else {
        engine::Destroy(gameObject());
    }
}
