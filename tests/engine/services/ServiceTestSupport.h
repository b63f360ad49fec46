/*
 * Shared helpers that let tests drive the asynchronous service clients step by step. A rig joins
 * the sign-in and document clients to one store file in a folder, and its helpers start a call,
 * then alternate between waiting for the workers and running a frame until the callback has come.
 * The folder must outlive the rig, because the rig's files lie in it.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <engine/core/Runtime.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/EmbeddedAuthBackend.h>
#include <engine/services/EmbeddedDocumentBackend.h>

namespace engine::services::testing {

// A fresh data folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs a
        // writable buffer and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "starwake-services-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code, a file that cannot be removed does not throw out of the destructor,
        // which would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs frames until `done` holds, letting the given workers finish between frames. Bounded by a number
// of frames, never by the clock.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& settle,
                      int maxFrames = 50) {
    for (int i = 0; i < maxFrames; ++i) {
        // The order matters: workers finish first, so their results are queued when the frame
        // delivers the callbacks, and the condition is checked last. At least one frame runs even
        // if it held from the start.
        if (settle) settle();
        Runtime::Frame(1.0 / 60.0);
        if (done()) return true;
    }
    return false;
}

// The embedded store of one data folder with a sign-in client and a document client over it, as the
// game wires them.
struct ServiceRig {
    explicit ServiceRig(const std::filesystem::path& folder, std::function<DateTime()> now = {})
        : authBackend(std::make_shared<EmbeddedAuthBackend>(folder / "store.db")),
          docBackend(std::make_shared<EmbeddedDocumentBackend>(folder / "store.db", std::move(now))),
          auth(std::make_unique<AuthClient>(AuthClient::Options{folder / "credential.json", authBackend})) {
        // The token is fetched through a plain pointer to the sign-in client, so that client must
        // exist first and live longer than the database. Asking each time, not copying the token
        // once, lets the database follow a sign-out or a change of user.
        db = std::make_unique<DocumentDatabase>(DocumentDatabase::Options{
            folder / "document-cache.db", docBackend, [a = auth.get()] { return a->SessionToken(); }});
    }

    void Settle() {
        auth->WaitForPendingWork();
        db->WaitForPendingWork();
    }
    bool Pump(const std::function<bool()>& done) {
        return PumpUntil(done, [this] { Settle(); });
    }
    // Signs in anonymously and returns the new user's id.
    std::string SignInAnonymously() {
        // The callback only notes that the sign-in ended, not how. A failed one shows as an empty
        // id, which callers can check.
        bool finished = false;
        auth->SignInAnonymouslyAsync([&](const TaskValue<AuthUser>&) { finished = true; });
        EXPECT_TRUE(Pump([&] { return finished; }));
        return auth->CurrentUser() ? auth->CurrentUser()->userId : std::string();
    }
    // Blocks until the write is acknowledged or the frames run out. It suits writes that are
    // answered; one made offline stays unacknowledged and has to be started on db directly.
    TaskResult Write(const std::string& path, DocumentData data, SetOptions options = {}) {
        std::optional<TaskResult> result;
        db->Document(path).SetAsync(std::move(data), std::move(options),
                                    [&](const TaskResult& r) { result = r; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); })) << "write of " << path << " never finished";
        // A write that never finished becomes a failed result, so callers can check its status
        // without handling a missing one.
        return result.value_or(TaskResult::Failure("never finished"));
    }
    TaskValue<DocumentSnapshot> Read(const std::string& path, Source source = Source::Default) {
        std::optional<TaskValue<DocumentSnapshot>> result;
        db->Document(path).GetSnapshotAsync(source,
                                            [&](const TaskValue<DocumentSnapshot>& r) { result = r; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); })) << "read of " << path << " never finished";
        return result.value_or(TaskValue<DocumentSnapshot>::Failure("never finished"));
    }
    TaskResult Call(const std::string& operation, nlohmann::json args) {
        std::optional<TaskResult> result;
        db->CallAsync(operation, std::move(args), [&](const TaskResult& r) { result = r; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); }));
        return result.value_or(TaskResult::Failure("never finished"));
    }

    std::shared_ptr<EmbeddedAuthBackend> authBackend;
    std::shared_ptr<EmbeddedDocumentBackend> docBackend;
    std::unique_ptr<AuthClient> auth;
    // Declared after auth and so destroyed before it, which keeps the pointer in the token
    // callback valid for as long as the database exists.
    std::unique_ptr<DocumentDatabase> db;
};

}  // namespace engine::services::testing
