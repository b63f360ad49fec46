/*
 * Owns the player's weapon records and the table of authored weapon stats, and turns records into
 * firing guns on the active ship. Awake fills the table, which later steps read by weapon type.
 * Mounting writes ship and slot into the record, creates the gun, names it after the weapon's UID
 * and enters it in the player's list; from then on that UID links record and gun. Stat changes
 * reach the gun through TransferWeaponDataToCorvaneWeapon, which copies the record's global values
 * into its stage. Records exist without a level too, so steps that need the player agent test for
 * it.
 */
#include "data/WeaponManager.h"

#include <utility>

#include <engine/core/Clock.h>
#include <engine/core/Guid.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Quaternion.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>

#include "corvane/agents/Player.h"
#include "corvane/weapons/MissileWeapon.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/BalanceValueManager.h"
#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/StatsAssetArray.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "ship/PlayerManager.h"

// Null without a DataManager or while no player component is set, which callers take as having no
// level to act on.
Corvane::Player* PlayerAgentOfLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->PlayerComponent.get() : nullptr;
}

engine::Transform* PlayerObjectChild(std::string_view name) {
    PlayerManager* players = PlayerManager::Instance();
    if (!players || !players->PlayerObject) return nullptr;
    for (engine::Transform* child : players->PlayerObject->transform().children()) {
        if (child->gameObject().name() == name) return child;
    }
    return nullptr;
}

namespace {

ShipType ActiveShipType() {
    DataManager* data = RequireManager<DataManager>("DataManager", "WeaponManager");
    return data && data->gameData ? data->gameData->ActiveShipType() : ShipType::None;
}

void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->transform().children()) engine::Destroy(&child->gameObject());
}

}  // namespace

void WeaponManager::Awake() {
    Singleton<WeaponManager>::Awake();
    LoadWeaponStats();
}

void WeaponManager::Start() {
    if (DataManager* data = RequireManager<DataManager>("DataManager", "WeaponManager"))
        data->WeaponDataIsInit = true;
}

// The weapon type doubles as the index, so types have to run from 0 without gaps: assets with
// types 0, 1 and 5 give three entries, of which entry 2 stays empty and type 5 is left out. A new
// load replaces the array, and pointers from GetWeaponStats must not be kept across it.
void WeaponManager::LoadWeaponStats(std::string_view folder) {
    weaponStats_ = LoadStatsAssetArray<WeaponStatsSO>(folder, "WeaponStatsSO", WeaponStatsSO::Rules(),
                                                      [](const WeaponStatsSO& s) { return s.weaponType; });
}

const WeaponStatsSO* WeaponManager::GetWeaponStats(int weaponType) const {
    if (weaponType >= 0 && weaponType < static_cast<int>(weaponStats_.size()) &&
        weaponStats_[static_cast<size_t>(weaponType)]) {
        return &*weaponStats_[static_cast<size_t>(weaponType)];
    }
    engine::Log::Errorf("no weapon stats asset for weapon type {}", weaponType);
    return nullptr;
}

// Starts the inventory afresh with one gun of type 0 mounted in slot 0 of Ship0. The clearing
// comes first, so a missing asset for type 0 leaves the inventory empty.
void WeaponManager::InitWeaponStats() {
    playerWeaponDict.Clear();
    std::optional<WeaponIngameData> weapon = CreateWeaponIngameDatafromPrefabIndex(0);
    if (!weapon) return;
    // The starting gun is a plain one: rarity 0, no mods, and the name of its type.
    weapon->itemName = GetWeaponTypeString(0);
    weapon->playerShipType = ShipType::Ship0;
    weapon->TurretSlotID = 0;
    weapon->isPlayerOwned = true;
    weapon->isEquiped = true;
    weapon->itemLevel = 1;
    weapon->EnsureComposite();
    // The key is a copy because the record that holds the original string is moved from in the
    // next call.
    const std::string uid = weapon->itemUID;
    playerWeaponDict.Add(uid, std::move(*weapon));
}

// Builds a record from the authored base values; nothing is entered in the inventory, and the
// weapon is unowned and unmounted. The global values stay at zero until stats are calculated, and
// those are what a mounted gun receives.
std::optional<WeaponIngameData> WeaponManager::CreateWeaponIngameDatafromPrefabIndex(int weaponType) {
    const WeaponStatsSO* s = GetWeaponStats(weaponType);
    if (!s) return std::nullopt;
    WeaponIngameData w(std::make_unique<ItemComposite>());
    w.itemUID = engine::NewGuid();
    w.creationTime = engine::Clock::Now().Ticks();
    w.isPlayerOwned = false;
    w.isEquiped = false;
    w.playerShipType = ShipType::None;
    w.TurretSlotID = -1;
    w.baseWeaponType = weaponType;
    w.itemType = s->itemType;
    w.damageType = s->damageType;
    w.structureReq = s->structureReq;
    w.ReactorReq = s->ReactorReq;
    w.ComputationReq = s->ComputationReq;
    w.damage = static_cast<float>(s->baseDmg);
    w.fireRate = s->baseFirerate;
    w.projectileSpeed = s->baseProjectileSpeed;
    w.projectileSpread = s->projectileSpread;
    w.projectileCount = s->basePojectileCount;
    w.projectileDuration = static_cast<float>(s->baseProjectileDuration);
    w.critChance = s->baseCritChance;
    // The crit multiplier is a shared balance value, not part of the weapon's asset; without the
    // manager it stays 0.
    if (const BalanceValueManager* balance =
            RequireManager<BalanceValueManager>("BalanceValueManager", "WeaponManager")) {
        w.critMulti = balance->baseCritDamageMulti;
    }
    w.missileTurnSpeed = s->missleTurnSpeed;
    w.missileHealth = s->misselHealth;
    return w;
}

void WeaponManager::AddWeaponToPlayerWeaponList(WeaponIngameData weapon) {
    weapon.isPlayerOwned = true;
    const std::string uid = weapon.itemUID;
    if (!playerWeaponDict.Add(uid, std::move(weapon)))
        engine::Log::Errorf("weapon {} is in the inventory already", uid);
}

// Only the record goes. RemoveWeaponFromSlot takes the record as its argument, so a mounted weapon
// has to be unmounted first.
void WeaponManager::RemoveWeaponFromList(const std::string& uid) {
    playerWeaponDict.Remove(uid);
}

WeaponIngameData* WeaponManager::GetWeaponByUID(const std::string& uid) {
    WeaponIngameData* weapon = playerWeaponDict.TryGetValue(uid);
    if (!weapon) engine::Log::Info("weaponUID not found");
    return weapon;
}

const engine::AssetReference* WeaponManager::GetWeaponPreviewAddressableWithUID(const std::string& uid) {
    const WeaponIngameData* weapon = GetWeaponByUID(uid);
    const WeaponStatsSO* s = weapon ? GetWeaponStats(weapon->baseWeaponType) : nullptr;
    return s ? &s->previewAddressable : nullptr;
}

std::string WeaponManager::GetIconSpriteWithBaseWeaponType(int weaponType) const {
    const WeaponStatsSO* s = GetWeaponStats(weaponType);
    return s ? s->IconSprite : std::string();
}

ItemType WeaponManager::GetItemTypeOfBaseWeapon(int weaponType) const {
    const WeaponStatsSO* s = GetWeaponStats(weaponType);
    return s ? s->itemType : ItemType::ProjectileGun;
}

std::string WeaponManager::GetWeaponTypeString(int weaponType) const {
    const WeaponStatsSO* s = GetWeaponStats(weaponType);
    if (!s) return {};
    engine::Localization::Refresh();
    return engine::Localization::Translate(s->weaponName);
}

void WeaponManager::AssignAllWeaponsToActivePlayer() {
    const ShipType active = ActiveShipType();
    // Collected first: equipping does not change the inventory, but the walk must not depend on that.
    std::vector<std::pair<std::string, int>> equipped;
    // Without game data the active type is None, which unmounted weapons carry as well. They are
    // collected then, but their slot of -1 is refused in AssignWeaponFromListToWeaponSlot.
    for (const auto& entry : playerWeaponDict) {
        if (entry.second.playerShipType == active)
            equipped.emplace_back(entry.first, entry.second.TurretSlotID);
    }
    for (const auto& slot : equipped) AssignWeaponFromListToWeaponSlot(slot.first, slot.second);
}

engine::Transform* WeaponManager::GetWeaponParentTransfromOfPlayer() const {
    engine::Transform* parent = PlayerObjectChild("Weapons");
    if (!parent) engine::Log::Error("Weapon parent not found");
    return parent;
}

// Mounts in two parts: the record gets its ship and slot first, then a gun is made if the player
// object is there. A slot without a position is refused before the record changes, so with three
// positions slots 0 to 2 are accepted and slot 3 leaves all as it was.
void WeaponManager::AssignWeaponFromListToWeaponSlot(const std::string& uid, int slot) {
    engine::Transform* parent = GetWeaponParentTransfromOfPlayer();
    WeaponIngameData* weapon = GetWeaponByUID(uid);
    if (!weapon) return;
    const ShipType active = ActiveShipType();
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "WeaponManager");
    const ShipStatsSO* shipStats = ships ? ships->GetShipStatsWithType(active) : nullptr;
    const std::vector<engine::Vector3>* positions = shipStats ? &shipStats->shipModelData.weaponPos : nullptr;
    if (!positions || slot < 0 || slot >= static_cast<int>(positions->size())) {
        engine::Log::Error("Active ship has more weapons than weaponPositions");
        return;
    }
    weapon->isEquiped = true;
    weapon->playerShipType = active;
    weapon->TurretSlotID = slot;

    // The record keeps its new slot even without a weapon parent, so
    // AssignAllWeaponsToActivePlayer can create the gun later.
    if (!parent) return;
    Corvane::NormalWeapon* gun = InstantiateWeapon(*weapon, *parent, (*positions)[static_cast<size_t>(slot)]);
    if (!gun) return;
    gun->SetIsFiring(true);
    // The gun has to be in the player's list before the update, because UpdateCorvaneWeaponOfUID
    // searches that list for it.
    if (Corvane::Player* player = PlayerAgentOfLevel()) player->AddWeaponToList(gun);
    UpdateCorvaneWeaponOfUID(uid);
}

Corvane::NormalWeapon* WeaponManager::InstantiateWeapon(const WeaponIngameData& weapon,
                                                        engine::Transform& parent,
                                                        const engine::Vector3& localPosition) const {
    const WeaponStatsSO* s = GetWeaponStats(weapon.baseWeaponType);
    if (!s) return nullptr;
    engine::GameObject* gunObject = engine::Prefabs::Instantiate(s->weaponPrefab.RuntimeKey(), &parent);
    if (!gunObject) return nullptr;
    gunObject->transform().SetLocalPosition(localPosition);
    // The object name is the key by which the update methods find the gun again; changing it
    // afterwards would cut the gun off from its record.
    gunObject->SetName(weapon.itemUID);
    auto* gun = gunObject->GetComponent<Corvane::NormalWeapon>();
    if (!gun) {
        engine::Log::Errorf("the weapon template '{}' has no weapon", s->weaponPrefab.RuntimeKey());
        return nullptr;
    }
    gun->itemType = weapon.itemType;
    return gun;
}

// The record goes back to the unmounted state of a new one, None and -1, but stays in the
// inventory. The recalculation event comes last, after the record is reset and the player has been
// told to drop the gun.
void WeaponManager::RemoveWeaponFromSlot(WeaponIngameData& weapon, int /*slot*/) {
    GetWeaponParentTransfromOfPlayer();
    weapon.isEquiped = false;
    weapon.playerShipType = ShipType::None;
    weapon.TurretSlotID = -1;
    if (Corvane::Player* player = PlayerAgentOfLevel()) player->RemoveWeaponWithUID(weapon.itemUID);
    if (EventManager* hub = EventManager::Instance()) hub->OnRecalcActiveShipstats();
}

// Clears the level only. The records keep ship, slot and equipped mark, which lets
// AssignAllWeaponsToActivePlayer mount the same weapons again. The list is cleared along with the
// objects so that the player does not go on using destroyed guns.
void WeaponManager::RemoveAllWeaponsFromActivePlayer() {
    if (engine::Transform* parent = GetWeaponParentTransfromOfPlayer()) {
        for (engine::Transform* child : parent->children()) engine::Destroy(&child->gameObject());
    }
    if (Corvane::Player* player = PlayerAgentOfLevel()) player->ClearWeaponList();
}

WeaponIngameData* WeaponManager::GetWeaponofActiveShipSlot(int slot) {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "WeaponManager");
    const ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (!active) return nullptr;
    for (auto& entry : playerWeaponDict) {
        // Slot numbers start at 0 on each ship, so the slot alone would also match a weapon
        // mounted on another ship.
        if (entry.second.playerShipType == active->shipType && entry.second.TurretSlotID == slot)
            return &entry.second;
    }
    return nullptr;
}

// Rotation and item type are set whatever the weapon is; the rest depends on the item type, and
// types other than the two below get nothing more. The firing side matters to projectile guns
// only.
void WeaponManager::TransferWeaponDataToCorvaneWeapon(const WeaponIngameData& w, Corvane::NormalWeapon& gun,
                                                      int side) {
    gun.transform().SetLocalRotation(
        engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(w.fireAngle)}));
    gun.itemType = w.itemType;
    if (w.itemType == ItemType::MissileLauncher) {
        auto* launcher = gun.GetComponent<Corvane::PlayerMissileWeapon>();
        if (!launcher || launcher->Stages.empty()) {
            engine::Log::Errorf("weapon {} is a missile launcher without a missile stage", w.itemUID);
            return;
        }
        // A reference to the launcher's own first stage, so the values are written in place.
        // SetToStage follows once they have been filled in.
        Corvane::MissileWeaponStageData& stage = launcher->Stages[0];
        stage.damageType = w.damageType;
        stage.Speed = w.globalMissileSpeed;
        stage.critChance = w.globalCritChance;
        stage.critMulti = w.globalCritMulti;
        stage.Health = static_cast<float>(w.globalMissileHealth);
        stage.Damage = w.globalDamage;
        stage.Rate = w.globalFireRate;
        stage.FireAngle = w.fireAngle;
        stage.HPGainedOnHit = static_cast<float>(w.globalHPGainedOnHit);
        launcher->SetToStage(&stage);
    } else if (w.itemType == ItemType::ProjectileGun) {
        auto* path = gun.GetComponent<Corvane::PlayerPathWeapon>();
        if (!path) {
            engine::Log::Errorf("weapon {} is a projectile gun without a path gun", w.itemUID);
            return;
        }
        path->SetFiringSide(static_cast<Corvane::ShieldOwnerType>(side));
        Corvane::PathWeaponStageData& stage = path->Stages;
        stage.damageType = w.damageType;
        stage.Damage = w.globalDamage;
        stage.Rate = w.globalFireRate;
        stage.Speed = w.globalProjectileSpeed;
        stage.bulletSpread = w.globalProjectileSpread;
        stage.critChance = w.globalCritChance;
        stage.critMulti = w.globalCritMulti;
        stage.FireAngle = w.fireAngle;
        stage.HPGainedOnHit = static_cast<float>(w.globalHPGainedOnHit);
        stage.CanHitMissiles = w.globalCanHitMissiles;
        path->SetToStage(&stage);
    }
}

void WeaponManager::UpdateCorvaneWeaponOfUID(const std::string& uid) {
    const WeaponIngameData* weapon = GetWeaponByUID(uid);
    Corvane::Player* player = PlayerAgentOfLevel();
    Corvane::NormalWeapon* found = nullptr;
    if (player) {
        for (const auto& gun : player->Weapons) {
            if (gun && gun->gameObject().name() == uid) found = gun.get();
        }
    }
    if (!found) {
        engine::Log::Errorf("corvaneweapon of id: {} not found.", uid);
        return;
    }
    if (weapon)
        TransferWeaponDataToCorvaneWeapon(*weapon, *found,
                                          static_cast<int>(Corvane::ShieldOwnerType::Player));
}

void WeaponManager::UpdateAllActiveCorvaneWeapons() {
    Corvane::Player* player = PlayerAgentOfLevel();
    if (!player) return;
    for (const auto& gun : player->Weapons) {
        if (!gun) continue;
        // These are the two types the transfer has stage values for; others are left out before
        // the lookup.
        if (gun->itemType != ItemType::ProjectileGun && gun->itemType != ItemType::MissileLauncher) continue;
        if (const WeaponIngameData* weapon = GetWeaponByUID(gun->gameObject().name()))
            TransferWeaponDataToCorvaneWeapon(*weapon, *gun,
                                              static_cast<int>(Corvane::ShieldOwnerType::Player));
    }
}

Corvane::NormalWeapon* WeaponManager::GetActiveShumpWeaponWithUID(const std::string& uid) const {
    Corvane::Player* player = PlayerAgentOfLevel();
    return player ? player->GetWeaponWithUID(uid) : nullptr;
}

// Each weapon gets a composite first if it has none. Mods have to be attached before
// RecalcStatsOfAllWeapons for the stats to include them, the order AddToPlayerInventory uses for a
// single weapon.
void WeaponManager::AttatchItemModsToWeapons() {
    for (auto& entry : playerWeaponDict) {
        entry.second.EnsureComposite();
        ItemCreatorManager::AttatchDecoratorModsToItem(*entry.second.compositeRef);
    }
}

// Works on the inventory only; guns in the level take over new values through
// UpdateAllActiveCorvaneWeapons.
void WeaponManager::RecalcStatsOfAllWeapons() {
    for (auto& entry : playerWeaponDict) {
        entry.second.EnsureComposite();
        ItemCreatorManager::RecalcDataOfItem(*entry.second.compositeRef);
    }
}

// The three parents are emptied but kept, and one that is not set does not stop the others.
void WeaponManager::DestroyAllMissiles() {
    DestroyChildren(PlayerMissileParent);
    DestroyChildren(WingmanMissileParent);
    DestroyChildren(EnemyMissileParent);
}
