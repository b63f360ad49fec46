#pragma once

#include <cstdint>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Shape2D.h>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

// Base of the 2D colliders. A collider joins the nearest Rigidbody2D on its object or above it;
// without one it is moved by its transform alone (a static body that follows the transform
// before every step). Enabling and disabling the component adds and removes it.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value);
    float friction() const { return friction_; }
    void SetFriction(float value);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    float density() const { return density_; }
    void SetDensity(float value);

    // The body this collider is part of, or null when it is moved by its transform.
    Rigidbody2D* attachedRigidbody() const;
    // The collider's pieces in world space, from its transform as it is now.
    void GetWorldShapes(std::vector<Shape2D>& out) const;
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() override;
    void OnDisable() override;

    // The outline in the object's own space, scaled by `scale` (the object's lossy scale) but not
    // rotated or moved.
    virtual void BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const = 0;

protected:
    // Subclasses call this after changing their geometry.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    // Runtime state, owned by the physics world; never copied.
    struct Runtime2D {
        bool registered = false;
        uint32_t sequence = 0;   // order of registration: pair keys and callback order
        b2Body* body = nullptr;  // the body its fixtures hang on
        bool ownsBody = false;   // the static body of a collider without Rigidbody2D
        Rigidbody2D* rigidbody = nullptr;
        ObjectId rigidbodyId;
        std::vector<b2Fixture*> fixtures;
        // The pair search's own tree holding the fixtures' boxes (-1: none) and their ids in it.
        int tree = -1;
        std::vector<int32_t> proxies;
        // What the fixtures were built from, to notice transform changes.
        Vector2 builtScale{1, 1};
        Vector2 builtLocalPosition;
        float builtLocalAngle = 0;
        int builtLayer = 0;
    } rt_;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    void BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    void BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const override;

private:
    float radius_ = 0.5f;
};

// A capsule: a box with a half circle at each end along its direction. When the length along the
// direction is smaller than the width it becomes a circle of the width.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);
    void BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const override;

private:
    Vector2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// One or more closed outlines (convex or not); each is split into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }
    void BuildShapes(Vector2 scale, std::vector<Shape2D>& out) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
