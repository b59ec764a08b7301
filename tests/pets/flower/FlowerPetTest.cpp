// The flower pet in a level: growth by water, the carry and its refusals, the flight's steering,
// the rebirth that ends every flight, and the colliders a flight passes through at its start.
#include "core/MainModel.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Scene.h"
#include "pets/base/ObjectFlowerPet.h"
#include "pets/flower/ObjectFlowerPetWater.h"
#include "tests/support/game/BallFixture.h"

#include <cmath>

using game::GameController;
using game::MainModel;
using game::ObjectFlowerPet;
using State = game::ObjectFlowerPet::BodyState;

namespace {

// Puts a flower pet built in code beside a real ball and takes it from seedling to the end of a
// flight. Pet gives an uncollected pet, GrownPet collects one and waters it to full age, and
// Lifted takes that one into a carry, so a flight test calls the last two in that order. Water,
// jump input and the endings go in through the static calls and events of GameController and
// InputController; results are read from the pet, the ball, MainModel and the saved keys.
class FlowerPetTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        // A fresh memory backend for each test: a pet collected or an age saved in one test is not
        // found by the next.
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        MainModel::Reset();
        MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
        Ground();
        Ball({0, 0.5f}, true);
    }
    void TearDown() override {
        MainModel::Reset();
        eng::PrefStore::Close();
        BallTest::TearDown();
    }
    ObjectFlowerPet* Pet(eng::Vec2 at = {2, 0.6f}) {
        auto* go = eng::GameObject::Create("FlowerPet");
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        // Gravity does not move a kinematic body, so the vertical speeds the tests read come from
        // the pet's own steering.
        rb->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->size = {1.2f, 1.0f};
        box->isTrigger = true;
        auto* p = go->AddComponent<ObjectFlowerPet>();
        p->m_groundLayer = 1u << kGround;
        // The flight test rests on the 4: the pet rises at 4 and sinks at a quarter of it, 4 / 4 =
        // 1.
        p->m_movementSpeed = {5, 4};
        p->m_idleAnimations = {"idle_0", "idle_1", "idle_2", "idle_3", "idle_4"};
        p->m_transformAnimations = {"grow_1", "grow_2", "grow_3", "grow_4"};
        Frames(2);
        p->OnInitFlowerPet({0, 0});
        return p;
    }
    // A grown pet following the ball, ready to carry.
    ObjectFlowerPet* GrownPet() {
        ObjectFlowerPet* p = Pet();
        p->OnCollect(ball->gameObject().GetComponent<eng::CircleCollider2D>());
        for (int i = 0; i < 4; ++i) GameController::CollectFlowerPetWater(false);
        Frames(3);
        return p;
    }
    // A fatal assertion in a helper leaves the helper and not the test that called it, so after a
    // failed lift the caller still runs on with a pet that is not carrying.
    void Lifted(ObjectFlowerPet* p) {
        ASSERT_TRUE(p->TryStartCarry());
        Seconds(1.1f);
        ASSERT_EQ(p->state(), State::Carry);
    }
};

// OnCollect is not called here, so growth does not depend on it. After the first drop come four
// more, one more than the pet can use, and then one at full age: the age stops at the maximum.
TEST_F(FlowerPetTest, WaterGrowsThePetOneAgeADropUpToFullAgeEvenBeforeItIsCollected) {
    ObjectFlowerPet* p = Pet();
    GameController::CollectFlowerPetWater(true);
    Seconds(1.2f);
    EXPECT_EQ(MainModel::ageFlowerPet, 1);
    EXPECT_FALSE(p->hasCarry());
    // The HUD's bonus: four drops in one frame end grown and ready to carry.
    for (int i = 0; i < 4; ++i) GameController::CollectFlowerPetWater(false);
    Frames(3);
    EXPECT_EQ(MainModel::ageFlowerPet, ObjectFlowerPet::MAX_LEVEL_PET);
    EXPECT_TRUE(p->hasCarry());
    GameController::CollectFlowerPetWater(false);
    Frames(3);
    EXPECT_EQ(MainModel::ageFlowerPet, ObjectFlowerPet::MAX_LEVEL_PET);
}

TEST_F(FlowerPetTest, ADropPickedUpRaisesOneGrowthAndIsGone) {
    int grown = 0;
    // An animated growth adds 1 and a plain one 100, so a total of 1 means exactly one event, and
    // that one animated.
    GameController::collectFlowerPetWaterEvent.Add([&](bool anim) { grown += anim ? 1 : 100; });
    auto* go = eng::GameObject::Create("water");
    go->transform().setPosition({0, 0.5f});
    go->AddComponent<eng::CircleCollider2D>()->isTrigger = true;
    go->AddComponent<game::ObjectFlowerPetWater>();
    Frames(30);
    EXPECT_EQ(grown, 1);
    EXPECT_EQ(eng::Scene::Find("water"), nullptr);
}

TEST_F(FlowerPetTest, CollectingThePetIsSavedAtOnceAndItFollowsTheBall) {
    ObjectFlowerPet* p = Pet({3, 0.6f});
    Frames(10);  // the ball touches the collect area only through the template's relay
    p->OnCollect(ball->gameObject().GetComponent<eng::CircleCollider2D>());
    EXPECT_EQ(eng::PrefStore::GetInt("flower-pet-collected", 0), 1);
    EXPECT_TRUE(MainModel::gameInfo->activePet);
    EXPECT_EQ(p->state(), State::Follow);
    Seconds(2);
    const eng::Vec3 pp = p->transform().position(), b = ball->transform().position();
    // The pet settles one unit right of the ball and two above it: with the ball near (0, 0.5),
    // about (1, 2.5).
    EXPECT_NEAR(pp.x, b.x + 1, 0.1f);
    EXPECT_NEAR(pp.y, b.y + 2, 0.1f);
}

TEST_F(FlowerPetTest, ACarryIsRefusedBelowFullAgeInDezEzurAndOnAnotherCarrier) {
    ObjectFlowerPet* p = Pet();
    p->OnCollect(ball->gameObject().GetComponent<eng::CircleCollider2D>());
    for (int i = 0; i < 3; ++i) GameController::CollectFlowerPetWater(false);
    Frames(3);
    EXPECT_FALSE(p->TryStartCarry()) << "age 3";
    GameController::CollectFlowerPetWater(false);
    Frames(3);
    // The pet is at full age by now, so this refusal and the next each have a single cause; the
    // flag is cleared again before Dez Ezur is tried.
    ball->setIsInLuma(true);
    EXPECT_FALSE(p->TryStartCarry()) << "another carrier holds the ball";
    ball->setIsInLuma(false);
    GameController::EatDezEzurObject(10, "", "", false);
    EXPECT_FALSE(p->TryStartCarry()) << "Dez Ezur";
    EXPECT_EQ(p->state(), State::Follow);
}

TEST_F(FlowerPetTest, TheFlightRisesWhileJumpIsHeldSinksAtAQuarterAndGroundStopsTheFall) {
    ObjectFlowerPet* p = GrownPet();
    Lifted(p);
    EXPECT_TRUE(ball->IsInLuma());
    EXPECT_EQ(ball->transform().parent(), &p->transform());
    auto* rb = p->GetComponent<eng::Rigidbody2D>();
    for (int i = 0; i < 20; ++i) {
        game::InputController::jumpAction.Raise();
        Frames(1);
    }
    EXPECT_NEAR(rb->velocity().y, 4, 0.2f);
    game::InputController::releaseJump.Raise();
    Frames(20);
    EXPECT_NEAR(rb->velocity().y, -1, 0.1f);
    // Down to the ground: the descent stops there.
    Seconds(3.5f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

TEST_F(FlowerPetTest, ACeilingStopsTheRise) {
    ObjectFlowerPet* p = GrownPet();
    Lifted(p);
    const eng::Vec3 at = p->transform().position();
    // Centred 2 above the lifted pet and 0.5 thick, the ceiling has its underside 1.75 above the
    // pet's centre.
    Box({at.x, at.y + 2.0f}, {10, 0.5f});
    auto* rb = p->GetComponent<eng::Rigidbody2D>();
    for (int i = 0; i < 30; ++i) {
        game::InputController::jumpAction.Raise();
        Frames(1);
    }
    // Jump is still raised before each frame, so the zero speed comes from the ceiling and not
    // from a release.
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
}

// Every end of a flight gives the ball back its body, its input and its parent, and the pet is a
// seedling again: the flight time, the ball's death, the home, Dez Ezur.
TEST_F(FlowerPetTest, EveryEndOfAFlightRebornsThePetAndFreesTheBall) {
    enum End { Time, Death, Home, DezEzur };
    for (End end : {Time, Death, Home, DezEzur}) {
        SCOPED_TRACE(static_cast<int>(end));
        MainModel::ageFlowerPet = 0;
        ObjectFlowerPet* p = GrownPet();
        // Without a full age in the store, the saved 0 read back after the flight would prove
        // nothing.
        MainModel::UpdateAgeFlowerPet(MainModel::ageFlowerPet);  // grown in an earlier level, and saved so
        Lifted(p);
        // Counting starts after the lift, so events of the lift itself are not included.
        int flyEnds = 0, inputOn = 0;
        eng::EventToken t1 = GameController::flowerFlyEndEvent.Add([&] { ++flyEnds; });
        eng::EventToken t2 = GameController::activeInputEvent.Add([&](bool on) { inputOn += on ? 1 : 0; });
        switch (end) {
        case Time: Seconds(5.1f); break;
        case Death: MainModel::gameInfo->health = 1; GameController::UpdateHealth(-1); break;
        case Home: GameController::Finish({0, 0, 0}, {1, 0, 0}); break;
        case DezEzur: GameController::ActivateDezEzur(true, "", ""); break;
        }
        Frames(2);
        EXPECT_EQ(MainModel::ageFlowerPet, 0);
        // Spent and saved at once: leaving the level or a restart gives no flight back.
        EXPECT_EQ(MainModel::SavedAgeFlowerPet(), 0);
        EXPECT_FALSE(eng::PrefStore::Dirty()) << "committed with the frame";
        EXPECT_EQ(p->state(), State::Follow);
        EXPECT_FALSE(ball->IsInLuma());
        EXPECT_EQ(ball->transform().parent(), ball->firstParent());
        EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Dynamic);
        EXPECT_GE(inputOn, 1);
        EXPECT_EQ(eng::PrefStore::GetInt("tutorial-flower-pet", 0), 1);
        if (end == DezEzur) {
            EXPECT_EQ(flyEnds, 0) << "the flight's end waits for the end of Dez Ezur";
            GameController::ActivateDezEzur(false, "", "");
            EXPECT_EQ(flyEnds, 1);
        } else {
            // A death frees the ball too but raises no flowerFlyEndEvent; the flight time and the
            // home raise it once.
            EXPECT_EQ(flyEnds, end == Death ? 0 : 1);
        }
        // The handlers hold references to this turn's counters, so they must go before the
        // counters leave scope; otherwise the next turn would call into dead variables.
        GameController::flowerFlyEndEvent.Remove(t1);
        GameController::activeInputEvent.Remove(t2);
        // One pet a turn: a pet left alive would also get the next turn's water and endings. The
        // health goes back up because the Death turn has used it up.
        eng::Destroy(&p->gameObject());
        MainModel::gameInfo->health = 3;
        Frames(1);
    }
}

TEST_F(FlowerPetTest, CollidersAtTheStartOfAFlightAreOffUntilThePetIsTwoUnitsAway) {
    ObjectFlowerPet* p = GrownPet();
    constexpr int kIgnored = 12;
    p->m_ignoreLayer = 1u << kIgnored;
    auto* near = eng::GameObject::Create("near");
    near->setLayer(kIgnored);
    near->transform().setPosition(p->transform().position());
    auto* c = near->AddComponent<eng::BoxCollider2D>();
    c->size = {0.5f, 0.5f};
    Frames(1);
    ASSERT_TRUE(p->TryStartCarry());
    Frames(2);
    EXPECT_FALSE(c->enabled());
    // The collider starts at distance 0 and is switched off; 2.5 is beyond the two units, so it
    // comes back on without the flight having to end.
    near->transform().setPosition(p->transform().position() + eng::Vec3{2.5f, 0, 0});
    Seconds(0.3f);
    EXPECT_TRUE(c->enabled());
    EXPECT_EQ(p->ignoredCount(), 0);
}

} // namespace
