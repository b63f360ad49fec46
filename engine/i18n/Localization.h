#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Event.h>

namespace engine {

// The game's texts by phrase name, in the current language. Phrase tables are JSON objects from phrase
// name to text, one file per language in data/i18n/ ("English.json", "German.json"); the file name is the
// language's name. English is the fallback: a phrase missing in the current language shows its English
// text, and a phrase missing everywhere shows its own name; either logs one warning per phrase.
//
// Phrases may carry global tokens written {NAME} ("Level {PLAYERLVL}"), replaced by the token's current
// value, and number or name placeholders "$d" and "$s" that the caller fills with ReplacePlaceholder.
// Texts bound to a phrase subscribe to Changed and translate again when the language or a token changes.
class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    // Reads every table in the folder (default: data/i18n) and picks the system language when no language
    // has been chosen yet. Done on first use; a file that does not parse is skipped with an error naming
    // the file and the parse position. Reading the same folder again (Refresh), a language whose file
    // fails keeps the phrases it had.
    static void Init();
    static bool LoadFolder(const std::filesystem::path& folder);
    // Reads the tables again when a file changed on disk since it was read.
    static void Refresh();

    static std::vector<std::string> Languages();
    static const std::string& CurrentLanguage();
    // False (and a warning) for a language without a table; the current language stays.
    static bool SetCurrentLanguage(std::string_view language);
    // "German" when the system's locale is German, otherwise "English" (the game offers only these).
    static std::string SystemLanguage();
    // For tests: the locale to treat as the system's ("de_DE.UTF-8"); empty
    // goes back to the environment.
    static void SetSystemLocaleOverride(std::string locale);

    static bool HasPhrase(std::string_view phrase);
    // The phrase's text with tokens replaced (unless replaceTokens is false).
    static std::string Translate(std::string_view phrase, bool replaceTokens = true);

    static void SetToken(std::string_view name, std::string_view value);
    static void SetToken(std::string_view name, long long value);
    static std::string GetToken(std::string_view name);
    // Replaces every {NAME} of a set token; unknown tokens stay as written.
    static std::string ReplaceTokens(std::string_view text);

    // Replaces every occurrence of the placeholder ("$d", "$s", "$d1") with the value. An occurrence that
    // continues with a digit is a longer placeholder and is left for its own replacement, so "$d" never
    // eats the start of "$d1".
    static std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder,
                                          std::string_view value);

    // Raised after the current language changed (argument: the new language).
    static Event<const std::string&>& LanguageChanged();
    // Raised after a token's value changed (argument: the token's name).
    static Event<const std::string&>& TokenChanged();
    // Raised after either: what a bound text listens to.
    static Event<>& Changed();
};

}  // namespace engine
