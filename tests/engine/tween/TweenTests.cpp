/*
 * Exercises easing curves, single tweens and sequences by running frames of fixed length and
 * comparing values with hand-computed ones. A tween is made through the Tweens functions, shaped
 * by chained setters, and then moves only when frames run, while its handle can pause, rewind or
 * kill it at once. Callbacks write to locals of the test, so those locals must outlive the tween.
 * The fixture resets the runtime around every test, which also clears tweens that would never end.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/tween/Tweens.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every frame is exactly a quarter second, so tween times land on exact binary fractions.
constexpr double kStep = 0.25;

class TweenTest : public ::testing::Test {
protected:
    // The reset comes before the creation so that the object belongs to the fresh runtime.
    void SetUp() override {
        Runtime::Reset();
        object_ = GameObject::Create("tweened");
    }
    void TearDown() override { Runtime::Reset(); }

    Transform& transform() { return object_->transform(); }
    static void Frames(int n) { Runtime::RunFrames(n, kStep); }

    // Not owned here. A test that destroys the object sets this to null, since transform() would
    // otherwise follow a dangling pointer.
    GameObject* object_ = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

TEST(EaseTest, CurvesMatchTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Several rows mirror each other: OutCubic gives 0.875 at 0.5, which is 1 minus the 0.125 of
    // InCubic, and InBounce gives 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InBack, 0.5f, -0.0876975f},  // overshoots below the start
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::Flash, 0.5f, 0.5f},
        {Ease::Flash, 0.25f, 0.1464466f},   {Ease::InFlash, 0.5f, 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveLandsExactlyOnItsEnds) {
    // The loop walks the enum by number up to InFlash, so it relies on consecutive values from
    // zero, and an ease placed after InFlash would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InFlash); ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The ends are compared exactly, and times outside 0 to 1 are clamped. Plain formulas can
        // miss this: the usual OutExpo, 1 - 2^(-10t), gives about 0.99902 at 1, so a tween would
        // stop just short of its target.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -2.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 3.0f), 1.0f);
        // Authored data names eases; every name must read back as the same curve.
        ASSERT_TRUE(EaseFromName(EaseName(ease)).has_value());
        EXPECT_EQ(*EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
}

TEST_F(TweenTest, LoopsFollowTheirTypeOnAFixedClock) {
    struct Sample {
        int frames;  // total frames of 0.25 s run when the value is read
        float value;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<Sample> samples;
        bool completes;  // after the last sample
        Ease ease = Ease::Linear;
    };
    // Each loop lasts 1 s, or four frames, and covers 0 to 10. For example, 17 frames are 4.25
    // loops: endless incremental reads 4 * 10 + 2.5 = 42.5, while endless yoyo is a quarter into a
    // forward pass and reads 2.5. After an even number of yoyo passes the value is back at 0.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {{2, 5.0f}, {4, 10.0f}}, true},
        {"restart twice", 2, LoopType::Restart, {{2, 5.0f}, {5, 2.5f}, {8, 10.0f}}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {{3, 7.5f}, {5, 7.5f}, {7, 2.5f}, {8, 0.0f}}, true},
        {"incremental three times", 3, LoopType::Incremental, {{2, 5.0f}, {6, 15.0f}, {12, 30.0f}}, true},
        {"endless yoyo", -1, LoopType::Yoyo, {{14, 5.0f}, {17, 2.5f}, {40, 0.0f}}, false},
        {"endless incremental", -1, LoopType::Incremental, {{17, 42.5f}}, false},
        {"endless restart", -1, LoopType::Restart, {{41, 2.5f}}, false},
        // Going back, a yoyo retraces the same curve: InQuad at 0.75 of the way, not 1 - InQuad(0.25).
        {"yoyo eased", 2, LoopType::Yoyo, {{2, 2.5f}, {5, 5.625f}, {8, 0.0f}}, true, Ease::InQuad},
        // The second loop starts from the first one's end: 10 + OutQuad(0.5) * 10.
        {"incremental eased", 2, LoopType::Incremental, {{6, 17.5f}}, false, Ease::OutQuad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's tween before this one starts. An endless tween would otherwise
        // go on calling a lambda that refers to locals of a finished iteration.
        Runtime::Reset();
        // Outside the tweened range, so a callback that never ran cannot pass for a value of 0.
        float value = -1.0f;
        int completions = 0;
        Tween t = Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
        int ran = 0;
        for (const Sample& s : c.samples) {
            // Sample frames are totals, so only the difference is run; the samples of a case must
            // therefore be in ascending order.
            Frames(s.frames - ran);
            ran = s.frames;
            EXPECT_NEAR(value, s.value, 1e-4f) << "after " << s.frames << " frames";
        }
        // One frame past the last sample shows whether the tween has gone. The eased incremental
        // case has two loops yet counts as not completed, because it is then at 7 frames, 1.75 s
        // of its 2 s.
        Frames(1);
        EXPECT_EQ(t.IsActive(), !c.completes);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
    }
}

TEST_F(TweenTest, StepCompleteFiresOncePerLoopEvenWhenAFrameSpansSeveralLoops) {
    int steps = 0;
    int completions = 0;
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {})
        .SetLoops(5, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] {
            // The last loop's step callback comes before the completion.
            EXPECT_EQ(steps, 5);
            ++completions;
        });
    Frames(1);  // 0.25 s: two whole loops
    // Loops end at 0.1 s and 0.2 s, both inside this one frame, so the callback has to run once
    // for each rather than once per frame.
    EXPECT_EQ(steps, 2);
    // This reaches 0.75 s, past the 0.5 s that five loops take. The three remaining callbacks run
    // and no further ones follow, although the time would cover seven loops.
    Frames(2);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheDelayEnds) {
    transform().SetPosition({0, 0, 0});
    Tween t = Tweens::Move(transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    // Moved by someone else while the tween waits: the tween starts from here.
    transform().SetPosition({2, 0, 0});
    // The delay ends exactly here, at 0.5 s, so the tween is at its start and the position is
    // still the one set from outside.
    Frames(1);
    ExpectNear(transform().position(), {2, 0, 0});
    // Halfway from 2 to 10 is 6. Had the start been taken when the tween was made, this would read
    // 5.
    Frames(2);
    ExpectNear(transform().position(), {6, 0, 0});
    Frames(2);
    ExpectNear(transform().position(), {10, 0, 0});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    // Half speed for 0.5 s gives the scaled tween 0.25 s. At scale 0 it stands still, while the
    // unscaled one goes on to its end.
    Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_NEAR(scaled, 0.25f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_NEAR(scaled, 0.25f, 1e-5f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-5f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    Tween plain = Tweens::LocalMove(transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Frames(2);
    plain.Kill();
    // Time enough for the tween to have finished, had the kill not held it at 4, halfway to 8.
    Frames(4);
    ExpectNear(transform().localPosition(), {4, 0, 0});
    EXPECT_FALSE(plain.IsActive());
    EXPECT_EQ(completions, 0);

    Tween completed = Tweens::Scale(transform(), 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(1);
    // The jump to the end and the completion callback both happen inside this call; the checks
    // that follow run no frame first.
    completed.Kill(true);
    ExpectNear(transform().localScale(), {3, 3, 3});
    EXPECT_EQ(completions, 1);
    Frames(4);
    EXPECT_EQ(completions, 1);
    // A handle to a removed tween is inert.
    completed.Kill(true);
    completed.Rewind();
    EXPECT_EQ(completions, 1);
    ExpectNear(transform().localScale(), {3, 3, 3});
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatObjectsTweens) {
    GameObject* other = GameObject::Create("other");
    Tween a = Tweens::Move(transform(), {1, 1, 1}, 1.0f);
    Tween b = Tweens::Scale(transform(), 2.0f, 1.0f);
    Tween c = Tweens::Move(other->transform(), {5, 5, 5}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(transform()));
    // Returns how many tweens were stopped. Matching is by the target transform, whatever property
    // is tweened, so the move and the scale both count and the other object's move does not.
    EXPECT_EQ(Tweens::KillTweensOf(transform()), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(transform()));
    Frames(8);
    // No frame ran before the kill, so the stopped move never wrote anything and the position is
    // still the origin.
    ExpectNear(transform().position(), {0, 0, 0});
    ExpectNear(other->transform().position(), {5, 5, 5});
}

TEST_F(TweenTest, RewindPutsTheStartValueBackAndPauses) {
    transform().SetPosition({1, 0, 0});
    Tween t = Tweens::Move(transform(), {9, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(transform().position(), {5, 0, 0});
    // Rewinding writes the start value immediately, without a frame, and leaves the tween alive
    // but paused, so it needs Play before it moves again.
    t.Rewind();
    ExpectNear(transform().position(), {1, 0, 0});
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    ExpectNear(transform().position(), {1, 0, 0});
    t.Play();
    Frames(1);
    // Time restarted from zero: one frame is a quarter of the way from 1 to 9, which is 3.
    ExpectNear(transform().position(), {3, 0, 0});
}

TEST_F(TweenTest, RewindAndKillOfAnEndlessIncrementalSpinRestoresTheStartRotation) {
    transform().SetEulerAngles({0, 30, 0});
    // An endless even spin about y, one turn a second, as the ship previews use.
    Tween spin = Tweens::Rotate(transform(), {0, 390, 0}, 1.0f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    // The target is 360 degrees past the start, so each loop adds a full turn. After 2.25 loops
    // the angle is 30 + 810 = 840, which reads as 120 within one turn.
    Frames(9);  // two and a quarter turns
    EXPECT_NEAR(transform().eulerAngles().y, 120.0f, 1e-2f);
    // The rewind must come before the kill: a killed handle is inert, so in the other order the
    // object would keep its angle of 120.
    spin.Rewind();
    spin.Kill();
    EXPECT_NEAR(transform().eulerAngles().y, 30.0f, 1e-2f);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360FollowsTheAngles) {
    GameObject* other = GameObject::Create("other");
    Tweens::Rotate(transform(), {0, 0, 270}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
    Tweens::Rotate(other->transform(), {0, 0, 270}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(2);
    // The short way to 270 is 90 degrees backwards; the long way passes 135.
    EXPECT_NEAR(transform().eulerAngles().z, 315.0f, 1e-2f);
    EXPECT_NEAR(other->transform().eulerAngles().z, 135.0f, 1e-2f);
    // Both modes finish in the same orientation, so only the halfway readings above tell them
    // apart.
    Frames(2);
    EXPECT_NEAR(transform().eulerAngles().z, 270.0f, 1e-2f);
    EXPECT_NEAR(other->transform().eulerAngles().z, 270.0f, 1e-2f);
}

TEST_F(TweenTest, RelativeRotationAddsToTheStartAngles) {
    transform().SetEulerAngles({0, 0, 10});
    // SetRelative makes the 45 an offset from the start angle, giving 10 + 45 = 55; as an absolute
    // target the result would be 45.
    Tweens::Rotate(transform(), {0, 0, 45}, 1.0f, RotateMode::FastBeyond360).SetRelative();
    Frames(4);
    EXPECT_NEAR(transform().eulerAngles().z, 55.0f, 1e-2f);
}

TEST_F(TweenTest, MoveByAddsToOtherMovesInsteadOfOverwritingThem) {
    transform().SetPosition({1, 1, 0});
    // Both moves run at once on one transform, so each may add only its own change since the last
    // frame. Writing start plus offset outright would erase the other's share.
    Tweens::MoveBy(transform(), {4, 0, 0}, 1.0f).SetEase(Ease::OutQuad);
    Tweens::MoveBy(transform(), {0, 0, 6}, 0.5f).SetEase(Ease::InCubic);
    Frames(2);
    // The object's own motion in between is kept too.
    transform().SetPosition(transform().position() + Vector3{0, 2, 0});
    // At 1.25 s both moves are over: x is 1 + 4, y is 1 plus the 2 added by hand, and z is the 6
    // of the shorter move.
    Frames(3);
    ExpectNear(transform().position(), {5, 3, 6});
}

TEST_F(TweenTest, RelativeMoveEndsAtStartPlusOffset) {
    transform().SetLocalPosition({2, 3, 4});
    // The target counts as an offset in local space: {2, 3, 4} plus {1, -1, 0} gives {3, 2, 4}.
    Tweens::LocalMove(transform(), {1, -1, 0}, 0.5f).SetRelative();
    Frames(2);
    ExpectNear(transform().localPosition(), {3, 2, 4});
}

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsWithoutTouchingIt) {
    int updates = 0;
    int completions = 0;
    Tween t = Tweens::Move(transform(), {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Frames(1);
    EXPECT_EQ(updates, 1);
    Destroy(object_);
    object_ = nullptr;
    // The object lives to the end of the frame; from the next frame on the tween is gone. Under the
    // sanitizers a write to the freed transform fails this test.
    Frames(6);
    EXPECT_FALSE(t.IsActive());
    // One update came before the destruction, and at most one more may come in the frame at whose
    // end the object goes.
    EXPECT_LE(updates, 2);
    EXPECT_EQ(completions, 0);
    // Asking for completion on a tween whose target has gone must not fire the callback or write
    // the end value.
    t.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, AValueTweenBoundToAnObjectStopsWithIt) {
    float last = -1.0f;
    // A value tween only calls a function and has no object to watch. SetTarget ties its life to
    // this one.
    Tween t = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { last = v; }).SetTarget(*object_);
    Frames(1);
    Destroy(object_);
    Frames(1);
    // Read after the frame that carries out the destruction, since the tween may still step during
    // it. From here on the value must not change.
    const float atDestroy = last;
    Frames(5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(last, atDestroy);
    // Shows that the tween was stopped on its way rather than finished: a jump to the end would
    // have left 1.
    EXPECT_LT(last, 1.0f);
}

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTween) {
    // The haze fader's endless chain: every completed fade starts the next one.
    std::vector<float> targets = {0.5f, 0.2f, 0.9f};
    size_t phase = 0;
    float factor = 1.0f;
    // The function is captured by reference so that it can name itself as the next completion
    // callback. It and the locals it uses must outlive the whole chain.
    std::function<void()> startPhase = [&] {
        if (phase >= targets.size()) return;
        const float target = targets[phase++];
        // The current factor is read when the phase starts, so each fade continues from where the
        // last one ended. The new tween is created while the finished one is still in its
        // callback.
        Tweens::Value(factor, target, 0.5f, [&](float v) { factor = v; })
            .SetDelay(0.25f)
            .OnComplete(startPhase);
    };
    startPhase();
    // Each phase takes 0.25 s of delay and 0.5 s of fade, so the three need 2.25 s; 10 s leaves
    // ample room.
    Frames(40);
    EXPECT_EQ(phase, targets.size());
    EXPECT_NEAR(factor, 0.9f, 1e-5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    int updates = 0;
    // Declared before the tween is made so that the callback can refer to it. The callback first
    // runs in a later frame, when the handle has been assigned.
    Tween t;
    t = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        ++updates;
        t.Kill();
    });
    Frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrderAndFiresCallbacksOnTime) {
    std::vector<std::string> log;
    Sequence seq = Tweens::MakeSequence();
    // The timeline is: first move from 0 to 1 s, scale beside it from 0 to 0.5 s, a gap until 1.5
    // s, the callback at that moment, and the second move from 1.5 to 2 s.
    seq.Append(Tweens::Move(transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(transform(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tweens::Move(transform(), {4, 4, 0}, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { log.push_back("done"); });
    // Three tweens were made, but once inside the sequence they are no longer counted on their
    // own; the sequence drives them and counts as one.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(2);
    ExpectNear(transform().position(), {2, 0, 0});
    ExpectNear(transform().localScale(), {2, 2, 2});
    Frames(3);  // 1.25 s: inside the interval
    ExpectNear(transform().position(), {4, 0, 0});
    EXPECT_TRUE(log.empty());
    Frames(2);  // 1.75 s
    EXPECT_EQ(log, std::vector<std::string>{"callback"});
    // The second move is 0.25 s into its 0.5 s, so y is halfway from 0 to 4. Its start was the end
    // point of the first move.
    ExpectNear(transform().position(), {4, 2, 0});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
    ExpectNear(transform().position(), {4, 4, 0});
    EXPECT_FALSE(seq.IsActive());
}

// A callback inside a sequence may extend that same sequence while the sequence is walking its parts.
TEST_F(TweenTest, ASequenceCallbackMayAppendToItsOwnSequence) {
    std::vector<std::string> log;
    transform().SetPosition({0, 0, 0});
    Sequence seq = Tweens::MakeSequence();
    seq.Append(Tweens::Move(transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.25f,
                        [&] {
                            log.push_back("early");
                            // At this moment, 0.25 s, the sequence ends at 1.0 s. The callback is
                            // therefore appended at 1.0 s and the move after it runs from 1.0 to
                            // 1.5 s.
                            seq.AppendCallback([&] { log.push_back("late"); });
                            seq.Append(Tweens::Move(transform(), {4, 4, 0}, 0.5f).SetEase(Ease::Linear));
                        })
        // A part after the callback: the walk goes on past it once the callback has grown the list.
        .Insert(0.5f, Tweens::Scale(transform(), 2.0f, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { log.push_back("done"); });
    Frames(4);  // 1.0 s
    // The clock stands exactly where the appended parts begin: the late callback has fired, but
    // the new move has not yet left its start.
    ExpectNear(transform().position(), {4, 0, 0});
    ExpectNear(transform().localScale(), {2, 2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
    Frames(2);  // 1.5 s
    ExpectNear(transform().position(), {4, 4, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RewindingASequenceRestoresTheStartOfItsFirstPart) {
    transform().SetPosition({0, 0, 0});
    Sequence seq = Tweens::MakeSequence();
    seq.Append(Tweens::Move(transform(), {2, 0, 0}, 0.5f)).Append(Tweens::Move(transform(), {2, 2, 0}, 0.5f));
    Frames(3);
    // At 0.75 s the second move is under way and has its own start of {2, 0, 0}. The first part's
    // start has to win: were the second's put back last, x would stay at 2.
    seq.Rewind();
    ExpectNear(transform().position(), {0, 0, 0});
    seq.Kill();
    Frames(4);
    ExpectNear(transform().position(), {0, 0, 0});
}

TEST_F(TweenTest, ATweenAlreadyInASequenceCannotBeAddedAgain) {
    Tween move = Tweens::Move(transform(), {1, 0, 0}, 0.5f);
    Sequence first = Tweens::MakeSequence();
    first.Append(move);
    Sequence second = Tweens::MakeSequence();
    {
        // Catches the expected warning, and only within this block.
        ScopedLogCapture log(true);
        second.Append(move);
        EXPECT_TRUE(log.Contains(LogType::Warning, "not added to the sequence"));
    }
    Frames(1);
    // The move stayed with the first sequence; the second, empty, is over at once.
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Frames(3);
    // The move ran once and completed under the first sequence; the refused attempt to add it
    // elsewhere did not disturb it.
    ExpectNear(transform().position(), {1, 0, 0});
    EXPECT_FALSE(first.IsActive());
}

TEST_F(TweenTest, TheEngineKeepsWorkingAfterARuntimeReset) {
    float before = 0.0f;
    Tween old = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { before = v; });
    Frames(1);
    Runtime::Reset();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    float after = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { after = v; }).SetEase(Ease::Linear);
    // Taken after the reset, so any later change to the old value would mean that the old tween
    // still runs.
    const float frozen = before;
    Frames(2);
    EXPECT_NEAR(after, 0.5f, 1e-5f);
    EXPECT_EQ(before, frozen);
}

TEST_F(TweenTest, PauseFreezesTheTweenAndPlayGoesOnFromThere) {
    float value = 0.0f;
    Tween t = Tweens::Value(0.0f, 4.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // These 1.5 s would finish the tween if it were not paused; the value stays at a quarter of 4.
    Frames(6);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    Frames(2);
    EXPECT_NEAR(value, 3.0f, 1e-5f);
    // Elapsed counts only the three frames that played, not the six spent paused.
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-5f);
}

TEST_F(TweenTest, AZeroLengthTweenLandsOnItsEndAtTheNextStep) {
    int completions = 0;
    Tween t = Tweens::Scale(transform(), 4.0f, 0.0f).OnComplete([&] { ++completions; });
    // Even with no duration nothing is applied at creation. The end value and the completion wait
    // for the next frame.
    ExpectNear(transform().localScale(), {1, 1, 1});
    Frames(1);
    ExpectNear(transform().localScale(), {4, 4, 4});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillingASequenceWithCompletionFinishesEveryPart) {
    std::vector<std::string> log;
    Sequence seq = Tweens::MakeSequence();
    seq.Append(Tweens::Move(transform(), {3, 0, 0}, 1.0f).OnComplete([&] { log.push_back("move"); }))
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tweens::Scale(transform(), 2.0f, 1.0f));
    seq.OnComplete([&] { log.push_back("sequence"); });
    Frames(1);
    // Only 0.25 s of the 2 s have run. Completing goes through the rest in timeline order, firing
    // the parts' own callbacks before the sequence's.
    seq.Kill(true);
    ExpectNear(transform().position(), {3, 0, 0});
    ExpectNear(transform().localScale(), {2, 2, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "sequence"}));
    // Covers the sequence's full length, to show that no callback fires a second time.
    Frames(8);
    EXPECT_EQ(log.size(), 3u);
}
