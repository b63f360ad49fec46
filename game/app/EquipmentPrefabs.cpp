/*
 * Turns the loaded equipment templates into prefabs that are found by name.
 * RegisterEquipmentPrefabs loads the data, whose schema runs CheckUniqueTemplateNames, and
 * registers one builder per gun, launcher, shield and drone. A builder receives a root object and
 * adds the components and child objects of its kind. Guns and launchers also call AddShotEffects,
 * which looks up the MuzzleFlash and Impact prefabs, so those must be registered before such a
 * builder runs.
 */
#include "app/EquipmentPrefabs.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <engine/assets/Resources.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/render/Material.h>
#include <engine/render/SpriteRenderer.h>

#include "app/EffectPrefabs.h"
#include "corvane/weapons/MissileWeapon.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "ship/DroneController.h"
#include "ship/ShieldController.h"

namespace starwake {

namespace {

using engine::GameObject;

void AddSprite(GameObject& go, const std::string& sprite, const char* layer, int order,
               float drawScale = 1.0f) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(sprite, drawScale));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
}

// A path gun: particle bullets of the template's look; the item's stats set damage, rate, speed and spread.
void BuildGun(GameObject& root, const GunTemplateData& t) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    system->main.startLifetime = 1.0f;
    system->main.startSpeed = 1.0f;
    system->main.startSize = 1.0f;
    system->main.maxParticles = 200;
    system->shape.radius = 0.01f;
    auto* renderer = root.AddComponent<engine::ParticleSystemRenderer>();
    const auto bulletSprite = engine::Sprites::Get(t.bulletSprite);
    renderer->SetSprite(bulletSprite);
    renderer->SetSortingLayerName("Shots");
    auto* gun = root.AddComponent<Corvane::PlayerPathWeapon>();
    AddShotEffects(root);
    gun->Stages = t.stage;
    // Has to follow the copy of the stage, which would overwrite it. Each run makes a new
    // material, so one gun's texture does not change the bullets of another.
    gun->Stages.BulletMaterial = std::make_shared<engine::Material>();
    if (bulletSprite) gun->Stages.BulletMaterial->SetMainTexture(bulletSprite->texture());
}

void BuildLauncher(GameObject& root, const LauncherTemplateData& t) {
    GameObject* missile = GameObject::Create("Missile", &root.transform());
    // This child is only the model that the stage refers to; while inactive it neither shows nor
    // updates.
    missile->SetActive(false);
    AddSprite(*missile, t.missileSprite, "Shots", 1);
    auto* launcher = root.AddComponent<Corvane::PlayerMissileWeapon>();
    // A copy, because the template is const and serves each run of the builder, while
    // MissileObject belongs to this root alone.
    Corvane::MissileWeaponStageData stage = t.stage;
    stage.MissileObject = missile;
    launcher->Stages = {stage};
    AddShotEffects(root);
}

// A shield bubble: a trigger-free collider that the bullets and missiles meet before the ship.
void BuildShield(GameObject& root, const ShieldTemplateData& t) {
    // The schema does not demand a sprite, so a shield may be a bare collider. Order 11 puts the
    // bubble above the drones, which use 9 in the same layer.
    if (!t.sprite.empty()) AddSprite(root, t.sprite, "Ships", 11);
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(t.colliderRadius);
    root.AddComponent<ShieldController>();
}

// A drone body with a mount (its first child) that carries the gun.
void BuildDrone(GameObject& root, const DroneTemplateData& t) {
    AddSprite(root, t.sprite, "Ships", 9, t.drawScale);
    GameObject::Create("Mount", &root.transform());
    root.AddComponent<DroneController>();
}

}  // namespace

engine::JsonResult CheckUniqueTemplateNames(const EquipmentTemplateData& data) {
    // One set serves the four lists because prefabs share one space of names: a drone named like
    // an earlier gun fails too, and the error then points to drones, its index and name.
    std::set<std::string> names;
    auto check = [&names](const auto& list, const char* field) -> engine::JsonResult {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!names.insert(list[i].name).second) {
                return std::move(
                    engine::JsonResult::Failure("the template name '" + list[i].name + "' is taken")
                        .InField("name")
                        .AtIndex(i)
                        .InField(field));
            }
        }
        return engine::JsonResult::Success();
    };
    if (engine::JsonResult r = check(data.guns, "guns"); !r) return r;
    if (engine::JsonResult r = check(data.launchers, "launchers"); !r) return r;
    if (engine::JsonResult r = check(data.shields, "shields"); !r) return r;
    return check(data.drones, "drones");
}

EquipmentTemplateData RegisterEquipmentPrefabs() {
    std::optional<EquipmentTemplateData> data =
        engine::Resources::Load<EquipmentTemplateData>(EquipmentTemplateData::Path);
    // Nothing is registered in this case, and the caller gets empty lists that it can still loop
    // over.
    if (!data) {
        engine::Log::Error("the ship flies without equipment templates");
        return {};
    }
    // The lambda holds its own copy of the entry, because the builder can run after the loaded
    // data has been moved out and destroyed.
    for (const GunTemplateData& t : data->guns)
        engine::Prefabs::Register(t.name, [t](GameObject& root) { BuildGun(root, t); });
    for (const LauncherTemplateData& t : data->launchers)
        engine::Prefabs::Register(t.name, [t](GameObject& root) { BuildLauncher(root, t); });
    for (const ShieldTemplateData& t : data->shields)
        engine::Prefabs::Register(t.name, [t](GameObject& root) { BuildShield(root, t); });
    for (const DroneTemplateData& t : data->drones)
        engine::Prefabs::Register(t.name, [t](GameObject& root) { BuildDrone(root, t); });
    // Moves the lists out instead of copying them; the builders keep their own copies and are not
    // affected.
    return std::move(*data);
}

}  // namespace starwake
