#pragma once
// A monster that flies level between walls; only a kill ends it (the giant ball, a weak point).
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterMoveFlat : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterMoveFlat, ObjectBase)
    float m_speed = 5;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_body;
    eng::AudioClipRef m_audioHurt;

    static void DeclareFields(eng::FieldSet<ObjectMonsterMoveFlat>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void DOSlowSpeed() override {
        if (!isDead()) m_speed = 0;
    }
    void DoResumeSpeed() override {
        if (!isDead()) m_speed = m_baseSpeed;
    }
    void OnKilled() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    PlayerView* player() const { return m_player.get(); }
    int direction() const { return m_direction; }
    bool deathStarted() const { return m_deathStarted; }

private:
    void EndOfDeath();
    int m_direction = 1;
    float m_lastPosX = 0;
    eng::Vec3 m_baseScale{1, 1, 1};
    float m_baseSpeed = 5;
    eng::Ref<PlayerView> m_player;
    // Its two ways of dying share one ending: coins and the death effect happen once.
    bool m_deathStarted = false;
};

// The flat mover's child trigger: the giant ball kills it, the normal ball loses a health.
class ObjectMonsterMoveFlatChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterMoveFlatChild, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectMonsterMoveFlatChild>&) {}
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<ObjectMonsterMoveFlat> m_monster;
};

} // namespace game
