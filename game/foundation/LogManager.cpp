#include "foundation/LogManager.h"

#include <thread>

#include <engine/core/GameObject.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/core/Transform.h>
#include <engine/ui/RichText.h>
#include <engine/ui/Text.h>

#include "data/DataManager.h"
#include "foundation/DebugMenu.h"
#include "foundation/RequiredManager.h"
#include "ui/UIManager.h"

namespace {

// The first index at or after `index` that starts a UTF-8 character, so a cut never splits a name.
size_t CharacterStart(const std::string& text, size_t index) {
    while (index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0u) == 0x80u) ++index;
    return index;
}

engine::Text* LogTextElement() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->DebugMenu) return nullptr;
    DebugMenu* menu = ui->DebugMenu->GetComponent<DebugMenu>();
    if (!menu) return nullptr;
    return menu->LogText.get();
}

}  // namespace

std::string LogManager::Append(std::string text, std::string_view message, std::string_view stackTrace) {
    text.reserve(text.size() + message.size() + stackTrace.size() + 2);
    text += '\n';
    text += message;
    text += '\n';
    text += stackTrace;
    if (text.size() > kMaxLogLength) {
        // The newest text is what a reader of the log window is after: drop the oldest part.
        text.erase(0, CharacterStart(text, text.size() - kKeptLogLength));
    }
    return text;
}

void LogManager::Start() {
    if (listenerId_ >= 0) return;
    // Messages logged on a worker thread (storage, network) reach the text on the main thread.
    listenerId_ = engine::Log::AddListener(
        [ref = engine::Ref<LogManager>(this), mainThread = std::this_thread::get_id()](
            const std::string& message, const std::string& stackTrace, engine::LogType type) {
            if (std::this_thread::get_id() != mainThread) {
                engine::MainThreadQueue::Post([ref, message, stackTrace, type] {
                    if (LogManager* self = ref.get()) self->Log(message, stackTrace, type);
                });
                return;
            }
            if (LogManager* self = ref.get()) self->Log(message, stackTrace, type);
        });
}

void LogManager::OnDestroy() {
    // The listener holds only a weak handle, but a gone manager has nothing to receive.
    if (listenerId_ >= 0) engine::Log::RemoveListener(listenerId_);
    listenerId_ = -1;
    Singleton<LogManager>::OnDestroy();
}

void LogManager::Log(const std::string& message, const std::string& stackTrace, engine::LogType /*type*/) {
    // Showing the text may log (a layout warning, say); that message must not append to the text again.
    if (showing_) return;
    lastMessage = message;
    lastStackTrace = stackTrace;
    logText_ = Append(std::move(logText_), message, stackTrace);
    ShowLog();
}

void LogManager::ClearLog() {
    logText_.clear();
    ShowLog();
}

void LogManager::ShowLog() {
    engine::Text* text = LogTextElement();
    if (!text) return;
    showing_ = true;
    // The log holds other players' names: it is shown as written, never read as markup.
    text->SetText(logText_.empty() ? std::string() : engine::RichText::Escape(logText_));
    showing_ = false;
}

void LogManager::ParentToDataObject() {
    DataManager* data = RequireManager<DataManager>("DataManager", "LogManager");
    if (!data) return;
    engine::Transform* parent = data->transform().parent();
    transform().SetParent(parent);
}
