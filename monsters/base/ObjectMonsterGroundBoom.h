#pragma once
// A walking bomb: wakes when the ball comes into view, ticks, walks, and blows up after a while
// unless the ball stomps it or strikes its weak point first.
#include "core/MainController.h"
#include "engine/assets/Fields.h"
#include "monsters/base/MonsterVision.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class MonsterBomb;
class TriggerController;

class ObjectMonsterGroundBoom : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundBoom, ObjectBase)
    static constexpr float S_RAYCAST_DISTANCE = 0.2f;
    float m_moveSpeed = 5;
    float m_explosionTime = 5;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::Collider2D> m_collider;
    eng::AudioClipRef m_soundTiktok, m_soundTiktokFast, m_soundExplode;
    eng::TemplateRef m_goldForm;
    eng::AudioClipRef m_audioDead, m_audioDeadCoin;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    std::string m_explosionKey;
    eng::Ref<eng::GameObject> vision;
    eng::Ref<MonsterBomb> bomb;

    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundBoom>& f);
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;
    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    void OnAttack() override { m_direction = -m_direction; }
    void OnVision(MonsterVisionData data);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    void OnDestroyMonster(std::string key, bool state, eng::GameObject* source);
    void OnSceneTransition(bool isOpen, MainController::Action done);
    const eng::MessageTable* Messages() const override;
    bool active() const { return m_active; }
    int direction() const { return m_direction; }

protected:
    // What the two-ball walking bomb shares: the set-up at start, a stomp's hit point, its death,
    // and how its sounds play (around it here; plainly in the two-ball levels).
    void Setup();
    void Stomped();
    virtual AudioHelper* PlayFuse(const eng::AudioClipRef& clip, bool loop);
    virtual void PlayDeathSound(const eng::AudioClipRef& clip);
    virtual bool DropsWhenKilled() const { return true; }
    eng::Routine IActive();
    void StopSounds();
    void Finish(bool dropItems);
    void UpdateCollision(bool isActiveDezEzur);
    int m_direction = 1;
    bool m_active = false;
    eng::Ref<AudioHelper> m_tiktokObject, m_tiktokFastObject, m_explodeObject;
    eng::Ref<PlayerView> m_player;
    eng::RoutineHandle m_activeRoutine;
    eng::Ref<TriggerController> m_triggerController;
};

} // namespace game
