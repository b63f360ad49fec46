#include <gtest/gtest.h>

#include <cstdlib>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>

namespace engine {
namespace {

// A program may end with objects still in its scenes: they are freed while the statics are torn down,
// which must not touch the object table after it is gone (the sanitizer run catches that).
TEST(ObjectExitDeathTest, ObjectsAliveAtExitAreFreedCleanly) {
    EXPECT_EXIT(
        {
            GameObject* go = GameObject::Create("left alive");
            go->AddComponent<EmptyComponent>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
