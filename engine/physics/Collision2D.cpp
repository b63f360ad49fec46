/*
 * Answers which object and body stand behind each collider of a contact, looked up at the moment
 * of the call, so both colliders must still exist then.
 */
#include <engine/physics/Collision2D.h>

#include <engine/core/GameObject.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>

namespace engine {

GameObject& Collision2D::gameObject() const {
    Rigidbody2D* rb = collider_->attachedRigidbody();
    return rb ? rb->gameObject() : collider_->gameObject();
}
Transform& Collision2D::transform() const {
    return gameObject().transform();
}
Rigidbody2D* Collision2D::rigidbody() const {
    return collider_->attachedRigidbody();
}
Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherCollider_->attachedRigidbody();
}

}  // namespace engine
