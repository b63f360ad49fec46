#pragma once

#include <memory>

// A node of an item's mod composite: the item's composite root, or one mod effect.
class ModComponent {
public:
    virtual ~ModComponent() = default;
    virtual void ApplyToShipStats() = 0;
    virtual void AddChild(std::shared_ptr<ModComponent> child) = 0;
    virtual void RemoveChild(const std::shared_ptr<ModComponent>& child) = 0;
    virtual void ApplyToItemStats() = 0;
};
