/*
 * Checks that a prefab whose builder throws or reports failure is not kept as a template, so the
 * next request runs the builder again. The fixture clears the registry and resets the runtime
 * around each test. Each builder counts its calls in a captured local, and that count shows
 * whether a template was kept. The failures are logged, so a log capture must be in place before
 * the prefab is requested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Prefabs;
using engine::ScopedLogCapture;

class Mine : public engine::Component {};

class PrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Prefabs::Clear();
    }
    void TearDown() override {
        Prefabs::Clear();
        engine::Runtime::Reset();
    }
};

TEST_F(PrefabsTest, ThrowingBuilderLeavesNoHalfBuiltTemplate) {
    int calls = 0;
    Prefabs::Register("Fragile", [&calls](GameObject& root) {
        ++calls;
        root.AddComponent<Mine>();
        throw std::runtime_error("no sprite");
    });
    ScopedLogCapture log(true);
    EXPECT_EQ(Prefabs::Instantiate("Fragile"), nullptr);
    EXPECT_EQ(Prefabs::Instantiate("Fragile"), nullptr);
    EXPECT_EQ(calls, 2) << "nothing half-built was kept as the template";
    EXPECT_TRUE(log.Contains(LogType::Exception, "no sprite"));
}

TEST_F(PrefabsTest, CheckedBuilderThatFailsIsRetried) {
    bool ready = false;
    int calls = 0;
    Prefabs::RegisterChecked("Late", [&](GameObject& root) {
        ++calls;
        root.AddComponent<Mine>();
        // Returns false on the first call, after Mine was already added, and true on the second.
        return ready;
    });
    ScopedLogCapture log(true);
    EXPECT_EQ(Prefabs::Get("Late"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "The prefab 'Late' could not be built"));
    ready = true;
    GameObject* copy = Prefabs::Instantiate("Late");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<Mine>(), nullptr);
    EXPECT_EQ(calls, 2);
}

}  // namespace
