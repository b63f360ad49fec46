/*
 * Prepares the visual side of a level in three stages. RegisterLevelEffectPrefabs stores builders
 * for explosions, damage numbers, asteroids and background slots under fixed names.
 * AddEffectManagers puts the data managers on their object and fills the list of pools, and
 * BuildSpaceBackdrop makes the stars, dust and haze and hands the star fields and the haze to the
 * background manager. The last two look prefabs up by name, so registration has to come first, and
 * a renamed prefab must be changed wherever its name is spelled out.
 */
#include "app/LevelEffects.h"

#include "app/BackgroundModels.h"
#include "app/ExplosionOnDestroy.h"

#include <array>
#include <string>

#include <engine/animation/Gradient.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/render/Material.h>
#include <engine/render/SpriteRenderer.h>
#include <engine/ui/WorldTextRenderer.h>

#include "app/EffectPrefabs.h"
#include "corvane/agents/Enemy.h"
#include "corvane/background/BackgroundManager.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/rotation/BasicRotator.h"
#include "corvane/waves/RandomWave.h"
#include "data/BackgroundObjectsManager.h"
#include "data/EnemyManager.h"
#include "foundation/GlobalDebugManager.h"
#include "items/ItemDataManager.h"
#include "screens/DamagePopup.h"
#include "ship/AddressableManager.h"
#include "ship/AddressableNebulaCreator.h"
#include "ship/AddressablePlanetCreator.h"
#include "ship/AddressableStationCreator.h"
#include "ship/AsteoridController.h"
#include "ship/BackgroundHaze.h"
#include "ship/HazeFader.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/RandomExplosionCreator.h"
#include "ship/Starfield.h"
#include "ship/StarfieldController.h"

namespace starwake {

namespace {

using engine::Color;
using engine::GameObject;

// The mines in EffectPrefabs.cpp set the same layer with a literal 8, so the two have to change
// together.
constexpr int kEnemyLayer = 8;
constexpr int kDamagePopupPoolSize = 40;

// Made on the first call and then shared by the additive bursts, the stars and the dust, so a
// change to this material shows in all of them.
std::shared_ptr<engine::Material> Additive() {
    static std::shared_ptr<engine::Material> material = [] {
        auto m = std::make_shared<engine::Material>();
        m->SetBlendMode(engine::BlendMode::Additive);
        return m;
    }();
    return material;
}

// A one-shot burst: `count` particles flying out and fading through the gradient.
engine::ParticleSystem* AddBurst(GameObject& go, const char* sprite, int count, engine::MinMaxCurve speed,
                                 engine::MinMaxCurve size, float lifetime, engine::Gradient colors,
                                 bool additive) {
    // Inactive while it is set up, so that the system starts at the SetActive(true) below with its
    // final settings and not with defaults.
    go.SetActive(false);
    auto* system = go.AddComponent<engine::ParticleSystem>();
    system->main.loop = false;
    system->main.duration = lifetime;
    // The particles leave together at time zero, so the longest-lived ones end with the system's
    // duration. A lifetime of 0.7 gives lives between 0.35 and 0.7 seconds, which thins the burst
    // out gradually.
    system->main.startLifetime = engine::MinMaxCurve(lifetime * 0.5f, lifetime);
    system->main.startSpeed = speed;
    system->main.startSize = size;
    // Up to 6.28 radians, about a full turn, so that the copies of one sprite do not look alike.
    system->main.startRotation = engine::MinMaxCurve(0.0f, 6.28f);
    // Equal to the count of the burst: a lower limit would cut the burst short, and with no
    // emission over time a higher one would go unused.
    system->main.maxParticles = count;
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {engine::ParticleSystemBurst{0.0f, static_cast<float>(count), 1, 0.01f, 1.0f}};
    system->shape.radius = 0.15f;
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = engine::MinMaxGradient(std::move(colors));
    system->sizeOverLifetime.enabled = true;
    // Particles start at 0.6 of their size, reach full size after 30 percent of their life and
    // shrink to 0.3. One that lives 0.7 seconds is largest at 0.21 seconds.
    system->sizeOverLifetime.size = engine::MinMaxCurve(
        1.0f, engine::AnimationCurve(
                  {{0.0f, 0.6f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.0f, 0.0f}}));
    auto* renderer = go.AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSprite(engine::Sprites::Get(sprite));
    renderer->SetSortingLayerName("Shots");
    renderer->SetSortingOrder(-1);  // under the damage numbers of the same layer
    if (additive) renderer->SetSharedMaterial(Additive());
    go.SetActive(true);
    return system;
}

// Colour and opacity run on separate keys: the middle colour is reached at 35 percent of the life,
// while opacity holds at 0.9 until half way and then falls to zero, so that particles fade out
// instead of vanishing. At 75 percent the opacity is 0.45.
engine::Gradient Fire(Color hot, Color mid, Color cool) {
    return engine::Gradient({{hot, 0.0f}, {mid, 0.35f}, {cool, 1.0f}},
                            {{1.0f, 0.0f}, {0.9f, 0.5f}, {0.0f, 1.0f}});
}

// ExplosionOnDestroy finds the markers by name, and its default is ExplosionMarker_Small. With a
// name that is not registered it logs an error and shows no explosion.
void RegisterExplosions() {
    // Two small flavours: a yellow-orange fireball, and a whiter flash with sparks.
    engine::Prefabs::Register("ExplosionSmall_1", [](GameObject& root) {
        AddBurst(root, "explosion_particle", 26, engine::MinMaxCurve(0.8f, 3.0f),
                 engine::MinMaxCurve(0.35f, 0.8f), 0.7f,
                 Fire(Color(1.0f, 0.95f, 0.6f), Color(1.0f, 0.55f, 0.15f), Color(0.5f, 0.1f, 0.05f)), true);
    });
    engine::Prefabs::Register("ExplosionSmall_2", [](GameObject& root) {
        AddBurst(root, "explosion_particle", 18, engine::MinMaxCurve(0.5f, 2.0f),
                 engine::MinMaxCurve(0.4f, 0.9f), 0.6f,
                 Fire(Color(1.0f, 1.0f, 0.9f), Color(1.0f, 0.7f, 0.3f), Color(0.4f, 0.15f, 0.1f)), true);
        // A second burst needs a system of its own, hence the child. The root's burst is already
        // active here, and AddBurst switches only the child off and on. Sparks live at most 0.5
        // seconds against the fireball's 0.6, so they are gone before it is.
        GameObject* sparks = GameObject::Create("Sparks", &root.transform());
        AddBurst(*sparks, "spark", 14, engine::MinMaxCurve(3.0f, 6.0f), engine::MinMaxCurve(0.12f, 0.22f),
                 0.5f, Fire(Color(1, 1, 0.8f), Color(1, 0.8f, 0.4f), Color(1, 0.4f, 0.1f)), true);
    });
    engine::Prefabs::Register("ExplosionBig_1", [](GameObject& root) {
        AddBurst(root, "explosion_particle", 60, engine::MinMaxCurve(1.0f, 5.0f),
                 engine::MinMaxCurve(0.6f, 1.4f), 1.1f,
                 Fire(Color(1.0f, 0.95f, 0.7f), Color(1.0f, 0.45f, 0.1f), Color(0.35f, 0.08f, 0.05f)), true);
        GameObject* sparks = GameObject::Create("Sparks", &root.transform());
        AddBurst(*sparks, "spark", 30, engine::MinMaxCurve(4.0f, 9.0f), engine::MinMaxCurve(0.15f, 0.3f),
                 0.8f, Fire(Color(1, 1, 0.8f), Color(1, 0.8f, 0.4f), Color(1, 0.4f, 0.1f)), true);
    });
    // No flames: grey dust and rock chips that drift on with what burst.
    engine::Prefabs::Register("ExplosionNoFire_1", [](GameObject& root) {
        // The last argument turns additive blending off: added to what lies behind it, grey dust
        // would glow like fire.
        AddBurst(root, "explosion_particle", 22, engine::MinMaxCurve(0.4f, 1.6f),
                 engine::MinMaxCurve(0.4f, 0.9f), 1.0f,
                 Fire(Color(0.75f, 0.72f, 0.68f), Color(0.5f, 0.48f, 0.45f), Color(0.3f, 0.3f, 0.3f)), false);
        root.AddComponent<Corvane::DirectionalMover>();
    });
    // The markers an enemy leaves where it blew up.
    engine::Prefabs::Register("ExplosionMarker_Small",
                              [](GameObject& root) { root.AddComponent<RandomExplosionCreator>(); });
    engine::Prefabs::Register("ExplosionMarker_NoFire", [](GameObject& root) {
        auto* marker = root.AddComponent<RandomExplosionCreator>();
        marker->isNoFireExplosion = true;
        marker->NoFireSpeedFactor = 0.6f;
    });
}

void RegisterDamagePopup() {
    engine::Prefabs::Register("DamagePopup", [](GameObject& root) {
        auto* text = root.AddComponent<engine::WorldTextRenderer>();
        text->fontSize = 4.5f;
        // At 4.5 points this makes the text 0.225 world units in size, so the two values have to
        // be tuned together.
        text->worldUnitsPerPoint = 0.05f;
        text->SetSortingLayerName("Shots");
        root.AddComponent<DamagePopup>();
    });
}

struct RockColour {
    const char* name;
    Color tint;
};
// The names become part of the prefab names and are spelled again in the Asteroid builder, so a
// colour that is added or renamed here needs the same change there.
constexpr std::array<RockColour, 3> kRockColours = {{{"Brown", Color(0.62f, 0.45f, 0.32f)},
                                                     {"Grey", Color(0.62f, 0.62f, 0.64f)},
                                                     {"White", Color(0.92f, 0.93f, 0.97f)}}};

// Registration and lookup both build the name here, so they cannot drift apart: "Grey" and 1 give
// AsteroidModel_Grey_1.
std::string RockModelName(const char* colour, int variant) {
    return std::string("AsteroidModel_") + colour + "_" + std::to_string(variant);
}

void RegisterAsteroids() {
    for (const RockColour& colour : kRockColours) {
        for (int variant = 0; variant < 2; ++variant) {
            const Color tint = colour.tint;
            // Only the two shapes have artwork; the tint makes six models out of them.
            const std::string sprite = variant == 0 ? "asteroid_1" : "asteroid_2";
            // Tint and sprite name are captured by value because these locals are gone once the
            // loop moves on, while the builder is kept.
            engine::Prefabs::Register(RockModelName(colour.name, variant), [tint, sprite](GameObject& root) {
                auto* r = root.AddComponent<engine::SpriteRenderer>();
                r->SetSprite(engine::Sprites::Get(sprite, 1.2f));
                r->SetSortingLayerName("Ships");
                r->SetSortingOrder(4);
                r->color = tint;
                root.AddComponent<Corvane::BasicRotator>();
            });
        }
    }
    // The root carries the body, health, drops and movement but no renderer. The look comes from
    // the six models handed to AsteoridController below, so those names must be registered when
    // this builder runs.
    engine::Prefabs::Register("Asteroid", [](GameObject& root) {
        root.SetLayer(kEnemyLayer);
        // Kinematic, so the DirectionalMover below sets the course and collisions do not push the
        // rock off it.
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* enemy = root.AddComponent<Corvane::Enemy>();
        enemy->DoesCountAsKilledEnemy = true;
        enemy->Health = 6.0f;
        enemy->XPGiven = 1;
        enemy->collisionDamage = 10.0f;
        enemy->SetDropRadius(0.5f);
        Corvane::Drop gold;
        gold.DropChance = 40;
        // Looked up when the builder runs, so Gold has to be registered by then.
        gold.DropObject = engine::Prefabs::Get("Gold");
        enemy->drops = {gold};
        auto* mover = root.AddComponent<Corvane::DirectionalMover>();
        mover->MoverDirection = Corvane::EightWayDirection::Down;
        mover->Speed = 1.8f;
        auto* asteroid = root.AddComponent<AsteoridController>();
        for (int variant = 0; variant < 2; ++variant) {
            asteroid->BrownAsteoridsArray.emplace_back(engine::Prefabs::Get(RockModelName("Brown", variant)));
            asteroid->GreyAsteoridsArray.emplace_back(engine::Prefabs::Get(RockModelName("Grey", variant)));
            asteroid->WhiteAsteoridsArray.emplace_back(engine::Prefabs::Get(RockModelName("White", variant)));
        }
        asteroid->MaxZRotationSpeed = 40.0f;
        // Replaces the default marker, so a rock bursts into dust instead of flames. Setting it
        // after the component is added is early enough, because the name is read only when the
        // explosion is made.
        root.AddComponent<ExplosionOnDestroy>()->markerPrefab = "ExplosionMarker_NoFire";
    });
    engine::Prefabs::Register("Wave_asteroids", [](GameObject& root) {
        auto* wave = root.AddComponent<Corvane::RandomWave>();
        // The list has a single entry, so whatever the wave picks from it is an asteroid.
        wave->enemy = {engine::Prefabs::Get("Asteroid")};
        wave->AreAsteorids = true;
        wave->Number = 5;
        wave->TimeBetween = 0.7f;
        wave->DoesCountInEnemySum = true;
    });
}

void RegisterBackgroundObjects() {
    // The models the background registry names.
    RegisterBackgroundModels();
    // The slots the background's unique objects spawn: each holder picks its model when it starts.
    engine::Prefabs::Register("PlanetSlot",
                              [](GameObject& root) { root.AddComponent<AddressablePlanetCreator>(); });
    engine::Prefabs::Register("NebulaSlot",
                              [](GameObject& root) { root.AddComponent<AddressableNebulaCreator>(); });
    engine::Prefabs::Register("StationSlot",
                              [](GameObject& root) { root.AddComponent<AddressableStationCreator>(); });
}

}  // namespace

void RegisterLevelEffectPrefabs() {
    RegisterExplosions();
    RegisterDamagePopup();
    RegisterAsteroids();
    RegisterBackgroundObjects();
}

// Meant to be called once per level: it adds components and appends to the pools without checking
// for earlier ones, so a second call would double them.
void AddEffectManagers(GameObject& managers, ObjectPoolerManager& pools) {
    managers.AddComponent<GlobalDebugManager>()->addressableAssetsAvailable = true;
    auto* addressables = managers.AddComponent<AddressableManager>();
    // These references are plain strings that have to match the names in RegisterExplosions; the
    // compiler does not notice a misspelling.
    addressables->smallExplosionAlwaysAvailable = engine::AssetReference("ExplosionSmall_1");
    addressables->bigExplosionAlwaysAvailable = engine::AssetReference("ExplosionBig_1");
    addressables->NoFireExplosionAlwaysAvailable = engine::AssetReference("ExplosionNoFire_1");
    addressables->addtionalSmallExplosions = {engine::AssetReference("ExplosionSmall_2")};
    managers.AddComponent<EnemyManager>()->LoadAuthoredValues();
    auto* items = managers.AddComponent<ItemDataManager>();
    // The damage numbers take their colours from the item display data.
    items->LoadAuthoredValues();
    managers.AddComponent<BackgroundObjectsManager>()->LoadAuthoredValues();
    pools.pools.push_back({DamagePopup::PoolTag, engine::Prefabs::Get("DamagePopup"), kDamagePopupPoolSize});
    // Adds the rings for muzzle flashes and impacts and also sets poolingEnabled, so the damage
    // numbers' ring above depends on this call as well.
    AddShotEffectPools(pools);
}

void BuildSpaceBackdrop(engine::Scene& scene, Corvane::BackgroundManager& background) {
    // Three hand-placed layers, far to near: more, smaller, slower stars behind.
    struct Layer {
        int stars;
        float size;
        float parallax;
        bool colorize;
    };
    // The parallax factor rises from 0.25 to 1.0 towards the viewer while the count falls from 140
    // to 30, which gives the impression of depth.
    constexpr std::array<Layer, 3> kLayers = {
        {{140, 0.05f, 0.25f, true}, {70, 0.08f, 0.55f, true}, {30, 0.12f, 1.0f, false}}};
    GameObject* fields = GameObject::CreateIn(scene, "Star Fields");
    for (size_t i = 0; i < kLayers.size(); ++i) {
        GameObject* field = GameObject::Create("Star Field " + std::to_string(i), &fields->transform());
        // Kept inactive until the end of the function, so that Starfield starts only when its
        // values and the background's list are complete.
        field->SetActive(false);
        auto* system = field->AddComponent<engine::ParticleSystem>();
        // The system does not emit by itself; it only holds the particles for Starfield. Its limit
        // therefore has to be at least MaxStars, and both come from the same entry.
        system->emission.enabled = false;
        system->main.maxParticles = kLayers[i].stars;
        auto* renderer = field->AddComponent<engine::ParticleSystemRenderer>();
        renderer->SetSprite(engine::Sprites::Get("star_small"));
        renderer->SetSortingLayerName("Background");
        // The layers take orders 1 to 3, far to near. That leaves 0 for the haze behind them and 4
        // for the dust in front, so a fourth layer would collide with the dust.
        renderer->SetSortingOrder(1 + static_cast<int>(i));
        renderer->SetSharedMaterial(Additive());
        auto* stars = field->AddComponent<Starfield>();
        stars->MaxStars = kLayers[i].stars;
        stars->StarSize = kLayers[i].size;
        stars->StarSizeRange = 0.5f;
        stars->FieldWidth = 14.0f;
        // Around the centre at y 9, a height of 24 covers y from -3 to 21, and the width of 14
        // covers x from -7 to 7.
        stars->FieldHeight = 24.0f;
        stars->Colorize = kLayers[i].colorize;
        stars->parallaxFactor = kLayers[i].parallax;
        // Centred on the play field, which starts at the world origin's height.
        field->transform().SetPosition({0.0f, 9.0f, 5.0f});
        background.Starfield.Starfields.emplace_back(field);
    }
    // Dust streaks: a particle field that spawns at the top and flies down at the background speed.
    GameObject* dust = GameObject::Create("Dust Field", &fields->transform());
    dust->SetActive(false);
    dust->transform().SetPosition({0.0f, 19.0f, 4.0f});
    dust->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // local z down the screen
    auto* dustSystem = dust->AddComponent<engine::ParticleSystem>();
    dustSystem->shape.shapeType = engine::ParticleSystemShapeType::Box;
    dustSystem->shape.scale = {12.0f, 0.1f, 0.1f};
    // Has to last for the whole fall: at 4 units a second, a speck covers 24 units in 6 seconds,
    // from y 19 down to -5. A slower field needs a longer life, or specks vanish in view.
    dustSystem->main.startLifetime = 6.0f;
    dustSystem->main.startSize = engine::MinMaxCurve(0.04f, 0.09f);
    dustSystem->main.startColor = engine::MinMaxGradient(Color(0.6f, 0.7f, 1.0f, 0.5f), Color(1, 1, 1, 0.8f));
    // With lives of 6 seconds, this limit allows a steady 20 specks a second; beyond that, new
    // ones have to wait until old ones die.
    dustSystem->main.maxParticles = 120;
    auto* dustRenderer = dust->AddComponent<engine::ParticleSystemRenderer>();
    dustRenderer->SetSprite(engine::Sprites::Get("star_small"));
    dustRenderer->SetSortingLayerName("Background");
    dustRenderer->SetSortingOrder(4);
    dustRenderer->SetSharedMaterial(Additive());
    auto* controller = fields->AddComponent<StarfieldController>();
    controller->Starfields = {dust};
    // Belongs to the one entry of Starfields above, so a field added there needs a factor here
    // too.
    controller->StarfieldSpeedFactors = {1.2f};
    controller->StartSpeed = 4.0f;
    controller->EmissionMultiplicator = 2.0f;
    dust->SetActive(true);

    // The haze: two tinted veils that scroll slowly and breathe.
    GameObject* haze = GameObject::CreateIn(scene, "Haze");
    // The veils are created as children of an inactive object, so neither they nor the fader start
    // before the SetActive(true) at the end, when both veils are complete.
    haze->SetActive(false);
    auto* fader = haze->AddComponent<HazeFader>();
    fader->theDepthMin = 0.35f;
    fader->theDepthMax = 1.0f;
    fader->additionalSaturation = 0.05f;
    const std::array<std::pair<const char*, Color>, 2> veils = {
        {{"nebula_1", Color(0.45f, 0.3f, 0.9f, 0.28f)}, {"nebula_2", Color(0.2f, 0.55f, 0.9f, 0.22f)}}};
    float x = -2.5f;
    for (const auto& veil : veils) {
        GameObject* sprite = GameObject::Create(std::string("Haze ") + veil.first, &haze->transform());
        sprite->transform().SetPosition({x, 9.0f, 60.0f});
        sprite->transform().SetLocalScale({1.7f, 2.1f, 1.0f});
        // Changes sides for the next veil: the first stands at x -2.5 and the second at 2.5, and a
        // third would land on the first one's column.
        x = -x;
        auto* r = sprite->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::Sprites::Get(veil.first));
        r->SetSortingLayerName("Background");
        r->SetSortingOrder(0);
        r->color = veil.second;
        // Below the 0.25 of the farthest stars, so that the haze seems to lie behind them.
        sprite->AddComponent<BackgroundHaze>()->ParallaxFactor = 0.15f;
    }
    background.HazeGO = haze;
    background.defaultPlanet.LayerObject = engine::Prefabs::Get("PlanetSlot");
    background.defaultPlanet.uniqueType = Corvane::UniqueBackgroundType::Planet;
    // The constant comes from the creator that the slot prefab carries, here
    // AddressablePlanetCreator on PlanetSlot. In the three default blocks, the prefab, uniqueType
    // and the type field set beside it must name the same kind.
    background.defaultPlanet.planetType = AddressablePlanetCreator::NoPlanet;
    background.defaultPlanet.Scale = {1, 1, 1};
    background.defaultNebula.LayerObject = engine::Prefabs::Get("NebulaSlot");
    background.defaultNebula.uniqueType = Corvane::UniqueBackgroundType::Nebula;
    background.defaultNebula.nebulaType = AddressableNebulaCreator::NoNebula;
    background.defaultNebula.Scale = {1, 1, 1};
    background.defaultStation.LayerObject = engine::Prefabs::Get("StationSlot");
    background.defaultStation.uniqueType = Corvane::UniqueBackgroundType::Station;
    background.defaultStation.stationType = AddressableStationCreator::NoStation;
    background.defaultStation.Scale = {1, 1, 1};
    // Runs last, once the background's fields are filled in. It covers the whole list, including
    // entries that were there before this call, so none of them may be null.
    for (const auto& ref : background.Starfield.Starfields) ref->SetActive(true);
    haze->SetActive(true);
}

}  // namespace starwake
