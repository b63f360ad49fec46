/*
 * Supplies the validation rules for weapon, shield and drone stats. Each Rules() pairs the names
 * of the fields an asset must contain with a check that runs over the parsed record. A check stops
 * at the first broken rule and returns a failure tagged with the field, so the order of the tests
 * decides which error is reported.
 */
#include <cmath>
#include <string>
#include <utility>

#include "data/DroneStatsSO.h"
#include "data/ShieldStatsSO.h"
#include "data/WeaponStatsSO.h"

// The consistency checks of the item stats assets: known kinds and damage types, no negative numbers
// where a negative one would turn a stat around.
namespace {

using engine::JsonResult;

JsonResult Fail(const char* field, std::string message) {
    return std::move(JsonResult::Failure(std::move(message)).InField(field));
}

// The isfinite test is needed because positive infinity would pass v >= 0. NaN fails both tests,
// and 0 is accepted.
bool NonNegativeFinite(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

// The message prints the enum's number, since an unknown value has no name to show.
JsonResult CheckDamageType(const char* field, Corvane::DamageType type) {
    return Corvane::IsKnownDamageType(type)
               ? JsonResult::Success()
               : Fail(field, "unknown damage type " + std::to_string(static_cast<int>(type)));
}

}  // namespace

engine::DefinitionRegistry<WeaponStatsSO>::Rules WeaponStatsSO::Rules() {
    return {.mandatory = {"weaponType", "weaponName", "damageType", "itemType", "baseDmg", "baseFirerate",
                          "baseProjectileSpeed", "shopBaseCost"},
            .check = [](const WeaponStatsSO& s) -> JsonResult {
                if (s.weaponType < 0) return Fail("weaponType", "must not be negative");
                if (s.itemType != ItemType::ProjectileGun && s.itemType != ItemType::MissileLauncher)
                    return Fail("itemType", "a weapon is a projectile gun (0) or a missile launcher (1)");
                // The failure already carries its field name, so it is passed on unchanged.
                if (JsonResult r = CheckDamageType("damageType", s.damageType); !r) return r;
                if (s.baseDmg < 0) return Fail("baseDmg", "must not be negative");
                if (!NonNegativeFinite(s.baseFirerate))
                    return Fail("baseFirerate", "must be a number, 0 or more");
                // This field is absent from the mandatory list, so the test also covers whatever
                // value the record holds when the asset leaves it out.
                if (!NonNegativeFinite(s.baseCritChance))
                    return Fail("baseCritChance", "must be a number, 0 or more");
                if (s.shopBaseCost < 0) return Fail("shopBaseCost", "must not be negative");
                return JsonResult::Success();
            }};
}

engine::DefinitionRegistry<ShieldStatsSO>::Rules ShieldStatsSO::Rules() {
    return {.mandatory = {"ShieldType", "ShieldName", "BlockdamageType", "BaseShieldHP", "Radius",
                          "shopBaseCost"},
            .check = [](const ShieldStatsSO& s) -> JsonResult {
                if (s.ShieldType < 0) return Fail("ShieldType", "must not be negative");
                // The leading :: is needed because the class has a member called ItemType that
                // hides the enum of the same name.
                if (s.ItemType != ::ItemType::Shield) return Fail("ItemType", "a shield is item type 8");
                if (JsonResult r = CheckDamageType("BlockdamageType", s.BlockdamageType); !r) return r;
                // Both ends are allowed: 0 and 100 pass, 101 fails.
                if (s.BlockChance < 0 || s.BlockChance > 100)
                    return Fail("BlockChance", "must be a percentage");
                if (s.BaseShieldHP < 0) return Fail("BaseShieldHP", "must not be negative");
                if (!NonNegativeFinite(s.Radius)) return Fail("Radius", "must be a number, 0 or more");
                if (s.shopBaseCost < 0) return Fail("shopBaseCost", "must not be negative");
                return JsonResult::Success();
            }};
}

engine::DefinitionRegistry<DroneStatsSO>::Rules DroneStatsSO::Rules() {
    return {
        .mandatory = {"droneType", "droneName", "ItemType", "damageType", "baseSpeed", "shopBaseCost"},
        .check = [](const DroneStatsSO& s) -> JsonResult {
            if (s.droneType < 0) return Fail("droneType", "must not be negative");
            const bool utility = IsUtilityDroneType(s.droneType);
            // Comparing the two booleans enforces the rule in both directions. Drone type 15 with
            // item type 3 gives true != false and fails, and so does drone type 2 with item type
            // 5.
            if (utility != (s.ItemType == ::ItemType::UtilityDrone))
                return Fail("ItemType", "drone types 15 and 16, and only they, are utility drones (5)");
            // A utility drone that gets this far already has the right item type, so only the
            // other drones still need their two permitted kinds checked.
            if (!utility && s.ItemType != ::ItemType::AttackDrone && s.ItemType != ::ItemType::FiringDrone4)
                return Fail("ItemType", "a drone is item type 3, 4 or 5");
            if (JsonResult r = CheckDamageType("damageType", s.damageType); !r) return r;
            if (s.baseDamage < 0) return Fail("baseDamage", "must not be negative");
            if (!NonNegativeFinite(s.baseFirerate))
                return Fail("baseFirerate", "must be a number, 0 or more");
            if (s.shopBaseCost < 0) return Fail("shopBaseCost", "must not be negative");
            return JsonResult::Success();
        }};
}
