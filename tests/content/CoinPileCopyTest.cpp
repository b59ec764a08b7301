// The coin-pile benchmark divides the game's frame by a plain Box2D copy of its bodies: the
// figure means something only while the copy does the engine's work. A pile of shipped physics
// coins (each a solid circle and a pickup trigger) settles through the engine and through its
// copy, step for step, and the two worlds hold the same contacts and sleep alike throughout.
#include "bench/CopyWorld.h"
#include "engine/physics/World.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/game/ContentFixture.h"

namespace {

class CoinPileCopy : public test::ContentTest {};

TEST_F(CoinPileCopy, TheCopyMakesTheEnginesContactsAndSleepsAlike) {
    auto* floor = eng::GameObject::Create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->size = {40, 1};
    // Rows close enough that the pickup triggers touch their neighbours' while they fall.
    for (int i = 0; i < 200; ++i) Spawn("collect/coin-physics", {(i % 20) * 0.6f - 6.0f, 1.0f + (i / 20) * 0.6f, 0});

    auto& world = eng::physics_detail::World::Get();
    // Copied right after an engine step, once the engine made the pile's contacts.
    for (const long long s = world.contacts.stepIndex; world.contacts.stepIndex == s;) eng::Runtime::Step(1.0f / 60.0f);
    int bodies = 0, fixtures = 0;
    auto copy = benchrun::CopyWorld(*world.world, bodies, fixtures);
    ASSERT_GE(bodies, 201);
    ASSERT_GE(fixtures, 401);

    const float dt = eng::Time::fixedDeltaTime();
    benchrun::ContactTally game;
    long long steps = 0;
    for (int frame = 0; frame < 360; ++frame) {
        const long long before = world.contacts.stepIndex;
        eng::Runtime::Step(1.0f / 60.0f);
        const long long n = world.contacts.stepIndex - before;
        for (long long k = 0; k < n; ++k) copy->Step(dt, world.velocityIterations, world.positionIterations);
        steps += n;
        benchrun::ContactTally g, r;
        g.Count(*world.world);
        r.Count(*copy);
        ASSERT_EQ(g.contacts, r.contacts) << "frame " << frame;
        ASSERT_EQ(g.touching, r.touching) << "frame " << frame;
        ASSERT_EQ(g.awake, r.awake) << "frame " << frame;
        game.Count(*world.world);
    }
    EXPECT_GT(steps, 0);
    EXPECT_GT(game.touching, 0) << "the pile never touched: the check saw nothing";
    EXPECT_GT(game.contacts, game.touching) << "no trigger or near pair: the check saw only solid contacts";
}

// The benchmark's rule for a round: its two times stand only when the two worlds were counted
// alike; any difference (one contact, one touching pair, one body awake) clears both.
TEST(CoinPileFigure, ARoundOfUnequalWorldsGivesNoFigure) {
    const benchrun::ContactTally alike{12836438, 4034889, 900};
    struct Case {
        const char* what;
        benchrun::ContactTally copy;
        bool kept;
    } cases[] = {
        {"alike", alike, true},
        {"two contacts fewer", {12836436, 4034889, 900}, false},
        {"601 fewer touching", {12836438, 4034288, 900}, false},
        {"one body more awake", {12836438, 4034889, 901}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double gameUs = 30.5, copyUs = 21.0;
        EXPECT_EQ(benchrun::KeepIfAlike(alike, c.copy, gameUs, copyUs), c.kept);
        EXPECT_EQ(gameUs, c.kept ? 30.5 : 0.0);
        EXPECT_EQ(copyUs, c.kept ? 21.0 : 0.0);
    }
}

} // namespace
