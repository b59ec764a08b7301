#pragma once
// The wizard boss never walks: it teleports between the arena's arrival points, always faces the
// ball, and from each new point either flees at once (the ball is near) or fires a fan of three
// bullets at the ball and teleports away a few seconds later. The ball hurts it by running into
// it: the ball is pushed away, the boss loses a hit point and teleports away after a short pause.
// It can only be hit while it is present (between an arrival's event and the next departure).
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

class ObjectBossWizard : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossWizard, ObjectBoss)
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_ATTACK = "attack";
    static constexpr const char* ANIM_DEAD = "dead";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_TELE_ENTRY = "tele_xuathien";
    static constexpr const char* ANIM_TELE_EXIT = "tele_bienmat";

    float m_maxShotAngle = 90;
    int m_maxShotBeforeTp = 1;
    float m_bulletSpeed = 6;
    float m_delayTeleAfterHurt = 0.25f;
    float m_delayTeleAfterAtk = 3;
    float m_delayTeleAfterAppear = 1;
    float m_delayAtkAfterAppear = 2;
    std::vector<eng::Ref<eng::Transform>> m_shotPoints;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_colliderWeakness;
    eng::Ref<eng::Collider2D> m_colliderBody;
    eng::TemplateRef m_bullet;
    eng::Ref<eng::GameObject> m_teleportFX;
    eng::AudioClipRef m_audioShot, m_audioTeleportIn, m_audioTeleportOut, m_audioBookFly;
    // World positions of the arrival points.
    std::vector<eng::Vec2> teleportPositions;

    static void DeclareFields(eng::FieldSet<ObjectBossWizard>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;
    void StartBoss() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    // The index of the next arrival point: never the previous one while another exists (drawn
    // among the others, so it always ends); the only point with one; -1 with none.
    int NextAppearIndex();
    // The three directions of a fan aimed along `aim`: turned clockwise by a third of the fan
    // angle, the aim itself, turned counter-clockwise; unit vectors (zero for a tiny aim).
    static std::vector<eng::Vec2> FanDirections(eng::Vec2 aim, float maxShotAngle);
    // The rotation (degrees) that puts a bullet's up axis at `direction` turned 90 degrees clockwise.
    static float BulletRotation(eng::Vec2 direction);

    bool started() const { return m_start; }
    int direction() const { return m_direction; }
    int previousAppearIndex() const { return m_previousAppearPosIndex; }
    int shotCounter() const { return m_firstStateShotCounter; }
    bool present() const;

private:
    void OnAnimEvent(eng::TrackEntry& entry);
    void OnAnimComplete(eng::TrackEntry& entry);
    void EnablePortal(const eng::TrackEntryPtr& entry);
    void DoTeleportRunAway();
    void DoTeleportAppear();
    void DoCheckPlayerNearby();
    void ShootTriangle();
    eng::GameObject* Shoot(eng::Vec2 start, eng::Vec2 direction);
    void SetColliders(bool on);
    eng::Routine IAppear();
    eng::Routine ICheckPlayerNearby(float delayTele, float delayAtk);
    eng::Routine IDelayTeleport(float delay);

    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    int m_direction = 1;
    int m_firstStateShotCounter = 0;
    bool m_onFirstAppear = true;
    bool m_onFirstTp = true;
    bool m_dying = false;
    int m_previousAppearPosIndex = -1;
    eng::Tween m_fxTween;
};

} // namespace game
