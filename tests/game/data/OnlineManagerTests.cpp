// The server clock: the "/date" answer, its checks, the device clock against it, and the clock it gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/services/HttpClient.h>

#include "data/OnlineManager.h"
#include "foundation/GlobalDebugManager.h"
#include "game/data/TimeServer.h"

namespace {

using engine::LogType;

// The instant the time server reports by default. Tests express the device clock as an offset from
// it.
const engine::DateTime kServerNow(2026, 12, 30, 11, 0, 0, engine::DateTimeKind::Utc);

// Runs an OnlineManager against a local time server and a fake device clock. A test sets the
// clock, the answer and the reachability list first, then calls Build, then RunUntilComplete,
// because the manager asks for the time once frames run.
class OnlineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        clock.SetUtcNow(kServerNow);
        engine::Clock::SetClock(&clock);
        server.Answer(200, kServerNow.ToRoundTripString());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        // Requests may still be running after the reset. They have to end before the server and
        // the HTTP client, both fixture members, are destroyed.
        http.WaitForPendingWork();
        engine::Clock::SetClock(nullptr);
    }

    // The manager on its own object; it asks for the time when it starts.
    OnlineManager* Build(int threshold = 10, std::string baseAddress = "") {
        online = engine::GameObject::Create("Online")->AddComponent<OnlineManager>();
        online->SyncThresholdSeconds = threshold;
        online->Http = &http;
        // An empty address stands for the local server here, so Build cannot be used to test a
        // manager without an address.
        online->BaseAddress = baseAddress.empty() ? server.Url() : baseAddress;
        online->ReachabilityServers = servers;
        online->TimeoutSeconds = 5;
        return online;
    }
    // Needs Build, or another assignment of online, first. Waiting for the HTTP work before each
    // frame means a slow answer costs no frames; the limit of 60 frames turns a check that never
    // ends into a failure instead of a hang.
    bool RunUntilComplete() {
        for (int i = 0; i < 60; ++i) {
            http.WaitForPendingWork();
            engine::Runtime::Frame(1.0 / 60.0);
            if (online->ServerTimeCheckComplete()) return true;
        }
        return false;
    }

    engine::FakeClock clock;
    TimeServer server;
    engine::services::HttpClient http;
    std::vector<std::string> servers;
    OnlineManager* online = nullptr;
};

// No debug manager is in these scenes: the check completes without one.
TEST_F(OnlineManagerTest, TheDeviceClockIsInSyncWhenItsWholeSecondsOffAreBelowTheThreshold) {
    // The offset is cut to whole seconds before it is compared: 9.9 becomes 9, which is below 10,
    // while 10.0 stays 10 and fails. The negative cases show that the sign does not matter and
    // that -9.9 is cut towards zero, not down to -10.
    const struct {
        double deviceAheadSeconds;
        bool inSync;
    } cases[] = {{10.0, false}, {9.9, true}, {-9.9, true}, {-10.0, false}, {0.0, true}, {3600.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceAheadSeconds);
        // Drops the manager of the previous case, so each pass starts a new check with its own
        // clock offset.
        engine::Runtime::Reset();
        clock.SetUtcNow(kServerNow.AddSeconds(c.deviceAheadSeconds));
        Build(10);
        ASSERT_TRUE(RunUntilComplete());
        EXPECT_EQ(online->LastServerTime(), kServerNow);
        EXPECT_EQ(online->LocalTimeIsInSync(), c.inSync);
    }
}

TEST_F(OnlineManagerTest, TheServerClockAdvancesByEngineTimeWhateverTheDeviceClockDoes) {
    Build(10);
    ASSERT_TRUE(RunUntilComplete());
    ASSERT_TRUE(online->LocalTimeIsInSync());
    engine::ScopedLogCapture log(true);
    // Two minutes of frames, while the player sets the device clock an hour on.
    engine::Runtime::RunFrames(7200, 1.0 / 60.0);
    clock.Advance(engine::TimeSpan::FromHours(1));
    const engine::DateTime now = online->GetUTCServerTime();
    // 7200 frames of 1/60 s make 120 s. A clock derived from the device would be off by the hour
    // added above; the tolerance leaves room for summing the frame times.
    EXPECT_NEAR(static_cast<double>((now - kServerNow).TotalSeconds()), 120.0, 0.05);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(OnlineManagerTest, AFailedOrMalformedAnswerCountsAsAFailedRequestAndTheDeviceClockIsUsed) {
    // Each answer is meant to fail at one particular check. The 503 carries a valid date, so the
    // status alone must reject it, and the last two are well-formed dates that fail on their
    // range.
    const struct {
        const char* name;
        int status;
        std::string body;
        const char* logged;
    } cases[] = {
        {"a server error", 503, kServerNow.ToRoundTripString(), "status 503"},
        {"not a date", 200, "<html>hello</html>", "no round-trip date-time"},
        {"no time zone", 200, "2026-12-30T11:00:00.0000000", "names no time zone"},
        {"an empty body", 200, "", "no round-trip date-time"},
        {"the Unix epoch", 200, "1970-01-01T00:00:00Z", "not a plausible date"},
        {"far in the future", 200, "2999-01-01T00:00:00Z", "not a plausible date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        server.Answer(c.status, c.body);
        engine::ScopedLogCapture log(true);
        Build(10);
        ASSERT_TRUE(RunUntilComplete()) << "a failed request still completes the check";
        EXPECT_FALSE(online->LocalTimeIsInSync());
        EXPECT_TRUE(log.Contains(LogType::Error, "failed to get Server Time: ")) << c.name;
        EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.name;
        // This call falls back to the device clock and logs the error looked for next, so the
        // order of the two lines matters.
        EXPECT_EQ(online->GetUTCServerTime(), clock.UtcNow());
        EXPECT_TRUE(log.Contains(LogType::Error, "serverTime not in sync, or request not complete"));
    }
}

TEST_F(OnlineManagerTest, AnAnswerWithAnOffsetIsTakenAsTheSameInstantInUtc) {
    // 12:00 at +01:00 is 11:00 UTC, the same instant as kServerNow. The blank and the line break
    // around the date must not spoil the parsing.
    server.Answer(200, " 2026-12-30T12:00:00+01:00\n");
    Build(10);
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_EQ(online->LastServerTime(), kServerNow);
    EXPECT_TRUE(online->LocalTimeIsInSync());
}

TEST_F(OnlineManagerTest, AnUnreachableTimeServerOrNoConnectionEndsTheCheckOutOfSync) {
    const struct {
        const char* name;
        bool connection;
    } cases[] = {{"the time server does not answer", true}, {"no connection", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        // In the first case the reachability server answers but the time address is closed; in the
        // second it is the other way round. So each case fails at a different step.
        servers = c.connection ? std::vector<std::string>{server.Url()}
                               : std::vector<std::string>{ClosedLoopbackAddress()};
        const int before = server.requests();
        engine::ScopedLogCapture log(true);
        Build(10, c.connection ? ClosedLoopbackAddress() : server.Url());
        ASSERT_TRUE(RunUntilComplete());
        EXPECT_FALSE(online->LocalTimeIsInSync());
        // The request error appears only where a request was made. Without a connection the check
        // ends before asking for the time.
        EXPECT_EQ(log.Contains(LogType::Error, "failed to get Server Time: "), c.connection);
        EXPECT_EQ(server.requests(), before) << "no time is asked without a connection";
    }
}

TEST_F(OnlineManagerTest, BeforeAnyAnswerTheDeviceClockIsUsedWithAnError) {
    server.Answer(200, kServerNow.ToRoundTripString());
    Build(10);
    engine::ScopedLogCapture log(true);
    // No frame has run since Build, so the check cannot have finished yet.
    EXPECT_FALSE(online->ServerTimeCheckComplete());
    EXPECT_EQ(online->GetUTCServerTime(), clock.UtcNow());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "serverTime not in sync, or request not complete, returning local time"));
}

TEST_F(OnlineManagerTest, WithTheLocalTimeSwitchTheDeviceClockIsTrustedWithoutAnError) {
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<GlobalDebugManager>();
    debug->AllowTimeLocalTimecheat = true;
    // 600 seconds is far beyond the threshold of 10, so being in sync can only come from the
    // switch.
    clock.SetUtcNow(kServerNow.AddSeconds(600));
    engine::ScopedLogCapture log(true);
    Build(10);
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_TRUE(online->LocalTimeIsInSync());
    EXPECT_TRUE(log.Contains(LogType::Log, "timecheating allowed, using local time"));
    EXPECT_EQ(online->GetUTCServerTime(), clock.UtcNow());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(OnlineManagerTest, WithNoTimeServerConfiguredTheGameIsItsOwnServer) {
    // Set up by hand because Build would replace the empty address with the local server's.
    online = engine::GameObject::Create("Online")->AddComponent<OnlineManager>();
    online->Http = &http;
    online->BaseAddress = "";
    online->ReachabilityServers = std::vector<std::string>{};
    ASSERT_TRUE(RunUntilComplete());
    EXPECT_TRUE(online->LocalTimeIsInSync());
    // The device clock's own time is recorded as the server time, and the count below confirms
    // that no request was sent.
    EXPECT_EQ(online->LastServerTime(), clock.UtcNow());
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
