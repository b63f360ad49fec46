// The fixed popup flows of the end of a galaxy level.
#include "game/ui/UIShellFixture.h"

#include <engine/core/Prefabs.h>
#include <engine/i18n/Localization.h>
#include <engine/ui/Text.h>

#include "flow/GameManager.h"
#include "flow/GameStates.h"

using namespace uishell;

namespace {

// Drives the victory and failure popups at the end of a level and checks which menu opens, which
// game state follows and whether menu input is held back. SetUp hands the popup manager bare
// prefabs that share one shape, so a test tells them apart by the name of the clone. The failed
// popup is not a prefab but a scene object, which is switched on and off in place.
class EndOfLevelPopupTest : public UIShellTest {
protected:
    void SetUp() override {
        UIShellTest::SetUp();
        game = engine::GameObject::Create("Game")->AddComponent<GameManager>();
        for (const char* name : {"Victory", "VictoryWingman", "FailedWingman"}) {
            engine::Prefabs::Register(name, [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<MenuBase>();
            });
        }
        popups->VictoryPopup = engine::Prefabs::Get("Victory");
        popups->VictoryPopupWingman = engine::Prefabs::Get("VictoryWingman");
        popups->FailedPopupWingman = engine::Prefabs::Get("FailedWingman");
        engine::GameObject* failed = engine::GameObject::Create("Failed", &Layer(UILayers::PopupBelowMain));
        failed->AddComponent<engine::RectTransform>();
        popups->failedDesc =
            engine::GameObject::Create("Desc", &failed->transform())->AddComponent<engine::Text>();
        // Starts hidden, so that activeSelf() can turn true only through ShowFailedPopup().
        failed->SetActive(false);
        popups->FailedPopup = failed;
    }
    // Looks at the first child of the lowest sub layer only, and gives null when that layer is
    // empty. The failed popup hangs on another layer and is not found here.
    engine::GameObject* TopMenu() const {
        const engine::Transform& sub1 = Layer(UILayers::UIMainSub1);
        return sub1.childCount() ? &sub1.children()[0]->gameObject() : nullptr;
    }
    GameManager* game = nullptr;
};

TEST_F(EndOfLevelPopupTest, EitherAnswerToTheVictoryPopupLeadsToTheRewardState) {
    for (bool confirm : {true, false}) {
        // Each pass needs a fresh level state. The first pass ends in ShowRewardState, so without
        // this the cancel pass would succeed even if cancelling did nothing.
        game->Gamestate().ChangeState(std::make_unique<GalaxyLevelState>());
        popups->ShowVictoryPopup();
        engine::GameObject* menu = TopMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->name(), "Victory(Clone)");
        if (confirm) {
            menu->GetComponent<MenuBase>()->ClickOK();
        } else {
            menu->GetComponent<MenuBase>()->ClickCancel();
        }
        EXPECT_TRUE(GameManager::CurrentStateIs<ShowRewardState>()) << "confirm " << confirm;
        // Gives the answered menu a frame to go away, since TopMenu() takes the first child and
        // would find a leftover in the next pass.
        engine::Runtime::RunFrames(1, kFrame);
    }
}

TEST_F(EndOfLevelPopupTest, WithAHiredWingmanTheWingmanVariantsOpenAndInputStays) {
    data->gameData->SetWingmanIsActive(true);
    popups->ShowVictoryPopup();
    ASSERT_NE(TopMenu(), nullptr);
    EXPECT_EQ(TopMenu()->name(), "VictoryWingman(Clone)");
    ui->CloseAllSubMenus();
    engine::Runtime::RunFrames(1, kFrame);
    popups->ShowFailedPopup(true);
    ASSERT_NE(TopMenu(), nullptr);
    EXPECT_EQ(TopMenu()->name(), "FailedWingman(Clone)");
    EXPECT_FALSE(ui->menuInputDisabled);
    EXPECT_FALSE(popups->FailedPopup->activeSelf());
}

TEST_F(EndOfLevelPopupTest, TheFailedPopupHoldsTheInputUntilContinued) {
    struct Case {
        bool playerDead;
        const char* phrase;
    };
    // Both cases use the same popup object, so the second also shows that it can open again after
    // being continued.
    for (const Case c : {Case{true, "failedPlayerDead"}, Case{false, "failedEnemycount"}}) {
        popups->ShowFailedPopup(c.playerDead);
        EXPECT_TRUE(popups->FailedPopup->activeSelf());
        EXPECT_EQ(popups->failedDesc->text(), engine::Localization::Translate(c.phrase));
        EXPECT_TRUE(ui->menuInputDisabled);
        EXPECT_FALSE(ui->CanOpenPopup());
        popups->ClickContinueFailedPopup();
        EXPECT_FALSE(popups->FailedPopup->activeSelf());
        EXPECT_FALSE(ui->menuInputDisabled);
        // The cast gives null for any other state, and the assertion then stops the test before
        // Delay is read.
        auto* paused = dynamic_cast<InfinitePausedState*>(game->Gamestate().currentState());
        ASSERT_NE(paused, nullptr);
        EXPECT_FLOAT_EQ(paused->Delay, 4.0f);
    }
}

TEST_F(EndOfLevelPopupTest, NoTooltipIsOpenOnAnEmptyList) {
    // With no tooltip open there is nothing to compare with, so even an empty description must not
    // count as a match.
    EXPECT_FALSE(popups->IsToolTipWithDescAlreadyOpen(""));
    EXPECT_FALSE(popups->IsToolTipWithDescAlreadyOpen("anything"));
}

}  // namespace
