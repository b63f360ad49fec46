// Routines and timed calls under different time scales, and their ownership by components.
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/MainThreadQueue.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Steps the runtime frame by frame and checks when routines, delayed calls and queued actions run.
// A probe component records what happened: its routines append to marks or count ticks, and the
// tests read those after RunFrames returns. The fixture resets the runtime before and after each
// test and supplies a new probe, while the queue tests reset for themselves. The static tick count
// carries over between tests, so it is compared with a snapshot and not with a fixed number.
class Host : public Component {
public:
    // Counts every tick of every host, and outlives them: a call reaching a freed host shows up here.
    static inline int allTicks = 0;
    std::vector<float> marks;  // game time at each step
    int ticks = 0;
    bool flag = false;

    Routine Waits(float seconds, int steps) {
        for (int i = 0; i < steps; ++i) {
            co_await WaitForSeconds{seconds};
            marks.push_back(Time::time());
        }
    }
    Routine RealWait(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back(Time::realtimeSinceStartup());
    }
    Routine Inner() {
        co_await NextFrame{};
        marks.push_back(1);
        co_await NextFrame{};
        marks.push_back(2);
    }
    // Outer writes 0 and 3 around the nested wait and Inner writes 1 and 2, so the order of marks
    // shows whether Outer stayed suspended until Inner had ended.
    Routine Outer() {
        marks.push_back(0);
        co_await Inner();
        marks.push_back(3);
    }
    Routine Until() {
        // The predicate reads flag through this, so it may be called only while the host is alive.
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back(static_cast<float>(Time::frameCount()));
    }
    Routine Forever() {
        while (true) {
            ++ticks;
            ++allTicks;
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine Delay(int ms) {
        co_await TaskDelay{ms};
        marks.push_back(Time::realtimeSinceStartup());
    }
    void Tick() {
        ++ticks;
        ++allTicks;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // The host is created after Reset, which tears down the objects that exist. The runtime
        // owns it, and the fixture keeps only a raw pointer that dangles once a test destroys the
        // host.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Runtime::Reset(); }
    Host* host = nullptr;
};

struct ScaleCase {
    float timeScale;
    int framesToRun;   // at 0.125 s a frame (exact in binary, so due times fall on frames)
    size_t stepsDone;  // of 4 waits of 0.25 s
};

class RoutineTimeScale : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScale, WaitForSecondsFollowsGameTime) {
    const ScaleCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // At scale 0.5 a frame adds 0.0625 s, so each 0.25 s wait takes four frames and eight frames
    // finish two of them.
    host->StartCoroutine(host->Waits(0.25f, 4));
    Runtime::RunFrames(c.framesToRun, 0.125);
    EXPECT_EQ(host->marks.size(), c.stepsDone);
    // Each wait counts from the frame that began it, and resumes in the frame its time is reached.
    for (size_t i = 0; i < host->marks.size(); ++i) EXPECT_FLOAT_EQ(host->marks[i], 0.25f * (i + 1));
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 8, 4},    // 1 s of game time
                                           ScaleCase{0.5f, 8, 2},    // 0.5 s of game time
                                           ScaleCase{0.0f, 50, 0}),  // time stands still
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the scale is multiplied by ten to lose its decimal point:
                             // 0.5 gives Scale5. Names must also be unique, and two scales that
                             // agree in their first decimal would clash.
                             return "Scale" + std::to_string(int(info.param.timeScale * 10));
                         });

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    Time::SetTimeScale(0);
    host->StartCoroutine(host->RealWait(0.3f));
    Runtime::RunFrames(2, 0.1);
    EXPECT_TRUE(host->marks.empty());
    Runtime::RunFrames(2, 0.1);
    ASSERT_EQ(host->marks.size(), 1u);
    // The tolerance is one frame: if rounding leaves the third frame just short of 0.3 s, the wait
    // ends in the fourth, at 0.4 s.
    EXPECT_NEAR(host->marks[0], 0.3f, 0.1001f);
}

TEST_F(RoutineTest, WaitForSecondsZeroResumesNextFrame) {
    host->StartCoroutine(host->Waits(0, 1));
    EXPECT_TRUE(host->marks.empty());  // never in the same frame
    // One frame is enough only because the routine has already reached its wait inside
    // StartCoroutine. Had the body first begun in this frame, the mark would come a frame later.
    Runtime::RunFrames(1);
    EXPECT_EQ(host->marks.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    host->StartCoroutine(host->Outer());
    Runtime::RunFrames(5);
    EXPECT_EQ(host->marks, (std::vector<float>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameThePredicateHolds) {
    host->StartCoroutine(host->Until());
    Runtime::RunFrames(3);
    EXPECT_TRUE(host->marks.empty());
    // The flag changes between frames, so the predicate first holds during the fourth frame, and
    // the recorded frame count is 4.
    host->flag = true;
    Runtime::RunFrames(1);
    EXPECT_EQ(host->marks, (std::vector<float>{4}));
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    Coroutine first = host->StartCoroutine(host->Forever());
    Runtime::RunFrames(2);
    host->StopCoroutine(first);
    const int after = host->ticks;
    Runtime::RunFrames(2);
    EXPECT_EQ(host->ticks, after);

    host->StartCoroutine(host->Forever());
    // Two routines run at once here, so stopping just one of them would leave ticks rising.
    host->StartCoroutine(host->Forever());
    Runtime::RunFrames(1);
    host->StopAllCoroutines();
    const int stopped = host->ticks;
    Runtime::RunFrames(2);
    EXPECT_EQ(host->ticks, stopped);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerEndsItsRoutines) {
    host->StartCoroutine(host->Forever());
    Runtime::RunFrames(1);
    host->SetEnabled(false);
    const int afterDisable = host->ticks;
    Runtime::RunFrames(2);
    host->SetEnabled(true);  // re-enabling does not bring the routine back
    Runtime::RunFrames(2);
    EXPECT_EQ(host->ticks, afterDisable);

    host->StartCoroutine(host->Forever());
    // This destroys the whole object, and host dangles once the frame has ended. From there on the
    // test may read only the static counter.
    Destroy(host->gameObject());
    Runtime::RunFrames(1);  // the owner lives to the end of this frame and is freed there
    const int atDestroy = Host::allTicks;
    Runtime::RunFrames(3);  // the routine's frame is gone with its owner; ASan checks nothing touches it
    EXPECT_EQ(Host::allTicks, atDestroy);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    ScopedLogCapture log(true);
    host->gameObject().SetActive(false);
    Coroutine c = host->StartCoroutine(host->Forever());
    EXPECT_FALSE(c);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    host->gameObject().SetActive(true);
    Runtime::RunFrames(2);
    // The refused start is not kept for later: making the object active again runs nothing.
    EXPECT_EQ(host->ticks, 0);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    ScopedLogCapture log(true);
    host->StartCoroutine(host->Throws());
    host->StartCoroutine(host->Forever());
    Runtime::RunFrames(3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));
    // Each of the three frames adds a tick, and starting the routine may add one before them,
    // hence a lower bound.
    EXPECT_GE(host->ticks, 3);  // the other routine went on
}

TEST_F(RoutineTest, TaskDelayContinuesOnTheMainThreadAfterItsTime) {
    host->StartCoroutine(host->Delay(250));
    Runtime::RunFrames(2, 0.1);
    EXPECT_TRUE(host->marks.empty());
    // The frames end at 0.3 and 0.4 s, and the first of them is already past the 250 ms.
    Runtime::RunFrames(2, 0.1);
    ASSERT_EQ(host->marks.size(), 1u);
    EXPECT_GE(host->marks[0] + 1e-4f, 0.25f);
}

TEST_F(RoutineTest, InvokeRepeatingInScaledTime) {
    // The first call is due after 0.5 s and the others 0.25 s apart, counted from the due time and
    // not from the frame that ran the call. The call due at 0.75 runs in the 0.8 frame; counting
    // on from there would put the third at 1.05 and leave two ticks at 1.0 s.
    host->InvokeRepeating(&Host::Tick, 0.5f, 0.25f);
    Runtime::RunFrames(4, 0.1);  // 0.4 s: not yet
    EXPECT_EQ(host->ticks, 0);
    Runtime::RunFrames(6, 0.1);  // 1.0 s: at 0.5, 0.75, 1.0
    EXPECT_EQ(host->ticks, 3);
    EXPECT_TRUE(host->IsInvoking(&Host::Tick));

    Time::SetTimeScale(0);
    Runtime::RunFrames(10, 0.1);
    EXPECT_EQ(host->ticks, 3);
    Time::SetTimeScale(1);

    host->CancelInvoke(&Host::Tick);
    EXPECT_FALSE(host->IsInvoking());
    Runtime::RunFrames(10, 0.1);
    EXPECT_EQ(host->ticks, 3);
}

TEST_F(RoutineTest, InvokeRunsOnceAndIsCancelledWithItsOwner) {
    host->Invoke(&Host::Tick, 0.2f);
    Runtime::RunFrames(5, 0.1);
    EXPECT_EQ(host->ticks, 1);
    host->Invoke(&Host::Tick, 0.2f);
    Destroy(host);
    // The host is freed at the end of the next frame, at 0.1 s, before the call is due at 0.2 s.
    const int atDestroy = Host::allTicks;
    Runtime::RunFrames(5, 0.1);  // the freed component is never called
    EXPECT_EQ(Host::allTicks, atDestroy);
}

TEST(MainThreadQueueTest, ActionsPostedFromOtherThreadsRunAtTheNextFrame) {
    Runtime::Reset();
    std::atomic<int> done{0};
    int ranOnMain = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 100; ++k) MainThreadQueue::Post([&] { ++ranOnMain; });
            ++done;
        });
    // Joining first puts all 400 posts in the queue before the frame runs. It also lets this
    // thread read the plain int ranOnMain, which the actions change only during the drain.
    for (auto& w : workers) w.join();
    EXPECT_EQ(ranOnMain, 0);
    Runtime::RunFrames(1);
    EXPECT_EQ(ranOnMain, 400);
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST(MainThreadQueueTest, ActionsPostedDuringADrainWaitForTheNextOne) {
    Runtime::Reset();
    int second = 0;
    MainThreadQueue::Post([&] { MainThreadQueue::Post([&] { ++second; }); });
    Runtime::RunFrames(1);
    EXPECT_EQ(second, 0);
    Runtime::RunFrames(1);
    EXPECT_EQ(second, 1);
}

// Owned by a posted action; its end is reported through the queue, as a network handle would.
struct ReportsItsEnd {
    explicit ReportsItsEnd(int* counter) : ended(counter) {}
    ReportsItsEnd(const ReportsItsEnd&) = delete;
    ReportsItsEnd& operator=(const ReportsItsEnd&) = delete;
    int* ended;
    ~ReportsItsEnd() {
        ++*ended;
        MainThreadQueue::Post([] {});
    }
};

TEST(MainThreadQueueTest, ClearingDestroysActionsThatPostFromTheirDestructor) {
    // Clear, and Reset through it: both used to destroy the actions while holding the queue's lock.
    for (const bool throughReset : {false, true}) {
        SCOPED_TRACE(throughReset ? "Runtime::Reset" : "MainThreadQueue::Clear");
        Runtime::Reset();
        int ended = 0;
        int ran = 0;
        for (int i = 0; i < 3; ++i) {
            // The loop's own pointer goes at the end of each pass, which leaves the queued action
            // as the last owner. Destroying the action therefore runs the destructor, which posts
            // to the queue being cleared.
            auto owned = std::make_shared<ReportsItsEnd>(&ended);
            MainThreadQueue::Post([owned, &ran] { ++ran; });
        }
        if (throughReset) {
            Runtime::Reset();
        } else {
            MainThreadQueue::Clear();
        }
        EXPECT_EQ(ended, 3);
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(MainThreadQueue::PendingCount(), 0u) << "what the destructors posted is dropped too";
    }
}

}  // namespace
