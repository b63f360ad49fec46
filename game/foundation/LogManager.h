#pragma once

#include <string>
#include <string_view>

#include <engine/core/Log.h>

#include "foundation/Singleton.h"

// Keeps the game's log as one capped text for the debug menu's log window: every message of every type
// and its stack trace are appended, and the window (when the UI manager and its debug menu are there)
// shows the whole text.
class LogManager : public Singleton<LogManager> {
public:
    // A log text longer than kMaxLogLength is cut down to its newest kKeptLogLength characters.
    static constexpr size_t kMaxLogLength = 6000;
    static constexpr size_t kKeptLogLength = 5000;

    std::string lastMessage;
    std::string lastStackTrace;

    // The log text shared by every log manager; empty at start.
    static const std::string& LogText() { return logText_; }
    // The text after appending one message and its stack trace, with the cut applied.
    static std::string Append(std::string text, std::string_view message, std::string_view stackTrace);

    void Start() override;
    void OnDestroy() override;

    // Called for every logged message once the manager has started; the type is not used.
    void Log(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void ClearLog();
    // Moves this object under the parent of the data manager's object (the start screen calls it when it
    // closes).
    void ParentToDataObject();

    // Engine reset: the text starts empty again.
    static void ResetLogText() { logText_.clear(); }

private:
    void ShowLog();

    inline static std::string logText_;
    int listenerId_ = -1;
    bool showing_ = false;
};
