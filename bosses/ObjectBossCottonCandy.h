#pragma once
// The cotton-candy boss sleeps in its place until its wake key. Awake, it strikes with its two
// candy hands in a fixed cycle of three attacks and, in the idles between them, summons the
// level's monster waves by raising their keys. Each attack it ends costs it a fifth of its
// starting hit points (so the fight lasts five attacks), and each strike of a hand changes the
// look of that half of it to the next skin.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <deque>
#include <string>

namespace game {

class ObjectBossCottonCandy : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossCottonCandy, ObjectBoss)
    enum class State { None = 0, Sleep = 1, Idle = 2, Attack = 3, Summon = 4, Hit = 5 };
    enum class Hand { Unknown = 0, Left = 1, Right = 2 };
    struct BossWave {
        std::string keySpawn;
        float durationSpawn = 0;
        static void DeclareFields(eng::FieldSet<BossWave>& f) {
            ENGINE_FIELDS(f, keySpawn, durationSpawn);
        }
    };

    static constexpr int M_DEFAULT_SKIN = 1;
    static constexpr const char* M_ANIM_WAKE_UP = "wake_up";
    static constexpr const char* M_ANIM_IDLE = "idle";
    static constexpr const char* M_ANIM_ATTACK_1 = "attack_1";
    static constexpr const char* M_ANIM_ATTACK_2 = "attack_2";
    static constexpr const char* M_ANIM_ATTACK_3 = "attack_3";
    static constexpr const char* M_ANIM_SLEEP = "sleep";
    static constexpr const char* M_ANIM_DEAD = "dead";
    static constexpr const char* M_EVENT_ATTACK = "attack";
    static constexpr const char* M_EVENT_SHAKE = "shake";
    // The half skins: "L_k<n>" and "R_k<n>".
    static std::string SkinLeft(int n) { return "L_k" + std::to_string(n); }
    static std::string SkinRight(int n) { return "R_k" + std::to_string(n); }

    std::string m_keyWakeUp;
    std::string m_keyCutscene;
    float m_delayWakeupTime = 3;
    float m_idleTime1 = 3;
    float m_idleTime2 = 3;
    float m_idleTime3 = 3;
    float m_delayDeadTime = 3;
    std::vector<BossWave> m_bossWaves;
    eng::Ref<eng::GameObject> m_effectCandy;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_handLeft, m_handRight;
    eng::AudioClipRef m_audioGrowlWakeup, m_audioGrowlAttack, m_audioCandyImpact;

    static void DeclareFields(eng::FieldSet<ObjectBossCottonCandy>& f);

    void Awake() override;
    void Start() override;
    void Hurt(int hpToReduce, const std::string& hurtAnim) override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;
    void StartBoss() override;
    void OnDeadFinish(bool spawnCoin) override;

    // A hurt of `n` hit points, as the end of an attack deals it.
    void CustomHurt(int n) { Hurt(n, "hit"); }

    State state() const { return m_currentState; }
    Hand hand() const { return m_handAttackState; }
    int damage() const { return m_damage; }
    int skinLeft() const { return m_skinLeft; }
    int skinRight() const { return m_skinRight; }
    bool started() const { return m_start; }
    bool awake() const { return m_hasWakeUp; }
    std::size_t wavesLeft() const { return m_waves.size(); }

private:
    void OnWakeUp(const std::string& key, bool state);
    void OnAnimStart(eng::TrackEntry& entry);
    void OnAnimEvent(eng::TrackEntry& entry, const eng::SkeletonEvent& ev);
    void OnAnimComplete(eng::TrackEntry& entry);
    void Strike(Hand hand);
    void ShowHand(Hand hand);
    void PlayAt(const eng::AudioClipRef& clip, float distance) const;
    eng::Routine ISleep();
    eng::Routine IDelayMixSkin(int left, int right);
    eng::Routine IVisible();
    eng::Routine IDelayStart();
    eng::Routine IDelayStartBoss();
    eng::Routine ISchedule(float idle, const char* next);
    eng::Routine ISummon();
    eng::Routine IDelayDead();

    bool m_hasWakeUp = false;
    bool m_hasDead = false;
    bool m_start = false;
    bool m_dying = false;
    int m_damage = 1;
    int m_skinLeft = M_DEFAULT_SKIN;
    int m_skinRight = M_DEFAULT_SKIN;
    State m_currentState = State::None;
    Hand m_handAttackState = Hand::Unknown;
    int m_indexAttack = 0;
    // The waves still to come, taken from the front.
    std::deque<BossWave> m_waves;
    BossWave m_currentWave;
};

} // namespace game
