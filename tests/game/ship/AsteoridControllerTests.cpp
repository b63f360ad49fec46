/*
 * Covers how an asteroid is dressed, scaled and split, and how debris gets its model. SetUp
 * registers plain models and a "Rock" prefab with round base values, and Spawn instantiates that
 * prefab and calls Setup on it, which applies the factors of the chosen size. The splitting tests
 * then destroy an asteroid, either by calling OnDestroyedByPlayer directly or through its Enemy,
 * and look at the asteroids found in the world afterwards. Random results are checked by range or
 * by repetition.
 */
#include "ship/AsteoridController.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/Collider2D.h>

#include "corvane/agents/Enemy.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/rotation/BasicRotator.h"
#include "data/EnemyManager.h"
#include "foundation/EventManager.h"
#include "ship/DebrisController.h"
#include "ship/PlayerManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The collider starts disabled so that a test can tell that the controller switched it on, and the
// rotator is there for the controller to configure.
void RegisterModel(const std::string& name) {
    engine::Prefabs::Register(name, [](GameObject& root) {
        root.AddComponent<engine::CapsuleCollider2D>()->SetEnabled(false);
        root.AddComponent<Corvane::BasicRotator>();
    });
}

class AsteroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        for (const char* name : {"Brown0", "Brown1", "Grey0", "Grey1", "White0"}) RegisterModel(name);
        // The base values are chosen so that each factor leaves a visible mark: speed 2, health
        // 10, collision damage 8, drop chance 30 and radius 0.5. Setup multiplies them on the
        // instance, so the expected numbers in the tests follow from these.
        engine::Prefabs::Register("Rock", [](GameObject& root) {
            root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
            auto* enemy = root.AddComponent<Corvane::Enemy>();
            enemy->Health = 10.0f;
            enemy->collisionDamage = 8.0f;
            Corvane::Drop drop;
            drop.DropChance = 30;
            enemy->drops = {drop};
            root.AddComponent<Corvane::DirectionalMover>()->Speed = 2.0f;
            auto* rock = root.AddComponent<AsteoridController>();
            rock->BrownAsteoridsArray = {engine::Prefabs::Get("Brown0"), engine::Prefabs::Get("Brown1")};
            rock->GreyAsteoridsArray = {engine::Prefabs::Get("Grey0"), engine::Prefabs::Get("Grey1")};
            rock->WhiteAsteoridsArray = {engine::Prefabs::Get("White0")};
            rock->ScaleFactorSmall = 0.5f;
            rock->ScaleFactorMedium = 1.0f;
            rock->ScaleFactorBig = 1.5f;
            rock->SpeedFactorSmall = 1.5f;
            rock->SpeedFactorMedium = 1.0f;
            rock->SpeedFactorBig = 0.5f;
            rock->HPFactorSmall = 0.5f;
            rock->HPFactorMedium = 0.7f;
            rock->HPFactorBig = 2.0f;
            rock->MaxZRotationSpeed = 30.0f;
        });
        GameObject* managers = GameObject::Create("Managers");
        managers->AddComponent<EventManager>();
        // Enemies outside the region go at once; this one covers every place the tests use.
        managers->AddComponent<PlayerManager>()->DestroyRegionRect = engine::Rect{-100, -100, 200, 200};
        managers->AddComponent<EnemyManager>()->AsteoridPrefab = engine::Prefabs::Get("Rock");
        field = GameObject::Create("Field");
    }
    void TearDown() override { Runtime::Reset(); }

    // The position is set before Setup, so that the asteroid is already in its place when its
    // model is attached. The returned pointer belongs to the world and must not be deleted.
    AsteoridController* Spawn(AsteroidSize size, AsteroidColor color, engine::Vector3 at = {0, 5, 0}) {
        GameObject* rock = engine::Prefabs::Instantiate("Rock", &field->transform());
        rock->transform().SetPosition(at);
        auto* asteroid = rock->GetComponent<AsteoridController>();
        asteroid->Setup(size, color, false, 0.0f);
        return asteroid;
    }
    // Takes every asteroid in the world except the given one, whatever it descends from. The
    // result means "children" only if the test has no other asteroids around.
    std::vector<AsteoridController*> Children(const AsteoridController* parent) {
        std::vector<AsteoridController*> out;
        for (auto* a : engine::FindObjectsOfType<AsteoridController>())
            if (a != parent) out.push_back(a);
        return out;
    }

    GameObject* field = nullptr;
};

TEST_F(AsteroidTest, RandomSizeAndColourAreAlwaysOneToThree) {
    std::set<int> sizes, colours;
    // If the three values are equally likely, the chance that 40 draws miss one of them is below
    // one in a million, so a failure points to the range and not to bad luck.
    for (int i = 0; i < 40; ++i) {
        AsteoridController* a = Spawn(AsteroidSize::Random, AsteroidColor::Random);
        sizes.insert(static_cast<int>(a->Size()));
        colours.insert(static_cast<int>(a->Color()));
    }
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3}));
}

TEST_F(AsteroidTest, ABrownAsteroidAlwaysWearsTheSecondBrownModel) {
    // Repeated because a random pick between the two brown models would pass a single try half the
    // time, but five in a row only once in 32.
    for (int i = 0; i < 5; ++i) {
        AsteoridController* a = Spawn(AsteroidSize::Medium, AsteroidColor::Brown);
        ASSERT_TRUE(a->RandomAsteoridRef);
        EXPECT_EQ(a->RandomAsteoridRef->name(), "Brown1(Clone)");
        EXPECT_EQ(a->RandomAsteoridRef->transform().parent(), &a->transform());
        // Pushed away from the camera by 3 to 59, its collider on, spinning about z only.
        const float z = a->RandomAsteoridRef->transform().position().z;
        EXPECT_GE(z, 3.0f);
        EXPECT_LE(z, 59.0f);
        // The depth is drawn as a whole number, hence the comparison with its own floor.
        EXPECT_EQ(z, std::floor(z));
        EXPECT_TRUE(a->RandomAsteoridRef->GetComponent<engine::CapsuleCollider2D>()->enabled());
        const auto* rotator = a->RandomAsteoridRef->GetComponent<Corvane::BasicRotator>();
        EXPECT_TRUE(rotator->HasRandomZStartRotation);
        EXPECT_EQ(rotator->SpeedOnX, 0.0f);
        EXPECT_EQ(rotator->SpeedOnY, 0.0f);
        // Spin may go either way, so the limit set by MaxZRotationSpeed is checked on the absolute
        // value.
        EXPECT_LE(std::abs(rotator->SpeedOnZ), 30.0f);
    }
}

TEST_F(AsteroidTest, TheSizeClassSetsScaleSpeedHealthDropChanceAndCollisionDamage) {
    struct Case {
        AsteroidSize size;
        float scale, speed, health, collision;
        int dropChance;
    };
    // For the big one: speed 2 x 0.5 = 1, health 10 x 2 = 20 and drop chance 30 x 2 = 60. The drop
    // chance follows the health factor, so a tougher asteroid also drops more often.
    for (const Case& c : {Case{AsteroidSize::Big, 1.5f, 1.0f, 20.0f, 16.0f, 60},
                          Case{AsteroidSize::Medium, 1.0f, 2.0f, 7.0f, 8.0f, 21},  // 30 x 0.7 = 21
                          Case{AsteroidSize::Small, 0.5f, 3.0f, 5.0f, 4.0f, 15}}) {
        AsteoridController* a = Spawn(c.size, AsteroidColor::Grey);
        const auto* enemy = a->GetComponent<Corvane::Enemy>();
        EXPECT_FLOAT_EQ(a->ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(a->RandomAsteoridRef->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(a->GetComponent<Corvane::DirectionalMover>()->Speed, c.speed);
        EXPECT_FLOAT_EQ(enemy->Health, c.health);
        // Collision damage does not use the medium health factor: that would give 8 x 0.7 = 5.6,
        // but a medium asteroid keeps its 8, while a big one doubles it and a small one halves it.
        EXPECT_FLOAT_EQ(enemy->collisionDamage, c.collision);
        EXPECT_EQ(enemy->drops.front().DropChance, c.dropChance);
        // The collider has to grow with the model, so that hits match what is seen: a big asteroid
        // gets 0.5 x 1.5 = 0.75.
        EXPECT_FLOAT_EQ(a->GetComponent<engine::CircleCollider2D>()->radius(), 0.5f * c.scale);
    }
}

TEST_F(AsteroidTest, TheDropChanceIsTruncated) {
    GameObject* rock = engine::Prefabs::Instantiate("Rock", &field->transform());
    // Changed on the instance before Setup, which reads the chance and overwrites it. Rounding
    // would give 18 here, truncation gives 17.
    rock->GetComponent<Corvane::Enemy>()->drops.front().DropChance = 25;
    auto* a = rock->GetComponent<AsteoridController>();
    a->Setup(AsteroidSize::Medium, AsteroidColor::Grey, false, 0.0f);
    EXPECT_EQ(rock->GetComponent<Corvane::Enemy>()->drops.front().DropChance, 17);  // 17.5
}

TEST_F(AsteroidTest, ABigAsteroidSplitsIntoThreeMediumOnesThatFlyOnAtItsSpeed) {
    AsteoridController* big = Spawn(AsteroidSize::Big, AsteroidColor::White, {1, 6, 0});
    auto* mover = big->GetComponent<Corvane::DirectionalMover>();
    mover->ChangeDirection({0, -1, 0}, true);
    // The mover reports the direction it last moved in, so one frame has to pass before the parent
    // has a heading to hand on.
    Runtime::RunFrames(1, kFrame);
    // A value that no size factor produces: Setup alone would give 1 for a big asteroid and 2 for
    // a medium one.
    mover->Speed = 4.25f;  // slowed or sped up since it spawned
    const engine::Vector3 at = big->transform().position();
    big->OnDestroyedByPlayer();
    const auto children = Children(big);
    ASSERT_EQ(children.size(), 3u);
    for (AsteoridController* child : children) {
        EXPECT_EQ(child->Size(), AsteroidSize::Medium);
        EXPECT_EQ(child->Color(), AsteroidColor::White);
        EXPECT_TRUE(child->IsChildAsteorid);
        EXPECT_TRUE(child->gameObject().activeSelf());
        const auto* childMover = child->GetComponent<Corvane::DirectionalMover>();
        // The parent's speed of the moment, not the size's speed factor.
        EXPECT_FLOAT_EQ(childMover->Speed, 4.25f);
        EXPECT_TRUE(childMover->IsAngleOverride);
        const engine::Vector3 p = child->transform().position();
        // The offset is limited to 0.7 times the child's scale factor, which is 1.0 for medium, on
        // each axis; the small extra allows for float rounding.
        EXPECT_LE(std::abs(p.x - at.x), 0.7f * 1.0f + 1e-5f);
        EXPECT_LE(std::abs(p.y - at.y), 0.7f * 1.0f + 1e-5f);
    }
    // Their headings stay within 20 degrees of the parent's.
    for (AsteoridController* child : children) {
        const engine::Vector2 d = child->GetComponent<Corvane::DirectionalMover>()->GetMoveDirection();
        EXPECT_NEAR(d.x * d.x + d.y * d.y, 1.0f, 1e-4f);
        // The parent flies along (0, -1), so the dot product with a child's unit heading is just
        // -d.y. It is the cosine of the angle between them and must be at least cos 20°, about
        // 0.94. The unit length checked above is what makes this valid.
        EXPECT_GE(-d.y, std::cos(20.0f * 3.14159265f / 180.0f) - 1e-4f);
    }
}

TEST_F(AsteroidTest, MediumSplitsIntoSmallAndSmallDoesNotSplit) {
    AsteoridController* medium = Spawn(AsteroidSize::Medium, AsteroidColor::Grey);
    medium->OnDestroyedByPlayer();
    auto children = Children(medium);
    ASSERT_EQ(children.size(), 3u);
    for (AsteoridController* child : children) EXPECT_EQ(child->Size(), AsteroidSize::Small);
    // Children counts all other asteroids, so the ones from the first half must go before the
    // small one is tried, and the frame after it lets the destruction take effect.
    for (AsteoridController* a : engine::FindObjectsOfType<AsteoridController>())
        engine::Destroy(&a->gameObject());
    Runtime::RunFrames(1, kFrame);

    AsteoridController* small = Spawn(AsteroidSize::Small, AsteroidColor::Grey);
    small->OnDestroyedByPlayer();
    EXPECT_TRUE(Children(small).empty());
}

TEST_F(AsteroidTest, TheEnemysDestructionSplitsTheAsteroid) {
    AsteoridController* big = Spawn(AsteroidSize::Big, AsteroidColor::Grey);
    Runtime::RunFrames(1, kFrame);
    // Takes the way through the Enemy, which tells the asteroid of its end. The parent is gone a
    // frame later, so the three asteroids left are all pieces.
    big->GetComponent<Corvane::Enemy>()->StartDestroy();
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(engine::FindObjectsOfType<AsteoridController>().size(), 3u);
}

TEST_F(AsteroidTest, WithoutAPlayerManagerNothingSplits) {
    AsteoridController* big = Spawn(AsteroidSize::Big, AsteroidColor::Grey);
    // Destroys the component, which takes a frame to complete. The split then has to be skipped
    // without a crash, as can happen when a scene is being torn down.
    engine::Destroy(PlayerManager::Instance());
    Runtime::RunFrames(1, kFrame);
    big->OnDestroyedByPlayer();
    EXPECT_TRUE(Children(big).empty());
}

TEST_F(AsteroidTest, DebrisWearsARandomModelPlacedAndSpunLikeAnAsteroid) {
    GameObject* piece = GameObject::Create("Debris");
    // Starts turned so that the check below can see the debris set its own rotation back to zero.
    piece->transform().SetEulerAngles({0, 0, 45});
    auto* debris = piece->AddComponent<DebrisController>();
    debris->DebrisArray = {engine::Prefabs::Get("Grey0"), engine::Prefabs::Get("Grey1")};
    // DebrisArray is filled after the component was added, so the model is picked in this frame
    // and not before.
    Runtime::RunFrames(1, kFrame);
    ASSERT_TRUE(debris->RandomDebrisRef);
    EXPECT_EQ(debris->RandomDebrisRef->transform().parent(), &piece->transform());
    EXPECT_NEAR(piece->transform().eulerAngles().z, 0.0f, 1e-4f);
    EXPECT_TRUE(debris->RandomDebrisRef->GetComponent<engine::CapsuleCollider2D>()->enabled());
    EXPECT_EQ(debris->RandomDebrisRef->GetComponent<Corvane::BasicRotator>()->SpeedOnX, 0.0f);
}

}  // namespace
