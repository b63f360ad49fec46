#pragma once

#include <filesystem>

#include <engine/services/ServiceSettings.h>

namespace engine::services {

class AuthClient;
class DocumentDatabase;
class GoogleSignInBridge;
class HttpClient;

// The process's default service instances, wired as the game uses them: the sign-in client and the
// document database over the embedded store of the data folder, the local Google bridge with the
// settings' account, and the HTTP client. Start once after the data folder and settings are known;
// the getters start with the data folder's settings when nothing did. Main thread only.
class Services {
public:
    static constexpr const char* kStoreFile = "store.db";
    static constexpr const char* kCacheFile = "document-cache.db";
    static constexpr const char* kCredentialFile = "credential.json";

    static void Start(const ServiceSettings& settings, const std::filesystem::path& dataFolder);
    // Finishes the work already asked for (a save made while quitting reaches the disk), then stops.
    static void Shutdown();
    static bool isStarted();

    static const ServiceSettings& Settings();
    static AuthClient& Auth();
    static DocumentDatabase& Database();
    static GoogleSignInBridge& GoogleSignIn();
    static HttpClient& Http();
};

}  // namespace engine::services
