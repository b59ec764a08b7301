/*
 * Sets up a level run with shipped templates, in-memory preferences and a record of the hub's
 * events, and offers helpers that place balls, zones and templates. The ball helpers fill the
 * `ball`, `body` and `view` pointers inherited from BallTest, which MoveBall then uses, so a ball
 * must be made before it is moved.
 */
#include "tests/support/game/ContentFixture.h"

#include "core/AudioHelper.h"
#include "core/GameBoot.h"
#include "core/MainModel.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Scene.h"

namespace test {

// The handlers hold `this`, so the record must stay where it is until the hub is cleared, which
// BallTest::TearDown does.
void HubRecord::Listen() {
    using game::GameController;
    GameController::updateHealthEvent.Add([this](int h) { health.push_back(h); });
    GameController::ballHurtEvent.Add([this](bool dead) { hurts.push_back(dead); });
    GameController::updateLevelCoinEvent.Add([this] {
        // The event carries no amount, so the total is read from the model as it stands then, or 0
        // when there is no run.
        coins.push_back(game::MainModel::gameInfo ? game::MainModel::gameInfo->levelCoin : 0);
    });
    GameController::triggerEvent.Add([this](std::string k, bool s, eng::GameObject* src) {
        triggers.push_back({std::move(k), s, src});
    });
    GameController::finishEvent.Add([this](eng::Vec2 a, eng::Vec2 b) { finishes.push_back({a, b}); });
}

void ContentTest::SetUp() {
    BallTest::SetUp();
    eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
    game::MainModel::Reset();
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    eng::Catalogue::Clear();
    game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
    // Comes after BallTest::SetUp, which clears the hub and would drop handlers joined earlier.
    hub.Listen();
}

void ContentTest::TearDown() {
    game::MainModel::Reset();
    eng::PrefStore::Close();
    eng::Catalogue::Clear();
    // Audio is shut down only if WithSound installed it.
    if (audio_) eng::Audio::Shutdown();
    BallTest::TearDown();
}

void ContentTest::WithSound() {
    eng::Audio::Install(false);
    audio_ = true;
    eng::GameObject::Create("Pools")->AddComponent<game::PoolManager>()->m_audioHelper = {"obj-audio-helper"};
    eng::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
}

std::vector<std::string> ContentTest::Playing() const {
    std::vector<std::string> names;
    // A player counts only when it has a source that is playing and holds a clip; the checks run
    // in this order so that no null is followed.
    for (auto* a : eng::Scene::FindObjectsOfType<game::AudioHelper>())
        if (a->source() && a->source()->isPlaying() && a->source()->clip.clip) names.push_back(a->source()->clip.clip->name());
    return names;
}

eng::GameObject* ContentTest::Spawn(const std::string& key, eng::Vec3 at, eng::Transform* parent) {
    eng::InstantiateOptions opt;
    opt.position = at;
    opt.parent = parent;
    eng::GameObject* go = eng::Templates::Instantiate(key, opt);
    // An EXPECT lets the test go on, so a missing template also returns null and callers have to
    // check for it.
    EXPECT_NE(go, nullptr) << key;
    return go;
}

game::PlayerMovement* ContentTest::ShippedBall(eng::Vec2 at) {
    eng::GameObject* go = Spawn("player/ball", {at.x, at.y, 0});
    if (!go) return nullptr;
    go->setLayer(kPlayer);
    ball = go->GetComponent<game::PlayerMovement>();
    body = go->GetComponent<eng::Rigidbody2D>();
    view = go->GetComponent<game::PlayerView>();
    EXPECT_NE(ball, nullptr) << "the shipped ball has no movement";
    if (!ball) return nullptr;
    // Replaces the masks that came with the template, so the ball treats the fixture's boxes on
    // layer 8 as ground and wall.
    ball->m_groundLayer = 1u << kGround;
    ball->m_wallLayer = 1u << kGround;
    return ball;
}

game::PlayerMovement* ContentTest::BallOnGround(float x) {
    Ground();
    return ShippedBall({x, 0.5f});
}

game::PlayerMovement* ContentTest::FloatingBall(eng::Vec2 at, bool withView) {
    auto* pm = Ball(at, withView);
    // Ball has just set the gravity scale to 3, so this must follow it. The linear drag of 2
    // stays.
    body->setGravityScale(0);
    return pm;
}

void ContentTest::MoveBall(eng::Vec2 to) {
    ball->transform().setPosition(to);
    // Without this the ball would carry its old speed away from the new place.
    body->setVelocity({0, 0});
}

// Leaves `ball` and `body` untouched, so MoveBall does not move this shape.
eng::GameObject* ContentTest::PlayerShape(eng::Vec2 at, const std::string& tag) {
    auto* go = eng::GameObject::Create("player-shape");
    go->setTag(tag);
    go->transform().setPosition(at);
    go->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
    go->AddComponent<eng::CircleCollider2D>()->radius = 0.4f;
    return go;
}

eng::GameObject* ContentTest::Zone(eng::Vec2 at, eng::Vec2 size) {
    auto* go = eng::GameObject::Create("zone");
    go->transform().setPosition(at);
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

void ContentTest::SpawnQuietly(const std::vector<const char*>& templates) {
    Ground();
    FloatingBall({-30, 3});
    float x = 0;
    for (const char* k : templates) {
        // Clearing here ties the lines read below to the time since this template was spawned.
        // Earlier templates are still running beside it.
        log.Clear();
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_NE(Spawn(k, {x, 2, 0}), nullptr) << k;
        Seconds(0.5f);
        for (const auto& line : log.lines())
            if (line.find("is not in the clip library") == std::string::npos) ADD_FAILURE() << k << ": " << line;
        // Templates stand 25 units apart, at x = 0, 25, 50, with the ball off to the left at -30.
        x += 25;
    }
    Seconds(3);
}

} // namespace test
