/*
 * Sets up a fresh red-and-blue game for each test and builds the balls the tests move about. SetUp
 * resets the model and starts it in the two-ball mode before the ground is laid, and TearDown
 * resets it before the base fixture closes. A test calls Make for a single ball or TwoBalls for
 * the usual pair; red and blue hold null pointers until they are assigned. The handles are plain
 * pointers into the scene, so they go stale once their ball is destroyed.
 */
#pragma once
// Two balls, red and blue, on a small stage in the two-ball mode, built as their templates have them.
#include "core/MainModel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "tests/support/game/BallFixture.h"
#include "twoball/base/PlayerMovementRedBlue.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace test {

class TwoBall : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        game::MainModel::Reset();
        game::MainModel::InitGameInfo(0, 0, game::PlayMode::RedBlue);
        Ground();
    }
    void TearDown() override {
        game::MainModel::Reset();
        BallTest::TearDown();
    }

    struct TwoBallBall {
        game::PlayerViewRedBlue* view;
        game::PlayerMovementRedBlue* movement;
        eng::ShapeRenderer* look;
        eng::GameObject* arrow;
        eng::GameObject& go() const { return view->gameObject(); }
        float x() const { return view->transform().position().x; }
    };

    TwoBallBall Make(game::PlayerType type, eng::Vec2 at) {
        auto* go = eng::GameObject::Create(type == game::PlayerType::Red ? "red" : "blue");
        go->setTag("Player");
        go->setLayer(kPlayer);
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setGravityScale(3);
        rb->setLinearDrag(2);
        go->AddComponent<eng::CircleCollider2D>()->radius = 0.5f;
        auto* look = go->AddComponent<eng::ShapeRenderer>();
        look->setShape("circle");
        auto* arrow = eng::GameObject::Create("arrow", &go->transform());
        eng::GameObject::Create("icon", &arrow->transform());
        arrow->SetActive(false);
        go->SetActive(false);  // the colour is set before the ball wakes, as a template does
        auto* view = go->AddComponent<game::PlayerViewRedBlue>();
        view->playerType = type;
        view->m_activeArrow = arrow;
        auto* pm = go->AddComponent<game::PlayerMovementRedBlue>();
        // Floor and wall share one mask, so whatever lies on the ground layer, a door's barrier
        // included, counts as both for the ball.
        pm->m_groundLayer = pm->m_wallLayer = 1u << kGround;
        go->SetActive(true);
        return {view, pm, look, arrow};
    }
    void TwoBalls() {
        red = Make(game::PlayerType::Red, {0, 0.5f});
        blue = Make(game::PlayerType::Blue, {-4, 0.5f});
        Frames(2);
    }
    TwoBallBall red{}, blue{};
};

} // namespace test
