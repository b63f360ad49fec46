// The multicast event's rules: value-equal handlers, removal, raise snapshots, destroyed targets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Event.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Shared by all handlers, so the order of its entries is the order of the calls. SetUp empties it
// for each test.
std::vector<std::string> heard;

class Ear : public Component {
public:
    std::string label = "ear";
    // When set, Hear removes its own subscription while the event is still being raised.
    Event<int>* stopOnHear = nullptr;
    void Hear(int v) {
        heard.push_back(label + ":" + std::to_string(v));
        if (stopOnHear) stopOnHear->Unsubscribe(this, &Ear::Hear);
    }
    void Other(int v) { heard.push_back(label + "-other:" + std::to_string(v)); }
};

void FreeHear(int v) {
    heard.push_back("free:" + std::to_string(v));
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        heard.clear();
        a = GameObject::Create("a")->AddComponent<Ear>();
        a->label = "a";
        b = GameObject::Create("b")->AddComponent<Ear>();
        b->label = "b";
    }
    void TearDown() override { Runtime::Reset(); }
    Ear* a = nullptr;
    Ear* b = nullptr;
    Event<int> ev;
};

TEST_F(EventTest, RaisingWithNobodyListeningDoesNothing) {
    ev.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ev.empty());
}

TEST_F(EventTest, HandlersAreComparedByTargetAndMethod) {
    ev.Subscribe(a, &Ear::Hear);
    ev.Subscribe(b, &Ear::Hear);
    ev.Subscribe(a, &Ear::Other);
    ev.Subscribe(&FreeHear);
    // Same method, other target; same target, other method: neither removes a's Hear.
    ev.Unsubscribe(b, &Ear::Other);
    ev.Unsubscribe(a, &Ear::Hear);
    ev.Raise(5);
    // The remaining handlers are called in the order in which they subscribed.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:5", "a-other:5", "free:5"}));
}

TEST_F(EventTest, ADoubleSubscriptionIsCalledTwiceAndRemovedOneAtATime) {
    ev.Subscribe(a, &Ear::Hear);
    ev.Subscribe(a, &Ear::Hear);
    ev.Raise(1);
    ev.Unsubscribe(a, &Ear::Hear);
    ev.Raise(2);
    ev.Unsubscribe(a, &Ear::Hear);
    ev.Unsubscribe(a, &Ear::Hear);  // unknown: ignored
    ev.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "a:1", "a:2"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    a->stopOnHear = &ev;  // a unsubscribes itself while being called
    ev.Subscribe(a, &Ear::Hear);
    ev.Subscribe(b, &Ear::Hear);
    // With a null target, the listener is not tied to the life of any object.
    ev.AddListener(nullptr, [&](int v) {
        if (v == 1) ev.Subscribe(b, &Ear::Other);
    });
    // a removes itself and b is still called; the Other added by the lambda stays silent until the
    // next raise. That raise reaches b's Hear and then Other, and the test for v == 1 keeps the
    // lambda from adding it again.
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "b:2", "b-other:2"}));
}

TEST_F(EventTest, DestroyedTargetsAreSkippedAndDropped) {
    ev.Subscribe(a, &Ear::Hear);
    ev.Subscribe(b, &Ear::Hear);
    int ownedCalls = 0;
    // The lambda never touches a; naming it as the target is what ties this listener to a's life.
    ev.AddListener(a, [&](int) { ++ownedCalls; });
    Destroy(a->gameObject());
    Runtime::RunFrames(1);  // a is freed: calling it now would touch freed memory
    ev.Raise(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:4"}));
    EXPECT_EQ(ownedCalls, 0);
    // Both entries that belonged to a are gone after the raise, leaving b's.
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(EventTest, ListenerTokensRemoveOnlyTheirOwnEntry) {
    int first = 0, second = 0;
    // Both listeners have a null target, so the token is the only thing that tells them apart.
    int t1 = ev.AddListener(nullptr, [&](int) { ++first; });
    ev.AddListener(nullptr, [&](int) { ++second; });
    ev.RemoveListener(t1);
    ev.Raise(0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(EventTest, ACopiedEventStartsWithoutListeners) {
    ev.Subscribe(a, &Ear::Hear);
    // ev has a subscriber at this point, so silence from the copy shows that the list was not
    // copied with it.
    Event<int> copy = ev;
    copy.Raise(1);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
