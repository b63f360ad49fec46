#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/assets/DefinitionRegistry.h>
#include <engine/core/Log.h>

// Loads every stats asset of one kind from its folder into an array indexed by each asset's base type
// number. A folder without assets is logged ("no ressources of type: <type> found") and gives an empty
// array; a file that fails its check is logged naming it and the field; a base type that is taken already
// is logged and the first asset kept; a base type outside 0 to count - 1 is logged and left out, so the
// array is never written out of range. Entries no asset filled stay empty.
template <class T, class IndexOf>
std::vector<std::optional<T>> LoadStatsAssetArray(std::string_view folder, std::string_view typeName,
                                                  typename engine::DefinitionRegistry<T>::Rules rules,
                                                  IndexOf indexOf) {
    engine::DefinitionRegistry<T> registry{std::string(folder), std::move(rules)};
    registry.Load();
    if (registry.empty()) {
        engine::Log::Errorf("no ressources of type: {} found", typeName);
        return {};
    }
    std::vector<std::optional<T>> assets(registry.size());
    for (const auto& definition : registry.definitions()) {
        const int index = indexOf(definition.value);
        if (index < 0 || index >= static_cast<int>(assets.size())) {
            engine::Log::Errorf("{} {} ('{}') is outside the array of {} assets", typeName, index,
                                definition.id, assets.size());
            continue;
        }
        std::optional<T>& entry = assets[static_cast<size_t>(index)];
        if (entry) {
            engine::Log::Errorf("{} {} already exists in Array", typeName, index);
            continue;
        }
        entry = definition.value;
    }
    return assets;
}
