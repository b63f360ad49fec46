/*
 * Checks how EnemyDamageData and the weapon stages pass through JSON: which fields are written,
 * what a round trip restores, and that a damage type out of range makes the whole load fail.
 */
#include "corvane/agents/EnemyDamageData.h"

#include <gtest/gtest.h>

#include <engine/assets/Json.h>

#include "corvane/weapons/WeaponStageData.h"

using Corvane::DamageType;
using Corvane::EnemyDamageData;

namespace {

TEST(EnemyDamageDataTest, TheAuthoredFormLeavesOutThePopupValues) {
    EnemyDamageData d;
    d.explosiveResistance = 10;
    d.source = DamageType::Lightning;
    d.critMulti = 75;
    d.damageValueforPopup = 33;
    d.isCritForPopup = true;
    const nlohmann::ordered_json v = engine::Json::ToValue(d);
    EXPECT_FALSE(v.contains("damageValueforPopup"));
    EXPECT_FALSE(v.contains("isCritForPopup"));
    EXPECT_EQ(v["source"], 5);

    // The popup values are missing from the JSON, so the loaded record keeps its defaults of 0 and
    // false instead of 33 and true.
    EnemyDamageData loaded;
    ASSERT_TRUE(engine::Json::FromValue(v, loaded));
    EXPECT_EQ(loaded.explosiveResistance, 10);
    EXPECT_EQ(loaded.source, DamageType::Lightning);
    EXPECT_EQ(loaded.critMulti, 75.0f);
    EXPECT_EQ(loaded.damageValueforPopup, 0.0f);
    EXPECT_FALSE(loaded.isCritForPopup);
}

// A refused load leaves the target as it was: the valid plasmaResistance of 5 and BulletNum of 5
// aren't taken over, and the error names the bad field.
TEST(EnemyDamageDataTest, UnknownDamageTypesAreRefusedInRecordsAndStages) {
    EnemyDamageData d;
    const engine::JsonResult bad = engine::Json::FromJson(R"({"source": 8, "plasmaResistance": 5})", d);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("source"), std::string::npos);
    EXPECT_EQ(d.plasmaResistance, 0);

    Corvane::RadialWeaponStageData stage;
    EXPECT_FALSE(engine::Json::FromJson(R"({"damageType": -1, "BulletNum": 5})", stage));
    EXPECT_EQ(stage.BulletNum, 1);
    ASSERT_TRUE(engine::Json::FromJson(R"({"damageType": 6, "BulletNum": 5})", stage));
    EXPECT_EQ(stage.damageType, DamageType::Explosive);
    EXPECT_EQ(stage.BulletNum, 5);
}

}  // namespace
