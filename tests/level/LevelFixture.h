#pragma once
// A level run on a small physics stage: a memory preference store, a fresh level run in the data
// model, the shipped templates in the catalogue, and a ball that can be put anywhere.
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
#include "tests/play/BallFixture.h"

#include <string>
#include <vector>

namespace test {

class LevelTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        game::MainModel::Reset();
        game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
        eng::Catalogue::Clear();
        game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
        game::GameController::triggerEvent.Add([this](std::string k, bool s, eng::GameObject* src) {
            keys.push_back({k, s, src});
        });
    }
    void TearDown() override {
        game::MainModel::Reset();
        eng::PrefStore::Close();
        eng::Catalogue::Clear();
        if (audio_) eng::Audio::Shutdown();
        BallTest::TearDown();
    }

    // Sound players for tests that look at what plays.
    void WithSound() {
        eng::Audio::Install(false);
        audio_ = true;
        eng::GameObject::Create("Pools")->AddComponent<game::PoolManager>()->m_audioHelper = {"obj-audio-helper"};
        eng::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
    }
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (auto* a : eng::Scene::FindObjectsOfType<game::AudioHelper>())
            if (a->source() && a->source()->isPlaying() && a->source()->clip.clip) names.push_back(a->source()->clip.clip->name());
        return names;
    }

    eng::GameObject* Spawn(const std::string& key, eng::Vec3 at, eng::Transform* parent = nullptr) {
        eng::InstantiateOptions opt;
        opt.position = at;
        opt.parent = parent;
        eng::GameObject* go = eng::Templates::Instantiate(key, opt);
        EXPECT_NE(go, nullptr) << key;
        return go;
    }
    // A floating ball (no gravity) that a test moves by hand.
    game::PlayerMovement* FloatingBall(eng::Vec2 at, bool withView = true) {
        auto* pm = Ball(at, withView);
        body->setGravityScale(0);
        return pm;
    }
    void MoveBall(eng::Vec2 to) {
        ball->transform().setPosition(to);
        body->setVelocity({0, 0});
    }
    // A bare "Player"-tagged body with a circle, without the ball's components.
    eng::GameObject* PlayerShape(eng::Vec2 at, const std::string& tag = "Player") {
        auto* go = eng::GameObject::Create("player-shape");
        go->setTag(tag);
        go->transform().setPosition(at);
        go->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
        go->AddComponent<eng::CircleCollider2D>()->radius = 0.4f;
        return go;
    }
    eng::GameObject* Zone(eng::Vec2 at, eng::Vec2 size) {
        auto* go = eng::GameObject::Create("zone");
        go->transform().setPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }

    // Builds each template beside a floating ball and runs it a while: every log line but a missing
    // sound (no clip library here) is a failure.
    void SpawnQuietly(const std::vector<const char*>& templates) {
        Ground();
        FloatingBall({-30, 3});
        float x = 0;
        for (const char* k : templates) {
            log.Clear();
            ASSERT_NE(Spawn(k, {x, 2, 0}), nullptr) << k;
            Seconds(0.5f);
            for (const auto& line : log.lines())
                if (line.find("is not in the clip library") == std::string::npos) ADD_FAILURE() << k << ": " << line;
            x += 25;
        }
        Seconds(3);
    }

    struct Key {
        std::string key;
        bool state;
        eng::GameObject* source;
    };
    std::vector<Key> keys;

private:
    bool audio_ = false;
};

} // namespace test
