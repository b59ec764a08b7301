// The monster stacks: the tower's jump order, the fall of a square column, and that a stack's
// events reach only its own members.
#include "monsters/MonsterBodyStackSquare.h"
#include "monsters/ObjectMonsterStackJump.h"
#include "monsters/ObjectMonsterStackSquare.h"
#include "monsters/ObjectStackJump.h"
#include "monsters/ObjectStackSquare.h"
#include "tests/monsters/MonsterFixture.h"

#include <algorithm>

using namespace game;

namespace {

// Builds stacks of monsters in code, then spawns from them or kills members to check who jumps,
// leads or falls next. MakeStack fills a stack's list in index order, and JumpStack and
// SquareStack set the fields their kind needs. A stack updates its list and its leader inside the
// OnKilled call itself, so several checks follow a kill with no frame between. The fixture's dead
// list records deaths in order across all stacks of a test.
class MonsterStack : public test::MonsterTest {
protected:
    // A stack object with `n` members built in code as its children, left to right (jumping) or
    // bottom to top (square).
    template <typename Stack, typename Member> Stack* MakeStack(int n, eng::Vec2 at, float spacing, bool column) {
        // The stack stays inactive until its list is full and is switched on last, so nothing it
        // does on waking can meet a half-built list.
        auto* go = eng::GameObject::Create("stack");
        go->SetActive(false);
        go->transform().setPosition(at);
        auto* stack = go->AddComponent<Stack>();
        for (int i = 0; i < n; ++i) {
            const eng::Vec2 p = column ? eng::Vec2{at.x, at.y + spacing * static_cast<float>(i)}
                                       : eng::Vec2{at.x + spacing * static_cast<float>(i), at.y};
            Member* m = Monster<Member>(p, 0.3f);
            m->gameObject().setName("member-" + std::to_string(i));
            m->transform().SetParent(&go->transform(), true);
            m->gameObject().SetActive(true);
            stack->m_monsters.emplace_back(&m->gameObject());
        }
        go->SetActive(true);
        return stack;
    }
    // With n = 3 and x = 20 the members stand at x = 20, 22 and 24, all at height 0.5.
    ObjectStackJump* JumpStack(int n, float x = 0) {
        auto* s = MakeStack<ObjectStackJump, ObjectMonsterStackJump>(n, {x, 0.5f}, 2, false);
        s->m_quantitySpawn = 0;
        return s;
    }
    // The boxes are 1 high and 1.05 apart: centres at 0.5, 1.55 and 2.6 leave gaps of 0.05. The
    // tests that use a column lay no ground, so the kinematic bodies are what holds it in place
    // against gravity.
    ObjectStackSquare* SquareStack(int n, float x = 0) {
        auto* s = MakeStack<ObjectStackSquare, ObjectMonsterStackSquare>(n, {x, 0.5f}, 1.05f, true);
        s->m_isFallStack = true;
        s->m_bottomMin = 2;
        s->m_topMin = 2;
        for (std::size_t i = 0; i < s->size(); ++i)
            if (auto* rb = s->Member(i)->GetComponent<eng::Rigidbody2D>()) rb->setBodyType(eng::RigidbodyType2D::Kinematic);
        return s;
    }
};

TEST_F(MonsterStack, TheTowerOrderIsTheMiddleThenBothEndsInTurn) {
    struct Case {
        std::vector<bool> present;
        std::vector<int> order;
    };
    // The middle is size / 2, so four entries start at 2; the ends then close in as 0, 3, 1.
    // Missing entries still count towards the middle: with index 1 gone from five it stays 2.
    const Case cases[] = {
        {{true, true, true, true, true}, {2, 0, 4, 1, 3}},
        {{true, true, true, true}, {2, 0, 3, 1}},
        {{true, true, true}, {1, 0, 2}},
        {{true}, {0}},
        {{}, {}},
        {{true, false, true, true, true}, {2, 0, 4, 3}},  // a destroyed entry is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectStackJump::JumpOrder(c.present), c.order) << c.present.size() << " entries";
}

TEST_F(MonsterStack, AStackOfFiveLeadsFromTheMiddleAndJumpsTwoZeroFourOneThree) {
    Ground();
    auto* stack = JumpStack(5);
    Frames(2);
    std::vector<int> jumped;
    stack->OnSpawner();
    // A member is noted the first time its jump state leaves Unknown, so its later jumps add
    // nothing. Two that start in the same frame are noted lower index first.
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        for (int i = 0; i < 5; ++i)
            if (stack->Member(i)->jumpState() != BodyJumpState::Unknown &&
                std::find(jumped.begin(), jumped.end(), i) == jumped.end())
                jumped.push_back(i);
    }
    ASSERT_NE(stack->currentTeamLeader(), nullptr);
    EXPECT_EQ(stack->currentTeamLeader(), &stack->Member(2)->gameObject());
    EXPECT_TRUE(stack->Member(2)->isTeamLeader());
    // The leader is put in front by hand. It must not have been noted as a jumper too, or the list
    // would hold 2 twice and the comparison would fail.
    std::vector<int> order = {2};
    order.insert(order.end(), jumped.begin(), jumped.end());
    EXPECT_EQ(order, (std::vector<int>{2, 0, 4, 1, 3}));
    // A second "OnSpawner" builds nothing more.
    stack->OnSpawner();
    EXPECT_EQ(stack->m_monsters.size(), 5u);
}

// A leader's death names its stack: only that stack takes a new leader.
TEST_F(MonsterStack, ALeaderDeathChangesTheLeaderOfItsOwnStackOnly) {
    Ground();
    auto* a = JumpStack(3, 0);
    auto* b = JumpStack(3, 20);
    Frames(2);
    a->OnSpawner();
    b->OnSpawner();
    Seconds(2);
    ObjectMonsterStackJump* leaderA = a->Member(1);
    ASSERT_TRUE(leaderA->isTeamLeader());
    ASSERT_TRUE(b->Member(1)->isTeamLeader());
    leaderA->OnKilled();
    // The order for three is 1, 0, 2, so index 0 follows the dead leader, and it does so before
    // another frame runs.
    EXPECT_EQ(a->currentTeamLeader(), &a->Member(0)->gameObject());
    int leadersOfB = 0;
    for (int i = 0; i < 3; ++i) leadersOfB += b->Member(i)->isTeamLeader() ? 1 : 0;
    EXPECT_EQ(leadersOfB, 1);
    EXPECT_EQ(b->currentTeamLeader(), &b->Member(1)->gameObject());
}

TEST_F(MonsterStack, WhoFallsWithADyingMemberOfAColumnOfSeven) {
    struct Case {
        int killed;
        std::size_t falling;
    };
    // Bottom and top minimum 2: a fall needs 2 below and more than 2 above.
    const Case cases[] = {{2, 4}, {3, 3}, {1, 0}, {4, 0}, {0, 0}};
    for (const Case& c : cases) {
        auto* stack = SquareStack(7);
        // The dying member is erased first, so the index passed is that of the member just above
        // it. Killing 2 of seven leaves two below and four above, so four fall; killing 4 leaves
        // only two above, which is not more than m_topMin, so none do.
        stack->m_monsters.erase(stack->m_monsters.begin() + c.killed);
        EXPECT_EQ(stack->CheckFallDead(c.killed).size(), c.falling) << "killing index " << c.killed;
        // Every round builds its column at the same place, so the old one has to go first.
        eng::Destroy(&stack->gameObject());
        Frames(1);
    }
}

// The members above the dying one are sent "OnFallDead" one after another: four die with it, the
// two bottom ones stay, and no fall death runs inside another's.
TEST_F(MonsterStack, AFallStackOfSevenLosesTheFourAboveIndexTwo) {
    auto* stack = SquareStack(7);
    Frames(2);
    std::vector<eng::Ref<eng::GameObject>> members;
    // Taken before the kill, which cuts m_monsters down to two. The dead list holds plain
    // pointers, so it is compared while these references still resolve, before the two seconds in
    // which the objects go.
    for (std::size_t i = 0; i < 7; ++i) members.emplace_back(stack->m_monsters[i]);
    stack->Member(2)->OnKilled();
    ASSERT_EQ(dead.size(), 5u);
    EXPECT_EQ(dead[0], members[2].get());
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(dead[k + 1], members[k + 3].get()) << "fall " << k;
    ASSERT_EQ(stack->size(), 2u);
    EXPECT_EQ(stack->m_monsters[0].get(), members[0].get());
    EXPECT_EQ(stack->m_monsters[1].get(), members[1].get());
    Seconds(2);
    for (std::size_t i = 2; i < 7; ++i) EXPECT_FALSE(members[i].get()) << "member " << i << " still there";
    EXPECT_TRUE(members[0].get() && members[1].get());
}

TEST_F(MonsterStack, AKillInOneColumnLeavesAnotherColumnAlone) {
    auto* a = SquareStack(3, 0);
    auto* b = SquareStack(3, 10);
    Frames(2);
    // Each kill shortens the list at once, so index 0 is then the next member up. With none below
    // it, m_bottomMin is not met and no fall takes the others along.
    a->Member(0)->OnKilled();
    a->Member(0)->OnKilled();
    a->Member(0)->OnKilled();  // the column is empty now
    EXPECT_EQ(a->size(), 0u);
    EXPECT_EQ(b->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(b->Member(i)->isDead());
}

TEST_F(MonsterStack, TheLastMemberOfAColumnPlaysItsGhostDeathAtOnce) {
    auto* stack = SquareStack(2);
    stack->m_isFallStack = false;
    Frames(2);
    eng::Ref<eng::GameObject> first = &stack->Member(0)->gameObject();
    ObjectMonsterStackSquare* last = stack->Member(1);
    stack->Member(0)->OnKilled();
    // The killed member has left the list, so Member(0) is now the survivor, the same object as
    // last.
    EXPECT_FALSE(stack->Member(0)->isLastDead());
    last->OnKilled();
    EXPECT_TRUE(last->isLastDead());
    // The fixture's skeleton has no animation of this name, so the check covers the choice of
    // name, not its playback.
    EXPECT_EQ(last->animDead(), "cutscreen_ghost");
    ASSERT_TRUE(first.get());
    EXPECT_FALSE(first->GetComponent<ObjectMonsterStackSquare>()->isLastDead());
}

} // namespace
