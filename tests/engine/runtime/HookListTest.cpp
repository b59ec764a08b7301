// The frame calls FixedUpdate, Update and LateUpdate only on the components whose class has them,
// through lists kept as components come and go: the calls and their order must read as if every
// live component were asked.
#include "engine/scene/GameObject.h"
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
