#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace spdlog {
class logger;
}

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// The game's message log. Messages go to the console through spdlog and, synchronously and on the
// logging thread, to every registered listener (the debug tools, crash reports, ScopedLogCapture in tests).
// Error, Assert and Exception messages carry a stack trace text (symbol names need the executable to be
// linked with -rdynamic; otherwise the frames are addresses); Log and Warning messages carry an empty one.
// A message logged by a listener while it is being called goes to the console but not to the listeners
// again, so a listener that logs cannot recurse.
class Log {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // Logs only when the condition is false.
    static void Assert(bool condition, std::string_view message);
    // The message reads "<context>: <exception type>: <what()>", or without the context when it is empty.
    static void Exception(const std::exception& exception, std::string_view context = {});
    static void Write(LogType type, std::string_view message);

    template <typename... Args>
    static void Infof(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warningf(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Errorf(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Returns an id for RemoveListener. Once RemoveListener returns, the listener is never called again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Stops (or restarts) console output; listeners still receive every message.
    static void SetQuiet(bool quiet);
    static bool IsQuiet();
    static void Flush();

    // The console logger, for adding sinks or changing the pattern.
    static spdlog::logger& Logger();

    // The current call stack as text, one frame a line, without the frames of the log itself.
    static std::string StackTrace(int skipFrames = 0);
};

// Test helper: records every message logged while it lives. Optionally silences the console meanwhile.
class ScopedLogCapture {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        LogType type;
    };

    explicit ScopedLogCapture(bool quiet = false);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // Whether a message of that type contains the text.
    bool Contains(LogType type, std::string_view substring) const;
    int Count(LogType type) const;
    std::vector<Entry> Entries() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int listenerId_;
    bool previousQuiet_;
};

}  // namespace engine
