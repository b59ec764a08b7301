#pragma once
// The ghost boss drifts left and right, turning at walls, with two child monsters about it. Each
// child's death costs it a hit point and shrinks it; when both are gone two more come out. Inside
// a light area it stops and hides its face until it leaves. It keeps the level's boss lamp on the
// move: some seconds after the lamp's light runs out, it hangs the lamp at another holder.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

class ObjectBossGhost : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossGhost, ObjectBoss)
    enum class BodyState { Idle = 0, Moving = 1, Stun = 2 };
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_APPEARANCE = "appreance";
    static constexpr const char* ANIM_DIE = "die";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_IDLE_CRY = "shy";

    float m_moveSpeed = 3;
    float m_activeLampDuration = 3;
    int m_reduceSizePercentage = 20;
    eng::AudioClipRef m_audioLaugh;
    eng::AudioClipRef m_auidoShy;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::CircleCollider2D> m_collider;
    // The lamp's object (its lamp tells of its light going out through LampSignals).
    eng::Ref<eng::GameObject> m_lamp;
    eng::TemplateRef m_child;
    std::vector<eng::Ref<eng::Transform>> m_lampHolder;
    eng::TemplateRef m_spawnEff;
    eng::TemplateRef m_smoke;

    static void DeclareFields(eng::FieldSet<ObjectBossGhost>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;
    void StartBoss() override;

    // The light areas reach the boss by message, as they reach the ghost monsters.
    void Cry(bool autoResume);
    void Resume();
    const eng::MessageTable* Messages() const override;

    // The index of the lamp's next holder: never the one it hangs at while another exists
    // (drawn among the others); the only one with one; -1 with none.
    int NextLampHolder() const;
    void ActiveLamp(int index);

    BodyState state() const { return m_state; }
    bool started() const { return m_start; }
    int direction() const { return m_direction; }
    // The children that still exist.
    int AliveChildren();

private:
    void SpawnChild(int n);
    void OnMonsterDead(eng::GameObject* monster);
    void OnLampOut();
    void ReduceSize();
    void Move();
    void Stun();
    void DropGoneChildren();
    void OnAnimComplete(eng::TrackEntry& entry);
    eng::Routine IDelayActiveLamp();

    bool m_start = false;
    bool m_dying = false;
    eng::Vec3 m_baseScale{1, 1, 1};
    int m_direction = 1;
    BodyState m_state = BodyState::Idle;
    std::vector<eng::Ref<eng::GameObject>> m_aliveChilds;
    eng::RoutineHandle m_activeLampRoutine;
    eng::Ref<AudioHelper> m_soundLaugh;
};

} // namespace game
