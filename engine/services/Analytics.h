#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::services {

// The analytics collector: named events with parameters, one JSON line each, appended to
// "analytics.jsonl" in the data folder while collection is switched on. Nothing leaves the machine.
// Safe to call from any thread.
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Off until the game switches it on.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool isCollectionEnabled();
    static void LogEvent(std::string_view name, const nlohmann::json& parameters = nlohmann::json::object());
    // The file events go to (tests); empty goes back to the data folder's.
    static void SetOutputFile(std::filesystem::path file);
};

}  // namespace engine::services
