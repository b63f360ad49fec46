#pragma once

namespace engine {
class Transform;
}

namespace Corvane {

class NormalWeapon;

// The role of the components that change one weapon's behaviour from its template.
class IWeaponModifier {
public:
    virtual ~IWeaponModifier() = default;
    virtual NormalWeapon* MyWeapon() const = 0;
    virtual engine::Transform* MyWeaponParent() const = 0;
};

enum class DuplicateRotation { Rotate = 0, Keep = 1 };
enum class ModifierPivot { Parent = 0, Self = 1 };

}  // namespace Corvane
