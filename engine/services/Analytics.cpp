/*
 * Appends each event as one JSON line to a file while collection is enabled, and drops it
 * otherwise. The switch and the output path share one state object, and every method takes its
 * mutex before touching either.
 */
#include <engine/services/Analytics.h>

#include <fstream>
#include <mutex>

#include <engine/assets/DataPaths.h>
#include <engine/core/Clock.h>
#include <engine/core/Log.h>

namespace engine::services {

namespace {

struct State {
    std::mutex mutex;
    bool enabled = false;
    std::filesystem::path file;
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(TheState().mutex);
    TheState().enabled = enabled;
}

bool Analytics::isCollectionEnabled() {
    std::lock_guard lock(TheState().mutex);
    return TheState().enabled;
}

void Analytics::SetOutputFile(std::filesystem::path file) {
    std::lock_guard lock(TheState().mutex);
    TheState().file = std::move(file);
}

void Analytics::LogEvent(std::string_view name, const nlohmann::json& parameters) {
    State& state = TheState();
    // Held until the line is written, so events from several threads do not interleave in the
    // file.
    std::lock_guard lock(state.mutex);
    if (!state.enabled) return;
    const std::filesystem::path file =
        state.file.empty() ? DataPaths::PersistentDataPath() / kFileName : state.file;
    // The ordered variant keeps time, event and parameters in insertion order instead of sorting
    // the keys.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = Clock::UtcNow().ToRoundTripString();
    line["event"] = std::string(name);
    line["parameters"] = parameters;
    std::ofstream out(file, std::ios::app);
    // With replace, invalid UTF-8 becomes U+FFFD; the default handler would throw out of the
    // logging call.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Warningf("cannot write the analytics event '{}' to {}", name, file.string());
}

}  // namespace engine::services
