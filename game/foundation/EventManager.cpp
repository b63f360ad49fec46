#include "foundation/EventManager.h"

namespace {

// The game is written against 65 plain and 28 typed events; a slip in the table shows up here.
#define EVENTMANAGER_COUNT_ONE(...) +1
constexpr int kPlainEvents = 0 EVENTMANAGER_PLAIN_EVENTS(EVENTMANAGER_COUNT_ONE);
constexpr int kTypedEvents = 0 EVENTMANAGER_TYPED_EVENTS(EVENTMANAGER_COUNT_ONE);
#undef EVENTMANAGER_COUNT_ONE
static_assert(kPlainEvents == 65);
static_assert(kTypedEvents == 28);

}  // namespace

void EventManager::ClearAllOnUpdateGalaxyLevels() {
    // A raise of UpdateGalaxyLevels in progress keeps the list it took; the clear applies from the
    // next raise, as any unsubscription does.
    UpdateGalaxyLevels.event_.Clear();
}
