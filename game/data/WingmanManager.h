#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include "data/AnotherPlayerData.h"
#include "data/CombinedWingmanListEntry.h"
#include "data/WingmanDictEntry.h"
#include "data/WingmanRatingDictEntry.h"
#include "data/WingmanTier.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"

#include "ship/WingmanAgent.h"

// Wingmen: publishing the player's ship with its prices and tier, reading and joining the shared wingman
// and rating lists, hiring another player's ship into the game data, flying it in the level, recording
// the hirer's rating and the mission, and paying the publisher for the hires. The documents themselves
// are FirebaseManager's; the menus above this call it.
class WingmanManager : public Singleton<WingmanManager> {
public:
    // What a publisher is owed for the hires since the last collection.
    struct WingmanPayout {
        int gold = 0;
        int energy = 0;
    };
    // A payout never exceeds this much gold or energy, whatever the rows say.
    static constexpr std::int64_t MaxPayout = 1000000000;

    // Authored.
    engine::Ref<engine::GameObject> WingmanPrefab;
    engine::Ref<engine::GameObject> WingmanInstance;
    engine::Ref<engine::GameObject> WingmanRewardPopup;
    // The hiring list hides wingmen whose missions started have reached it; no more are paid per collection.
    int MaxHiresPerDay = 5;
    std::vector<int> Tier1EnergyCost{50, 60, 70};
    std::vector<int> Tier2EnergyCost{30, 40, 50};
    std::vector<int> Tier3EnergyCost{15, 20, 25};
    std::vector<int> Tier4EnergyCost{5, 10, 15};
    std::vector<int> Tier5EnergyCost{1, 3, 5};
    int GoldCostFactor = 20;
    int MaxPowerTier5 = 500;
    int MaxPowerTier4 = 1500;
    int MaxPowerTier3 = 4000;
    int MaxPowerTier2 = 10000;
    int MaxPowerTier1 = 1000000;
    int UnlockLevelTier1 = 40;
    int UnlockLevelTier2 = 30;
    int UnlockLevelTier3 = 20;
    int UnlockLevelTier4 = 10;
    int UnlockLevelTier5 = 1;

    // Run-time state: each list is none until loaded.
    const std::optional<WingmanEntryDict>& WingmanDict() const { return wingmanDict_; }
    const std::optional<WingmanRatingEntryDict>& WingmanRatingDict() const { return wingmanRatingDict_; }
    const std::optional<CombinedWingmanEntryDict>& CombinedWingmanDict() const {
        return combinedWingmanDict_;
    }
    engine::Ref<WingmanAgent> ActiveAgent;
    // The player's own row while the reward popup shows it.
    std::optional<CombinedWingmanListEntry> RewardEntry;

    void Start() override;
    void OnDestroy() override;

    WingmanTier GetTierOfShip(const ShipIngameData& ship) const;
    // The energy prices of the tier; none for a value outside Tier1 to Tier5.
    std::optional<std::vector<int>> GetEnergyCostArrayWithTier(WingmanTier tier) const;
    // The enemy level a galaxy level needs for a wingman of the tier; 99 outside Tier1 to Tier5.
    int GetUnlockLevelWithTier(WingmanTier tier) const;
    // An energy price of the tier's list, and a gold price that is one of them times GoldCostFactor.
    bool IsOfferedPrice(WingmanTier tier, int energyCost, int goldCost) const;

    // Publishes the ship: its document, its list row and the own rating row. What the earlier offer is
    // still owed is paid out first, since publishing sets the missions back to 0. False (logged) when the
    // prices are not the tier's or the player cannot publish.
    bool SaveWingmanData(AnotherPlayerData ship, int energyCost, int goldCost, WingmanTier tier);
    // (Re)loads both lists and builds CombinedWingmanDict once both are in.
    void GetCombinedWingmanDict(bool reload);
    // Hires: the row and the ship go into the game data, the ship's items and attributes are computed.
    void SetWingmanActive(AnotherPlayerData ship, CombinedWingmanListEntry entry);
    // Reads the publisher's ship and hires it; `done` learns whether the hire took place. Refused (logged)
    // for the player's own ship unless the development switch allows it in a development build.
    void HireWingman(const CombinedWingmanListEntry& entry, std::function<void(bool)> done = {});
    // Computes another player's ship for display, in place; a hired wingman stays hired.
    void CalcWingmanPreviewData(AnotherPlayerData& ship);
    void SpawnWingman();
    // The hired ship's guns under the agent's WeaponParent at its type's gun places, its drones (owner 1)
    // and its shields under ShieldParent: the guns hold fire until the patrol, the shields start down.
    void EquipAgent(WingmanAgent& agent, const AnotherPlayerData& ship);
    void DisableWingman();
    // The hirer's verdict after the level: the mission and a rating of 1 to 5 (0 for none) go to the store.
    void RateActiveWingman(int rating, bool completed);
    void OpenWingmanRewardPopup();
    void ResetMissionProgress();
    // The gold and energy the row's hires earn (price x missions started), computed in 64 bits and each
    // held at MaxPayout.
    WingmanPayout CalcWingmanPayout(const CombinedWingmanListEntry& row) const;
    // The reward popup's confirmation: pays the row's payout, sets the missions back to 0 and ends the offer.
    void CollectWingmanRewards(const CombinedWingmanListEntry& row);
    // The row of the signed-in player in the combined list, if any.
    const CombinedWingmanListEntry* OwnCombinedEntry() const;
    // Whether the player may hire their own wingman: the development switch, only in a development build.
    static bool MayHireOwnWingman();

private:
    std::optional<WingmanEntryDict> wingmanDict_;
    std::optional<WingmanRatingEntryDict> wingmanRatingDict_;
    std::optional<CombinedWingmanEntryDict> combinedWingmanDict_;
    bool combining_ = false;
    // Answers of a load that a reload has replaced are dropped.
    int loadGeneration_ = 0;

    void OnWingmanDictLoaded(WingmanEntryDict rows);
    void CreateCombinedDict();
    engine::Routine WaitAndCombine();
    engine::Routine PublishWhenPaid(AnotherPlayerData ship, int energyCost, int goldCost, WingmanTier tier);
    engine::Routine RewardRoutine();
    engine::Routine DismissRoutine();
    engine::Routine FlyInRoutine();
    // The items of gameData's hired wingman get their effects and stats (global ones with its totals).
    void PrepareWingmanItems();
    // The hired wingman's attributes and totals from its items.
    void CalcHiredWingmanAttributes();
    void PayOut(const WingmanPayout& payout);
    // The own rating row's missions back to 0, here and in the store; `done` learns whether the store took
    // it.
    void ResetMissions(std::function<void(bool)> done);
    std::string OwnUserId() const;

    void HandleUserDataLoaded(engine::Object* sender, const EventArgs& args);
    void HandleWarpJumpFinished(engine::Object* sender, const EventArgs& args);
    void HandleWingmanTakesDamage(engine::Object* sender, const EventManager::TakeDamageEventArgs& args);
};
