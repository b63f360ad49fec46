#include <engine/services/ServiceSettings.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>
#include <engine/core/Log.h>

namespace engine::services {

namespace {

constexpr int kMaxTimeoutSeconds = 300;
constexpr int kMaxSyncThresholdSeconds = 86400;

}  // namespace

bool IsHttpAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return scheme && clean && url.size() <= 2048;
}

std::vector<std::string> ServiceSettings::ConfiguredServers() const {
    std::vector<std::string> out;
    if (!functionsBaseUrl.empty()) out.push_back(functionsBaseUrl);
    return out;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    std::ifstream in(file);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::ordered_json j;
    if (const JsonResult parsed = Json::Parse(text.str(), j); !parsed) {
        Log::Errorf("settings {}: {}; using the default settings", file.string(), parsed.error);
        return settings;
    }
    if (!j.is_object()) {
        Log::Errorf("settings {}: not a JSON object; using the default settings", file.string());
        return settings;
    }
    auto text_field = [&](const char* name, std::string& out, bool address) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_string()) {
            Log::Errorf("settings {}: \"{}\" must be text; using its default", file.string(), name);
            return;
        }
        const std::string value = it->get<std::string>();
        if (address && !value.empty() && !IsHttpAddress(value)) {
            Log::Errorf("settings {}: \"{}\" must be an http or https address; using its default",
                        file.string(), name);
            return;
        }
        out = value;
    };
    text_field("functionsBaseUrl", settings.functionsBaseUrl, true);
    text_field("googleWebClientId", settings.googleWebClientId, false);
    text_field("googleAccount", settings.googleAccount, false);
    auto whole_field = [&](const char* name, int& out, int maximum) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > maximum) {
            Log::Errorf("settings {}: \"{}\" must be a whole number from 1 to {}; using its default",
                        file.string(), name, maximum);
        } else {
            out = it->get<int>();
        }
    };
    whole_field("httpTimeoutSeconds", settings.httpTimeoutSeconds, kMaxTimeoutSeconds);
    whole_field("timeSyncThresholdSeconds", settings.timeSyncThresholdSeconds, kMaxSyncThresholdSeconds);
    for (const auto& [key, value] : j.items()) {
        if (key != "functionsBaseUrl" && key != "googleWebClientId" && key != "googleAccount" &&
            key != "httpTimeoutSeconds" && key != "timeSyncThresholdSeconds") {
            Log::Warningf("settings {}: unknown field \"{}\" ignored", file.string(), key);
        }
    }
    while (!settings.functionsBaseUrl.empty() && settings.functionsBaseUrl.back() == '/') {
        settings.functionsBaseUrl.pop_back();
    }
    return settings;
}

ServiceSettings ServiceSettings::LoadFromDataFolder() {
    return Load(DataPaths::PersistentDataPath() / kFileName);
}

}  // namespace engine::services
