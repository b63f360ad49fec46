#include "app/MainScene.h"

#include "app/EffectPrefabs.h"
#include "app/EquipmentPrefabs.h"
#include "app/ExplosionOnDestroy.h"
#include "app/LevelEffects.h"
#include "app/LevelSceneData.h"
#include "app/MainSceneUI.h"
#include "app/ModularShipModels.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <engine/assets/DataPrefabs.h>
#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/services/Services.h>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/SortingLayer.h>
#include <engine/render/SpriteRenderer.h>

#include <engine/core/Layers.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleSystemRenderer.h>
#include <engine/physics/Collider2D.h>
#include <engine/physics/Rigidbody2D.h>
#include <engine/render/Material.h>

#include "corvane/agents/Enemy.h"
#include "corvane/agents/Player.h"
#include "corvane/background/BackgroundManager.h"
#include "corvane/background/LayerLists.h"
#include "corvane/camera/OrthographicCamera.h"
#include "corvane/helpers/Directions.h"
#include "corvane/input/InputManager.h"
#include "corvane/level/DestroyByRegion.h"
#include "corvane/level/LevelInitializer.h"
#include "corvane/movement/DirectionalMover.h"
#include "corvane/movement/PlayerMover.h"
#include "corvane/pickups/PickUp.h"
#include "corvane/pickups/PickUpMover.h"
#include "corvane/waves/OrganizedWave.h"
#include "corvane/weapons/PlayerPathWeapon.h"
#include "data/BackgroundObjectsManager.h"
#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/EnemyManager.h"
#include "data/EnemyProgression.h"
#include "data/FirebaseManager.h"
#include "data/OnlineManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/ShipPieceManager.h"
#include "data/WeaponManager.h"
#include "data/WingmanManager.h"
#include "flow/CollectionTrackerManager.h"
#include "flow/GalaxyGenerator.h"
#include "flow/GalaxyManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/LevelStatsCalculationManager.h"
#include "flow/MissionManager.h"
#include "flow/OfflineProgressManager.h"
#include "flow/TutorialManager.h"
#include "foundation/EventManager.h"
#include "foundation/MoneyQuotes.h"
#include "items/CalculationManager.h"
#include "items/ItemCreatorManager.h"
#include "items/ItemStatsCalculationManager.h"
#include "items/ModpoolManager.h"
#include "items/ShipStatsCalculationManager.h"
#include "items/SkilltreeCalculator.h"
#include "items/SkilltreeManager.h"
#include "screens/SkillTreeScreen.h"
#include "ship/BuffManager.h"
#include "ship/DroneManager.h"
#include "ship/ObjectPoolerManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"
#include "ship/WingmanAgent.h"
#include "ship/WingmanMover.h"

namespace starwake {

namespace {

using engine::GameObject;

// Stands in for the player manager's ship set-up once the data has loaded (a new game or the restored save
// game): the active ship becomes the player's ship (its mover takes the ship's manoeuvrability, the ship is
// recalculated and its speed announced to the object layers and the wave clock) and starts at full health.
class ShipSetUp : public engine::Component {
public:
    void Start() override {
        if (EventManager* events = EventManager::Instance())
            events->UserDataLoaded.Subscribe(this, &ShipSetUp::SetUpShip);
    }
    void OnDestroy() override {
        if (EventManager::IsInitialized())
            EventManager::Instance()->UserDataLoaded.Unsubscribe(this, &ShipSetUp::SetUpShip);
    }

private:
    void SetUpShip(engine::Object*, const EventArgs&) {
        ShipManager* ships = ShipManager::Instance();
        DataManager* data = DataManager::Instance();
        if (!ships || !data || !data->gameData) return;
        ships->SetShipTypeToPlayerShip(data->gameData->ActiveShipType());
        if (ShipIngameData* ship = ships->GetCurrenActiveShip()) ship->RestoreFullHealth();
    }
};

// The ship's guns fire all the time: there is no fire button in this game, the ship steers and shoots.
class OpenFire : public engine::Component {
public:
    void Start() override {
        PlayerManager* players = PlayerManager::Instance();
        if (Corvane::Player* player = players ? players->PlayerAgent() : nullptr) player->SetIsFiring(true);
    }
};

// Holds the ship where it starts until there is a pointer to follow: a mouse that has moved or a finger
// on the screen. Without it a run with no pointer (headless, or a window the mouse never entered) steers
// the ship to the pointer's resting place, the bottom-left corner.
class HoldUntilPointer : public engine::Component {
public:
    void Awake() override {
        mover_ = GetComponent<Corvane::PlayerMover>();
        restingPointer_ = engine::Input::mousePosition();
        if (Corvane::PlayerMover* mover = mover_.get()) mover->SetPlayerMovementBlocked(true);
    }
    void Update() override {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        const bool moved = pointer.x != restingPointer_.x || pointer.y != restingPointer_.y;
        if (!moved && engine::Input::touchCount() == 0) return;
        if (Corvane::PlayerMover* mover = mover_.get()) mover->SetPlayerMovementBlocked(false);
        SetEnabled(false);
    }

private:
    engine::Ref<Corvane::PlayerMover> mover_;
    engine::Vector3 restingPointer_;
};

engine::SpriteRenderer* AddSprite(GameObject& go, const std::string& sprite, const char* layer, int order,
                                  float drawScale = 1.0f) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprites::Get(sprite, drawScale));
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

constexpr int kEnemyLayer = 8;
constexpr const char* kLevelSceneDataPath = "Level/MainScene";

void RegisterPrefabs(const LevelSceneData& data) {
    engine::Prefabs::Register("StarTile",
                              [](GameObject& root) { AddSprite(root, "star_tile", "Background", 0, 2.5f); });
    // The gold pick-up: the pool copies this template; enemies name it in their drop lists.
    engine::Prefabs::Register("Gold", [gold = data.gold](GameObject& root) {
        // On a child: the spawn animation scales the pick-up itself down to half.
        GameObject* coin = GameObject::Create("Coin", &root.transform());
        coin->transform().SetLocalScale({2.4f, 2.4f, 1.0f});
        AddSprite(*coin, "pickup_gold", "Ships", 3, 2.4f);
        auto* mover = root.AddComponent<Corvane::PickUpMover>();
        mover->SpawnSpeed = gold.SpawnSpeed;
        mover->NormalSpeed = gold.NormalSpeed;
        mover->MagnetRadius = gold.MagnetRadius;
        mover->MagnetSpeed = gold.MagnetSpeed;
        mover->PickRadius = gold.PickRadius;
        auto* pickUp = root.AddComponent<Corvane::PickUpPoint>();
        pickUp->PickUpType = Corvane::PickUpKind::Gold;
        pickUp->GoldAmount = gold.GoldAmount;
        pickUp->PointAmount = gold.PointAmount;
    });
    for (const WaveTemplateData& template_ : data.waves) {
        engine::Prefabs::Register(template_.name, [template_](GameObject& root) {
            auto* wave = root.AddComponent<Corvane::OrganizedWave>();
            wave->enemy = engine::Prefabs::Get(template_.enemy);
            wave->Number = template_.Number;
            wave->StartPosition = template_.StartPosition;
            wave->SpaceBetween = template_.SpaceBetween;
            wave->DoesCountInEnemySum = true;
        });
    }
}

// The hired wingman: its ship's sprite, a kinematic body whose capsule the hired ship type shapes, the agent
// with the parents of its guns and shields, and the mover over the authored way points. Its guns and
// drones aim at the enemy layer, so it stays on the default layer, which the destroy region ignores.
void RegisterWingmanPrefab(const WingmanFlightData& flight) {
    engine::Prefabs::Register("Wingman", [flight](GameObject& root) {
        root.transform().SetLocalScale({1.3f, 1.3f, 1.3f});
        AddSprite(root, "wingman_ship", "Ships", 10, 1.3f);
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        root.AddComponent<engine::CapsuleCollider2D>();
        auto* agent = root.AddComponent<WingmanAgent>();
        agent->WeaponParent = GameObject::Create("Weapons", &root.transform());
        agent->ShieldParent = GameObject::Create("ShieldParent", &root.transform());
        auto* mover = root.AddComponent<WingmanMover>();
        mover->WingmanAgent = agent;
        mover->SpawnPosition = flight.SpawnPosition;
        mover->FlyInSpot = flight.FlyInSpot;
        mover->PatrolSpotLeft = flight.PatrolSpotLeft;
        mover->PatrolSpotRight = flight.PatrolSpotRight;
        mover->FlyAwaySpot = flight.FlyAwaySpot;
        mover->DespawnPosition = flight.DespawnPosition;
    });
}

// One template per enemy type of the roster, its numbers read from "Prefabs/Enemies/<asset>". A wave that
// names an enemy outside the roster is reported: it would spawn nothing.
void RegisterEnemyPrefabs(const EnemyManager& enemies, const LevelSceneData& data) {
    for (int type = 1; type < EnemyManager::EnemyTypeCount; ++type) {
        const std::string name =
            enemies.GetAssetRefOfEnemyType(static_cast<Corvane::EnemyType>(type)).RuntimeKey();
        if (name.empty()) continue;
        engine::DataPrefabs::Register<EnemyKindData>(
            name, "Prefabs/Enemies/" + name, [name, type](GameObject& root, const EnemyKindData& kind) {
                root.transform().SetEulerAngles({0, 0, 180});  // enemies face down
                AddSprite(root, name, "Ships", 5);
                root.SetLayer(kEnemyLayer);
                // Kinematic: the mover drives the body's velocity, and the destroy region sees it leave.
                root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
                root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
                auto* enemy = root.AddComponent<Corvane::Enemy>();
                enemy->enemyType = static_cast<Corvane::EnemyType>(type);
                enemy->DoesCountAsKilledEnemy = true;
                enemy->Health = kind.health;
                enemy->XPGiven = kind.XPGiven;
                enemy->SetDropRadius(0.6f);
                Corvane::Drop gold;
                gold.DropChance = kind.goldChance;
                gold.DropObject = engine::Prefabs::Get("Gold");
                enemy->drops = {gold};
                auto* mover = root.AddComponent<Corvane::DirectionalMover>();
                mover->MoverDirection = Corvane::EightWayDirection::Down;
                mover->Speed = kind.speed;
                root.AddComponent<ExplosionOnDestroy>();
            });
    }
    for (const WaveTemplateData& wave : data.waves) {
        if (enemies.FindEnemyTypeByAsset(wave.enemy) == Corvane::EnemyType::None)
            engine::Log::Error("wave " + wave.name + " names the enemy " + wave.enemy +
                               ", which the EnemyManager roster does not hold: it spawns nothing");
    }
}

WaveCreationData WaveEntry(const WaveEntryData& authored) {
    WaveCreationData entry;
    entry.Wave = engine::Prefabs::Get(authored.wave);
    entry.TimeForNextWave = authored.TimeForNextWave;
    entry.SpawnWeight = authored.SpawnWeight;
    return entry;
}

// The authored numbers; empty (no enemies, a gun that does not fire) after logging when the file is bad.
LevelSceneData LoadLevelSceneData() {
    if (std::optional<LevelSceneData> data = engine::Resources::Load<LevelSceneData>(kLevelSceneDataPath)) {
        return std::move(*data);
    }
    engine::Log::Error("the level scene runs without enemies and without the ship's gun");
    return {};
}

// The ship stat calculation with the skill tree bonuses, the item stat calculation, and the scheduler that
// answers the recalculation events and services the dirty flags. The skill tree screen holds the authored
// nodes.
void AddShipStatsManagers(engine::Scene& scene, GameObject& managers) {
    auto* stats = managers.AddComponent<ShipStatsCalculationManager>();
    stats->LoadAuthoredValues();
    stats->skilltreeCalculator = managers.AddComponent<SkilltreeCalculator>();
    GameObject* screenObject = GameObject::CreateIn(scene, "Skill Tree Screen");
    auto* screen = screenObject->AddComponent<SkillTreeScreen>();
    screen->NodesParent = GameObject::Create("Nodes", &screenObject->transform());
    screen->BuildNodesFromData();
    auto* skills = managers.AddComponent<SkilltreeManager>();
    skills->LoadAuthoredValues();
    skills->skillTreeScreen = screen;
    auto* itemStats = managers.AddComponent<ItemStatsCalculationManager>();
    auto* scheduler = managers.AddComponent<CalculationManager>();
    scheduler->shipStatsCalc = stats;
    scheduler->itemStatsCalc = itemStats;
}

// The equipment inventories with their stats assets, the mod pools their items draw on, and the
// containers of the live missiles and the drones. A new game: the starting gun, no drones, no shield.
void AddEquipmentManagers(engine::Scene& scene, GameObject& managers,
                          const EquipmentTemplateData& templates) {
    managers.AddComponent<ModpoolManager>()->LoadAuthoredValues();
    managers.AddComponent<ItemCreatorManager>();
    auto* weapons = managers.AddComponent<WeaponManager>();
    weapons->PlayerMissileParent = GameObject::CreateIn(scene, "Player Missiles");
    weapons->WingmanMissileParent = GameObject::CreateIn(scene, "Wingman Missiles");
    weapons->EnemyMissileParent = GameObject::CreateIn(scene, "Enemy Missiles");
    managers.AddComponent<ShieldManager>();
    auto* drones = managers.AddComponent<DroneManager>();
    drones->DronePositions = templates.DronePositions;
    drones->PlayerDronesParent = GameObject::CreateIn(scene, "Player Drones");
    drones->WingmanDronesParent = GameObject::CreateIn(scene, "Wingman Drones");
    drones->WingmanShieldParent = GameObject::CreateIn(scene, "Wingman Shields");
    weapons->InitWeaponStats();
    drones->InitDroneStats();
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    engine::SortingLayer::SetLayers({"Background", "Default", "Ships", "Shots"});
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    const LevelSceneData authored = LoadLevelSceneData();
    RegisterPrefabs(authored);
    RegisterEffectPrefabs();
    RegisterLevelEffectPrefabs();
    const EquipmentTemplateData templates = RegisterEquipmentPrefabs();

    GameObject* managers = GameObject::CreateIn(scene, "Managers");
    managers->AddComponent<EventManager>();
    // The game starts from a new game or the restored save game of the signed-in player.
    managers->AddComponent<FirebaseManager>();
    auto* data = managers->AddComponent<DataManager>();
    // This scene has no start screen whose fade-out would clear the flag, and the ship stands still while it
    // is set.
    data->startScreenActive = false;
    auto* quotes = managers->AddComponent<MoneyQuotes>();
    quotes->LoadAuthoredValues();
    data->moneyQuotes = quotes;
    managers->AddComponent<OnlineManager>()->SyncThresholdSeconds =
        engine::services::Services::Settings().timeSyncThresholdSeconds;
    managers->AddComponent<TutorialManager>();
    managers->AddComponent<CollectionTrackerManager>();
    managers->AddComponent<MissionManager>();
    managers->AddComponent<OfflineProgressManager>();
    // The balance: the experience curve and ship health factors, the enemies' level curves, gold and costs.
    managers->AddComponent<ProgressionsManager>()->LoadAuthoredValues();
    auto* balance = managers->AddComponent<BalanceValueManager>();
    balance->LoadAuthoredValues();
    balance->enemyProgression = managers->AddComponent<EnemyProgression>();
    balance->enemyProgression->LoadAuthoredValues();
    auto* ships = managers->AddComponent<ShipManager>();
    ships->LoadAuthoredValues();
    AddShipStatsManagers(scene, *managers);
    AddEquipmentManagers(scene, *managers, templates);
    // A hired wingman flies in after a warp jump.
    RegisterWingmanPrefab(authored.wingman);
    managers->AddComponent<WingmanManager>()->WingmanPrefab = engine::Prefabs::Get("Wingman");
    auto* players = managers->AddComponent<PlayerManager>();
    players->SpaceBetween = 2.0f;
    players->GameField = engine::Rect{-5.0f, 0.0f, 10.0f, 17.8f};
    players->DestroyRegionRect = engine::Rect{-8.0f, -3.0f, 16.0f, 24.0f};
    auto* levels = managers->AddComponent<LevelManager>();
    managers->AddComponent<CollectableManager>()->LoadAuthoredValues();
    auto* pools = managers->AddComponent<ObjectPoolerManager>();
    pools->GoldPickup = engine::Prefabs::Get("Gold");
    pools->GoldPickupParent = GameObject::CreateIn(scene, "Gold");
    AddEffectManagers(*managers, *pools);
    RegisterEnemyPrefabs(*managers->GetComponent<EnemyManager>(), authored);
    RegisterModularShipModels();
    managers->AddComponent<ShipPieceManager>();
    managers->AddComponent<GameManager>();
    managers->AddComponent<LevelStatsCalculationManager>();
    managers->AddComponent<BuffManager>();
    auto* galaxies = managers->AddComponent<GalaxyManager>();
    galaxies->LoadAuthoredValues();
    galaxies->galaxyGenerator = managers->AddComponent<GalaxyGenerator>();

    levels->firstInfiniteWaveDelay = authored.firstInfiniteWaveDelay;
    for (const std::vector<WaveEntryData>& stage : authored.StartLevelsInfinite) {
        WaveCrateDataArray waves;
        for (const WaveEntryData& entry : stage) waves.Waves.push_back(WaveEntry(entry));
        levels->StartLevelsInfinite.push_back(std::move(waves));
    }
    for (const WaveEntryData& entry : authored.InfiniteWavePool)
        levels->InfiniteWavePool.push_back(WaveEntry(entry));

    if (!Corvane::InputManager::IsInitialized())
        GameObject::CreateIn(scene, "Input")->AddComponent<Corvane::InputManager>();

    GameObject* cameraObject = GameObject::CreateIn(scene, "Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.015f, 0.02f, 0.05f);
    // The camera fits the background's size; the field the level is drawn for stands in if the tile
    // cannot be measured.
    cameraObject->AddComponent<Corvane::OrthographicCamera>()->CameraField =
        engine::Rect{-5.0f, 0.0f, 10.0f, 10.0f};

    GameObject* background = GameObject::CreateIn(scene, "Background");
    auto* backgrounds = background->AddComponent<Corvane::BackgroundManager>();
    Corvane::MainLayerData::BackgroundObject tile(1);
    tile.Background = engine::Prefabs::Get("StarTile");
    // One 4-unit tile scaled to the field's 10-unit width. The window of tiles starts one tile below the
    // field, so the tiles beyond the first must cover the whole height (2 x 10 >= 17.8) or the top shows a
    // gap.
    backgrounds->MainBackground = Corvane::MainLayerData({tile}, 1.5f, engine::Vector3{2.5f, 2.5f, 1.0f}, 2);
    backgrounds->MainBackground->OverrideScale = true;
    BuildSpaceBackdrop(scene, *backgrounds);
    auto* randoms = background->AddComponent<Corvane::RandomObjectLayers>();
    randoms->infiniteLevelRandomObejctLayer = Corvane::RandomObjectType::Kind1;
    Corvane::RandomObjectLayerData decoration;
    decoration.layerObjectType = Corvane::RandomObjectType::Kind1;
    decoration.UseRandomObject = true;
    // The drifting scenery shows the registry's planets and nebulae.
    const auto* objects = managers->GetComponent<BackgroundObjectsManager>();
    for (const PlanetData& planet : objects->planetAssetReferences)
        decoration.Objects.push_back(engine::Prefabs::Get(planet.assetRef.RuntimeKey()));
    for (const NebulaData& nebula : objects->nebulaAssetReferences)
        decoration.Objects.push_back(engine::Prefabs::Get(nebula.assetRef.RuntimeKey()));
    decoration.SpeedFactor = 0.6f;
    decoration.RandomWaitTime = true;
    decoration.MinRandomWaitTime = 6.0f;
    decoration.MaxRandomWaitTime = 12.0f;
    decoration.Loop = true;
    decoration.RandomPosition = true;
    decoration.scaleOption = Corvane::ScaleOption::Random;
    decoration.MinRandomScale = 0.8f;
    decoration.MaxRandomScale = 1.6f;
    decoration.ElementLifetime = 40.0f;
    decoration.Offset = 3.0f;
    decoration.Index = 10;
    randoms->Layers = {decoration};

    // Enemies that fly off the field go without reward; the field is grown by the region's offset.
    GameObject* region = GameObject::CreateIn(scene, "Destroy Region");
    region->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    region->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    region->AddComponent<Corvane::DestroyByRegion>();

    GameObject* playerShip = GameObject::CreateIn(scene, "Player Ship");
    playerShip->transform().SetPosition({0.0f, 3.0f, 0.0f});
    playerShip->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    AddSprite(*playerShip, "player_ship", "Ships", 10, 1.3f);
    // The ship follows the finger or the mouse and stays on the field.
    // Its speed is the active ship's manoeuvrability, applied when the level starts.
    auto* shipMover = playerShip->AddComponent<Corvane::PlayerMover>();
    shipMover->Boundary = players->GameField;
    playerShip->AddComponent<HoldUntilPointer>();
    AddShipBanking(*playerShip, 1.3f);
    auto* player = playerShip->AddComponent<Corvane::Player>();
    // The parents of the equipped guns and shields; the active ship's items are placed when it is applied.
    player->WeaponParent = GameObject::Create("Weapons", &playerShip->transform());
    GameObject::Create("ShieldParent", &playerShip->transform());
    players->CreatePlayer(*playerShip);

    GameObject* flow = GameObject::CreateIn(scene, "Level Flow");
    // After the level initializer (created with the background manager), so the layers exist by then.
    flow->AddComponent<ShipSetUp>();
    flow->AddComponent<OpenFire>();
    BuildMainSceneUI(scene, *camera);
}

}  // namespace starwake
