/*
 * Picks the preview if it is set and otherwise logs the item and falls back to the placeholder.
 */
#include "data/ItemPreviewAddressable.h"

#include <string>

#include <engine/core/Log.h>

#include "data/CollectableManager.h"
#include "foundation/RequiredManager.h"

engine::AssetReference PreviewAddressableOrPlaceholder(const engine::AssetReference* preview,
                                                       std::string_view baseTypeName) {
    if (preview && !preview->empty()) return *preview;
    engine::Log::Error("Addressable Asset Reference not set for item: " + std::string(baseTypeName));
    const CollectableManager* manager =
        RequireManager<CollectableManager>("CollectableManager", "PreviewAddressableOrPlaceholder");
    // If the manager is missing as well, the caller gets a default-constructed reference and has
    // to cope with it.
    return manager ? manager->placeholderAddressable : engine::AssetReference();
}
