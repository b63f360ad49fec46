/*
 * Drives the Animation and Animator components through simulated frames and checks the resulting
 * lid angle, events and end reports. Each test builds on a fresh crate with a child lid, adds
 * clips made by LidClip, and advances time only through Runtime::RunFrames. As the curve is
 * linear, an expected angle follows directly from the number of frames run.
 */
#include <engine/animation/Animation.h>
#include <engine/animation/Animator.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A quarter is exact in binary floating point, so four steps add up to exactly 1.0 and land on the
// clip's end without rounding.
constexpr double kStep = 0.25;

// A lid on a hinge child that opens from 0 to 90 degrees about x over one second.
AnimationClip LidClip(const std::string& name, std::vector<std::string>* log = nullptr) {
    AnimationClip clip;
    clip.name = name;
    AnimationBinding b;
    // Has to match the name of the child created in SetUp, since the clip is played from the
    // crate.
    b.path = "Lid";
    b.channel = TransformChannel::LocalEulerX;
    // The angle is 80 times the clip time: 20 degrees per frame, 40 after two frames, 80 after
    // four.
    b.curve = AnimationCurve::Linear(0, 0, 1, 80);
    clip.bindings.push_back(b);
    // The event keeps the raw log pointer, so the vector must outlive playback; the name is copied
    // into the closure.
    if (log) clip.events.push_back({1.0f, [log, name] { log->push_back(name + " end"); }});
    return clip;
}

// Resets the runtime before and after each test so that no object carries over. The two pointers
// are never deleted here and must not be used after a reset.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        crate_ = GameObject::Create("crate");
        lid_ = GameObject::Create("Lid", &crate_->transform());
    }
    void TearDown() override { Runtime::Reset(); }
    float LidAngle() const { return lid_->transform().localEulerAngles().x; }

    GameObject* crate_ = nullptr;
    GameObject* lid_ = nullptr;
};

}  // namespace

TEST_F(AnimationTest, AClipPlaysForwardToItsEndAndStops) {
    std::vector<std::string> log;
    auto* anim = crate_->AddComponent<Animation>();
    // Leaves Play as the only thing that starts the clip, so the frame count begins at a known
    // time.
    anim->playAutomatically = false;
    anim->AddClip(LidClip("Crate_Open", &log));
    ASSERT_TRUE(anim->Play("Crate_Open"));
    Runtime::RunFrames(2, kStep);
    EXPECT_NEAR(LidAngle(), 40.0f, 1e-3f);
    // Five frames make 1.25 seconds, one frame past the end. The angle holds at 80 and the end
    // event is logged once, not again in the extra frame.
    Runtime::RunFrames(3, kStep);
    EXPECT_NEAR(LidAngle(), 80.0f, 1e-3f);
    EXPECT_FALSE(anim->IsPlaying("Crate_Open"));
    EXPECT_EQ(log, std::vector<std::string>{"Crate_Open end"});
}

TEST_F(AnimationTest, ANegativeSpeedPlaysBackToTheClosedPose) {
    auto* anim = crate_->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(LidClip("Crate_Open"));
    anim->Play("Crate_Open");
    Runtime::RunFrames(4, kStep);
    ASSERT_NEAR(LidAngle(), 80.0f, 1e-3f);
    // Reset of the reward screen: speed -1 at time 0 puts the lid back closed.
    AnimationState* state = anim->GetState("Crate_Open");
    ASSERT_NE(state, nullptr);
    state->speed = -1.0f;
    state->time = 0.0f;
    // Sample applies the state's time to the pose at once, so the lid reads 0 without a frame
    // being run.
    anim->Sample("Crate_Open");
    EXPECT_NEAR(LidAngle(), 0.0f, 1e-3f);
    // Playing it backwards from the end closes the lid over the clip's length.
    state->time = 1.0f;
    anim->Play("Crate_Open");
    Runtime::RunFrames(1, kStep);
    // One step back from time 1 gives 0.75, and 0.75 times 80 is 60. The next four frames would
    // pass below zero, so playback stops at 0.
    EXPECT_NEAR(LidAngle(), 60.0f, 1e-3f);
    Runtime::RunFrames(4, kStep);
    EXPECT_NEAR(LidAngle(), 0.0f, 1e-3f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirst) {
    auto* anim = crate_->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(LidClip("Crate_Open"));
    AnimationClip close = LidClip("Crate_Close");
    // Runs from 80 down to 0, so one frame into this clip the lid is at 80 - 20 = 60.
    close.bindings[0].curve = AnimationCurve::Linear(0, 80, 1, 0);
    anim->AddClip(close);
    anim->Play("Crate_Open");
    Runtime::RunFrames(2, kStep);
    anim->Play("Crate_Close");
    EXPECT_FALSE(anim->IsPlaying("Crate_Open"));
    Runtime::RunFrames(1, kStep);
    EXPECT_NEAR(LidAngle(), 60.0f, 1e-3f);
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedWithOneWarning) {
    auto* anim = crate_->AddComponent<Animation>();
    ScopedLogCapture log(true);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_EQ(anim->GetState("Missing"), nullptr);
    // Two refused plays and a failed lookup together leave a single warning, which must quote the
    // clip's name.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Missing\""));
}

TEST_F(AnimationTest, AnimatorFlagStartsTheFadeOutWhoseEndCallsBack) {
    int completions = 0;
    auto* animator = crate_->AddComponent<Animator>();
    AnimatorStateDefinition idle;
    idle.name = "Idle";
    idle.clip = LidClip("Idle");
    idle.loop = true;
    idle.transitions.push_back({"FadeOut", AnimatorTransition::Condition::BoolEquals, "FadeOut", true});
    AnimatorStateDefinition fade;
    fade.name = "FadeOut";
    fade.clip = LidClip("FadeOut");
    // Makes the state last two seconds although the curve's last key is at one; the event below
    // sits exactly on that new end.
    fade.clip.length = 2.0f;
    fade.clip.events.push_back({2.0f, [&] { ++completions; }});
    animator->AddState(fade);
    animator->AddState(idle);
    // The fade state was added first, so the starting state is named explicitly.
    animator->SetDefaultState("Idle");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");

    // Two seconds of a one-second looping clip: the state must neither end nor leave Idle while
    // the flag is unset.
    Runtime::RunFrames(8, kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(completions, 0);
    animator->SetBool("FadeOut", true);
    Runtime::RunFrames(1, kStep);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "FadeOut");
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // The frame that takes the transition also advances the new state: 0.25 of 2 seconds is 0.125.
    // Six more frames reach 1.75, still short of the event; the next reaches 2.0 and fires it. The
    // last eight show that it does not repeat.
    EXPECT_NEAR(info.normalizedTime, 0.125f, 1e-5f);
    Runtime::RunFrames(6, kStep);
    EXPECT_EQ(completions, 0);
    Runtime::RunFrames(1, kStep);
    EXPECT_EQ(completions, 1);
    Runtime::RunFrames(8, kStep);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ADisabledAnimatorHoldsAndReEnablingPlaysFromTheStart) {
    std::vector<std::string> ends;
    auto* animator = crate_->AddComponent<Animator>();
    AnimatorStateDefinition flash;
    flash.name = "Flash";
    flash.clip = LidClip("Flash");
    animator->AddState(flash);
    animator->OnStateEnd = [&](const std::string& s) { ends.push_back(s); };
    // Disabled before any frame has run, so the two frames that follow must not advance the state
    // or report an end.
    animator->SetEnabled(false);
    Runtime::RunFrames(2, kStep);
    EXPECT_TRUE(ends.empty());
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.0f);
    Runtime::RunFrames(4, kStep);
    EXPECT_EQ(ends, std::vector<std::string>{"Flash"});
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    Runtime::RunFrames(2, kStep);
    // Flash had already ended at 80. Reading 40 two frames after re-enabling shows that it
    // restarted from 0; two more frames bring the second end report.
    EXPECT_NEAR(LidAngle(), 40.0f, 1e-3f);
    Runtime::RunFrames(2, kStep);
    EXPECT_EQ(ends.size(), 2u);
}

// An event may reshape the component it fires on: adding a clip moves the clip list, and re-adding the
// playing clip's name swaps its events out from under the walk that is firing them.
TEST_F(AnimationTest, AnEventThatAddsOrReplacesClipsLeavesPlaybackIntact) {
    struct Case {
        const char* what;
        const char* addedName;
    };
    const Case cases[] = {{"adds a new clip", "Crate_Idle"}, {"replaces the playing clip", "Crate_Open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case resets the runtime itself and fetches
        // new pointers, the old ones being invalid by then.
        Runtime::Reset();
        crate_ = GameObject::Create("crate");
        lid_ = GameObject::Create("Lid", &crate_->transform());
        auto* anim = crate_->AddComponent<Animation>();
        anim->playAutomatically = false;
        int fired = 0;
        AnimationClip open = LidClip("Crate_Open");
        const std::string added = c.addedName;
        open.events.push_back({1.0f, [anim, added, &fired] {
                                   ++fired;
                                   AnimationClip extra = LidClip(added);
                                   // Gives the added clip an event list different from the playing
                                   // one. This event does not touch `fired`, so the expected count
                                   // of 2 comes only from the two original events.
                                   extra.events.push_back({0.5f, [] {}});
                                   anim->AddClip(extra, added);
                               }});
        // A second event at the same time: it must still be reached after the first reshaped the list.
        open.events.push_back({1.0f, [&fired] { ++fired; }});
        anim->AddClip(open);
        ASSERT_TRUE(anim->Play("Crate_Open"));
        // The fourth frame reaches the end: the events fire and the clip must stop in that same frame.
        Runtime::RunFrames(4, kStep);
        EXPECT_EQ(fired, 2);
        EXPECT_NEAR(LidAngle(), 80.0f, 1e-3f);
        EXPECT_FALSE(anim->IsPlaying("Crate_Open"));
    }
}

TEST_F(AnimationTest, AnAnimatorEventThatAddsAStateStillReportsTheEnd) {
    std::vector<std::string> ends;
    auto* animator = crate_->AddComponent<Animator>();
    AnimatorStateDefinition flash;
    flash.name = "Flash";
    flash.clip = LidClip("Flash");
    // Fires at the clip's end, so the state list grows just before the end is reported. The report
    // must still name Flash, once, and the added state must not start by itself.
    flash.clip.events.push_back({1.0f, [animator] {
                                     AnimatorStateDefinition later;
                                     later.name = "Later";
                                     later.clip = LidClip("Later");
                                     animator->AddState(later);
                                 }});
    animator->AddState(flash);
    animator->OnStateEnd = [&](const std::string& s) { ends.push_back(s); };
    // The end is reached on the fourth frame's update of the animator (its first update enters the state).
    Runtime::RunFrames(5, kStep);
    EXPECT_EQ(ends, std::vector<std::string>{"Flash"});
    EXPECT_NEAR(LidAngle(), 80.0f, 1e-3f);
}
