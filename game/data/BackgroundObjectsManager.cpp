/*
 * Checks the authored registry of planet, nebula and station models and loads it into the manager.
 * CheckBackgroundRegistry runs the same list check over the three lists and returns the first
 * failure; LoadAuthoredValues moves a loaded record's lists into the members.
 */
#include "data/BackgroundObjectsManager.h"

#include <optional>
#include <string>

#include <engine/assets/Resources.h>

namespace {

template <typename Data>
engine::JsonResult CheckList(const std::vector<Data>& list, int typeCount, const char* field) {
    // The last value of each enumeration means none and has no model.
    const std::size_t expected = static_cast<std::size_t>(typeCount - 1);
    // With a typeCount of 5, where the last value means none, exactly 4 entries are accepted,
    // neither more nor fewer.
    if (list.size() != expected) {
        return std::move(engine::JsonResult::Failure(std::to_string(list.size()) + " models for " +
                                                     std::to_string(expected) + " types")
                             .InField(field));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Stops at the first empty reference; the failure carries the list's name, the index and
        // assetRef.
        if (list[i].assetRef.empty())
            return std::move(
                engine::JsonResult::Failure("no model").InField("assetRef").AtIndex(i).InField(field));
    }
    return engine::JsonResult::Success();
}

}  // namespace

engine::JsonResult CheckBackgroundRegistry(const BackgroundObjectsManagerData& data) {
    if (engine::JsonResult r = CheckList(data.planetAssetReferences,
                                         BackgroundObjectsManager::PlanetTypeCount, "planetAssetReferences");
        !r)
        return r;
    if (engine::JsonResult r = CheckList(data.nebulaAssetReferences,
                                         BackgroundObjectsManager::NebulaTypeCount, "nebulaAssetReferences");
        !r)
        return r;
    return CheckList(data.stationAssetReferences, BackgroundObjectsManager::StationTypeCount,
                     "stationAssetReferences");
}

bool BackgroundObjectsManager::LoadAuthoredValues(std::string_view path) {
    std::optional<BackgroundObjectsManagerData> data =
        engine::Resources::Load<BackgroundObjectsManagerData>(path);
    // Returning before the moves leaves the current lists untouched when the load yields nothing.
    if (!data) return false;
    planetAssetReferences = std::move(data->planetAssetReferences);
    nebulaAssetReferences = std::move(data->nebulaAssetReferences);
    stationAssetReferences = std::move(data->stationAssetReferences);
    return true;
}
