// Writing a 200 KB document (about the size of a save game) and reading it back, through the document
// client and the embedded SQLite store, as the game does it. Times are wall time: the work runs on the
// client's worker thread while the main thread waits.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/services/AuthClient.h>
#include <engine/services/DocumentDatabase.h>
#include <engine/services/EmbeddedAuthBackend.h>
#include <engine/services/EmbeddedDocumentBackend.h>

namespace {

using namespace engine::services;

// Ten JSON texts of 20 KB each, like the save game's serialized parts.
DocumentData SaveGameSizedDocument(const std::string& uid, int generation) {
    DocumentData doc = DocumentData::object();
    doc["userID"] = uid;
    doc["serverTimestamp"] = FieldValue::ServerTimestamp();
    for (int part = 0; part < 10; ++part) {
        std::string text = "{\"m_keys\":[";
        while (text.size() < 20 * 1024)
            text += std::to_string(generation * 100000 + static_cast<int>(text.size())) + ",";
        text += "0]}";
        doc["part" + std::to_string(part)] = text;
    }
    return doc;
}

struct Rig {
    std::filesystem::path folder;
    std::unique_ptr<AuthClient> auth;
    std::unique_ptr<DocumentDatabase> db;
    std::string uid;

    Rig() {
        std::string pattern = (std::filesystem::temp_directory_path() / "starwake-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        auto authBackend = std::make_shared<EmbeddedAuthBackend>(folder / "store.db");
        auth = std::make_unique<AuthClient>(AuthClient::Options{folder / "credential.json", authBackend});
        db = std::make_unique<DocumentDatabase>(DocumentDatabase::Options{
            folder / "cache.db", std::make_shared<EmbeddedDocumentBackend>(folder / "store.db"),
            [a = auth.get()] { return a->SessionToken(); }});
        bool done = false;
        auth->SignInAnonymouslyAsync([&](const TaskValue<AuthUser>&) { done = true; });
        while (!done) {
            auth->WaitForPendingWork();
            engine::MainThreadQueue::Drain();
        }
        uid = auth->CurrentUser()->userId;
    }
    ~Rig() {
        db.reset();
        auth.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Waits for the worker, then runs the main-thread queue as the next frame would.
    void Settle() {
        db->WaitForPendingWork();
        engine::MainThreadQueue::Drain();
    }
};

void BM_Write200KDocument(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Rig rig;
    auto ref = rig.db->Document("player_savegames/" + rig.uid + "/private/userdata");
    int generation = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        DocumentData doc = SaveGameSizedDocument(rig.uid, ++generation);
        state.ResumeTiming();
        ref.SetAsync(std::move(doc), SetOptions::Overwrite(),
                     [&](const TaskResult& r) { ok = ok && r.IsCompleted(); });
        rig.Settle();
    }
    if (!ok) state.SkipWithError("a write failed");
}
BENCHMARK(BM_Write200KDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read200KDocument(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Rig rig;
    auto ref = rig.db->Document("player_savegames/" + rig.uid + "/private/userdata");
    ref.SetAsync(SaveGameSizedDocument(rig.uid, 1));
    rig.Settle();
    const Source source = state.range(0) == 0 ? Source::Default : Source::Cache;
    size_t fields = 0;
    for (auto _ : state) {
        ref.GetSnapshotAsync(
            source, [&](const TaskValue<DocumentSnapshot>& s) { fields = s.value.ToDictionary().size(); });
        rig.Settle();
    }
    if (fields != 12) state.SkipWithError("the document did not read back whole");
}
BENCHMARK(BM_Read200KDocument)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cacheOnly")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
