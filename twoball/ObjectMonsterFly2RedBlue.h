#pragma once
// The flier of the two-ball levels: it flies its path and meets either ball alike. Any touch of
// its top kills it; its body costs a health and pushes the ball off; a Big ball knocks it down.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectMonsterFly2.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <string>

namespace game {

class ObjectMonsterFly2RedBlue : public ObjectMonsterFly2 {
public:
    ENGINE_COMPONENT(ObjectMonsterFly2RedBlue, ObjectMonsterFly2)
    static void DeclareFields(eng::FieldSet<ObjectMonsterFly2RedBlue>& f) {
        ENGINE_FIELDS(f, m_ballForce);
    }

    eng::Ref<PlayerViewRedBlue> m_redPlayer, m_bluePlayer;
    float m_ballForce = 3000;

    void Awake() override;
    void StartBehaviour() override { ObjectBase::StartBehaviour(); }
    void OnBodyTriggerEnter2D(eng::Collider2D* collision);
    void OnTopTriggerEnter2D(eng::Collider2D* collision);
    // Every hit kills it.
    void OnHit();
    void OnHit(eng::Collider2D*) override { OnHit(); }
    void OnKilled() override { OnHit(); }
    void OnCollisionEnter2D(eng::Collision2D& c) override {
        if (m_isGold) OnBodyTriggerEnter2D(c.collider());
    }
    const eng::MessageTable* Messages() const override;

private:
    PlayerViewRedBlue* BallOf(eng::Collider2D* collision) const;
    void AddForceToPlayer(PlayerViewRedBlue& ball);
    void AddForceToBody(PlayerViewRedBlue& ball);
};

} // namespace game
