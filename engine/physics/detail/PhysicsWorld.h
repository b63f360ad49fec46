#pragma once

// The Box2D world behind Rigidbody2D, the colliders and Physics2D; private to engine/physics.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_dynamic_tree.h>
#include <box2d/box2d.h>

#include <engine/core/Object.h>
#include <engine/physics/Collision2D.h>
#include <engine/physics/Shape2D.h>

namespace engine {
class Component;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld {
public:
    // The one world. It is never freed: components torn down at exit may still leave it.
    static PhysicsWorld& Get();

    // Plugs the step and the callbacks into the runtime; a reset hook unplugs them again, so the
    // next body or collider to be enabled after a Runtime::Reset installs them anew.
    void EnsureInstalled();

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void RebuildCollider(Collider2D& c);

    void Step();
    void DeliverCallbacks();
    void SyncTransforms();

    b2World& world() { return *world_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    Vector2 gravity = {0, -9.81f};
    bool queriesHitTriggers = true;
    std::array<uint32_t, 32> layerMasks{};

    bool LayersCollide(int a, int b) const;
    bool Reports(const Collider2D& a, const Collider2D& b) const;
    bool PassesQuery(const Collider2D& c, uint32_t mask) const;

private:
    PhysicsWorld();
    bool Placeable(Vector2 position, float angle, const Component& who);
    void OnReset();
    void AttachFixtures(Collider2D& c);
    void DetachFixtures(Collider2D& c);
    void WriteBack();
    void FindPairs();
    // The pair search keeps its own trees, one per layer and side: colliders that can report with anything
    // (triggers, dynamic bodies, kinematic ones with full contacts) and the rest, which only report with
    // the first kind. Only the first kind searches, and only the trees of layers its layer collides with.
    static int TreeOf(const Collider2D& c);
    void InsertProxies(Collider2D& c);
    void RemoveProxies(Collider2D& c);
    void RefreshProxies();
    void Deliver(Collider2D& self, Collider2D& other, int kind, bool trigger,
                 std::span<const ContactPoint2D> contacts);

    struct ContactFilter : b2ContactFilter {
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    struct Pair {
        uint64_t key = 0;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        uint32_t contactStart = 0;
        uint32_t contactCount = 0;
    };
    struct PendingEvent {
        int kind = 0;  // 0 enter, 1 stay, 2 exit
        Pair pair;
    };
    // One touching pair of fixtures; `a` is the collider registered first.
    struct Hit {
        uint64_t key;
        uint16_t fixtureA;
        uint16_t fixtureB;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        int count;
        ContactPoint2D points[2];
    };
    static constexpr int kTrees = 64;

    std::unique_ptr<b2World> world_;
    ContactFilter filter_;
    bool installed_ = false;
    uint32_t nextSequence_ = 0;
    std::vector<Collider2D*> colliders_;  // registration order
    std::vector<Rigidbody2D*> bodies_;

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<ContactPoint2D> contacts_;  // points of current_, normals from a to b
    std::vector<ContactPoint2D> previousContacts_;
    std::vector<PendingEvent> events_;
    std::vector<ContactPoint2D> viewContacts_;  // one side's view during delivery
    std::vector<Hit> hits_;
    std::array<b2DynamicTree, kTrees> trees_;
    std::array<int, kTrees> treeSizes_{};
    std::vector<Shape2D> shapeScratch_;
    std::vector<ObjectId> reportedPlaces_;
};

}  // namespace engine::detail
