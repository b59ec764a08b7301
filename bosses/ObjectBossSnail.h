#pragma once
// The snail: a boss that comes out of a portal and fights one of two ways. With summon positions
// it walks to and fro and calls waves of monsters through portals there; each summoned monster that
// dies costs it a share of its hit points, so that the wave brings it down to the wave's hp and the
// last wave to nothing. Without them it walks, then charges; a wall ahead stuns it, and only then
// can the ball hurt it, once a stun, by landing on its head.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class AudioHelper;
class MonsterDamgeable;

class ObjectBossSnail : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossSnail, ObjectBoss)

    enum class State { None = 0, Summon = 1, Move = 2, Dead = 3, Hit = 4, Stun = 5 };

    struct BossWave {
        std::vector<eng::Ref<eng::GameObject>> monster;
        int hp = 0;
        static void DeclareFields(eng::FieldSet<BossWave>& f) {
            ENGINE_FIELDS(f, monster, hp);
        }
    };

    bool m_isRight = false;
    float m_moveSpeed = 2;
    std::vector<eng::Vec2> summonPositions;
    std::vector<BossWave> m_monsters;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_box;
    eng::Ref<MonsterDamgeable> m_monsterDamgeable;
    std::uint32_t m_groundLayer = 0;
    std::string m_keyCutscene;
    float m_runSpeedRatio = 2.5f;
    eng::Ref<eng::GameObject> m_dustEff;
    eng::Ref<eng::GameObject> m_headCollider;
    eng::AudioClipRef m_audioSummon, m_audioHitWall, m_audioRun, m_audioStun, m_audioHitBall;
    float m_rayOffset = 2;

    // Run-time state.
    eng::Vec3 m_baseScale{1, 1, 1}, m_portalScale{1, 1, 1}, m_monsterScale{1, 1, 1};
    bool m_start = false;
    bool m_ground = false;
    bool m_stop = false;
    int m_direction = 1;
    State m_state = State::None;
    BossWave m_currentWave;
    int m_stunCounter = 0;
    float m_baseSpeed = 2;
    bool m_canSummon = false;
    std::vector<eng::Ref<eng::GameObject>> m_summonPortals;
    bool m_canHit = false;

    static void DeclareFields(eng::FieldSet<ObjectBossSnail>& f);
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void OnHurt() override;
    void Dead() override;

    // The head part's message: the ball landed on the stunned snail's head.
    void HeadGetHit();
    // What one summoned monster's death costs in the current wave.
    int WaveCost() const { return m_perMonster; }

private:
    eng::Routine IVisible();
    eng::Routine IDelayStart();
    eng::Routine ISummon();
    eng::Routine ITrackingMonster();
    eng::Routine IMove();
    eng::Routine DelayRun();
    void CreateMonster(int i);
    void Stun();
    void HitByBall();
    void Turn();
    void PlaySound(const eng::AudioClipRef& clip, bool loop);
    void StopSound();
    void OnAnimComplete(eng::TrackEntry& e);
    // Drops wave members that are gone and those beyond the summon positions, with a log line.
    void CheckWaves();
    // Lowers the hit points by `hp` through the boss's one hurt path (the HUD hears it; it dies
    // at zero).
    void PayFor(int hp);

    eng::RoutineHandle m_moveRoutine, m_runRoutine, m_trackRoutine;
    eng::Ref<AudioHelper> m_sound, m_soundHitWall;
    int m_perMonster = 0;
    bool m_lastWave = false;
};

} // namespace game
