// The order in which the engine calls a component's lifecycle, as a table of scenarios. Each
// scenario builds a small scene, runs frames and compares the recorded calls with the expected list.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Filled by every Recorder in the scene, so it shows the order across objects. The fixtures clear
// it before each test.
std::vector<std::string> calls;

// Records every callback as "<name>.<callback>"; hooks let a scenario act from inside a callback.
class Recorder : public Component {
public:
    std::string label;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    // Turns off only the log entries; the onUpdate hook still runs, which lets a scenario act
    // without filling its expected list.
    bool recordUpdates = true;

    void Awake() override {
        Log("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Log("OnEnable"); }
    // The entry is written before the hook runs, so it comes ahead of any calls the hook sets off
    // and stays in the list if the hook throws.
    void Start() override {
        Log("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (recordUpdates) Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (recordUpdates) Log("LateUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        // Without a label the entry uses the object's name.
        calls.push_back((label.empty() ? gameObject().name() : label) + "." + what);
    }
};

Recorder* AddRecorder(GameObject& go, std::string label = {}) {
    auto* r = go.AddComponent<Recorder>();
    // On an active object Awake and OnEnable have already run by now, so those two entries carry
    // the object's name even when a label is given.
    r->label = std::move(label);
    return r;
}

struct LifecycleCase {
    const char* name;
    std::function<void()> build;  // runs before the first frame
    int frames;
    std::vector<std::string> expected;
};

class LifecycleTable : public ::testing::TestWithParam<LifecycleCase> {
protected:
    void SetUp() override {
        Runtime::Reset();
        calls.clear();
    }
    void TearDown() override {
        Runtime::Reset();
        // One scenario registers a prefab, which must not stay registered for the next test.
        Prefabs::Clear();
    }
};

// Awake and OnEnable are expected as soon as a component is added to an active object, before any
// frame. Within a frame, each step goes through all components before the next step begins:
// parent.Update, child.Update, then the two LateUpdate calls.
const LifecycleCase kCases[] = {
    {"SingleObjectFirstFrames",
     [] { AddRecorder(*GameObject::Create("a")); },
     2,
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}},

    {"ParentAndChildStartInCreationOrder",
     [] {
         GameObject* parent = GameObject::Create("parent");
         AddRecorder(*parent);
         GameObject* child = GameObject::Create("child", &parent->transform());
         AddRecorder(*child);
     },
     1,
     {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "parent.Start", "child.Start",
      "parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate"}},

    {"ComponentOnInactiveObjectWaitsForActivation",
     [] {
         GameObject* go = GameObject::Create("late");
         // Deactivated before the component is added, which holds back even Awake.
         go->SetActive(false);
         AddRecorder(*go);
         GameObject* trigger = GameObject::Create("trigger");
         auto* t = AddRecorder(*trigger);
         t->recordUpdates = false;
         // Passing true makes the search include inactive objects; without it the late one would
         // not be found. Activated from a Start, it still gets its own Start and updates in that
         // same frame.
         t->onStart = [](Recorder&) {
             for (auto* r : FindObjectsOfType<Recorder>(true))
                 if (r->gameObject().name() == "late") r->gameObject().SetActive(true);
         };
     },
     1,
     {"trigger.Awake", "trigger.OnEnable", "trigger.Start", "late.Awake", "late.OnEnable", "late.Start",
      "late.Update", "late.LateUpdate"}},

    {"DeactivatingAParentDisablesTheSubtree",
     [] {
         GameObject* parent = GameObject::Create("p");
         auto* r = AddRecorder(*parent);
         r->recordUpdates = false;
         GameObject* child = GameObject::Create("c", &parent->transform());
         AddRecorder(*child)->recordUpdates = false;
         // Only the parent is switched off, in the first frame, yet the child is disabled too,
         // after it. The two remaining frames must add nothing.
         r->onUpdate = [](Recorder& self) {
             if (Time::frameCount() == 1) self.gameObject().SetActive(false);
         };
     },
     3,
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "p.OnDisable", "c.OnDisable"}},

    {"ComponentAddedDuringUpdateStartsNextFrame",
     [] {
         GameObject* go = GameObject::Create("host");
         auto* r = AddRecorder(*go);
         r->recordUpdates = false;
         // The frame check adds one component only. Coming in the Update of frame 1, it gets its
         // Start in frame 2, and without the check frame 2 would add another.
         r->onUpdate = [](Recorder& self) {
             if (Time::frameCount() == 1) {
                 auto* added = AddRecorder(self.gameObject(), "added");
                 added->recordUpdates = true;
             }
         };
     },
     2,
     // Awake and OnEnable run inside AddComponent, before the label is set: they log under the object's name.
     {"host.Awake", "host.OnEnable", "host.Start", "host.Awake", "host.OnEnable", "added.Start",
      "added.Update", "added.LateUpdate"}},

    {"DestroyedDuringUpdateFinishesTheFrame",
     [] {
         GameObject* go = GameObject::Create("doomed");
         auto* r = AddRecorder(*go);
         // Destroy takes effect at the end of the frame, so LateUpdate still runs before OnDisable
         // and OnDestroy. The second frame finds nothing left to call.
         r->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
         AddRecorder(*GameObject::Create("other"))->recordUpdates = false;
     },
     2,
     {"doomed.Awake", "doomed.OnEnable", "other.Awake", "other.OnEnable", "doomed.Start", "other.Start",
      "doomed.Update", "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}},

    {"DestroyedBeforeStartNeverStarts",
     [] {
         GameObject* go = GameObject::Create("stillborn");
         AddRecorder(*go);
         // Awake and OnEnable have run already, so their counterparts still follow, but Start and
         // the updates never do.
         Destroy(go);
     },
     2,
     {"stillborn.Awake", "stillborn.OnEnable", "stillborn.OnDisable", "stillborn.OnDestroy"}},

    {"PrefabInstantiatedInsideStartStartsInTheSameFrame",
     [] {
         // The label is set after AddComponent, yet the expected list has spawned.Awake: for a
         // prefab, Awake waits until this builder has finished.
         Prefabs::Register("Spawned",
                           [](GameObject& root) { root.AddComponent<Recorder>()->label = "spawned"; });
         auto* r = AddRecorder(*GameObject::Create("spawner"));
         r->recordUpdates = false;
         r->onStart = [](Recorder&) { Prefabs::Instantiate("Spawned"); };
     },
     1,
     {"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawned.Awake", "spawned.OnEnable",
      "spawned.Start", "spawned.Update", "spawned.LateUpdate"}},

    {"ExceptionEndsOnlyThatCallback",
     [] {
         auto* bad = AddRecorder(*GameObject::Create("bad"));
         // The throwing Start is not repeated, and bad goes on to its updates. A throw in Update
         // costs neither its own LateUpdate nor the calls to good.
         bad->onStart = [](Recorder&) { throw std::runtime_error("boom"); };
         bad->onUpdate = [](Recorder&) { throw std::runtime_error("again"); };
         AddRecorder(*GameObject::Create("good"));
     },
     2,
     {"bad.Awake", "bad.OnEnable", "good.Awake", "good.OnEnable", "bad.Start", "good.Start", "bad.Update",
      "good.Update", "bad.LateUpdate", "good.LateUpdate", "bad.Update", "good.Update", "bad.LateUpdate",
      "good.LateUpdate"}},
};

TEST_P(LifecycleTable, CallsHappenInOrder) {
    const LifecycleCase& c = GetParam();
    ScopedLogCapture log(true);
    // The scene is built here and not in the table, so it comes after the reset in SetUp.
    c.build();
    Runtime::RunFrames(c.frames);
    EXPECT_EQ(calls, c.expected);
}

// The scenario name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        calls.clear();
    }
    void TearDown() override { Runtime::Reset(); }
};

TEST_F(LifecycleTest, ExceptionIsLoggedWithItsMessage) {
    ScopedLogCapture log(true);
    auto* bad = AddRecorder(*GameObject::Create("bad"));
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom in update"); };
    Runtime::RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom in update"));
    // The throwing component is not removed; only that call is lost.
    EXPECT_TRUE(Object::IsAlive(bad->id()));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesAndReenablingResumesThem) {
    auto* r = AddRecorder(*GameObject::Create("x"));
    Runtime::RunFrames(1);
    // Drops the entries of the first frame, so the list starts with the change of the enabled
    // flag.
    calls.clear();
    r->SetEnabled(false);
    Runtime::RunFrames(2);
    r->SetEnabled(true);
    Runtime::RunFrames(1);
    // The two disabled frames leave no entry, and enabling again brings OnEnable but no second
    // Awake or Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.OnDisable", "x.OnEnable", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingTwiceIsHarmless) {
    GameObject* go = GameObject::Create("twice");
    AddRecorder(*go)->recordUpdates = false;
    Runtime::RunFrames(1);
    Destroy(go);
    Destroy(go);
    Runtime::RunFrames(2);
    // The second Destroy falls in the same frame as the first, while the object is still alive,
    // and must not bring a second OnDestroy.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "twice.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectRunning) {
    GameObject* go = GameObject::Create("host");
    auto* a = AddRecorder(*go, "a");
    auto* b = AddRecorder(*go, "b");
    a->recordUpdates = b->recordUpdates = false;
    // The Ref turns false once the component is gone, whereas the raw pointer a must not be used
    // after that.
    Ref<Recorder> refA = a;
    Runtime::RunFrames(1);
    Destroy(a);
    EXPECT_TRUE(refA);  // still alive until the end of the frame
    Runtime::RunFrames(1);
    EXPECT_FALSE(refA);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Recorder>(), b);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("delayed");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    Runtime::RunFrames(20, 0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    // Another 0.2 s brings the total to 0.6 s, past the 0.5 s delay.
    Runtime::RunFrames(10, 0.02);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// Overrides a single step, so its counter shows whether that step is delivered to a type with no
// other callbacks.
class FixedOnly : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class LateOnly : public engine::Component {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

// A transform kind with a step of its own (the UI's rect transforms may have one).
class SteppingTransform : public engine::Transform {
public:
    // Shows that a type derived from Transform also gets its Update.
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, EachStepReachesExactlyTheComponentsThatHaveIt) {
    GameObject* go = GameObject::Create("steps");
    auto* fixed = go->AddComponent<FixedOnly>();
    auto* late = go->AddComponent<LateOnly>();
    auto* t = GameObject::Create("rect")->AddComponent<SteppingTransform>();
    Runtime::RunFrames(10, 0.02);  // one fixed step a frame
    EXPECT_EQ(fixed->steps, 10);
    EXPECT_EQ(late->lates, 10);
    EXPECT_EQ(t->updates, 10);
    // A step skipped while disabled resumes when enabled again.
    late->SetEnabled(false);
    Runtime::RunFrames(3, 0.02);
    late->SetEnabled(true);
    // late stands still for the three disabled frames and then counts two more, 10 + 2 = 12. fixed
    // was never disabled and counts all of them, 10 + 3 + 2 = 15.
    Runtime::RunFrames(2, 0.02);
    EXPECT_EQ(late->lates, 12);
    EXPECT_EQ(fixed->steps, 15);
}

}  // namespace
