/*
 * Supplies the pieces the physics tests build their scenes from: a box maker, a component that
 * moves its object by its transform, and a component that counts contact callbacks. A test makes
 * its boxes, adds bodies and recorders as needed, runs frames, then reads the recorder's public
 * fields.
 */
#pragma once

#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Collision2D.h>
#include <engine/physics/Physics2D.h>
#include <engine/physics/Rigidbody2D.h>

namespace physics_test {

// Records every contact callback its object receives.
class ContactRecorder : public engine::Component {
public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    std::string lastOther;
    std::vector<engine::ContactPoint2D> enterContacts;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        ++collisionEnter;
        // For a collider on a child this is the object holding the body, while the trigger
        // callbacks below name the collider's own object.
        lastOther = c.gameObject().name();
        // Copies the points so that a test can read them after the callback; the next enter
        // replaces them.
        enterContacts.assign(c.contacts().begin(), c.contacts().end());
    }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++collisionStay; }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        ++collisionExit;
        lastOther = c.gameObject().name();
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ++triggerEnter;
        lastOther = other.gameObject().name();
    }
    void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStay; }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        ++triggerExit;
        lastOther = other.gameObject().name();
    }
};

// Moves its object by its transform every frame, the way most of the game's movers do.
class TransformMover : public engine::Component {
public:
    engine::Vector2 velocity;
    void Update() override {
        const float dt = engine::Time::deltaTime();
        // World space keeps the direction fixed however the object is turned.
        transform().Translate(engine::Vector3{velocity.x * dt, velocity.y * dt, 0}, engine::Space::World);
    }
};

inline engine::GameObject* MakeBox(const std::string& name, engine::Vector2 at,
                                   engine::Vector2 size = {1, 1}) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    // The size is the full width and height, so {10, 1} reaches 0.5 above its centre. No
    // Rigidbody2D is added.
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

}  // namespace physics_test
