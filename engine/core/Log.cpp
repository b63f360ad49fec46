/*
 * Sends messages to a console logger and to registered listeners. The public entry points funnel
 * into Write, which prints unless quiet, adds a stack trace for the error types and passes the
 * result to Dispatch. Dispatch calls the listeners on the logging thread while holding the
 * registry lock, and the quiet flag does not affect it. ScopedLogCapture is itself such a
 * listener, storing what it receives under its own mutex.
 */
#include <engine/core/Log.h>

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {

namespace {

struct ListenerEntry {
    int id;
    Log::Listener listener;
    bool active;  // cleared by RemoveListener so that a snapshot taken earlier skips it
};

struct ListenerRegistry {
    // Recursive: a listener may add or remove listeners (itself included) while it is being called.
    std::recursive_mutex mutex;
    // Shared ownership keeps a listener's function alive while it runs, even if it removes itself
    // during the call.
    std::vector<std::shared_ptr<ListenerEntry>> entries;
    int nextId = 1;
};

ListenerRegistry& Registry() {
    static ListenerRegistry registry;
    return registry;
}

std::atomic<bool>& QuietFlag() {
    static std::atomic<bool> quiet{false};
    return quiet;
}

// Set while this thread calls the listeners; messages logged meanwhile skip them.
thread_local bool t_dispatching = false;

std::shared_ptr<spdlog::logger> MakeLogger() {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>("starwake", std::move(sink));
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::trace);
    // LevelOf maps Error, Assert and Exception to err, so those messages are flushed at once.
    logger->flush_on(spdlog::level::err);
    return logger;
}

spdlog::level::level_enum LevelOf(LogType type) {
    switch (type) {
        case LogType::Log:
            return spdlog::level::info;
        case LogType::Warning:
            return spdlog::level::warn;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

bool CarriesStackTrace(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

// Falls back to the name as given when it cannot be demangled, as with a plain C symbol such as
// main.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

// backtrace_symbols gives "module(mangled+0x1f) [0x4005d0]"; show the function demangled.
std::string FormatFrame(std::string_view raw) {
    const size_t open = raw.find('(');
    // The search starts at the parenthesis so that a '+' in the module path is not taken for the
    // offset.
    const size_t plus = raw.find('+', open == std::string_view::npos ? 0 : open);
    const size_t close = raw.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::string(raw);
    const size_t nameEnd = (plus != std::string_view::npos && plus < close) ? plus : close;
    // For "game(_Z3foov+0x1f) [0x4005d0]", open is 4 and nameEnd is 12, so this takes the 7
    // characters "_Z3foov" and the result reads "foo() in game".
    const std::string mangled(raw.substr(open + 1, nameEnd - open - 1));
    const std::string module(raw.substr(0, open));
    // A frame without a symbol name, "game(+0x1f) [0x4005d0]", stays raw so that its offset and
    // address are kept.
    if (mangled.empty()) return std::string(raw);
    return Demangle(mangled.c_str()) + " in " + module;
}

void Dispatch(const std::string& message, const std::string& stackTrace, LogType type) {
    if (t_dispatching) return;
    ListenerRegistry& registry = Registry();
    // Held until the last listener returns, so RemoveListener on another thread waits for a
    // dispatch in progress. That wait is what lets the owner of a listener destroy its state after
    // removing it.
    std::lock_guard lock(registry.mutex);
    if (registry.entries.empty()) return;
    // A snapshot, because a listener may change the list while we walk it.
    const std::vector<std::shared_ptr<ListenerEntry>> snapshot = registry.entries;
    t_dispatching = true;
    for (const auto& entry : snapshot) {
        // The entry is shared with the registry, so a listener removed by an earlier one in this
        // same round is skipped. One added during the round first hears the next message.
        if (!entry->active) continue;
        try {
            entry->listener(message, stackTrace, type);
        } catch (...) {
            // A faulty listener must not take the logging code path down with it.
        }
    }
    t_dispatching = false;
}

}  // namespace

spdlog::logger& Log::Logger() {
    static const std::shared_ptr<spdlog::logger> logger = MakeLogger();
    return *logger;
}

void Log::Write(LogType type, std::string_view message) {
    // The message is passed as an argument, not as the format, so braces in it are printed
    // literally.
    if (!QuietFlag().load(std::memory_order_relaxed)) Logger().log(LevelOf(type), "{}", message);
    // Skip this frame and the public entry point that called it.
    const std::string stackTrace = CarriesStackTrace(type) ? StackTrace(2) : std::string();
    Dispatch(std::string(message), stackTrace, type);
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}

void Log::Assert(bool condition, std::string_view message) {
    if (!condition) Write(LogType::Assert, message);
}

void Log::Exception(const std::exception& exception, std::string_view context) {
    // typeid on a reference to a polymorphic class yields the dynamic type, so a
    // std::runtime_error is logged under that name and not as std::exception.
    const std::string typeName = Demangle(typeid(exception).name());
    if (context.empty()) {
        Write(LogType::Exception, fmt::format("{}: {}", typeName, exception.what()));
    } else {
        Write(LogType::Exception, fmt::format("{}: {}: {}", context, typeName, exception.what()));
    }
}

int Log::AddListener(Listener listener) {
    ListenerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const int id = registry.nextId++;
    registry.entries.push_back(std::make_shared<ListenerEntry>(ListenerEntry{id, std::move(listener), true}));
    return id;
}

// Does nothing for an id that is unknown or already removed.
void Log::RemoveListener(int id) {
    ListenerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (auto it = registry.entries.begin(); it != registry.entries.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->active = false;
            registry.entries.erase(it);
            return;
        }
    }
}

void Log::SetQuiet(bool quiet) {
    QuietFlag().store(quiet, std::memory_order_relaxed);
}
bool Log::IsQuiet() {
    return QuietFlag().load(std::memory_order_relaxed);
}
void Log::Flush() {
    Logger().flush();
}

// Frames are counted from the innermost call: with skipFrames 2 the text starts at frame 3.
// Negative values count as 0, and at most 64 frames are captured.
std::string Log::StackTrace(int skipFrames) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    // backtrace_symbols returns one allocated block holding both the pointers and the strings, so
    // a single free releases everything.
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    if (!symbols) return {};
    std::string text;
    // Frame 0 is this function.
    for (int i = 1 + (skipFrames > 0 ? skipFrames : 0); i < count; ++i) {
        text += FormatFrame(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

// The earlier quiet setting is read before it is changed, so nested captures each restore what
// they found.
ScopedLogCapture::ScopedLogCapture(bool quiet) : previousQuiet_(Log::IsQuiet()) {
    if (quiet) Log::SetQuiet(true);
    listenerId_ =
        Log::AddListener([this](const std::string& message, const std::string& stackTrace, LogType type) {
            std::lock_guard lock(mutex_);
            entries_.push_back(Entry{message, stackTrace, type});
        });
}

ScopedLogCapture::~ScopedLogCapture() {
    // Removal comes first: once it returns, no other thread can still be inside the callback,
    // which uses mutex_ and entries_.
    Log::RemoveListener(listenerId_);
    Log::SetQuiet(previousQuiet_);
}

bool ScopedLogCapture::Contains(LogType type, std::string_view substring) const {
    std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (entry.type == type && entry.message.find(substring) != std::string::npos) return true;
    }
    return false;
}

int ScopedLogCapture::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Entry& entry : entries_) count += entry.type == type ? 1 : 0;
    return count;
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<ScopedLogCapture::Entry> ScopedLogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
