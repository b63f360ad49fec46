#include "foundation/RequiredManager.h"

#include <set>
#include <string>

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

namespace {
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void ReportMissingManager(std::string_view manager, std::string_view reader) {
    std::set<std::string, std::less<>>& reported = Reported();
    if (reported.contains(manager)) return;
    // The first report after a reset asks to forget the reports at the next one.
    if (reported.empty()) engine::Runtime::AddResetHook([] { Reported().clear(); });
    reported.emplace(manager);
    engine::Log::Errorf("{} is missing from the scene; {} cannot do without it", manager, reader);
}
