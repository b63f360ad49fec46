#include "ship/PlayerManager.h"

#include "corvane/agents/Player.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"

void PlayerManager::Start() {
    if (DataManager* data = DataManager::Instance()) data->PlayerDataIsInit = true;
}

namespace {
constexpr int EnergyType = 23;
constexpr int GoldType = 24;

void AddResource(int type, int amount) {
    if (amount < 0) return;
    if (CollectableManager* collectables = CollectableManager::Instance())
        collectables->AddItemOfType(type, amount);
}
}  // namespace

Corvane::Player* PlayerManager::PlayerAgent() const {
    return dynamic_cast<Corvane::Player*>(PlayerComponent.get());
}

void PlayerManager::AddGold(int amount) {
    AddResource(GoldType, amount);
}

void PlayerManager::AddEnergy(int amount) {
    AddResource(EnergyType, amount);
}
