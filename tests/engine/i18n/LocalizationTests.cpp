/*
 * Exercises the static Localization library through its public calls: choosing a language, falling
 * back for missing phrases, filling tokens and reading tables again from disk. The fixture writes
 * a small English and a smaller German table into a folder of its own and loads it, so the
 * expected texts come from those literals. Language and tokens are shared static state, so the
 * runtime is reset and the system locale fixed before tables are loaded. The placeholder test
 * needs no tables, and the data test loads the game's own through Localization::Init.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/i18n/Localization.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The load picks the starting language from the system locale, so the override has to come
        // before it. With en_GB the tests start in English whatever the machine is set to.
        Runtime::Reset();
        Localization::SetSystemLocaleOverride("en_GB.UTF-8");
        // The test's name is part of the path, so tests of this fixture running side by side in
        // separate processes do not touch each other's files.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("starwake_i18n_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed before TearDown leaves its files behind, and a stray table would
        // add a language to the list the tests compare.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Write("English.json", R"({"Greeting": "Hello", "OnlyEnglish": "Only here",
                                  "Level": "Level {PLAYERLVL}", "Power": "{SHIPPOWERVALUE} power, level {PLAYERLVL}"})");
        // German leaves out OnlyEnglish and Power, so looking these up in German has to fall back.
        Write("German.json", R"({"Greeting": "Hallo", "Level": "Stufe {PLAYERLVL}"})");
        // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_TRUE(Localization::LoadFolder(folder_));
    }
    void TearDown() override {
        Runtime::Reset();
        std::filesystem::remove_all(folder_);
    }
    // The temporary stream is closed at the end of the statement, so a load right after it sees
    // the whole text. Writing a name again replaces the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
};

}  // namespace

// The part before the underscore decides: de_DE and de_AT both give German. French has no table
// here and "C" names no language, so both end at English.
TEST_F(LocalizationTest, TheSystemLanguageIsChosenAtFirstStart) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {{"de_DE.UTF-8", "German"},
                          {"de_AT", "German"},
                          {"en_US.UTF-8", "English"},
                          {"fr_FR.UTF-8", "English"},
                          {"C", "English"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Without the reset, the language chosen for the case before could stay current, and this
        // would not be a first start.
        Runtime::Reset();
        Localization::SetSystemLocaleOverride(c.locale);
        Localization::LoadFolder(folder_);
        EXPECT_EQ(Localization::CurrentLanguage(), c.language);
    }
}

TEST_F(LocalizationTest, AMissingPhraseFallsBackToEnglishThenToItsNameWithOneWarning) {
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    ScopedLogCapture log(true);
    EXPECT_EQ(Localization::Translate("Greeting"), "Hallo");
    EXPECT_EQ(Localization::Translate("OnlyEnglish"), "Only here");
    EXPECT_EQ(Localization::Translate("OnlyEnglish"), "Only here");
    EXPECT_EQ(Localization::Translate("Nowhere"), "Nowhere");
    EXPECT_EQ(Localization::Translate("Nowhere"), "Nowhere");
    // Four lookups miss the German table but only two names are involved, so each name is reported
    // once, not once per call.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"OnlyEnglish\" missing in German"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Nowhere\" missing"));
    // HasPhrase looks at the current language alone: it is false here although Translate finds the
    // English text.
    EXPECT_FALSE(Localization::HasPhrase("OnlyEnglish"));
}

TEST_F(LocalizationTest, SwitchingLanguageChangesTextsAndNotifiesOnce) {
    std::vector<std::string> switched;
    int changed = 0;
    // The listeners are added after SetUp has already settled on English, so that first choice is
    // not counted.
    Localization::LanguageChanged().AddListener(nullptr,
                                                [&](const std::string& l) { switched.push_back(l); });
    Localization::Changed().AddListener(nullptr, [&] { ++changed; });
    EXPECT_EQ(Localization::Translate("Greeting"), "Hello");
    EXPECT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Localization::Translate("Greeting"), "Hallo");
    // The result says that the language is available, not that it changed, hence true for a
    // repeated call too.
    EXPECT_TRUE(Localization::SetCurrentLanguage("German"));  // no change, no notification
    {
        ScopedLogCapture log(true);
        EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
        EXPECT_TRUE(log.Contains(LogType::Warning, "\"Klingon\""));
    }
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(switched, std::vector<std::string>{"German"});
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LocalizationTest, TokensFillPhrasesAndTheirChangeReachesBoundTexts) {
    // A bound text: re-translates its phrase whenever the library says something changed.
    GameObject* owner = GameObject::Create("level label");
    std::string shown = Localization::Translate("Level");
    std::vector<std::string> tokens;
    // Nothing but this listener updates shown, so each later check of it also proves that Changed
    // was raised.
    Localization::Changed().AddListener(owner, [&] { shown = Localization::Translate("Level"); });
    Localization::TokenChanged().AddListener(owner, [&](const std::string& t) { tokens.push_back(t); });
    // A token without a value stays in the text, braces included.
    EXPECT_EQ(shown, "Level {PLAYERLVL}");
    Localization::SetToken("PLAYERLVL", 7LL);
    EXPECT_EQ(shown, "Level 7");
    Localization::SetToken("PLAYERLVL", 7LL);  // same value: nothing to tell
    Localization::SetToken("SHIPPOWERVALUE", "1200");
    EXPECT_EQ(Localization::Translate("Power"), "1200 power, level 7");
    // With false as second argument the phrase comes back raw, even though both tokens have values
    // by now.
    EXPECT_EQ(Localization::Translate("Power", false), "{SHIPPOWERVALUE} power, level {PLAYERLVL}");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(shown, "Stufe 7");
    // Three SetToken calls leave two entries, because the repeated 7 is not announced. The switch
    // to German raises Changed but adds no token.
    EXPECT_EQ(tokens, (std::vector<std::string>{"PLAYERLVL", "SHIPPOWERVALUE"}));
    EXPECT_EQ(Localization::GetToken("PLAYERLVL"), "7");
    // An unknown name and an opening brace that is never closed are both copied through unchanged.
    EXPECT_EQ(Localization::ReplaceTokens("{UNKNOWN} {PLAYERLVL} {"), "{UNKNOWN} 7 {");
}

TEST(LocalizationPlaceholderTest, ReplacesEveryOccurrenceButNotLongerPlaceholders) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    };
    // "$d" must not match the start of "$d1", or "$d1" with x would become "x1". The inserted
    // value is not searched again, so replacing "$d" by itself in "$d$d" ends with the same text.
    const Case cases[] = {
        {"Stage $d", "$d", "12", "Stage 12"},
        {"$d of $d", "$d", "3", "3 of 3"},
        {"Hire $s for $d gold?", "$s", "Nova", "Hire Nova for $d gold?"},
        {"$s flew $d1, won $d2", "$d", "x", "$s flew $d1, won $d2"},
        {"$s flew $d1, won $d2", "$d1", "5", "$s flew 5, won $d2"},
        {"range $d to §d", "§d", "9", "range $d to 9"},
        {"no placeholder", "$d", "1", "no placeholder"},
        {"$d", "$d", "<color=green>4</color>", "<color=green>4</color>"},
        {"$d$d", "$d", "$d", "$d$d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Localization::ReplacePlaceholder(c.text, c.placeholder, c.value), c.expected);
    }
}

TEST_F(LocalizationTest, ABadTableIsSkippedWholeAndNamed) {
    // One phrase is fine and one is a number. The good one does not save the table: French is
    // missing from the languages below.
    Write("French.json", R"({"Greeting": "Bonjour", "Count": 3})");
    Write("Broken.json", R"({"Greeting": )");
    ScopedLogCapture log(true);
    // The result stays true with two bad files in the folder, so they show up only in the log.
    EXPECT_TRUE(Localization::LoadFolder(folder_));
    EXPECT_TRUE(log.Contains(LogType::Error, "French.json: phrase \"Count\" is not a text"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Broken.json: malformed JSON"));
    // The text is 13 characters long and ends where a value should begin, so the error points one
    // past its end.
    EXPECT_TRUE(log.Contains(LogType::Error, "line 1, column 14"));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LocalizationTest, AReloadKeepsThePhrasesOfALanguageWhoseFileBreaks) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"Greeting\": \"Servus\",\n \"Level\": }", "German.json: malformed JSON"},
        {"{\"Greeting\": \"Servus\",\n \"Level\": }", "line 2, column 11"},
        {R"(["Servus"])", "German.json is not a phrase table"},
        {R"({"Greeting": "Servus", "Level": 3})", "phrase \"Level\" is not a text"},
        {R"({"Greeting": "Servus", "Greeting": "Moin"})", R"(German.json: duplicate key "Greeting")"},
        {R"({"Greeting": )" + std::string(5000, '[') + std::string(5000, ']') + "}", "nested deeper"},
    };
    Localization::SetCurrentLanguage("German");
    auto later = std::chrono::seconds(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Write("German.json", c.text);
        // Each case gets a file time 5 seconds after the one before, from 5 up to 30 seconds
        // ahead. Writes this close together could otherwise carry equal times and pass for an
        // unchanged file.
        later += std::chrono::seconds(5);
        std::filesystem::last_write_time(folder_ / "German.json",
                                         std::filesystem::file_time_type::clock::now() + later);
        ScopedLogCapture log(true);
        Localization::Refresh();
        EXPECT_TRUE(log.Contains(LogType::Error, c.error));
        EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
        EXPECT_EQ(Localization::CurrentLanguage(), "German");
        // The broken objects all give "Servus" for this phrase ahead of their error, so "Hallo"
        // proves that nothing of a bad table is taken over.
        EXPECT_EQ(Localization::Translate("Greeting"), "Hallo");
        EXPECT_EQ(Localization::Translate("Level", false), "Stufe {PLAYERLVL}");
        // Unchanged since: the broken file is not read (nor reported) again.
        const int errors = log.Count(LogType::Error);
        Localization::Refresh();
        EXPECT_EQ(log.Count(LogType::Error), errors);
    }
    // Mended, the file is read again.
    Write("German.json", R"({"Greeting": "Servus"})");
    std::filesystem::last_write_time(folder_ / "German.json", std::filesystem::file_time_type::clock::now() +
                                                                  later + std::chrono::seconds(5));
    Localization::Refresh();
    EXPECT_EQ(Localization::Translate("Greeting"), "Servus");
}

TEST_F(LocalizationTest, RefreshReadsAChangedTableAndKeepsTheLanguage) {
    Localization::SetCurrentLanguage("German");
    Localization::Refresh();
    EXPECT_EQ(Localization::Translate("Greeting"), "Hallo");
    Write("German.json", R"({"Greeting": "Servus"})");
    std::filesystem::last_write_time(folder_ / "German.json",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    Localization::Refresh();
    // The system locale is en_GB, so choosing the language afresh during the refresh would have
    // given English.
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::Translate("Greeting"), "Servus");
}

TEST(LocalizationDataTest, TheGamesTablesOfferEnglishAndGermanWithTheSamePhrases) {
    Runtime::Reset();
    Localization::SetSystemLocaleOverride("en_US");
    ScopedLogCapture log(true);
    Localization::Init();
    EXPECT_EQ(log.Count(LogType::Error), 0);
    ASSERT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
    Localization::SetToken("PLAYERLVL", 3LL);
    EXPECT_EQ(Localization::Translate("PlayerLevel"), "Level 3");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::Translate("PlayerLevel"), "Stufe 3");
    // Translate fills {TOKENS} itself, but a $d is left for the caller to replace after
    // translating.
    EXPECT_EQ(Localization::ReplacePlaceholder(Localization::Translate("plasmaDamage"), "$d", "12"),
              "12 Plasmaschaden");
    // Every English phrase exists in German: no warning while reading them all.
    Localization::SetCurrentLanguage("English");
    std::vector<std::string> names;
    // These are keys and must match the tables letter for letter, unusual spellings included. The
    // list is kept by hand: a new phrase is checked only once it is added here.
    for (const char* n :
         {"failedEnemycount",  "failedPlayerDead",     "levelPhrase",        "levelRangePhrase",
          "powerLevelPhrase",  "hireSuccessPhrase",    "PiecesString",       "maxStarReached",
          "xHealthString",     "weaponplus",           "droneplus",          "shieldplus",
          "skillPointsPhrase", "undoPointsPhrase",     "startNodeInfo",      "fireAnglePhrase",
          "droneSetupPhrase",  "startLevelLorePhrase", "wormholeTextPhrase", "backToTutorialPhrase",
          "explosiveDamage",   "plasmaDamage",         "lighningDamage",     "PlayerLevel",
          "ShipPower"}) {
        names.push_back(n);
        EXPECT_TRUE(Localization::HasPhrase(n)) << n;
    }
    Localization::SetCurrentLanguage("German");
    // HasPhrase does not fall back to English, so this fails for a phrase that German lacks.
    for (const auto& n : names) EXPECT_TRUE(Localization::HasPhrase(n)) << n;
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    // There is no fixture here to clean up, so the language and the token set above are dropped by
    // hand.
    Runtime::Reset();
}
