#pragma once
// The two-ball mode's boss, a ghost that fades in and out. It crosses its arena from wall to wall
// twice, on the red ball's half, then sits by the right wall and fires three orbiting bullets at
// the red ball while the arena's lamp hangs at one of its holders. Only an energy bullet that a
// ball sets off hurts it; a lamp's light stuns it, and the arena's lasers are off while it is
// stunned. The blue ball passes through it, its bullets and its sight: the fight is the red one's.
#include "bosses/base/ObjectBoss.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <vector>

namespace game {

class ObjectEnemyBullet;
class PlayerViewRedBlue;

class ObjectBossRedBlue : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossRedBlue, ObjectBoss)
    enum class BodyState { Idle = 0, Moving = 1, Stun = 2, Invisible = 3 };
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_APPEARANCE = "appreance";
    static constexpr const char* ANIM_DIE = "die";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_IDLE_CRY = "shy";

    float m_moveSpeed = 3;
    float m_stunTime = 3;
    float m_circularBulletRadius = 3;
    float m_bulletSpeed = 6;
    float m_spawnGhostTime = 3;
    eng::AudioClipRef m_audioLaugh;
    eng::AudioClipRef m_auidoShy;
    eng::AudioClipRef m_audioShot;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::CircleCollider2D> m_collider;
    // The lamp's object: its lamp (a level object) answers "SpreadOutComplete".
    eng::Ref<eng::GameObject> m_lamp;
    eng::TemplateRef m_bullet;
    eng::TemplateRef m_energyBullet;
    std::vector<eng::Ref<eng::Transform>> m_lampHolder;
    std::vector<eng::Ref<eng::Transform>> m_energyHolder;
    eng::TemplateRef m_spawnEff;
    eng::TemplateRef m_smoke;
    eng::Ref<eng::Transform> m_objectRotate;
    // The arena's laser emitters in switching order: each answers "Active" with on or off.
    std::vector<eng::Ref<eng::GameObject>> m_lasers;
    eng::Ref<eng::GameObject> m_stunProcessBar;
    eng::Ref<eng::SpriteRenderer> m_stunProcess;
    eng::Ref<eng::GameObject> m_body;

    static void DeclareFields(eng::FieldSet<ObjectBossRedBlue>& f);
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Dead() override;
    void OnAppear() override;
    void OnReadyPlay() override;
    void Init() override;
    void StartBoss() override;

    // The energy bullet reached the boss ("OnHit"): one hit point.
    void OnHit(eng::Collider2D* other) override;
    // The body's touch ("HitPlayer"): a health of the red ball while the boss is out.
    void HitPlayer(eng::Collider2D* other);
    void Move() { m_state = BodyState::Moving; }

    // Where the next crossing starts: beyond the right wall in the upper half when the red ball
    // is at mid height or above, else beyond the left wall in the lower half.
    eng::Vec2 DetermineAppearPosition(float redY) const;
    eng::Vec2 ShootingPosition() const;
    // The lamp's next holder: a holder other than the one it hangs at, drawn among them; with
    // none other, the one it hangs at (-1 with no holder at all).
    int NextLampHolder() const;

    BodyState state() const { return m_state; }
    bool started() const { return m_start; }
    int direction() const { return m_direction; }
    int firstSkillCounter() const { return m_firstSkillCounter; }
    int currentEnergySlot() const { return m_currentEnergySlot; }
    bool stunCounting() const { return m_stunTweener.IsActive(); }
    const std::vector<eng::Ref<ObjectEnemyBullet>>& bullets() const { return m_bullets; }
    eng::Vec2 ceiling() const { return m_ceiling; }
    eng::Vec2 floor() const { return m_floor; }
    eng::Vec2 leftWall() const { return m_leftWall; }
    eng::Vec2 rightWall() const { return m_rightWall; }
    PlayerViewRedBlue* redBall() const;
    PlayerViewRedBlue* blueBall() const;

private:
    void Fade(float targetAlpha, float fadeTime, std::function<void()> callback);
    void UpdateDirection(int direction);
    void FirstSkill();
    void ScheduleAppear();
    void CheckWall();
    void FirstSkillComplete();
    void SecondSkill();
    void Shoot();
    void ActiveLamp();
    void SpawnEnergyBullet();
    void OnEnergyBulletActived();
    void SwitchLasers(bool toActive);
    void Stun();
    void DestroyAllBullet();
    void OnAnimComplete(eng::TrackEntry& entry);
    void IgnoreBlue(eng::Collider2D* mine);
    eng::Routine DelayAppear();
    eng::Routine DelayShootCircular();
    eng::Routine ActivateLaser(bool toActive);

    eng::Ref<PlayerViewRedBlue> m_playerRed, m_playerBlue;
    bool m_start = false;
    bool m_dying = false;
    eng::Vec3 m_baseScale{1, 1, 1};
    int m_direction = 1;
    BodyState m_state = BodyState::Idle;
    eng::Ref<AudioHelper> m_soundLaugh;
    eng::Tween m_fadeTween, m_stunTweener;
    eng::RoutineHandle m_appearRoutine, m_shootRoutine, m_activeLaserRoutine;
    eng::Vec2 m_ceiling, m_floor, m_leftWall, m_rightWall;
    bool m_canCheckWall = false;
    int m_firstSkillCounter = 0;
    std::vector<eng::Ref<ObjectEnemyBullet>> m_bullets;
    eng::Vec2 m_stunProcessSize{1, 0.15f};
    int m_currentEnergySlot = 0;
    std::vector<eng::Ref<eng::Transform>> m_rotatingBullets;
};

} // namespace game
