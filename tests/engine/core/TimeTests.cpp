// Game time under odd scales and long frames, and what fixed steps see of it.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/Time.h>

using namespace engine;

namespace {

class Clocked : public Component {
public:
    struct Sample {
        double time;
        float fixedTime;
        float delta;
    };
    std::vector<Sample> fixedSamples;
    std::vector<double> frameTimes;
    void FixedUpdate() override {
        fixedSamples.push_back({Time::timeAsDouble(), Time::fixedTime(), Time::deltaTime()});
    }
    void Update() override { frameTimes.push_back(Time::timeAsDouble()); }
};

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        clock = GameObject::Create("clock")->AddComponent<Clocked>();
    }
    void TearDown() override { Runtime::Reset(); }

    // Fixed steps run by `frames` frames of `delta` seconds.
    size_t StepsOver(int frames, double delta) {
        const size_t before = clock->fixedSamples.size();
        Runtime::RunFrames(frames, delta);
        return clock->fixedSamples.size() - before;
    }

    Clocked* clock = nullptr;
};

TEST_F(TimeTest, TimeScalesAreClampedAndNonFiniteOnesRefused) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        float expected;
        bool refused;
    };
    const Case cases[] = {
        {2.5f, 2.5f, false},
        {-3.0f, 0.0f, false},
        {1e30f, Time::kMaxTimeScale, false},
        {std::numeric_limits<float>::max(), Time::kMaxTimeScale, false},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, true},
        {kInf, 0.5f, true},
        {-kInf, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::SetTimeScale(0.5f);
        ScopedLogCapture log(true);
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::timeScale(), c.expected);
        EXPECT_EQ(log.Count(LogType::Error), c.refused ? 1 : 0);
    }
}

TEST_F(TimeTest, FixedStepsKeepRunningAfterExtremeScalesAndFrames) {
    ScopedLogCapture log(true);
    struct Case {
        const char* name;
        float scale;
        float maximumDelta;
        double frame;
    };
    const Case cases[] = {
        {"NaN scale", std::numeric_limits<float>::quiet_NaN(), 1.0f / 3.0f, 1.0 / 60.0},
        {"infinite scale", std::numeric_limits<float>::infinity(), 1.0f / 3.0f, 1.0 / 60.0},
        {"huge scale", 3e38f, 1.0f / 3.0f, 1.0 / 60.0},
        // A backlog of some 5e15 steps: more than an int counts.
        {"huge frame", 100.0f, 1e30f, 1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetMaximumDeltaTime(c.maximumDelta);
        Time::SetTimeScale(c.scale);
        const size_t capped = StepsOver(1, c.frame);
        EXPECT_LE(capped, static_cast<size_t>(Runtime::settings().maxFixedStepsPerFrame));
        EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
        Time::SetMaximumDeltaTime(1.0f / 3.0f);
        Time::SetTimeScale(1.0f);
        // Back to normal: one step per 0.02 s frame, every frame.
        EXPECT_EQ(StepsOver(50, 0.02), 50u);
    }
}

TEST_F(TimeTest, FixedStepsSeeTheirOwnTimeAndStayWithinAStepOfFrameTime) {
    // 1/60 s frames against 0.02 s steps: some frames run no step, none run two.
    Runtime::RunFrames(30, 1.0 / 60.0);
    // A long frame drops its backlog beyond the cap of steps.
    Runtime::RunFrames(1, 1.0 / 3.0);
    Runtime::RunFrames(30, 1.0 / 60.0);
    ASSERT_GT(clock->fixedSamples.size(), 20u);
    double previous = 0;
    for (const Clocked::Sample& s : clock->fixedSamples) {
        EXPECT_FLOAT_EQ(static_cast<float>(s.time), s.fixedTime);
        EXPECT_FLOAT_EQ(s.delta, Time::fixedDeltaTime());
        EXPECT_GT(s.time, previous);
        previous = s.time;
    }
    // The steps of each frame end where frame time is, less than one step behind it.
    EXPECT_LE(previous, Time::timeAsDouble() + 1e-6);
    EXPECT_GT(previous, Time::timeAsDouble() - Time::fixedDeltaTime());
    // Outside fixed steps, time is the frame's.
    EXPECT_DOUBLE_EQ(clock->frameTimes.back(), Time::timeAsDouble());
    EXPECT_FALSE(Time::inFixedTimeStep());
}

}  // namespace
