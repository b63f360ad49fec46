#pragma once

#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "items/ItemRarity.h"

class ItemComposite;
class ItemMod;
class WeaponIngameData;
class DroneIngameData;
class ShieldIngameData;
class CollectableIngameData;

// Makes new weapons, drones and shields: a record of the base type from its manager, the mods of its
// rarity drawn by weight from the pools, a name, its effects and its stats. Also the crafting operations
// that change an item's rarity and mods. Every draw comes from engine::Random in a fixed order, so a seed
// repeats an item. A created item belongs to nobody: the caller adds it to an inventory.
class ItemCreatorManager : public Singleton<ItemCreatorManager> {
public:
    // None, after logging "failed to create Weapon", for a rarity other than White to Purple or a base
    // type without an asset.
    std::unique_ptr<WeaponIngameData> CreateWeapon(ItemRarity rarity, int baseWeaponType, int level);
    std::unique_ptr<WeaponIngameData> CreateWhiteWeapon(int baseWeaponType, int level);
    std::unique_ptr<WeaponIngameData> CreateGreenWeapon(int baseWeaponType, int level);
    std::unique_ptr<WeaponIngameData> CreateBlueWeapon(int baseWeaponType, int level);
    std::unique_ptr<WeaponIngameData> CreatePurpleWeapon(int baseWeaponType, int level);
    // Any other rarity than Green to Purple gets no mods. None, after logging, without an asset.
    std::unique_ptr<DroneIngameData> CreateDrone(ItemRarity rarity, int baseDroneType, int level);
    std::unique_ptr<ShieldIngameData> CreateShield(ItemRarity rarity, int baseShieldType, int level);

    // Fill the next empty prefix (suffix) slot with a mod drawn by weight among those the item's type and
    // level allow and whose group the item does not carry yet; the mod's two values are drawn within its
    // bounds. A full set of three, or no mod to draw, changes nothing.
    void AddPrefixToItem(ItemComposite& item);
    void AddSuffixToItem(ItemComposite& item);
    // The mod sets of Green (1 or 2 mods), Blue (3 or 4) and Purple (5 or 6) items.
    void ApplyEnhancedModsToItem(ItemComposite& item);
    void ApplyRareModsToItem(ItemComposite& item);
    void ApplyEpicModsToItem(ItemComposite& item);

    // Names the item by its kind and rarity; Yellow and collectables keep their name.
    void SetNameForItem(ItemComposite& item);
    // The trimmed prefix word, the base name, the trimmed suffix word, joined by single spaces; a missing
    // mod contributes nothing.
    static std::string CreatePrefixSuffixName(std::string baseName, const ItemMod* prefixMod,
                                              const ItemMod* suffixMod);
    // The local stats of a weapon, drone or shield, and its global ones once every item is initialised.
    static void RecalcDataOfItem(ItemComposite& item);

    // Appends one effect per filled slot, prefixes first, each with its own copy of the definition and
    // the slot's rolled values. A slot whose mod is not in its pool, or whose group has no effect, gets
    // none; the other slots still get theirs.
    static void AttatchDecoratorModsToItem(ItemComposite& item);

    // Applies one crafting item to a weapon, drone or shield: re-roll at a rarity, add a mod, upgrade or
    // scrub by its type, then names, rebuilds and recalculates the item, consumes one crafting item and
    // raises ItemCrafted and UpdateCraftingMenu. A refused operation (see UpgradeItem, AddModToItem) or a
    // crafting type without an effect changes nothing, consumes nothing, raises nothing and answers false.
    bool ApplyCraftToItem(CollectableIngameData& craftingItem, ItemComposite& item);
    // White, six empty slots, no effects; a weapon takes its type's name.
    void ScrubItem(ItemComposite& item);
    // Green becomes Blue and Blue Purple, then gains a prefix or a suffix at equal chance. Any other rarity
    // is refused: logged, unchanged, false.
    bool UpgradeItem(ItemComposite& item);
    // Fills one free slot within the rarity's limit, prefixes first. Full slots, or a rarity other than
    // Green to Purple, are refused: logged, unchanged, false.
    bool AddModToItem(ItemComposite& item);

private:
    template <class Record>
    void SetLevelRarityAndType(Record& record, ItemRarity rarity, int level);
    std::unique_ptr<WeaponIngameData> NewWeapon(int baseWeaponType, int level, ItemRarity rarity);
};
