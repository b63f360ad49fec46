#pragma once

#include "foundation/Singleton.h"

// Interim: the debug switches as far as the asset loading reads them. The debug manager with its
// development buttons replaces this class in place.
class GlobalDebugManager : public Singleton<GlobalDebugManager> {
public:
    // The development switch.
    bool globalDebug = false;
    // The server clock uses the device clock.
    bool AllowTimeLocalTimecheat = false;
    // The addressable manager also loads its additional explosion templates at start.
    bool addressableAssetsAvailable = false;
    // The general model holder instances nothing through the asset system.
    bool debugAddressableIssueWorkaround = false;
};
