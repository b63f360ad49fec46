#pragma once

#include "foundation/Singleton.h"

// Interim: the shield manager as far as hiding and showing the player's ship needs it. The manager with
// the shield records and equipping replaces this class in place.
class ShieldManager : public Singleton<ShieldManager> {
public:
    // DisableShield, or EnableShield(true), on the controller of every child of the player object's
    // "ShieldParent".
    void DisalbeAllPlayerShields();
    void EnableAllPlayerShields();
};
