/*
 * Sets up a display that runs by itself, without input or game rules. BuildDemoScene creates the
 * camera, stars, nebula, planet, ship, shots, enemies and pickups once; after that the moving
 * objects drive themselves from the Update of their own component. The components share the half
 * sizes of the field, and the camera's view uses the same half height, so objects leave and return
 * just outside the picture. Shots also hold a reference to the ship's transform, where they start
 * again.
 */
#include "app/DemoScene.h"

#include <cmath>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Mathf.h>
#include <engine/core/Random.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/SortingLayer.h>
#include <engine/render/SpriteRenderer.h>

namespace starwake {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Half the width and height of the demo's field in world units (a 9:16 screen 10 units wide).
constexpr float kHalfWidth = 5.0f;
constexpr float kHalfHeight = 8.89f;

// Moves its object down the field and brings it back in at the top, somewhere else across.
class DemoScroller : public engine::Component {
public:
    float speed = 1.0f;
    void Update() override {
        Vector3 p = transform().position();
        p.y -= speed * engine::Time::deltaTime();
        if (p.y < -kHalfHeight - margin) {
            // Adding the whole span, rather than setting the top height, keeps the overshoot of a
            // long frame: with a margin of 0.5, an object at -9.4 comes back at 9.38.
            p.y += 2 * (kHalfHeight + margin);
            p.x = engine::Random::Range(-kHalfWidth, kHalfWidth);
        }
        transform().SetPosition(p);
    }
    // How far past the edge an object travels before it wraps. It should be at least half the
    // drawn height, or the object pops in and out in view, hence the larger values for the nebula
    // and the planet.
    float margin = 0.5f;
};

// Weaves the player's ship across the bottom of the field, banking about its long axis into each turn.
class DemoShipWeave : public engine::Component {
public:
    void Update() override {
        const float t = engine::Time::time();
        const float x = 2.8f * std::sin(t * 0.9f);
        // The derivative of x, at most 2.52 units a second, so the bank below peaks at about 35
        // degrees and is level at both ends of the weave.
        const float vx = 2.8f * 0.9f * std::cos(t * 0.9f);
        transform().SetPosition({x, -5.6f + 0.4f * std::sin(t * 1.7f), 0});
        transform().SetEulerAngles({0, -vx * 14.0f, 0});
    }
};

// An enemy on a swinging path down the field, turned to face the way it flies.
class DemoEnemyPath : public engine::Component {
public:
    float phase = 0;
    float speed = 1.2f;
    float swing = 2.0f;
    float baseX = 0;
    void Update() override {
        age_ += engine::Time::deltaTime();
        // Falls from 9.89 to -9.89 and starts over, since the remainder stays below 19.78. Phase
        // and speed must not be negative, or the remainder could be too and lift the enemy above
        // its start.
        const float y = kHalfHeight + 1.0f - std::fmod(age_ * speed + phase, 2 * kHalfHeight + 2.0f);
        const float x = baseX + swing * std::sin(y * 0.6f + phase);
        // The sideways speed by the chain rule: x depends on time only through y, and y changes by
        // -speed. When dx equals speed, the angle below is 225 degrees, which points the artwork
        // down and to the right.
        const float dx = swing * 0.6f * std::cos(y * 0.6f + phase) * -speed;
        transform().SetPosition({x, y, 0});
        // Artwork points up; flying down is 180 degrees, leaning with the sideways motion.
        transform().SetEulerAngles({0, 0, 180.0f + std::atan2(dx, speed) * engine::Mathf::Rad2Deg});
    }

private:
    float age_ = 0;
};

// Sends shots straight up from a gun and recycles them at the top.
class DemoShot : public engine::Component {
public:
    engine::Ref<engine::Transform> gun;
    float speed = 14.0f;
    float delay = 0;
    void Update() override {
        if (!gun) return;
        delay -= engine::Time::deltaTime();
        if (delay > 0) return;
        Vector3 p = transform().position();
        p.y += speed * engine::Time::deltaTime();
        // The gun's place is read only at a restart, so a shot in flight keeps its column while
        // the ship weaves on.
        if (p.y > kHalfHeight + 0.5f) p = gun->position() + Vector3{0, 0.6f, 0};
        transform().SetPosition(p);
    }
};

engine::SpriteRenderer* AddSprite(GameObject& go, const char* sprite, const char* layer, int order) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(sprite));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

GameObject* Make(engine::Scene& scene, const char* name, Vector3 position, float scale = 1.0f) {
    GameObject* go = GameObject::CreateIn(scene, name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale({scale, scale, scale});
    return go;
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    engine::SortingLayer::SetLayers({"Background", "Default", "Ships", "Shots"});

    GameObject* cameraObject = Make(scene, "Main Camera", {0, 0, -10});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kHalfHeight;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = Color(0.015f, 0.02f, 0.05f);

    // Three depths of stars: far ones small, dim and slow.
    const struct {
        int count;
        float scale;
        float speed;
        float alpha;
        float z;
    } starLayers[] = {{90, 0.35f, 0.4f, 0.45f, 40}, {45, 0.6f, 0.9f, 0.7f, 20}, {18, 1.0f, 1.8f, 1.0f, 5}};
    for (const auto& layer : starLayers) {
        for (int i = 0; i < layer.count; ++i) {
            const Vector3 p{engine::Random::Range(-kHalfWidth, kHalfWidth), engine::Random::Range(-kHalfHeight, kHalfHeight),
                            layer.z};
            GameObject* star = Make(scene, "Star", p, layer.scale * engine::Random::Range(0.7f, 1.2f));
            auto* r = AddSprite(*star, "star_small", "Background", 1);
            // Red and green dim together while blue stays full, so stars range from pale blue to
            // white.
            const float tint = engine::Random::Range(0.75f, 1.0f);
            r->color = Color(tint, tint, 1.0f, layer.alpha);
            star->AddComponent<DemoScroller>()->speed = layer.speed;
        }
    }

    GameObject* nebula = Make(scene, "Nebula", {-2.0f, 3.0f, 60}, 1.6f);
    AddSprite(*nebula, "nebula_1", "Background", 0)->color = Color(1, 1, 1, 0.55f);
    auto* nebulaScroll = nebula->AddComponent<DemoScroller>();
    nebulaScroll->speed = 0.15f;
    nebulaScroll->margin = 3.0f;

    GameObject* planet = Make(scene, "Planet", {2.6f, 4.5f, 30}, 1.1f);
    AddSprite(*planet, "planet_1", "Background", 2);
    auto* planetScroll = planet->AddComponent<DemoScroller>();
    planetScroll->speed = 0.3f;
    planetScroll->margin = 2.0f;

    GameObject* ship = Make(scene, "Player Ship", {0, -5.6f, 0}, 1.3f);
    AddSprite(*ship, "player_ship", "Ships", 10);
    ship->AddComponent<DemoShipWeave>();

    for (int i = 0; i < 6; ++i) {
        GameObject* shot = Make(scene, "Shot", {0, -100, 0});
        AddSprite(*shot, "bullet_player", "Shots", 0);
        auto* s = shot->AddComponent<DemoShot>();
        s->gun = &ship->transform();
        // Six shots 0.17 seconds apart span 1.02 seconds, and the 14.39 units from gun to top take
        // about 1.03 seconds at speed 14, so the stream looks unbroken.
        s->delay = i * 0.17f;
        // Already past the restart height of 9.39, so the first update after the delay sends the
        // shot to the gun.
        shot->transform().SetPosition({0, kHalfHeight + 1.0f, 0});
    }

    const char* enemies[] = {"enemy_fighter", "enemy_scout", "enemy_bomber", "enemy_interceptor", "enemy_gunship"};
    for (int i = 0; i < 5; ++i) {
        GameObject* enemy = Make(scene, "Enemy", {0, kHalfHeight + 1, 0}, 1.1f);
        AddSprite(*enemy, enemies[i], "Ships", 5);
        auto* path = enemy->AddComponent<DemoEnemyPath>();
        // The offsets reach 14.8, within one loop of 19.78 units, so the enemies start at
        // different heights.
        path->phase = i * 3.7f;
        path->baseX = -3.2f + i * 1.6f;
        path->swing = 0.8f + 0.3f * i;
        path->speed = 1.0f + 0.15f * i;
    }

    for (int i = 0; i < 3; ++i) {
        GameObject* gold = Make(scene, "Gold", {-2.0f + i * 2.0f, 2.0f + i * 1.5f, 0}, 0.8f);
        AddSprite(*gold, "pickup_gold", "Default", 0);
        gold->AddComponent<DemoScroller>()->speed = 1.8f;
    }
}

}  // namespace starwake
