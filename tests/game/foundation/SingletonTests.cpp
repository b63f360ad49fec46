/*
 * Compares two kinds of singleton component. The plain one registers itself on creation, is absent
 * until somebody creates it, and leaves a duplicate alive but unregistered. The Corvane one
 * creates its object on first use, removes a duplicate component, and in its persistent form
 * outlives scene loads. The slots are static per class while the components belong to the runtime,
 * so the fixture resets the runtime around each test.
 */
#include "foundation/CorvaneSingleton.h"
#include "foundation/Singleton.h"

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/World.h>

using engine::GameObject;
using engine::LogType;
using engine::Runtime;
using engine::SceneManager;

namespace {

// A manager with creation work of its own, which runs after the base registration.
class TestManager : public Singleton<TestManager> {
public:
    bool sawItselfRegistered = false;
    void Awake() override {
        // The base has to run first, as it fills the slot that the next line compares with. In the
        // opposite order the flag would stay false.
        Singleton<TestManager>::Awake();
        sawItselfRegistered = Instance() == this;
    }
};
class OtherManager : public Singleton<OtherManager> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(SingletonTest, AManagerIsAbsentUntilCreatedAndEachClassHasItsOwnSlot) {
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::IsInitialized());

    auto* first = GameObject::Create("Managers")->AddComponent<TestManager>();
    // No frame has run yet: on an active object AddComponent wakes the component at once, so it is
    // registered when the call returns.
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_TRUE(first->sawItselfRegistered);
    EXPECT_FALSE(OtherManager::IsInitialized());
}

TEST_F(SingletonTest, ASecondManagerIsReportedAndLeftUnregisteredAndTheSlotEmptiesWithTheFirst) {
    engine::ScopedLogCapture log(true);
    auto* first = GameObject::Create("A")->AddComponent<TestManager>();
    auto* second = GameObject::Create("B")->AddComponent<TestManager>();

    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "Singleton trying to instantiate a second time"));
    EXPECT_EQ(TestManager::Instance(), first);
    // The duplicate is neither destroyed nor disabled.
    EXPECT_TRUE(second->enabled());
    // The duplicate's own creation step did run, but Instance() returned the first manager, so its
    // flag is false.
    EXPECT_FALSE(second->sawItselfRegistered);

    // Removing the duplicate must not clear the slot, which belongs to the first. Destruction
    // takes effect when a frame runs, hence the single frame before each check.
    engine::Destroy(static_cast<engine::Component*>(second));
    Runtime::RunFrames(1);
    EXPECT_EQ(TestManager::Instance(), first);

    // Created while the first still holds the slot, so this one stays unregistered as well.
    auto* third = GameObject::Create("C")->AddComponent<TestManager>();
    engine::Destroy(first->gameObject());
    Runtime::RunFrames(1);
    // No promotion: the unregistered third manager does not take over.
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_FALSE(TestManager::IsInitialized());
    EXPECT_TRUE(engine::Object::IsAlive(third->id()));
}

TEST_F(SingletonTest, AManagerFreedWithItsSceneReadsAsAbsent) {
    GameObject::Create("A")->AddComponent<TestManager>();
    // Frees the manager without an explicit Destroy. The static slot must not go on handing out
    // the freed object.
    Runtime::Reset();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // A new scene's manager registers without a complaint about the old one.
    engine::ScopedLogCapture log(true);
    auto* fresh = GameObject::Create("B")->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), fresh);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// ---- framework singletons ----

class Zoom : public Corvane::Singleton<Zoom> {
public:
    int awakeCalls = 0;
    void Awake() override {
        Corvane::Singleton<Zoom>::Awake();
        ++awakeCalls;
    }
};
class Input : public Corvane::PersistentSingleton<Input> {};

// Reaches Zoom through Instance in its own creation step.
class ZoomUser : public engine::Component {
public:
    Zoom* seen = nullptr;
    void Awake() override { seen = Zoom::Instance(); }
};

size_t CountOf(const std::vector<Zoom*>& v) {
    return v.size();
}

TEST_F(SingletonTest, FrameworkInstanceCreatesExactlyOneObjectWhenNoneExists) {
    Zoom* made = Zoom::Instance();
    ASSERT_NE(made, nullptr);
    // The default name tells an object made by Instance() from one placed by a test.
    EXPECT_EQ(made->gameObject().name(), "New Game Object");
    EXPECT_EQ(Zoom::Instance(), made);
    EXPECT_EQ(CountOf(engine::FindObjectsOfType<Zoom>()), 1u);
    EXPECT_EQ(made->awakeCalls, 1);
}

TEST_F(SingletonTest, FrameworkInstanceFindsTheOneInTheScene) {
    auto* placed = GameObject::Create("Camera")->AddComponent<Zoom>();
    EXPECT_EQ(Zoom::Instance(), placed);
    EXPECT_EQ(CountOf(engine::FindObjectsOfType<Zoom>()), 1u);
}

TEST_F(SingletonTest, ASecondFrameworkSingletonRemovesOnlyItself) {
    auto* first = GameObject::Create("A")->AddComponent<Zoom>();
    GameObject* other = GameObject::Create("B");
    auto* bystander = other->AddComponent<engine::EmptyComponent>();
    auto* second = other->AddComponent<Zoom>();
    // A Ref turns false once its target is destroyed. The raw pointer would only dangle and could
    // not be asked.
    engine::Ref<Zoom> secondRef(second);

    Runtime::RunFrames(1);
    EXPECT_FALSE(secondRef);
    // Only the duplicate component goes; its object and the other component on it are left alone.
    EXPECT_TRUE(engine::Object::IsAlive(other->id()));
    EXPECT_TRUE(engine::Object::IsAlive(bystander->id()));
    EXPECT_EQ(Zoom::Instance(), first);
}

TEST_F(SingletonTest, AFrameworkSingletonReachedBeforeItsOwnAwakeStaysTheInstance) {
    GameObject* go = GameObject::Create("Level");
    // While the object is inactive, Awake is held back. Both components are therefore in place
    // before either wakes, in the order they were added.
    go->SetActive(false);
    auto* user = go->AddComponent<ZoomUser>();
    auto* zoom = go->AddComponent<Zoom>();
    go->SetActive(true);  // ZoomUser wakes first and looks Zoom up

    EXPECT_EQ(user->seen, zoom);
    // The lookup found the component before it had woken. Its own Awake must then recognise itself
    // in the slot and not take itself for a duplicate.
    EXPECT_EQ(zoom->awakeCalls, 1);
    Runtime::RunFrames(1);
    EXPECT_EQ(Zoom::Instance(), zoom);
    EXPECT_TRUE(engine::Object::IsAlive(zoom->id()));
    EXPECT_EQ(CountOf(engine::FindObjectsOfType<Zoom>()), 1u);
}

TEST_F(SingletonTest, AfterTheFrameworkInstanceIsDestroyedTheNextUseCreatesANewOne) {
    Zoom* first = Zoom::Instance();
    // The id is copied while the object lives. Ids are compared below because a new object may
    // reuse the old address.
    engine::ObjectId firstId = first->id();
    engine::Destroy(first->gameObject());
    Runtime::RunFrames(1);
    // IsInitialized() asks without creating anything, whereas Instance() would make a new object
    // and spoil the check.
    EXPECT_FALSE(Zoom::IsInitialized());

    Zoom* next = Zoom::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->id(), firstId);
}

TEST_F(SingletonTest, APersistentSingletonOutlivesASceneLoadAndANewOneThereRemovesItself) {
    int builds = 0;
    SceneManager::RegisterScene(0, "Start", [&](engine::Scene& scene) {
        ++builds;
        GameObject::CreateIn(scene, "Input")->AddComponent<Input>();
    });
    SceneManager::RegisterScene(1, "Main", [&](engine::Scene& scene) {
        ++builds;
        GameObject::CreateIn(scene, "Input again")->AddComponent<Input>();
    });
    SceneManager::LoadScene(0);
    Runtime::RunFrames(1);
    Input* kept = Input::Instance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->gameObject().name(), "Input");

    SceneManager::LoadScene(1);
    Runtime::RunFrames(2);
    // Both scenes really were built, so a second Input did exist for a moment. Without this, a
    // single Input would prove nothing.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Input::Instance(), kept);
    EXPECT_EQ(engine::FindObjectsOfType<Input>().size(), 1u);
    // The newcomer's object stays in the scene; it lost only the component.
    EXPECT_NE(engine::FindGameObject("Input again"), nullptr);
}

TEST_F(SingletonTest, APersistentSingletonCreatedOnFirstUseOutlivesASceneLoad) {
    SceneManager::RegisterScene(0, "Main", [](engine::Scene&) {});
    // Made before any scene is loaded, so it must be protected at creation and not only when
    // placed by a scene.
    Input* made = Input::Instance();
    ASSERT_NE(made, nullptr);
    SceneManager::LoadScene(0);
    Runtime::RunFrames(2);
    EXPECT_EQ(Input::Instance(), made);
}

}  // namespace
