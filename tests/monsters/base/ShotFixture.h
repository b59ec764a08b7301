#pragma once
// A stage for shots: a level with 60 units of ground, and shots built as the shipped ones are (a
// kinematic body with a small trigger circle) under it, so they know the level they fly in.
#include "monsters/base/MonsterWeakPoint.h"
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
    // A still monster with a weak point over its middle; the log records its messages.
    MessageLog* WeakMonster(eng::Vec2 at) {
        auto* m = Monster<game::ObjectBase>(at, 0.5f, false);
        m->transform().SetParent(&level->transform(), true);
        auto* logger = m->gameObject().AddComponent<MessageLog>();
        auto* weak = eng::GameObject::Create("weak", &m->transform());
        weak->transform().setLocalPosition({0, 0, 0});
        weak->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
        weak->AddComponent<game::MonsterWeakPoint>();
        Wake(m);
        return logger;
    }
    eng::GameObject* level = nullptr;
};

} // namespace test
