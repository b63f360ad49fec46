#include <engine/services/Services.h>

#include <memory>

#include <engine/assets/DataPaths.h>
#include <engine/core/Log.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/EmbeddedAuthBackend.h>
#include <engine/services/EmbeddedDocumentBackend.h>
#include <engine/services/GoogleSignIn.h>
#include <engine/services/HttpClient.h>

namespace engine::services {

namespace {

struct Instances {
    ServiceSettings settings;
    std::unique_ptr<AuthClient> auth;
    std::unique_ptr<DocumentDatabase> database;
    std::unique_ptr<LocalGoogleSignIn> google;
    std::unique_ptr<HttpClient> http;
};

std::unique_ptr<Instances>& TheInstances() {
    static std::unique_ptr<Instances> instances;
    return instances;
}

Instances& Started() {
    if (!TheInstances())
        Services::Start(ServiceSettings::LoadFromDataFolder(), DataPaths::PersistentDataPath());
    return *TheInstances();
}

}  // namespace

void Services::Start(const ServiceSettings& settings, const std::filesystem::path& dataFolder) {
    Shutdown();
    auto instances = std::make_unique<Instances>();
    instances->settings = settings;
    auto authBackend = std::make_shared<EmbeddedAuthBackend>(dataFolder / kStoreFile);
    instances->auth =
        std::make_unique<AuthClient>(AuthClient::Options{dataFolder / kCredentialFile, authBackend});
    instances->database = std::make_unique<DocumentDatabase>(DocumentDatabase::Options{
        dataFolder / kCacheFile, std::make_shared<EmbeddedDocumentBackend>(dataFolder / kStoreFile),
        [auth = instances->auth.get()] { return auth->SessionToken(); }});
    instances->google = std::make_unique<LocalGoogleSignIn>(authBackend, settings.googleAccount);
    instances->google->SetConfiguration({settings.googleWebClientId, true, true, false});
    instances->http = std::make_unique<HttpClient>();
    Log::Infof("services: embedded document store in {}{}", dataFolder.string(),
               settings.functionsBaseUrl.empty() ? ", no cloud functions configured (local clock)"
                                                 : ", cloud functions at " + settings.functionsBaseUrl);
    TheInstances() = std::move(instances);
}

void Services::Shutdown() {
    auto& instances = TheInstances();
    if (!instances) return;
    // The document database goes first: its pending work may still need the sign-in token.
    instances->database.reset();
    instances->auth.reset();
    instances->google.reset();
    instances->http.reset();
    instances.reset();
}

bool Services::isStarted() {
    return TheInstances() != nullptr;
}

const ServiceSettings& Services::Settings() {
    return Started().settings;
}

AuthClient& Services::Auth() {
    return *Started().auth;
}

DocumentDatabase& Services::Database() {
    return *Started().database;
}

GoogleSignInBridge& Services::GoogleSignIn() {
    return *Started().google;
}

HttpClient& Services::Http() {
    return *Started().http;
}

}  // namespace engine::services
