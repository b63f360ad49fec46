/*
 * Loads the colours and phrase names for items and answers lookups by rarity or damage type. The
 * authored file is read into a temporary record and copied to the members once its list sizes are
 * checked, so a failed load keeps the former values. Both colour getters share one bounds-checked
 * lookup, which also covers lists that are still empty.
 */
#include "items/ItemDataManager.h"

#include <optional>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

namespace {
struct ItemDisplayData {
    std::string explosiveDamage;
    std::string plasmaDamage;
    std::string lighningDamage;
    std::vector<engine::Color> RarityColours;
    std::vector<engine::Color> DamageColours;
};
ENGINE_SERIALIZE(ItemDisplayData, explosiveDamage, plasmaDamage, lighningDamage, RarityColours, DamageColours)

constexpr size_t kRarities = 6;
constexpr size_t kDamageTypes = 8;

engine::Color Lookup(const std::vector<engine::Color>& colours, int index, const char* what) {
    // The sign is tested before the cast, since a negative index turned into size_t would become a
    // huge one. With six colours, 5 is the last index found and 6 gives white.
    if (index < 0 || index >= static_cast<int>(colours.size())) {
        engine::Log::Errorf("no colour for {} {}", what, index);
        return engine::Color(1, 1, 1, 1);
    }
    return colours[static_cast<size_t>(index)];
}
}  // namespace

bool ItemDataManager::LoadAuthoredValues(std::string_view path) {
    const std::optional<ItemDisplayData> data = engine::Resources::Load<ItemDisplayData>(path);
    if (!data) return false;
    // Longer lists pass; a shorter one is refused before any member is touched.
    if (data->RarityColours.size() < kRarities || data->DamageColours.size() < kDamageTypes) {
        engine::Log::Errorf("{}: needs a colour for each of the {} rarities and {} damage types",
                            engine::Resources::DisplayName(path), kRarities, kDamageTypes);
        return false;
    }
    explosiveDamage = data->explosiveDamage;
    plasmaDamage = data->plasmaDamage;
    lighningDamage = data->lighningDamage;
    RarityColours = data->RarityColours;
    DamageColours = data->DamageColours;
    return true;
}

engine::Color ItemDataManager::GetRarityColour(ItemRarity rarity) const {
    return Lookup(RarityColours, static_cast<int>(rarity), "item rarity");
}

engine::Color ItemDataManager::GetDamageTypeColor(Corvane::DamageType damageType) const {
    return Lookup(DamageColours, static_cast<int>(damageType), "damage type");
}

std::string ItemDataManager::GetDamageTypeDescription(Corvane::DamageType damageType) const {
    // The members hold phrase names, so the translation is looked up on each call and not stored.
    switch (damageType) {
        case Corvane::DamageType::Plasma:
            return engine::Localization::Translate(plasmaDamage);
        case Corvane::DamageType::Lightning:
            return engine::Localization::Translate(lighningDamage);
        case Corvane::DamageType::Explosive:
            return engine::Localization::Translate(explosiveDamage);
        default:
            return "empty string";
    }
}
