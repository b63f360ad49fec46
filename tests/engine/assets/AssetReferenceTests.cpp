/*
 * Checks that an asset reference is a thin wrapper around a key and that JSON stores it as that
 * bare string. Records are written, compared as text and read back, then fed null and a wrong
 * type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <engine/assets/AssetReference.h>
#include <engine/assets/Json.h>

namespace reftest {

// Holds one reference directly and others in a list, so both ways of nesting are covered.
struct ShipModelData {
    engine::AssetReference model;
    std::vector<engine::AssetReference> extras;
};
ENGINE_SERIALIZE(ShipModelData, model, extras)

}  // namespace reftest

namespace {

using engine::AssetReference;
using engine::Json;
using reftest::ShipModelData;

TEST(AssetReference, EmptyReferenceNamesNothing) {
    EXPECT_FALSE(AssetReference().RuntimeKeyIsValid());
    EXPECT_TRUE(AssetReference("").empty());
    EXPECT_TRUE(AssetReference("Ships/Viper").RuntimeKeyIsValid());
    EXPECT_EQ(AssetReference("Ships/Viper").RuntimeKey(), "Ships/Viper");
}

TEST(AssetReference, TravelsAsItsKeyInRecords) {
    ShipModelData data{AssetReference("Ships/Viper"), {AssetReference("a"), AssetReference()}};
    const std::string text = Json::ToJson(data);
    // The empty reference is written as "" and not left out, so the list keeps its length and
    // order when read back.
    EXPECT_EQ(text, R"({"model":"Ships/Viper","extras":["a",""]})");
    ShipModelData read;
    ASSERT_TRUE(Json::FromJson(text, read));
    EXPECT_EQ(read.model, data.model);
    EXPECT_EQ(read.extras, data.extras);

    ShipModelData target{AssetReference("keep"), {}};
    ASSERT_TRUE(Json::FromJson(R"({"model":null})", target));
    EXPECT_TRUE(target.model.empty()) << "null is the empty reference";
    target.model = AssetReference("keep");
    const engine::JsonResult result = Json::FromJson(R"({"model":42})", target);
    EXPECT_EQ(result.error, "model: expected string, got number");
    // A value of the wrong type is an error and leaves the field as it was.
    EXPECT_EQ(target.model.RuntimeKey(), "keep");
}

}  // namespace
