#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

int g_destroyed = 0;

class CountsDestroy : public Component {
public:
    void OnDestroy() override { ++g_destroyed; }
};

// Destroys another object when disabled, as a control does with the popup it opened.
class DestroysOnDisable : public Component {
public:
    Ref<GameObject> victim;
    void OnDisable() override {
        if (victim) Destroy(victim.get());
    }
};

}  // namespace

// While everything is torn down a Destroy takes effect at once; the teardown must not walk into the
// object that an OnDisable just freed, whether it was a sibling further on or a child.
TEST(Teardown, OnDisableThatDestroysAnotherObjectDuringResetIsSafe) {
    for (bool victimIsChild : {false, true}) {
        SCOPED_TRACE(victimIsChild ? "child" : "later sibling");
        Runtime::Reset();
        g_destroyed = 0;
        GameObject* root = GameObject::Create("Root");
        GameObject* owner = GameObject::Create("Owner", &root->transform());
        GameObject* victim =
            GameObject::Create("Victim", victimIsChild ? &owner->transform() : &root->transform());
        GameObject::Create("VictimChild", &victim->transform())->AddComponent<CountsDestroy>();
        victim->AddComponent<CountsDestroy>();
        owner->AddComponent<DestroysOnDisable>()->victim = victim;
        Runtime::Reset();
        EXPECT_EQ(g_destroyed, 2);
    }
}
