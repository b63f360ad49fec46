/*
 * Runs small scenes of boxes and circles through the engine frame by frame and checks which
 * contact callbacks arrive, how often and in what order. A table of cases drives one box at
 * another and compares the counts kept on both objects; the later tests cover contact points,
 * layers, ordering, child colliders and changes made while a scene runs. A scene starts with
 * Runtime::Reset and a gravity setting, then gets its objects and recorders, and only then runs
 * frames. The tests keep pointers to the recorders and read their counters between runs.
 */
#include <gtest/gtest.h>

#include <engine/core/Layers.h>
#include <engine/core/World.h>

#include "engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::MakeBox;
using physics_test::TransformMover;

namespace {

// None is a collider without a Rigidbody2D, whether it stands still or is moved by its transform.
// KinematicFull is a kinematic body with full kinematic contacts switched on, which lets it report
// collisions with kinematic and bodyless colliders.
enum class Body { None, Dynamic, Kinematic, KinematicFull };
enum class Motion { Velocity, Transform };

struct ContactCase {
    const char* name;
    Body moverBody;
    bool moverTrigger;
    Motion motion;
    Body targetBody;
    bool targetTrigger;
    bool expectCollision;
    bool expectTrigger;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContactCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactTest : public ::testing::TestWithParam<ContactCase> {
protected:
    void SetUp() override {
        // Reset comes first because it restores the default gravity of -9.81 along y. A zero set
        // before it would be lost, and dynamic boxes would drop out of the mover's path.
        Runtime::Reset();
        Physics2D::SetGravity({0, 0});
    }
};

void AddBody(GameObject* go, Body body) {
    if (body == Body::None) return;
    auto* rb = go->AddComponent<Rigidbody2D>();
    // Relies on a new Rigidbody2D being dynamic by default.
    if (body == Body::Dynamic) return;
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(body == Body::KinematicFull);
}

// A 1x1 box travels at 5 units a second from x = -3 through (or into) a 1x1 box at the origin.
TEST_P(ContactTest, ReportsExactlyThePairsThatShouldTouch) {
    const ContactCase& c = GetParam();
    GameObject* mover = MakeBox("mover", {-3, 0});
    GameObject* target = MakeBox("target", {0, 0});
    mover->GetComponent<BoxCollider2D>()->SetIsTrigger(c.moverTrigger);
    target->GetComponent<BoxCollider2D>()->SetIsTrigger(c.targetTrigger);
    AddBody(mover, c.moverBody);
    AddBody(target, c.targetBody);
    auto* a = mover->AddComponent<ContactRecorder>();
    auto* b = target->AddComponent<ContactRecorder>();
    if (c.motion == Motion::Velocity) {
        // Every Velocity row of the table gives the mover a body. A row with Body::None has to use
        // Motion::Transform, since there would be no Rigidbody2D to find here.
        mover->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    } else {
        mover->AddComponent<TransformMover>()->velocity = {5, 0};
    }

    // The boxes touch while their centres are at most 1 apart, so the mover meets the target after
    // 2 units (0.4 s) and is clear of it after 4 units (0.8 s). The run has to last longer than
    // that for the exits to be counted.
    Runtime::RunFrames(120);

    const int collisions = c.expectCollision ? 1 : 0;
    const int triggers = c.expectTrigger ? 1 : 0;
    EXPECT_EQ(a->collisionEnter, collisions);
    EXPECT_EQ(b->collisionEnter, collisions);
    EXPECT_EQ(a->triggerEnter, triggers);
    EXPECT_EQ(b->triggerEnter, triggers);
    if (c.expectCollision || c.expectTrigger) {
        EXPECT_EQ(a->lastOther, "target");
        EXPECT_EQ(b->lastOther, "mover");
    }
    // Whatever passes through must also leave: one exit for each enter, on both sides.
    const bool passesThrough = c.moverBody != Body::Dynamic || c.moverTrigger || c.targetTrigger;
    // Only a dynamic mover with both colliders solid is stopped. DynamicIntoKinematic makes all
    // three conditions false and takes the else branch, while DynamicIntoTrigger has a trigger
    // target and must show one exit.
    if (passesThrough) {
        EXPECT_EQ(a->collisionExit, collisions);
        EXPECT_EQ(b->collisionExit, collisions);
        EXPECT_EQ(a->triggerExit, triggers);
        EXPECT_EQ(b->triggerExit, triggers);
    } else {
        EXPECT_EQ(a->collisionExit, 0);  // a dynamic box stops at a solid one and stays in contact
        EXPECT_GT(a->collisionStay, 0);
    }
}

// The columns follow ContactCase: name, mover body, mover trigger, motion, target body, target
// trigger, expected collision, expected trigger. Two solids collide when at least one is Dynamic
// or KinematicFull, so KinematicIntoKinematic expects nothing and KinematicIntoFullKinematic
// expects a collision. Once either side is a trigger the pair gives trigger callbacks and no
// collision, even when neither side has a body, as in TransformMovedIntoTrigger.
const ContactCase kContactCases[] = {
    {"DynamicIntoTransformMovedCollider", Body::Dynamic, false, Motion::Velocity, Body::None, false, true,
     false},
    {"DynamicIntoKinematic", Body::Dynamic, false, Motion::Velocity, Body::Kinematic, false, true, false},
    {"KinematicIntoKinematic", Body::Kinematic, false, Motion::Velocity, Body::Kinematic, false, false,
     false},
    {"FullKinematicIntoKinematic", Body::KinematicFull, false, Motion::Velocity, Body::Kinematic, false, true,
     false},
    {"KinematicIntoFullKinematic", Body::Kinematic, false, Motion::Velocity, Body::KinematicFull, false, true,
     false},
    {"FullKinematicIntoStatic", Body::KinematicFull, false, Motion::Velocity, Body::None, false, true, false},
    {"KinematicMovedByTransformIntoStatic", Body::Kinematic, false, Motion::Transform, Body::None, false,
     false, false},
    {"FullKinematicMovedByTransformIntoStatic", Body::KinematicFull, false, Motion::Transform, Body::None,
     false, true, false},
    {"TransformMovedIntoTransformMoved", Body::None, false, Motion::Transform, Body::None, false, false,
     false},
    {"TransformMovedIntoFullKinematic", Body::None, false, Motion::Transform, Body::KinematicFull, false,
     true, false},
    {"TransformMovedIntoTrigger", Body::None, false, Motion::Transform, Body::None, true, false, true},
    {"TransformMovedTriggerIntoStatic", Body::None, true, Motion::Transform, Body::None, false, false, true},
    {"KinematicIntoTrigger", Body::Kinematic, false, Motion::Velocity, Body::None, true, false, true},
    {"DynamicIntoTrigger", Body::Dynamic, false, Motion::Velocity, Body::None, true, false, true},
    {"TriggerIntoTrigger", Body::None, true, Motion::Transform, Body::None, true, false, true},
    {"DynamicTriggerIntoKinematic", Body::Dynamic, true, Motion::Velocity, Body::Kinematic, false, false,
     true},
};

// The name column becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllBodyKinds, ContactTest, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hears one contact callback only; the others go to the base versions, as in a class without them.
template <bool Trigger, int Kind>
class OneCallback : public Component {
public:
    int heard = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The call is qualified with Component:: to run the base version; an unqualified call
        // would dispatch back to this override and recurse without end.
        Hear(false, 0, [&] { Component::OnCollisionEnter2D(c); });
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Hear(false, 1, [&] { Component::OnCollisionStay2D(c); });
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        Hear(false, 2, [&] { Component::OnCollisionExit2D(c); });
    }
    void OnTriggerEnter2D(Collider2D& o) override {
        Hear(true, 0, [&] { Component::OnTriggerEnter2D(o); });
    }
    void OnTriggerStay2D(Collider2D& o) override {
        Hear(true, 1, [&] { Component::OnTriggerStay2D(o); });
    }
    void OnTriggerExit2D(Collider2D& o) override {
        Hear(true, 2, [&] { Component::OnTriggerExit2D(o); });
    }

private:
    // Kind is 0 for enter, 1 for stay and 2 for exit. Base is the lambda type of the calling
    // override, which lets one function serve both the Collision2D and the Collider2D callbacks.
    // CollisionStayOnly, for example, counts (false, 1) and hands the other five to Component.
    template <class Base>
    void Hear(bool trigger, int kind, Base base) {
        if (trigger == Trigger && kind == Kind) {
            ++heard;
        } else {
            base();
        }
    }
};

using TriggerEnterOnly = OneCallback<true, 0>;
using TriggerStayOnly = OneCallback<true, 1>;
using TriggerExitOnly = OneCallback<true, 2>;
using CollisionEnterOnly = OneCallback<false, 0>;
using CollisionStayOnly = OneCallback<false, 1>;
using CollisionExitOnly = OneCallback<false, 2>;

// Every callback a component has keeps arriving, beside the ones it lacks, which the engine stops calling.
TEST(ContactCallbacksTest, EachCallbackReachesTheComponentsThatHaveIt) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        Runtime::Reset();
        Physics2D::SetGravity({0, 0});
        GameObject* mover = MakeBox("mover", {-3, 0});
        GameObject* target = MakeBox("target", {0, 0});
        target->GetComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        // Two colliders without bodies give trigger callbacks but no collisions, so only the
        // collision pass needs a body. Kinematic with full contacts reports the collision and
        // still passes through; a dynamic body would stop at the target.
        if (!trigger) {
            auto* rb = mover->AddComponent<Rigidbody2D>();
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            rb->SetUseFullKinematicContacts(true);
        }
        auto* move = mover->AddComponent<TransformMover>();
        move->velocity = {5, 0};
        // Each instantiation of OneCallback is a type of its own, so all six can sit on one object
        // and GetComponent can tell them apart. ContactRecorder hears all six callbacks and serves
        // as the reference.
        for (GameObject* side : {mover, target}) {
            side->AddComponent<TriggerEnterOnly>();
            side->AddComponent<TriggerStayOnly>();
            side->AddComponent<TriggerExitOnly>();
            side->AddComponent<CollisionEnterOnly>();
            side->AddComponent<CollisionStayOnly>();
            side->AddComponent<CollisionExitOnly>();
            side->AddComponent<ContactRecorder>();
        }
        // Through the target and back: each kind of callback comes again after the others.
        Runtime::RunFrames(120);
        move->velocity = {-5, 0};
        Runtime::RunFrames(120);

        for (GameObject* side : {mover, target}) {
            const auto* all = side->GetComponent<ContactRecorder>();
            // Two crossings make two enters and two exits. The recorder is checked first, since
            // comparing the listeners with a recorder that heard nothing would pass as 0 == 0.
            ASSERT_EQ(trigger ? all->triggerEnter : all->collisionEnter, 2);
            ASSERT_EQ(trigger ? all->triggerExit : all->collisionExit, 2);
            EXPECT_EQ(side->GetComponent<TriggerEnterOnly>()->heard, all->triggerEnter);
            EXPECT_EQ(side->GetComponent<TriggerStayOnly>()->heard, all->triggerStay);
            EXPECT_EQ(side->GetComponent<TriggerExitOnly>()->heard, all->triggerExit);
            EXPECT_EQ(side->GetComponent<CollisionEnterOnly>()->heard, all->collisionEnter);
            EXPECT_EQ(side->GetComponent<CollisionStayOnly>()->heard, all->collisionStay);
            EXPECT_EQ(side->GetComponent<CollisionExitOnly>()->heard, all->collisionExit);
            EXPECT_GT(trigger ? all->triggerStay : all->collisionStay, 0);
        }
    }
    Runtime::Reset();
}

class ContactEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Physics2D::SetGravity({0, 0});
    }
};

TEST_F(ContactEventsTest, ContactPointsLieOnTheTouchingFacesWithNormalsTowardsEachReceiver) {
    Physics2D::SetGravity({0, -10});
    GameObject* ground = MakeBox("ground", {0, 0}, {10, 1});  // top face at y = 0.5
    auto* ball = GameObject::Create("ball");
    // The ball's underside starts at y = 2 - 0.5 = 1.5 and falls one unit to the ground's top
    // face, so the contact point is expected at (1, 0.5).
    ball->transform().SetPosition({1, 2, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>();
    auto* ballRec = ball->AddComponent<ContactRecorder>();
    auto* groundRec = ground->AddComponent<ContactRecorder>();

    ASSERT_TRUE(Runtime::RunUntil([&] { return ballRec->collisionEnter > 0; }, 300));
    // One more frame gives a repeated enter the chance to show before the counts are compared with
    // 1.
    Runtime::RunFrames(1);
    ASSERT_EQ(ballRec->enterContacts.size(), 1u);
    ASSERT_EQ(groundRec->enterContacts.size(), 1u);
    const ContactPoint2D& p = ballRec->enterContacts[0];
    EXPECT_NEAR(p.point.x, 1.0f, 0.02f);
    EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    // Both sides see the same contact with opposite normals: up for the ball above, down for the
    // ground below.
    EXPECT_NEAR(groundRec->enterContacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(ballRec->collisionEnter, 1);
    EXPECT_EQ(groundRec->collisionEnter, 1);
}

TEST_F(ContactEventsTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "Enemy");
    Physics2D::IgnoreLayerCollision(8, 9);
    // The pair is set as (8, 9) and asked as (9, 8), because ignoring works in both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(8).Contains(9));
    EXPECT_TRUE(Physics2D::GetLayerCollisionMask(8).Contains(8));

    GameObject* solid = MakeBox("solid", {0, 0});
    GameObject* sensor = MakeBox("sensor", {0, 3});
    sensor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    solid->SetLayer(9);
    sensor->SetLayer(9);
    GameObject* ship = MakeBox("ship", {-3, 0});
    ship->SetLayer(8);
    ship->AddComponent<Rigidbody2D>()->SetVelocity({5, 0});
    GameObject* probe = MakeBox("probe", {-3, 3});
    probe->SetLayer(8);
    probe->AddComponent<TransformMover>()->velocity = {5, 0};
    auto* shipRec = ship->AddComponent<ContactRecorder>();
    auto* probeRec = probe->AddComponent<ContactRecorder>();

    Runtime::RunFrames(90);
    EXPECT_EQ(shipRec->collisionEnter, 0);
    EXPECT_EQ(probeRec->triggerEnter, 0);
    // Without this the zero collision count would prove little, because a ship that never reached
    // the box would report none either. Past x = 1 its left face is beyond the box's right face at
    // 0.5.
    EXPECT_GT(ship->transform().position().x, 1.0f) << "the ship must pass through the ignored layer";

    // Moving the ship onto a colliding layer at run time takes effect at the next step.
    ship->transform().SetPosition({-3, 0, 0});
    // The solid box stays on layer 9, and only the pair 8 and 9 is ignored, so a ship on layer 0
    // meets it. The ship still has its velocity, since nothing stopped it the first time.
    ship->SetLayer(0);
    Runtime::RunFrames(90);
    EXPECT_EQ(shipRec->collisionEnter, 1);
}

// Two kinematic boxes lying on each other never move; what they report follows what they are.
TEST_F(ContactEventsTest, AStillPairReportsOnceOneSideBecomesAKindThatReports) {
    GameObject* a = MakeBox("a", {0, 0});
    // Centres 0.2 apart with a width of 1 leave the boxes overlapping by 0.8, so a callback can
    // come only from a change of settings and not from movement.
    GameObject* b = MakeBox("b", {0.2f, 0});
    auto* ra = a->AddComponent<Rigidbody2D>();
    ra->SetBodyType(RigidbodyType2D::Kinematic);
    b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* recA = a->AddComponent<ContactRecorder>();
    auto* recB = b->AddComponent<ContactRecorder>();
    Runtime::RunFrames(3);
    EXPECT_EQ(recA->collisionEnter, 0);

    // Full contacts on one side are enough: both recorders get the enter although b stays a plain
    // kinematic body. Taking the setting away again ends the collision with an exit while the
    // boxes still overlap.
    ra->SetUseFullKinematicContacts(true);
    Runtime::RunFrames(2);
    EXPECT_EQ(recA->collisionEnter, 1);
    EXPECT_EQ(recB->collisionEnter, 1);
    ra->SetUseFullKinematicContacts(false);
    Runtime::RunFrames(2);
    EXPECT_EQ(recA->collisionExit, 1);

    // A trigger needs no full contacts, so the same still pair now starts a new contact with
    // trigger callbacks.
    b->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Runtime::RunFrames(2);
    EXPECT_EQ(recA->triggerEnter, 1);
    EXPECT_EQ(recB->triggerEnter, 1);
    // Box a was never moved off layer 0, so ignoring the pair 0 and 5 separates the two and closes
    // the trigger contact.
    b->SetLayer(5);
    Physics2D::IgnoreLayerCollision(0, 5);
    Runtime::RunFrames(2);
    EXPECT_EQ(recA->triggerExit, 1);
}

class EnterOrder : public Component {
public:
    std::vector<std::string> names;
    void OnTriggerEnter2D(Collider2D& other) override { names.push_back(other.gameObject().name()); }
};

// A trigger made between still boxes hears of them in the order the boxes were made, whichever way the
// search finds them.
TEST_F(ContactEventsTest, PairsArriveInTheOrderTheirCollidersWereMade) {
    const std::vector<std::string> before = {"p", "q", "r"};
    const std::vector<std::string> after = {"s", "t", "u"};
    // p, q and r are older than the region and s, t and u are younger, so the region is the
    // younger side of some pairs and the older side of others. All six lie inside it from the
    // start and stand still, so the order cannot come from when they arrive.
    for (size_t i = 0; i < before.size(); ++i) MakeBox(before[i], {0.3f * static_cast<float>(i), 0});
    GameObject* region = MakeBox("region", {0, 0}, {6, 6});
    region->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* order = region->AddComponent<EnterOrder>();
    for (size_t i = 0; i < after.size(); ++i) MakeBox(after[i], {-0.3f * static_cast<float>(i), 0.5f});
    Runtime::RunFrames(2);
    EXPECT_EQ(order->names, (std::vector<std::string>{"p", "q", "r", "s", "t", "u"}));
}

// Small circles around a turned trigger box: those whose centre is inside, and those outside that still
// reach its outline, are in it; the rest are not.
TEST_F(ContactEventsTest, ATurnedTriggerBoxHoldsTheCirclesThatReachIt) {
    GameObject* region = MakeBox("region", {5, 1}, {2, 2});
    region->transform().SetEulerAngles({0, 0, 30});
    region->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    region->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* order = region->AddComponent<EnterOrder>();
    struct Spot {
        const char* name;
        Vector2 local;  // in the box's own frame, where it spans -1..1
        bool in;
    };
    // With a radius of 0.1, a circle outside the box counts when its centre is less than 0.1 from
    // the outline. grazesSide is 0.06 away and grazesCorner about 0.07 from the corner, so they
    // are in; besideSide is 0.2 away and besideCorner about 0.14, so they are out.
    const Spot spots[] = {
        {"middle", {0, 0}, true},          {"nearCorner", {0.95f, -0.95f}, true},
        {"grazesSide", {1.06f, 0}, true},  {"grazesCorner", {-1.05f, 1.05f}, true},
        {"besideSide", {0, -1.2f}, false}, {"besideCorner", {1.1f, 1.1f}, false},
        {"farAway", {4, 0}, false},
    };
    std::vector<std::string> expected;
    for (const Spot& spot : spots) {
        const Vector3 at = region->transform().TransformPoint(Vector3{spot.local.x, spot.local.y, 0});
        GameObject* go = GameObject::Create(spot.name);
        go->transform().SetPosition(at);
        go->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        // The names are gathered in creation order, because that is the order in which the region
        // hears of its pairs.
        if (spot.in) expected.emplace_back(spot.name);
    }
    Runtime::RunFrames(3);
    EXPECT_EQ(order->names, expected);
}

TEST_F(ContactEventsTest, DisablingAColliderInsideATriggerSendsOneExitToBothSides) {
    GameObject* region = MakeBox("region", {0, 0}, {10, 10});
    region->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* rb = region->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(true);
    auto* regionRec = region->AddComponent<ContactRecorder>();
    GameObject* ship = MakeBox("ship", {1, 1});
    auto* shipRec = ship->AddComponent<ContactRecorder>();

    Runtime::RunFrames(3);
    ASSERT_EQ(regionRec->triggerEnter, 1);
    EXPECT_GT(regionRec->triggerStay, 0);
    // The ship does not move, so the exit can come only from disabling its collider. Its object is
    // still alive and hears the exit too.
    ship->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Runtime::RunFrames(3);
    EXPECT_EQ(regionRec->triggerExit, 1);
    EXPECT_EQ(shipRec->triggerExit, 1);
    EXPECT_EQ(regionRec->lastOther, "ship");
}

TEST_F(ContactEventsTest, ADestroyedObjectEndsItsContactsWithoutCallbacksAboutIt) {
    GameObject* region = MakeBox("region", {0, 0}, {10, 10});
    region->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* regionRec = region->AddComponent<ContactRecorder>();
    GameObject* ship = MakeBox("ship", {1, 1});
    ship->AddComponent<TransformMover>();
    Runtime::RunFrames(3);
    ASSERT_EQ(regionRec->triggerEnter, 1);
    // Unlike a disabled collider, a destroyed object causes no exit on the other side, so code
    // that counts visitors by enter and exit must handle destruction separately.
    Destroy(ship);
    Runtime::RunFrames(5);
    EXPECT_EQ(regionRec->triggerExit, 0);
    // Read after five frames and compared after five more: the stays must have stopped as well,
    // which shows that the pair is gone and not merely missing its exit.
    const int stays = regionRec->triggerStay;
    Runtime::RunFrames(5);
    EXPECT_EQ(regionRec->triggerStay, stays);
}

TEST_F(ContactEventsTest, ColliderOnAChildReportsToTheChildAndToItsBody) {
    auto* ship = GameObject::Create("ship");
    ship->transform().SetPosition({-3, 0, 0});
    ship->AddComponent<Rigidbody2D>()->SetVelocity({5, 0});
    auto* shield = GameObject::Create("shield", &ship->transform());
    // The circle's centre rides 0.5 ahead of the ship and its radius is 0.5, so its front is 1
    // unit ahead. It meets the rock's left face at x = -0.5 when the ship is at -1.5.
    shield->transform().SetLocalPosition({0.5f, 0, 0});
    shield->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* shipRec = ship->AddComponent<ContactRecorder>();
    auto* shieldRec = shield->AddComponent<ContactRecorder>();
    GameObject* rock = MakeBox("rock", {0, 0});
    auto* rockRec = rock->AddComponent<ContactRecorder>();

    EXPECT_EQ(shield->GetComponent<CircleCollider2D>()->attachedRigidbody(),
              ship->GetComponent<Rigidbody2D>());
    Runtime::RunFrames(60);
    EXPECT_EQ(shieldRec->collisionEnter, 1);
    EXPECT_EQ(shipRec->collisionEnter, 1);
    EXPECT_EQ(rockRec->collisionEnter, 1);
    EXPECT_EQ(rockRec->lastOther, "ship") << "the other side is named by its body's object";
    // The child's circle stops the body: the ship ends up a circle radius plus half a box left of the rock.
    EXPECT_NEAR(ship->transform().position().x, -1.5f, 0.05f);
}

TEST_F(ContactEventsTest, ContactsStillArriveAfterARuntimeReset) {
    for (int run = 0; run < 2; ++run) {
        // The second Reset clears a scene with a live contact. Objects and recorder are made
        // afresh in each run, so no pointer from the first run is used in the second.
        Runtime::Reset();
        Physics2D::SetGravity({0, 0});
        GameObject* a = MakeBox("a", {-3, 0});
        a->AddComponent<Rigidbody2D>()->SetVelocity({5, 0});
        MakeBox("b", {0, 0});
        auto* rec = a->AddComponent<ContactRecorder>();
        Runtime::RunFrames(60);
        EXPECT_EQ(rec->collisionEnter, 1) << "run " << run;
    }
}

TEST_F(ContactEventsTest, ACircleAddedAtRunTimeJoinsTheWorld) {
    auto* missile = GameObject::Create("missile");
    missile->transform().SetPosition({-3, 0, 0});
    missile->AddComponent<TransformMover>()->velocity = {5, 0};
    Runtime::RunFrames(2);
    ASSERT_EQ(missile->GetComponent<Collider2D>(), nullptr);  // "has any collider" is a component lookup
    missile->AddComponent<CircleCollider2D>();
    // Asking for the base type finds the circle, so a caller need not know which shape was added.
    EXPECT_NE(missile->GetComponent<Collider2D>(), nullptr);
    GameObject* target = MakeBox("target", {0, 0});
    target->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* rec = target->AddComponent<ContactRecorder>();
    Runtime::RunFrames(60);
    EXPECT_EQ(rec->triggerEnter, 1);
    EXPECT_EQ(rec->lastOther, "missile");
}

}  // namespace
