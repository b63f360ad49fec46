#pragma once

#include "foundation/Singleton.h"

// Interim: the server-time manager as far as the save game reads it. Until the server time is asked for,
// the device clock is never trusted, so the idle payout time is never stamped. The manager with the
// server-time request replaces this class in place.
class OnlineManager : public Singleton<OnlineManager> {
public:
    // The server time has been asked for (successfully or not).
    bool ServerTimeCheckComplete = false;
    // An answer arrived and the device clock is within the allowed difference.
    bool LocalTimeIsInSync = false;
};
