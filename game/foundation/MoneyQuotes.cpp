#include "foundation/MoneyQuotes.h"

#include <utility>

#include <engine/assets/Json.h>
#include <engine/assets/Resources.h>
#include <engine/assets/Schema.h>
#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/i18n/Localization.h>

namespace {

// The authored file: both lists must be there, so that a misspelt key is an error, not a silent gap.
struct MoneyQuoteLists {
    std::vector<std::string> germanMoneyQuotes;
    std::vector<std::string> englishMoneyQuotes;
};

ENGINE_SERIALIZE(MoneyQuoteLists, germanMoneyQuotes, englishMoneyQuotes)
ENGINE_SCHEMA(MoneyQuoteLists, .everyFieldMandatory = true)

std::function<std::string()>& LanguageSource() {
    // The localisation layer's current language, unless a test installs another source.
    static std::function<std::string()> source = [] { return engine::Localization::CurrentLanguage(); };
    return source;
}
}  // namespace

void MoneyQuotes::SetCurrentLanguageSource(std::function<std::string()> source) {
    LanguageSource() = std::move(source);
}

std::optional<std::string> MoneyQuotes::GetRandomMoneyQuoteOfCurrentLanguage() const {
    const std::string language = LanguageSource() ? LanguageSource()() : std::string();
    const std::vector<std::string>* quotes = nullptr;
    if (language == "English") {
        quotes = &englishMoneyQuotes;
    } else if (language == "German") {
        quotes = &germanMoneyQuotes;
    } else {
        engine::Log::Error("no quotes for language: " + language);
        return std::nullopt;
    }
    if (quotes->empty()) {
        engine::Log::Error("no money quotes authored for language: " + language);
        return std::nullopt;
    }
    // The upper bound is excluded, so the whole count: the last quote comes up as often as the others.
    const int i = engine::Random::Range(0, static_cast<int>(quotes->size()));
    return (*quotes)[static_cast<std::size_t>(i)];
}

bool MoneyQuotes::LoadAuthoredValues(std::string_view path) {
    std::optional<MoneyQuoteLists> lists = engine::Resources::Load<MoneyQuoteLists>(path);
    if (!lists) return false;
    germanMoneyQuotes = std::move(lists->germanMoneyQuotes);
    englishMoneyQuotes = std::move(lists->englishMoneyQuotes);
    return true;
}
