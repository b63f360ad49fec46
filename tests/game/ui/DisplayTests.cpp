// The level animator, the bars, the counters, the busy indicator and the small display components.
#include "game/ui/UIShellFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/World.h>
#include <engine/i18n/Localization.h>
#include <engine/render/Material.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Text.h>
#include <engine/ui/UICircle.h>

#include "flow/LevelManager.h"
#include "ui/DisplayRessource.h"
#include "ui/DynamicPlayerInfo.h"
#include "ui/FadeoutImage.h"
#include "ui/InitWaveShader.h"
#include "ui/LevelAnimator.h"
#include "ui/ProgressIndicator.h"
#include "ui/Progressbar.h"
#include "ui/StarRatingController.h"

using namespace uishell;

namespace {

// Counts the animator's announcements.
struct Announcements {
    // Player and ship events are counted apart, so a test can also prove that the other kind
    // stayed silent.
    int experience = 0, level = 0, finished = 0, shipExperience = 0, shipLevel = 0, shipFinished = 0;
    // The listeners hold a pointer to this object, so it must stay where it is and alive for as
    // long as the hub can raise these events.
    explicit Announcements(EventManager& hub) {
        hub.ExperiecenChanged.AddListener(nullptr,
                                          [this](engine::Object*, const EventArgs&) { ++experience; });
        hub.LevelChanged.AddListener(nullptr, [this](engine::Object*, const EventArgs&) { ++level; });
        hub.PlayerLevelAnimationFinished.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++finished; });
        hub.ShipExperiecenChanged.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++shipExperience; });
        hub.ShipLevelChanged.AddListener(nullptr, [this](engine::Object*, const EventArgs&) { ++shipLevel; });
        hub.ShipLevelAnimationFinished.AddListener(
            nullptr, [this](engine::Object*, const EventArgs&) { ++shipFinished; });
    }
};

class AnimatorTest : public UIShellTest {
protected:
    void SetUp() override {
        UIShellTest::SetUp();
        progressions = ProgressionsManager::Instance();
    }
    // A table where level n starts at n x span.
    void FlatTable(std::int64_t span) {
        // Replaces the whole table. With a span of 50 the levels start at 0, 50, 100 and so on; a
        // span of 0 makes all 50 entries equal.
        progressions->ShipXPLevels.clear();
        for (int i = 0; i < 50; ++i) progressions->ShipXPLevels.push_back(span * i);
    }
    // Runs the animator until it stops; the number of steps taken.
    static int RunToEnd(LevelAnimator& animator) {
        int steps = 0;
        // The cap turns an animation that does not stop into a wrong step count instead of a test
        // that hangs.
        while (animator.running && steps < 100000) {
            animator.UpdateAnimation(0.017f);
            ++steps;
        }
        return steps;
    }
    ProgressionsManager* progressions = nullptr;
};

TEST_F(AnimatorTest, ASpanUnder200AdvancesOnePointAStep) {
    FlatTable(50);
    LevelAnimator animator;
    // From level 0 to level 0, from 0 to 30 points, with 50 points in the first level. The last
    // argument is the kind: 0 is the player, 1 a ship.
    animator.SetupAnimation(0, 0, 0, 30, 50, 0);
    // SetupAnimation only prepares the values; the animator starts running when the event for its
    // kind arrives.
    EventManager::Instance()->OnStartAnimatingXP();
    ASSERT_TRUE(animator.running);
    // A step is the level's span divided by 200, but at least one point. 50 / 200 would come to
    // less than a point, and the animation could stand still without that minimum.
    animator.UpdateAnimation(0.017f);
    EXPECT_EQ(animator.shownExperience, 1);
    // At most one step a frame, however long the frame.
    animator.UpdateAnimation(1.0f);
    EXPECT_EQ(animator.shownExperience, 2);
    EXPECT_NEAR(animator.GetLevelProgress(), 2.0f / 50.0f, 1e-6f);
}

TEST_F(AnimatorTest, TwoLevelUpsAnimateTwoLevelsAndFinishOnce) {
    FlatTable(1000);
    Announcements seen(*EventManager::Instance());
    LevelAnimator animator;
    animator.SetupAnimation(3, 5, 500, 200, 1000, 0);
    EventManager::Instance()->OnStartAnimatingXP();
    const int steps = RunToEnd(animator);
    // One announcement for each level passed, 3 to 4 and 4 to 5, while the end is announced once
    // for the whole run.
    EXPECT_EQ(seen.level, 2);
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(animator.shownLevel, 5);
    // 5 a step (1000 / 200): 100 steps to end level 3, 200 for level 4, 40 into level 5, one to stop.
    EXPECT_EQ(steps, 100 + 200 + 40 + 1);
    EXPECT_EQ(animator.shownExperience, 200);
    EXPECT_EQ(seen.shipLevel + seen.shipExperience + seen.shipFinished, 0);
}

TEST_F(AnimatorTest, EachAnimatorListensOnlyToItsOwnKind) {
    FlatTable(100);
    LevelAnimator ship;
    ship.SetupAnimation(0, 1, 0, 0, 100, 1);
    // Kind 7 is neither player nor ship, so neither start event may set this animator running.
    LevelAnimator other;
    other.SetupAnimation(0, 1, 0, 0, 100, 7);
    EventManager::Instance()->OnStartAnimatingXP();
    EXPECT_FALSE(ship.running);
    EventManager::Instance()->OnStartAnimatingShipXP();
    EXPECT_TRUE(ship.running);
    EXPECT_FALSE(other.running);
    // Attached after both start events, so it records just what the ship's run announces.
    Announcements seen(*EventManager::Instance());
    RunToEnd(ship);
    EXPECT_EQ(seen.shipLevel, 1);
    EXPECT_EQ(seen.shipFinished, 1);
    EXPECT_EQ(seen.level + seen.experience + seen.finished, 0);
}

TEST_F(AnimatorTest, PlayerExperienceLevelsUpByTheFirstSpanAndDrivesTheBar) {
    FlatTable(1000);
    // With 1000 points a level, 3500 points give three levels and leave 500, half of the next one.
    // The total keeps the full 3500.
    players->AddExperience(3500);
    EXPECT_EQ(data->gameData->CurrentPlayerLevel(), 3);
    EXPECT_EQ(data->gameData->CurrentLevelPlayerExperience(), 500);
    EXPECT_EQ(data->gameData->TotalPlayerExperience(), 3500);
    EXPECT_NEAR(players->GetExperienceProgressNormalized(), 0.5f, 1e-6f);
    // A table that does not grow gains no levels (and never loops).
    FlatTable(0);
    players->AddExperience(10);
    EXPECT_EQ(data->gameData->CurrentPlayerLevel(), 3);
    // With a span of zero the progress is reported as 0 instead of being divided by it.
    EXPECT_EQ(players->GetExperienceProgressNormalized(), 0.0f);
}

TEST_F(UIShellTest, TheGoldAndEnergyCountersFollowTheCollectables) {
    collectables->AddItemOfType(CollectableType::Gold, 35);
    collectables->AddItemOfType(CollectableType::Energy, 7);
    engine::Runtime::RunFrames(1, kFrame);
    std::vector<std::string> shown;
    for (DisplayRessource* d : engine::FindObjectsOfType<DisplayRessource>())
        shown.push_back(d->RessourceText->text());
    // The order in which the counters are found does not matter here. Sorted as text, 35 comes
    // before 7, because the first characters decide.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"35", "7"}));
}

TEST_F(UIShellTest, ThePlayerInfoShowsTheGoalLineAndTheStage) {
    engine::GameObject* managers = engine::GameObject::Create("Level");
    auto* levels = managers->AddComponent<LevelManager>();
    data->gameData->SetInfiniteLevelIndex(4);
    auto* info = engine::FindObjectOfType<DynamicPlayerInfo>();
    ASSERT_NE(info, nullptr);
    struct Case {
        LevelCompletionGoal goal;
        bool reached;
        const char* inner;  // what "$d" became
        bool shown;
    };
    levels->DestroyedEnemiesinStream = 12;
    levels->TotalEnemiesInStream = 20;
    // 7.25 lies exactly between two values of one decimal place, and the text expected below is
    // 7.2. Once the goal is reached the line shows 0.0s, whatever this field holds.
    levels->SurviveDefendDuration = 7.25f;
    const Case cases[] = {
        {LevelCompletionGoal::DestroyEnemies, false, "<color=red>12</color>/20", true},
        {LevelCompletionGoal::DestroyEnemies, true, "<color=green>12</color>/20", true},
        {LevelCompletionGoal::Survive, false, "<color=red>7.2s</color>", true},
        {LevelCompletionGoal::Survive, true, "<color=green>0.0s</color>", true},
        {LevelCompletionGoal::None, false, "", false},
    };
    for (const Case& c : cases) {
        levels->currentCompletionGoal = c.goal;
        levels->LevelCompletionGoalReached = c.reached;
        // The event alone refreshes the display; no frame is run between changing the level's
        // values and reading the texts.
        EventManager::Instance()->OnUpdatePlayerInfo();
        const std::string phrase =
            c.goal == LevelCompletionGoal::DestroyEnemies ? info->EnemiesGoalPhrase : info->SurviveGoalPhrase;
        // Built from the component's own phrase and the current translation, so the test checks
        // what replaces the placeholder and not the wording around it. Without a goal the line
        // must be empty.
        const std::string expected = c.goal == LevelCompletionGoal::None
                                         ? ""
                                         : engine::Localization::ReplacePlaceholder(
                                               engine::Localization::Translate(phrase), "$d", c.inner);
        EXPECT_EQ(info->EnemyCount->text(), expected);
        EXPECT_EQ(info->completeToggle->isOn(), c.reached);
        // The info block is hidden when there is no goal, yet the stage number below is still kept
        // up to date.
        EXPECT_EQ(info->EndlessInfo->activeSelf(), c.shown);
        EXPECT_EQ(info->playerProgressionLevel->text(), "4");
    }
}

TEST(ProgressbarFill, AnEndOfZeroFillsNothing) {
    EXPECT_FLOAT_EQ(Progressbar::Fraction(3, 4), 0.75f);
    // 5 of 0 would be a division by zero; the bar has to stay empty instead.
    EXPECT_FLOAT_EQ(Progressbar::Fraction(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(Progressbar::Fraction(0, -2), 0.0f);
}

class BarTest : public UIShellTest {
protected:
    engine::RectTransform* Segment(engine::GameObject& parent, const char* name) {
        auto* rect =
            engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::RectTransform>();
        // Stretched over the parent with zero offsets, so the anchors alone place the edges and
        // can be read as fractions of the bar.
        rect->SetAnchorsAndOffsets({0, 0}, {1, 1}, {0, 0}, {0, 0});
        return rect;
    }
};

TEST_F(BarTest, ASegmentBarFlashesWhenTheSelectionDoesNotFit) {
    engine::GameObject* go = engine::GameObject::Create("Bar", &Layer(UILayers::UIMain));
    go->AddComponent<engine::RectTransform>();
    auto* bar = go->AddComponent<SegmentBar>();
    // The three segments share their borders: the first ends where the second begins, and the
    // third begins where the second ends. Moving one border therefore means changing anchors on
    // two segments.
    bar->Segment1 = Segment(*go, "Used");
    bar->Segment2 = Segment(*go, "Selected");
    bar->Segment3 = Segment(*go, "Rest");
    bar->selectedImage = bar->Segment2->gameObject().AddComponent<engine::Image>();
    bar->selectedImage->color = engine::Color(1, 0, 0, 1);
    bar->requirementText = Segment(*go, "Text")->gameObject().AddComponent<engine::Text>();
    struct Case {
        float total, used, selected;
        float usedEnd, selectedEnd;
        bool flashing;
    };
    // Both ends are fractions of the total, capped at 0.985. 4 used and 2 selected of 10 end at
    // 0.4 and 0.6. 8 and 5 make 1.3, so the second end is capped and the bar flashes. 12 used
    // overflows even with nothing selected.
    const Case cases[] = {
        {10, 4, 2, 0.4f, 0.6f, false},
        {10, 8, 5, 0.8f, 0.985f, true},
        {10, 12, 0, 0.985f, 0.985f, true},
        // A total of 0 is read as a tiny one: no division by zero, and anything selected overflows.
        {0, 0, 1, 0.0f, 0.985f, true},
    };
    for (const Case& c : cases) {
        bar->totalAmount = c.total;
        bar->amountUsed = c.used;
        bar->amountSelected = c.selected;
        bar->UpdateSegmentSize();
        EXPECT_NEAR(bar->usedFraction(), c.usedEnd, 1e-4f);
        EXPECT_NEAR(bar->selectedEnd(), c.selectedEnd, 1e-4f);
        EXPECT_NEAR(bar->Segment1->anchorMax().x, c.usedEnd, 1e-4f);
        EXPECT_NEAR(bar->Segment2->anchorMin().x, c.usedEnd, 1e-4f);
        EXPECT_NEAR(bar->Segment3->anchorMin().x, c.selectedEnd, 1e-4f);
        EXPECT_EQ(bar->selectedSegmentisFalshing, c.flashing)
            << c.total << " " << c.used << " " << c.selected;
    }
    // Flashing: the alpha follows cos of a phase that grows 0.1 a frame, and the text takes the colour.
    engine::Runtime::RunFrames(11, kFrame);
    EXPECT_LT(bar->selectedImage->color.a, 0.9f);
    // The text has taken the red of selectedImage, set above, which tells the player that the
    // requirement is not met.
    EXPECT_FLOAT_EQ(bar->requirementText->color.r, 1.0f);
    EXPECT_FLOAT_EQ(bar->requirementText->color.g, 0.0f);
    // 1 used and 1 selected of 10 fit again, so flashing ends. After one more frame the image is
    // back at its resting alpha of 0.6 and the text at white.
    bar->totalAmount = 10;
    bar->amountUsed = 1;
    bar->amountSelected = 1;
    bar->UpdateSegmentSize();
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FLOAT_EQ(bar->selectedImage->color.a, 0.6f);
    EXPECT_EQ(bar->requirementText->color, engine::Color::white);
}

TEST_F(BarTest, ASegmentBarWithoutItsFirstSegmentLogs) {
    auto* bar = engine::GameObject::Create("Bar", &Layer(UILayers::UIMain))->AddComponent<SegmentBar>();
    engine::ScopedLogCapture log(true);
    // No segment has been assigned, so the update must report an error instead of reaching through
    // an empty pointer.
    bar->UpdateSegmentSize();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "asdfasdfasdf"));
}

TEST_F(UIShellTest, ABusyIndicatorRequestLastsOneFrame) {
    ProgressIndicator* indicator = ui->ProgressIndicator.get();
    ASSERT_NE(indicator, nullptr);
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(indicator->ProgressCircle->enabled());
    // A request counts for a single frame, so a caller that stays busy has to repeat it each
    // frame. The indicator then vanishes by itself when the requests stop.
    ui->ShowProgressIndicator();
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_TRUE(indicator->ProgressCircle->enabled());
    EXPECT_TRUE(indicator->Background->enabled());
    engine::Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(indicator->ProgressCircle->enabled());
    // This switch holds the indicator on without requests. Three frames are run because one alone
    // could not be told from a single request.
    indicator->ProgressBarEnabled = true;
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_TRUE(indicator->ProgressCircle->enabled());
}

TEST(StarRatings, StarsFillLeftToRight) {
    // A plain TEST has no fixture, so it resets the Runtime itself at both ends.
    engine::Runtime::Reset();
    struct Case {
        float rating;
        float fills[5];
    };
    // Each star shows the rating less the number of stars to its left, held between 0 and 1. For
    // 2.5 the third star gets 2.5 - 2 = 0.5, and 9 simply fills all five.
    const Case cases[] = {
        {2.5f, {1, 1, 0.5f, 0, 0}}, {0.0f, {0, 0, 0, 0, 0}}, {0.7f, {0.7f, 0, 0, 0, 0}},
        {4.6f, {1, 1, 1, 1, 0.6f}}, {9.0f, {1, 1, 1, 1, 1}},
    };
    engine::GameObject* go = engine::GameObject::Create("Stars");
    auto* stars = go->AddComponent<StarRatingController>();
    for (auto& star : stars->Stars) {
        star = engine::GameObject::Create("Star", &go->transform())->AddComponent<engine::Image>();
        star->type = engine::Image::Type::Filled;
    }
    for (const Case& c : cases) {
        stars->SetStarRating(c.rating);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(stars->Stars[i]->fillAmount(), c.fills[i], 1e-5f) << c.rating;
    }

    auto* icon = go->AddComponent<IconStarRating>();
    for (auto& s : icon->Stars) s = engine::GameObject::Create("Icon", &go->transform());
    // Here one icon stands for the whole rating: a count of 3 shows the icon at index 2 and hides
    // the others. 0, 6 and -1 match no icon, so all five are hidden.
    for (int count : {0, 1, 3, 5, 6, -1}) {
        icon->SetStars(count);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(icon->Stars[i]->activeSelf(), i == count - 1) << count;
    }

    auto* enter = go->AddComponent<EnterStarRatingController>();
    enter->StarEmptySprite = engine::Sprites::Get("icon_energy");
    enter->StarFilledSprite = engine::Sprites::Get("icon_star");
    // Were both sprites missing, the comparisons below would hold between empty values and prove
    // nothing.
    ASSERT_TRUE(enter->StarEmptySprite && enter->StarFilledSprite);
    for (auto& s : enter->StarImages)
        s = engine::GameObject::Create("Enter", &go->transform())->AddComponent<engine::Image>();
    // Clicking the third star sets the rating to 3 and fills the first three images, leaving the
    // last two empty.
    enter->Star3Clicked();
    EXPECT_EQ(enter->EnteredRating, 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(enter->StarImages[i]->sprite, i < 3 ? enter->StarFilledSprite : enter->StarEmptySprite);
    engine::Runtime::Reset();
}

TEST(Fadeouts, ACanvasFadeStepsDownAndADisabledOneDropsToZero) {
    engine::Runtime::Reset();
    engine::GameObject* go = engine::GameObject::Create("Banner");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* fade = go->AddComponent<FadeoutCanvas>();
    fade->targetCanvas = group;
    fade->FadeoutAfterTime(0.5f);
    // 25 frames of 1/60 second are about 0.42 seconds, short of the delay of 0.5. The 17 frames
    // after them bring the time to 0.7, about 0.2 seconds into the fade.
    engine::Runtime::RunFrames(25, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "still in the delay";
    engine::Runtime::RunFrames(17, 1.0 / 60.0);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_GT(group->alpha, 0.5f);
    // Disabling the component in mid-fade must not leave the canvas half visible, so alpha drops
    // to 0 at once, without another frame.
    fade->SetEnabled(false);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    engine::GameObject* imageObject = engine::GameObject::Create("Flash");
    auto* image = imageObject->AddComponent<engine::Image>();
    auto* imageFade = imageObject->AddComponent<FadeoutImage>();
    imageFade->TargetImage = image;
    // No delay this time, so 90 frames, 1.5 seconds, are enough for the whole fade.
    imageFade->FadeoutAfterTime(0.0f);
    engine::Runtime::RunFrames(90, 1.0 / 60.0);
    // About one second for the whole fade; what is left is at most one step, and the object is off.
    EXPECT_FALSE(imageObject->activeSelf());
    EXPECT_LE(image->color.a, 0.05f + 1e-4f);
    EXPECT_GT(image->color.a, 0.0f);
    engine::Runtime::Reset();
}

TEST_F(UIShellTest, ShaderLooksFollowTheGraphicsQuality) {
    struct Case {
        int quality;
        bool enabled;
        float waveSpeed, waveStrength, scroll, distort;
    };
    // Quality 0 and anything below it switch the circle off. At 1 it is drawn, but with all the
    // effect values at 0; at 2 the wave, scroll and distortion get their values.
    const Case cases[] = {{0, false, 0, 0, 0, 0},
                          {-3, false, 0, 0, 0, 0},
                          {1, true, 0, 0, 0, 0},
                          {2, true, 8, 25, -0.5f, 1.25f}};
    for (const Case& c : cases) {
        data->gameData->SetGraphicQuality(c.quality);
        engine::GameObject* go = engine::GameObject::Create("Glow", &Layer(UILayers::UIMain));
        // The object is activated after the quality is set and the components are added, so each
        // of them sets itself up for the quality of this case.
        go->SetActive(false);
        auto* circle = go->AddComponent<engine::UICircle>();
        go->AddComponent<InitWaveShader>();
        go->AddComponent<InitScrollShader>();
        go->AddComponent<InitDistortionShader>();
        go->SetActive(true);
        EXPECT_EQ(circle->enabled(), c.enabled) << c.quality;
        if (!c.enabled) continue;
        // The three components write to the same material, each its own properties, so one
        // material is enough to check them all.
        const engine::Material& m = *circle->material();
        EXPECT_FLOAT_EQ(m.GetFloat("_WaveAmount"), 0.0f);
        EXPECT_FLOAT_EQ(m.GetFloat("_WaveSpeed"), c.waveSpeed);
        EXPECT_FLOAT_EQ(m.GetFloat("_WaveStrength"), c.waveStrength);
        EXPECT_FLOAT_EQ(m.GetFloat("_TextureScrollYSpeed"), c.scroll);
        EXPECT_FLOAT_EQ(m.GetFloat("_DistortAmount"), c.distort);
    }
}

}  // namespace
