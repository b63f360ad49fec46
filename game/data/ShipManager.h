#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "data/ShipStatsSO.h"
#include "foundation/EventArgs.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "foundation/TypedDictionary.h"
#include "items/ShipIngameData.h"
#include "items/ShipType.h"
#include "ui/LevelAnimator.h"

#include "ship/ShipSwitchController.h"

// The fleet, keyed by ship type, in the order the ships were added (the save game keeps that order).
using ShipDataDict = TypedDictionary<ShipType, ShipIngameData>;

// The player's fleet: one record per ship type and the stats asset of each type. It answers which ship
// is active (flown in levels) and which is selected (shown in the menus), credits experience to the
// active ship, levels ships up, evolves, unlocks and renames them and starts the in-level ship switch.
class ShipManager : public Singleton<ShipManager> {
public:
    static constexpr int MAX_STAR_RATING = 5;

    // Entry i is the stats asset of ship type i (see LoadAuthoredValues).
    std::vector<ShipStatsSO> PlayerShipStats;
    ShipDataDict playerShipDict;
    engine::Ref<ShipSwitchController> ShipSwitcher;
    // Created when the component starts; animates the ship experience bar.
    std::optional<LevelAnimator> shipLevelAnimator;
    engine::Ref<engine::GameObject> LevelUpPopup;  // not read by this component

    // Reads the stats asset of every ship type 0 to 9 from the folder into PlayerShipStats, ordered by
    // type. A file that fails its check is logged naming it and the field; a ship type without an asset,
    // or with two, is logged by type and the assets stay as they were.
    bool LoadAuthoredValues(std::string_view folder = ShipStatsSO::Folder);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The records of the game data's active and selected ship types; none, after logging the type once,
    // when the fleet has no such record, and none without game data.
    ShipIngameData* GetCurrenActiveShip();
    ShipIngameData* GetCurrentSelectedShip();
    const ShipStatsSO* GetBaseStatsOfActiveShip();
    const ShipStatsSO* GetBaseStatsOfSelectedShip();
    // None, after logging the type, for a type without an asset.
    const ShipStatsSO* GetShipStatsWithType(ShipType type) const;
    int GetStarRatingForActiveShip();
    // min((level - the type's level requirement) / 5 + 1, 5), the division truncating toward zero.
    int GetMaxStageForShipTypeAtLevel(ShipType type, int level) const;

    // Credits experience to the active ship. A ship waiting for its level-up keeps the whole amount in
    // storedExperience; experience beyond the current level waits there too, until the player confirms.
    void AddExperience(std::int64_t xp);
    void DebugAdd10ShipXP() { AddExperience(10); }
    void DebugAdd10000ShipXP() { AddExperience(10000); }
    void GrantShipExperience(ShipIngameData& ship, std::int64_t amount);
    void LevelUpSelectedShip();
    // The selected ship's maximum health one level higher; the record ends as it began. None without a
    // selected ship.
    std::optional<float> GetNextLevelStatsOfSelectedShip();
    void EvolveSelectedShip();
    void UnlockSelectedShip(int starRating);
    bool IsAnyShipUnlockReady() const;
    bool IsAnyShipEvolveReady() const;
    void SetShipAlias(std::string alias, ShipType type);

    // Makes the type the active one and the ship the player flies.
    void SetShipTypeToPlayerShip(ShipType type);
    void StartShipSwitching(ShipType type);
    // The player's mover takes the active ship's manoeuvrability.
    void UpdateCorvanePlayerWithShipTypeData(ShipType type);
    void CheckShipRespawn();
    // The new-game fleet: one record per stats asset; only ship 0 is unlocked and active.
    void InitShipStats();

private:
    ShipIngameData* RecordOf(ShipType type);
    void HandleShipStatsOfTypeCalculated(engine::Object*, const EventManager::ShipTypeEventArgs& e);
    void HandleSwitchBackToInfiniteLevel(engine::Object*, const EventArgs&);
    void HandleUserDataLoaded(engine::Object*, const EventArgs&);

    // Ship types whose missing record has been logged already (index 10: none and unknown values).
    std::bitset<11> reportedMissing_;
};
