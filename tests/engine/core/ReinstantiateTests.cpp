// Copies destroyed into a pool: at the end of the frame the copy waits under the pool's holder as a fresh
// copy of its original, in the same memory, and whatever held the old one sees it gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/World.h>
#include <engine/tween/Tweens.h>

using namespace engine;

namespace {

// Sixty of these steps make one second, so the frame counts below convert to time: 20 frames are
// about 0.33 s.
constexpr double kFrame = 1.0 / 60.0;

struct Life {
    int awakes = 0;
    int enables = 0;
    int starts = 0;
    int destroys = 0;
};
// Shared by every Part and kept outside the component, because a rebuilt Part starts its own
// fields afresh and could not count across two lives.
Life g_life;

class Tip : public Component {
public:
    float heat = 0;
};

// Authored values, state of its own life, handles into its own tree and out of it, and the callbacks
// counted.
class Part : public Component {
public:
    int authored = 3;
    int hits = 0;
    std::vector<int> log;
    Ref<Transform> tip;
    Ref<Tip> tipPart;
    Ref<GameObject> outside;
    Event<int> hit;

    void Awake() override { ++g_life.awakes; }
    void OnEnable() override { ++g_life.enables; }
    void Start() override { ++g_life.starts; }
    void OnDestroy() override { ++g_life.destroys; }
    void Bump() { ++hits; }
};

// Not on the template, so a rebuild has to take it off a copy that gained one.
class Extra : public Component {};

class Listener : public Component {
public:
    int heard = 0;
    void OnHit(int) { ++heard; }
};

// Registers one prefab, "Drone", whose root carries a Part and whose single child carries a Tip.
// Copies live under the active field and wait under the inactive holder. Tests change or return a
// copy, run frames so that deferred work happens, then compare it with the template or with a
// fresh copy.
class ReinstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Zeroed after the reset, so callbacks raised by tearing down earlier objects are not
        // counted.
        g_life = {};
        // Has to exist before Get below, since the builder runs there and reads this member.
        anchor = GameObject::Create("anchor");
        Prefabs::Register("Drone", [this](GameObject& root) {
            root.SetLayer(4);
            root.transform().SetLocalScale({2, 2, 1});
            GameObject* tipObject = GameObject::Create("tip", &root.transform());
            tipObject->transform().SetLocalPosition({0, 1, 0});
            auto* part = root.AddComponent<Part>();
            // The two tip handles stay inside the tree, so each copy must have them redirected to
            // its own child; outside points beyond the tree and must keep naming the same anchor
            // in every copy.
            part->tip = &tipObject->transform();
            part->tipPart = tipObject->AddComponent<Tip>();
            part->outside = anchor;
            part->log = {1, 2};
        });
        original = Prefabs::Get("Drone");
        field = GameObject::Create("field");
        holder = GameObject::Create("holder");
        // A copy parented here is not active in the hierarchy, so it is not woken until it is
        // moved under an active parent.
        holder->SetActive(false);
    }
    void TearDown() override {
        Runtime::Reset();
        Prefabs::Clear();
    }

    // What a copy is, as far as anyone can see: shape, settings, placement, component state and where
    // its handles point (inside its own tree, or at the same outside object).
    static std::string Describe(const GameObject& go) {
        // The object's own name is left out, and placement is read in local terms, so the text
        // does not depend on where the parent stands.
        std::string out = go.tag() + " layer " + std::to_string(go.layer()) + " self " +
                          std::to_string(go.activeSelf()) + " components " +
                          std::to_string(go.components().size()) + " children " +
                          std::to_string(go.transform().childCount());
        const Vector3 p = go.transform().localPosition();
        const Vector3 s = go.transform().localScale();
        out += " at " + p.ToString() + " scale " + s.ToString() + " turned " +
               std::to_string(go.transform().localEulerAngles().z);
        // An untouched copy gives "part 3/0 log 2 enabled 1 listeners 0"; after the "its state"
        // changes it would read 1/9 and log 40.
        if (const Part* part = go.GetComponent<Part>()) {
            out += " part " + std::to_string(part->authored) + "/" + std::to_string(part->hits) + " log " +
                   std::to_string(part->log.size()) + " enabled " + std::to_string(part->enabled()) +
                   " listeners " + std::to_string(part->hit.Count());
            // Compares by address within this very tree: a handle still aimed at the template's
            // child, or at field, gives 0 here.
            out += " tip inside " + std::to_string(part->tip && part->tip->parent() == &go.transform());
            out += " tip part inside " +
                   std::to_string(part->tipPart && &part->tipPart->transform() == part->tip.get());
            out += " outside " + (part->outside ? part->outside->name() : std::string("none"));
        }
        // Recurses so that a changed, missing or extra child at any depth alters the text.
        for (const Transform* child : go.transform().children())
            out += " [" + Describe(child->gameObject()) + "]";
        return out;
    }

    // The copy wakes as it is created under the active field; the frame that follows lets Start
    // run, so the caller gets an object whose life has fully begun.
    GameObject* MakeLiveCopy() {
        GameObject* copy = Instantiate(*original, &field->transform());
        Runtime::RunFrames(1, kFrame);
        return copy;
    }

    GameObject* anchor = nullptr;
    GameObject* original = nullptr;
    GameObject* field = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(ReinstantiateTest, AReturnedCopyIsAFreshCopyAgainWhateverItsLifeChanged) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> live;
    };
    // Each entry alters something that Describe reports, so an incomplete rebuild shows up as a
    // differing string. Additions are undone by the rebuild, whereas losses make it impossible and
    // are tested separately.
    const Case cases[] = {
        {"its state",
         [](GameObject& go) {
             Part* part = go.GetComponent<Part>();
             part->hits = 9;
             part->authored = 1;
             part->log.assign(40, 7);
         }},
        {"its placement",
         [](GameObject& go) {
             go.transform().SetLocalPosition({5, 6, 7});
             go.transform().SetLocalScale({1, 3, 1});
             go.transform().SetLocalEulerAngles({0, 0, 45});
             go.transform().GetChild(0)->SetLocalPosition({9, 9, 9});
         }},
        {"its settings",
         [](GameObject& go) {
             go.SetLayer(7);
             go.SetTag("Mine");
             go.GetComponent<Part>()->SetEnabled(false);
         }},
        {"a child added", [](GameObject& go) { GameObject::Create("model", &go.transform()); }},
        {"a component added", [](GameObject& go) { go.AddComponent<Extra>(); }},
        {"its handles moved",
         [this](GameObject& go) {
             Part* part = go.GetComponent<Part>();
             // Both handles now lead to field: the rebuild must bring tip back to the copy's own
             // child and outside back to anchor.
             part->tip = &field->transform();
             part->outside = field;
         }},
        {"a listener",
         [this](GameObject& go) {
             go.GetComponent<Part>()->hit.Subscribe(field->AddComponent<Listener>(), &Listener::OnHit);
         }},
    };
    // Made under the holder, so the reference is in the same inactive surroundings as a returned
    // copy.
    const std::string fresh = Describe(*Instantiate(*original, &holder->transform()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the holder of the reference copy or the previous case's copy; otherwise the
        // child count below would be 2. Destroy only marks the objects until the frame ends, so
        // the child list does not change during the loop.
        for (Transform* t : holder->transform().children()) Destroy(&t->gameObject());
        Runtime::RunFrames(1, kFrame);
        GameObject* copy = MakeLiveCopy();
        c.live(*copy);
        DestroyIntoPool(*copy, *original, holder->transform());
        // Gone only at the end of the frame, as after Destroy.
        EXPECT_TRUE(copy->destroyPending());
        EXPECT_EQ(copy->transform().parent(), &field->transform());
        Runtime::RunFrames(1, kFrame);
        ASSERT_EQ(holder->transform().childCount(), 1);
        EXPECT_EQ(&holder->transform().GetChild(0)->gameObject(), copy) << "the same memory waits";
        EXPECT_FALSE(copy->destroyPending());
        EXPECT_FALSE(copy->activeInHierarchy());
        EXPECT_EQ(Describe(*copy), fresh);
    }
}

TEST_F(ReinstantiateTest, TheOldLifeEndsForEveryHolderAndTheNewOneStartsWhenTaken) {
    GameObject* copy = MakeLiveCopy();
    Part* part = copy->GetComponent<Part>();
    Listener* listener = field->AddComponent<Listener>();
    part->hit.Subscribe(listener, &Listener::OnHit);
    // Handles to the first life are taken beside the raw pointers. The memory is reused, so the
    // pointers stay usable while the handles must turn empty. The tip handle is copied out because
    // the rebuild gives the Part's own field a new target.
    const Ref<GameObject> oldObject = copy;
    const Ref<Part> oldPart = part;
    const Ref<Transform> oldTip = part->tip;
    EXPECT_EQ(g_life.awakes, 1);
    EXPECT_EQ(g_life.starts, 1);

    DestroyIntoPool(*copy, *original, holder->transform());
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(g_life.destroys, 1);
    EXPECT_FALSE(oldObject) << "a handle to the old life reads as gone";
    EXPECT_FALSE(oldPart);
    EXPECT_FALSE(oldTip);

    // Taken: woken like a new copy, and nothing of the old life's listeners hears the new one.
    copy->transform().SetParent(&field->transform(), false);
    // Awake and OnEnable run inside SetParent, which brings the copy under an active parent; Start
    // waits for the next frame, so its count is still 1 here.
    EXPECT_EQ(g_life.awakes, 2);
    EXPECT_EQ(g_life.enables, 2);
    EXPECT_EQ(g_life.starts, 1);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(g_life.starts, 2);
    Part* reborn = copy->GetComponent<Part>();
    ASSERT_NE(reborn, nullptr);
    EXPECT_EQ(reborn, part) << "rebuilt in place";
    reborn->hit.Raise(1);
    // The subscription was made on the event of the first life, so raising the rebuilt one reaches
    // nobody.
    EXPECT_EQ(listener->heard, 0);
    EXPECT_EQ(reborn->tip.get(), copy->transform().GetChild(0));
}

// What the old life set running (tweens of its transforms, delayed calls) never reaches the new one.
TEST_F(ReinstantiateTest, TweensAndDelayedCallsOfTheOldLifeEndWithIt) {
    GameObject* copy = MakeLiveCopy();
    Tweens::LocalMove(copy->transform(), {9, 9, 9}, 1.0f);
    Tweens::LocalMove(*copy->transform().GetChild(0), {-9, -9, -9}, 1.0f);
    copy->GetComponent<Part>()->Invoke(&Part::Bump, 0.3f);
    // Five frames are about 0.08 s, so the one-second tweens are under way and the call due at 0.3
    // s is still pending when the copy is returned.
    Runtime::RunFrames(5, kFrame);
    DestroyIntoPool(*copy, *original, holder->transform());
    Runtime::RunFrames(1, kFrame);
    copy->transform().SetParent(&field->transform(), false);
    // With the six frames before, this makes 66 frames, or 1.1 s: long enough for both tweens to
    // have finished and for Bump to have raised hits to 1, had they survived.
    Runtime::RunFrames(60, kFrame);
    EXPECT_EQ(copy->transform().localPosition(), original->transform().localPosition());
    EXPECT_EQ(copy->transform().GetChild(0)->localPosition(),
              original->transform().GetChild(0)->localPosition());
    EXPECT_EQ(copy->GetComponent<Part>()->hits, 0);
}

// Rebuilding happens in place, so it needs each object and component of the original still
// present. A copy lacking one is destroyed outright and never reaches the holder.
TEST_F(ReinstantiateTest, ACopyThatLostPartOfItsTreeIsDestroyedInstead) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> lose;
    };
    const Case cases[] = {
        {"a child", [](GameObject& go) { Destroy(&go.transform().GetChild(0)->gameObject()); }},
        {"a component", [](GameObject& go) { Destroy(go.GetComponent<Part>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copy = MakeLiveCopy();
        c.lose(*copy);
        // Lets the deferred loss take effect, so the return meets a tree that is already
        // incomplete.
        Runtime::RunFrames(1, kFrame);
        // The copy's memory is not kept this time, so its fate may only be read through a handle,
        // not through the raw pointer.
        const Ref<GameObject> handle = copy;
        DestroyIntoPool(*copy, *original, holder->transform());
        Runtime::RunFrames(1, kFrame);
        EXPECT_FALSE(handle);
        EXPECT_EQ(holder->transform().childCount(), 0);
    }
}

TEST_F(ReinstantiateTest, AReturnWaitsForItsDelayAndAMissingHolderDestroys) {
    GameObject* copy = MakeLiveCopy();
    DestroyIntoPool(*copy, *original, holder->transform(), 0.5f);
    // The delay of 0.5 s is 30 frames: after 20 the copy is still live, and after 35 in total,
    // about 0.58 s, it waits under the holder.
    Runtime::RunFrames(20, kFrame);
    EXPECT_TRUE(copy->activeInHierarchy()) << "a third of a second in";
    Runtime::RunFrames(15, kFrame);
    EXPECT_EQ(holder->transform().childCount(), 1);

    GameObject* other = MakeLiveCopy();
    const Ref<GameObject> handle = other;
    DestroyIntoPool(*other, *original, holder->transform());
    // The holder goes in the same frame as the return, leaving nowhere to wait, so the copy is
    // destroyed like any other object.
    Destroy(holder);
    Runtime::RunFrames(1, kFrame);
    EXPECT_FALSE(handle);
}

// Calls Reinstantiate directly on a copy still active under field. It must refuse by returning
// false and leave the state alone, so hits keeps its 4 and the copy stays active.
TEST_F(ReinstantiateTest, AnActiveCopyIsNotReinstantiated) {
    GameObject* copy = MakeLiveCopy();
    copy->GetComponent<Part>()->hits = 4;
    EXPECT_FALSE(Reinstantiate(*copy, *original));
    EXPECT_EQ(copy->GetComponent<Part>()->hits, 4);
    EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
