/*
 * Builds a stage of boxes and a ball for movement tests and clears the shared game, input and
 * tween state around each test. Ball creates the object and stores its parts in `body`, `ball`,
 * `renderer` and, if asked for, `view`, which are null until then. Hold then drives it by raising
 * input actions frame by frame.
 */
#pragma once
// A ball on a small physics stage: ground on layer "ground", the ball's body authored as the
// ball's template has it (gravity scale 3, linear drag 2, a circle of radius 0.5).
#include "engine/anim/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "play/hub/GameController.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "tests/support/EngineFixture.h"

#include <string>

namespace test {

class BallTest : public EngineTest {
protected:
    static constexpr int kGround = 8;
    static constexpr int kPlayer = 9;

    void SetUp() override {
        EngineTest::SetUp();
        // These are static and outlive a test, so handlers left by one test would otherwise be
        // called in the next.
        game::GameController::ClearAll();
        game::InputController::ClearActions();
        eng::Layers::SetName(kGround, "ground");
        eng::Layers::SetName(kPlayer, "player");
        eng::Layers::SetName(10, "immortal");
        eng::Input::Install();
        eng::Input::Reset();
    }
    void TearDown() override {
        // Tweens go first, while the objects they may be moving still exist; the base teardown
        // then resets the runtime.
        eng::Tweens::KillAll();
        game::GameController::ClearAll();
        game::InputController::ClearActions();
        eng::Input::Reset();
        EngineTest::TearDown();
    }

    // `center` is the middle of the box: {0, -0.5} with size {200, 1} spans x from -100 to 100 and
    // has its top at y = 0.
    eng::GameObject* Box(eng::Vec2 center, eng::Vec2 size, const std::string& tag = "ground", const std::string& name = "box") {
        auto* go = eng::GameObject::Create(name);
        go->setLayer(kGround);
        go->setTag(tag);
        go->transform().setPosition(center);
        go->AddComponent<eng::BoxCollider2D>()->size = size;
        return go;
    }
    // Flat ground whose top is at y = 0.
    eng::GameObject* Ground() { return Box({0, -0.5f}, {200, 1}); }

    // The default height equals the radius, 0.5, so the ball just touches ground whose top is at
    // 0. A second call replaces the stored pointers, but `view` only when `withView` is set.
    game::PlayerMovement* Ball(eng::Vec2 at = {0, 0.5f}, bool withView = false) {
        auto* go = eng::GameObject::Create("ball");
        go->setTag("Player");
        go->setLayer(kPlayer);
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setGravityScale(3);
        rb->setLinearDrag(2);
        rb->setAngularDrag(0.05f);
        go->AddComponent<eng::CircleCollider2D>()->radius = 0.5f;
        auto* look = go->AddComponent<eng::ShapeRenderer>();
        look->setShape("circle");
        renderer = look;
        if (withView) view = go->AddComponent<game::PlayerView>();
        auto* pm = go->AddComponent<game::PlayerMovement>();
        // The masks hold one bit per layer, 1 << 8 = 256, unlike setLayer, which takes the number
        // 8. Walls share the ground's layer.
        pm->m_groundLayer = 1u << kGround;
        pm->m_wallLayer = 1u << kGround;
        body = rb;
        ball = pm;
        return pm;
    }
    // Runs frames while raising one direction action each frame, as the panel does.
    void Hold(int dir, float seconds) {
        // Rounds to the nearest frame: 0.33 s gives 19.8 + 0.5, cut to 20.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (dir < 0) game::InputController::leftAction.Raise();
            else if (dir > 0) game::InputController::rightAction.Raise();
            else game::InputController::releaseMove.Raise();
            // The action is raised before the step, so this frame already acts on it.
            Frames(1);
        }
    }

    eng::Rigidbody2D* body = nullptr;
    game::PlayerMovement* ball = nullptr;
    game::PlayerView* view = nullptr;
    eng::ShapeRenderer* renderer = nullptr;
};

} // namespace test
