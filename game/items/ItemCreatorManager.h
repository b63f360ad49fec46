#pragma once

#include "foundation/Singleton.h"

class ItemComposite;

// Interim: item creation as far as the item model and the inventories need it: turning an item's mod
// slots into its mod effects and recalculating an item. Rolling rarities, mods and names comes with item
// creation, which replaces this class in place.
class ItemCreatorManager : public Singleton<ItemCreatorManager> {
public:
    // Appends one effect per filled slot, prefixes first, each with its own copy of the definition and
    // the slot's rolled values. A slot whose mod is not in its pool, or whose group has no effect, gets
    // none; the other slots still get theirs.
    static void AttatchDecoratorModsToItem(ItemComposite& item);
    // The item's local stats and, once the scheduler has initialised every item, its global ones. The
    // first typed record present decides (weapon, drone, shield); a collectable is not recalculated.
    static void RecalcDataOfItem(ItemComposite& item);
};
