#pragma once

#include <string_view>

#include <engine/assets/AssetReference.h>

// The preview of an item's stats asset, or, when the asset has none (or is missing), the collectable
// manager's placeholder after logging the item's base type: a display never shows an empty preview.
engine::AssetReference PreviewAddressableOrPlaceholder(const engine::AssetReference* preview,
                                                       std::string_view baseTypeName);
