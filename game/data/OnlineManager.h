#pragma once

#include <optional>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Routine.h>

#include "foundation/Singleton.h"

namespace engine::services {
class HttpClient;
struct HttpResponse;
}  // namespace engine::services

// The clock the game trusts for idle income: it asks the time server's "/date" for the current UTC time,
// checks the device clock against it, and from then on answers the server's time advanced by the engine's
// real time. Without a trusted answer the device clock is used (and each such answer is logged).
//
// An answer is used only when it is a success status with one round-trip date-time text in a plausible
// range; anything else counts as a failed request. A request is bounded by the HTTP timeout, so the check
// always completes. With no time server configured the game is its own server: its clock is the server's.
class OnlineManager : public Singleton<OnlineManager> {
public:
    // Answers outside these years are refused as implausible.
    static constexpr int kEarliestPlausibleYear = 2020;
    static constexpr int kLatestPlausibleYear = 2200;

    // Authored: how many whole seconds the device clock may be off the server's.
    int SyncThresholdSeconds = 60;
    // The engine's real time since start-up when the last answer was parsed.
    double serverTimeReceivedAt = 0.0;

    // The time server's base address; the settings' one unless the scene sets it (empty: none).
    std::optional<std::string> BaseAddress;
    // The HTTP client; the services' default unless the scene gives one.
    engine::services::HttpClient* Http = nullptr;
    // The servers whose answer counts as an internet connection; the configured ones unless set.
    std::optional<std::vector<std::string>> ReachabilityServers;
    int TimeoutSeconds = 10;

    // The last request has finished: answered, failed, or skipped for lack of a connection.
    bool ServerTimeCheckComplete() const { return serverTimeCheckComplete_; }
    // The server's time as parsed (UTC).
    engine::DateTime LastServerTime() const { return lastServerTime_; }
    // The device's UTC clock was within the tolerance of the server's time at the last answer.
    bool LocalTimeIsInSync() const { return localTimeIsInSync_; }

    void Start() override;

    // Asks the server for the time; started at start, on regaining focus and by the debug panel.
    engine::Routine RequesteServerTime();
    // The server's time advanced by the real time since its answer, or the device's UTC time (logged as
    // an error) without a trusted answer.
    engine::DateTime GetUTCServerTime() const;
    // Re-parents this object under the parent of DataManager's object.
    void ParentToDataObject();

    // The time an answer's body gives, in UTC; none (with the reason) for anything else.
    static std::optional<engine::DateTime> ParseServerTime(const engine::services::HttpResponse& response,
                                                           std::string& error);

private:
    bool serverTimeCheckComplete_ = false;
    engine::DateTime lastServerTime_;
    bool localTimeIsInSync_ = false;
    // Counts requests, so the answer of an older one that arrives late is dropped.
    int request_ = 0;

    void TakeDefaults();
    bool CheckLocalTimeInSync() const;
    void Failed(const std::string& error);
};
