// Instantiate, deferred destruction and weak handles, lookups across the hierarchy.
#include <gtest/gtest.h>

#include <engine/core/Log.h>
#include <engine/core/Prefabs.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/World.h>

using namespace engine;

namespace {

// Builds small object trees, copies, destroys or moves them, and checks what references and
// lookups then find. The weapon tree holds references to its own parts and to an outside object,
// which lets the copy tests tell the two kinds apart. The destruction tests hold weak references
// across a frame, because objects are freed at its end. The last test puts two component types
// side by side and checks that two ways of searching agree. Each test starts from a reset runtime,
// and registered prefabs are cleared after it.
class Barrel : public Component {
public:
    float heat = 0;
};

// A weapon that points at parts of its own tree, and at something outside it.
class Weapon : public Component {
public:
    Ref<Transform> muzzle;
    Ref<Barrel> barrel;
    Ref<GameObject> self;
    Ref<GameObject> owner;  // outside the copied tree
    int shots = 0;
    Event<int> fired;
};

// Found through its own list of instances.
class Beacon : public Component, public Listed<Beacon> {};
// Found by the walk over every object: placed beside each beacon, it shows where the walk finds that one.
class Mark : public Component {};

template <class T>
std::vector<std::string> Holders(bool includeInactive) {
    std::vector<std::string> names;
    // A name is added for each component and not for each object, so an object with two of them
    // appears twice. The order of the search is kept, since the callers compare it.
    for (const T* c : FindObjectsOfType<T>(includeInactive)) names.push_back(c->gameObject().name());
    return names;
}

class Listener : public Component {
public:
    int heard = 0;
    void OnFired(int) { ++heard; }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override {
        Runtime::Reset();
        Prefabs::Clear();
    }

    // weapon
    //  +- barrel (Barrel)
    //      +- muzzle
    Weapon* BuildWeapon(GameObject* owner) {
        GameObject* root = GameObject::Create("weapon");
        GameObject* barrelGo = GameObject::Create("barrel", &root->transform());
        GameObject* muzzleGo = GameObject::Create("muzzle", &barrelGo->transform());
        // The offset lets the placement test see that the copy's whole tree moved: under a parent
        // at (10,0,0) the muzzle must be at (10,2,0).
        muzzleGo->transform().SetLocalPosition({0, 2, 0});
        auto* w = root->AddComponent<Weapon>();
        w->barrel = barrelGo->AddComponent<Barrel>();
        w->muzzle = &muzzleGo->transform();
        w->self = root;
        w->owner = owner;
        // Any value other than the default 0 would do: it shows that plain fields are copied and
        // not set up afresh.
        w->shots = 7;
        return w;
    }
};

TEST_F(WorldTest, InstantiatePointsInnerReferencesAtTheCopy) {
    GameObject* owner = GameObject::Create("owner");
    Weapon* original = BuildWeapon(owner);
    original->barrel->heat = 3.5f;

    // Given a component, Instantiate copies the whole tree of its object and returns the matching
    // component of the copy.
    Weapon* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->gameObject().name(), "weapon(Clone)");
    EXPECT_EQ(copy->shots, 7);

    // Inner references name the copy's own parts ...
    Transform* copyMuzzle = copy->transform().Find("barrel/muzzle");
    ASSERT_NE(copyMuzzle, nullptr);
    EXPECT_EQ(copy->muzzle.get(), copyMuzzle);
    EXPECT_NE(copy->muzzle.get(), original->muzzle.get());
    EXPECT_EQ(copy->barrel.get(), copy->transform().GetChild(0)->GetComponent<Barrel>());
    EXPECT_FLOAT_EQ(copy->barrel->heat, 3.5f);
    EXPECT_EQ(copy->self.get(), &copy->gameObject());
    // ... and outer references stay where they were.
    EXPECT_EQ(copy->owner.get(), owner);
    // The original is untouched.
    EXPECT_EQ(original->muzzle.get(), original->transform().Find("barrel/muzzle"));
}

TEST_F(WorldTest, InstantiateCopiesNoSubscriptions) {
    Weapon* original = BuildWeapon(nullptr);
    auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
    original->fired.Subscribe(listener, &Listener::OnFired);

    Weapon* copy = Instantiate(*original);
    // Raised on the copy first: had the subscription been copied, the listener would already have
    // heard one event here.
    copy->fired.Raise(1);
    EXPECT_EQ(listener->heard, 0);
    original->fired.Raise(1);
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(WorldTest, InstantiateAtPlacementAndUnderParent) {
    Weapon* original = BuildWeapon(nullptr);
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});

    // The position and rotation given are in world space, so the copy sits at (1,2,3) although its
    // parent is at (10,0,0).
    GameObject* placed = Instantiate(original->gameObject(), Vector3{1, 2, 3}, Quaternion::Euler(0, 0, 90),
                                     &parent->transform());
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    EXPECT_TRUE(placed->transform().position() == Vector3(1, 2, 3));
    EXPECT_NEAR(placed->transform().eulerAngles().z, 90.0f, 1e-3f);

    // With only a parent given, the copy keeps the original's local position, here zero, and so
    // lands on the parent.
    GameObject* local = Instantiate(original->gameObject(), &parent->transform());
    EXPECT_TRUE(local->transform().position() == Vector3(10, 0, 0));
    // The muzzle of the copy sits where the muzzle would be on the moved weapon.
    EXPECT_TRUE(local->transform().Find("barrel/muzzle")->position() == Vector3(10, 2, 0));
}

TEST_F(WorldTest, PrefabCopiesAreIndependent) {
    Prefabs::Register("Crate", [](GameObject& root) { root.AddComponent<Barrel>()->heat = 1; });
    GameObject* a = Prefabs::Instantiate("Crate");
    GameObject* b = Prefabs::Instantiate("Crate");
    ASSERT_TRUE(a && b);
    a->GetComponent<Barrel>()->heat = 9;
    EXPECT_FLOAT_EQ(b->GetComponent<Barrel>()->heat, 1);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    // The template itself is never found in the world.
    EXPECT_EQ(FindObjectsOfType<Barrel>(true).size(), 2u);
}

TEST_F(WorldTest, UnknownPrefabIsAnErrorNamingIt) {
    ScopedLogCapture log(true);
    EXPECT_EQ(Prefabs::Instantiate("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "NoSuchThing"));
}

TEST_F(WorldTest, DestroyedObjectReadsAsMissingAfterTheFrame) {
    GameObject* go = GameObject::Create("target");
    auto* barrel = go->AddComponent<Barrel>();
    GameObject* child = GameObject::Create("child", &go->transform());
    Ref<GameObject> refGo = go;
    Ref<Barrel> refBarrel = barrel;
    Ref<GameObject> refChild = child;

    Destroy(go);
    EXPECT_TRUE(refGo);  // still there for the rest of the frame
    // Lookups by name also go on finding the object until the frame ends.
    EXPECT_EQ(FindGameObject("target"), go);
    Runtime::RunFrames(1);
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refBarrel);
    EXPECT_FALSE(refChild);  // children go with their parent
    EXPECT_EQ(refBarrel.get(), nullptr);
    EXPECT_EQ(FindGameObject("target"), nullptr);
}

TEST_F(WorldTest, ARefNeverNamesAnObjectThatReusedTheSlot) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale = first;
    Destroy(first);
    Runtime::RunFrames(1);
    // Objects created after the free may reuse the slot; the old handle must not see them.
    for (int i = 0; i < 16; ++i) GameObject::Create("later");
    // A handle that knew only the slot would read as present here if one of the later objects had
    // taken it.
    EXPECT_FALSE(stale);
}

TEST_F(WorldTest, LookupsByTypeAndInterface) {
    // The interface does not derive from Component, so looking it up has to work from the actual
    // type of each component.
    struct IHittable {
        virtual ~IHittable() = default;
        virtual int Armor() const = 0;
    };
    struct Hull : Component, IHittable {
        int Armor() const override { return 4; }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    leaf->AddComponent<Hull>();
    mid->AddComponent<Barrel>();
    auto* hidden = GameObject::Create("hidden", &root->transform());
    hidden->AddComponent<Hull>();
    // Its Hull is then found only when inactive objects are asked for, which makes the difference
    // between the counts of 1 and 2 below.
    hidden->SetActive(false);

    ASSERT_NE(root->GetComponentInChildren<IHittable>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IHittable>()->Armor(), 4);
    EXPECT_EQ(root->GetComponentsInChildren<Hull>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Hull>(true).size(), 2u);
    // The leaf has no Barrel of its own, so the search has to climb to mid.
    EXPECT_EQ(leaf->GetComponentInParent<Barrel>(), mid->GetComponent<Barrel>());
    EXPECT_EQ(root->GetComponent<Barrel>(), nullptr);
    EXPECT_EQ(FindGameObject("root/mid/leaf"), leaf);
    EXPECT_EQ(FindGameObject("hidden"), nullptr);
    // The reference is held through the interface but still follows the component's life, and it
    // reads as missing once the leaf is freed.
    Ref<IHittable> byInterface = leaf->GetComponent<Hull>();
    EXPECT_TRUE(byInterface);
    Destroy(leaf);
    Runtime::RunFrames(1);
    EXPECT_FALSE(byInterface);
}

TEST_F(WorldTest, DontDestroyOnLoadSurvivesASingleLoad) {
    SceneManager::RegisterScene(0, "Start", [](Scene&) { GameObject::Create("startThing"); });
    SceneManager::RegisterScene(1, "Main", [](Scene&) { GameObject::Create("mainThing"); });
    SceneManager::LoadScene(0);
    Runtime::RunFrames(1);
    GameObject* keeper = GameObject::Create("keeper");
    // The keeper was made while the Start scene was loaded and would go with it when the single
    // load replaces that scene.
    DontDestroyOnLoad(*keeper);
    Ref<GameObject> startThing = FindGameObject("startThing");
    ASSERT_TRUE(startThing);

    SceneManager::LoadScene(1);
    Runtime::RunFrames(2);
    EXPECT_FALSE(startThing);
    EXPECT_NE(FindGameObject("keeper"), nullptr);
    EXPECT_NE(FindGameObject("mainThing"), nullptr);
}

TEST_F(WorldTest, ListedTypesAreFoundWhereAndInTheOrderTheWalkFindsThem) {
    SceneManager::RegisterScene(0, "First", [](Scene&) {});
    SceneManager::RegisterScene(1, "Second", [](Scene&) {});
    SceneManager::LoadScene(0);
    Runtime::RunFrames(1);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Runtime::RunFrames(1);
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    Scene& first = SceneManager::GetSceneAt(0);
    Scene& second = SceneManager::GetSceneAt(1);
    // Adds both types together, so that the two searches should give the same names in the same
    // order. It returns the object so that calls can be chained.
    auto place = [](GameObject* go) {
        go->AddComponent<Beacon>();
        go->AddComponent<Mark>();
        return go;
    };
    // Made in an order unlike the walk's, which goes by scene first.
    place(GameObject::CreateIn(second, "late"));
    GameObject* keeper = place(GameObject::CreateIn(first, "keeper"));
    GameObject* early = place(GameObject::CreateIn(first, "early"));
    place(GameObject::CreateIn(first, "hidden"))->SetActive(false);
    GameObject* off = place(GameObject::CreateIn(second, "off"));
    // The object stays active and only its components are disabled. That alone keeps them out of
    // the default search, as the missing "off" in the expected list shows.
    off->GetComponent<Beacon>()->SetEnabled(false);
    off->GetComponent<Mark>()->SetEnabled(false);
    // The nested call gives the object two of each type.
    GameObject* twice = place(place(GameObject::CreateIn(second, "twice")));
    // Moves into the first scene, at its end.
    place(GameObject::CreateIn(second, "mover"))->transform().SetParent(&early->transform());
    // Kept objects come after every loaded scene.
    DontDestroyOnLoad(*keeper);
    // The helper is captured by value, so the registered builder holds its own copy and does not
    // depend on this local variable.
    Prefabs::Register("Buoy", [place](GameObject& root) { place(&root); });
    ASSERT_NE(Prefabs::Instantiate("Buoy"),
              nullptr);  // into the first (active) scene; its template is never found

    // The first scene gives early, its child mover, then the crate-like copy added last; the
    // second gives late and twice; the kept object ends the list. The objects hidden and off are
    // missing because one is inactive and the other has its components disabled.
    const std::vector<std::string> active = {"early", "mover", "Buoy(Clone)", "late",
                                             "twice", "twice", "keeper"};
    EXPECT_EQ(Holders<Mark>(false), active);
    EXPECT_EQ(Holders<Beacon>(false), active);
    EXPECT_EQ(Holders<Beacon>(true), Holders<Mark>(true));
    // The two extra are hidden and off, which makes nine.
    EXPECT_EQ(Holders<Beacon>(true).size(), active.size() + 2);
    ASSERT_NE(FindObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Beacon>()->gameObject().name(), "early");
    // Two on one object come in the object's order.
    const std::vector<Beacon*> found = FindObjectsOfType<Beacon>();
    // Entries 0 to 3 are early, mover, the Buoy copy and late, so the pair on one object stands at
    // 4 and 5.
    EXPECT_EQ(found[4], twice->GetComponents<Beacon>()[0]);
    EXPECT_EQ(found[5], twice->GetComponents<Beacon>()[1]);

    // Gone at the end of the frame, with the child that moved under it.
    Destroy(early);
    Runtime::RunFrames(1);
    // Freeing early takes mover with it, so five of the seven entries remain, in the same order.
    // Both searches must have dropped them.
    const std::vector<std::string> left = {"Buoy(Clone)", "late", "twice", "twice", "keeper"};
    EXPECT_EQ(Holders<Beacon>(false), left);
    EXPECT_EQ(Holders<Mark>(false), left);
    EXPECT_EQ(FindObjectOfType<Beacon>()->gameObject().name(), "Buoy(Clone)");
}

}  // namespace
