/*
 * Holds plain flags without any logic, so whoever changes one has to keep related flags in step,
 * and the serialization macro after the class carries them to and from JSON.
 */
#pragma once

#include <engine/assets/Json.h>

// The tutorial's flags, saved beside the game data; all false in a new game. The tutorial manager sets and
// reads them.
class TutorialData {
public:
    bool newShipLevel = false;
    bool newShipEvolve = false;
    bool newGoalMission = false;
    bool newDialyMission = false;
    bool newTradestationShopInventory = false;
    bool noWeaponEquiped = false;
    // Several flags come in pairs, the second ending in Completed; nothing in the class ties the
    // two values together, so all four combinations can be stored.
    bool firstWeapon = false;
    bool firstWeaponCompleted = false;
    bool firstDrone = false;
    bool firstDroneCompleted = false;
    bool firstCraftingItem = false;
    bool firstCraftingItemCompleted = false;
    bool firstLevelup = false;
    bool firstLevelupCompleted = false;
    bool firstShipEvolve = false;
    bool firstShipEvolveCompleted = false;
    bool firstShipUnlock = false;
    bool firstShipUnlockCompleted = false;
    bool firstSkillpoint = false;
    bool firstSkillpointCompleted = false;
    bool availableSkillpoint = false;
    bool firstGalaxyLevel = false;
    bool moveShipCompleted = false;
};

// A flag has to be listed here as well as declared above to be saved and read back.
ENGINE_SERIALIZE(TutorialData, newShipLevel, newShipEvolve, newGoalMission, newDialyMission,
                 newTradestationShopInventory, noWeaponEquiped, firstWeapon, firstWeaponCompleted, firstDrone,
                 firstDroneCompleted, firstCraftingItem, firstCraftingItemCompleted, firstLevelup,
                 firstLevelupCompleted, firstShipEvolve, firstShipEvolveCompleted, firstShipUnlock,
                 firstShipUnlockCompleted, firstSkillpoint, firstSkillpointCompleted, availableSkillpoint,
                 firstGalaxyLevel, moveShipCompleted)
