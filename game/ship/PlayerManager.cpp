/*
 * Connects the player's ship with the rest of the game and changes the player's experience, gold
 * and energy. CreatePlayer stores the ship and its agent, and from then on Update steps the level
 * animator made in Start. Experience is kept in the data manager's game data and resources in the
 * collectable manager, so this class holds no amounts of its own. The event hub is told when
 * experience is added and when the resources are emptied.
 */
#include "ship/PlayerManager.h"

#include "corvane/agents/Player.h"
#include "corvane/input/InputManager.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/ProgressionsManager.h"
#include "foundation/EventManager.h"
#include "foundation/RequiredManager.h"

#include <engine/core/Log.h>
#include <engine/core/Time.h>

void PlayerManager::Start() {
    levelAnimator = std::make_unique<LevelAnimator>(this);
    if (DataManager* data = DataManager::Instance()) data->PlayerDataIsInit = true;
}

void PlayerManager::CreatePlayer(engine::GameObject& ship) {
    Corvane::InputManager::SetAutoFire(true);
    PlayerObject = &ship;
    Corvane::Player* player = ship.GetComponent<Corvane::Player>();
    // Logged only: the ship object is still kept, and the agent handles here and in the data
    // manager become empty.
    if (!player) engine::Log::Errorf("the player's ship '{}' has no player agent", ship.name());
    PlayerComponent = player;
    if (DataManager* data = DataManager::Instance()) data->PlayerComponent = player;
}

void PlayerManager::Update() {
    if (levelAnimator && PlayerObject) levelAnimator->UpdateAnimation(engine::Time::deltaTime());
}

namespace {
// The experience between reaching this level and the next: totals of 100 and 250 give 150. It is 0
// without a progressions manager, which both callers handle as a level with no span.
std::int64_t PlayerLevelSpan(int level) {
    const ProgressionsManager* progressions = ProgressionsManager::Instance();
    if (!progressions) return 0;
    return progressions->GetPlayerXPRequiredForLevel(level + 1) -
           progressions->GetPlayerXPRequiredForLevel(level);
}
}  // namespace

float PlayerManager::GetExperienceProgressNormalized() const {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return 0.0f;
    const std::int64_t span = PlayerLevelSpan(data->gameData->CurrentPlayerLevel());
    if (span <= 0) return 0.0f;
    // Divided as floating point, since whole numbers would cut the part to 0: 50 of 200 gives
    // 0.25.
    return static_cast<float>(static_cast<double>(data->gameData->CurrentLevelPlayerExperience()) /
                              static_cast<double>(span));
}

void PlayerManager::AddExperience(std::int64_t amount) {
    DataManager* data = DataManager::Instance();
    if (!data || !data->gameData) return;
    GameData& game = *data->gameData;
    // The old level and experience are read before anything is written, because the animation
    // needs its starting point.
    const int oldLevel = game.CurrentPlayerLevel();
    const std::int64_t oldExperience = game.CurrentLevelPlayerExperience();
    const std::int64_t span = PlayerLevelSpan(oldLevel);
    // The total takes the whole amount; only the in-level experience is reduced by level-ups.
    game.SetTotalPlayerExperience(game.TotalPlayerExperience() + amount);
    std::int64_t experience = oldExperience + amount;
    int level = oldLevel;
    // A table that does not grow would level up forever: such a span gains nothing.
    while (span > 0 && experience >= span) {
        experience -= span;
        ++level;
    }
    game.SetCurrentLevelPlayerExperience(experience);
    game.SetCurrentPlayerLevel(level);
    if (levelAnimator) levelAnimator->SetupAnimation(oldLevel, level, oldExperience, experience, 0, 0);
    // Raised last, so a listener finds the new level and experience stored and the animation set
    // up.
    if (EventManager* hub = EventManager::Instance()) hub->OnStartAnimatingXP();
}

namespace {
constexpr CollectableType EnergyType = CollectableType::Energy;
constexpr CollectableType GoldType = CollectableType::Gold;

CollectableManager* Collectables() {
    return RequireManager<CollectableManager>("CollectableManager", "PlayerManager");
}

void AddResource(CollectableType type, int amount) {
    if (amount < 0) return;
    if (CollectableManager* collectables = Collectables()) collectables->AddItemOfType(type, amount);
}
}  // namespace

void PlayerManager::TakeAllRessources() {
    CollectableManager* collectables = Collectables();
    if (!collectables) return;
    for (const CollectableType type : {GoldType, EnergyType}) {
        const std::int64_t count = collectables->GetItemCountofType(type);
        if (count > 0) collectables->RemoveItemCountOfType(type, count);
    }
    // Both entries stay in the inventory, at 0, so the resource bar still finds them.
    for (const CollectableType type : {GoldType, EnergyType}) collectables->AddItemOfType(type, 0);
    // Raised once, after both types are at 0, so no listener is called from here with only one of
    // them emptied.
    if (EventManager* hub = EventManager::Instance()) hub->OnRessourcesChanged();
}

Corvane::Player* PlayerManager::PlayerAgent() const {
    // The handle is of the base agent type, so the cast also gives none for an agent of another
    // class.
    return dynamic_cast<Corvane::Player*>(PlayerComponent.get());
}

void PlayerManager::AddGold(int amount) {
    AddResource(GoldType, amount);
}

void PlayerManager::AddEnergy(int amount) {
    AddResource(EnergyType, amount);
}
