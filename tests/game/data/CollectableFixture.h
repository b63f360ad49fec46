/*
 * Extends the ship fixture with a balance and a collectables manager on one object, then listens
 * on the event hub so that tests can check which events an action raised. A test arranges its
 * items, calls ResetCounts and then performs the step it wants to measure. Collected items are
 * recorded in order with type and amount, the three other events as plain counts.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <engine/core/Random.h>

#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "game/items/ShipStatsFixture.h"

// The ship managers with the shipped fleet, a balance of 1,000 start gold and 50 start energy, and the
// collectables with the shipped stats table and crafting items. Counts every collectable event raised.
class CollectableFixture : public ShipStatsFixture {
protected:
    void SetUp() override {
        ShipStatsFixture::SetUp();
        // The authored fleet has to be loaded first, as the ship stats are initialised from it.
        ASSERT_TRUE(ships->LoadAuthoredValues());
        ships->InitShipStats();
        engine::GameObject* object = engine::GameObject::Create("Collectables");
        balance = object->AddComponent<BalanceValueManager>();
        balance->startGoldAmount = 1000;
        balance->startEnergyAmount = 50;
        collectables = object->AddComponent<CollectableManager>();
        ASSERT_TRUE(collectables->LoadAuthoredValues());
        hub->CollectedCollectable.AddListener(
            nullptr, [this](engine::Object*, const EventManager::CollectableCollectedEventArgs& e) {
                collected.push_back({e.CollectableType, e.Amount});
            });
        hub->UpdateCraftingInventory.AddListener(nullptr,
                                                 [this](engine::Object*, const EventArgs&) { ++crafting; });
        hub->ShipPiecesChanged.AddListener(nullptr, [this](engine::Object*, const EventArgs&) { ++pieces; });
        hub->RessourcesChanged.AddListener(nullptr,
                                           [this](engine::Object*, const EventArgs&) { ++resources; });
    }

    // Clears what was recorded but leaves the inventory alone, so items added while arranging a
    // test do not show up in its counts.
    void ResetCounts() {
        collected.clear();
        crafting = pieces = resources = 0;
    }

    struct Collected {
        int type;
        std::int64_t amount;
        // Lets a whole list of events be compared at once, including its order.
        bool operator==(const Collected&) const = default;
    };

    BalanceValueManager* balance = nullptr;
    CollectableManager* collectables = nullptr;
    std::vector<Collected> collected;
    int crafting = 0, pieces = 0, resources = 0;
};
