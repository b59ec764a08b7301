#pragma once
// A walker that turns at walls and at the edge of its ground; it may hold a captive ball.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class TriggerController;

class ObjectMonsterSquare : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterSquare, ObjectBase)
    static constexpr float S_RAYCAST_DISTANCE = 0.2f;
    float m_moveSpeed = 5;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_ballToSave;
    eng::TemplateRef m_goldForm;
    eng::AudioClipRef m_audioDead, m_audioDeadCoin;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    std::string m_explosionKey;

    static void DeclareFields(eng::FieldSet<ObjectMonsterSquare>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;
    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    void OnAttack() override { m_direction = -m_direction; }
    void OnPlayActiveDezEzur(bool isActive, std::string, std::string);
    void OnDestroyMonster(std::string key, bool state, eng::GameObject* source);
    int direction() const { return m_direction; }

protected:
    // What the two-ball square shares: the gold form's stillness, a stomp's hit point, its death.
    void FreezeGold();
    void Stomped();
    void Finish(bool killed);
    void HideBody();
    int m_direction = 1;
    eng::Ref<PlayerView> m_player;
    eng::Ref<TriggerController> m_triggerController;
};

} // namespace game
