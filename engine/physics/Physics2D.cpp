/*
 * Answers ray casts and overlap tests through Box2D and edits the global settings, all of which
 * live in the shared PhysicsWorld. A query lets Box2D find fixtures near a box or along a ray,
 * maps each fixture back to its collider and drops those that PassesQuery rejects for the mask.
 * Overlap tests then check the exact shape and prefer the lowest instance id, so the answer
 * doesn't depend on the order in which Box2D visits fixtures. Raycast asks OverlapPoint first, to
 * handle a ray that starts inside a collider.
 */
#include <engine/physics/Physics2D.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Mathf.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/physics/detail/PhysicsWorld.h>

namespace engine {
namespace {

using detail::PhysicsWorld;

Collider2D* ColliderOf(b2Fixture* f) {
    // Box2D keeps user data as an integer; the collider was stored there as a pointer.
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

// Guards both the index into layerMasks and the bit shift, which is undefined for a negative or
// too large count.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

// Every collider on `mask` whose fixtures overlap `shape` (given in world space).
std::vector<Collider2D*> Overlapping(const b2Shape& shape, uint32_t mask) {
    PhysicsWorld& w = PhysicsWorld::Get();
    // The shape is already in world coordinates, so it is tested with no further movement.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        uint32_t mask;
        PhysicsWorld* world;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !world->PassesQuery(*c, mask)) return true;
            // A collider can own several fixtures, such as the three pieces of a capsule, but is
            // listed once. Checking this first also skips the exact test for its remaining pieces.
            if (std::find(found.begin(), found.end(), c) != found.end()) return true;
            if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                found.push_back(c);
            // Returning true keeps the query going; false would end it at this fixture.
            return true;
        }
    } query;
    query.shape = &shape;
    query.xf = identity;
    query.mask = mask;
    query.world = &w;
    w.world().QueryAABB(&query, box);
    // Box2D reports fixtures in the order of its tree, which shifts as things move. Sorting by id
    // makes the result repeatable, and the single-result tests rely on it when they take the
    // front.
    std::sort(query.found.begin(), query.found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return query.found;
}

b2PolygonShape BoxShape(Vector2 point, Vector2 size, float angle) {
    b2PolygonShape box;
    // SetAsBox takes half extents. The lower limit keeps a zero size from collapsing the polygon:
    // size (0, 2) becomes a box 0.001 wide and 2 high.
    box.SetAsBox(std::max(0.0005f, std::abs(size.x) * 0.5f), std::max(0.0005f, std::abs(size.y) * 0.5f),
                 {point.x, point.y}, angle * Mathf::Deg2Rad);
    return box;
}

b2CircleShape CircleShape(Vector2 point, float radius) {
    b2CircleShape circle;
    circle.m_p = {point.x, point.y};
    circle.m_radius = std::max(0.0005f, radius);
    return circle;
}

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Vector2 Physics2D::gravity() {
    return PhysicsWorld::Get().gravity;
}
// Changing a setting installs the reset hook too, so a Reset always restores the defaults.
void Physics2D::SetGravity(Vector2 value) {
    PhysicsWorld::Get().EnsureInstalled();
    PhysicsWorld::Get().gravity = value;
}
bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().EnsureInstalled();
    PhysicsWorld::Get().queriesHitTriggers = value;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Errorf("IgnoreLayerCollision: layer numbers must be 0 to 31, got {} and {}", layer1, layer2);
        return;
    }
    PhysicsWorld::Get().EnsureInstalled();
    auto& masks = PhysicsWorld::Get().layerMasks;
    auto set = [&](int a, int b) {
        if (ignore) {
            // Row a holds one bit for each layer it collides with. Ignoring layers 3 and 5 clears
            // bit 5 in row 3 and, through the second call, bit 3 in row 5; both must change to
            // keep the matrix symmetric.
            masks[static_cast<size_t>(a)] &= ~(1u << b);
        } else {
            masks[static_cast<size_t>(a)] |= 1u << b;
        }
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !LayersCollide(layer1, layer2);
}

bool Physics2D::LayersCollide(int layer1, int layer2) {
    return PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    // An invalid layer collides with nothing here, and unlike in the setters no error is logged.
    if (!ValidLayer(layer)) return LayerMask{0};
    return LayerMask{PhysicsWorld::Get().layerMasks[static_cast<size_t>(layer)]};
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (!ValidLayer(layer)) {
        Log::Errorf("SetLayerCollisionMask: layer numbers must be 0 to 31, got {}", layer);
        return;
    }
    // The matrix is symmetric: a row change is mirrored into the columns.
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
        IgnoreLayerCollision(layer, other, !mask.Contains(other));
    }
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    RaycastHit2D hit;
    const Vector2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    // A direction without length gives no ray either.
    if (dir.sqrMagnitude() == 0 || !(distance >= 0)) return hit;
    // Box2D's ray cast doesn't report a shape that contains the start point, so that case is
    // settled here. Distance and fraction keep their default 0, and the normal faces back along
    // the ray.
    if (Collider2D* inside = OverlapPoint(origin, mask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Box2D needs a finite ray; nothing in a level is this far away.
    const float length = std::isfinite(distance) ? distance : 100000.0f;
    // A zero distance has had its answer from the point test above; Box2D requires a ray with some
    // length.
    if (length <= 0) return hit;
    struct Cast : b2RayCastCallback {
        PhysicsWorld* world;
        uint32_t mask;
        RaycastHit2D* hit;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !world->PassesQuery(*c, mask)) return -1;  // ignore, go on
            hit->collider = c;
            hit->point = {point.x, point.y};
            hit->normal = {normal.x, normal.y};
            hit->fraction = fraction;
            // dir has length 1, so the fraction converts straight to world units: 0.25 of a ray of
            // length 8 is a distance of 2.
            hit->distance = fraction * length;
            // Fixtures arrive in no set order. Returning the fraction cuts the ray off at this
            // hit, so a later report can only be nearer and the last one written is the closest.
            return fraction;  // only closer hits from now on
        }
    } cast;
    cast.world = &PhysicsWorld::Get();
    cast.mask = mask;
    cast.hit = &hit;
    cast.length = length;
    const Vector2 end = origin + dir * length;
    PhysicsWorld::Get().world().RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    // Only the fraction is dropped; the distance was computed from the finite length and stays
    // valid.
    if (hit.collider && !std::isfinite(distance)) hit.fraction = 0;  // a fraction of infinity means nothing
    return hit;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask mask) {
    auto all = OverlapCircleAll(point, radius, mask);
    // The list is sorted by instance id, so the front is the lowest one, not the collider nearest
    // to the point.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    const b2CircleShape circle = CircleShape(point, radius);
    return Overlapping(circle, mask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, LayerMask mask) {
    auto all = OverlapBoxAll(point, size, angle, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, LayerMask mask) {
    const b2PolygonShape box = BoxShape(point, size, angle);
    return Overlapping(box, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    PhysicsWorld& w = PhysicsWorld::Get();
    struct Query : b2QueryCallback {
        PhysicsWorld* world;
        uint32_t mask;
        b2Vec2 p;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The box search only yields candidates whose bounds are near, so TestPoint decides on
            // the real outline.
            if (!c || !world->PassesQuery(*c, mask) || !f->TestPoint(p)) return true;
            // Keeps the lowest id while searching, the same choice as the front of a sorted list
            // but without building one.
            if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
            return true;
        }
    } query;
    query.world = &w;
    query.mask = mask;
    query.p = {point.x, point.y};
    b2AABB box;
    // A tiny box around the point is enough for the search, as it only has to touch the bounds of
    // each fixture that contains the point.
    box.lowerBound = {point.x - 0.0001f, point.y - 0.0001f};
    box.upperBound = {point.x + 0.0001f, point.y + 0.0001f};
    w.world().QueryAABB(&query, box);
    return query.best;
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

const std::vector<Collider2D*>& Physics2D::AllColliders() {
    // This is a reference, not a snapshot: colliders enabled or disabled during a loop over it can
    // change the list, so copy it first in such a loop.
    return PhysicsWorld::Get().colliders();
}

}  // namespace engine
