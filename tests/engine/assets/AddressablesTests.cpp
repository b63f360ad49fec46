/*
 * Drives asynchronous asset loads and instancing frame by frame and checks when they complete,
 * what they hand out and when the assets are given back. A request returns a handle at once,
 * Runtime::RunFrames moves the work on, and the outcome is then read from the handle or a
 * completion callback. Loads of one key share one asset, which stays counted until its last holder
 * lets go, so many tests end by checking LoadedAssetCount. The runtime, the prefab table and the
 * loaders are shared by the whole process, which is why the fixture resets state around the tests
 * and a test that plugs in a loader takes it out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <engine/assets/Addressables.h>
#include <engine/assets/Resources.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "engine/assets/AssetTestData.h"

namespace addrtest {

// Records that Awake ran, so a test can tell a live instance from one that was merely built. It
// also serves as a callback owner that can be destroyed.
class Blast : public engine::Component {
public:
    bool awoke = false;
    void Awake() override { awoke = true; }
};

// A kind the engine does not know: only a plugged-in loader can make it.
struct Texture {
    // Holds the key the loader was asked for, which lets a test see which request made the object.
    std::string file;
};

// Starts a load from inside the frame, in Start or in Update, to show it never completes in that frame.
class Requester : public engine::Component {
public:
    // Start reads this, so it must be set after AddComponent and before the next frame runs.
    bool fromStart = true;
    // Zero means that no request was made yet. Update relies on this to ask once and not again in
    // later frames.
    std::uint64_t requestFrame = 0;
    std::uint64_t completionFrame = 0;
    engine::AsyncOperationHandle<engine::GameObject> handle;

    void Start() override {
        if (fromStart) Request();
    }
    void Update() override {
        if (!fromStart && requestFrame == 0) Request();
    }

private:
    void Request() {
        requestFrame = engine::Time::frameCount();
        handle =
            engine::Addressables::LoadAssetAsync<engine::GameObject>(engine::AssetReference("Explosion"));
        // Passing the component as owner ties the callback to its life: the lambda writes through
        // this, which would dangle if it ran after the component was destroyed.
        handle.Completed(*this, [this](auto) { completionFrame = engine::Time::frameCount(); });
    }
};

}  // namespace addrtest

namespace {

using addrtest::Blast;
using addrtest::Texture;
using assettest::FixtureRoot;
using assettest::ScopedDataRoot;
using assettest::WeaponStats;
using engine::Addressables;
using engine::AssetReference;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::GameObject;
using engine::LogType;
using engine::Prefabs;
using engine::Runtime;
using engine::ScopedLogCapture;
using engine::Vector3;

class AddressablesTest : public ::testing::Test {
protected:
    // The template gets an offset and a scale that differ from the defaults, so an instance that
    // loses its local placement shows up in a comparison.
    void SetUp() override {
        Runtime::Reset();
        Prefabs::Clear();
        Prefabs::Register("Explosion", [](GameObject& root) {
            root.AddComponent<Blast>();
            root.transform().SetLocalPosition({0, 0.35f, 0});
            root.transform().SetLocalScale({2, 2, 2});
        });
    }
    void TearDown() override {
        Prefabs::Clear();
        Runtime::Reset();
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so the fixture
    // data folder applies to the entire test.
    ScopedDataRoot dataRoot_{FixtureRoot()};
};

TEST_F(AddressablesTest, LoadCompletesOnTheNextFrameNeverInsideTheCall) {
    int calls = 0;
    std::uint64_t completedIn = 0;
    auto handle = Addressables::LoadAssetAsync<GameObject>(AssetReference("Explosion"));
    handle.Completed([&](AsyncOperationHandle<GameObject> done) {
        ++calls;
        completedIn = engine::Time::frameCount();
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
        // A loaded prefab is the registered template itself and not a copy, hence the pointer
        // comparison.
        EXPECT_EQ(done.Result(), Prefabs::Get("Explosion"));
    });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(calls, 0);
    // Read before the frame runs: a request made between frames completes in the frame with the
    // next number.
    const std::uint64_t requestedBefore = engine::Time::frameCount();
    Runtime::RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completedIn, requestedBefore + 1);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Result(), Prefabs::Get("Explosion"));
    Runtime::RunFrames(3);
    EXPECT_EQ(calls, 1) << "a completion callback runs once";
}

TEST_F(AddressablesTest, RequestsMadeDuringAFrameCompleteInALaterOne) {
    for (bool fromStart : {true, false}) {
        auto* requester = GameObject::Create("Requester")->AddComponent<addrtest::Requester>();
        requester->fromStart = fromStart;
        // Three frames leave room for Start or Update to make the request in one frame and for the
        // completion to arrive in the next.
        Runtime::RunFrames(3);
        ASSERT_NE(requester->requestFrame, 0u) << "fromStart=" << fromStart;
        EXPECT_EQ(requester->completionFrame, requester->requestFrame + 1) << "fromStart=" << fromStart;
    }
}

TEST_F(AddressablesTest, TestSwitchDelaysCompletionBySetFrames) {
    for (int delay : {1, 3, 5}) {
        Addressables::SetLoadDelayFrames(delay);
        auto handle = Addressables::LoadAssetAsync<GameObject>("Explosion");
        // Stops one frame short of the delay. With a delay of 3, two frames leave the load pending
        // and the third finishes it; with a delay of 1, no frame runs here.
        Runtime::RunFrames(delay - 1);
        EXPECT_FALSE(handle.IsDone()) << "delay " << delay;
        Runtime::RunFrames(1);
        EXPECT_TRUE(handle.IsDone()) << "delay " << delay;
        // The next round loads the same key, so letting go here makes it start without an asset
        // still held from this one.
        handle.Release();
    }
    Runtime::Reset();
    EXPECT_EQ(Addressables::LoadDelayFrames(), 1) << "a reset goes back to the next frame";
}

TEST_F(AddressablesTest, JsonAssetsLoadByPathAndAreSharedUntilTheLastRelease) {
    auto first = Addressables::LoadAssetAsync<WeaponStats>("ScriptableObjects/WeaponStats/Projectile/Laser");
    // The same key once as plain text and once as an AssetReference: both must lead to the same
    // shared object.
    auto second = Addressables::LoadAssetAsync<WeaponStats>(
        AssetReference("ScriptableObjects/WeaponStats/Projectile/Laser"));
    Runtime::RunFrames(1);
    ASSERT_EQ(first.Status(), AsyncOperationStatus::Succeeded) << first.Error();
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result()->baseDmg, 12);
    EXPECT_EQ(first.Result(), second.Result()) << "one key, one asset";
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1u);
    // Releasing makes this handle invalid and its result null at once, while the asset itself
    // stays until the second holder releases it.
    Addressables::Release(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(second.Result()->baseDmg, 12) << "still held by the other load";
    second.Release();
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
}

TEST_F(AddressablesTest, FailingLoadsAreReportedAsFailures) {
    struct Case {
        const char* what;
        // A handle's type depends on the asset kind, so there is one slot per kind. A row fills a
        // single slot and leaves the others empty, and the loop skips the empty ones.
        std::function<AsyncOperationHandle<GameObject>()> gameObject;
        std::function<AsyncOperationHandle<WeaponStats>()> json;
        std::function<AsyncOperationHandle<Texture>()> texture;
        const char* error;
    };
    const Case cases[] = {
        {"unknown prefab",
         [] { return Addressables::LoadAssetAsync<GameObject>("NoSuchPrefab"); },
         {},
         {},
         "cannot load GameObject 'NoSuchPrefab': no prefab of that name is registered"},
        {"empty reference",
         [] { return Addressables::LoadAssetAsync<GameObject>(AssetReference()); },
         {},
         {},
         "cannot load GameObject '': the asset reference is empty"},
        {"empty instance",
         [] { return Addressables::InstantiateAsync(AssetReference()); },
         {},
         {},
         "cannot instantiate GameObject '': the asset reference is empty"},
        {"bad json",
         {},
         [] { return Addressables::LoadAssetAsync<WeaponStats>("Broken/WrongType"); },
         {},
         "Broken/WrongType.json: baseDmg: expected integer, got string"},
        {"missing json",
         {},
         [] { return Addressables::LoadAssetAsync<WeaponStats>("Nope/Nothing"); },
         {},
         "Nope/Nothing.json: no such asset file"},
        {"no loader",
         {},
         {},
         [] { return Addressables::LoadAssetAsync<Texture>("ship.svg"); },
         "cannot load Texture 'ship.svg': no loader handles this kind of asset"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the count of exactly one error from including messages
        // of earlier rows.
        ScopedLogCapture log(true);
        bool called = false;
        AsyncOperationStatus status = AsyncOperationStatus::None;
        std::string error;
        // Generic because the three slots return different handle types. The callback has to be
        // added before the frame runs, and it copies the outcome out because the handle is
        // released at the end.
        auto check = [&](const auto& handle) {
            handle.Completed([&](auto done) {
                called = true;
                status = done.Status();
                error = done.Error();
                EXPECT_EQ(done.Result(), nullptr) << c.what;
            });
            Runtime::RunFrames(1);
            EXPECT_TRUE(handle.IsValid()) << "a failed operation still needs its release: " << c.what;
            handle.Release();
        };
        if (c.gameObject) check(c.gameObject());
        if (c.json) check(c.json());
        if (c.texture) check(c.texture());
        EXPECT_TRUE(called) << c.what;
        EXPECT_EQ(status, AsyncOperationStatus::Failed) << c.what;
        // Looks for the text inside the message instead of comparing the whole, since a JSON error
        // may carry more around it, such as the folder in front of the file name.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.what;
    }
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
}

TEST_F(AddressablesTest, InstanceUnderAParentKeepsItsLocalPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    // The holder is moved and turned so that local and world placement cannot be confused: an
    // instance with the local offset 0.35 ends up near x = 10, one that keeps its world placement
    // stays near the origin.
    holder->transform().SetPosition({10, 0, 0});
    holder->transform().SetEulerAngles({0, 0, 90});
    auto local = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
    // The last argument asks for the template's world placement to be kept, so the local position
    // under the holder is worked out from it.
    auto world = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform(), true);
    EXPECT_EQ(holder->transform().childCount(), 0) << "nothing is made inside the call";
    Runtime::RunFrames(1);
    GameObject* instance = local.Result();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->transform().parent(), &holder->transform());
    EXPECT_EQ(instance->name(), "Explosion(Clone)");
    EXPECT_EQ(instance->transform().localPosition(), (Vector3{0, 0.35f, 0}));
    EXPECT_EQ(instance->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(instance->GetComponent<Blast>()->awoke);
    ASSERT_NE(world.Result(), nullptr);
    EXPECT_EQ(world.Result()->transform().parent(), &holder->transform());
    EXPECT_LT((world.Result()->transform().position() - Vector3{0, 0.35f, 0}).magnitude(), 1e-5f)
        << "world placement kept when asked";
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1u) << "both copies share one template";
}

TEST_F(AddressablesTest, ReleasingInstancesDestroysThemAndGivesTheTemplateBack) {
    GameObject* holder = GameObject::Create("Holder");
    auto instancing = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
    // A second, separate hold on the same template. It must outlive the release of both copies
    // below, so the count stays at 1 until preload itself is released.
    auto preload = Addressables::LoadAssetAsync<GameObject>(AssetReference("Explosion"));
    Runtime::RunFrames(1);
    // The objects are destroyed further down, where a raw pointer would dangle; a Ref turns false
    // instead and can still be tested.
    engine::Ref<GameObject> instance = instancing.Result();
    // This copy has no load operation behind it. ReleaseInstance still accepts and destroys it,
    // but there is no hold on the template to give back.
    engine::Ref<GameObject> plainCopy = engine::Instantiate(*preload.Result(), &holder->transform());
    ASSERT_TRUE(instance);
    ASSERT_TRUE(plainCopy);

    EXPECT_TRUE(Addressables::ReleaseInstance(instance.get()));
    EXPECT_TRUE(Addressables::ReleaseInstance(plainCopy.get()));
    // The handle turns invalid at once, although the object itself lives on until the frame ends.
    EXPECT_FALSE(instancing.IsValid());
    Runtime::RunFrames(1);
    EXPECT_FALSE(instance) << "destroyed at the end of the frame";
    EXPECT_FALSE(plainCopy);
    EXPECT_EQ(holder->transform().childCount(), 0);
    EXPECT_TRUE(preload.IsValid()) << "releasing a plain copy leaves the preload alone";
    EXPECT_EQ(preload.Result(), Prefabs::Get("Explosion"));
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1u);
    // Null and an instance that is already gone both give false, so a caller can tell that nothing
    // was released.
    EXPECT_FALSE(Addressables::ReleaseInstance(nullptr));
    EXPECT_FALSE(Addressables::ReleaseInstance(instance.get()));

    // Releasing the instancing handle itself also takes the instance away.
    auto again = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
    Runtime::RunFrames(1);
    engine::Ref<GameObject> second = again.Result();
    again.Release();
    again.Release();  // twice is harmless
    // Destruction waits for the end of a frame, so one must run before the Ref reads as empty.
    Runtime::RunFrames(1);
    EXPECT_FALSE(second);
    preload.Release();
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
}

TEST_F(AddressablesTest, ReleasingAPendingOperationCancelsIt) {
    GameObject* holder = GameObject::Create("Holder");
    bool called = false;
    auto handle = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
    handle.Completed([&](auto) { called = true; });
    EXPECT_EQ(Addressables::PendingCount(), 1u);
    handle.Release();
    // Cancelling takes effect inside Release, without waiting for a frame. The frames that follow
    // show that neither the callback nor the instance turns up late.
    EXPECT_EQ(Addressables::PendingCount(), 0u);
    Runtime::RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(holder->transform().childCount(), 0);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
}

TEST_F(AddressablesTest, ParentGoneBeforeCompletionFailsWithoutAnOrphan) {
    // Destroyed and gone before the load is due, or still being destroyed in that frame (here through its
    // own parent): either way nothing is made.
    for (int delay : {3, 1}) {
        GameObject* grandParent = GameObject::Create("Ship");
        GameObject* holder = GameObject::Create("Holder", &grandParent->transform());
        Addressables::SetLoadDelayFrames(delay);
        auto handle = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
        // The request is already pending here, so the missing parent is noticed at completion.
        // That is also why the log capture can start after the request but must start before the
        // frames run.
        engine::Destroy(grandParent);
        ScopedLogCapture log(true);
        Runtime::RunFrames(3);
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed) << "delay " << delay;
        EXPECT_TRUE(log.Contains(LogType::Error, "its parent was destroyed before the instance was made"));
        EXPECT_EQ(engine::FindGameObject("Explosion(Clone)"), nullptr);
        EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
        handle.Release();
    }
}

TEST_F(AddressablesTest, InstanceDestroyedWithItsParentGivesItsTemplateBack) {
    GameObject* holder = GameObject::Create("Holder");
    auto handle = Addressables::InstantiateAsync(AssetReference("Explosion"), &holder->transform());
    Runtime::RunFrames(1);
    ASSERT_NE(handle.Result(), nullptr);
    engine::Destroy(holder);
    Runtime::RunFrames(2);
    // The handle was not released, yet its result reads null because the instance is gone. The
    // hold on the template went with the instance, so the count is 0 before the handle's own
    // release.
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
    EXPECT_FALSE(Addressables::ReleaseInstance(handle.Result()));
    handle.Release();
}

TEST_F(AddressablesTest, CallbacksAddedLateOrForAGoneOwnerBehave) {
    auto handle = Addressables::LoadAssetAsync<GameObject>("Explosion");
    Runtime::RunFrames(1);
    bool late = false;
    // The load is already done, so this callback is queued for the following frame. Callers can
    // thus rely on the code after Completed running first in both cases.
    handle.Completed([&](auto) { late = true; });
    EXPECT_FALSE(late) << "never inside the call, even when already done";
    Runtime::RunFrames(1);
    EXPECT_TRUE(late);

    auto* owner = GameObject::Create("Owner")->AddComponent<Blast>();
    bool ownerCalled = false;
    // Two frames: a destroyed owner still gets the callbacks of the frame in which it was destroyed.
    Addressables::SetLoadDelayFrames(2);
    auto pending = Addressables::LoadAssetAsync<GameObject>("Explosion");
    // A load takes its delay when it starts, so pending keeps its two frames although the setting
    // goes back to 1 here.
    Addressables::SetLoadDelayFrames(1);
    pending.Completed(*owner, [&](auto) { ownerCalled = true; });
    engine::Destroy(owner->gameObject());
    Runtime::RunFrames(2);
    // The load still completes without its owner; what is dropped is the callback alone.
    EXPECT_TRUE(pending.IsDone());
    EXPECT_FALSE(ownerCalled) << "the owner was destroyed before completion";

    // A callback that releases its own operation stops the ones after it.
    auto released = Addressables::LoadAssetAsync<GameObject>("Explosion");
    int after = 0;
    // The callback's handle stands for the same operation as released, so releasing the one makes
    // the other invalid too.
    released.Completed([](auto self) { self.Release(); });
    released.Completed([&](auto) { ++after; });
    Runtime::RunFrames(1);
    EXPECT_FALSE(released.IsValid());
    EXPECT_EQ(after, 0);
}

TEST_F(AddressablesTest, SurvivesRuntimeReset) {
    auto before = Addressables::LoadAssetAsync<GameObject>("Explosion");
    Runtime::Reset();
    EXPECT_FALSE(before.IsValid()) << "a reset drops every operation";
    // Two rounds show that loading works after a reset more than once. The prefab is registered
    // anew in each round, before the load that needs it.
    for (int round = 0; round < 2; ++round) {
        Prefabs::Register("Explosion", [](GameObject& root) { root.AddComponent<Blast>(); });
        auto after = Addressables::LoadAssetAsync<GameObject>("Explosion");
        Runtime::RunFrames(1);
        EXPECT_EQ(after.Status(), AsyncOperationStatus::Succeeded) << "round " << round;
        Runtime::Reset();
    }
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0u);
}

TEST_F(AddressablesTest, ReplacedTemplateNeverReadsAsAStalePointer) {
    auto old = Addressables::LoadAssetAsync<GameObject>("Explosion");
    Runtime::RunFrames(1);
    ASSERT_NE(old.Result(), nullptr);
    // Registering a name again replaces its template. The old handle must then read null and not
    // point at the destroyed object, while a fresh load finds the new one.
    Prefabs::Register("Explosion", [](GameObject& root) { root.AddComponent<Blast>(); });
    Runtime::RunFrames(1);
    EXPECT_EQ(old.Result(), nullptr) << "the template it pointed at is gone";
    auto fresh = Addressables::LoadAssetAsync<GameObject>("Explosion");
    Runtime::RunFrames(1);
    EXPECT_EQ(fresh.Result(), Prefabs::Get("Explosion"));
}

TEST_F(AddressablesTest, StatAssetReferenceInstancesItsPreviewModel) {
    // How the menus show an item: its stat asset names the model, the holder instances it under itself.
    const auto laser = engine::Resources::Load<WeaponStats>("ScriptableObjects/WeaponStats/Projectile/Laser");
    ASSERT_TRUE(laser.has_value());
    GameObject* placeholder = GameObject::Create("modelPlaceholder");
    // The name in the stat file has to match a registered prefab. SetUp registers just Explosion,
    // so with another name the load would fail and model would stay null.
    auto handle = Addressables::InstantiateAsync(laser->previewAddressable, &placeholder->transform());
    GameObject* model = nullptr;
    handle.Completed([&](AsyncOperationHandle<GameObject> done) { model = done.Result(); });
    Runtime::RunFrames(1);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(placeholder->transform().GetChild(0), &model->transform());
}

TEST_F(AddressablesTest, PluggedInLoaderServesItsKind) {
    int loads = 0;
    // Watches the texture without keeping it alive, so it expires exactly when the last load lets
    // go.
    std::weak_ptr<Texture> loaded;
    // A loader reports failure by returning null with a text in error, or by throwing; both end as
    // a failed operation with the text in the log.
    Addressables::SetLoader<Texture>(
        [&](const std::string& key, std::string& error) -> std::shared_ptr<Texture> {
            ++loads;
            if (key == "missing.svg") {
                error = "no such sprite";
                return nullptr;
            }
            if (key == "corrupt.svg") throw std::runtime_error("bad XML at line 3");
            auto texture = std::make_shared<Texture>(Texture{key});
            loaded = texture;
            return texture;
        });
    auto a = Addressables::LoadAssetAsync<Texture>("ship.svg");
    // Asked for before the first load has run, yet the loader is called once: requests for one key
    // share the work as well as the result.
    auto b = Addressables::LoadAssetAsync<Texture>("ship.svg");
    Runtime::RunFrames(1);
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result()->file, "ship.svg");
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(loads, 1);
    a.Release();
    EXPECT_FALSE(loaded.expired());
    b.Release();
    EXPECT_TRUE(loaded.expired()) << "freed with its last release";
    {
        ScopedLogCapture log(true);
        auto missing = Addressables::LoadAssetAsync<Texture>("missing.svg");
        Runtime::RunFrames(1);
        EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(log.Contains(LogType::Error, "cannot load Texture 'missing.svg': no such sprite"));
        auto corrupt = Addressables::LoadAssetAsync<Texture>("corrupt.svg");
        Runtime::RunFrames(1);
        EXPECT_EQ(corrupt.Status(), AsyncOperationStatus::Failed) << "a throwing loader is a failed load";
        EXPECT_TRUE(log.Contains(LogType::Error, "'corrupt.svg': the loader threw: bad XML at line 3"));
    }
    // The plugged-in loader refers to loads and loaded on this test's stack, so it must be
    // replaced before the test returns.
    Addressables::SetLoader<Texture>({});
}

}  // namespace
