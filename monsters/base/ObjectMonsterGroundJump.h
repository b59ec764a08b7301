/*
 * Holds the tuning values, patrol state and death steps of a monster that walks and hops. Start
 * runs Setup, which turns the border settings into two world positions; FixedUpdate then compares
 * against them and flips m_direction, while IJump hops on its own timer.
 */
#pragma once
// The common walking monster: patrols a span around its start and hops at a fixed rhythm.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class TriggerController;

class ObjectMonsterGroundJump : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundJump, ObjectBase)
    static constexpr float S_RAYCAST_DISTANCE = 0.2f;

    // At 0 the monster stands still and Setup freezes its rotation.
    float m_moveSpeed = 5;
    float m_jumpTime = 5;
    float m_jumpForce = 5;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::Collider2D> m_collider;
    eng::TemplateRef m_goldForm;
    // Full width of the patrol, not the reach to each side: 5 allows 2.5 either way from the
    // offset centre.
    float m_borderLenght = 5;
    eng::AudioClipRef m_audioDead, m_audioDeadCoin;
    // Shifts the centre of the patrol from the starting x; positive is right.
    float m_borderOffset = 0;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    // When empty, no trigger can kill this monster.
    std::string m_explosionKey;

    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundJump>& f);

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;

    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    void OnAttack() override { m_direction = -m_direction; }
    void OnPlayerActiveDezEzur(bool isActive, std::string key, std::string secondKey);
    void OnDestroyMonster(std::string key, bool state, eng::GameObject* source);

    int direction() const { return m_direction; }
    float leftBorder() const { return m_leftBorder; }
    float rightBorder() const { return m_righBorder; }

protected:
    // What the two-ball jumper shares: the set-up at start, a stomp's hit point and its death.
    void Setup();
    void Stomped();
    eng::Routine IJump();
    void Die(bool dropItems);
    void DeathSequence(bool dropItems);
    void UpdateCollision(bool isActiveDezEzur);

    // 1 is right and -1 is left; it multiplies the speed directly.
    int m_direction = 1;
    eng::Ref<PlayerView> m_player;
    float m_leftBorder = 0, m_righBorder = 0;
    eng::Ref<TriggerController> m_triggerController;
};

} // namespace game
