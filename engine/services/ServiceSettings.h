#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::services {

// The deployment's service settings, from "settings.json" in the data folder, with command-line
// overrides. Empty addresses mean the game is its own server: the embedded store and the local clock.
//   {
//     "functionsBaseUrl": "https://example.org/api",  // the cloud functions ("/date" lives here)
//     "googleWebClientId": "...",                     // handed to the Google sign-in configuration
//     "googleAccount": "pilot@example.com",           // the local Google sign-in's account
//     "httpTimeoutSeconds": 10,
//     "timeSyncThresholdSeconds": 60                // how far the device clock may be off the server's
//   }
struct ServiceSettings {
    static constexpr const char* kFileName = "settings.json";

    std::string functionsBaseUrl;
    std::string googleWebClientId;
    std::string googleAccount;
    int httpTimeoutSeconds = 10;
    int timeSyncThresholdSeconds = 60;

    // The servers the reachability query asks (the configured base addresses).
    std::vector<std::string> ConfiguredServers() const;

    // Reads the file; a missing file gives the defaults silently. A file that is not JSON is logged and
    // the defaults are used; a field of the wrong kind or value is logged by name and keeps its default.
    static ServiceSettings Load(const std::filesystem::path& file);
    static ServiceSettings LoadFromDataFolder();
};

// http and https addresses only, without spaces or control characters.
bool IsHttpAddress(const std::string& url);

}  // namespace engine::services
