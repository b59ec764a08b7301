/*
 * Declares the mushroom's settings and the little state its handlers share. m_direction gives the
 * walking side and the sign of the scale, and m_hitting pauses the walk while a hit is shown.
 */
#pragma once
// A walking mushroom that faces its way and, stomped to death, explodes a moment later.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class MonsterBomb;
class TriggerController;

class ObjectMonsterMushroom : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterMushroom, ObjectBase)
    static constexpr float S_RAYCAST_DISTANCE = 0.5f;
    // The two death names are not interchangeable: an event in "dead" sets off the blast, while
    // "dead2" ends without one.
    static inline const std::string ANIM_IDLE = "idle", ANIM_DEAD = "dead", ANIM_DEAD_FLATTENED = "dead2",
                                    ANIM_HIT = "hit", ANIM_WALK = "walk";
    // At 0 the mushroom plays its idle loop and FixedUpdate leaves its velocity alone.
    float m_moveSpeed = 5;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_body;
    eng::TemplateRef m_goldForm;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    eng::Ref<MonsterBomb> m_bomb;
    eng::AudioClipRef m_audioDead, m_audioDeadCoin, m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectMonsterMushroom>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;
    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    // Goes through UpdateDirection so that the picture turns together with the movement.
    void OnAttack() override { UpdateDirection(-m_direction); }
    void OnPlayActiveDezEzur(bool isActive, std::string, std::string);
    int direction() const { return m_direction; }

private:
    void UpdateDirection(int value);
    void Expolde();
    void PlayEffDead();
    void DieAtOnce();
    int m_direction = 1;
    eng::Ref<PlayerView> m_player;
    eng::Ref<TriggerController> m_triggerController;
    eng::Vec3 m_baseScale{1, 1, 1};
    // Set by OnHit and cleared when the hit animation ends, also after a fatal hit.
    bool m_hitting = false;
};

} // namespace game
