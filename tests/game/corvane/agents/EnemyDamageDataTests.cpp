#include "corvane/agents/EnemyDamageData.h"

#include <gtest/gtest.h>

#include <engine/assets/Json.h>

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

    EnemyDamageData loaded;
    ASSERT_TRUE(engine::Json::FromValue(v, loaded));
    EXPECT_EQ(loaded.explosiveResistance, 10);
    EXPECT_EQ(loaded.source, DamageType::Lightning);
    EXPECT_EQ(loaded.critMulti, 75.0f);
    EXPECT_EQ(loaded.damageValueforPopup, 0.0f);
    EXPECT_FALSE(loaded.isCritForPopup);
}

}  // namespace
