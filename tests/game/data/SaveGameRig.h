#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/EmbeddedAuthBackend.h>
#include <engine/services/EmbeddedDocumentBackend.h>
#include <engine/services/GoogleSignIn.h>
#include <engine/services/HttpClient.h>

#include "data/BalanceValueManager.h"
#include "data/CollectableManager.h"
#include "data/DataManager.h"
#include "data/FirebaseManager.h"
#include "data/OnlineManager.h"
#include "data/ProgressionsManager.h"
#include "data/ShipManager.h"
#include "data/WeaponManager.h"
#include "flow/CollectionTrackerManager.h"
#include "flow/GalaxyGenerator.h"
#include "flow/GalaxyManager.h"
#include "flow/MissionManager.h"
#include "flow/OfflineProgressManager.h"
#include "flow/TutorialManager.h"
#include "foundation/EventManager.h"
#include "game/data/TimeServer.h"
#include "screens/StartScreen.h"
#include "ship/DroneManager.h"
#include "ship/PlayerManager.h"
#include "ship/ShieldManager.h"

// The embedded store with switches that make its reads or writes fail or the store unreachable, and a count
// of the writes per document path.
class SwitchableBackend : public engine::services::DocumentBackend {
public:
    explicit SwitchableBackend(std::shared_ptr<engine::services::DocumentBackend> inner)
        : inner_(std::move(inner)) {}

    std::atomic<bool> failReads{false};
    std::atomic<bool> unavailable{false};
    std::atomic<bool> failWrites{false};
    std::atomic<int> reads{0};

    int WritesTo(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = writes_.find(path);
        return it == writes_.end() ? 0 : it->second;
    }

    engine::services::BackendReply Get(const std::string& token, const std::string& path) override {
        ++reads;
        if (unavailable) return engine::services::BackendReply::Unavailable("store out of reach");
        if (failReads) return engine::services::BackendReply::Failure("read refused");
        return inner_->Get(token, path);
    }
    engine::services::BackendReply Write(const std::string& token,
                                         const engine::services::DocumentWrite& write) override {
        if (failWrites) return engine::services::BackendReply::Failure("write refused");
        {
            std::lock_guard lock(mutex_);
            ++writes_[write.path];
        }
        return inner_->Write(token, write);
    }
    engine::services::BackendReply Call(const std::string& token, std::string_view operation,
                                        const nlohmann::json& args) override {
        return inner_->Call(token, operation, args);
    }

private:
    std::shared_ptr<engine::services::DocumentBackend> inner_;
    mutable std::mutex mutex_;
    std::map<std::string, int> writes_;
};

// One run of the game's data layer on a data folder: the sign-in and document clients over the embedded
// store of the folder, and a scene with every manager that holds a part of the save game. A second rig on
// the same folder is the next start of the game.
class SaveGameRig {
public:
    // `cacheFile` names the offline cache in the folder: another name is another device of the same player.
    // `credentialFile` names the kept sign-in: another name is another player on the same store.
    // `googleAccount` is the account the local Google sign-in answers with (none: it is cancelled).
    explicit SaveGameRig(const std::filesystem::path& folder,
                         const std::string& cacheFile = "document-cache.db",
                         const std::string& credentialFile = "credential.json",
                         const std::string& googleAccount = "") {
        authBackend = std::make_shared<engine::services::EmbeddedAuthBackend>(folder / "store.db");
        backend = std::make_shared<SwitchableBackend>(
            std::make_shared<engine::services::EmbeddedDocumentBackend>(folder / "store.db"));
        auth = std::make_unique<engine::services::AuthClient>(
            engine::services::AuthClient::Options{folder / credentialFile, authBackend});
        db = std::make_unique<engine::services::DocumentDatabase>(engine::services::DocumentDatabase::Options{
            folder / cacheFile, backend, [a = auth.get()] { return a->SessionToken(); }});
        google = std::make_unique<engine::services::LocalGoogleSignIn>(authBackend, googleAccount);
        http = std::make_unique<engine::services::HttpClient>();
    }
    ~SaveGameRig() {
        engine::Runtime::Reset();
        Settle();
    }

    // Builds the managers; they start in the next frame.
    void Build(const std::function<void(DataManager&)>& author = {}) {
        engine::Runtime::Reset();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        events = managers->AddComponent<EventManager>();
        firebase = managers->AddComponent<FirebaseManager>();
        firebase->Database = db.get();
        firebase->Auth = auth.get();
        firebase->GoogleSignIn = google.get();
        firebase->Http = http.get();
        // No server configured: the game is its own server, always reachable. Tests of the offline road
        // name a server on the loopback address.
        firebase->ReachabilityServers = servers;
        data = managers->AddComponent<DataManager>();
        if (author) author(*data);
        online = managers->AddComponent<OnlineManager>();
        online->Http = http.get();
        online->BaseAddress = timeServer;
        online->ReachabilityServers = servers;
        managers->AddComponent<TutorialManager>();
        managers->AddComponent<CollectionTrackerManager>();
        managers->AddComponent<MissionManager>();
        managers->AddComponent<OfflineProgressManager>();
        managers->AddComponent<WeaponManager>();
        managers->AddComponent<ShieldManager>();
        managers->AddComponent<DroneManager>();
        managers->AddComponent<ProgressionsManager>()->LoadAuthoredValues();
        managers->AddComponent<ShipManager>()->LoadAuthoredValues();
        managers->AddComponent<PlayerManager>();
        auto* galaxies = managers->AddComponent<GalaxyManager>();
        galaxies->LoadAuthoredValues();
        galaxies->galaxyGenerator = managers->AddComponent<GalaxyGenerator>();
        managers->AddComponent<BalanceValueManager>()->LoadAuthoredValues();
        managers->AddComponent<CollectableManager>();
        // The start screen as far as the sign-in flows use it; the player takes its new-game choice when it
        // is offered (a fresh data folder) unless a test answers it itself.
        engine::GameObject* screenObject = engine::GameObject::Create("Start Screen");
        screen = screenObject->AddComponent<StartScreen>();
        for (auto* popup :
             {&screen->InternetRequiredPopup, &screen->NoSavegamePopup, &screen->SavegameReadFailedPopup}) {
            *popup = engine::GameObject::Create("Popup", &screenObject->transform());
            (*popup)->SetActive(false);
        }
        firebase->StartScreen = screen;
        events->UserDataLoaded.AddListener(nullptr, [this](engine::Object*, const EventArgs&) {
            ++userDataLoaded;
            userDataLoadedFrame = frame;
        });
        events->GalaxyDataLoaded.AddListener(nullptr, [this](engine::Object*, const EventArgs&) {
            ++galaxyDataLoaded;
            galaxyDataLoadedFrame = frame;
        });
    }

    void Settle() {
        auth->WaitForPendingWork();
        db->WaitForPendingWork();
        google->WaitForPendingWork();
        http->WaitForPendingWork();
    }
    // One frame of `dt` seconds after the clients have finished what was asked.
    void Frame(double dt = 1.0 / 60.0) {
        Settle();
        ++frame;
        engine::Runtime::Frame(dt);
        StartScreen* offered = firebase ? firebase->StartScreen.get() : nullptr;
        if (takeNewGame && offered && offered->IsNewUser() && !newGamePressed) {
            newGamePressed = true;
            offered->StartNewGameButtonClicked();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 120, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame(dt);
            if (done()) return true;
        }
        return false;
    }
    // Frames until the store has taken every write asked so far.
    void Flush() {
        for (int i = 0; i < 3; ++i) Frame();
    }

    std::string UserPath() const { return "player_savegames/" + auth->CurrentUser()->userId + "/private/"; }
    engine::services::TaskValue<engine::services::DocumentSnapshot> Read(const std::string& id) {
        std::optional<engine::services::TaskValue<engine::services::DocumentSnapshot>> result;
        db->Document(UserPath() + id)
            .GetSnapshotAsync(engine::services::Source::Server,
                              [&](const engine::services::TaskValue<engine::services::DocumentSnapshot>& r) {
                                  result = r;
                              });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 20));
        return result.value_or(
            engine::services::TaskValue<engine::services::DocumentSnapshot>::Failure("none"));
    }
    engine::services::TaskResult Write(const std::string& id, engine::services::DocumentData document) {
        std::optional<engine::services::TaskResult> result;
        db->Document(UserPath() + id)
            .SetAsync(std::move(document), {}, [&](const engine::services::TaskResult& r) { result = r; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 20));
        return result.value_or(engine::services::TaskResult::Failure("none"));
    }

    std::shared_ptr<engine::services::EmbeddedAuthBackend> authBackend;
    std::shared_ptr<SwitchableBackend> backend;
    std::unique_ptr<engine::services::AuthClient> auth;
    std::unique_ptr<engine::services::DocumentDatabase> db;
    std::unique_ptr<engine::services::LocalGoogleSignIn> google;
    std::unique_ptr<engine::services::HttpClient> http;
    // Set before Build: the servers whose answer means a connection (none: always reachable), and the time
    // server's address (by default one that does not answer, so the device clock is not trusted).
    std::vector<std::string> servers;
    std::string timeServer = ClosedLoopbackAddress();
    // The player presses "new game" when the start screen offers it.
    bool takeNewGame = true;
    bool newGamePressed = false;
    EventManager* events = nullptr;
    OnlineManager* online = nullptr;
    StartScreen* screen = nullptr;
    FirebaseManager* firebase = nullptr;
    DataManager* data = nullptr;
    int frame = 0;
    int userDataLoaded = 0;
    int userDataLoadedFrame = -1;
    int galaxyDataLoaded = 0;
    int galaxyDataLoadedFrame = -1;
};
