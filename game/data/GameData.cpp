/*
 * Repairs a save record in place, so that later code can use its enum values and indices without
 * testing them again. Each bad value is logged and then replaced by a default or, for a dictionary
 * entry, dropped. The skill array is brought to its full length before its entries are checked,
 * and the number of repairs is returned.
 */
#include "data/GameData.h"

#include <string>

#include <engine/core/Log.h>

namespace {

// None counts as known, since a saved selection may be empty.
bool IsKnownShipType(ShipType type) {
    const int value = static_cast<int>(type);
    return (value >= 0 && value <= 9) || type == ShipType::None;
}

void LogReplaced(const std::string& field, const std::string& bad, const std::string& replacement) {
    engine::Log::Error("save game field " + field + " has the invalid value " + bad + ", using " +
                       replacement);
}

}  // namespace

// Returns 0 if nothing had to change. A skill array of the wrong length counts as one repair,
// however many entries are added or cut.
int GameData::ReplaceInvalidIndices() {
    int replaced = 0;
    for (auto* field : {&_activeShipType, &_selectedShipType}) {
        if (IsKnownShipType(*field)) continue;
        LogReplaced(field == &_activeShipType ? "_activeShipType" : "_selectedShipType",
                    std::to_string(static_cast<int>(*field)), "0");
        *field = ShipType::Ship0;
        ++replaced;
    }
    if (!IsKnownGalaxyType(_activeGalaxyType)) {
        LogReplaced("_activeGalaxyType", std::to_string(static_cast<int>(_activeGalaxyType)), "0");
        _activeGalaxyType = GalaxyType::Tutorial;
        ++replaced;
    }
    // Too low and too high both become the maximum: -1 ends up as kMaxGraphicQuality, not as 0.
    if (_graphicQuality < 0 || _graphicQuality > kMaxGraphicQuality) {
        LogReplaced("_graphicQuality", std::to_string(_graphicQuality), std::to_string(kMaxGraphicQuality));
        _graphicQuality = kMaxGraphicQuality;
        ++replaced;
    }
    // One allocation dictionary per ship type name; a short array is filled with the new-game allocation,
    // extra entries are dropped.
    if (unlockedShipSkills.size() != static_cast<std::size_t>(kShipTypeNameCount)) {
        LogReplaced("unlockedShipSkills", "of length " + std::to_string(unlockedShipSkills.size()),
                    "length " + std::to_string(kShipTypeNameCount));
        while (unlockedShipSkills.size() < static_cast<std::size_t>(kShipTypeNameCount)) {
            UDictionaryIntBool allocation;
            allocation.Add(0, true);
            allocation.Add(1, true);
            unlockedShipSkills.push_back(std::move(allocation));
        }
        // Cuts a long array; after the loop above a short one already has the right length.
        unlockedShipSkills.resize(kShipTypeNameCount);
        ++replaced;
    }
    for (std::size_t ship = 0; ship < unlockedShipSkills.size(); ++ship) {
        UDictionaryIntBool& allocation = unlockedShipSkills[ship];
        // Bad keys are collected first and removed afterwards, because removing during the loop
        // could invalidate its iterator. The galaxies below are handled the same way.
        std::vector<int> bad;
        for (const auto& entry : allocation) {
            if (entry.first < 0) bad.push_back(entry.first);
        }
        for (int node : bad) {
            LogReplaced("unlockedShipSkills[" + std::to_string(ship) + "] node index", std::to_string(node),
                        "nothing (the entry is dropped)");
            allocation.Remove(node);
            ++replaced;
        }
    }
    std::vector<int> badGalaxies;
    for (const auto& entry : alreadyUnlockedGalaxies) {
        if (!IsKnownGalaxyType(static_cast<GalaxyType>(entry.first))) badGalaxies.push_back(entry.first);
    }
    for (int galaxy : badGalaxies) {
        LogReplaced("alreadyUnlockedGalaxies key", std::to_string(galaxy), "nothing (the entry is dropped)");
        alreadyUnlockedGalaxies.Remove(galaxy);
        ++replaced;
    }
    return replaced;
}
