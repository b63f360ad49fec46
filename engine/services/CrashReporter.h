#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::services {

// Writes a crash log into the data folder when the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL) or an uncaught exception: the version, the UTC time, the signal or exception, a stack
// trace and the last lines of the log. One log per crash: a second fault while the handler runs ends the
// process without another. The handler uses only what is safe inside a signal handler, on buffers
// prepared at Install. The next start finds the log (ReportWaitingCrashLogs). Nothing leaves the machine.
class CrashReporter {
public:
    static constexpr const char* kFilePrefix = "crash-";
    static constexpr const char* kFileSuffix = ".log";
    static constexpr int kLogLinesKept = 40;

    // Installs the handlers once per process; a second call only changes the folder and version.
    static void Install(const std::filesystem::path& folder, const std::string& version);
    // The crash logs waiting in the folder, oldest first.
    static std::vector<std::filesystem::path> WaitingCrashLogs(const std::filesystem::path& folder);
    // Logs "a crash log is waiting: <path>" for each of them.
    static void ReportWaitingCrashLogs(const std::filesystem::path& folder);
};

}  // namespace engine::services
