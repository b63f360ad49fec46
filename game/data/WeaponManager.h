#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "foundation/Singleton.h"

// Interim: the weapon manager as far as the missile weapons need it: the containers under which each
// side's live missiles are placed, and clearing the player's. The manager with the weapon records and
// equipping replaces this class in place.
class WeaponManager : public Singleton<WeaponManager> {
public:
    // Authored.
    engine::Ref<engine::GameObject> PlayerMissileParent;
    engine::Ref<engine::GameObject> EnemyMissileParent;
    engine::Ref<engine::GameObject> WingmanMissileParent;

    // Destroys every player missile in flight (the children of the player's missile container).
    void DestroyAllMissiles() {
        if (!PlayerMissileParent) return;
        for (engine::Transform* missile : PlayerMissileParent->transform().children())
            engine::Destroy(&missile->gameObject());
    }
};
