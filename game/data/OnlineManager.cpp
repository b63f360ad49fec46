/*
 * Fetches the server time in a coroutine that checks the connection, sends the request and parses
 * the answer. Each callback stores its result in a shared optional that the routine polls. The
 * result ends up in lastServerTime_, serverTimeReceivedAt and two flags, from which
 * GetUTCServerTime works out the present time. TakeDefaults has to run before a request, because
 * the routine dereferences Http and BaseAddress.
 */
#include "data/OnlineManager.h"

#include <cstdlib>
#include <memory>

#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/services/HttpClient.h>
#include <engine/services/Services.h>

#include "data/DataManager.h"
#include "foundation/GlobalDebugManager.h"

namespace {

bool LocalTimeCheatAllowed() {
    const GlobalDebugManager* debug = GlobalDebugManager::Instance();
    return debug && debug->AllowTimeLocalTimecheat;
}

// Blank text ends at the first search. Past that point some non-blank character exists, so the
// second search cannot fail.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void OnlineManager::TakeDefaults() {
    namespace services = engine::services;
    // Once all three values are set, further calls change nothing. A scene that sets all three
    // also keeps its own TimeoutSeconds; otherwise the settings' timeout replaces it.
    if (Http && BaseAddress && ReachabilityServers) return;
    const services::ServiceSettings& settings = services::Services::Settings();
    if (!Http) Http = &services::Services::Http();
    if (!BaseAddress) BaseAddress = settings.functionsBaseUrl;
    if (!ReachabilityServers) ReachabilityServers = settings.ConfiguredServers();
    TimeoutSeconds = settings.httpTimeoutSeconds;
}

void OnlineManager::Start() {
    TakeDefaults();
    StartCoroutine(RequesteServerTime());
}

// The previous lastServerTime_ stays stored, but clearing the sync flag stops GetUTCServerTime
// from using it.
void OnlineManager::Failed(const std::string& error) {
    engine::Log::Error("failed to get Server Time: " + error);
    serverTimeCheckComplete_ = true;
    localTimeIsInSync_ = false;
}

std::optional<engine::DateTime> OnlineManager::ParseServerTime(const engine::services::HttpResponse& response,
                                                               std::string& error) {
    if (!response.error.empty()) {
        error = response.error;
        return std::nullopt;
    }
    if (response.status < 200 || response.status >= 300) {
        error = "the time server answered with status " + std::to_string(response.status);
        return std::nullopt;
    }
    const std::string body = Trimmed(response.body);
    const std::optional<engine::DateTime> parsed = engine::DateTime::ParseRoundTrip(body);
    if (!parsed) {
        // Only the first 64 characters are quoted, so a long body cannot flood the log.
        error = "the time server's answer is no round-trip date-time: '" + body.substr(0, 64) + "'";
        return std::nullopt;
    }
    // A time without its zone cannot be compared with the device's UTC clock.
    if (parsed->Kind() == engine::DateTimeKind::Unspecified) {
        error = "the time server's answer names no time zone: '" + body + "'";
        return std::nullopt;
    }
    // Converting first makes the year limits apply to UTC: 23:30 on 31 December 2019 at offset
    // -01:00 is 00:30 on 1 January 2020 and passes. The lower year is included, the upper one is
    // not.
    const engine::DateTime utc = parsed->ToUniversalTime();
    if (utc.Year() < kEarliestPlausibleYear || utc.Year() >= kLatestPlausibleYear) {
        error = "the time server's answer is not a plausible date: '" + body + "'";
        return std::nullopt;
    }
    return utc;
}

engine::Routine OnlineManager::RequesteServerTime() {
    TakeDefaults();
    // The local copy is compared with request_ after each wait. If a second call has raised
    // request_ to 2, the routine holding 1 stops without touching the shared state.
    const int request = ++request_;
    // Shared with the callbacks, which may outlive this routine.
    auto online = std::make_shared<std::optional<bool>>();
    Http->IsInternetReachableAsync(ReachabilityServers.value_or(std::vector<std::string>{}), TimeoutSeconds,
                                   [online](bool reachable) { *online = reachable; });
    // The wait's test holds a plain pointer: the frame keeps the answer alive.
    const std::optional<bool>* answered = online.get();
    co_await engine::WaitUntil{[answered] { return answered->has_value(); }};
    if (request != request_) co_return;
    if (!**online) {
        serverTimeCheckComplete_ = true;
        localTimeIsInSync_ = false;
        co_return;
    }
    // Cleared only once a connection is confirmed, so an earlier good answer stays in use during
    // the connection check.
    serverTimeCheckComplete_ = false;
    if (BaseAddress->empty()) {
        // No time server: the game is its own server, and its clock is the server's.
        lastServerTime_ = engine::DateTime::UtcNow();
        serverTimeReceivedAt = engine::Time::realtimeSinceStartupAsDouble();
        serverTimeCheckComplete_ = true;
        localTimeIsInSync_ = CheckLocalTimeInSync();
        engine::Log::Info("no time server is configured: the device clock is the server clock");
        co_return;
    }
    auto response = std::make_shared<std::optional<engine::services::HttpResponse>>();
    Http->GetAsync(*BaseAddress + "/date", TimeoutSeconds,
                   [response](const engine::services::HttpResponse& r) { *response = r; });
    const std::optional<engine::services::HttpResponse>* arrived = response.get();
    co_await engine::WaitUntil{[arrived] { return arrived->has_value(); }};
    if (request != request_) co_return;
    std::string error;
    const std::optional<engine::DateTime> time = ParseServerTime(**response, error);
    if (!time) {
        Failed(error);
        co_return;
    }
    serverTimeCheckComplete_ = true;
    // Must be stored before the sync check, which compares the device clock with this member.
    lastServerTime_ = *time;
    localTimeIsInSync_ = CheckLocalTimeInSync();
    engine::Log::Info("parsed server time: " + lastServerTime_.ToGeneralString());
    serverTimeReceivedAt = engine::Time::realtimeSinceStartupAsDouble();
}

bool OnlineManager::CheckLocalTimeInSync() const {
    if (LocalTimeCheatAllowed()) {
        engine::Log::Info("timecheating allowed, using local time");
        return true;
    }
    const int64_t difference = std::llabs(lastServerTime_.Ticks() - engine::DateTime::UtcNow().Ticks());
    // The cast drops the fraction: with a threshold of 60, a clock 59.9 seconds off counts as 59
    // and passes, while one 60 seconds off fails.
    const auto seconds = static_cast<int64_t>(engine::TimeSpan::FromTicks(difference).TotalSeconds());
    return seconds < SyncThresholdSeconds;
}

engine::DateTime OnlineManager::GetUTCServerTime() const {
    if (LocalTimeCheatAllowed()) return engine::DateTime::UtcNow();
    // Both flags are needed, since the first is also true after a failure. A server time of
    // 12:00:00 received at 100.0 gives 12:01:00 when the engine clock reads 160.0, even if the
    // device clock was changed in between.
    if (serverTimeCheckComplete_ && localTimeIsInSync_) {
        return lastServerTime_.AddSeconds(engine::Time::realtimeSinceStartupAsDouble() -
                                          serverTimeReceivedAt);
    }
    engine::Log::Error("serverTime not in sync, or request not complete, returning local time");
    return engine::DateTime::UtcNow();
}

void OnlineManager::ParentToDataObject() {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        engine::Log::Error("DataManager missing: OnlineManager stays where it is");
        return;
    }
    // Both components can sit on the same object, and then there is nothing to move.
    if (&data->gameObject() == &gameObject()) return;
    transform().SetParent(data->transform().parent());
}
