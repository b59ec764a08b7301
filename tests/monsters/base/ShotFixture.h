#pragma once
// A stage for shots: a level with 60 units of ground, and shots built as the shipped ones are (a
// kinematic body with a small trigger circle) under it, so they know the level they fly in.
#include "tests/monsters/MonsterFixture.h"

namespace test {

class ShotTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        level = eng::GameObject::Create("level");
        Box({0, -0.5f}, {60, 1})->transform().SetParent(&level->transform(), true);
    }
    // Component T on a new shot at `at`, not yet fired.
    template <typename T> T* Shot(eng::Vec2 at, float radius = 0.2f) {
        auto* go = eng::GameObject::Create("shot", &level->transform());
        go->transform().setPosition(at);
        go->setTag("bullet");
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<eng::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = radius;
        return go->AddComponent<T>();
    }
    eng::GameObject* level = nullptr;
};

} // namespace test
