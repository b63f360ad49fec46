#pragma once

#include <engine/core/Component.h>
#include <engine/core/Vector2.h>

class b2Body;

namespace engine {

namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A 2D body simulated by Box2D. Colliders on its object and on children without a body of their
// own become its fixtures. The transform and the body stay in step: moving the transform
// teleports the body before the next step, and a moving body writes its pose back after it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) {
        SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A kinematic body with full kinematic contacts reports contacts with static and kinematic
    // colliders too, not only with dynamic ones.
    bool useFullKinematicContacts() const { return useFullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool value) { useFullKinematicContacts_ = value; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float mass() const { return mass_; }
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Where the body is in the simulation (the transform may have moved since the last step).
    Vector2 position() const;
    float rotation() const;

    // Force: accumulated over the next step. Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    void ApplySettings();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool useFullKinematicContacts_ = false;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while the body is not in the world, handed to it when it joins.
    Vector2 velocity_;
    float angularVelocity_ = 0;

    // Runtime state, owned by the physics world; never copied.
    b2Body* body_ = nullptr;
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace engine
