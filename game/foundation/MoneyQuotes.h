#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Component.h>

// The money quotes shown as the description of gold, one list per language, authored on the data
// object's component. A backslash followed by "n" in a quote marks a line break; the item sheet
// turns it into one.
class MoneyQuotes : public engine::Component {
public:
    static constexpr std::string_view AuthoredValuesPath = "Collectables/MoneyQuotes";

    std::vector<std::string> germanMoneyQuotes;
    std::vector<std::string> englishMoneyQuotes;

    // A random quote of the current language ("English" or "German"); nothing, with a logged
    // error, for any other language or an empty list. Every quote of the list can come up.
    std::optional<std::string> GetRandomMoneyQuoteOfCurrentLanguage() const;

    // Reads both lists; a bad or missing file is logged and leaves the lists as they were.
    bool LoadAuthoredValues(std::string_view path = AuthoredValuesPath);

    // Where the current language's name comes from: the localisation layer's current language by
    // default; tests may install another source.
    static void SetCurrentLanguageSource(std::function<std::string()> source);
};
