#pragma once
// The square walker of the two-ball levels: it turns at walls and edges, may hold a captive ball,
// and meets either ball alike.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectMonsterSquare.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <string>

namespace game {

class ObjectMonsterSquareRedBlue : public ObjectMonsterSquare {
public:
    ENGINE_COMPONENT(ObjectMonsterSquareRedBlue, ObjectMonsterSquare)
    static void DeclareFields(eng::FieldSet<ObjectMonsterSquareRedBlue>& f) { ENGINE_FIELDS(f, m_ballForce); }

    eng::Ref<PlayerViewRedBlue> m_redPlayer, m_bluePlayer;
    float m_ballForce = 3000;

    void Awake() override;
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
