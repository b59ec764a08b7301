#pragma once
// The ground patrol of the two-ball levels: it hops between its borders and meets either ball alike.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectMonsterGroundJump.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <string>

namespace game {

class ObjectMonsterGroundJumpRedBlue : public ObjectMonsterGroundJump {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundJumpRedBlue, ObjectMonsterGroundJump)
    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundJumpRedBlue>& f) { ENGINE_FIELDS(f, m_ballForce); }

    eng::Ref<PlayerViewRedBlue> m_redPlayer, m_bluePlayer;
    float m_ballForce = 3000;

    void Start() override;
    void StartBehaviour() override { ObjectBase::StartBehaviour(); }
    // The contact trigger's touch, and the hit by a given ball.
    void OnTouch(eng::Collider2D* other);
    void OnHit(PlayerViewRedBlue* playerViewRedBlue);
    // A crush sends a wall, not a ball: the two-ball monster takes no hit from it.
    void OnHit(eng::Collider2D*) override {}
    void OnBigChanged(bool isActive, std::string key, std::string secondKey);
    const eng::MessageTable* Messages() const override;

private:
    TwoBalls balls() const { return {m_redPlayer, m_bluePlayer}; }
};

} // namespace game
