#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "foundation/Singleton.h"

// Interim: the weapon manager as far as the missile weapons need it: the containers under which each
// side's live missiles are placed. The manager with the weapon records and equipping replaces this class
// in place.
class WeaponManager : public Singleton<WeaponManager> {
public:
    // Authored.
    engine::Ref<engine::GameObject> PlayerMissileParent;
    engine::Ref<engine::GameObject> EnemyMissileParent;
    engine::Ref<engine::GameObject> WingmanMissileParent;
};
