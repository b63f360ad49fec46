#pragma once

#include <map>

#include <engine/core/Color.h>

#include "foundation/Singleton.h"

// Interim: the item data as far as the damage numbers need it, the colour of each damage type. The item
// data manager with the authored item tables replaces this class in place.
class ItemDataManager : public Singleton<ItemDataManager> {
public:
    // Damage type to colour; authored.
    std::map<int, engine::Color> DamageColours;

    // White for a type without an entry.
    engine::Color GetDamageTypeColor(int damageType) const {
        auto it = DamageColours.find(damageType);
        return it == DamageColours.end() ? engine::Color::white : it->second;
    }
};
