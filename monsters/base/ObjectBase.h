#pragma once
// The base of every monster and boss: hit points with the bar above the enemy, the hurt reaction,
// the crush check, the gold-form hook, the dormant state of waves, and the pooled death effect and
// sound. Subclasses decide when they are hurt and how they die; this class never destroys the enemy.
#include "engine/physics/Collider2D.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "play/hub/LevelContent.h"

#include <optional>
#include <string>

namespace game {

class AudioHelper;
class PlayerView;

class ObjectBase : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBase, eng::Behaviour)
    ObjectBase();

    static constexpr float MAX_WIDTH_PROGRESS = 0.78125f;

    int health = 1;
    int coin = 10;
    eng::Ref<eng::Transform> center;
    eng::Ref<eng::SpriteRenderer> healthProgress;
    eng::Ref<eng::SkeletonAnimation> skeleton;
    eng::Ref<MonsterCoins> coinEffect;
    eng::TemplateRef m_effectBlood;
    eng::AudioClipRef m_audioHit;
    std::uint32_t m_wallLayer = 0;
    bool lockHurt = false;
    bool ignoreHit = false;
    int m_currentHp = 1;  // current hit points; may fall below 0

    static void DeclareFields(eng::FieldSet<ObjectBase>& f);

    int currentHp() const { return m_currentHp; }
    bool isDead() const { return m_currentHp <= 0; }
    bool hurting() const { return m_hurting; }
    bool startBehaviour() const { return m_startBehaviour; }
    const std::string& lastAnim() const { return m_lastAnim; }

    // Engine hooks: creation, destruction, physics step.
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    virtual void Hurt(int hpToReduce, const std::string& hurtAnim);
    virtual void Dead() {}
    virtual void DOSlowSpeed() {}
    virtual void DoResumeSpeed() {}
    virtual bool Transform() { return false; }
    virtual void StartBehaviour();
    virtual void PauseBehaviour();
    virtual void InitEffectDead(eng::Transform* parent = nullptr, std::optional<eng::Vec2> offset = std::nullopt);
    virtual void StopSoundDead();
    virtual void PlaySoundDead(const eng::AudioClipRef& clip);
    virtual void PlaySoundDead3D(const eng::AudioClipRef& clip, float distance, bool loop, eng::Vec3 position);

    // The contact messages of the monster parts, also called directly by hazards and bullets.
    // A stomp or hit, with the collider that struck (null when the sender has none).
    // The base's bodies do nothing; an enemy that keeps them does not receive the message.
    virtual void OnHit(eng::Collider2D* other);
    // A hit of `damage` points, for the monsters that count hits rather than look at the hitter.
    virtual void OnHitCount(int damage);
    virtual void OnKilled();
    virtual void OnAttack();
    const eng::MessageTable* Messages() const override { return BaseMessages(); }
    // The base's messages, for subclasses whose tables add their own.
    static const eng::MessageTable* BaseMessages();
    // The ball's collider, as sent with "OnHit".
    static eng::MessageArg HitArg(eng::Collider2D* other) { return eng::MessageArg(other); }

    void UpdateHealthProgress();
    virtual void InitEffectBlood();

    // Removes the enemy's object at the end of the frame; a second call does nothing.
    void DestroySelf(float delay = 0);
    bool destroying() const { return m_destroying; }

    // Plays an animation once on track 0 and calls `done` when that entry completes, unless the
    // enemy is gone by then or another animation replaced it.
    eng::TrackEntryPtr PlayOnce(const std::string& anim, std::function<void()> done = {});
    eng::TrackEntryPtr PlayLoop(const std::string& anim);
    std::string CurrentAnim() const;

    // Shared by the monsters: the ball's view in the scene, its giant form, the push off a part.
    static PlayerView* FindPlayer();
    static bool IsGiant(const PlayerView* player);
    static eng::Vec2 AwayFrom(eng::Vec2 from, eng::Vec2 to);  // unit vector, zero when too close
    static void PushBall(eng::Rigidbody2D* ball, eng::Vec2 from, float force);
    static AudioHelper* Play3D(const eng::AudioClipRef& clip, float distance, eng::Vec2 at, bool loop = false);
    static void Play2D(const eng::AudioClipRef& clip);
    // The giant ball's knock: 45 degrees up, away from the hitter.
    void KnockAway(eng::Vec2 hitter);

    // Routines that must outlive the object that starts them run on the one persistent runner;
    // such a routine is stopped as soon as `level` (the level content it points into) is gone.
    static eng::RoutineHandle NewLevelRoutine(eng::Routine routine, eng::Ref<eng::GameObject> level);
    // The root of the level content this object lives in (its top ancestor).
    eng::GameObject* LevelRoot() const;

protected:
    eng::Rigidbody2D* body() const { return m_rigidbody.get(); }

    // Pieces the monsters share.
    // The ball's colliders stop (or start again) touching `mine`.
    static void IgnoreBall(eng::Collider2D* mine, bool ignore);
    // The child "body" part's collider is used by its effector only while `on`.
    void BodyEffector(bool on);
    // Pays `coin` through the child coin burst, under the monster's parent.
    void PayCoins();
    // Shows a coin-burst template at `center` when the monster has coins.
    void CoinBurst(const eng::TemplateRef& burst);
    // Makes the gold form: the template `up` above, the death keys handed over, waves told.
    eng::GameObject* SpawnGoldForm(const eng::TemplateRef& gold, float up);
    // The item dropper on the monster's object (objects of the level answer "Drop" with where
    // to drop), and a captive ball the monster frees ("Rescue"); both are optional.
    void DropItems();
    static void Rescue(eng::GameObject* captive);
    // A wall ahead of `origin` within half the width plus `margin`, or no ground below the
    // leading edge within half the height plus `margin`: the walker should turn.
    static bool WallOrEdgeAhead(eng::Vec2 origin, int direction, eng::Vec2 halfSize, float margin, std::uint32_t mask);
    // Left or right facing by the sign of local scale x, keeping its size.
    void FaceScaleX(float baseX, int direction);

    bool m_hurting = false;
    std::string m_effectBloodName = "Blood";
    std::string m_effectDeadName = "fx-explosion";
    eng::Ref<AudioHelper> m_soundDead;
    bool m_startBehaviour = true;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::SpriteRenderer> m_healthBlack;
    eng::Tween m_hpTweener;
    eng::RoutineHandle m_hpTimer;
    eng::RoutineHandle m_hurtTimer;
    std::string m_lastAnim;
    eng::Ref<eng::Renderer> m_renderer;
    float m_startGravityScale = 0;
    // Every hub and animation handler a monster adds, dropped when it is destroyed.
    eng::Subscriptions m_subs;

private:
    eng::Routine IHurt(std::string hurtAnim);
    eng::Routine IHideHp();
    void ShowBar(bool on);
    void CrushCheck();
    bool m_destroying = false;
};

// Switches a part's collider on or off (a missing one is left alone).
inline void Enable(const eng::Ref<eng::Collider2D>& c, bool on) {
    if (eng::Collider2D* z = c.get()) z->setEnabled(on);
}

} // namespace game
