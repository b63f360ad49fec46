#pragma once

#include <string_view>

// A manager that a component needs and cannot find is a fault of the scene's set-up: it is logged as an
// error naming the manager and the reader, once per manager until the engine is reset, never skipped in
// silence.
//
//     if (ProgressionsManager* p = RequireManager<ProgressionsManager>("ProgressionsManager", "ShipManager"))
void ReportMissingManager(std::string_view manager, std::string_view reader);

template <class T>
T* RequireManager(std::string_view manager, std::string_view reader) {
    T* found = T::Instance();
    if (!found) ReportMissingManager(manager, reader);
    return found;
}
