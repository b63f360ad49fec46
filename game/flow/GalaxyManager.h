#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "data/GalaxyType.h"
#include "flow/GalaxyGenerationData.h"
#include "flow/GalaxyGenerator.h"
#include "flow/GalaxyLevelData.h"
#include "flow/GalaxyLevelStats.h"
#include "foundation/EventArgs.h"
#include "foundation/Singleton.h"

// The four galaxies of the map: each galaxy's saved level records and its level statistics, the active
// galaxy and its generation, the tutorial's levels of a new game, and the bookkeeping when a galaxy level
// ends (status, collection events, victory or failure popup, what comes next).
class GalaxyManager : public Singleton<GalaxyManager> {
public:
    static constexpr const char* kDataPath = "Galaxy/GalaxyManager";

    // The level chosen on the map.
    GalaxyLevelData SelectedGalaxyLevelData;
    // Authored: the tutorial's level statistics, one per tutorial level.
    std::vector<GalaxyLevelStats> tutorialLevelStats;
    // Generated: the level statistics of the three cloud galaxies.
    std::vector<GalaxyLevelStats> firstGalaxyLevelStats;
    std::vector<GalaxyLevelStats> SmallMagellanicCloudLevelStats;
    std::vector<GalaxyLevelStats> M106LevelStats;
    LevelDataDict tutorialLevelData;
    LevelDataDict firstGalaxyLevelData;
    LevelDataDict SmallMagellanicCloudLevelData;
    LevelDataDict M106LevelData;
    // Authored: one generation record per galaxy.
    std::vector<GalaxyGenerationData> galaxyGenerationData;
    // The level panel and the map point panel.
    engine::Ref<engine::GameObject> GalaxyLevelInfoPrefab;
    engine::Ref<engine::GameObject> InfoPointPopupPrefab;
    engine::Ref<engine::GameObject> EndOfVersionPopupPrefab;
    engine::Ref<GalaxyGenerator> galaxyGenerator;
    // A saved level dictionary was discarded because its data version is too old.
    bool GalaxyVersionIncompatible = false;
    // The galaxy document could not be loaded.
    bool LoadingGalaxyDataFailed = false;
    int tutorialLevelCount = 0;

    const std::string& CurrentGalaxyLevelName() const { return currentGalaxyLevelName_; }
    void SetCurrentGalaxyLevelName(std::string name) { currentGalaxyLevelName_ = std::move(name); }
    // Set once a new game's tutorial levels have been made.
    bool IsInit() const { return isInit_; }
    void SetIsInit(bool value) { isInit_ = value; }

    // Reads the tutorial's levels and the generation records; false (logged) when the file is bad.
    bool LoadAuthoredValues(std::string_view path = kDataPath);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Makes the type the active galaxy and has the generator make it anew.
    void SwitchToGalaxyType(GalaxyType type);
    // The generation record of the active galaxy; none (logged) when there is none.
    const GalaxyGenerationData* GetGnerationDataOfActiveGalaxy() const;
    // The tutorial's statistics as a new list; a cloud galaxy's own list; none (logged) for any other type.
    std::vector<GalaxyLevelStats>* GetLevelStatsArrayofGalaxyType(GalaxyType type);
    std::vector<GalaxyLevelStats>* GetLevelStatsOfActiveGalaxy();
    // The level dictionary of a galaxy; none (logged "galaxyType not handled") for any other type.
    LevelDataDict* GetLevelDataDictofGalaxyType(GalaxyType type);
    LevelDataDict* GetLevelDataDictofActiveGalaxy();
    bool DoesDataAndStatsOfActiveGalaxyExist();

    // A new game's tutorial levels: one record per authored level, keyed by its position.
    void InitTutorialDataArray();
    // After a restore: the i-th saved tutorial record gets the i-th authored statistics.
    void AssignTutorialLevelStatsToLevelDataAfterInit();
    // Pairs the n-th saved level of the active galaxy with its n-th generated statistics; false when the
    // galaxy has more saved levels than statistics.
    bool AssignGalaxyLevelStatsToLevelData();

    // The level manager's current level has ended.
    void GalaxyLevelCompleted(bool goalReached, bool playerDead, bool isRaid);
    void GalaxyLevelFailed(bool playerDead);
    // After a won level: the reward choice, or for a station its shop and the return to the endless mode.
    void DecideRewardForCompletedLevel(GalaxyLevelData& level);
    // The map point panel for wormholes and the starting point, the level panel for every other level.
    void OpenGalaxyLevelInfo(const GalaxyLevelData& level);
    void ReOpenLastGalaxyLevel(const GalaxyLevelData& level);

private:
    void OnGalaxyDataLoaded(engine::Object* sender, const EventArgs& args);
    // Opens a panel template on a layer; false (logged by name) when the template is missing.
    bool OpenPanel(const engine::Ref<engine::GameObject>& panel, const char* name, int layer);

    std::vector<GalaxyLevelStats> tutorialStatsCopy_;
    std::string currentGalaxyLevelName_;
    bool isInit_ = false;
};
