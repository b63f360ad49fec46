#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"

// Interim: item UID to an owned weapon, each kept exactly as it was saved until the weapon record exists.
using WeaponDataDict = TypedDictionary<std::string, nlohmann::ordered_json>;

// Interim: the weapon manager as far as the missile weapons and the save game need it: the containers under
// which each side's live missiles are placed, clearing the player's, and the owned weapons. The manager with
// the weapon records and equipping replaces this class in place.
class WeaponManager : public Singleton<WeaponManager> {
public:
    // Authored.
    engine::Ref<engine::GameObject> PlayerMissileParent;
    engine::Ref<engine::GameObject> EnemyMissileParent;
    engine::Ref<engine::GameObject> WingmanMissileParent;
    WeaponDataDict playerWeaponDict;

    // Sets the data manager's weapon start-up flag.
    void Start() override {
        if (DataManager* data = DataManager::Instance()) data->WeaponDataIsInit = true;
    }
    // The new-game weapons: none.
    void InitWeaponStats() { playerWeaponDict.Clear(); }

    // Destroys every player missile in flight (the children of the player's missile container).
    void DestroyAllMissiles() {
        if (!PlayerMissileParent) return;
        for (engine::Transform* missile : PlayerMissileParent->transform().children())
            engine::Destroy(&missile->gameObject());
    }
};
