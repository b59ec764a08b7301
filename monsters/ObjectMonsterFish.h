#pragma once
// A fish that swims between walls and leaps straight up on a rhythm, with a warning sign first.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterFish : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFish, ObjectBase)
    float m_wallCheckDistance = 1;
    float m_moveSpeed = 0;
    float m_jumpHeight = 3;
    float m_jumpTime = 1;
    float m_jumpDuration = 3;
    float m_alertTime = 1;
    eng::AudioClipRef m_audioDead;
    float m_impactForce = 3000;
    std::string m_deadKey;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Ref<eng::GameObject> m_alert, m_top, m_body;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFish>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnTopTrigger(eng::Collider2D* other);
    void OnBodyTrigger(eng::Collider2D* other);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    bool jumping() const { return m_isJumping; }
    int direction() const { return m_direction; }

private:
    eng::Routine ILeap();
    void ApplyFacing();
    void PushOff(eng::Collider2D* ball);
    eng::Tween m_jumpTween;
    int m_direction = -1;
    eng::Ref<PlayerView> m_player;
    bool m_isJumping = false;
    bool m_ready = false, m_landed = false, m_falling = false;  // where the leap stands
    // Both zones may report in the same step: the death runs once.
    bool m_deathStarted = false;
};

} // namespace game
