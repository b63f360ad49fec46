#pragma once

#include <filesystem>
#include <string>

#include <engine/assets/AssetReference.h>
#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>

namespace assettest {

// The committed data folder the asset tests read: a few good stat files and a folder of broken ones.
inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(STARWAKE_SOURCE_DIR) / "tests/engine/assets/fixtures/data";
}

// Points the data root at a folder for one test and puts the default back afterwards.
class ScopedDataRoot {
public:
    explicit ScopedDataRoot(const std::filesystem::path& root) { engine::DataPaths::SetDataRoot(root); }
    ~ScopedDataRoot() { engine::DataPaths::SetDataRoot({}); }
    ScopedDataRoot(const ScopedDataRoot&) = delete;
    ScopedDataRoot& operator=(const ScopedDataRoot&) = delete;
};

enum class DamageType { Kinetic = 0, Plasma = 1, Explosive = 2 };

// Shaped like the game's weapon stat assets, reduced to what the tests need.
struct WeaponStats {
    int weaponType = -1;
    std::string weaponName;
    DamageType damageType = DamageType::Kinetic;
    int baseDmg = 0;
    float baseFirerate = 1.0f;
    engine::AssetReference previewAddressable;
};
ENGINE_SERIALIZE(WeaponStats, weaponType, weaponName, damageType, baseDmg, baseFirerate, previewAddressable)

}  // namespace assettest
