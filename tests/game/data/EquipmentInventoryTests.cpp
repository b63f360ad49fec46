/*
 * Checks how weapon, shield and drone records get from an inventory to a mounted object and back.
 * A test makes a record from a prefab index, adds it under its UID, assigns it to a slot of ship
 * 0, and then compares the record with the gun, controller or drone built for that UID. The
 * managers, the hub and the active ship are shared fixture state, so a log capture or event
 * counter has to be in place before the call it watches. Removed objects are counted after a frame
 * has run, while the records and the player's weapon list are checked at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/physics/Collider2D.h>

#include "corvane/weapons/MissileWeapon.h"
#include "game/data/EquipmentFixture.h"
#include "ship/DroneController.h"
#include "ship/ShieldController.h"

namespace {

using engine::LogType;

class EquipmentInventoryTest : public EquipmentFixture {};

// Takes exactly 32 digits in lower case. The size is tested first, because all_of alone would
// accept an empty string.
bool IsHexUID(const std::string& uid) {
    return uid.size() == 32 && std::all_of(uid.begin(), uid.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

TEST_F(EquipmentInventoryTest, ANewGameOwnsOneEquippedLevelOneGunOfTypeZeroAndNoDroneOrShield) {
    AddWeapon(1);
    AddDrone(0);
    // The weapon of type 1 and the drone added above must be gone after the two calls: one weapon
    // of type 0 is left, not two weapons, and no drone.
    weapons->InitWeaponStats();
    drones->InitDroneStats();
    ASSERT_EQ(weapons->playerWeaponDict.Count(), 1u);
    const WeaponIngameData& gun = weapons->playerWeaponDict.begin()->second;
    EXPECT_EQ(weapons->playerWeaponDict.begin()->first, gun.itemUID);
    EXPECT_TRUE(IsHexUID(gun.itemUID)) << gun.itemUID;
    EXPECT_EQ(gun.baseWeaponType, 0);
    EXPECT_EQ(gun.itemLevel, 1);
    EXPECT_EQ(gun.rarity, ItemRarity::White);
    EXPECT_EQ(gun.GetModCount(), 0);
    EXPECT_TRUE(gun.isEquiped);
    EXPECT_TRUE(gun.isPlayerOwned);
    EXPECT_EQ(gun.playerShipType, ShipType::Ship0);
    EXPECT_EQ(gun.TurretSlotID, 0);
    EXPECT_NE(gun.compositeRef, nullptr);
    EXPECT_TRUE(drones->playerDroneDict.empty());
    EXPECT_TRUE(shields->playerShieldDict.empty());
}

TEST_F(EquipmentInventoryTest, AWeaponSlotMustBeBelowTheModelsWeaponPositions) {
    struct Case {
        int slot;
        bool accepted;
    };
    // The fixture's ship has two weapon positions, so slots 0 and 1 exist. Slot 1 is the last good
    // one, 2 the first one past the end, and -1 tests the lower bound.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.slot);
        weapons->RemoveAllWeaponsFromActivePlayer();
        const std::string uid = AddWeapon(0);
        engine::ScopedLogCapture log(true);
        weapons->AssignWeaponFromListToWeaponSlot(uid, c.slot);
        const WeaponIngameData& w = *weapons->playerWeaponDict.TryGetValue(uid);
        EXPECT_EQ(w.isEquiped, c.accepted);
        EXPECT_EQ(log.Contains(LogType::Error, "Active ship has more weapons than weaponPositions"),
                  !c.accepted);
        Corvane::NormalWeapon* gun = player->GetWeaponWithUID(uid);
        EXPECT_EQ(gun != nullptr, c.accepted);
        if (!c.accepted) {
            // A refused weapon stays in the inventory and keeps the values of an unmounted one, so
            // nothing half assigned is left behind.
            EXPECT_EQ(w.playerShipType, ShipType::None);
            EXPECT_EQ(w.TurretSlotID, -1);
            continue;
        }
        EXPECT_EQ(w.playerShipType, ShipType::Ship0);
        EXPECT_EQ(w.TurretSlotID, 1);
        EXPECT_EQ(gun->transform().parent(), Child("Weapons"));
        // Slot 1 takes the second weapon position, whose x is 0.5; slot 0 would have given -0.5.
        EXPECT_FLOAT_EQ(gun->transform().localPosition().x, 0.5f);
        EXPECT_TRUE(gun->IsFiring());
    }
}

TEST_F(EquipmentInventoryTest, AShieldSlotMustBeBelowTheShipTypesMaximumAndTheShieldStartsEmpty) {
    // One slot, and 0 + 1 + 0 + 1 from the evolution bonuses: three in all.
    ASSERT_EQ(ships->PlayerShipStats[0].GetMaxShieldSlots(), 3);
    struct Case {
        int slot;
        bool accepted;
    };
    // With three slots the indices run from 0 to 2, so 2 is the last accepted and 3 the first
    // refused.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.slot);
        const std::string uid = AddShield(0);
        // Starts from a charge other than zero, so that the zero read below can only come from the
        // mounting.
        shields->playerShieldDict.TryGetValue(uid)->currentHP = 25.0f;
        engine::ScopedLogCapture log(true);
        shields->AssignShieldFromListToShieldSlot(uid, c.slot);
        const ShieldIngameData& s = *shields->playerShieldDict.TryGetValue(uid);
        EXPECT_EQ(s.isEquiped, c.accepted);
        EXPECT_EQ(log.Contains(LogType::Error, "Active ship has more shields than shieldslots"), !c.accepted);
        if (!c.accepted) continue;
        ShieldController* controller = shields->GetShieldControllerWithUID(uid);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->transform().parent(), Child("ShieldParent"));
        // Compares addresses: the controller works on the inventory's own record and not on a copy
        // of it.
        EXPECT_EQ(controller->BoundRecord(), shields->playerShieldDict.TryGetValue(uid));
        EXPECT_EQ(controller->Side(), Corvane::ShieldOwnerType::Player);
        EXPECT_FLOAT_EQ(s.currentHP, 0.0f);
        EXPECT_FLOAT_EQ(controller->currentHP, 0.0f);
        EXPECT_EQ(s.ShieldSlotID, 2);
    }
}

TEST_F(EquipmentInventoryTest, TheControllerOfAPlayersShieldFollowsItsRecordWhenTheInventoryGrows) {
    const std::string uid = AddShield(0);
    shields->AssignShieldFromListToShieldSlot(uid, 0);
    ShieldController* controller = shields->GetShieldControllerWithUID(uid);
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 20; ++i) AddShield(1);  // the inventory moves its records
    // Written through the controller and read back by UID. The record is looked up anew for each
    // check, as a pointer taken before the twenty additions need not be valid any more.
    controller->SetCurrentHP(12.0f);
    EXPECT_FLOAT_EQ(shields->playerShieldDict.TryGetValue(uid)->currentHP, 12.0f);
    // Disabling the shield must reach the record too, which takes it from 12 to 0.
    controller->DisableShield();
    EXPECT_FLOAT_EQ(shields->playerShieldDict.TryGetValue(uid)->currentHP, 0.0f);
}

TEST_F(EquipmentInventoryTest, AProjectileGunTakesTheGlobalStatsAndItsSideAMissileLauncherKeepsItsTurnSpeed) {
    const std::string gunUID = AddWeapon(0);
    const std::string launcherUID = AddWeapon(3);
    // Both weapons are added before the references are taken, since a later addition may move the
    // records.
    WeaponIngameData& g = *weapons->playerWeaponDict.TryGetValue(gunUID);
    WeaponIngameData& l = *weapons->playerWeaponDict.TryGetValue(launcherUID);
    // The numbers given to one weapon all differ, so a stat copied into the wrong field shows up
    // in the checks below.
    g.globalDamage = 17.5f;
    g.globalFireRate = 4.0f;
    g.globalProjectileSpeed = 9.0f;
    g.globalProjectileSpread = 2.0f;
    g.globalCritChance = 11.0f;
    g.globalCritMulti = 60.0f;
    g.globalHPGainedOnHit = 3;
    g.globalCanHitMissiles = true;
    g.fireAngle = 15;
    l.globalDamage = 30.0f;
    l.globalFireRate = 0.5f;
    l.globalMissileSpeed = 7.0f;
    l.globalMissileHealth = 4;
    l.fireAngle = 20;

    // This gun is made by hand under the ship instead of being assigned to a slot, so the transfer
    // is tested alone and can be given the wingman side.
    auto* gun =
        engine::GameObject::Create(gunUID, &ship->transform())->AddComponent<Corvane::PlayerPathWeapon>();
    WeaponManager::TransferWeaponDataToCorvaneWeapon(g, *gun,
                                                     static_cast<int>(Corvane::ShieldOwnerType::Wingman));
    EXPECT_EQ(gun->FiringSide(), Corvane::ShieldOwnerType::Wingman);
    EXPECT_FLOAT_EQ(gun->Stages.Damage, 17.5f);
    EXPECT_FLOAT_EQ(gun->Stages.Rate, 4.0f);
    EXPECT_FLOAT_EQ(gun->Rate(), 4.0f);
    EXPECT_FLOAT_EQ(gun->Stages.Speed, 9.0f);
    EXPECT_FLOAT_EQ(gun->Stages.bulletSpread, 2.0f);
    EXPECT_FLOAT_EQ(gun->Stages.critChance, 11.0f);
    EXPECT_FLOAT_EQ(gun->Stages.critMulti, 60.0f);
    // The record holds whole hit points and the stage a float: 3 becomes 3.0.
    EXPECT_FLOAT_EQ(gun->Stages.HPGainedOnHit, 3.0f);
    EXPECT_TRUE(gun->Stages.CanHitMissiles);
    EXPECT_EQ(gun->Stages.FireAngle, 15);
    // The fire angle is stored in the stage and also turns the gun itself, by 15 degrees about z.
    EXPECT_NEAR(gun->transform().localEulerAngles().z, 15.0f, 1e-3f);

    // The launcher goes the whole way through a slot. No transfer is called here, so the stats
    // found on it were put there by the assignment.
    weapons->AssignWeaponFromListToWeaponSlot(launcherUID, 0);
    auto* launcher = dynamic_cast<Corvane::PlayerMissileWeapon*>(player->GetWeaponWithUID(launcherUID));
    ASSERT_NE(launcher, nullptr);
    // The record supplies damage, speed, health and fire angle, but the turn speed must still be
    // the one of the launcher template.
    const float authoredTurn = templates.launchers.at(0).stage.TurnSpeed;
    EXPECT_FLOAT_EQ(launcher->Stages[0].TurnSpeed, authoredTurn);
    EXPECT_FLOAT_EQ(launcher->Stages[0].Damage, 30.0f);
    EXPECT_FLOAT_EQ(launcher->Stages[0].Speed, 7.0f);
    EXPECT_FLOAT_EQ(launcher->Stages[0].Health, 4.0f);
    EXPECT_EQ(launcher->Stages[0].FireAngle, 20);
}

TEST_F(EquipmentInventoryTest, UnequippingResetsTheShipOfWeaponsAndShieldsButADroneKeepsIt) {
    int recalcs = 0;
    struct Counter {
        int* n;
        void Count(engine::Object*, const EventArgs&) { ++*n; }
    } counter{&recalcs};
    // Subscribed before the items are mounted, so the count covers three assignments and three
    // removals. It must end at 3; an event for each assignment as well would make it 6.
    hub->RecalcActiveShipStats.Subscribe(&counter, &Counter::Count);
    const std::string w = AddWeapon(0);
    const std::string s = AddShield(0);
    const std::string d = AddDrone(0);
    weapons->AssignWeaponFromListToWeaponSlot(w, 0);
    shields->AssignShieldFromListToShieldSlot(s, 0);
    drones->AssignDroneFromListToDroneSlot(d, 1);
    ASSERT_NE(player->GetWeaponWithUID(w), nullptr);
    ASSERT_NE(drones->GetCorvanePlayerDroneWeaponWithID(d), nullptr);

    weapons->RemoveWeaponFromSlot(*weapons->GetWeaponByUID(w), 0);
    shields->RemoveShieldFromSlot(*shields->GetShieldByUID(s), 0);
    drones->RemoveDroneFromSlot(*drones->GetDroneByUID(d), 1);
    EXPECT_EQ(recalcs, 3);
    EXPECT_EQ(weapons->GetWeaponByUID(w)->playerShipType, ShipType::None);
    EXPECT_EQ(weapons->GetWeaponByUID(w)->TurretSlotID, -1);
    EXPECT_EQ(player->GetWeaponWithUID(w), nullptr);
    EXPECT_EQ(shields->GetShieldByUID(s)->playerShipType, ShipType::None);
    // A removed drone loses its equipped flag and its slot but not its ship, so its ship alone
    // does not tell whether it is mounted.
    const DroneIngameData& drone = *drones->GetDroneByUID(d);
    EXPECT_FALSE(drone.isEquiped);
    EXPECT_EQ(drone.droneSlotID, -1);
    EXPECT_EQ(drone.playerShipType, ShipType::Ship0);
    // The gun has left the player's list already, but the drone and shield objects are counted
    // after one frame, when their removal has taken effect.
    engine::Runtime::RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(drones->PlayerDronesParent->transform().childCount(), 0);
    EXPECT_EQ(Child("ShieldParent")->childCount(), 0);
    // The counter is a local of this test, so the hub has to let go of it before the test returns.
    hub->RecalcActiveShipStats.Unsubscribe(&counter, &Counter::Count);
}

TEST_F(EquipmentInventoryTest, ADroneSitsAtItsOffsetOrAtItsSlotsPlaceAndASlotWithoutAPlaceIsReported) {
    // The table below reads position 1, which needs at least two entries.
    ASSERT_GE(drones->DronePositions.size(), 2u);
    struct Case {
        engine::Vector3 offset;
        int slot;
        engine::Vector3 expected;
        bool reported;
    };
    const engine::Vector3 custom{0.3f, -0.7f, 0.0f};
    const int beyond = static_cast<int>(drones->DronePositions.size());
    // A zero offset means that the slot decides: slot 1 gives DronePositions[1]. With an offset of
    // (0.3, -0.7) in the same slot the offset wins. The index equal to the list's size has no
    // place, so the drone stays at zero and an error is logged; it is still created.
    for (const Case c : {Case{{0, 0, 0}, 1, drones->DronePositions[1], false}, Case{custom, 1, custom, false},
                         Case{{0, 0, 0}, beyond, {0, 0, 0}, true}}) {
        SCOPED_TRACE(c.slot);
        std::optional<DroneIngameData> d = drones->CreateDroneIngameDatafromPrefabIndex(0);
        d->positionOffset = c.offset;
        d->droneSlotID = c.slot;
        engine::ScopedLogCapture log(true);
        engine::GameObject* drone =
            drones->InstantiateDronePrefab(*d, DroneController::PlayerOwner, &ship->transform());
        ASSERT_NE(drone, nullptr);
        const auto* controller = drone->GetComponent<DroneController>();
        EXPECT_FLOAT_EQ(controller->PositionOffset.x, c.expected.x);
        EXPECT_FLOAT_EQ(controller->PositionOffset.y, c.expected.y);
        EXPECT_EQ(log.Contains(LogType::Error, "has no drone position"), c.reported);
        EXPECT_EQ(drone->name(), d->itemUID);
        EXPECT_EQ(drone->transform().parent(), &drones->PlayerDronesParent->transform());
    }
}

TEST_F(EquipmentInventoryTest, ADroneOfAnotherKindIsRefusedAfterItsFireAngleWasWritten) {
    const std::string d = AddDrone(0);
    drones->AssignDroneFromListToDroneSlot(d, 0);
    Corvane::NormalWeapon* gun = drones->GetCorvanePlayerDroneWeaponWithID(d);
    ASSERT_NE(gun, nullptr);
    auto* path = dynamic_cast<Corvane::PlayerPathWeapon*>(gun);
    // A copy with another kind, so the mounted drone's own record keeps its type, angle and
    // damage.
    DroneIngameData other = *drones->GetDroneByUID(d);
    other.itemType = ItemType::UtilityDrone;
    other.fireAngle = 40;
    other.globalDamage = 99.0f;
    // Read before the transfer. The call writes the angle of 40 first and then refuses the kind,
    // so the damage must keep this value and not become 99.
    const float before = path->Stages.Damage;
    engine::ScopedLogCapture log(true);
    DroneManager::TransferDroneStatsToDroneWeaponInstance(*gun, other);
    EXPECT_TRUE(log.Contains(LogType::Error, "DroneTypeNotHandled"));
    EXPECT_FLOAT_EQ(drones->FindPlayerDrone(d)->GetComponent<DroneController>()->CurrentFireAngle(), 40.0f);
    EXPECT_FLOAT_EQ(path->Stages.Damage, before);
}

TEST_F(EquipmentInventoryTest, SlotQueriesGoInInventoryOrderAndOnlyTheDroneQueryAsksForEquipped) {
    const std::string first = AddWeapon(0);
    const std::string second = AddWeapon(1);
    // The slot is written to the second weapon first, so that finding the first one shows the
    // inventory's order and not the order of these writes. Neither weapon is marked as equipped,
    // which the weapon query does not mind.
    for (const std::string& uid : {second, first}) {
        WeaponIngameData& w = *weapons->GetWeaponByUID(uid);
        w.playerShipType = ShipType::Ship0;
        w.TurretSlotID = 1;
    }
    EXPECT_EQ(weapons->GetWeaponofActiveShipSlot(1), weapons->GetWeaponByUID(first));

    const std::string d = AddDrone(0);
    DroneIngameData& drone = *drones->GetDroneByUID(d);
    drone.playerShipType = ShipType::Ship0;
    drone.droneSlotID = 0;
    // Ship and slot match already, yet the drone is found only once its equipped flag is set.
    EXPECT_EQ(drones->GetDroneofActiveShipSlot(0), nullptr);
    drone.isEquiped = true;
    EXPECT_EQ(drones->GetDroneofActiveShipSlot(0), &drone);
}

TEST_F(EquipmentInventoryTest, AnInventoryIsSavedAsItsDictionaryAndRestoredInTheSameOrderWithoutComposites) {
    std::vector<std::string> uids;
    // Types 2, 0, 1 are not sorted, so a dictionary that reordered its entries by type would fail
    // the comparison of UIDs.
    for (int type : {2, 0, 1}) uids.push_back(AddWeapon(type));
    weapons->GetWeaponByUID(uids[1])->suffix1 = static_cast<ItemModType>(60);
    const nlohmann::ordered_json saved = engine::Json::ToValue(weapons->playerWeaponDict);
    ASSERT_TRUE(saved.contains("m_keys"));
    ASSERT_TRUE(saved.contains("m_values"));

    WeaponDataDict restored;
    ASSERT_TRUE(engine::Json::FromValue(saved, restored));
    weapons->playerWeaponDict = std::move(restored);
    std::vector<std::string> order;
    for (const auto& entry : weapons->playerWeaponDict) {
        order.push_back(entry.first);
        // The composite is not restored with the record. It stays null until
        // AttatchItemModsToWeapons builds it, so that call has to follow a load before composites
        // are used.
        EXPECT_EQ(entry.second.compositeRef, nullptr);
    }
    EXPECT_EQ(order, uids);
    EXPECT_EQ(weapons->GetWeaponByUID(uids[0])->baseWeaponType, 2);
    weapons->AttatchItemModsToWeapons();
    EXPECT_NE(weapons->GetWeaponByUID(uids[1])->compositeRef, nullptr);
}

TEST_F(EquipmentInventoryTest, ApplyingTheActiveShipRebuildsItsItemsAndResetsTheSelectedSlots) {
    const std::string w = AddWeapon(0);
    const std::string s = AddShield(0);
    // The fields are written directly and no slot is assigned, so no objects exist yet and
    // ApplyToPlayer has to build them from the records alone.
    WeaponIngameData& weapon = *weapons->GetWeaponByUID(w);
    weapon.playerShipType = ShipType::Ship0;
    weapon.TurretSlotID = 1;
    weapon.isEquiped = true;
    ShieldIngameData& shield = *shields->GetShieldByUID(s);
    shield.playerShipType = ShipType::Ship0;
    shield.ShieldSlotID = 0;
    shield.isEquiped = true;
    // Belongs to another ship and must not appear among the player's weapons. The reference to the
    // first weapon is not used from here on, because this addition may move it.
    const std::string elsewhere = AddWeapon(1);
    weapons->GetWeaponByUID(elsewhere)->playerShipType = ShipType::Ship1;
    // Both selections start away from 0, so the zeros below show a reset.
    data->gameData->SetActiveTurretSlot(2);
    data->gameData->SetActiveShieldSlot(1);

    ships->GetCurrenActiveShip()->ApplyToPlayer();
    ships->GetCurrenActiveShip()->ApplyToPlayer();  // twice: the first set is gone at once
    ASSERT_EQ(player->Weapons.size(), 1u);
    EXPECT_EQ(player->Weapons[0]->gameObject().name(), w);
    EXPECT_EQ(data->gameData->ActiveTurretSlot(), 0);
    EXPECT_EQ(data->gameData->ActiveShieldSlot(), 0);
    engine::Runtime::RunFrames(1, 1.0f / 60.0f);
    // One child each and not two: the objects of the first application are gone after this frame.
    EXPECT_EQ(Child("Weapons")->childCount(), 1);
    EXPECT_EQ(Child("ShieldParent")->childCount(), 1);
}

}  // namespace
