/*
 * Keeps the player's shield records and the shield objects on the active ship in step. The stats
 * assets have to be loaded first, because creating a record, naming its type and building its
 * object all look up the asset by shield type. A record starts unequipped, enters the inventory
 * under its UID and is then assigned to a slot, which marks it with the active ship and puts an
 * object under "ShieldParent". That object carries the UID as its name, and later lookups use the
 * name to get from object to record and back.
 */
#include "ship/ShieldManager.h"

#include <utility>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Guid.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>

#include "data/DataManager.h"
#include "data/ShipManager.h"
#include "data/StatsAssetArray.h"
#include "data/WeaponManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"
#include "items/ItemCreatorManager.h"
#include "ship/ShieldController.h"

namespace {

// Gives None while the data manager or its game data is missing.
ShipType ActiveShipType() {
    DataManager* data = RequireManager<DataManager>("DataManager", "ShieldManager");
    return data && data->gameData ? data->gameData->ActiveShipType() : ShipType::None;
}

// Children without a ShieldController are skipped. A missing parent ends the walk with no error
// logged here, unlike GetShieldParentTransfromOfPlayer.
template <class F>
void ForEachPlayerShield(F&& action) {
    engine::Transform* parent = PlayerObjectChild("ShieldParent");
    if (!parent) return;
    for (engine::Transform* shield : parent->children()) {
        if (auto* controller = shield->gameObject().GetComponent<ShieldController>()) action(*controller);
    }
}

}  // namespace

void ShieldManager::DisalbeAllPlayerShields() {
    ForEachPlayerShield([](ShieldController& s) { s.DisableShield(); });
}

void ShieldManager::EnableAllPlayerShields() {
    ForEachPlayerShield([](ShieldController& s) { s.EnableShield(true); });
}

// The assets are read here so that they are in place before Start raises the start-up flag.
void ShieldManager::Awake() {
    Singleton<ShieldManager>::Awake();
    LoadShieldStats();
}

void ShieldManager::Start() {
    if (DataManager* data = RequireManager<DataManager>("DataManager", "ShieldManager"))
        data->ShieldDataIsInit = true;
}

// The lambda supplies the type each asset is filed under, which is what lets GetShieldStats use
// the type as an index. Loading again replaces the array, so pointers from GetShieldStats must not
// be kept across it.
void ShieldManager::LoadShieldStats(std::string_view folder) {
    shieldStats_ = LoadStatsAssetArray<ShieldStatsSO>(folder, "ShieldStatsSO", ShieldStatsSO::Rules(),
                                                      [](const ShieldStatsSO& s) { return s.ShieldType; });
}

// Both the range and the entry are checked, since a type inside the range can still lack an asset.
// With three entries, types -1 and 3 fail the range check, and type 1 fails only if its entry is
// empty.
const ShieldStatsSO* ShieldManager::GetShieldStats(int shieldType) const {
    if (shieldType >= 0 && shieldType < static_cast<int>(shieldStats_.size()) &&
        shieldStats_[static_cast<size_t>(shieldType)]) {
        return &*shieldStats_[static_cast<size_t>(shieldType)];
    }
    engine::Log::Errorf("no shield stats asset for shield type {}", shieldType);
    return nullptr;
}

// The inventory is emptied before the asset is looked up, so it stays empty when type 0 has no
// asset.
void ShieldManager::InitShieldStats() {
    playerShieldDict.Clear();
    std::optional<ShieldIngameData> shield = CreateShieldIngameDatafromPrefabIndex(0);
    if (!shield) return;
    shield->itemName = GetShieldTypeString(0);
    shield->playerShipType = ShipType::Ship0;
    shield->ShieldSlotID = 0;
    shield->isPlayerOwned = true;
    shield->isEquiped = true;
    shield->itemLevel = 1;
    shield->EnsureComposite();
    // The key is copied out first because the record is moved away in the same call that needs it.
    const std::string uid = shield->itemUID;
    playerShieldDict.Add(uid, std::move(*shield));
}

// Slot -1 together with ship type None marks a record as unequipped, the same state
// RemoveShieldFromSlot restores. The item name is not set here; InitShieldStats fills it in
// itself.
std::optional<ShieldIngameData> ShieldManager::CreateShieldIngameDatafromPrefabIndex(int shieldType) {
    const ShieldStatsSO* s = GetShieldStats(shieldType);
    if (!s) return std::nullopt;
    ShieldIngameData d(std::make_unique<ItemComposite>());
    d.itemUID = engine::NewGuid();
    d.creationTime = engine::Clock::Now().Ticks();
    d.isPlayerOwned = false;
    d.isEquiped = false;
    d.playerShipType = ShipType::None;
    d.ShieldSlotID = -1;
    d.baseShieldType = shieldType;
    d.itemType = s->ItemType;
    d.PlasmaBlockChance = s->PlasmaBlockChance();
    d.LightningBlockChance = s->LightningBlockChance();
    d.ExplosiveBlockChance = s->ExplosiveBlockChance();
    d.structureReq = s->StructureReq;
    d.ReactorReq = s->ReactorReq;
    d.ComputationReq = s->ComputationReq;
    return d;
}

// Takes the record by value and moves it in, so the UID is copied beforehand for both the key and
// the error message.
void ShieldManager::AddShieldToPlayerShieldList(ShieldIngameData shield) {
    shield.isPlayerOwned = true;
    const std::string uid = shield.itemUID;
    if (!playerShieldDict.Add(uid, std::move(shield)))
        engine::Log::Errorf("shield {} is in the inventory already", uid);
}

void ShieldManager::RemoveShieldFromList(const std::string& uid) {
    playerShieldDict.Remove(uid);
}

// The pointer leads into the inventory, which may move its records, so look it up again after
// adding or removing a shield.
ShieldIngameData* ShieldManager::GetShieldByUID(const std::string& uid) {
    ShieldIngameData* shield = playerShieldDict.TryGetValue(uid);
    if (!shield) engine::Log::Info("shieldUID not found");
    return shield;
}

const engine::AssetReference* ShieldManager::GetShieldPreviewAddressableWithUID(const std::string& uid) {
    const ShieldIngameData* shield = GetShieldByUID(uid);
    const ShieldStatsSO* s = shield ? GetShieldStats(shield->baseShieldType) : nullptr;
    return s ? &s->PreviewAddressable : nullptr;
}

std::string ShieldManager::GetIconSpriteWithBaseShieldType(int shieldType) const {
    const ShieldStatsSO* s = GetShieldStats(shieldType);
    return s ? s->IconSprite : std::string();
}

// A type without an asset still counts as ItemType::Shield, so the result alone does not show that
// the lookup failed.
ItemType ShieldManager::GetItemTypeOfBaseShield(int shieldType) const {
    const ShieldStatsSO* s = GetShieldStats(shieldType);
    return s ? s->ItemType : ItemType::Shield;
}

std::string ShieldManager::GetShieldTypeString(int shieldType) const {
    const ShieldStatsSO* s = GetShieldStats(shieldType);
    if (!s) return {};
    engine::Localization::Refresh();
    return engine::Localization::Translate(s->ShieldName);
}

// Matching records are noted as UID and slot first, and assigned after the walk, because assigning
// writes to the records. If the active type is None, unequipped records match too, but their slot
// -1 is then refused. Shield objects already present are not removed here.
void ShieldManager::AssignAllShieldsToActivePlayer() {
    const ShipType active = ActiveShipType();
    std::vector<std::pair<std::string, int>> equipped;
    for (const auto& entry : playerShieldDict) {
        if (entry.second.playerShipType == active)
            equipped.emplace_back(entry.first, entry.second.ShieldSlotID);
    }
    for (const auto& slot : equipped) AssignShieldFromListToShieldSlot(slot.first, slot.second);
}

engine::Transform* ShieldManager::GetShieldParentTransfromOfPlayer() const {
    engine::Transform* parent = PlayerObjectChild("ShieldParent");
    if (!parent) engine::Log::Error("Shield parent not found");
    return parent;
}

// A missing parent is checked only after the record has been updated, so the inventory takes the
// new slot even when there is no player object to carry the shield.
void ShieldManager::AssignShieldFromListToShieldSlot(const std::string& uid, int slot) {
    engine::Transform* parent = GetShieldParentTransfromOfPlayer();
    ShieldIngameData* shield = GetShieldByUID(uid);
    if (!shield) return;
    const ShipType active = ActiveShipType();
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ShieldManager");
    const ShipStatsSO* shipStats = ships ? ships->GetShipStatsWithType(active) : nullptr;
    // Slots count from 0: a ship with two shield slots accepts 0 and 1 and refuses 2. The same
    // error is logged when the ship's stats cannot be found.
    if (!shipStats || slot < 0 || slot >= shipStats->GetMaxShieldSlots()) {
        engine::Log::Error("Active ship has more shields than shieldslots");
        return;
    }
    shield->isEquiped = true;
    shield->playerShipType = active;
    shield->ShieldSlotID = slot;

    if (!parent) return;
    ShieldController* controller = InstantiateShield(*shield, *parent);
    if (!controller) return;
    controller->owner = PlayerAgentOfLevel();
    controller->SetData(*shield, Corvane::ShieldOwnerType::Player);
    // This has to follow SetData, which takes over the record's hit points. It sets both the
    // controller and the record to zero.
    controller->SetCurrentHP(0.0f);
    controller->EnableShield(false);
}

ShieldController* ShieldManager::InstantiateShield(const ShieldIngameData& shield,
                                                   engine::Transform& parent) const {
    const ShieldStatsSO* s = GetShieldStats(shield.baseShieldType);
    if (!s) return nullptr;
    engine::GameObject* shieldObject = engine::Prefabs::Instantiate(s->ShieldPrefab.RuntimeKey(), &parent);
    if (!shieldObject) return nullptr;
    // GetShieldControllerWithUID and UpdateAllActiveCorvaneShields find the shield by this name,
    // so it must stay equal to the record's UID.
    shieldObject->SetName(shield.itemUID);
    auto* controller = shieldObject->GetComponent<ShieldController>();
    if (!controller)
        engine::Log::Errorf("the shield template '{}' has no shield", s->ShieldPrefab.RuntimeKey());
    return controller;
}

// The record stays in the inventory and only returns to the unequipped state. It is cleared before
// the recalculation event is raised, so listeners find it already off the ship. A shield without
// an object in the level logs an error but still gets that far.
void ShieldManager::RemoveShieldFromSlot(ShieldIngameData& shield, int /*slot*/) {
    shield.isEquiped = false;
    shield.currentHP = 0.0f;
    shield.playerShipType = ShipType::None;
    shield.ShieldSlotID = -1;
    if (ShieldController* controller = GetShieldControllerWithUID(shield.itemUID))
        engine::Destroy(&controller->gameObject());
    if (EventManager* hub = EventManager::Instance()) hub->OnRecalcActiveShipstats();
}

// Only the objects go. The records keep their ship type and slot, which lets
// AssignAllShieldsToActivePlayer build the shields again.
void ShieldManager::RemoveAllShieldsFromActivePlayer() {
    engine::Transform* parent = GetShieldParentTransfromOfPlayer();
    if (!parent) return;
    for (engine::Transform* child : parent->children()) engine::Destroy(&child->gameObject());
}

// Returns the first match in insertion order. An empty slot is an ordinary result and gives null
// without a log line.
ShieldIngameData* ShieldManager::GetShieldofActiveShipSlot(int slot) {
    ShipManager* ships = RequireManager<ShipManager>("ShipManager", "ShieldManager");
    const ShipIngameData* active = ships ? ships->GetCurrenActiveShip() : nullptr;
    if (!active) return nullptr;
    for (auto& entry : playerShieldDict) {
        if (entry.second.playerShipType == active->shipType && entry.second.ShieldSlotID == slot)
            return &entry.second;
    }
    return nullptr;
}

ShieldController* ShieldManager::GetShieldControllerWithUID(const std::string& uid) const {
    if (engine::Transform* parent = GetShieldParentTransfromOfPlayer()) {
        for (engine::Transform* child : parent->children()) {
            if (child->gameObject().name() == uid)
                return child->gameObject().GetComponent<ShieldController>();
        }
    }
    engine::Log::Errorf("active shield with UID:{}not found", uid);
    return nullptr;
}

// The explicit rotation puts the object at the record's angle: a ShieldAngle of 90 gives a z
// rotation of -90 degrees.
void ShieldManager::UpdateShieldDataOfController(const ShieldIngameData& shield, ShieldController& controller,
                                                 int /*side*/) {
    controller.SetData(shield, Corvane::ShieldOwnerType::Player);
    controller.transform().SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(shield.ShieldAngle)});
}

// Goes from the objects to the records by name. A child without a controller, or whose name is not
// a known UID, is left as it is.
void ShieldManager::UpdateAllActiveCorvaneShields() {
    engine::Transform* parent = GetShieldParentTransfromOfPlayer();
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        auto* controller = child->gameObject().GetComponent<ShieldController>();
        const ShieldIngameData* shield = GetShieldByUID(child->gameObject().name());
        if (controller && shield)
            UpdateShieldDataOfController(*shield, *controller,
                                         static_cast<int>(Corvane::ShieldOwnerType::Player));
    }
}

// The composite must exist before it is dereferenced, and the mods must be attached before the
// recalculation so that it can take them into account.
void ShieldManager::AttatchItemModsToShields() {
    for (auto& entry : playerShieldDict) {
        entry.second.EnsureComposite();
        ItemCreatorManager::AttatchDecoratorModsToItem(*entry.second.compositeRef);
        ItemCreatorManager::RecalcDataOfItem(*entry.second.compositeRef);
    }
}

// Recalculates with the mods already attached; it adds none.
void ShieldManager::RecalcDataOfAllShields() {
    for (auto& entry : playerShieldDict) {
        entry.second.EnsureComposite();
        ItemCreatorManager::RecalcDataOfItem(*entry.second.compositeRef);
    }
}
