#pragma once
// A snake of a hopping head and a trailing tail; touching its body costs a health, paced by a
// cooldown. Only a kill ends it (a weak point, the giant ball, the gold potion).
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class ObjectMonsterFireSnake : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFireSnake, ObjectBase)
    static constexpr float S_RAYCAST_DISTANCE = 0.4f;
    static constexpr float kReferenceFps = 60;  // the tail's pull is authored per frame at this rate

    int m_tailCount = 5;
    float m_dealDamageDuration = 1;
    float m_jumpDuration = 3;
    float m_jumpForce = 16;
    float m_horizontalMoveSpeed = 3;
    float m_borderLenght = 5;
    bool m_startLeft = false;
    std::uint32_t m_groundLayer = 0;
    float m_slerpTime = 0.2f;
    eng::Ref<eng::Transform> m_head;
    eng::TemplateRef m_tail;
    eng::Ref<eng::Rigidbody2D> m_headRigidbody;
    eng::Ref<eng::BoxCollider2D> m_headCollider;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFireSnake>& f);
    const eng::MessageTable* Messages() const override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    bool Transform() override;
    void OnKilled() override;
    void BodyOnHit(eng::Collider2D* other);

    // The share of the gap a tail piece closes in a frame of `dt` seconds.
    static float TailStep(float slerpTime, float dt);
    const std::vector<eng::Ref<eng::Transform>>& tails() const { return m_tails; }
    int direction() const { return m_direction; }
    bool canDealDamage() const { return m_canDealDamage; }

private:
    eng::Routine IHop();
    eng::Routine ICooldown();
    bool Grounded() const;
    eng::Ref<PlayerView> m_player;
    bool m_canDealDamage = true;
    std::vector<eng::Ref<eng::Transform>> m_tails;
    bool m_ready = false;
    eng::Vec2 m_baseScale{1, 1};
    int m_direction = 1;
    float m_leftBorder = 0, m_righBorder = 0;
    bool m_jumping = false;
};

} // namespace game
