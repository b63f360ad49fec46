#pragma once

#include <span>

#include <engine/core/Vector2.h>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point where two colliders touch. `normal` points from the other collider towards the one
// receiving the callback; `separation` is negative while they overlap.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;
};

// What a contact callback learns about the other side. Built by the physics layer for the
// duration of one callback: keep copies of what you need, not the object itself.
class Collision2D {
public:
    Collision2D(Collider2D& collider, Collider2D& otherCollider, std::span<const ContactPoint2D> contacts,
                Vector2 relativeVelocity)
        : collider_(&collider),
          otherCollider_(&otherCollider),
          contacts_(contacts),
          relativeVelocity_(relativeVelocity) {}

    // The other side's collider, and the receiving side's own.
    Collider2D& collider() const { return *collider_; }
    Collider2D& otherCollider() const { return *otherCollider_; }
    // The other side's object and transform: its body's when it has one (a ship whose collider sits
    // on a child model), else its collider's.
    GameObject& gameObject() const;
    Transform& transform() const;
    // Either may be null: a collider without a body is moved by its transform.
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts_[static_cast<size_t>(index)]; }
    std::span<const ContactPoint2D> contacts() const { return contacts_; }
    // The other side's velocity minus the receiving side's, at the time of the step.
    Vector2 relativeVelocity() const { return relativeVelocity_; }

private:
    Collider2D* collider_;
    Collider2D* otherCollider_;
    std::span<const ContactPoint2D> contacts_;
    Vector2 relativeVelocity_;
};

}  // namespace engine
