/*
 * Turns phrase names into text in the current language, using one JSON table per language read
 * from a folder. All state sits in one static object, and most public calls load the default
 * folder first if nothing has been loaded yet. A lookup tries the current language, then the
 * fallback language, then returns the phrase name itself, and can fill {name} tokens on the way
 * out. Changes of language or token raise their own event first and the general one after it. A
 * runtime reset drops the choices, tokens and subscriptions, so the next use loads again.
 */
#include <engine/i18n/Localization.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include <engine/assets/DataPaths.h>
#include <engine/assets/Json.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

namespace engine {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// The maps with std::less<> can be searched with a string_view without building a std::string for
// each lookup.
struct LocalizationState {
    bool initialized = false;
    bool registered = false;
    std::filesystem::path folder;
    std::map<std::string, Table, std::less<>> tables;
    // Write time of each .json file as of the last load, keyed by its path; Refresh compares
    // against it.
    std::map<std::string, std::filesystem::file_time_type> readTimes;
    std::string current;
    std::string localeOverride;
    std::map<std::string, std::string, std::less<>> tokens;
    // Keys of the form "language/phrase" that were already reported missing, so a text drawn every
    // frame logs once per language. Emptied on each successful folder load.
    std::set<std::string, std::less<>> warned;
    Event<const std::string&> languageChanged;
    Event<const std::string&> tokenChanged;
    Event<> changed;
};

// Built on first call, so it can be used from other static initialisers regardless of their order.
LocalizationState& S() {
    static LocalizationState state;
    return state;
}

std::filesystem::path DefaultFolder() {
    return DataPaths::DataRoot() / "i18n";
}

void EnsureRegistered();

// Registering comes first, so state set up by the load is covered by the reset hook.
void Ensure() {
    EnsureRegistered();
    if (!S().initialized) Localization::Init();
}

// A table file: one object of phrase name to text. Rejected whole when any entry is not a text.
bool ReadTable(const std::filesystem::path& file, Table& out) {
    nlohmann::json doc;
    const JsonResult parsed = Json::ParseFile(file, doc);
    if (!parsed) {
        Log::Errorf("localisation: cannot read the phrase table {}", parsed.error);
        return false;
    }
    if (!doc.is_object()) {
        Log::Errorf("localisation: {} is not a phrase table (an object of phrase name to text)",
                    file.string());
        return false;
    }
    // Filled apart from `out`, which stays untouched when a later entry turns out not to be a
    // text.
    Table table;
    for (const auto& [name, text] : doc.items()) {
        if (!text.is_string()) {
            Log::Errorf("localisation: {}: phrase \"{}\" is not a text", file.string(), name);
            return false;
        }
        table.emplace(name, text.get<std::string>());
    }
    out = std::move(table);
    return true;
}

// Keeps the current language if it still has a table, so loading again does not undo the player's
// choice. Otherwise the order is system language, fallback language, then the first table in name
// order. With no tables at all the fallback name is set anyway, so `current` is never left empty.
void PickStartLanguage() {
    auto& st = S();
    if (!st.current.empty() && st.tables.count(st.current)) return;
    const std::string system = Localization::SystemLanguage();
    if (st.tables.count(system)) {
        st.current = system;
    } else if (st.tables.count(std::string(Localization::kFallbackLanguage))) {
        st.current = std::string(Localization::kFallbackLanguage);
    } else if (!st.tables.empty()) {
        st.current = st.tables.begin()->first;
    } else {
        st.current = std::string(Localization::kFallbackLanguage);
    }
}

void NotifyChanged() {
    S().changed.Raise();
}

// Runtime::Reset returns the library to its first-start state (tables of data/i18n, system language, no
// tokens); the hook is one-shot, so the first call after a reset registers it again.
void EnsureRegistered() {
    auto& st = S();
    if (st.registered) return;
    st.registered = true;
    // Clearing `initialized` makes the next Ensure load the default folder, and clearing `current`
    // makes PickStartLanguage choose anew instead of keeping the old language.
    Runtime::AddResetHook([] {
        auto& s = S();
        s.registered = false;
        s.initialized = false;
        s.current.clear();
        s.tokens.clear();
        s.warned.clear();
        s.localeOverride.clear();
        s.languageChanged.Clear();
        s.tokenChanged.Clear();
        s.changed.Clear();
    });
}

}  // namespace

void Localization::Init() {
    auto& st = S();
    EnsureRegistered();
    st.initialized = true;
    LoadFolder(DefaultFolder());
}

// Builds the new tables aside and swaps them in at the end, so a missing folder returns false with
// the old ones still in use. Also returns false when the folder gave no table. Raises no event
// itself.
bool Localization::LoadFolder(const std::filesystem::path& folder) {
    auto& st = S();
    EnsureRegistered();
    // Set even if the load fails: a folder chosen by the caller is not replaced by the default one
    // on the next call, and a missing folder is not reported again by every lookup.
    st.initialized = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Errorf("localisation: phrase folder not found: {}", folder.string());
        return false;
    }
    std::map<std::string, Table, std::less<>> tables;
    std::map<std::string, std::filesystem::file_time_type> times;
    // Reading the same folder again: a language whose file fails keeps the tables it had, so a broken
    // edit never takes a language away from a running game.
    const bool reload = folder == st.folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        // The file name is the language name: German.json gives "German".
        const std::string language = entry.path().stem().string();
        // Taken before reading, so a failed file is read again only once it changes again.
        times[entry.path().string()] = std::filesystem::last_write_time(entry.path(), ec);
        Table table;
        if (ReadTable(entry.path(), table)) {
            tables[language] = std::move(table);
        } else if (auto previous = st.tables.find(language); reload && previous != st.tables.end()) {
            Log::Warningf("localisation: keeping the phrases of {} read before", language);
            tables[language] = previous->second;
        }
    }
    st.folder = folder;
    st.tables = std::move(tables);
    st.readTimes = std::move(times);
    st.warned.clear();
    PickStartLanguage();
    return !st.tables.empty();
}

// Loads the folder again when a .json file is new or its write time differs from the recorded one
// in either direction, so restoring an older file counts too. Without such a file it returns with
// no event.
void Localization::Refresh() {
    Ensure();
    auto& st = S();
    std::error_code ec;
    bool stale = false;
    for (const auto& entry : std::filesystem::directory_iterator(st.folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        auto it = st.readTimes.find(entry.path().string());
        if (it == st.readTimes.end() || it->second != std::filesystem::last_write_time(entry.path(), ec)) {
            stale = true;
            break;
        }
    }
    if (!stale) return;
    const std::string language = st.current;
    LoadFolder(st.folder);
    if (st.tables.count(language)) st.current = language;
    NotifyChanged();
}

std::vector<std::string> Localization::Languages() {
    Ensure();
    std::vector<std::string> out;
    for (const auto& [name, table] : S().tables) out.push_back(name);
    return out;
}

const std::string& Localization::CurrentLanguage() {
    Ensure();
    return S().current;
}

// Returns false and changes nothing for a language without a table. Choosing the current language
// again succeeds without raising events.
bool Localization::SetCurrentLanguage(std::string_view language) {
    Ensure();
    auto& st = S();
    if (!st.tables.count(language)) {
        Log::Warningf("localisation: no phrase table for language \"{}\"; staying with {}", language,
                      st.current);
        return false;
    }
    if (st.current == language) return true;
    st.current = std::string(language);
    // `current` is already updated here, so handlers that call Translate get the new language.
    st.languageChanged.Raise(st.current);
    NotifyChanged();
    return true;
}

// Does not call Ensure, since PickStartLanguage uses it in the middle of a load. The first
// variable that is set and not empty decides alone: with LANG=de_DE.UTF-8 and the others unset,
// the lower-cased "de_de.utf-8" starts with "de" and gives "German". Whatever does not match gives
// the fallback language.
std::string Localization::SystemLanguage() {
    const auto& st = S();
    std::string locale = st.localeOverride;
    if (locale.empty()) {
        // The order in which the C library itself decides the message language.
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(var);
            if (value && *value) {
                locale = value;
                break;
            }
        }
    }
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : locale) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower.rfind("de", 0) == 0 || lower.rfind("german", 0) == 0) return "German";
    return std::string(kFallbackLanguage);
}

// Does not switch a language already chosen; it is read the next time a start language has to be
// picked. An empty string returns to the environment variables.
void Localization::SetSystemLocaleOverride(std::string locale) {
    S().localeOverride = std::move(locale);
}

// Looks in the current language only, so it can be false for a phrase that Translate still shows
// from the fallback table.
bool Localization::HasPhrase(std::string_view phrase) {
    Ensure();
    auto& st = S();
    auto it = st.tables.find(st.current);
    return it != st.tables.end() && it->second.count(phrase) > 0;
}

std::string Localization::Translate(std::string_view phrase, bool replaceTokens) {
    Ensure();
    auto& st = S();
    const std::string* text = nullptr;
    if (auto lang = st.tables.find(st.current); lang != st.tables.end()) {
        if (auto it = lang->second.find(phrase); it != lang->second.end()) text = &it->second;
    }
    if (!text) {
        auto fallback = st.tables.find(kFallbackLanguage);
        const std::string* english = nullptr;
        if (fallback != st.tables.end()) {
            if (auto it = fallback->second.find(phrase); it != fallback->second.end()) english = &it->second;
        }
        const std::string key = st.current + "/" + std::string(phrase);
        if (st.warned.insert(key).second) {
            if (english) {
                Log::Warningf("localisation: phrase \"{}\" missing in {}; showing the English text", phrase,
                              st.current);
            } else {
                Log::Warningf("localisation: phrase \"{}\" missing; showing its name", phrase);
            }
        }
        // The phrase name is returned as it is, without token replacement.
        if (!english) return std::string(phrase);
        text = english;
    }
    return replaceTokens ? ReplaceTokens(*text) : *text;
}

// Setting the value a token already has raises nothing, but the first set counts as a change even
// when the value is empty.
void Localization::SetToken(std::string_view name, std::string_view value) {
    Ensure();
    auto& st = S();
    auto it = st.tokens.find(name);
    if (it != st.tokens.end() && it->second == value) return;
    st.tokens[std::string(name)] = std::string(value);
    const std::string changedName(name);
    st.tokenChanged.Raise(changedName);
    NotifyChanged();
}

void Localization::SetToken(std::string_view name, long long value) {
    SetToken(name, std::to_string(value));
}

// An unknown token reads as an empty string, the same as one set to empty.
std::string Localization::GetToken(std::string_view name) {
    Ensure();
    auto it = S().tokens.find(name);
    return it == S().tokens.end() ? std::string() : it->second;
}

// Goes through the text once and does not scan inserted values again, so a token whose value
// contains braces cannot expand further or loop. A {name} that is not a known token stays in the
// text.
std::string Localization::ReplaceTokens(std::string_view text) {
    const auto& tokens = S().tokens;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string_view::npos) {
                auto it = tokens.find(text.substr(i + 1, close - i - 1));
                if (it != tokens.end()) {
                    out += it->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is passed over, so a token starting inside an unmatched brace is
        // still found: in "{{a}" the name "{a" is unknown, the first brace is copied, and then {a}
        // is replaced.
        out.push_back(text[i++]);
    }
    return out;
}

// Replaces each occurrence except those followed by a digit, which belong to a longer placeholder.
// With "%1" and the value "3", "%1 of %10" becomes "3 of %10".
std::string Localization::ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                                             std::string_view value) {
    // An empty placeholder would match at every position without moving `i` forward, and the loop
    // would never end.
    if (placeholder.empty()) return std::string(text);
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = text.find(placeholder, i);
        if (at == std::string_view::npos) break;
        const size_t after = at + placeholder.size();
        const bool longer = after < text.size() && std::isdigit(static_cast<unsigned char>(text[after]));
        out.append(text.substr(i, at - i));
        if (longer) {
            out.append(placeholder);
        } else {
            out.append(value);
        }
        i = after;
    }
    out.append(text.substr(i));
    return out;
}

// Ensure runs before the event is handed out, so the reset hook that clears its subscriptions is
// in place.
Event<const std::string&>& Localization::LanguageChanged() {
    Ensure();
    return S().languageChanged;
}

Event<const std::string&>& Localization::TokenChanged() {
    Ensure();
    return S().tokenChanged;
}

// Raised after a language switch, a token change or a reload by Refresh, so text on screen needs
// just this one subscription.
Event<>& Localization::Changed() {
    Ensure();
    return S().changed;
}

}  // namespace engine
