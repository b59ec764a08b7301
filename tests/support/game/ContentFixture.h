#pragma once
// The fixture for tests of level content: mechanisms, hazards, pickups, monsters and bosses.
// Each test gets a memory preference store, a fresh level run in the data model, the shipped
// templates in the catalogue, and `hub`, a record of what the content told the game's hub.
//
// A content test derives from ContentTest, puts the shipped ball on the ground, spawns the
// object it checks from its template, steps the manual clock and reads the record:
//
//     class Coins : public test::ContentTest {};
//     TEST_F(Coins, RollingOverOnePaysIt) {
//         BallOnGround(0);
//         Spawn("collect/coin", {3, 0.6f, 0});
//         game::GameController::LevelReady();
//         auto rollRight = [&] { game::InputController::rightAction.Raise(); return !hub.coins.empty(); };
//         ASSERT_TRUE(StepUntil(4, rollRight)) << "the ball never reached the coin";
//         EXPECT_EQ(hub.coins, (std::vector<int>{1}));
//     }
//
// StepUntil and StepUntilTime step whole frames and always end (a condition that never holds
// runs out its bound and returns false). FloatingBall and MoveBall place a ball by hand where
// rolling it there would only slow the test down.
// What content tests reach for comes with it: the run, the templates, the scene, the sounds.
#include "core/AudioHelper.h"
#include "core/MainModel.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/Transfers.h"
#include "tests/support/game/BallFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// What the hub heard from the content, in order.
struct HubRecord {
    struct Trigger {
        std::string key;
        bool state;
        eng::GameObject* source;
    };
    struct Finish {
        eng::Vec2 start, end;
    };
    std::vector<int> health;      // the ball's health after each change
    std::vector<bool> hurts;      // each hurt: true when it killed the ball
    std::vector<int> coins;       // the level's coins after each change
    std::vector<Trigger> triggers;
    std::vector<Finish> finishes;

    // Joins the hub's events (they are cleared with the hub).
    void Listen();
};

class ContentTest : public BallTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sound players for tests that look at what plays.
    void WithSound();
    std::vector<std::string> Playing() const;

    // A shipped template at `at`; a missing template fails the test.
    eng::GameObject* Spawn(const std::string& key, eng::Vec3 at, eng::Transform* parent = nullptr);
    // The shipped ball at `at`, rolling on the fixture's ground layer.
    game::PlayerMovement* ShippedBall(eng::Vec2 at);
    // Flat ground with its top at y = 0 and the shipped ball resting on it at `x`.
    game::PlayerMovement* BallOnGround(float x = 0);
    // A floating ball (no gravity) that a test moves by hand.
    game::PlayerMovement* FloatingBall(eng::Vec2 at, bool withView = true);
    void MoveBall(eng::Vec2 to);
    // A bare "Player"-tagged body with a circle, without the ball's components.
    eng::GameObject* PlayerShape(eng::Vec2 at, const std::string& tag = "Player");
    // A trigger box.
    eng::GameObject* Zone(eng::Vec2 at, eng::Vec2 size);

    // Builds each template beside a floating ball and runs it a while: every log line but a
    // missing sound (no clip library without WithSound) fails the test.
    void SpawnQuietly(const std::vector<const char*>& templates);

    // Whole frames until `done` holds, for at most `seconds`; true when it held.
    bool StepUntil(float seconds, const std::function<bool()>& done) { return test::StepUntil(seconds, done); }
    // Whole frames until the clock reads `time` seconds.
    void StepUntilTime(double time) { test::StepUntilTime(time); }

    HubRecord hub;

private:
    bool audio_ = false;
};

} // namespace test
