/*
 * Checks the crash reporter through real process deaths, and the analytics writer through a file
 * in a temporary folder. Each crash happens in a forked child, so the test process survives to
 * read the child's exit status and the log it left in the folder both can see. The analytics test
 * runs in the test process itself on static settings, so it turns collection off and clears the
 * output file before it reads the results.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <engine/core/Log.h>
#include <engine/services/Analytics.h>
#include <engine/services/CrashReporter.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// text check and not as an exception.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `crash` in a child process with the reporter installed on `folder`; returns how the child ended.
int RunCrashingChild(const std::filesystem::path& folder, void (*crash)()) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        CrashReporter::Install(folder, "1.2.3-test");
        // Quiet mode is on before the message is logged, yet the test looks for that message in
        // the crash log, so silencing the output must not keep lines out of the log.
        Log::SetQuiet(true);
        Log::Info("the last words before the crash");
        // If the crash returns, the child leaves with status 0 and never runs on into the parent's
        // tests. The caller then sees a normal exit and its WIFSIGNALED check fails.
        crash();
        ::_exit(0);
    }
    // Waiting for the child to end means its log is written before the parent lists the folder.
    // The raw status has to be taken apart with the W... macros.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

void Abort() {
    std::abort();
}

void Segfault() {
    ::raise(SIGSEGV);
}

void ThrowUncaught() {
    // An exception that leaves a thread's function reaches std::terminate.
    std::thread([] { throw std::runtime_error("reactor breach"); }).join();
}

TEST(CrashReporterTest, AFatalSignalOrUncaughtExceptionLeavesExactlyOneCrashLog) {
    struct Case {
        const char* what;
        void (*crash)();
        const char* reason;
        int signal;
    };
    const Case cases[] = {
        {"invalid memory access", Segfault, "SIGSEGV", SIGSEGV},
        {"abort", Abort, "SIGABRT", SIGABRT},
        // std::terminate writes the log and then aborts: the abort must not write a second one.
        {"uncaught exception", ThrowUncaught, "uncaught exception: std::runtime_error: reactor breach",
         SIGABRT},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the count of one log from including those of earlier
        // cases.
        testing::TempFolder folder;
        ASSERT_TRUE(CrashReporter::WaitingCrashLogs(folder.path()).empty());
        const int status = RunCrashingChild(folder.path(), c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.what << ": the child must still die of its crash";
        // WTERMSIG has a meaning only when WIFSIGNALED holds, which is why that check comes first
        // and is an ASSERT.
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;
        const auto logs = CrashReporter::WaitingCrashLogs(folder.path());
        ASSERT_EQ(logs.size(), 1u) << c.what;
        const std::string text = FileText(logs[0]);
        EXPECT_NE(text.find("version: 1.2.3-test"), std::string::npos) << c.what << "\n" << text;
        // The log carries the real time, so only the start of the year can be matched: "time: 20"
        // fits 2026 as well as 2031.
        EXPECT_NE(text.find("time: 20"), std::string::npos) << c.what;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << "\n" << text;
        EXPECT_NE(text.find("stack trace:\n"), std::string::npos) << c.what;
        EXPECT_NE(text.find("the last words before the crash"), std::string::npos) << c.what;
        struct stat info {};
        ASSERT_EQ(::stat(logs[0].c_str(), &info), 0);
        // st_mode also holds the file type. For a regular file 0100600 & 0777 leaves 0600: read
        // and write for the owner, nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.what;

        ScopedLogCapture log(true);
        CrashReporter::ReportWaitingCrashLogs(folder.path());
        EXPECT_TRUE(log.Contains(LogType::Warning, "a crash log is waiting: " + logs[0].string())) << c.what;
    }
}

TEST(AnalyticsTest, EventsReachTheLocalFileOnlyWhileCollectionIsOn) {
    testing::TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    Analytics::SetOutputFile(file);
    Analytics::SetAnalyticsCollectionEnabled(false);
    Analytics::LogEvent("before", {{"n", 1}});
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::LogEvent("level_start", {{"stage", 7}});
    Analytics::SetAnalyticsCollectionEnabled(false);
    Analytics::LogEvent("after");
    Analytics::SetOutputFile({});

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // One JSON object is expected per line. A line that does not parse throws and fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Of the three events, just the one logged between switching on and switching off may be in
    // the file, so events logged while off are dropped, not held back for later.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["parameters"]["stage"], 7);
}

}  // namespace
}  // namespace engine::services
