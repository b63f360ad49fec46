#include <engine/services/CrashReporter.h>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <exception>
#include <typeinfo>

#include <cxxabi.h>

#include <engine/core/Log.h>

namespace engine::services {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kLineLength = 240;
constexpr size_t kPathLength = 4096;

// Prepared at Install, read by the handler.
char g_folder[kPathLength];
char g_version[128];
char g_lines[CrashReporter::kLogLinesKept][kLineLength];
std::atomic<unsigned> g_nextLine{0};
std::atomic<bool> g_crashed{false};
bool g_installed = false;
char g_altStack[64 * 1024];

// Small writers that only use write(2): safe in a signal handler.
void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void PutNumber(int fd, long long value, int width = 0) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long v =
        negative ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 23);
    while (n < width && n < 23) digits[n++] = '0';
    if (negative) digits[n++] = '-';
    char out[24];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
    Put(fd, out);
}

// UTC date from Unix seconds without the C library's (not signal-safe) time functions.
void PutUtcTime(int fd, long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    days += 719468;
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    PutNumber(fd, year, 4);
    Put(fd, "-");
    PutNumber(fd, month, 2);
    Put(fd, "-");
    PutNumber(fd, day, 2);
    Put(fd, "T");
    PutNumber(fd, rest / 3600, 2);
    Put(fd, ":");
    PutNumber(fd, (rest / 60) % 60, 2);
    Put(fd, ":");
    PutNumber(fd, rest % 60, 2);
    Put(fd, "Z");
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        default:
            return "a fatal signal";
    }
}

// Writes the whole log; `reason` and `detail` describe what happened.
void WriteCrashLog(const char* reason, const char* detail) {
    const long long now = static_cast<long long>(::time(nullptr));
    char path[kPathLength + 64];
    // Build "<folder>/crash-<seconds>-<pid>.log" by hand.
    size_t at = 0;
    auto append = [&](const char* s) {
        while (*s && at + 1 < sizeof(path)) path[at++] = *s++;
    };
    auto appendNumber = [&](long long v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 23);
        while (n > 0 && at + 1 < sizeof(path)) path[at++] = digits[--n];
    };
    append(g_folder);
    append("/");
    append(CrashReporter::kFilePrefix);
    appendNumber(now);
    append("-");
    appendNumber(static_cast<long long>(::getpid()));
    append(CrashReporter::kFileSuffix);
    path[at] = '\0';

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Put(fd, "Starwake crash log\nversion: ");
    Put(fd, g_version);
    Put(fd, "\ntime: ");
    PutUtcTime(fd, now);
    Put(fd, "\nreason: ");
    Put(fd, reason);
    if (detail && *detail) {
        Put(fd, ": ");
        Put(fd, detail);
    }
    Put(fd, "\n\nstack trace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    Put(fd, "\nlast log lines:\n");
    const unsigned next = g_nextLine.load();
    const unsigned first = next > CrashReporter::kLogLinesKept ? next - CrashReporter::kLogLinesKept : 0;
    for (unsigned i = first; i < next; ++i) {
        Put(fd, g_lines[i % CrashReporter::kLogLinesKept]);
        Put(fd, "\n");
    }
    ::fsync(fd);
    ::close(fd);
}

void OnFatalSignal(int sig) {
    if (!g_crashed.exchange(true)) WriteCrashLog(SignalName(sig), nullptr);
    // Die of the same signal, as without us, so the parent and core dumps see the real cause.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void OnTerminate() {
    if (!g_crashed.exchange(true)) {
        char detail[512] = "unknown exception";
        if (auto current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                int status = 0;
                char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
                std::snprintf(detail, sizeof(detail), "%s: %s", status == 0 && name ? name : typeid(e).name(),
                              e.what());
                std::free(name);
            } catch (...) {
            }
        }
        WriteCrashLog("uncaught exception", detail);
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void KeepLogLine(const std::string& message) {
    const unsigned slot = g_nextLine.fetch_add(1) % CrashReporter::kLogLinesKept;
    const size_t n = std::min(message.size(), kLineLength - 1);
    std::memcpy(g_lines[slot], message.data(), n);
    g_lines[slot][n] = '\0';
    for (size_t i = 0; i < n; ++i) {
        if (g_lines[slot][i] == '\n') g_lines[slot][i] = ' ';
    }
}

void CopyInto(char* buffer, size_t size, const std::string& text) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& folder, const std::string& version) {
    CopyInto(g_folder, sizeof(g_folder), folder.string());
    CopyInto(g_version, sizeof(g_version), version);
    if (g_installed) return;
    g_installed = true;
    // backtrace loads its unwinder on first use; do that now, not inside the handler.
    void* probe[4];
    ::backtrace(probe, 4);
    Log::AddListener([](const std::string& message, const std::string&, LogType) { KeepLogLine(message); });

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // One shot, on its own stack (a stack overflow must still be reported).
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : kFatalSignals) ::sigaction(sig, &action, nullptr);
    std::set_terminate(OnTerminate);
}

std::vector<std::filesystem::path> CrashReporter::WaitingCrashLogs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFilePrefix, 0) == 0 && name.size() > std::strlen(kFileSuffix) &&
            name.compare(name.size() - std::strlen(kFileSuffix), std::string::npos, kFileSuffix) == 0) {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CrashReporter::ReportWaitingCrashLogs(const std::filesystem::path& folder) {
    for (const auto& log : WaitingCrashLogs(folder))
        Log::Warningf("a crash log is waiting: {}", log.string());
}

}  // namespace engine::services
