#pragma once
// A ghost of the dark levels: it drifts at the ball through walls and hurts it once a second while
// it touches; light makes it cry, frozen, harmless and open to the ball's touches.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class AudioHelper;

class ObjectMonsterGhost : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterGhost, ObjectBase)
    enum class BodyState { Idle = 0, Cry = 1, Following = 2 };
    static inline const std::string ANIM_IDLE = "idle", ANIM_IDLE_CRY = "idle_cry";

    float m_movementSpeed = 3;
    float m_followRange = 3;
    float m_unfollowRange = 6;
    eng::TemplateRef m_explosion;
    float m_deadMoveRange = 10;
    float m_fadeOutTime = 3;
    float m_resumeDelayTime = 1;
    eng::Ref<eng::CircleCollider2D> m_activeRangeCollider;
    eng::Ref<eng::GameObject> m_light;
    eng::AudioClipRef m_audioFollow, m_audioDead;

    static void DeclareFields(eng::FieldSet<ObjectMonsterGhost>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Dead() override;
    void Cry(bool autoResume);
    void Resume();
    void FollowPlayer(eng::Collider2D* other);
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    BodyState state() const { return m_state; }
    bool chainRunning() const { return m_damageChain.Running(); }  // the last touch's chain

private:
    eng::Routine IResume();
    eng::Routine IDamageChain();
    void SetTimeScale(float s);
    eng::Ref<PlayerView> m_player;
    BodyState m_state = BodyState::Idle;
    eng::Vec3 m_collisionDir;
    eng::Vec3 m_monsterScale{1, 1, 1};
    eng::RoutineHandle m_resumeRoutine;
    eng::RoutineHandle m_damageChain;  // the chain of the last touch
    bool m_touchedPlayer = false;
    eng::Ref<AudioHelper> m_soundFollow;
    eng::Tween m_deathMove, m_deathFade;
};

} // namespace game
