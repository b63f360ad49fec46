#pragma once

#include <array>

#include <engine/core/Component.h>
#include <engine/core/Vector2.h>

// Interim: an enemy's target icons, as far as the drone targeting needs them: per owner (0 player,
// 1 wingman) whether the icon shows, whether the weapon's and the drone's locked markers show, its colour
// and the stored lead aim. The drawn icons replace this class in place.
class TargetIconControl : public engine::Component {
public:
    enum class IconColor { White, Red };
    struct OwnerIcons {
        bool iconVisible = false;
        IconColor color = IconColor::White;
        bool weaponLocked = false;  // the weapon's locked marker shows
        bool droneLocked = false;   // the drone's locked marker shows
        float leadAim = 0.0f;
    };

    // The lead points to aim at, in world units.
    engine::Vector2 WeaponLeadTargetOffset;
    engine::Vector2 DroneLeadTargetOffset;
    engine::Vector2 WingmanWeaponLeadTargetOffset;
    engine::Vector2 WingmanDroneLeadTargetOffset;

    void WeaponTargetFound(int owner) { Found(owner, false); }
    void DroneTargetFound(int owner) { Found(owner, true); }
    void WeaponTargetLocked(int owner, float leadAim) { Locked(owner, leadAim, false); }
    void DroneTargetLocked(int owner, float leadAim) { Locked(owner, leadAim, true); }
    void WeaponTargetLost(int owner) { Lost(owner, false); }
    void DroneTargetLost(int owner) { Lost(owner, true); }

    const OwnerIcons& Icons(int owner) const { return icons_[Slot(owner)]; }

private:
    static size_t Slot(int owner) { return owner == 1 ? 1 : 0; }
    bool& Marker(OwnerIcons& icons, bool drone) { return drone ? icons.droneLocked : icons.weaponLocked; }
    void Found(int owner, bool drone) {
        OwnerIcons& icons = icons_[Slot(owner)];
        icons.iconVisible = true;
        icons.color = IconColor::White;
        Marker(icons, drone) = false;
    }
    void Locked(int owner, float leadAim, bool drone) {
        OwnerIcons& icons = icons_[Slot(owner)];
        icons.leadAim = leadAim;
        icons.color = IconColor::Red;
        Marker(icons, drone) = true;
    }
    void Lost(int owner, bool drone) {
        OwnerIcons& icons = icons_[Slot(owner)];
        Marker(icons, drone) = false;
        if (!icons.weaponLocked && !icons.droneLocked) icons.iconVisible = false;
    }

    std::array<OwnerIcons, 2> icons_{};
};
