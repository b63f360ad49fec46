#include <gtest/gtest.h>

#include <cstdlib>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

namespace {

// A program may end with objects still in its scenes: their destruction at exit must not touch
// the object table after it is gone (the sanitizer run reports that as a use after free).
TEST(ObjectExitDeathTest, ExitingWithLiveObjectsEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::Runtime::Reset();
            auto* go = engine::GameObject::Create("left behind");
            go->AddComponent<engine::EmptyComponent>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
