// The frame calls FixedUpdate, Update and LateUpdate only on the components whose class has them,
// through lists kept as components come and go: the calls and their order must read as if every
// live component were asked.
#include "engine/assets/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OverriddenHooks.h"
#include "engine/scene/Runtime.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> v;
    return v;
}

// Has all three hooks.
class Ticker : public Behaviour {
public:
    void FixedUpdate() override { Calls().push_back("F" + gameObject().name()); }
    void Update() override { Calls().push_back("U" + gameObject().name()); }
    void LateUpdate() override { Calls().push_back("L" + gameObject().name()); }
};
// Has only Update; while updating it may make a new ticker or destroy another object.
class Updater : public Behaviour {
public:
    std::string spawn;
    GameObject* victim = nullptr;
    void Update() override {
        Calls().push_back("U" + gameObject().name());
        if (!spawn.empty()) GameObject::Create(spawn)->AddComponent<Ticker>();
        spawn.clear();
        if (victim) Destroy(victim);
        victim = nullptr;
    }
};
// Has none: never in a list.
class Quiet : public Behaviour {};
// Derives its hook from a class that has it.
class LateTicker : public Ticker {};

class HookListTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }
};

TEST_F(HookListTest, HooksRunInTheOrderComponentsCameAsTheyComeGoAndSwitch) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Ticker>();
    GameObject::Create("q")->AddComponent<Quiet>();
    auto* b = GameObject::Create("b")->AddComponent<Updater>();
    auto* c = GameObject::Create("c");
    c->AddComponent<LateTicker>();
    Frames(1, 0.02f);  // one fixed step to the frame
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fc", "Ua", "Ub", "Uc", "La", "Lc"}));

    // A ticker made during Update starts before LateUpdate and is called from there on; an object
    // destroyed during Update goes at the end of the frame, its hooks still called until then.
    Calls().clear();
    b->spawn = "d";
    b->victim = c;
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fc", "Ua", "Ub", "Uc", "La", "Lc", "Ld"}));
    Calls().clear();
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fd", "Ua", "Ub", "Ud", "La", "Ld"}));

    // Disabled and inactive components are skipped; switched back on, they keep their place.
    Calls().clear();
    b->setEnabled(false);
    a->SetActive(false);
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fd", "Ud", "Ld"}));
    Calls().clear();
    b->setEnabled(true);
    a->SetActive(true);
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fd", "Ua", "Ub", "Ud", "La", "Ld"}));
}

} // namespace

namespace {

// Switches another behaviour in or out of Update from its FixedUpdate.
class Switcher : public Behaviour {
public:
    Behaviour* target = nullptr;
    bool on = true;
    void FixedUpdate() override {
        if (target) target->setUpdating(on);
        target = nullptr;
    }
};

TEST_F(HookListTest, ABehaviourOutOfUpdateKeepsItsOtherHooksAndComesBackInItsPlace) {
    auto* s = GameObject::Create("s")->AddComponent<Switcher>();
    GameObject::Create("a")->AddComponent<Ticker>();
    auto* b = GameObject::Create("b")->AddComponent<Ticker>();
    GameObject::Create("c")->AddComponent<Ticker>();
    b->setUpdating(false);
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fb", "Fc", "Ua", "Uc", "La", "Lb", "Lc"}));

    // Objects come and many go (the live list closes its holes) while b is out.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(GameObject::Create("x"));
    for (GameObject* x : crowd) x->AddComponent<Quiet>();
    GameObject::Create("d")->AddComponent<Ticker>();
    Frames(1, 0.02f);
    for (GameObject* x : crowd) Destroy(x);
    Frames(1, 0.02f);

    // Switched back on during the physics step: called in that frame's Update, in its place.
    Calls().clear();
    s->target = b;
    s->on = true;
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fb", "Fc", "Fd", "Ua", "Ub", "Uc", "Ud", "La", "Lb", "Lc", "Ld"}));
    EXPECT_TRUE(b->updating());

    // Out, back in and out again before the next Update pass: out; one destroyed while coming
    // back is simply gone.
    Calls().clear();
    b->setUpdating(false);
    b->setUpdating(true);
    b->setUpdating(false);
    auto* e = GameObject::Create("e")->AddComponent<Ticker>();
    e->setUpdating(false);
    Frames(1, 0.02f);
    e->setUpdating(true);
    DestroyImmediate(&e->gameObject());
    Frames(1, 0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Fa", "Fb", "Fc", "Fd", "Fe", "Ua", "Uc", "Ud", "La", "Lb", "Lc", "Ld", "Le",
                                                 "Fa", "Fb", "Fc", "Fd", "Ua", "Uc", "Ud", "La", "Lb", "Lc", "Ld"}));
}

} // namespace

// Which hooks a class overrides is told the same wherever the class was built: in this test or in
// the engine's library (the empty defaults live in that library only; the game's classes, and the
// defaults as each library's tables hold them, are checked in tests/play/hub/LibraryBoundaryTest).
TEST_F(HookListTest, OverriddenHooksAreToldForClassesFromEveryLibrary) {
    if (!kCanTellOverriddenHooks) GTEST_SKIP() << "this compiler cannot tell";
    auto* go = GameObject::Create("probe");
    go->SetActive(false);  // nothing wakes: the game's classes would look for their parts
    struct Case {
        const char* what;
        Component* c;
        bool fixed, update, late, triggerEnter;
    };
    auto make = [go](const char* type) -> Component* {
        const ComponentRegistry::Entry* e = ComponentRegistry::Find(type);
        return e ? go->Attach(e->create()) : nullptr;
    };
    const Case cases[] = {
        {"test class", go->AddComponent<Updater>(), false, true, false, false},
        {"engine collider", make("BoxCollider2D"), false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NE(k.c, nullptr);
        EXPECT_EQ(OverridesHook(k.c, &Component::FixedUpdate), k.fixed);
        EXPECT_EQ(OverridesHook(k.c, &Component::Update), k.update);
        EXPECT_EQ(OverridesHook(k.c, &Component::LateUpdate), k.late);
        EXPECT_EQ(OverridesHook(k.c, &Component::OnTriggerEnter2D), k.triggerEnter);
    }
}
