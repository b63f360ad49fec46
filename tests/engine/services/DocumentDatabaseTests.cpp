/*
 * Exercises the document client against an embedded store in a temporary folder, with real
 * sign-ins and real worker threads. Calls go from the client to a worker, then to the store or the
 * local cache, and their answers come back through callbacks that run during frames. The rig's
 * helpers therefore pump frames until an answer is there. The tests cover merging, access rules,
 * offline queuing, restarts, listeners, checked operations and termination. Most paths contain the
 * signed-in user's id, so signing in comes before reading or writing.
 */
#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/services/DocumentDatabase.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

using testing::ServiceRig;
using testing::TempFolder;

// The store's clock is fixed, so a timestamp the store filled in can be compared tick for tick and
// cannot be mistaken for one taken from the machine's clock.
const DateTime kStoreTime(2026, 12, 30, 11, 0, 0, DateTimeKind::Utc);

class DocumentDatabaseTest : public ::testing::Test {
protected:
    // The runtime is shared by the whole process. Resetting it on both sides keeps queued
    // callbacks of one test from running in another.
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // Rigs built by the same test share one folder, and with it the store, the cache and the
    // credential file. A second call after the first rig is gone therefore acts as a restart of
    // the game. The folder is a fixture member and outlives rigs held in a test body.
    std::unique_ptr<ServiceRig> MakeRig() {
        return std::make_unique<ServiceRig>(folder_.path(), [] { return kStoreTime; });
    }
    // SavePath("u1", "userdata") gives "player_savegames/u1/private/userdata"; the second segment
    // decides whose save game it is.
    static std::string SavePath(const std::string& uid, const std::string& doc) {
        return "player_savegames/" + uid + "/private/" + doc;
    }

    TempFolder folder_;
};

// Sample record for the round trip between a struct and a document. The field names given to
// ENGINE_SERIALIZE are the keys in the stored document.
struct SaveRecord {
    std::string userID;
    Timestamp serverTimestamp;
    std::string gameData;
};
ENGINE_SERIALIZE(SaveRecord, userID, serverTimestamp, gameData)

TEST_F(DocumentDatabaseTest, AWholeRecordRoundTripsWithTheStoresTimeForTheMarker) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    ASSERT_FALSE(uid.empty());
    // The timestamp is left without a time, which asks the store to fill in its own. The game data
    // is JSON held as plain text and must come back as the same string.
    const SaveRecord record{uid, {}, R"({"_infiniteLevelIndex":7})"};
    std::optional<TaskResult> written;
    // The collection path ends in a slash here, while the read below uses SavePath, which joins
    // the parts itself. Both must name the same document.
    rig->db->Collection("player_savegames/" + uid + "/private/")
        .Document("userdata")
        .SetAsync(ToDocument(record), SetOptions::Overwrite(), [&](const TaskResult& r) { written = r; });
    // Never inside the call, nor before the worker's answer has come through a frame.
    EXPECT_FALSE(written.has_value());
    ASSERT_TRUE(rig->Pump([&] { return written.has_value(); }));
    EXPECT_TRUE(written->IsCompleted()) << written->error;

    const auto read = rig->Read(SavePath(uid, "userdata"));
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    EXPECT_TRUE(read.value.exists());
    // A default read prefers the store while it can be reached, although the write has just gone
    // through the same client.
    EXPECT_FALSE(read.value.isFromCache());
    EXPECT_EQ(read.value.id(), "userdata");
    SaveRecord back;
    ASSERT_TRUE(read.value.ConvertTo(back)) << read.value.ConvertTo(back).error;
    EXPECT_EQ(back.userID, uid);
    EXPECT_EQ(back.gameData, record.gameData);
    // The time must have been set before it is dereferenced on the next line.
    ASSERT_TRUE(back.serverTimestamp.time.has_value());
    EXPECT_EQ(back.serverTimestamp.time->Ticks(), kStoreTime.Ticks());
}

TEST_F(DocumentDatabaseTest, AMissingDocumentIsASnapshotThatDoesNotExistAndCannotConvert) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    const auto read = rig->Read(SavePath(uid, "galaxy1"));
    // A missing document is a completed read, not a failure. Only the conversion fails, and its
    // error names the document so that a log line shows which one was absent.
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    EXPECT_FALSE(read.value.exists());
    SaveRecord record;
    const auto converted = read.value.ConvertTo(record);
    EXPECT_FALSE(converted);
    EXPECT_NE(converted.error.find("galaxy1"), std::string::npos);
}

TEST_F(DocumentDatabaseTest, MergesChangeOnlyWhatTheyName) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    // The starting state has two plain fields, a nested map and the owner's id, so each kind of
    // merge has something it could wrongly drop or replace.
    const DocumentData stored = {{"gameData", "g1"},
                                 {"playerWeaponDict", "w1"},
                                 {"map", {{"alice", "a1"}, {"bob", "b1"}}},
                                 {"userID", uid}};
    struct Case {
        const char* what;
        DocumentData data;
        SetOptions options;
        DocumentData expected;
    };
    // The third case shows that MergeAll goes down into maps: {"map": {"bob": "b2"}} changes bob
    // and keeps alice at "a1". The last shows that MergeFields ignores data it was not told to
    // copy: "w2" and "someone" are passed in but do not arrive.
    const Case cases[] = {
        {"overwrite replaces everything",
         {{"gameData", "g2"}},
         SetOptions::Overwrite(),
         {{"gameData", "g2"}}},
        {"merge keeps the fields it does not name",
         {{"gameData", "g2"}},
         SetOptions::MergeAll(),
         {{"gameData", "g2"},
          {"playerWeaponDict", "w1"},
          {"map", {{"alice", "a1"}, {"bob", "b1"}}},
          {"userID", uid}}},
        {"merge of one map field changes only that entry",
         {{"map", {{"bob", "b2"}}}},
         SetOptions::MergeAll(),
         {{"gameData", "g1"},
          {"playerWeaponDict", "w1"},
          {"map", {{"alice", "a1"}, {"bob", "b2"}}},
          {"userID", uid}}},
        {"named fields copy only those, leaving inventories and id",
         {{"gameData", "g2"}, {"playerWeaponDict", "w2"}, {"userID", "someone"}},
         SetOptions::MergeFields({"gameData"}),
         {{"gameData", "g2"},
          {"playerWeaponDict", "w1"},
          {"map", {{"alice", "a1"}, {"bob", "b1"}}},
          {"userID", uid}}},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each case writes to its own document, "case0", "case1" and so on, so the result of one
        // merge is never the starting point of the next.
        const std::string path = SavePath(uid, "case" + std::to_string(index++));
        ASSERT_TRUE(rig->Write(path, stored).IsCompleted());
        const auto result = rig->Write(path, c.data, c.options);
        ASSERT_TRUE(result.IsCompleted()) << c.what << ": " << result.error;
        // Reading from the server checks the merge the store made, not the client's cached idea of
        // it.
        const auto read = rig->Read(path, Source::Server);
        ASSERT_TRUE(read.IsCompleted()) << c.what << ": " << read.error;
        EXPECT_EQ(read.value.ToDictionary(), c.expected)
            << c.what << ": " << read.value.ToDictionary().dump();
    }
}

TEST_F(DocumentDatabaseTest, ARefusedWriteFailsWithItsReasonLogsItAndChangesNothing) {
    auto rig = MakeRig();
    // Signing out and in again anonymously gives a new user in the same store. That provides an
    // owner and a stranger without a second rig.
    const std::string victim = rig->SignInAnonymously();
    ASSERT_TRUE(rig->Write(SavePath(victim, "userdata"), {{"gameData", "mine"}}).IsCompleted());
    rig->auth->SignOut();
    const std::string attacker = rig->SignInAnonymously();
    ASSERT_NE(attacker, victim);

    // Capturing starts after the setup, so the warning found below can only come from the refused
    // calls.
    ScopedLogCapture log(true);
    const auto write = rig->Write(SavePath(victim, "userdata"), {{"gameData", "stolen"}});
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_NE(write.error.find("another user's save game"), std::string::npos) << write.error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "refused"));
    const auto read = rig->Read(SavePath(victim, "userdata"));
    EXPECT_TRUE(read.IsFaulted()) << "another user's save game must not be readable either";
    // An invalid path fails in a later frame with a text, without reaching the store.
    const auto bad = rig->Write("player_savegames//private/userdata", {{"x", 1}});
    EXPECT_TRUE(bad.IsFaulted());
    // The doubled slash is what SavePath would build from an empty user id, so a caller who forgot
    // to sign in gets this text.
    EXPECT_NE(bad.error.find("not a valid document path"), std::string::npos);
}

TEST_F(DocumentDatabaseTest, OfflineWritesGoToTheCacheAndAreSentInOrderWhenTheNetworkReturns) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    const std::string path = SavePath(uid, "userdata");
    // Both fields start with online values, so the two offline merges below can each be told apart
    // from what was there before.
    ASSERT_TRUE(rig->Write(path, {{"gameData", "online"}, {"playerWeaponDict", "w0"}}).IsCompleted());

    bool disabled = false;
    rig->db->DisableNetworkAsync([&](const TaskResult& r) { disabled = r.IsCompleted(); });
    ASSERT_TRUE(rig->Pump([&] { return disabled; }));
    EXPECT_FALSE(rig->db->isNetworkEnabled());

    std::vector<std::string> acknowledged;
    auto ref = rig->db->Document(path);
    // The two writes name different fields. If the second were built on the store's old state
    // instead of on the first, the cache would lose "offline1".
    ref.SetAsync({{"gameData", "offline1"}}, SetOptions::MergeFields({"gameData"}), [&](const TaskResult& r) {
        acknowledged.push_back("first:" + std::string(TaskStatusName(r.status)));
    });
    ref.SetAsync({{"playerWeaponDict", "w1"}}, SetOptions::MergeAll(), [&](const TaskResult& r) {
        acknowledged.push_back("second:" + std::string(TaskStatusName(r.status)));
    });
    // The worker finishes and a few frames run first, so an acknowledgement sent too early would
    // have arrived. Without this the empty list would prove nothing.
    rig->Settle();
    Runtime::RunFrames(3);
    EXPECT_TRUE(acknowledged.empty()) << "offline writes are acknowledged only when the store took them";

    // The cache already shows both unsent writes on top of each other: "offline1" from the first
    // and "w1" from the second.
    const auto cacheOnly = rig->Read(path, Source::Cache);
    ASSERT_TRUE(cacheOnly.IsCompleted()) << cacheOnly.error;
    EXPECT_TRUE(cacheOnly.value.isFromCache());
    EXPECT_EQ(cacheOnly.value.ToDictionary()["gameData"], "offline1");
    EXPECT_EQ(cacheOnly.value.ToDictionary()["playerWeaponDict"], "w1");
    // With the network off a default read falls back to the cache, while a read that insists on
    // the server fails instead of quietly returning cached data.
    const auto fallback = rig->Read(path, Source::Default);
    ASSERT_TRUE(fallback.IsCompleted());
    EXPECT_TRUE(fallback.value.isFromCache());
    EXPECT_TRUE(rig->Read(path, Source::Server).IsFaulted());
    // For the cache an unknown document is a failure, because the cache cannot tell whether the
    // store has it. The store itself answers with a snapshot that does not exist.
    EXPECT_TRUE(rig->Read(SavePath(uid, "never-seen"), Source::Cache).IsFaulted());

    // The store itself still has the old state: ask it through a second client with a cache of its own.
    {
        // The second client opens the same store file and borrows the rig's session, so it passes
        // the same access rules. Its separate cache keeps the rig's pending writes out of the
        // answer.
        DocumentDatabase peek({folder_.path() / "peek-cache.db",
                               std::make_shared<EmbeddedDocumentBackend>(folder_.path() / "store.db"),
                               [&] { return rig->auth->SessionToken(); }});
        std::optional<TaskValue<DocumentSnapshot>> stored;
        peek.Document(path).GetSnapshotAsync(Source::Server, [&](const auto& r) { stored = r; });
        // The rig's own Pump would wait for the rig's workers; this client's worker has to be
        // waited for here.
        ASSERT_TRUE(
            testing::PumpUntil([&] { return stored.has_value(); }, [&] { peek.WaitForPendingWork(); }));
        ASSERT_TRUE(stored->IsCompleted()) << stored->error;
        EXPECT_EQ(stored->value.ToDictionary()["gameData"], "online");
    }

    bool enabled = false;
    rig->db->EnableNetworkAsync([&](const TaskResult& r) { enabled = r.IsCompleted(); });
    // Switching the network on and having the queue delivered are reported separately, so both are
    // awaited in whatever order they come.
    ASSERT_TRUE(rig->Pump([&] { return enabled && acknowledged.size() == 2; }));
    // The acknowledgements must arrive in the order of the calls. A queue sent in another order
    // could let an older value win over a newer one.
    EXPECT_EQ(acknowledged, (std::vector<std::string>{"first:Completed", "second:Completed"}));
    const auto server = rig->Read(path, Source::Server);
    ASSERT_TRUE(server.IsCompleted()) << server.error;
    EXPECT_EQ(server.value.ToDictionary(),
              (DocumentData{{"gameData", "offline1"}, {"playerWeaponDict", "w1"}}));
}

TEST_F(DocumentDatabaseTest, AStoreOutOfReachFallsBackToTheCacheAndPendingWritesSurviveARestart) {
    std::string uid;
    {
        auto rig = MakeRig();
        uid = rig->SignInAnonymously();
        ASSERT_TRUE(rig->Write(SavePath(uid, "userdata"), {{"gameData", "v1"}}).IsCompleted());
        // Unlike DisableNetworkAsync, this makes the store fail while the client still believes it
        // is online, so the fallback has to follow from the failed attempt.
        rig->docBackend->SetReachable(false);
        const auto read = rig->Read(SavePath(uid, "userdata"));
        ASSERT_TRUE(read.IsCompleted()) << read.error;
        EXPECT_TRUE(read.value.isFromCache());
        // The document was written but never read before, so the cached copy stems from the write
        // itself.
        EXPECT_EQ(read.value.ToDictionary()["gameData"], "v1");
        // No callback is given, since an acknowledgement cannot come while the store is out of
        // reach and the rig is about to be destroyed.
        rig->db->Document(SavePath(uid, "userdata"))
            .SetAsync({{"gameData", "v2"}, {"serverTimestamp", FieldValue::ServerTimestamp()}});
        // Lets the worker take the write in before the rig goes away at the end of the block; only
        // then can the next rig find it in the folder.
        rig->Settle();
        Runtime::RunFrames(1);
    }
    // Next start, store reachable again: the queued write goes out by itself, its marker resolved then.
    auto rig = MakeRig();
    // Nobody signs in again here. The session comes from the credential the first rig left in the
    // folder, and the queued write needs it to reach this user's document.
    rig->Settle();
    const auto read = rig->Read(SavePath(uid, "userdata"), Source::Server);
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    EXPECT_EQ(read.value.ToDictionary()["gameData"], "v2");
    EXPECT_EQ(FieldValue::AsTimestamp(read.value.ToDictionary()["serverTimestamp"])->Ticks(),
              kStoreTime.Ticks());
}

TEST_F(DocumentDatabaseTest, AListenerSeesTheCurrentStateThenChangesUntilItStops) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    const std::string path = "wingman_ships/" + uid;
    std::vector<std::string> seen;
    auto registration = rig->db->Document(path).Listen([&](const TaskValue<DocumentSnapshot>& s) {
        // Inside a lambda ASSERT leaves only the lambda, so a failed snapshot is reported and the
        // pump below runs out of frames.
        ASSERT_TRUE(s.IsCompleted()) << s.error;
        seen.push_back(s.value.exists() ? s.value.ToDictionary()["ship"].get<std::string>() : "missing");
    });
    // The first callback must have come before anything is written; otherwise the listener might
    // see "corvette" as its first state and miss "missing".
    ASSERT_TRUE(rig->Pump([&] { return seen.size() == 1; }));
    ASSERT_TRUE(rig->Write(path, {{"userID", uid}, {"ship", "corvette"}}).IsCompleted());
    ASSERT_TRUE(rig->Pump([&] { return seen.size() == 2; }));
    EXPECT_TRUE(registration.isActive());
    registration.Stop();
    EXPECT_FALSE(registration.isActive());
    ASSERT_TRUE(rig->Write(path, {{"userID", uid}, {"ship", "frigate"}}).IsCompleted());
    // Gives a notification that was still under way the chance to arrive before the list is
    // compared. "frigate" must not be in it.
    Runtime::RunFrames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"missing", "corvette"}));
}

TEST_F(DocumentDatabaseTest, TheRatingListChangesOnlyThroughCheckedOperations) {
    auto rig = MakeRig();
    const std::string publisher = rig->SignInAnonymously();
    // Publishing creates the caller's row, which the mission counts below are added to.
    ASSERT_TRUE(rig->Call("publishWingmanRating", nlohmann::json::object()).IsCompleted());
    // The publisher may not count missions on their own row, nor write totals directly.
    EXPECT_TRUE(
        rig->Call("recordWingmanMission", {{"publisherId", publisher}, {"completed", true}, {"rating", 5}})
            .IsFaulted());
    // Totals are kept as JSON text under the publisher's id. Even for their own id a plain merge
    // is refused, so the counts can change only through the operations.
    EXPECT_TRUE(rig->Write("rating_list/ratingDoc", {{publisher, R"({"_missionsStarted":99})"}},
                           SetOptions::MergeAll())
                    .IsFaulted());
    rig->auth->SignOut();
    // From here on the caller is another user, the hirer, who may record missions for the
    // publisher.
    rig->SignInAnonymously();
    ASSERT_TRUE(
        rig->Call("recordWingmanMission", {{"publisherId", publisher}, {"completed", true}, {"rating", 4}})
            .IsCompleted());
    EXPECT_TRUE(
        rig->Call("recordWingmanMission", {{"publisherId", publisher}, {"completed", false}, {"rating", 9}})
            .IsFaulted());
    EXPECT_TRUE(rig->Call("resetWingmanMissions", nlohmann::json::object()).IsFaulted())
        << "the hirer has no row";
    const auto read = rig->Read("rating_list/ratingDoc");
    ASSERT_TRUE(read.IsCompleted()) << read.error;
    // The row is a string inside the document, so it needs a second parse.
    const auto row = nlohmann::json::parse(read.value.ToDictionary()[publisher].get<std::string>());
    // One of the recorded missions was accepted, with rating 4: started 1, completed 1, rating 4.0
    // from one vote. Had a refused call left a trace, started would be 2 or more.
    EXPECT_EQ(row["_missionsStarted"], 1);
    EXPECT_EQ(row["_missionsCompleted"], 1);
    EXPECT_FLOAT_EQ(row["_playerRating"].get<float>(), 4.0f);
    EXPECT_EQ(row["_playerRatingsCount"], 1);
}

TEST_F(DocumentDatabaseTest, ATerminatedDatabaseRefusesFurtherCalls) {
    auto rig = MakeRig();
    const std::string uid = rig->SignInAnonymously();
    bool terminated = false;
    rig->db->TerminateAsync([&](const TaskResult& r) { terminated = r.IsCompleted(); });
    ASSERT_TRUE(rig->Pump([&] { return terminated; }));
    // The call after termination still gets its callback in a later frame, with a failure, so
    // callers waiting for an answer are not left hanging.
    const auto write = rig->Write(SavePath(uid, "userdata"), {{"x", 1}});
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_NE(write.error.find("terminated"), std::string::npos);
}

}  // namespace
}  // namespace engine::services
