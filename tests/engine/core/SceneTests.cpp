// Scene registry, single and additive loads (also asynchronous), and merging.
#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Registers three small scenes by index, name and builder function, loads them and looks up the
// objects their builders made. A load is requested first and its result is read after frames have
// run. The marker component counts its Start calls, which shows whether an object was started once
// or started again. The runtime and the scene registry are both emptied after each test.
class Marker : public Component {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneManager::RegisterScene(0, "StartScreen",
                                    [](Scene&) { GameObject::Create("title")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(1, "MainScene",
                                    [](Scene&) { GameObject::Create("hub")->AddComponent<Marker>(); });
        SceneManager::RegisterScene(2, "Level", [](Scene&) {
            GameObject* field = GameObject::Create("field");
            GameObject::Create("ship", &field->transform())->AddComponent<Marker>();
        });
    }
    void TearDown() override {
        Runtime::Reset();
        SceneManager::ClearRegistry();
    }
};

TEST_F(SceneTest, SingleLoadReplacesTheLoadedScenes) {
    SceneManager::LoadScene(0);
    Runtime::RunFrames(1);
    ASSERT_NE(FindGameObject("title"), nullptr);
    SceneManager::LoadScene("MainScene");
    Runtime::RunFrames(1);
    EXPECT_EQ(FindGameObject("title"), nullptr);
    EXPECT_NE(FindGameObject("hub"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthersAndMergeMovesObjects) {
    SceneManager::LoadScene(1);
    Runtime::RunFrames(1);
    auto op = SceneManager::LoadSceneAsync(2, LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());  // never inside the call
    // The predicate ends the run as soon as the load is done, and 10 bounds the wait so that a
    // load that never finishes fails the test.
    ASSERT_TRUE(Runtime::RunUntil([&] { return op->isDone(); }, 10));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(FindGameObject("hub"), nullptr);
    GameObject* ship = FindGameObject("field/ship");
    ASSERT_NE(ship, nullptr);
    // One more frame gives the newly loaded ship time to have its Start called.
    Runtime::RunFrames(1);
    EXPECT_EQ(ship->GetComponent<Marker>()->starts, 1);

    Scene* level = SceneManager::GetSceneByBuildIndex(2);
    Scene& main = *SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    Ref<GameObject> shipRef = ship;
    SceneManager::MergeScenes(*level, main);
    Runtime::RunFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    ASSERT_TRUE(shipRef);  // moved, not destroyed
    EXPECT_EQ(&shipRef->scene(), &main);
    EXPECT_EQ(shipRef->GetComponent<Marker>()->starts, 1);  // a merge does not restart anything
    // The two roots are hub and field. The ship came along as a child of field and is not counted.
    EXPECT_EQ(main.rootCount(), 2);
}

TEST_F(SceneTest, SceneLoadedIsRaisedAfterTheObjectsAwoke) {
    int raised = 0;
    bool hubThere = false;
    SceneManager::sceneLoaded().AddListener(nullptr, [&](Scene& s, LoadSceneMode mode) {
        ++raised;
        // The lookup is made inside the listener, since one made after the frame could not tell
        // whether the hub existed when the event was raised.
        hubThere =
            s.name() == "MainScene" && FindGameObject("hub") != nullptr && mode == LoadSceneMode::Single;
    });
    SceneManager::LoadScene(1);
    Runtime::RunFrames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(hubThere);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene(1);
    Runtime::RunFrames(1);
    ScopedLogCapture log(true);
    SceneManager::LoadScene(42);
    SceneManager::LoadScene("Nowhere");
    Runtime::RunFrames(1);
    // One error comes from the unknown index and one from the unknown name.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_NE(FindGameObject("hub"), nullptr);
}

}  // namespace
