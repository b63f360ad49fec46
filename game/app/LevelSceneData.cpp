/*
 * Checks the wave names in the authored level data, as the two functions that the LevelSceneData
 * schema lists as its checks. One rejects wave templates that share a name; the other rejects
 * stage and pool entries whose wave is neither a template nor listed in sceneWaves. Both stop at
 * the first problem and return a failure carrying the path to the offending entry, built from the
 * innermost field outwards.
 */
#include "app/LevelSceneData.h"

#include <algorithm>
#include <optional>
#include <set>

namespace starwake {

namespace {

template <class T>
bool Named(const std::vector<T>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&name](const T& item) { return item.name == name; });
}

template <class T>
engine::JsonResult CheckUnique(const std::vector<T>& list, const char* field) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // insert reports false when the name is already in the set, so the error points at the
        // later duplicate: names A, B, A fail at index 2, giving "waves[2].name".
        if (!seen.insert(list[i].name).second) {
            return std::move(engine::JsonResult::Failure("the name \"" + list[i].name + "\" is used twice")
                                 .InField("name")
                                 .AtIndex(i)
                                 .InField(field));
        }
    }
    return engine::JsonResult::Success();
}

// The index of the first entry that names no wave, or nullopt.
std::optional<std::size_t> FirstUnknownWave(const LevelSceneData& data,
                                            const std::vector<WaveEntryData>& entries) {
    // An empty list passes, since there is no entry to fail.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Waves built in code by the scene are named in sceneWaves.
        const std::string& wave = entries[i].wave;
        if (!Named(data.waves, wave) &&
            std::find(data.sceneWaves.begin(), data.sceneWaves.end(), wave) == data.sceneWaves.end())
            return i;
    }
    return std::nullopt;
}

engine::JsonResult UnknownWave(const std::string& name) {
    return std::move(engine::JsonResult::Failure("unknown wave \"" + name + "\"").InField("wave"));
}

}  // namespace

engine::JsonResult CheckUniqueLevelNames(const LevelSceneData& data) {
    return CheckUnique(data.waves, "waves");
}

engine::JsonResult CheckLevelReferences(const LevelSceneData& data) {
    // Index 0 is checked like the rest, although stages count from 1.
    for (std::size_t stage = 0; stage < data.StartLevelsInfinite.size(); ++stage) {
        const std::vector<WaveEntryData>& entries = data.StartLevelsInfinite[stage];
        if (const auto bad = FirstUnknownWave(data, entries)) {
            // The entry index goes on before the stage index because each call prepends: entry 3
            // of stage 1 reads "StartLevelsInfinite[1][3].wave".
            return std::move(
                UnknownWave(entries[*bad].wave).AtIndex(*bad).AtIndex(stage).InField("StartLevelsInfinite"));
        }
    }
    // Reached only once every stage has passed, so a bad stage entry hides a bad pool entry until
    // it is corrected.
    if (const auto bad = FirstUnknownWave(data, data.InfiniteWavePool)) {
        return std::move(
            UnknownWave(data.InfiniteWavePool[*bad].wave).AtIndex(*bad).InField("InfiniteWavePool"));
    }
    return engine::JsonResult::Success();
}

}  // namespace starwake
