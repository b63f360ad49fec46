/*
 * Checks the event hub: who is called when an event is raised, in which order, and with which
 * sender and payload. Listeners are attached with Subscribe, which takes a target and a method, or
 * with AddListener, which takes an owner and a callable; the matching On... operation then raises
 * the event synchronously. Most cases let the handlers write into one journal owned by the fixture
 * and compare it with the expected calls. The first part covers subscription rules, changes made
 * during a raise, destroyed listeners and exceptions. The second part covers payload fields and
 * the wiring between raise operations and their events.
 */
#include "foundation/EventManager.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/core/World.h>

using engine::GameObject;
using engine::Object;
using engine::Runtime;

namespace {

// A listener that writes its name into a shared journal, so that a test can read who was called
// and in which order.
class Listener : public engine::Component {
public:
    // Points to the fixture's journal. The handlers use it without a null check, so it has to be
    // set before the first raise; MakeListener does that.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Handle(Object*, const EventArgs&) { journal->push_back(label); }
    // A second method with the same signature. It allows cases where the target is equal but the
    // method is not, and the suffix shows in the journal which of the two ran.
    void Other(Object*, const EventArgs&) { journal->push_back(label + ".other"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so the hub is created in an empty world and starts without
        // subscriptions from an earlier case.
        Runtime::Reset();
        hub = GameObject::Create("Events")->AddComponent<EventManager>();
    }
    void TearDown() override { Runtime::Reset(); }

    // Each listener gets a GameObject of its own, so one can be destroyed without touching the
    // others. The label serves as object name and as journal entry.
    Listener* MakeListener(const std::string& label) {
        auto* l = GameObject::Create(label)->AddComponent<Listener>();
        l->journal = &journal;
        l->label = label;
        return l;
    }

    EventManager* hub = nullptr;
    std::vector<std::string> journal;
};

TEST_F(EventManagerTest, TheHubIsTheRegisteredInstance) {
    // Compared directly after AddComponent in SetUp, with no frame in between: the hub is
    // registered as soon as it is added.
    EXPECT_EQ(EventManager::Instance(), hub);
    EXPECT_TRUE(EventManager::IsInitialized());
}

TEST_F(EventManagerTest, RaisingWithNobodyListeningCallsNobodyAndLogsNothing) {
    Listener* a = MakeListener("a");
    // This event had a handler and lost it, while the other two raised below never had one. Both
    // situations must behave the same.
    hub->UserDataLoaded.Subscribe(a, &Listener::Handle);
    hub->UserDataLoaded.Unsubscribe(a, &Listener::Handle);
    // The capture opens after the subscription work, so the empty log asserted below covers the
    // raises themselves.
    engine::ScopedLogCapture log(true);

    hub->OnUserDataLoaded();
    hub->OnSkillNodeAllocated(3);
    hub->OnEnemyTargetLost(1);

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(hub->UserDataLoaded.Count(), 0u);
}

// The hub's subscription rules, each as a small script over two listeners a and b and a journal of
// the calls of two raises.
struct RuleCase {
    const char* name;
    // Sets up the subscriptions and raises nothing itself. The parameterized case does the
    // raising, so all rules are checked in the same way.
    void (*script)(EventManager& hub, Listener& a, Listener& b);
    std::vector<std::string> firstRaise;
    // The second raise shows that raising does not use up or reorder the subscriptions. In the
    // table both lists are equal for each rule.
    std::vector<std::string> secondRaise;
};

// The list does not filter duplicates: two equal entries stay two entries, and one raise gives
// "a", "a".
void SubscribeTwice(EventManager& hub, Listener& a, Listener&) {
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
}
// Unsubscribe removes one matching entry per call, not all of them, so two subscriptions minus one
// leave a single call.
void SubscribeTwiceUnsubscribeOnce(EventManager& hub, Listener& a, Listener& b) {
    SubscribeTwice(hub, a, b);
    hub.UpdateShipMenu.Unsubscribe(&a, &Listener::Handle);
}
// b subscribes before a although a is created first, so the expected order can come only from the
// subscriptions. The second entry of b stays behind a, which shows that entries are not grouped by
// target.
void OrderOfSubscription(EventManager& hub, Listener& a, Listener& b) {
    hub.UpdateShipMenu.Subscribe(&b, &Listener::Handle);
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Subscribe(&b, &Listener::Other);
}
// An entry matches only if the target and the method are both equal. Here the method differs, so
// nothing is removed and a is still called.
void UnsubscribeOtherMethodOfSameTarget(EventManager& hub, Listener& a, Listener&) {
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Unsubscribe(&a, &Listener::Other);
}
// The counterpart with the same method on another object. Removing an entry that is not in the
// list has no effect.
void UnsubscribeSameMethodOfOtherTarget(EventManager& hub, Listener& a, Listener& b) {
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Unsubscribe(&b, &Listener::Handle);
}
// The list is a, b, a before the removal. Taking the last match leaves a, b; taking the first
// would leave b, a, and the journal would show it.
void UnsubscribeRemovesTheLastEqualEntry(EventManager& hub, Listener& a, Listener& b) {
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Subscribe(&b, &Listener::Handle);
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShipMenu.Unsubscribe(&a, &Listener::Handle);
}
// Another event of the hub is asked to remove a handler it never had. The list of UpdateShipMenu
// must not change.
void UnsubscribeFromAnotherEventDoesNothingHere(EventManager& hub, Listener& a, Listener&) {
    hub.UpdateShipMenu.Subscribe(&a, &Listener::Handle);
    hub.UpdateShieldMenu.Unsubscribe(&a, &Listener::Handle);
}

// Each row holds the name, the script and the calls expected from the first and second raise. The
// name also becomes part of the generated case name, so it must be unique and consist of letters,
// digits or underscores.
const RuleCase kRuleCases[] = {
    {"SubscribedTwiceIsCalledTwice", SubscribeTwice, {"a", "a"}, {"a", "a"}},
    {"OneUnsubscribeLeavesOneCall", SubscribeTwiceUnsubscribeOnce, {"a"}, {"a"}},
    {"CalledInSubscriptionOrder", OrderOfSubscription, {"b", "a", "b.other"}, {"b", "a", "b.other"}},
    {"OtherMethodIsNotEqual", UnsubscribeOtherMethodOfSameTarget, {"a"}, {"a"}},
    {"OtherTargetIsNotEqual", UnsubscribeSameMethodOfOtherTarget, {"a"}, {"a"}},
    {"UnsubscribeTakesTheLastEqualEntry", UnsubscribeRemovesTheLastEqualEntry, {"a", "b"}, {"a", "b"}},
    {"EventsKeepSeparateLists", UnsubscribeFromAnotherEventDoesNothingHere, {"a"}, {"a"}},
};

// GoogleTest finds this overload through the namespace of RuleCase and uses it to print the
// parameter. Without it, a failure would show the struct as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the hub, the journal and MakeListener from the plain fixture and adds the parameter, so
// the rules run in the same surroundings as the other cases.
class EventManagerRules : public EventManagerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EventManagerRules, CallsAsTheRuleSays) {
    const RuleCase& c = GetParam();
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    c.script(*hub, *a, *b);

    hub->OnUpdateShipMenu();
    EXPECT_EQ(journal, c.firstRaise);
    // Without clearing, the second comparison would also contain the calls of the first raise.
    journal.clear();
    hub->OnUpdateShipMenu();
    EXPECT_EQ(journal, c.secondRaise);
}

// The last argument replaces the default index in the case name with the rule's own name, so a
// failing rule can be read from the report.
INSTANTIATE_TEST_SUITE_P(Hub, EventManagerRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A listener that changes the subscriptions of the event it is being called for.
class Meddler : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    // Needed only by UnsubscribeVictim, as newcomer is only by SubscribeNewcomer. The case sets
    // the one it uses before it raises the event.
    Listener* victim = nullptr;
    Listener* newcomer = nullptr;

    // The journal entry is written before the list is changed, so the order in the journal is the
    // order of the calls. The handler reaches the hub through Instance, which is the same object
    // the fixture holds.
    void UnsubscribeVictim(Object*, const EventArgs&) {
        journal->push_back("meddler");
        EventManager::Instance()->UpdateGalaxyLevels.Unsubscribe(victim, &Listener::Handle);
    }
    void SubscribeNewcomer(Object*, const EventArgs&) {
        journal->push_back("meddler");
        EventManager::Instance()->UpdateGalaxyLevels.Subscribe(newcomer, &Listener::Handle);
    }
    // Removes the running handler's own entry along with all the others.
    void ClearAll(Object*, const EventArgs&) {
        journal->push_back("meddler");
        EventManager::Instance()->ClearAllOnUpdateGalaxyLevels();
    }
};

TEST_F(EventManagerTest, AHandlerRemovedDuringARaiseIsStillCalledInThatRaiseOnly) {
    auto* meddler = GameObject::Create("m")->AddComponent<Meddler>();
    meddler->journal = &journal;
    meddler->victim = MakeListener("later");
    // The meddler subscribes first, so the victim's turn is still to come when its entry is
    // removed.
    hub->UpdateGalaxyLevels.Subscribe(meddler, &Meddler::UnsubscribeVictim);
    hub->UpdateGalaxyLevels.Subscribe(meddler->victim, &Listener::Handle);

    hub->OnUpdateGalaxyLevels();
    // A raise works through the handlers it had when it began. The removal changes the list for
    // later raises, so "later" is still called here and missing from the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "later"}));
    journal.clear();
    hub->OnUpdateGalaxyLevels();
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler"}));
}

TEST_F(EventManagerTest, AHandlerAddedDuringARaiseIsCalledFromTheNextRaise) {
    auto* meddler = GameObject::Create("m")->AddComponent<Meddler>();
    meddler->journal = &journal;
    meddler->newcomer = MakeListener("new");
    hub->UpdateGalaxyLevels.Subscribe(meddler, &Meddler::SubscribeNewcomer);

    hub->OnUpdateGalaxyLevels();
    // The newcomer is in the list by now, but the raise that added it does not call it.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler"}));
    journal.clear();
    // The meddler has to go before the second raise, or it would write its own entry again and add
    // a second subscription for the newcomer. What remains is the one added during the first
    // raise.
    hub->UpdateGalaxyLevels.Unsubscribe(meddler, &Meddler::SubscribeNewcomer);
    hub->OnUpdateGalaxyLevels();
    EXPECT_EQ(journal, (std::vector<std::string>{"new"}));
}

TEST_F(EventManagerTest, ClearAllLeavesUpdateGalaxyLevelsWithoutHandlersUntilNewOnesSubscribe) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    hub->UpdateGalaxyLevels.Subscribe(a, &Listener::Handle);
    hub->UpdateGalaxyLevels.Subscribe(b, &Listener::Handle);
    // The duplicate entry for a makes three entries in all. Clearing must remove them all, not one
    // per listener.
    hub->UpdateGalaxyLevels.Subscribe(a, &Listener::Handle);
    hub->UpdateShipMenu.Subscribe(a, &Listener::Other);

    hub->ClearAllOnUpdateGalaxyLevels();
    hub->OnUpdateGalaxyLevels();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(hub->UpdateGalaxyLevels.Count(), 0u);

    // Other events keep their handlers, and new buttons of the next galaxy subscribe as usual.
    hub->OnUpdateShipMenu();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.other"}));
    journal.clear();
    // Clearing empties the list but does not close the event, so a handler that was removed by it
    // can subscribe again.
    hub->UpdateGalaxyLevels.Subscribe(b, &Listener::Handle);
    hub->OnUpdateGalaxyLevels();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, ClearAllDuringARaiseFinishesThatRaise) {
    auto* meddler = GameObject::Create("m")->AddComponent<Meddler>();
    meddler->journal = &journal;
    hub->UpdateGalaxyLevels.Subscribe(meddler, &Meddler::ClearAll);
    hub->UpdateGalaxyLevels.Subscribe(MakeListener("button"), &Listener::Handle);

    hub->OnUpdateGalaxyLevels();
    // The button is called although its entry was cleared before its turn, by the same rule as for
    // a single removal. The next raise finds an empty list, without the meddler too.
    EXPECT_EQ(journal, (std::vector<std::string>{"meddler", "button"}));
    journal.clear();
    hub->OnUpdateGalaxyLevels();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, ADestroyedListenerThatNeverUnsubscribedIsNeverCalledAgain) {
    Listener* gone = MakeListener("gone");
    Listener* stays = MakeListener("stays");
    hub->PlayerInstanced.Subscribe(gone, &Listener::Handle);
    hub->PlayerInstanced.Subscribe(stays, &Listener::Handle);

    engine::Destroy(gone->gameObject());
    // Destruction takes effect at the end of the frame; until then the object still gets callbacks.
    hub->OnPlayerInstanced();
    EXPECT_EQ(journal, (std::vector<std::string>{"gone", "stays"}));
    journal.clear();

    // The destruction is carried out in this frame. From here on the hub must skip the entry
    // without any Unsubscribe from the listener.
    Runtime::RunFrames(1);
    hub->OnPlayerInstanced();
    hub->OnPlayerInstanced();
    EXPECT_EQ(journal, (std::vector<std::string>{"stays", "stays"}));
    // Count no longer includes the entry of the destroyed listener, so it gives the number of
    // handlers that can still be called.
    EXPECT_EQ(hub->PlayerInstanced.Count(), 1u);
}

TEST_F(EventManagerTest, AListenerDestroyedAsAComponentAloneIsNotCalled) {
    Listener* gone = MakeListener("gone");
    // The first argument is the owner whose lifetime bounds the subscription. The lambda does not
    // use it, yet must stop with it just as a subscribed method does.
    hub->ShipLeveledUp.AddListener(gone, [this](Object*, const EventManager::IntEventArgs& e) {
        journal.push_back("lambda " + std::to_string(e.Value));
    });
    hub->ShipUnlocked.Subscribe(gone, &Listener::Handle);

    // Only the component is destroyed and its GameObject stays. The hub therefore has to follow
    // the life of the listener itself, not that of its object.
    engine::Destroy(static_cast<engine::Component*>(gone));
    Runtime::RunFrames(1);
    hub->OnShipLeveledUp(4);
    hub->OnShipUnlocked();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Listener* before = MakeListener("before");
    Listener* after = MakeListener("after");
    hub->ItemCrafted.Subscribe(before, &Listener::Handle);
    // A null owner ties the handler to no object, so it stays callable without a listener
    // component.
    hub->ItemCrafted.AddListener(nullptr,
                                 [](Object*, const EventArgs&) { throw std::runtime_error("boom"); });
    hub->ItemCrafted.Subscribe(after, &Listener::Handle);

    // The exception passes through the raise to its caller. "before" has already run and stays in
    // the journal, and "after", subscribed behind the failing handler, is not reached.
    EXPECT_THROW(hub->OnItemCrafted(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
}

// ---- payloads ----

TEST_F(EventManagerTest, TheSenderIsTheHubAndPlainEventsShareTheEmptyPayload) {
    // Both start as null, so a handler that was never called would fail the comparisons below.
    const Object* sender = nullptr;
    const EventArgs* payload = nullptr;
    // The lambda keeps references to locals of this case. That holds because the event is raised
    // only while they exist.
    hub->UserDataLoaded.AddListener(nullptr, [&](Object* s, const EventArgs& e) {
        sender = s;
        payload = &e;
    });
    hub->OnUserDataLoaded();
    EXPECT_EQ(sender, hub);
    // The addresses are compared, not the contents: plain events pass the one shared Empty object
    // and do not build a payload per raise.
    EXPECT_EQ(payload, &EventArgs::Empty);
}

TEST_F(EventManagerTest, ACollectedAmountBeyondThirtyTwoBitsArrivesUnchanged) {
    // The braces widen the factor before the multiplication, which would overflow in 32 bits. The
    // amount is 2147483647 x 3 + 7 = 6442450948; cut to 32 bits on the way, it would arrive as
    // -2147483644.
    const std::int64_t amount = std::int64_t{std::numeric_limits<std::int32_t>::max()} * 3 + 7;
    int type = -1;
    std::int64_t got = 0;
    hub->CollectedCollectable.AddListener(nullptr,
                                          [&](Object*, const EventManager::CollectableCollectedEventArgs& e) {
                                              type = e.CollectableType;
                                              got = e.Amount;
                                          });
    hub->OnCollectableCollected(24, amount);
    EXPECT_EQ(type, 24);
    EXPECT_EQ(got, amount);
}

TEST_F(EventManagerTest, ALostTargetHasNoEnemyAndTheGivenDroneType) {
    // Starts as true, so the false expected below must have been written by the handler.
    bool hadTarget = true;
    int droneType = -1;
    int calls = 0;
    // Registered on both events, and both copies write to the same locals through the references.
    // The call count of 2 shows that each raise reached one handler and did not set off the other
    // event as well.
    auto record = [&](Object*, const EventManager::EnemyTargetEventArgs& e) {
        hadTarget = static_cast<bool>(e.Target);
        droneType = e.DroneType;
        ++calls;
    };
    hub->EnemyTargetLost.AddListener(nullptr, record);
    hub->WingmanEnemyTargetLost.AddListener(nullptr, record);

    hub->OnEnemyTargetLost(3);
    EXPECT_FALSE(hadTarget);
    EXPECT_EQ(droneType, 3);
    hub->OnWingmanEnemyTargetLost(5);
    EXPECT_EQ(droneType, 5);
    EXPECT_EQ(calls, 2);
}

TEST_F(EventManagerTest, TypedPayloadsCarryTheirFieldsInOrder) {
    // The handlers copy the payload into these locals, so the fields can be checked after the
    // raise has returned.
    EventManager::TakeDamageEventArgs damage;
    EventManager::CollectionEventArgs collection;
    EventManager::CollectionMaxValueEventArgs maxValue;
    float speed = 0;
    bool completable = false;
    int shipType = -1;
    hub->PlayerTakesDamage.AddListener(
        nullptr, [&](Object*, const EventManager::TakeDamageEventArgs& e) { damage = e; });
    hub->CollectionEvent.AddListener(
        nullptr, [&](Object*, const EventManager::CollectionEventArgs& e) { collection = e; });
    hub->CollectionMaxValueEvent.AddListener(
        nullptr, [&](Object*, const EventManager::CollectionMaxValueEventArgs& e) { maxValue = e; });
    hub->BackgroundSpeedChanged.AddListener(
        nullptr, [&](Object*, const EventManager::SpeedEventArgs& e) { speed = e.Speed; });
    hub->GoalMissionCompletable.AddListener(
        nullptr, [&](Object*, const EventManager::MissionEventArgs& e) { completable = e.Completable; });
    hub->ShipStatsOfTypeCalculated.AddListener(
        nullptr, [&](Object*, const EventManager::ShipTypeEventArgs& e) { shipType = e.ShipType; });

    // The arguments within a call differ from each other, so two swapped fields would fail. For
    // example, 42 must arrive as Damage and 6 as DamageType.
    hub->OnPlayerTakesDamage(42, 6, true);
    hub->OnCollectionEvent(7, 3);
    hub->OnCollectionMaxValueEvent(2, 11);
    hub->OnBackgroundSpeedChanged(2.5f);
    hub->OnGoalMissionCompletable(true);
    hub->OnShipStatsOfTypeCalculated(9);

    EXPECT_EQ(damage.Damage, 42);
    EXPECT_EQ(damage.DamageType, 6);
    EXPECT_TRUE(damage.IsCrit);
    EXPECT_EQ(collection.EventType, 7);
    EXPECT_EQ(collection.Amount, 3);
    EXPECT_EQ(maxValue.EventType, 2);
    EXPECT_EQ(maxValue.Value, 11);
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_TRUE(completable);
    EXPECT_EQ(shipType, 9);
}

// The raise operations whose names differ from their events raise the event they stand for, and
// nothing else.
struct RenamedRaise {
    const char* name;
    // Selects the event on a given hub, and raise calls the operation that belongs to it. Both are
    // plain function pointers, which the table can fill with lambdas because those capture
    // nothing.
    HubEvent<EventArgs>& (*event)(EventManager&);
    void (*raise)(EventManager&);
};
const RenamedRaise kRenamedPlain[] = {
    {"OnRecalcActiveShipstats",
     [](EventManager& h) -> HubEvent<EventArgs>& { return h.RecalcActiveShipStats; },
     [](EventManager& h) { h.OnRecalcActiveShipstats(); }},
    {"OnRecalcSelectedShipstats",
     [](EventManager& h) -> HubEvent<EventArgs>& { return h.RecalcSelectedShipStats; },
     [](EventManager& h) { h.OnRecalcSelectedShipstats(); }},
};

TEST_F(EventManagerTest, RenamedPlainRaisesReachTheirOwnEventOnly) {
    std::vector<int> calls(std::size(kRenamedPlain), 0);
    // All handlers are attached before the first raise, so a raise that reached a wrong event
    // would be counted there. The index is captured by value, since the loop variable changes.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        kRenamedPlain[i].event(*hub).AddListener(nullptr,
                                                 [&calls, i](Object*, const EventArgs&) { ++calls[i]; });
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(kRenamedPlain[i].name);
        // The whole vector is compared, not just one counter. From {0, 0} the first raise must
        // give {1, 0} and the second {1, 1}; a raise that also reached the other event would break
        // the match.
        std::vector<int> expected = calls;
        ++expected[i];
        kRenamedPlain[i].raise(*hub);
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(EventManagerTest, RenamedPreviewRaisesReachTheirOwnEventWithTheSlot) {
    struct Case {
        HubEvent<EventManager::IntEventArgs>& (*event)(EventManager&);
        void (*raise)(EventManager&, int);
    };
    using IntEvent = HubEvent<EventManager::IntEventArgs>;
    const Case cases[] = {
        {[](EventManager& h) -> IntEvent& { return h.DronePreviewSelected; },
         [](EventManager& h, int slot) { h.OnDronePreviewSlected(slot); }},
        {[](EventManager& h) -> IntEvent& { return h.WeaponPreviewSelected; },
         [](EventManager& h, int slot) { h.OnWeaponPreviewSlected(slot); }},
        {[](EventManager& h) -> IntEvent& { return h.ShieldPreviewSelected; },
         [](EventManager& h, int slot) { h.OnShieldPreviewSlected(slot); }},
    };
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // Each handler records its own index together with the slot it received, so one string
        // shows which event was reached and what it carried.
        cases[i].event(*hub).AddListener(nullptr, [&seen, i](Object*, const EventManager::IntEventArgs& e) {
            seen.push_back(std::to_string(i) + ":" + std::to_string(e.Value));
        });
    }
    // Adding 10 keeps the slot distinct from the index, so the entry "1:11" cannot come from
    // mixing up the two.
    for (int i = 0; i < 3; ++i) cases[i].raise(*hub, i + 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:10", "1:11", "2:12"}));
}

// Listeners across the game are written against the events' own spellings.
TEST_F(EventManagerTest, MisspelledEventsAreWiredToTheirRaiseOperations) {
    Listener* a = MakeListener("a");
    // Handle and Other alternate along the list. If two neighbouring events were exchanged, for
    // example the two experience events, "a" and "a.other" would change places in the journal.
    hub->ExperiecenChanged.Subscribe(a, &Listener::Handle);
    hub->ShipExperiecenChanged.Subscribe(a, &Listener::Other);
    hub->LastEnemeyOfLastWaveDestroyed.Subscribe(a, &Listener::Handle);
    hub->LastEnemeyOfWaveDestroyed.Subscribe(a, &Listener::Other);
    hub->RessourcesChanged.Subscribe(a, &Listener::Handle);
    hub->WeaponEquiped.Subscribe(a, &Listener::Other);

    hub->OnExperiecenChanged();
    hub->OnShipExperiecenChanged();
    hub->OnLastEnemeyOfLastWaveDestroyed();
    hub->OnLastEnemeyOfWaveDestroyed();
    hub->OnRessourcesChanged();
    hub->OnWeaponEquiped();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other", "a", "a.other", "a", "a.other"}));
}

TEST_F(EventManagerTest, AMethodWithAPayloadCanBeSubscribedAndUnsubscribed) {
    // A component local to this case whose method takes the typed payload instead of the plain
    // one. Subscribe and Unsubscribe must accept and match such a method too.
    class SlotWatcher : public engine::Component {
    public:
        std::vector<int> slots;
        void OnSlot(Object*, const EventManager::IntEventArgs& e) { slots.push_back(e.Value); }
    };
    auto* w = GameObject::Create("w")->AddComponent<SlotWatcher>();
    hub->NewWeaponSlotSelected.Subscribe(w, &SlotWatcher::OnSlot);
    hub->OnNewWeaponSlotSelected(2);
    hub->NewWeaponSlotSelected.Unsubscribe(w, &SlotWatcher::OnSlot);
    hub->OnNewWeaponSlotSelected(3);
    // Slot 2 was raised while subscribed and slot 3 after the removal, so only 2 may be recorded.
    EXPECT_EQ(w->slots, (std::vector<int>{2}));
}

}  // namespace
