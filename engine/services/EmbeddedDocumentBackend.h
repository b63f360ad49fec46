#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>

#include <engine/core/Clock.h>
#include <engine/services/DocumentBackend.h>
#include <engine/services/detail/EmbeddedStore.h>

namespace engine::services {

// The default document store: the embedded SQLite file of the data folder, one transaction per write, so
// the game runs on a fresh machine without a server. The store's clock is `now` (the system's UTC clock
// unless a test gives one). SetReachable(false) makes it answer like a server out of reach, so the
// client's cache paths can be tried without a network.
class EmbeddedDocumentBackend : public DocumentBackend {
public:
    explicit EmbeddedDocumentBackend(std::filesystem::path storeFile, std::function<DateTime()> now = {});

    BackendReply Get(const std::string& sessionToken, const std::string& path) override;
    BackendReply Write(const std::string& sessionToken, const DocumentWrite& write) override;
    BackendReply Call(const std::string& sessionToken, std::string_view operation,
                      const nlohmann::json& args) override;

    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool EnsureOpen(std::string& error);
    std::optional<std::string> Caller(const std::string& sessionToken);
    std::optional<DocumentData> Load(const std::string& path, std::string& error);
    bool Store(const std::string& path, const DocumentData& data);

    std::filesystem::path file_;
    std::function<DateTime()> now_;
    std::atomic<bool> reachable_{true};
    std::mutex mutex_;  // the client calls from one thread; the lock keeps a second caller safe too
    detail::EmbeddedStore store_;
};

}  // namespace engine::services
