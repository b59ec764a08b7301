#pragma once
// The flying saucer boss. It follows the ball from above dropping single bullets, stops to fire a
// fan of five, glides to the middle of the arena and summons a row of bomb saucers, then rises
// back to its patrol height. Only while it hovers summoning can the ball hurt it, by touching its
// dome; its underside always hurts the ball, and each hit ends the summon at once.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

class AudioHelper;
class ObjectUFOBomb;

class ObjectBossUFO : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossUFO, ObjectBoss)

    enum class State { State_1 = 0, State_2 = 1, State_3 = 2, State_4 = 3 };

    static inline const std::string ANIM_IDLE = "idle";
    static inline const std::string ANIM_ATTACK = "attack";
    static inline const std::string ANIM_ATTACK2 = "attack2";
    static inline const std::string ANIM_ATTACK2_LOOP = "attack2_loop";
    static inline const std::string ANIM_DEAD = "dead";
    static inline const std::string ANIM_HIT = "hit";
    static inline const std::string ANIM_APPEARANCE = "xuathien";
    // The shortest descent a bomb is given: a long row would otherwise get none, or less.
    static constexpr float kMinBombMoveTime = 0.5f;

    eng::Vec2 centerMap;
    std::string m_keyExecute;
    float m_maxShotAngle = 90;
    int m_maxShotFirstState = 2;
    float m_firstStateDuration = 3;
    float m_bulletSpeed = 6;
    float m_thirdStateTime = 10;
    float m_smoothTime = 10;
    std::vector<eng::Ref<eng::Transform>> m_shotPoints;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Ref<eng::Collider2D> m_bottomCollider;
    eng::TemplateRef m_bullet;
    eng::TemplateRef m_bomb;
    float m_bombYStartPos = 10;
    float m_bombMoveTime = 3;
    eng::AudioClipRef m_audioShot;
    eng::AudioClipRef m_audioSummon;
    eng::AudioClipRef m_audioDead;
    std::vector<eng::Vec2> spawnPositions;

    static void DeclareFields(eng::FieldSet<ObjectBossUFO>& f);

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The relays of the dome (the hittable body) and the underside.
    void BodyOnHit(eng::Collider2D* other);
    void BottomOnHit(eng::Collider2D* other);
    const eng::MessageTable* Messages() const override;

    // The descent time of the bomb at `index` of the row.
    float BombMoveTime(int index) const;
    // The five directions of the fan, left to right.
    std::vector<eng::Vec2> FanDirections() const;

    State state() const { return m_state; }
    bool started() const { return m_start; }
    bool summoning() const { return m_summoning; }
    bool canHit() const { return m_canHit; }
    bool summonSoundPlaying() const;
    const std::vector<eng::Ref<ObjectUFOBomb>>& bombs() const { return m_bombs; }
    int deathsRun() const { return m_deathsRun; }

private:
    eng::Routine IVisible();
    eng::Routine ScheduleShot();
    eng::Routine ScheduleMusicSummon();
    eng::Routine IResume();
    void DoFirstState();
    void DoSecondState();
    void DoFourthState(bool playIdleAnim);
    void SummonBomb();
    void ShootTriangle();
    void Shoot(eng::Vec2 direction);
    void StopSummonSound();
    void RemoveBombs();
    void OnAnimComplete(eng::TrackEntry& e);
    void OnAnimEvent(eng::TrackEntry& e);
    eng::Vec2 ShotStart() const;

    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    State m_state = State::State_1;
    int m_firstStateShotCounter = 0;
    bool m_triangleShot = false;
    bool m_summoning = false;
    bool m_canHit = false;
    bool m_dying = false;
    int m_deathsRun = 0;
    eng::RoutineHandle m_shotTimer;
    std::vector<eng::Ref<ObjectUFOBomb>> m_bombs;
    eng::Vec2 m_velocity;
    float m_distanceToCenterMap = 0;
    eng::Ref<AudioHelper> m_soundSummon;
    eng::Tween m_portalTween;
};

} // namespace game
