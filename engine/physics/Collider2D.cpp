/*
 * Ties the 2D colliders to the physics world: enabling adds a collider, disabling or destroying it
 * removes it, and a setter stores its value before asking for a rebuild. The shapes differ in
 * BuildShapes, which appends pieces with scale and offset applied but without rotation or
 * position. GetWorldShapes adds those two from the transform, and OverlapPoint tests the result,
 * so both follow the transform as it is now rather than the last step. The runtime state in rt_ is
 * only read here, by attachedRigidbody.
 */
#include <engine/physics/Collider2D.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Mathf.h>
#include <engine/core/Transform.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/physics/detail/PhysicsWorld.h>

namespace engine {
namespace {

// Turns the right axis by the full 3D rotation and measures where it points in the XY plane, in
// degrees from -180 to 180. A quarter turn about z sends right to (0, 1), which gives 90.
float PlanarAngle(const Transform& t) {
    const Vector3 r = t.rotation() * Vector3::right;
    return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

Vector2 Scaled(Vector2 v, Vector2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

}  // namespace

// Leaves rt_ at its defaults: the fixtures and body belong to the source, so the copy starts
// unregistered and joins the world through its own OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      friction_(other.friction_),
      bounciness_(other.bounciness_),
      density_(other.density_) {}

// Runs after OnDisable may already have removed the collider, so RemoveCollider has to accept one
// that is no longer registered.
Collider2D::~Collider2D() {
    detail::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    detail::PhysicsWorld::Get().AddCollider(*this);
}
void Collider2D::OnDisable() {
    detail::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    detail::PhysicsWorld::Get().RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    // Spares a rebuild when nothing changes; the other setters rebuild even for an equal value.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}
void Collider2D::SetOffset(Vector2 value) {
    offset_ = value;
    ShapeChanged();
}
void Collider2D::SetFriction(float value) {
    // With 0 as the first argument std::max also turns NaN into 0, since the comparison with NaN
    // is false. Swapping the arguments would let NaN through.
    friction_ = std::max(0.0f, value);
    ShapeChanged();
}
void Collider2D::SetBounciness(float value) {
    bounciness_ = std::max(0.0f, value);
    ShapeChanged();
}
void Collider2D::SetDensity(float value) {
    density_ = std::max(0.0f, value);
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The id is checked before the cached pointer is handed out, because the body may have been
    // destroyed since the collider was registered.
    if (rt_.registered) return Object::IsAlive(rt_.rigidbodyId) ? rt_.rigidbody : nullptr;
    // Not in the world: the body it would join.
    for (const GameObject* go = &gameObject(); go;) {
        if (auto* rb = go->GetComponent<Rigidbody2D>()) return rb;
        const Transform* parent = go->transform().parent();
        go = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

void Collider2D::GetWorldShapes(std::vector<Shape2D>& out) const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // The caller's vector may already hold shapes; only those appended from here on are
    // transformed.
    const size_t first = out.size();
    BuildShapes({s.x, s.y}, out);
    const Vector3 p = t.position();
    const float angle = PlanarAngle(t);
    for (size_t i = first; i < out.size(); ++i) out[i] = out[i].Transformed({p.x, p.y}, angle);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    std::vector<Shape2D> shapes;
    GetWorldShapes(shapes);
    return std::any_of(shapes.begin(), shapes.end(), [point](const Shape2D& s) { return s.Contains(point); });
}

// --- box ----------------------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 value) {
    size_ = {std::max(0.0f, value.x), std::max(0.0f, value.y)};
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const {
    // A negative scale mirrors the object, so the size takes the absolute value while the offset
    // keeps its sign. Size (2, 1) at scale (-3, 1) gives a 6 by 1 box, with its offset flipped in
    // x.
    const Vector2 size{std::abs(size_.x * scale.x), std::abs(size_.y * scale.y)};
    out.push_back(Shape2D::Box(Scaled(offset(), scale), size));
}

// --- circle -------------------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const {
    // A circle can't become an ellipse, so the larger axis wins: radius 0.5 at scale (2, -3)
    // becomes 1.5.
    const float s = std::max(std::abs(scale.x), std::abs(scale.y));
    out.push_back(Shape2D::Circle(Scaled(offset(), scale), radius_ * s));
}

// --- capsule ------------------------------------------------------------------------------------------

void CapsuleCollider2D::SetSize(Vector2 value) {
    size_ = {std::max(0.0f, value.x), std::max(0.0f, value.y)};
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const {
    const Vector2 size{std::abs(size_.x * scale.x), std::abs(size_.y * scale.y)};
    const Vector2 center = Scaled(offset(), scale);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float width = vertical ? size.x : size.y;   // across the capsule
    const float length = vertical ? size.y : size.x;  // along it
    const float radius = width * 0.5f;
    // Length of the middle box, without the round ends. The default 0.5 by 1 vertical capsule has
    // radius 0.25 and a straight part of 0.5, so its circles sit 0.25 above and below the center
    // and the tips reach 0.5.
    const float straight = length - width;
    if (straight <= 0) {
        out.push_back(Shape2D::Circle(center, radius));
        return;
    }
    const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    const Vector2 boxSize = vertical ? Vector2{width, straight} : Vector2{straight, width};
    out.push_back(Shape2D::Box(center, boxSize));
    out.push_back(Shape2D::Circle(center + axis * (straight * 0.5f), radius));
    out.push_back(Shape2D::Circle(center - axis * (straight * 0.5f), radius));
}

// --- polygon ------------------------------------------------------------------------------------------

PolygonCollider2D::PolygonCollider2D() {
    // The unit square, so a fresh collider is solid before its outline is set.
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count clears all paths; growing appends empty ones.
    paths_.resize(static_cast<size_t>(std::max(0, count)));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::vector<Vector2> empty;
    if (index < 0 || index >= pathCount()) {
        Log::Errorf("PolygonCollider2D: no path {} (it has {})", index, pathCount());
        return empty;
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Errorf("PolygonCollider2D: no path {}", index);
        return;
    }
    // An index past the end grows the list, leaving the paths in between empty: setting path 3 of
    // a collider with one path makes 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const {
    std::vector<Vector2> scaled;
    for (const auto& path : paths_) {
        scaled.clear();
        // The offset is added before scaling, so it scales with the outline as it does for the
        // other shapes. A negative scale on just one axis reverses the winding of the points
        // passed on.
        for (Vector2 p : path) scaled.push_back(Scaled(p + offset(), scale));
        TriangulateOutline(scaled, out);
    }
}

}  // namespace engine
