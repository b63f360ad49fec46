/*
 * Checks how a ship's defence rating and power are put together from its own attributes and from
 * the equipment assigned to it. An item counts only if it is equipped and belongs to this ship, so
 * the tests place high-valued items that fail one of the two conditions beside the ones that
 * count. Both calculations also store their results on the ship record.
 */
#include <gtest/gtest.h>

#include "game/data/EquipmentFixture.h"

namespace {

class ShipPowerTest : public EquipmentFixture {
protected:
    // The reference points at the stored shield, so the changes are seen by the rating
    // calculation.
    ShieldIngameData& Shield(float hitpoints, bool equipped, ShipType ship) {
        ShieldIngameData& s = *shields->GetShieldByUID(AddShield(0));
        s.GlobalHitpoints = hitpoints;
        s.isEquiped = equipped;
        s.playerShipType = ship;
        return s;
    }
    ShipIngameData& Ship() { return *ships->GetCurrenActiveShip(); }
};

// Shield hitpoints are truncated first: 100 + 50 from 50.7, times 1.15 for 15 points of
// resistance, is 172.5 and gives 172. Precision matters in the case without a shield: in double,
// 100 x 1.15 falls just below 115 and would truncate to 114, while float rounds it to 115.
TEST_F(ShipPowerTest, TheDefenceRatingCountsTheShieldsOfTheShipAndItsResistancesInSinglePrecision) {
    struct Case {
        const char* name;
        float maxHP;
        int plasma, lightning, explosive;
        bool withShield;
        int expected;
    };
    for (const Case c :
         {Case{"the example: (100 + 50) x 1.15", 100.0f, 10, 0, 5, true, 172},
          Case{"no shield", 100.0f, 10, 0, 5, false, 115}, Case{"no resistances", 80.0f, 0, 0, 0, true, 130},
          Case{"negative resistances", 100.0f, -20, 0, 0, true, 120}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's shields, which would otherwise add to this case's sum.
        shields->playerShieldDict.Clear();
        if (c.withShield) Shield(50.7f, true, ShipType::Ship0);
        Shield(1000.0f, false, ShipType::Ship0);  // not equipped
        Shield(1000.0f, true, ShipType::Ship1);   // on another ship
        Ship().maxHP = c.maxHP;
        Ship().plasmaResistance = c.plasma;
        Ship().lightningResistance = c.lightning;
        Ship().explosiveResistance = c.explosive;
        EXPECT_EQ(Ship().CalcDefenseRating(), c.expected);
        EXPECT_EQ(Ship().defenseRating, c.expected);
    }
}

// Each item is truncated before summing: 12.9, 3.5 and 4.99 count as 12 + 3 + 4 = 19, whereas
// truncating their sum of 21.39 would give 21.
TEST_F(ShipPowerTest, PowerIsTheTruncatedDamagePerSecondOfTheShipsGunsAndDronesPlusItsDefence) {
    hub->OnRecalcActiveShipstats();  // a recalculation sets power to 0
    EXPECT_EQ(Ship().power, 0);
    for (float dps : {12.9f, 3.5f}) {
        WeaponIngameData& w = *weapons->GetWeaponByUID(AddWeapon(0));
        w.globalDamagePerSecond = dps;
        w.isEquiped = true;
        w.playerShipType = ShipType::Ship0;
    }
    WeaponIngameData& elsewhere = *weapons->GetWeaponByUID(AddWeapon(0));
    elsewhere.globalDamagePerSecond = 500.0f;
    elsewhere.isEquiped = true;
    elsewhere.playerShipType = ShipType::Ship1;
    DroneIngameData& d = *drones->GetDroneByUID(AddDrone(0));
    d.globalDamagePerSecond = 4.99f;
    d.isEquiped = true;
    d.playerShipType = ShipType::Ship0;
    Ship().maxHP = 100.0f;
    // Without resistances or shields the defence part equals maxHP, so 19 + 100 gives 119.
    Ship().plasmaResistance = Ship().lightningResistance = Ship().explosiveResistance = 0;
    EXPECT_EQ(Ship().CalcPower(), 12 + 3 + 4 + 100);
    EXPECT_EQ(Ship().combinedDPS, 19);
    EXPECT_EQ(Ship().power, 119);
}

}  // namespace
