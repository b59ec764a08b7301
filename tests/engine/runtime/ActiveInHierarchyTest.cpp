// activeInHierarchy keeps its answer between changes: after every kind of change to active flags
// and parents, each object's answer must be what walking its ancestors says.
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// The chain root > mid > leaf lets a change at the top reach an object two levels down; other is a
// separate root to move things under.
class ActiveInHierarchy : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("root");
        mid = GameObject::Create("mid", &root->transform());
        leaf = GameObject::Create("leaf", &mid->transform());
        other = GameObject::Create("other");
    }
    // Recomputes the answer from the activeSelf flags up the parent chain on each call and keeps
    // nothing, so it cannot go stale together with the answer it is compared with.
    static bool Walked(const GameObject* go) {
        for (const Transform* t = &go->transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    }
    void ExpectConsistent(const std::string& step) {
        for (GameObject* go : {root, mid, leaf, other}) {
            // A test that destroys objects sets their pointers to null, and those are skipped
            // here.
            if (!go) continue;
            EXPECT_EQ(go->activeInHierarchy(), Walked(go)) << step << ": " << go->name();
        }
    }
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(ActiveInHierarchy, FollowsEveryChangeOfFlagsAndParents) {
    struct Step {
        std::string name;
        std::function<void()> run;
    };
    // Each step starts from the state the one before it left, so their order matters. With root
    // off, for example, leaf reads true once it sits under other and false again once it is back
    // under mid.
    std::vector<Step> steps = {
        {"leaf off", [&] { leaf->SetActive(false); }},
        {"leaf on", [&] { leaf->SetActive(true); }},
        {"root off", [&] { root->SetActive(false); }},
        {"leaf moved to an active root", [&] { leaf->transform().SetParent(&other->transform()); }},
        {"leaf moved back under the inactive root", [&] { leaf->transform().SetParent(&mid->transform()); }},
        {"root on", [&] { root->SetActive(true); }},
        {"mid off", [&] { mid->SetActive(false); }},
        {"mid made a root", [&] { mid->transform().SetParent(nullptr); }},
        {"mid on", [&] { mid->SetActive(true); }},
        {"other off, mid under it", [&] {
             // The own flags of mid and leaf are on at this point, so only the move under an
             // inactive parent can turn their answers to false.
             other->SetActive(false);
             mid->transform().SetParent(&other->transform(), false);
         }},
        {"other on", [&] { other->SetActive(true); }},
    };
    ExpectConsistent("start");
    for (auto& s : steps) {
        // Asked before as well, so a kept answer from before the change is there to go stale.
        ExpectConsistent("before " + s.name);
        s.run();
        ExpectConsistent(s.name);
    }
}

TEST_F(ActiveInHierarchy, ObjectsCreatedUnderAnInactiveParentAreInactive) {
    EXPECT_TRUE(mid->activeInHierarchy());
    mid->SetActive(false);
    GameObject* late = GameObject::Create("late", &mid->transform());
    EXPECT_FALSE(late->activeInHierarchy());
    // Only mid's flag is changed, so the true answer below also shows that late was created with
    // its own flag on.
    mid->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

TEST_F(ActiveInHierarchy, AChildOutlivingItsDestroyedParentIsAnsweredAfresh) {
    root->SetActive(false);
    // Leaves a false answer with leaf, which the move and the destruction below must not let
    // survive.
    EXPECT_FALSE(leaf->activeInHierarchy());
    // leaf has to leave the subtree before root is destroyed, because it is still read afterwards.
    leaf->transform().SetParent(&other->transform());
    DestroyImmediate(root);
    root = nullptr;
    // mid was under root and goes with it, so its pointer must not be followed by
    // ExpectConsistent.
    mid = nullptr;
    EXPECT_TRUE(leaf->activeInHierarchy());
    ExpectConsistent("after destroy");
}

} // namespace
