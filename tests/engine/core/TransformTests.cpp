// Transform hierarchy and placement, and the value types' thresholds the game relies on.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/ObjectPool.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Places objects in small hierarchies and compares the results with values worked out by hand,
// then does the same for the vector and quaternion types and for the object pool. The transform
// tests start from an empty world and read the placement back at once, without running a frame.
// The pool tests need no runtime reset: they count the callbacks the pool makes, or record the
// pointers it passes to them.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    // Each axis is compared by itself. A NaN in either vector makes its comparison false and so
    // counts as a failure.
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});

    // The parent's scale applies first, then its rotation, then its position: (1,0,0) becomes
    // (2,0,0), then (0,2,0), then (10,2,0).
    EXPECT_TRUE(Near(c->transform().position(), {10, 2, 0}));
    EXPECT_TRUE(Near(c->transform().lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(c->transform().up(), {-1, 0, 0}));
    EXPECT_TRUE(Near(p->transform().TransformPoint({0, 1, 0}), {8, 0, 0}));
    EXPECT_TRUE(Near(p->transform().InverseTransformPoint({8, 0, 0}), {0, 1, 0}));
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({5, 5, 0});
    GameObject* keep = GameObject::Create("keep");
    keep->transform().SetPosition({1, 1, 0});
    GameObject* drop = GameObject::Create("drop");
    drop->transform().SetPosition({1, 1, 0});

    keep->transform().SetParent(&p->transform(), true);
    drop->transform().SetParent(&p->transform(), false);
    EXPECT_TRUE(Near(keep->transform().position(), {1, 1, 0}));
    // Keeping the world position changes the local one: 1 - 5 = -4 on x and y. The dropped object
    // keeps its local (1,1,0) instead and lands at 5 + 1 = 6.
    EXPECT_TRUE(Near(keep->transform().localPosition(), {-4, -4, 0}));
    EXPECT_TRUE(Near(drop->transform().position(), {6, 6, 0}));
    EXPECT_EQ(p->transform().childCount(), 2);
    EXPECT_EQ(p->transform().GetChild(1), &drop->transform());
    EXPECT_EQ(p->transform().Find("keep"), &keep->transform());

    // Without a second argument the world placement is kept, so the object stays at (6,6,0) after
    // leaving its parent.
    drop->transform().SetParent(nullptr);
    EXPECT_EQ(p->transform().childCount(), 1);
    EXPECT_TRUE(Near(drop->transform().position(), {6, 6, 0}));
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360) {
    GameObject* go = GameObject::Create("r");
    go->transform().SetEulerAngles({0, 0, -90});
    EXPECT_NEAR(go->transform().eulerAngles().z, 270.0f, 1e-3f);
    go->transform().Rotate(0, 0, 100);
    EXPECT_NEAR(go->transform().eulerAngles().z, 10.0f, 1e-3f);
    // The angle carries on from 10: adding 375 gives 385, which reads back as 25.
    go->transform().Rotate(Vector3::forward, 360.0f + 15.0f, Space::World);
    EXPECT_NEAR(go->transform().eulerAngles().z, 25.0f, 1e-3f);
}

TEST_F(TransformTest, RotateAboutLocalAndWorldAxesDiffer) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    for (GameObject* g : {a, b}) g->transform().SetEulerAngles({0, 0, 90});
    // Both start turned 90 degrees about z, which leaves forward at (0,0,1). A world pitch takes
    // that to (0,-1,0); the local pitch is applied before the z turn, which carries (0,-1,0) on to
    // (1,0,0).
    a->transform().Rotate(90, 0, 0, Space::Self);
    b->transform().Rotate(90, 0, 0, Space::World);
    // The local x axis of a turned object is the world y axis: pitching about it swings forward to x.
    EXPECT_TRUE(Near(a->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(b->transform().forward(), {0, -1, 0}));
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform().SetParent(nullptr);
    // The child's own flag stayed true throughout, so leaving the inactive parent is enough to
    // make it active again.
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST(ValueTypes, EqualityUsesTheEngineThresholds) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(0.000001f, 0) == Vector2::zero);
    EXPECT_EQ(Vector3(0.000001f, 0, 0).normalized(), Vector3::zero);  // too short to normalise
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f) == Vector3(10, 0, 0));  // clamped
    EXPECT_TRUE(Quaternion::Euler(0, 0, 90) == Quaternion::AngleAxis(90, Vector3::forward));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 30)), 30.0f, 1e-3f);
}

TEST(ObjectPoolTest, ReusesReleasedObjectsAndRefusesADoubleRelease) {
    int created = 0, destroyed = 0, got = 0;
    // The callbacks create, count a Get, do nothing, and destroy. Both numbers at the end are 2,
    // and the last is the limit on pooled objects that the third release runs into.
    ObjectPool<int*> pool(
        [&] {
            ++created;
            return new int(0);
        },
        [&](int*&) { ++got; }, {},
        [&](int*& p) {
            ++destroyed;
            delete p;
        },
        true, 2, 2);
    int* a = pool.Get();
    int* b = pool.Get();
    int* c = pool.Get();
    EXPECT_EQ(created, 3);
    EXPECT_TRUE(pool.Release(a));
    {
        ScopedLogCapture log(true);
        EXPECT_FALSE(pool.Release(a));
        EXPECT_TRUE(log.Contains(LogType::Error,
                                 "Trying to release an object that has already been released to the pool."));
    }
    EXPECT_TRUE(pool.Release(b));
    EXPECT_TRUE(pool.Release(c));  // beyond the maximum size: discarded
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    int* again = pool.Get();
    EXPECT_TRUE(again == a || again == b);
    EXPECT_EQ(created, 3);
    // The Get callback runs for new and reused objects alike: three created and one taken back
    // out.
    EXPECT_EQ(got, 4);
    pool.Release(again);
    pool.Clear();
    // One was discarded by the third release, and Clear destroyed the two still pooled.
    EXPECT_EQ(destroyed, 3);
}

TEST(ObjectPoolTest, ClearingWhileTheDestroyActionReleasesMoreIntoThePool) {
    // Declared before the pool, so that it outlives the pool, whose destroy action writes to it.
    std::vector<int*> destroyed;
    int* handedOut = nullptr;
    ObjectPool<int*>* self = nullptr;
    // Destroying a pooled object gives back another one still in use (a parent returning its children).
    ObjectPool<int*> pool([] { return new int(0); }, {}, {},
                          [&](int*& p) {
                              destroyed.push_back(p);
                              // The exchange empties handedOut before Release runs, so the object
                              // is given back only once even if the destroy action is entered
                              // again.
                              if (handedOut) self->Release(std::exchange(handedOut, nullptr));
                          },
                          true, 1, 10);
    self = &pool;
    int* a = pool.Get();
    handedOut = pool.Get();
    int* b = handedOut;
    pool.Release(a);  // one pooled, in a list of capacity one: the release inside Clear must grow it
    pool.Clear();
    EXPECT_EQ(destroyed, std::vector<int*>{a});
    EXPECT_EQ(pool.CountInactive(), 1) << "released during the clear: pooled, not lost";
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountActive(), 0);
    // Taking b out leaves the pool empty. The destroy action only records pointers, so the test
    // deletes both ints itself.
    EXPECT_EQ(pool.Get(), b);
    delete a;
    delete b;
}

}  // namespace
