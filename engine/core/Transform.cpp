/*
 * Computes world placement on demand by walking up the parents, and turns world values back into
 * local ones when they are set. Only local values are stored, so moving a parent moves its
 * descendants with no update pass. SetParent is the full way to change the hierarchy: it checks
 * for loops, relinks, moves the subtree between scenes and can keep the world placement. LinkChild
 * and UnlinkFromParent touch only the pointers, and parent_ and children_ must agree.
 */
#include <engine/core/Transform.h>

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/detail/EngineState.h>

namespace engine {
namespace detail {
void MoveSubtreeToScene(GameObject& root, Scene& scene);
}

namespace {
// An axis scaled to zero cannot be inverted, so it yields 0 instead of infinity or NaN: (6,4,1) by
// (2,0,1) gives (3,0,1).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// parent_ and children_ keep their empty defaults; copied, they would point into the hierarchy of
// the original.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Solves world = parent * local for the local part, so the inverse has to stand on the left.
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated child of
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, direction));
}

void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::right, direction));
}

// Scale, then rotation, then offset, then the same in each parent. Unrotated at (5,0,0) with scale
// 2, local (1,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first: (7,0,0) less (5,0,0), divided by 2, is
// (1,0,0) again.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

// Like TransformPoint without the offsets, so position has no effect but scale does.
// TransformDirection applies rotation alone.
Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // The translation is rotated but not scaled, so a step of 1 covers one world unit even on
        // a scaled object.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes and needs no parent; the
        // world case multiplies on the left of the world rotation.
        localRotation_ = localRotation_ * q;
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        localRotation_ = localRotation_ * Quaternion::AngleAxis(angle, axis);
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then the object itself by the same rotation. Half a turn
    // about up through the origin takes (1,0,0) to (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // A target this close gives no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop of parents would keep walks such as root() and position() from ever ending.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error("Cannot make '" + name() + "' a child of itself or of its own descendant");
        return;
    }
    // Read before unlinking, since these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    UnlinkFromParent();
    if (parent) {
        parent->LinkChild(this);
        // A child belongs to its parent's scene, so its whole subtree follows. With a null parent
        // it becomes a root of the scene it is in.
        if (&parent->gameObject().scene() != &gameObject().scene()) {
            detail::MoveSubtreeToScene(gameObject(), parent->gameObject().scene());
        }
    }
    if (worldPositionStays) {
        // The setters convert through the new parent, so they must follow the linking. A world
        // scale of 1 under a parent of scale 2 becomes a local 0.5.
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale_ = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    gameObject().RefreshActiveInHierarchy();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// "a/b/c" looks for a child "a", then for "b/c" below it. If that fails, the next sibling named
// "a" is tried.
Transform* Transform::Find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// Starts at the transform itself, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    // Detaching within a scene does not adopt the object again, so its place among the roots
    // follows its old slot there.
    if (!parent_) {
        // Roots: their order among the scene's roots.
        auto roots = gameObject().scene().GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 2 in A,
    // B, C gives B, C, A. Roots are left alone above.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // Copied because each SetParent call removes an entry from children_.
    std::vector<Transform*> kids = children_;
    for (Transform* k : kids) k->SetParent(nullptr, true);
}

// The child must have no parent yet, or the old one would keep it in its list as well.
void Transform::LinkChild(Transform* child) {
    child->parent_ = this;
    children_.push_back(child);
}

void Transform::UnlinkFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

// Copies local values only, so the world placement differs if the parents do.
void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

}  // namespace engine
