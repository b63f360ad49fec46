/*
 * Holds the settings of a simulated body and passes them to the Box2D body that PhysicsWorld
 * creates in OnEnable and destroys in OnDisable or the destructor. Setters store their value and
 * touch the Box2D body only if there is one, so changes made while disabled reach it later through
 * ApplySettings. Velocities and pose are read from the Box2D body while it exists, otherwise from
 * the stored velocities and the transform. Angles are in degrees on this side and in radians on
 * Box2D's, so they are converted at each crossing.
 */
#include <engine/physics/Rigidbody2D.h>

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>

#include <engine/core/Mathf.h>
#include <engine/physics/detail/PhysicsWorld.h>

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which then counts as dynamic.
    return b2_dynamicBody;
}

// Box2D must never see a non-finite number: it would spread through the whole world.
bool Finite(const Component& who, const char* what, float x, float y = 0) {
    if (std::isfinite(x) && std::isfinite(y)) return true;
    Log::Errorf("Rigidbody2D on '{}': {} is not finite; ignored", who.gameObject().name(), what);
    return false;
}

}  // namespace

// Reads the velocities through the accessors, because the stored fields of a simulated body lag
// behind the simulation. body_ and the synced pose keep their defaults, so the copy has no Box2D
// body until it is enabled itself.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType_(other.bodyType_),
      useFullKinematicContacts_(other.useFullKinematicContacts_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    detail::PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    detail::PhysicsWorld::Get().AddBody(*this);
}
void Rigidbody2D::OnDisable() {
    detail::PhysicsWorld::Get().RemoveBody(*this);
}

// Writes the stored velocities over those of the body, so they must be current when this is
// called: SetBodyType refreshes them first, and RemoveBody saves them for the next AddBody.
// ApplyMass comes last because SetType and SetFixedRotation make Box2D recompute the mass from the
// fixtures' densities.
void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(false);
    if (bodyType_ != RigidbodyType2D::Static) {
        body_->SetLinearVelocity({velocity_.x, velocity_.y});
        body_->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
    }
    detail::PhysicsWorld::Get().ApplyMass(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    // Taken from the body before the type changes, since ApplySettings writes these fields back. A
    // switch from dynamic to kinematic thus keeps the motion, while a switch to static clears it
    // below.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    bodyType_ = type;
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody2D::SetMass(float value) {
    // Zero and negative masses become 0.0001, so the division by mass stays defined.
    mass_ = std::max(0.0001f, value);
    detail::PhysicsWorld::Get().ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_) {
        body_->SetFixedRotation(value);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures, so the chosen mass
        // has to be put back.
        detail::PhysicsWorld::Get().ApplyMass(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    if (bodyType_ == RigidbodyType2D::Static || !Finite(*this, "velocity", value.x, value.y)) return;
    velocity_ = value;
    if (body_) {
        body_->SetLinearVelocity({value.x, value.y});
        // A zero velocity leaves a sleeping body asleep.
        if (value.x != 0 || value.y != 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType_ == RigidbodyType2D::Static || !Finite(*this, "angular velocity", degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (!body_) {
        const Vector3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().eulerAngles().z;
    return body_->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Forces move only dynamic bodies, and only while they are simulated.
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(*this, "force", force.x, force.y)) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    } else {
        // An impulse changes the velocity by impulse / mass at once: 6 on a mass of 2 adds 3 units
        // per second.
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(*this, "torque", torque)) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

}  // namespace engine
