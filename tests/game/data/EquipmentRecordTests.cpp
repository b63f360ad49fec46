/*
 * Checks what an item record does by itself: hand itself to the player, answer its icon, preview
 * and mounted gun, push its stats to that gun, and count towards its ship's capacity. Records are
 * values, so the tests often change a copy while the inventory keeps the original. A copy has the
 * same UID and therefore still leads to the object mounted for the original, unless its equipped
 * flag or UID is changed. Stats written to a record reach the gun when ApplyStatsToInstance is
 * called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/core/Log.h>

#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/CollectableManager.h"
#include "game/data/EquipmentFixture.h"

namespace {

using engine::LogType;

// Keeps one event list for all item kinds. The hand-over check clears it before each attempt it
// judges, so listeners registered once serve weapon, shield and drone in turn. The templates rely
// on the three record types sharing their member names.
class EquipmentRecordTest : public EquipmentFixture {
protected:
    // Records the order of the hub's "got" and "inventory" events of one item kind.
    template <class GotEvent, class InventoryEvent>
    void Listen(GotEvent& got, InventoryEvent& inventory) {
        got.AddListener(nullptr, [this](engine::Object*, const EventArgs&) { events.push_back("got"); });
        inventory.AddListener(nullptr,
                              [this](engine::Object*, const EventArgs&) { events.push_back("inventory"); });
    }

    // An unowned record handed to the player twice, then a second unowned record under the same UID.
    template <class Record, class Dict>
    void ExpectHandedOverOnce(Record record, const Dict& inventory) {
        events.clear();
        record.suffix1 = static_cast<ItemModType>(28);
        record.suffix1Value1 = 4;
        // Copied while the record is still unowned. A copy taken after the hand-over would be
        // refused for being owned, and the check for a UID already in the inventory would not be
        // reached.
        Record sameUID = record;
        ASSERT_FALSE(record.isPlayerOwned);
        EXPECT_TRUE(record.AddToPlayerInventory());
        EXPECT_TRUE(record.isPlayerOwned);
        EXPECT_EQ(events, (std::vector<std::string>{"got", "inventory"}));
        ASSERT_EQ(inventory.Count(), 1u);
        const Record* owned = inventory.TryGetValue(record.itemUID);
        ASSERT_NE(owned, nullptr);
        EXPECT_TRUE(owned->isPlayerOwned);
        // The inventory's copy is whole: its composite carries the rolled mod and knows its record.
        ASSERT_NE(owned->compositeRef, nullptr);
        // The composite must point at the record inside the inventory, not at the caller's record
        // it was copied from.
        EXPECT_EQ(owned->compositeRef->sharedData(), owned);
        // The one suffix set above gives one child, and its value of 4 is the whole reactor sum.
        EXPECT_EQ(owned->compositeRef->children.size(), 1u);
        EXPECT_EQ(owned->compositeRef->GetCapacityModValue(ModGroupType::ReactorMod), 4);

        events.clear();
        // The record is marked as owned now, so a second attempt returns false and raises neither
        // event.
        EXPECT_FALSE(record.AddToPlayerInventory());
        EXPECT_TRUE(events.empty());

        engine::ScopedLogCapture log(true);
        EXPECT_FALSE(sameUID.AddToPlayerInventory());
        // A refused record must not be marked as owned, and the inventory still holds one entry.
        EXPECT_FALSE(sameUID.isPlayerOwned);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(log.Contains(LogType::Error, "in the inventory already"));
        EXPECT_EQ(inventory.Count(), 1u);
    }

    std::vector<std::string> events;
};

TEST_F(EquipmentRecordTest, AnItemIsHandedToThePlayerOnceWithItsGotEventBeforeItsInventoryEvent) {
    Listen(hub->PlayerGotWeapon, hub->UpdateWeaponInventory);
    Listen(hub->PlayerGotShield, hub->UpdateShieldInventory);
    Listen(hub->PlayerGotDrone, hub->UpdateDroneInventory);
    {
        SCOPED_TRACE("weapon");
        ExpectHandedOverOnce(*weapons->CreateWeaponIngameDatafromPrefabIndex(0), weapons->playerWeaponDict);
    }
    {
        SCOPED_TRACE("shield");
        ExpectHandedOverOnce(*shields->CreateShieldIngameDatafromPrefabIndex(0), shields->playerShieldDict);
    }
    {
        SCOPED_TRACE("drone");
        ExpectHandedOverOnce(*drones->CreateDroneIngameDatafromPrefabIndex(0), drones->playerDroneDict);
    }
}

TEST_F(EquipmentRecordTest, TheCompositeHandsItsRecordOverAndARecordlessCompositeRefuses) {
    std::optional<WeaponIngameData> gun = weapons->CreateWeaponIngameDatafromPrefabIndex(0);
    // The loose record's composite passes the request on to its record, which then turns up in the
    // weapon inventory under its UID.
    EXPECT_TRUE(gun->compositeRef->AddToPlayerInventory());
    EXPECT_NE(weapons->playerWeaponDict.TryGetValue(gun->itemUID), nullptr);
    EXPECT_EQ(gun->compositeRef->GetIconSprite(), weapons->GetIconSpriteWithBaseWeaponType(0));

    // A composite with no record behind it answers each request with a refusal or an empty result.
    // The four calls below leave four errors in all.
    ItemComposite bare;
    engine::ScopedLogCapture log(true);
    EXPECT_FALSE(bare.AddToPlayerInventory());
    EXPECT_EQ(bare.GetIconSprite(), "");
    EXPECT_TRUE(bare.GetAssetReference().empty());
    bare.ApplyStatsToInstance();
    EXPECT_EQ(log.Count(LogType::Error), 4);
    EXPECT_TRUE(log.Contains(LogType::Error, "Specific Data of item not set"));
}

TEST_F(EquipmentRecordTest, ARecordAnswersItsIconBeforeItHasAComposite) {
    WeaponIngameData loaded;
    loaded.baseWeaponType = 0;
    ShieldIngameData shield;
    DroneIngameData drone;
    EXPECT_EQ(loaded.compositeRef, nullptr);
    EXPECT_EQ(loaded.GetIconSprite(), weapons->GetIconSpriteWithBaseWeaponType(0));
    EXPECT_EQ(shield.GetIconSprite(), shields->GetIconSpriteWithBaseShieldType(0));
    EXPECT_EQ(drone.GetIconSprite(), drones->GetIconSpriteWithBaseDroneType(0));
    // The comparisons above would also hold if record and manager both returned nothing, so the
    // weapon's icon is checked to exist.
    EXPECT_FALSE(loaded.GetIconSprite().empty());
}

TEST_F(EquipmentRecordTest, AnItemWithoutAPreviewShowsThePlaceholderAndNamesItsType) {
    auto* collectables = engine::GameObject::Create("Collectables")->AddComponent<CollectableManager>();
    // The placeholder comes from the collectable manager, so it has to be set before a preview is
    // asked for.
    collectables->placeholderAddressable = engine::AssetReference("Previews/Placeholder");
    WeaponIngameData gun;
    // Two ways to lack a preview: a type with no asset at all, and a shield type whose asset has
    // none. Both must end at the placeholder, with the type number in the error.
    gun.baseWeaponType = 99;  // no asset
    ShieldIngameData shield;
    shield.baseShieldType = 0;  // the shipped shields have no preview
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(gun.GetPreviewAddressable().RuntimeKey(), "Previews/Placeholder");
    EXPECT_TRUE(log.Contains(LogType::Error, "Addressable Asset Reference not set for item: weapon type 99"));
    EXPECT_EQ(shield.GetPreviewAddressable().RuntimeKey(), "Previews/Placeholder");
    EXPECT_TRUE(log.Contains(LogType::Error, "Addressable Asset Reference not set for item: shield type 0"));
}

TEST_F(EquipmentRecordTest, AMountedGunIsFoundByItsUIDAndTakesTheRecordsGlobalStats) {
    const std::string uid = AddWeapon(0);
    weapons->AssignWeaponFromListToWeaponSlot(uid, 0);
    WeaponIngameData& record = *weapons->GetWeaponByUID(uid);
    ASSERT_TRUE(record.isEquiped);
    Corvane::NormalWeapon* gun = record.GetInstancedWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun, player->GetWeaponWithUID(uid));

    record.globalDamage = 123.0f;
    record.globalFireRate = 7.0f;
    // Pushes the new numbers to the gun that is already mounted; it is not built again.
    record.ApplyStatsToInstance();
    const auto* path = gun->GetComponent<Corvane::PlayerPathWeapon>();
    ASSERT_NE(path, nullptr);
    EXPECT_FLOAT_EQ(path->Stages.Damage, 123.0f);
    EXPECT_FLOAT_EQ(path->Stages.Rate, 7.0f);

    // Unmounted: nothing is found and nothing is pushed.
    WeaponIngameData loose = record;
    // The copy still has the UID of the mounted gun, so the flag alone must stop the lookup. The
    // gun keeps its damage of 123 and does not take the copy's 1.
    loose.isEquiped = false;
    loose.globalDamage = 1.0f;
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(loose.GetInstancedWeapon(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot get instanced Weapon, weapon not equiped"));
    loose.ApplyStatsToInstance();
    EXPECT_FLOAT_EQ(path->Stages.Damage, 123.0f);

    // Mounted on paper, but its gun is gone from the level.
    WeaponIngameData ghost = record;
    // Still marked as equipped, but no gun has this UID. The lookup gets past the flag and fails
    // at the search, which has an error of its own, and the push then names the UID.
    ghost.itemUID = "ffffffffffffffffffffffffffffffff";
    EXPECT_EQ(ghost.GetInstancedWeapon(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot find instanced weapon"));
    ghost.ApplyStatsToInstance();
    EXPECT_TRUE(
        log.Contains(LogType::Error, "corvaneweapon of id: ffffffffffffffffffffffffffffffff not found."));
}

TEST_F(EquipmentRecordTest, AMountedDroneAnswersTheGunOfItsObject) {
    const std::string uid = AddDrone(0);
    drones->AssignDroneFromListToDroneSlot(uid, 0);
    DroneIngameData& record = *drones->GetDroneByUID(uid);
    ASSERT_TRUE(record.isEquiped);
    engine::Transform* object = nullptr;
    // Finds the drone's object by its name, which is the UID, so the expected gun does not come
    // from the record's own lookup.
    for (engine::Transform* child : drones->PlayerDronesParent->transform().children()) {
        if (child->gameObject().name() == uid) object = child;
    }
    ASSERT_NE(object, nullptr);
    Corvane::NormalWeapon* gun = record.GetInstancedWeapon();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun, DroneManager::GunOf(*object));

    DroneIngameData loose = record;
    loose.isEquiped = false;
    engine::ScopedLogCapture log(true);
    EXPECT_EQ(loose.GetInstancedWeapon(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot get instanced Weapon, weapon not equiped"));
}

TEST_F(EquipmentRecordTest, AnUnmountedShieldPushesNothingAndAMissingOneIsNamed) {
    const std::string uid = AddShield(0);
    // The shield was never assigned to a slot, so no controller exists for its UID.
    ShieldIngameData record = *shields->GetShieldByUID(uid);
    engine::ScopedLogCapture log(true);
    record.ApplyStatsToInstance();
    // Has to be checked before the second push, as both write to the same log. Unmounted, the
    // record returns without a search; with the flag set, the same missing controller is an error.
    EXPECT_FALSE(log.Contains(LogType::Error, "not found"));
    record.isEquiped = true;
    record.ApplyStatsToInstance();
    EXPECT_TRUE(log.Contains(LogType::Error, "corvaneweapon of id: " + uid + " not found."));
}

// A capacity mod on a mounted item raises its ship's capacity; unmounted, or on another ship, it does not.
TEST_F(EquipmentRecordTest, ACapacityModOfAMountedItemReachesItsShipsTotals) {
    const std::string uid = AddWeapon(0);
    WeaponIngameData& gun = *weapons->GetWeaponByUID(uid);
    gun.suffix1 = static_cast<ItemModType>(28);  // a reactor mod
    gun.suffix1Value1 = 5;
    // Setting the suffix fields does not change the composite built earlier. The old children go
    // first, so that no mod counts twice, then the mods are attached from the fields and the
    // item's data is worked out again.
    gun.compositeRef->ClearChildren();
    ItemCreatorManager::AttatchDecoratorModsToItem(*gun.compositeRef);
    ItemCreatorManager::RecalcDataOfItem(*gun.compositeRef);
    struct Case {
        bool equipped;
        ShipType ship;
        int reactor;
    };
    // Ship 0 has a reactor of 10 without the gun, and the mod adds 5, which gives 15. The other
    // two cases each break one condition, the flag or the ship, and must fall back to 10.
    for (const Case c : {Case{true, ShipType::Ship0, 15}, Case{false, ShipType::Ship0, 10},
                         Case{true, ShipType::Ship1, 10}}) {
        SCOPED_TRACE(std::to_string(c.equipped) + " on ship " + std::to_string(static_cast<int>(c.ship)));
        gun.isEquiped = c.equipped;
        gun.playerShipType = c.ship;
        // Within the loop this name hides the fixture's ship object; here it is the stats record
        // of ship 0.
        ShipIngameData& ship = Ship(ShipType::Ship0);
        stats->RecalcShipStats(ship);
        EXPECT_EQ(ship.reactor, c.reactor);
        // The gun draws its own reactor requirement only while it counts for this ship, otherwise
        // nothing is used.
        EXPECT_EQ(ship.usedReactor, c.reactor == 15 ? gun.ReactorReq : 0);
    }
}

}  // namespace
