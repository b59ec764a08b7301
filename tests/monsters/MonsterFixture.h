#pragma once
// A level stage for monsters: ground, a ball, and monsters built in code with the parts and the
// skeleton they need. Messages a monster receives can be recorded by a listener on its object.
#include "engine/anim/Skeleton.h"
#include "engine/render/SkeletonRenderer.h"
#include "monsters/base/ObjectBase.h"
#include "tests/support/game/ContentFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// Records the contact messages sent to its object.
class MessageLog : public eng::Behaviour {
public:
    std::vector<std::string> seen;
    std::vector<eng::Collider2D*> colliders;
    void Hit(eng::Collider2D* c) {
        seen.push_back("OnHit");
        colliders.push_back(c);
    }
    void Attack() { seen.push_back("OnAttack"); }
    void Killed() { seen.push_back("OnKilled"); }
    const eng::MessageTable* Messages() const override {
        static const eng::MessageTable t = eng::MessageTable::Of<MessageLog>(
            {{"OnHit", &MessageLog::Hit}, {"OnAttack", &MessageLog::Attack}, {"OnKilled", &MessageLog::Killed}});
        return &t;
    }
};

class MonsterTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        game::GameController::monsterDeadEvent.Add([this](eng::GameObject* g) { dead.push_back(g); });
    }

    // Skeleton data with the animations the monsters use, each `length` seconds.
    static std::shared_ptr<eng::SkeletonData> Skeleton(float length = 0.5f) {
        auto data = std::make_shared<eng::SkeletonData>();
        data->AddBone("root");
        data->AddBone("bone", "root");
        eng::Attachment a;
        a.size = {1, 1};
        data->AddSkin("default").AddAttachment(a);
        for (const char* n : {"idle", "walk", "run", "hit", "dead", "dead2", "danger", "attack", "trans", "idle_cry",
                              "ready_attack", "jump_1", "jump_2", "jump_3", "jump_4", "fx_enemi"})
            data->AddAnimation(n, length);
        return data;
    }

    // An inactive object carrying monster T with a skeleton; call Wake() after setting fields.
    template <typename T> T* Monster(eng::Vec2 at, float animLength = 0.5f, bool withBody = true) {
        auto* go = eng::GameObject::Create("monster");
        go->SetActive(false);
        go->transform().setPosition(at);
        go->setTag("monster");
        if (withBody) {
            auto* rb = go->AddComponent<eng::Rigidbody2D>();
            rb->setGravityScale(1);
            rb->setFreezeRotation(true);
            go->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
        }
        auto* look = eng::GameObject::Create("look", &go->transform());
        auto* sk = look->AddComponent<eng::SkeletonAnimation>();
        sk->Initialize(true, Skeleton(animLength));
        auto* c = eng::GameObject::Create("center", &go->transform());
        T* m = go->AddComponent<T>();
        m->skeleton = sk;
        m->center = &c->transform();
        return m;
    }
    static void Wake(game::ObjectBase* m) { m->gameObject().SetActive(true); }

    std::vector<eng::GameObject*> dead;
};

} // namespace test
