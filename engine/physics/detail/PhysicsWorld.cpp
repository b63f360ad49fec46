/*
 * Runs the Box2D world behind the 2D components: it creates bodies and fixtures, steps the
 * simulation and reports contacts. Step pushes moved transforms into Box2D, simulates, writes
 * poses back and then lets FindPairs search for touching colliders in the world's own trees, two
 * per layer. FindPairs compares the pairs with those of the last step and queues enter, stay and
 * exit events, which DeliverCallbacks later hands to the components. The rt_ record in a collider
 * ties its body, fixtures and tree proxies together, so these are built and torn down as one by
 * AttachFixtures and DetachFixtures.
 */
#include <engine/physics/detail/PhysicsWorld.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Mathf.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>

namespace engine::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) {
    // Box2D keeps user data as an integer; the collider was stored there as a pointer.
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The object's heading in the plane: where its local x axis points, in degrees.
float PlanarAngle(const Transform& t) {
    // Follows the rotated x axis instead of reading an Euler angle, so a model tilted out of the
    // plane still gets a heading. atan2 keeps the result within -180 to 180.
    const Vector3 r = t.rotation() * Vector3::right;
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

Vector2 Planar(const Vector3& v) {
    return {v.x, v.y};
}

// A collider without an attached body counts as static.
RigidbodyType2D TypeOf(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->bodyType() : RigidbodyType2D::Static;
}

// The collider's pose relative to the body it hangs on (unscaled body space).
void RelativePose(const Transform& body, const Transform& collider, Vector2& position, float& angle) {
    // Turns the world offset back by the body's heading. With the body at (1,0) turned 90 degrees
    // and the collider at (1,2), the offset (0,2) becomes (2,0) in body space. The angle is a
    // plain difference and may lie beyond 180.
    const float bodyAngle = PlanarAngle(body);
    const Vector2 d = Planar(collider.position()) - Planar(body.position());
    const float rad = -bodyAngle * Mathf::Deg2Rad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    position = {c * d.x - s * d.y, s * d.x + c * d.y};
    angle = PlanarAngle(collider) - bodyAngle;
}

// Box2D shapes of one piece; false for a piece too small to be solid.
bool MakeShape(const Shape2D& s, b2CircleShape& circle, b2PolygonShape& polygon) {
    if (s.kind == Shape2D::Kind::Circle) {
        // Written as a negated comparison so that a NaN radius is refused too; the area test below
        // does the same.
        if (!(s.radius > 0.0005f)) return false;
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
        return true;
    }
    if (s.count < 3 || !(std::abs(s.Area()) > 0.00001f)) return false;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < s.count; ++i) pts[i] = ToB2(s.vertices[i]);
    // Set builds the convex hull itself, so what reaches the fixture may differ from the given
    // corners in order or number.
    polygon.Set(pts, s.count);
    return polygon.Validate();
}

// b2TestOverlap, answered without its distance search where that is certain: a circle whose centre lies
// inside a polygon overlaps it (the search would find them zero apart). A trigger region holding many
// ships asks this of each every step.
bool Overlapping(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb) {
    const bool aRound = sa->GetType() == b2Shape::e_circle;
    const bool bRound = sb->GetType() == b2Shape::e_circle;
    if (aRound != bRound && (aRound ? sb : sa)->GetType() == b2Shape::e_polygon) {
        const auto* circle = static_cast<const b2CircleShape*>(aRound ? sa : sb);
        const auto* polygon = static_cast<const b2PolygonShape*>(aRound ? sb : sa);
        const b2Transform& xc = aRound ? xa : xb;
        const b2Transform& xp = aRound ? xb : xa;
        // Brings the circle's centre into the polygon's own space, where its normals and vertices
        // are stored.
        const b2Vec2 centre = b2MulT(xp, b2Mul(xc, circle->m_p));
        bool inside = true;
        for (int32 i = 0; inside && i < polygon->m_count; ++i) {
            // At or behind every face means inside. One face in front ends the loop, and the full
            // test decides, since the circle may still reach the polygon from outside.
            inside = b2Dot(polygon->m_normals[i], centre - polygon->m_vertices[i]) <= 0.0f;
        }
        if (inside) return true;
    }
    return b2TestOverlap(sa, 0, sb, 0, xa, xb);
}

}  // namespace

// Gate for poses on their way from a transform to Box2D. On false the caller leaves the body's
// pose as it is, or at the origin when the body is just being created.
bool PhysicsWorld::Placeable(Vector2 p, float angle, const Component& who) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) return true;
    // Box2D cannot hold a body at a non-finite place; say so once per object and leave it be.
    const ObjectId id = who.gameObject().id();
    if (std::find(reportedPlaces_.begin(), reportedPlaces_.end(), id) == reportedPlaces_.end()) {
        reportedPlaces_.push_back(id);
        Log::Errorf("physics: '{}' is at a non-finite position or rotation; its body stays where it was",
                    who.gameObject().name());
    }
    return false;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Created on first use and never deleted, so components destroyed while the program exits can
    // still unregister themselves.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // A set bit lets two layers collide; at the start each layer collides with each other one and
    // with itself.
    layerMasks.fill(0xFFFFFFFFu);
    world_ = std::make_unique<b2World>(ToB2(gravity));
    world_->SetContactFilter(&filter_);
}

// Registers the step and callback systems once per run. AddBody and AddCollider call it, so the
// world costs nothing per frame until a physics component appears.
void PhysicsWorld::EnsureInstalled() {
    if (installed_) return;
    installed_ = true;
    if (world_->GetBodyCount() == 0) {
        // A clean world after a reset, so nothing of the last run leaks into the next.
        world_ = std::make_unique<b2World>(ToB2(gravity));
        world_->SetContactFilter(&filter_);
    }
    // Needed when bodies still exist and the old world was kept: the gravity field may have
    // changed since that world was made.
    world_->SetGravity(ToB2(gravity));
    Runtime::AddSystem(FramePhase::PhysicsStep, [this] { Step(); });
    Runtime::AddSystem(FramePhase::PhysicsCallbacks, [this] { DeliverCallbacks(); });
    Runtime::AddResetHook([this] { OnReset(); });
}

void PhysicsWorld::OnReset() {
    // Reset clears the systems itself; what is left is ours.
    installed_ = false;
    gravity = {0, -9.81f};
    world_->SetGravity(ToB2(gravity));
    queriesHitTriggers = true;
    layerMasks.fill(0xFFFFFFFFu);
    previous_.clear();
    previousContacts_.clear();
    events_.clear();
    reportedPlaces_.clear();
}

// Only the row of a is read, so the masks must be kept symmetric: if bit 5 is set in row 2, bit 2
// belongs in row 5. Layers outside 0 to 31 collide with nothing, which also keeps the shift in
// range.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerMasks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

// Decides by layer first, then by kind: triggers and dynamic bodies report with whatever their
// layer allows, while static and kinematic partners need a kinematic one with full contacts.
// TreeOf sorts colliders by the same rule, so the two have to change together.
bool PhysicsWorld::Reports(const Collider2D& a, const Collider2D& b) const {
    if (!LayersCollide(a.gameObject().layer(), b.gameObject().layer())) return false;
    if (a.isTrigger() || b.isTrigger()) return true;
    const RigidbodyType2D ta = TypeOf(a);
    const RigidbodyType2D tb = TypeOf(b);
    if (ta == RigidbodyType2D::Dynamic || tb == RigidbodyType2D::Dynamic) return true;
    const Rigidbody2D* ra = a.attachedRigidbody();
    const Rigidbody2D* rb = b.attachedRigidbody();
    // The pointers are not null here, because TypeOf returns Kinematic only for a collider that
    // has a body.
    return (ta == RigidbodyType2D::Kinematic && ra->useFullKinematicContacts()) ||
           (tb == RigidbodyType2D::Kinematic && rb->useFullKinematicContacts());
}

// The mask holds one bit per layer: a mask of 5 accepts layers 0 and 2.
bool PhysicsWorld::PassesQuery(const Collider2D& c, uint32_t mask) const {
    if (c.isTrigger() && !queriesHitTriggers) return false;
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Box2D asks this before it creates a contact, so layers that do not collide pass through each
// other as well as staying silent.
bool PhysicsWorld::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return Get().LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

// --- bodies -------------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    // Installation may replace an empty world, so it has to come before the body is created.
    EnsureInstalled();
    if (rb.body_) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    // Without a usable pose the body starts at the origin, Box2D's default, and SyncTransforms
    // moves it once the transform is finite.
    if (Placeable(Planar(t.position()), PlanarAngle(t), rb)) {
        def.position = ToB2(Planar(t.position()));
        def.angle = PlanarAngle(t) * Mathf::Deg2Rad;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedPosition_ = Planar(t.position());
    rb.syncedAngle_ = PlanarAngle(t);
    bodies_.push_back(&rb);
    // The definition leaves the type at Box2D's default, static; this sets the real type along
    // with the other settings.
    rb.ApplySettings();
    // Colliders below it that were moved by their transforms now belong to it.
    for (Collider2D* c : colliders_) {
        // Walks up from the collider to see whether it sits on or below this body. AttachFixtures
        // then looks for the nearest body itself, so a collider with a closer one stays with that.
        for (const Transform* p = &c->transform(); p; p = p->parent()) {
            if (p == &t) {
                AttachFixtures(*c);
                break;
            }
        }
    }
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    std::vector<Collider2D*> attached;
    for (Collider2D* c : colliders_) {
        // The fixtures are detached while the body still exists, and their colliders are
        // remembered because detaching clears the link to it.
        if (c->rt_.rigidbody == &rb) {
            DetachFixtures(*c);
            attached.push_back(c);
        }
    }
    // Saves the motion, so a body that is disabled and enabled again carries on with the same
    // velocity.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = FromB2(v);
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    std::erase(bodies_, &rb);
    // Comes after body_ is cleared, so the search in AttachFixtures passes over this body. The
    // colliders move to a body further up or get a static one of their own.
    for (Collider2D* c : attached) AttachFixtures(*c);
}

// Box2D derives mass from density, while the component states a total. The mass is recomputed from
// the fixtures and scaled to that total, which keeps their centre of mass. Box2D must therefore
// not recompute it afterwards without another call to this.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = rb.mass_ > 0.0001f ? rb.mass_ : 0.0001f;
    if (md.mass > 0) {
        // Inertia grows in proportion to mass: fixtures of mass 4 and inertia 2 with a wanted mass
        // of 1 give an inertia of 0.5.
        md.I *= mass / md.mass;
    } else {
        // No fixture contributes mass, so there is no shape to take inertia from. Zero inertia
        // lets the body move under forces but not turn under torque.
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

// --- colliders ----------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D& c) {
    EnsureInstalled();
    // A collider that is already registered keeps its sequence number and only has its fixtures
    // rebuilt. The number orders pairs in FindPairs, so it must be unique and must not change
    // while registered.
    if (!c.rt_.registered) {
        c.rt_.registered = true;
        c.rt_.sequence = ++nextSequence_;
        colliders_.push_back(&c);
    }
    AttachFixtures(c);
}

// No exit event is sent from here: the pairs of this collider are missing from the next search,
// and FindPairs reports them as lost.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.rt_.registered) return;
    DetachFixtures(c);
    c.rt_.registered = false;
    std::erase(colliders_, &c);
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (c.rt_.registered) AttachFixtures(c);
}

void PhysicsWorld::AttachFixtures(Collider2D& c) {
    // Removing the old fixtures first lets this serve for a first attachment, a rebuild and a move
    // to another body alike.
    DetachFixtures(c);
    Transform& t = c.transform();

    Rigidbody2D* rb = nullptr;
    // The nearest object with a body in the world wins, starting with the collider's own. A
    // disabled Rigidbody2D has no body_ and is passed over.
    for (GameObject* go = &c.gameObject(); go;) {
        if (auto* r = go->GetComponent<Rigidbody2D>(); r && r->body_) {
            rb = r;
            break;
        }
        Transform* parent = go->transform().parent();
        go = parent ? &parent->gameObject() : nullptr;
    }

    Vector2 localPos;
    float localAngle = 0;
    if (rb) {
        c.rt_.body = rb->body_;
        c.rt_.rigidbody = rb;
        c.rt_.rigidbodyId = rb->id();
        c.rt_.ownsBody = false;
        RelativePose(rb->transform(), t, localPos, localAngle);
    } else {
        // With no body above it, the collider gets a static one at its own pose. Its pieces stay
        // in the collider's space, so a later move only has to move that body.
        b2BodyDef def;
        def.type = b2_staticBody;
        if (Placeable(Planar(t.position()), PlanarAngle(t), c)) {
            def.position = ToB2(Planar(t.position()));
            def.angle = PlanarAngle(t) * Mathf::Deg2Rad;
        }
        c.rt_.body = world_->CreateBody(&def);
        c.rt_.rigidbody = nullptr;
        c.rt_.rigidbodyId = {};
        c.rt_.ownsBody = true;
        localPos = Planar(t.position());
        localAngle = PlanarAngle(t);
    }
    // What the fixtures were built from. SyncTransforms compares these values with the current
    // ones to choose between nothing, a move and a rebuild.
    const Vector3 scale = t.lossyScale();
    c.rt_.builtScale = {scale.x, scale.y};
    c.rt_.builtLocalPosition = localPos;
    c.rt_.builtLocalAngle = localAngle;
    c.rt_.builtLayer = c.gameObject().layer();

    shapeScratch_.clear();
    // Box2D has no notion of scale, so it goes into the shapes here, and a change of scale means
    // new shapes.
    c.BuildShapes(c.rt_.builtScale, shapeScratch_);
    b2FixtureDef def;
    def.density = c.density();
    def.friction = c.friction();
    def.restitution = c.bounciness();
    def.isSensor = c.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const Shape2D& piece : shapeScratch_) {
        // On a shared body the collider's offset and turn are worked into the piece, since
        // fixtures have no pose of their own.
        const Shape2D s = rb ? piece.Transformed(localPos, localAngle) : piece;
        b2CircleShape circle;
        b2PolygonShape polygon;
        // Skipped pieces leave no gap, so a fixture's index need not match that of its piece.
        if (!MakeShape(s, circle, polygon)) continue;
        def.shape = s.kind == Shape2D::Kind::Circle ? static_cast<const b2Shape*>(&circle) : &polygon;
        c.rt_.fixtures.push_back(c.rt_.body->CreateFixture(&def));
    }
    InsertProxies(c);
    // The new fixtures changed the mass that Box2D computed for the body.
    if (rb) ApplyMass(*rb);
}

void PhysicsWorld::DetachFixtures(Collider2D& c) {
    // The trees hold pointers to the fixtures, so the proxies must go before the fixtures do.
    RemoveProxies(c);
    if (!c.rt_.body) return;
    // Destroying the collider's own body takes its fixtures along; on a shared body they are
    // removed one by one.
    if (c.rt_.ownsBody) {
        world_->DestroyBody(c.rt_.body);
    } else {
        for (b2Fixture* f : c.rt_.fixtures) c.rt_.body->DestroyFixture(f);
    }
    Rigidbody2D* rb = c.rt_.rigidbody;
    c.rt_.fixtures.clear();
    c.rt_.body = nullptr;
    c.rt_.ownsBody = false;
    c.rt_.rigidbody = nullptr;
    // The body's component may already be gone, leaving rb dangling, so its id is checked before
    // the pointer is used.
    if (rb && Object::IsAlive(c.rt_.rigidbodyId)) ApplyMass(*rb);
}

// --- the step -----------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        const Vector2 p = Planar(t.position());
        const float a = PlanarAngle(t);
        // Exact comparison works because WriteBack stores the pose as read back from the
        // transform: an untouched transform compares equal, and any difference means that
        // something else moved it.
        if ((p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y || a != rb->syncedAngle_) &&
            Placeable(p, a, *rb)) {
            rb->body_->SetTransform(ToB2(p), a * Mathf::Deg2Rad);
            rb->body_->SetAwake(true);
            rb->syncedPosition_ = p;
            rb->syncedAngle_ = a;
        }
    }
    // Index loop: a rebuild never adds or removes colliders, but stay safe against it.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        const Transform& t = c.transform();
        const Vector3 s = t.lossyScale();
        // The scale is part of the fixtures' shapes, so it cannot be changed in place.
        bool rebuild = s.x != c.rt_.builtScale.x || s.y != c.rt_.builtScale.y;
        if (!rebuild) {
            Vector2 p;
            float a = 0;
            if (c.rt_.ownsBody) {
                p = Planar(t.position());
                a = PlanarAngle(t);
                if ((p.x != c.rt_.builtLocalPosition.x || p.y != c.rt_.builtLocalPosition.y ||
                     a != c.rt_.builtLocalAngle) &&
                    Placeable(p, a, c)) {
                    c.rt_.body->SetTransform(ToB2(p), a * Mathf::Deg2Rad);
                    c.rt_.builtLocalPosition = p;
                    c.rt_.builtLocalAngle = a;
                }
            } else if (c.rt_.rigidbody && &c.rt_.rigidbody->gameObject() != &c.gameObject()) {
                // A collider on a child of its body: its fixtures follow the child's pose.
                RelativePose(c.rt_.rigidbody->transform(), t, p, a);
                // The relative pose is recalculated from world poses and picks up rounding errors
                // as the body moves. An exact comparison would rebuild the fixtures of moving
                // bodies over and over.
                rebuild = std::abs(p.x - c.rt_.builtLocalPosition.x) > 1e-5f ||
                          std::abs(p.y - c.rt_.builtLocalPosition.y) > 1e-5f ||
                          std::abs(a - c.rt_.builtLocalAngle) > 1e-4f;
            }
        }
        if (rebuild) {
            AttachFixtures(c);
            continue;
        }
        if (c.gameObject().layer() != c.rt_.builtLayer) {
            c.rt_.builtLayer = c.gameObject().layer();
            // Makes Box2D ask ShouldCollide again for existing contacts. The world's own trees
            // catch up later in RefreshProxies.
            for (b2Fixture* f : c.rt_.fixtures) f->Refilter();
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // Static and sleeping bodies did not move in the step, so their transforms are left
        // untouched.
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        const Vector2 p = FromB2(body->GetPosition());
        const float a = body->GetAngle() * Mathf::Rad2Deg;
        Transform& t = rb->transform();
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y) {
            // Box2D knows only the plane; the depth along z is kept from the transform.
            const Vector3 old = t.position();
            t.SetPosition(Vector3{p.x, p.y, old.z});
        }
        // Box2D's angle goes on counting past a full turn while the synced one stays within 180
        // degrees. A body at 190 and a transform at -170 share a heading, yet plain subtraction
        // would give 360.
        const float turn = Mathf::DeltaAngle(rb->syncedAngle_, a);
        if (std::abs(turn) > 1e-4f) {
            // Turn about the world z axis only, so a tilted model keeps its tilt.
            t.SetRotation(Quaternion::Euler(0, 0, turn) * t.rotation());
        }
        // Read back from the transform instead of storing p and a, because the round trip can
        // alter the last digits. A stored p would look like an outside move to the next
        // SyncTransforms and teleport the body.
        rb->syncedPosition_ = Planar(t.position());
        rb->syncedAngle_ = PlanarAngle(t);
    }
}

// The order matters: transforms go in before the simulation so that moves made since the last step
// count, and pairs are searched after WriteBack so that they match the poses the callbacks will
// see.
void PhysicsWorld::Step() {
    SyncTransforms();
    world_->SetGravity(ToB2(gravity));
    world_->Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    WriteBack();
    FindPairs();
}

// Packs layer and kind into one index: a dynamic collider on layer 3 goes into tree 7, a plain
// static one on that layer into tree 6. FindPairs takes it apart again with / 2 and & 1.
int PhysicsWorld::TreeOf(const Collider2D& c) {
    const int layer = c.gameObject().layer();
    if (layer < 0 || layer >= 32) return -1;  // collides with nothing
    const RigidbodyType2D type = TypeOf(c);
    const bool reportsWithAll =
        c.isTrigger() || type == RigidbodyType2D::Dynamic ||
        (type == RigidbodyType2D::Kinematic && c.attachedRigidbody()->useFullKinematicContacts());
    return layer * 2 + (reportsWithAll ? 1 : 0);
}

void PhysicsWorld::InsertProxies(Collider2D& c) {
    // The tree is recorded because layer and kind can change before the proxies are removed;
    // RemoveProxies must go to the tree that holds them, not to the one TreeOf would name by then.
    c.rt_.tree = TreeOf(c);
    c.rt_.proxies.clear();
    if (c.rt_.tree < 0) return;
    b2DynamicTree& tree = trees_[static_cast<size_t>(c.rt_.tree)];
    // One proxy per fixture in the same order: RefreshProxies pairs them by index.
    for (b2Fixture* f : c.rt_.fixtures) c.rt_.proxies.push_back(tree.CreateProxy(f->GetAABB(0), f));
    treeSizes_[static_cast<size_t>(c.rt_.tree)] += static_cast<int>(c.rt_.fixtures.size());
}

void PhysicsWorld::RemoveProxies(Collider2D& c) {
    if (c.rt_.tree >= 0) {
        b2DynamicTree& tree = trees_[static_cast<size_t>(c.rt_.tree)];
        for (int32_t id : c.rt_.proxies) tree.DestroyProxy(id);
        treeSizes_[static_cast<size_t>(c.rt_.tree)] -= static_cast<int>(c.rt_.proxies.size());
    }
    c.rt_.tree = -1;
    c.rt_.proxies.clear();
}

// Boxes follow the fixtures after the step; a collider whose layer or kind changed changes trees.
void PhysicsWorld::RefreshProxies() {
    for (Collider2D* c : colliders_) {
        // Covers changes that do not pass through AttachFixtures, such as a new layer, a new body
        // type or the full contacts flag.
        if (TreeOf(*c) != c->rt_.tree) {
            RemoveProxies(*c);
            InsertProxies(*c);
            continue;
        }
        if (c->rt_.tree < 0) continue;
        b2DynamicTree& tree = trees_[static_cast<size_t>(c->rt_.tree)];
        for (size_t i = 0; i < c->rt_.fixtures.size(); ++i) {
            // MoveProxy leaves the tree alone while the new box still fits the enlarged one it
            // keeps, so small moves are cheap. Zero displacement asks for no room ahead of the
            // motion.
            tree.MoveProxy(c->rt_.proxies[i], c->rt_.fixtures[i]->GetAABB(0), b2Vec2_zero);
        }
    }
}

void PhysicsWorld::FindPairs() {
    // Pairs are searched here instead of being read from Box2D's contact list, because Box2D makes
    // no contacts between two bodies that are not dynamic, and full kinematic contacts need those.
    RefreshProxies();
    current_.clear();
    contacts_.clear();
    hits_.clear();
    struct Query {
        PhysicsWorld* self;
        const b2DynamicTree* tree;
        bool treeReportsWithAll;
        Collider2D* c;
        b2Fixture* fc;
        uint16_t fixtureIndex;
        bool QueryCallback(int32 id) {
            // Called for each proxy whose box overlaps the searched one. Returning true means "go
            // on", so the early returns skip a candidate without ending the search.
            auto* fo = static_cast<b2Fixture*>(tree->GetUserData(id));
            Collider2D* o = ColliderOf(fo);
            if (!o || o == c || fo->GetBody() == fc->GetBody()) return true;
            // Two searching colliders find each other twice: the one registered first keeps the pair.
            if (treeReportsWithAll && o->rt_.sequence < c->rt_.sequence) return true;
            // Orders the two by registration, so a pair has the same key whichever side found it:
            // sequences 3 and 5 give 3 in the upper 32 bits and 5 in the lower. Matching against
            // the last step depends on this.
            const bool cFirst = c->rt_.sequence < o->rt_.sequence;
            Collider2D* a = cFirst ? c : o;
            Collider2D* b = cFirst ? o : c;
            b2Fixture* fa = cFirst ? fc : fo;
            b2Fixture* fb = cFirst ? fo : fc;
            if (!self->LayersCollide(a->gameObject().layer(), b->gameObject().layer())) return true;
            uint16_t otherIndex = 0;
            const auto& others = o->rt_.fixtures;
            // The index is needed only for sorting the points; a lone fixture has index 0 and
            // needs no search.
            if (others.size() > 1) {
                otherIndex =
                    static_cast<uint16_t>(std::find(others.begin(), others.end(), fo) - others.begin());
            }
            Hit hit{(static_cast<uint64_t>(a->rt_.sequence) << 32) | b->rt_.sequence,
                    cFirst ? fixtureIndex : otherIndex,
                    cFirst ? otherIndex : fixtureIndex,
                    a,
                    b,
                    a->isTrigger() || b->isTrigger(),
                    0,
                    {}};
            const b2Transform& xa = fa->GetBody()->GetTransform();
            const b2Transform& xb = fb->GetBody()->GetTransform();
            if (hit.trigger) {
                // Triggers need just a yes or no; their hit keeps a count of 0 and carries no
                // points.
                if (!Overlapping(fa->GetShape(), xa, fb->GetShape(), xb)) return true;
            } else {
                b2Manifold m;
                const b2Shape* sa = fa->GetShape();
                const b2Shape* sb = fb->GetShape();
                const bool ca = sa->GetType() == b2Shape::e_circle;
                const bool cb = sb->GetType() == b2Shape::e_circle;
                bool flip = false;
                if (ca && cb) {
                    b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                                     static_cast<const b2CircleShape*>(sb), xb);
                } else if (!ca && cb) {
                    // Box2D takes the polygon before the circle here. If a is the circle, the next
                    // branch passes b first and sets flip.
                    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                              static_cast<const b2CircleShape*>(sb), xb);
                } else if (ca && !cb) {
                    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb,
                                              static_cast<const b2CircleShape*>(sa), xa);
                    flip = true;
                } else {
                    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                      static_cast<const b2PolygonShape*>(sb), xb);
                }
                // The boxes overlapped but the shapes do not touch.
                if (m.pointCount == 0) return true;
                b2WorldManifold wm;
                if (flip) {
                    // Arguments follow the order used for the manifold, b before a. The normal
                    // then points from b to a and is negated, so stored normals run from a to b in
                    // both cases.
                    wm.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
                    wm.normal = -wm.normal;
                } else {
                    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
                }
                hit.count = m.pointCount;
                for (int i = 0; i < m.pointCount; ++i) {
                    hit.points[i] = {FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]};
                }
            }
            self->hits_.push_back(hit);
            return true;
        }
    };
    for (Collider2D* c : colliders_) {
        // Colliders of the other kind never report with each other: they are only found.
        if (c->rt_.tree < 0 || (c->rt_.tree & 1) == 0) continue;
        // The mask picks the layers worth searching, so trees of other layers are not visited at
        // all.
        const uint32_t mask = layerMasks[static_cast<size_t>(c->rt_.tree / 2)];
        for (size_t i = 0; i < c->rt_.fixtures.size(); ++i) {
            Query query{this, nullptr, false, c, c->rt_.fixtures[i], static_cast<uint16_t>(i)};
            const b2AABB box = query.fc->GetAABB(0);
            // Visits the set bits from lowest to highest, clearing one per round: a mask of 10
            // yields layer 1, then layer 3, then ends.
            for (uint32_t bits = mask; bits != 0; bits &= bits - 1) {
                const int layer = std::countr_zero(bits);
                // Side 0 holds the colliders that are only found, side 1 those that search
                // themselves and could deliver the same pair twice.
                for (int side = 0; side < 2; ++side) {
                    const auto t = static_cast<size_t>(layer * 2 + side);
                    if (treeSizes_[t] == 0) continue;
                    query.tree = &trees_[t];
                    query.treeReportsWithAll = side == 1;
                    trees_[t].Query(&query, box);
                }
            }
        }
    }
    // Pairs in the order of the colliders' registration, each pair's points in the order of its fixtures,
    // whatever order the trees gave them in.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.fixtureA != y.fixtureA) return x.fixtureA < y.fixtureA;
        return x.fixtureB < y.fixtureB;
    });
    // Hits with the same key now lie next to each other and become one pair, however many fixtures
    // touch. Its points form one run in contacts_, given by start and count: two hits with 2 and 1
    // points make a run of 3.
    for (size_t i = 0; i < hits_.size();) {
        Pair pair;
        pair.key = hits_[i].key;
        pair.a = hits_[i].a;
        pair.b = hits_[i].b;
        pair.trigger = hits_[i].trigger;
        pair.contactStart = static_cast<uint32_t>(contacts_.size());
        size_t j = i;
        for (; j < hits_.size() && hits_[j].key == hits_[i].key; ++j) {
            for (int k = 0; k < hits_[j].count; ++k) contacts_.push_back(hits_[j].points[k]);
        }
        pair.contactCount = static_cast<uint32_t>(contacts_.size()) - pair.contactStart;
        current_.push_back(pair);
        i = j;
    }

    // Compare with the last step: new pairs enter, kept pairs stay, lost pairs exit.
    events_.clear();
    // Walks both lists in step, which works only because both are sorted by key. With keys 1 and 2
    // before and 2 and 3 now, it queues an exit (2) for 1, a stay (1) for 2 and an enter (0) for
    // 3.
    size_t i = 0;
    size_t j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j >= previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            events_.push_back({0, current_[i++]});
        } else if (i >= current_.size() || previous_[j].key < current_[i].key) {
            Pair lost = previous_[j++];
            lost.contactCount = 0;
            events_.push_back({2, lost});
        } else {
            events_.push_back({1, current_[i]});
            ++i;
            ++j;
        }
    }
    // From here on the "previous" lists hold this step's results. The queued events index into
    // previousContacts_, so they have to be delivered before the next FindPairs replaces it.
    std::swap(previous_, current_);
    std::swap(previousContacts_, contacts_);
}

// --- callbacks ----------------------------------------------------------------------------------------

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, int kind, bool trigger,
                           std::span<const ContactPoint2D> contacts) {
    // The collider's own object hears first, then the object of its body if that is another one,
    // so a script beside the body learns of contacts on child colliders.
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) {
        targets[1] = &rb->gameObject();
    }
    Vector2 relative;
    if (!trigger) {
        const Rigidbody2D* mine = self.attachedRigidbody();
        const Rigidbody2D* theirs = other.attachedRigidbody();
        // Velocity of the other as seen from self, after the step; a side without a body counts as
        // standing still. Self moving at (3,0) against a wall gives (-3,0).
        relative = (theirs ? theirs->velocity() : Vector2{}) - (mine ? mine->velocity() : Vector2{});
    }
    const Collision2D collision(other, self, contacts, relative);
    for (GameObject* go : targets) {
        if (!go) continue;
        const ObjectId goId = go->id();
        // Only a callback can end the object: it is looked up again after each one.
        if (!Object::IsAlive(goId)) continue;
        // Goes by index and reads the size again each round, because a callback may add components
        // and move the list's storage.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* comp = go->components()[i].get();
            // A set bit for this combination of trigger and kind passes over the component without
            // a virtual call.
            if (comp->engineState().noContact & Component::ContactBit(trigger, kind)) continue;
            if (!comp->isActiveAndEnabled() || comp->engineState().destroyed) continue;
            // One reference captured, so the guard's std::function stays within its small buffer
            // and a callback allocates nothing.
            struct Call {
                Component* comp;
                Collider2D& other;
                const Collision2D& collision;
                int kind;
                bool trigger;
                void operator()() const {
                    if (trigger) {
                        if (kind == 0) comp->OnTriggerEnter2D(other);
                        if (kind == 1) comp->OnTriggerStay2D(other);
                        if (kind == 2) comp->OnTriggerExit2D(other);
                    } else {
                        if (kind == 0) comp->OnCollisionEnter2D(collision);
                        if (kind == 1) comp->OnCollisionStay2D(collision);
                        if (kind == 2) comp->OnCollisionExit2D(collision);
                    }
                }
            } const call{comp, other, collision, kind, trigger};
            Runtime::Guard("contact callback", comp, [&call] { call(); });
            // The callback may have destroyed the object, and go would then dangle, so its id is
            // checked before the loop reads the components again.
            if (!Object::IsAlive(goId)) break;
        }
    }
}

void PhysicsWorld::DeliverCallbacks() {
    // Delivery may disable colliders or add new ones; the list of this step's events stays put.
    std::vector<PendingEvent> events;
    // Takes the queue over, leaving events_ empty while the callbacks run.
    events.swap(events_);
    for (const PendingEvent& e : events) {
        Collider2D* a = e.pair.a.get();
        Collider2D* b = e.pair.b.get();
        if (!a || !b) continue;  // destroyed since: nothing left to tell
        // Works on a copy, so that turning the normals for a leaves the stored points unchanged
        // for b.
        viewContacts_.assign(previousContacts_.begin() + e.pair.contactStart,
                             previousContacts_.begin() + e.pair.contactStart + e.pair.contactCount);
        // Box2D's normal points from a to b; each side gets it pointing towards itself.
        for (auto& p : viewContacts_) p.normal = -p.normal;
        Deliver(*a, *b, e.kind, e.pair.trigger, viewContacts_);
        // Callbacks on the first side may have destroyed either collider, so both references are
        // read again before the second side is told.
        if (!e.pair.a.get() || !e.pair.b.get()) continue;
        // Copied afresh without negation: the stored normal already points towards b, which is
        // self in this call.
        viewContacts_.assign(previousContacts_.begin() + e.pair.contactStart,
                             previousContacts_.begin() + e.pair.contactStart + e.pair.contactCount);
        Deliver(*b, *a, e.kind, e.pair.trigger, viewContacts_);
    }
    events.clear();
    // Hands the emptied buffer back for the next step, unless something was queued in the
    // meantime.
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

}  // namespace engine::detail
