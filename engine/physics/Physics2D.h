#pragma once

#include <limits>
#include <vector>

#include <engine/core/Layers.h>
#include <engine/core/Object.h>
#include <engine/core/Vector2.h>
#include <engine/physics/Collider2D.h>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The result of a ray cast; reads as false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

// Global settings and queries of the 2D physics: gravity, which layers collide, ray casts and
// overlap tests against layer masks.
//
// The physics layer installs itself into the runtime when its first collider or body is enabled
// (and again after every Runtime::Reset, whose reset hook also restores the defaults below):
// the fixed step runs Box2D and finds the touching pairs, the callback phase delivers
// OnCollisionEnter2D/Stay2D/Exit2D and OnTriggerEnter2D/Stay2D/Exit2D to the enabled components of
// both objects (and of the bodies' objects when a collider sits on a child of its body).
//
// Which pairs report: any pair with a trigger; a pair with a dynamic body; a pair with a kinematic
// body that uses full kinematic contacts. Colliders without a body and plain kinematic bodies do
// not report contacts with each other. The layer collision matrix filters every pair.
class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    // Whether ray casts and overlap tests report triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);
    static bool LayersCollide(int layer1, int layer2);

    // The closest collider on `mask` along the ray; a collider that contains the origin is hit at
    // the origin with distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                LayerMask mask = DefaultRaycastLayers);
    // Overlap tests answer the first collider in creation order (null for none).
    static Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = DefaultRaycastLayers);

    // Queries see the world as of the last step; this moves every body to its transform now.
    static void SyncTransforms();
    // Every collider currently in the world (enabled, on an active object), in creation order.
    static const std::vector<Collider2D*>& AllColliders();
};

}  // namespace engine
