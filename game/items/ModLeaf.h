#pragma once

#include <memory>

#include "items/ItemMod.h"
#include "items/ModComponent.h"

// A mod effect: holds its own copy of the mod with the item's rolled values. The effect classes override
// one of the apply operations; a leaf has no children.
class ModLeaf : public ModComponent {
public:
    explicit ModLeaf(ItemMod mod) : mod(std::move(mod)) {}

    ItemMod mod;

    void ApplyToShipStats() override {}
    void ApplyToItemStats() override {}
    void AddChild(std::shared_ptr<ModComponent> child) override;
    void RemoveChild(const std::shared_ptr<ModComponent>& child) override;
};
