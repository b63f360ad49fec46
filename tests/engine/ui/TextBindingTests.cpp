// Texts bound to a phrase or to tokens follow language switches and token changes.
#include <filesystem>
#include <fstream>

#include "engine/ui/UITestScene.h"

#include <engine/core/World.h>
#include <engine/i18n/Localization.h>
#include <engine/ui/Text.h>

using namespace engine;

namespace {

// Fixture with two small language files that share the same keys, starting each test in English.
// The tests bind a Text, change the language or a token, and read text() straight afterwards
// without running a frame, so a refresh has to happen within the changing call itself.
class TextBinding : public uitest::UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        // A fixed locale keeps the machine's own setting from influencing the tests.
        Localization::SetSystemLocaleOverride("en_GB.UTF-8");
        // One folder per test: the test runner runs tests in parallel processes.
        folder = std::filesystem::temp_directory_path() /
                 ("starwake_ui_text_binding_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an aborted run would otherwise be loaded along with the two files written
        // below.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before LoadFolder reads it.
        std::ofstream(folder / "English.json") << R"({"Play": "Play", "Reward": "You got $d gold",
                                                     "Level": "Level {PLAYERLVL}"})";
        std::ofstream(folder / "German.json") << R"({"Play": "Spielen", "Reward": "Du hast $d Gold",
                                                    "Level": "Stufe {PLAYERLVL}"})";
        ASSERT_TRUE(Localization::LoadFolder(folder));
        ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
        canvas = MakeCanvas("canvas");
    }
    void TearDown() override {
        UIScene::TearDown();
        std::filesystem::remove_all(folder);
    }
    Text* MakeText(const std::string& name) {
        RectTransform* rt = MakeRect(name, canvas->transform(), {0, 0}, {300, 60}, false);
        return rt->gameObject().AddComponent<Text>();
    }
    std::filesystem::path folder;
    Canvas* canvas = nullptr;
};

TEST_F(TextBinding, APhraseTextRefreshesOnALanguageSwitch) {
    Text* play = MakeText("PlayLabel");
    play->BindPhrase("Play");
    Text* reward = MakeText("RewardLabel");
    // The function is applied to the phrase of whichever language is current, not just once at
    // binding: "Du hast $d Gold" also becomes "Du hast 250 Gold" after the switch.
    reward->BindPhrase("Reward",
                       [](const std::string& t) { return Localization::ReplacePlaceholder(t, "$d", "250"); });
    EXPECT_EQ(play->text(), "Play");
    EXPECT_EQ(reward->text(), "You got 250 gold");

    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(play->text(), "Spielen");
    EXPECT_EQ(reward->text(), "Du hast 250 Gold");
}

TEST_F(TextBinding, ATokenTextRefreshesWhenTheTokenChanges) {
    Text* level = MakeText("LevelLabel");
    Localization::SetToken("PLAYERLVL", 3);
    level->BindTokens("Lv. {PLAYERLVL}");
    EXPECT_EQ(level->text(), "Lv. 3");
    Localization::SetToken("PLAYERLVL", 4);
    EXPECT_EQ(level->text(), "Lv. 4");

    // A phrase with a token follows both.
    Text* phrase = MakeText("LevelPhrase");
    phrase->BindPhrase("Level");
    // The token still holds 4 from above, so "Level 9" can only come from a refresh after the
    // binding.
    Localization::SetToken("PLAYERLVL", 9);
    EXPECT_EQ(phrase->text(), "Level 9");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(phrase->text(), "Stufe 9");
}

TEST_F(TextBinding, SettingATextEndsTheBinding) {
    Text* play = MakeText("PlayLabel");
    play->BindPhrase("Play");
    // "Play" has a German phrase, so a binding still alive would replace "custom" with "Spielen"
    // at the switch.
    play->SetText("custom");
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(play->text(), "custom");
    EXPECT_FALSE(play->isBound());
}

TEST_F(TextBinding, ADisabledTextCatchesUpWhenEnabledAndACopyStaysBound) {
    Text* play = MakeText("PlayLabel");
    play->BindPhrase("Play");
    // The switch happens while the object is inactive; the text is checked only once it is active
    // again.
    play->gameObject().SetActive(false);
    Localization::SetCurrentLanguage("German");
    play->gameObject().SetActive(true);
    EXPECT_EQ(play->text(), "Spielen");

    // Copied while German is showing: a copy that took over only the string, not the binding,
    // would stay at "Spielen" after the switch to English.
    GameObject* copy = Instantiate(play->gameObject(), &canvas->transform());
    Text* copied = copy->GetComponent<Text>();
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(copied->text(), "Play");
    EXPECT_EQ(play->text(), "Play");
}

TEST_F(TextBinding, ADestroyedTextIsNotCalledAgain) {
    Text* play = MakeText("PlayLabel");
    play->BindPhrase("Play");
    Destroy(&play->gameObject());
    // A frame runs between Destroy and the switch, so that the object is gone by the time the
    // language changes.
    Runtime::RunFrames(1);
    Localization::SetCurrentLanguage("German");  // would touch freed memory if still subscribed
    EXPECT_EQ(FindGameObject("PlayLabel"), nullptr);
}

}  // namespace
