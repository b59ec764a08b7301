/*
 * Checks when lifecycle hooks run and in what order, when destroyed objects go, and how objects
 * are ordered, found and placed in the scene. Probes append each hook call to the shared g_calls,
 * and a test compares the whole list, so an extra, absent or misplaced call fails it. SetUp
 * empties the list, and tests empty it again to leave out calls made while building the scene.
 * Changes to active flags show their hooks at once, while Start and the updates need Frames to
 * run.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {
std::vector<std::string> g_calls;

class Probe : public Behaviour {
public:
    std::string id;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// The id is set only after AddComponent returns. On an active object Awake and OnEnable have
// already run by then and are recorded with an empty id, so callers clear g_calls before
// comparing, or add the probe while the object is inactive.
Probe* AddProbe(GameObject* go, const std::string& id) {
    auto* p = go->AddComponent<Probe>();
    p->id = id;
    return p;
}

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};
} // namespace

TEST_F(LifecycleTest, CreatedInactiveWakesOnActivationParentFirst) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    auto* child = GameObject::Create("child", &root->transform());
    // Ids set before the hooks can run: the object is inactive, so AddComponent runs none.
    auto* a = root->AddComponent<Probe>();
    a->id = "root";
    auto* b = child->AddComponent<Probe>();
    b->id = "child";
    // An object under an inactive parent counts as inactive too, so child's probe has not woken
    // although its own flag is on.
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    g_calls.clear();
    // Start waits for the first frame, and each hook goes through all components before the next
    // hook begins.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                                 "root.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotReawake) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->transform());
    // Keeps the child's hooks from running until its id is set; they run when it is switched on
    // below.
    child->SetActive(false);
    auto* c = child->AddComponent<Probe>();
    c->id = "child";
    AddProbe(root, "root");
    child->SetActive(true);
    // Gets Start out of the way, so that it cannot appear among the calls compared later.
    Frames(1);
    g_calls.clear();
    root->SetActive(false);
    // Recorded without a frame in between: OnDisable runs inside SetActive, parent first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Switching off the parent leaves the child's own flag alone, which is why switching the
    // parent on is enough to enable the child again.
    EXPECT_TRUE(child->activeSelf());
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    root->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.OnEnable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefGoesStale) {
    auto* go = GameObject::Create("doomed");
    auto* p = AddProbe(go, "p");
    // A Ref reads as null once its object is gone, so it can be asked after the destruction, when
    // the plain pointers go and p can no longer be followed.
    Ref<GameObject> ref(go);
    Ref<Probe> pref(p);
    Frames(1);
    g_calls.clear();

    class Killer : public Behaviour {
    public:
        GameObject* target = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!target) return;
            Destroy(target);
            Destroy(target);  // twice is harmless
            // A Ref made after both Destroy calls still finds the object, since it goes only when
            // the frame ends.
            sawAliveAfterDestroy = Ref<GameObject>(target).get() != nullptr;
            // Cleared so that an Update in a later frame does not use a pointer to a destroyed
            // object.
            target = nullptr;
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = go;
    Frames(1);
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    // LateUpdate still runs in the frame of the Destroy, and the second call adds no second
    // OnDisable or OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

// The roots stay in creation order whichever of them go (the newest, the oldest, every other one,
// a root parented and one unparented back to a root), and each root's sibling index is its place.
TEST_F(LifecycleTest, RootsKeepCreationOrderWhateverGoes) {
    // Roots that were there before this test are left out of the names and added to the expected
    // sibling indices.
    const std::size_t before = Scene::roots().size();
    std::vector<GameObject*> made;
    for (int i = 0; i < 12; ++i) made.push_back(GameObject::Create("root" + std::to_string(i)));
    auto names = [&] {
        std::vector<std::string> out;
        for (std::size_t i = before; i < Scene::roots().size(); ++i) out.push_back(Scene::roots()[i]->name());
        return out;
    };
    made[11]->transform().SetParent(&made[10]->transform(), false);  // the newest stops being a root
    DestroyImmediate(made[0]);
    DestroyImmediate(made[3]);
    made[5]->transform().SetParent(&made[1]->transform(), false);
    // Unlike the DestroyImmediate calls above, this one takes effect at the end of the frame, so a
    // frame has to pass before the names are compared.
    Destroy(made[7]);
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"root1", "root2", "root4", "root6", "root8", "root9", "root10"}));
    // An object that becomes a root again goes to the end and does not get its old place back, so
    // root5 and root11 follow root10.
    made[5]->transform().SetParent(nullptr, false);
    made[11]->transform().SetParent(nullptr, false);
    DestroyImmediate(made[2]);
    EXPECT_EQ(names(), (std::vector<std::string>{"root1", "root4", "root6", "root8", "root9", "root10", "root5", "root11"}));
    // Once root2 is gone, six roots stand ahead of root5: 1, 4, 6, 8, 9 and 10.
    EXPECT_EQ(made[5]->transform().GetSiblingIndex(), static_cast<int>(before + 6));
    EXPECT_EQ(made[1]->transform().GetSiblingIndex(), static_cast<int>(before));
    EXPECT_EQ(Scene::Find("root11"), made[11]);
    EXPECT_EQ(Scene::Find("root2"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    auto* go = GameObject::Create("later");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(ref);
    // Brings the total to about 0.6 seconds, past the delay of 0.5.
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

// Awake depends only on the object being active, while OnEnable, Start and the updates also need
// the behaviour enabled. Two frames therefore leave just Awake, and enabling it later does not run
// Awake again.
TEST_F(LifecycleTest, DisabledBehaviourAwakesButIsNotEnabledOrUpdated) {
    auto* go = GameObject::Create("g");
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->id = "p";
    p->setEnabled(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
    p->setEnabled(true);
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, FindsByTagNamePathAndType) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", &root->transform());
    auto* b = GameObject::Create("B", &a->transform());
    b->setTag("Player");
    AddProbe(b, "b");
    EXPECT_EQ(Scene::FindWithTag("Player"), b);
    EXPECT_EQ(Scene::Find("B"), b);
    // A leading slash starts the path at a root, while Transform::Find below takes a path relative
    // to the transform it is called on.
    EXPECT_EQ(Scene::Find("/Root/A/B"), b);
    EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
    EXPECT_NE(Scene::FindObjectOfType<Probe>(), nullptr);
    // Makes b inactive through its parent only; look-ups by tag and type must skip it all the
    // same, unless true asks for inactive objects as well.
    a->SetActive(false);
    EXPECT_EQ(Scene::FindWithTag("Player"), nullptr);
    EXPECT_EQ(Scene::FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(Scene::FindObjectOfType<Probe>(true), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(false), nullptr);
}

TEST_F(LifecycleTest, ReparentKeepsOrResetsWorldPlacement) {
    auto* p = GameObject::Create("p");
    p->transform().setPosition({10, 5, 0});
    p->transform().setLocalRotation(90);
    p->transform().setLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c");
    c->transform().setPosition({12, 5, 0});
    // Keeping the world placement means working out a new local one: the offset (2, 0) turned back
    // by 90 degrees is (0, -2), and divided by the scale of 2 it is (0, -1).
    c->transform().SetParent(&p->transform(), true);
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-4);
    EXPECT_NEAR(c->transform().localPosition().y, -1, 1e-4);  // rotated 90 degrees, scaled 2
    // The world scale stays 1 under a parent scaled by 2, so the local scale has to become one
    // half.
    EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-4);
    auto* d = GameObject::Create("d");
    d->transform().setLocalPosition({1, 0, 0});
    // Here the local position is kept and the world one changes: (1, 0) scaled by 2 and turned by
    // 90 degrees is (0, 2), which added to (10, 5) gives (10, 7).
    d->transform().SetParent(&p->transform(), false);
    EXPECT_NEAR(d->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(d->transform().position().y, 7, 1e-4);
    // A new child goes last, after c, until SetAsFirstSibling moves it to the front.
    EXPECT_EQ(p->transform().GetChild(1), &d->transform());
    d->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &d->transform());
}
