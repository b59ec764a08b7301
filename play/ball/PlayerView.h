#pragma once
// The ball's look and its life in a level: skin, reactions, hurt blink, death, revival placement,
// the walk into the home, teleport hand-over, boosters, ghost layer, boss boost effects, and the
// two timed size power-ups (Big and Tiny).
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PlayerMovement;
class EffectDead;

class PlayerView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlayerView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<PlayerView>& f);

    // Authored.
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::TemplateRef m_effectDead, m_effectJump, m_flowerPet, m_goldPotionTemplate, m_effSwapTemplate;
    eng::Ref<eng::GameObject> m_magnet, m_effectBoostDamage, m_effectBoostHealth;
    std::vector<std::string> m_starAnims;
    std::string m_animGetAdsCoin, m_animGetAdsHeart;
    std::vector<std::string> m_changeSkinAnims;
    std::vector<std::string> m_x4Anims;
    eng::Ref<eng::Transform> m_electricEff;
    eng::AudioClipRef m_audioBoostHp, m_audioBoostDamage, m_audioDead, m_audioHurt, m_audioJump, m_audioComplete;
    eng::AudioClipRef m_audioDezEzur, m_audioTransformBall;

    static constexpr const char* kIdle = "1_idle_ingame";
    static constexpr const char* kHurt = "2_hurt";
    static constexpr const char* kLaugh = "3_laugh";
    static constexpr const char* kHeartEyes = "11_hearteyes";

    bool isDead() const { return m_isDead; }
    bool DezEzur() const { return m_dezEzur; }
    bool TinyBall() const { return m_tinyBall; }
    int dezEzurRemainTime() const { return m_dezEzurRemainTime; }
    int tinyBallRemainTime() const { return m_tinyBallRemainTime; }

    eng::TrackEntryPtr PlayAnim(const std::string& animName, bool isLoop);
    void Visible(bool visible) { ActivateRenderer(visible); }
    void ActivateRenderer(bool toActive);
    void SetSkeletonLayer(int indexLayer);
    int GetSkeletonLayer() const;
    void Hyposis(bool isActive);
    void Jump();
    void DestroyEffSwap();

    // Hub handlers.
    void OnUseBooster(BoosterType type);
    void OnEatItem();
    void OnTeleport(eng::Vec3 destination);
    void OnMaskTeleClosed(eng::Vec3 destination);
    void OnActiveInput(bool active);
    void OnUpdateHeart(int value, std::optional<eng::Vec3> pos);
    void OnUpdateCoin(int value, std::optional<eng::Vec3> pos);
    void OnUpdatePoint(int value, std::optional<eng::Vec3> pos, int direction);
    virtual void OnFinish(eng::Vec2 startPoint, eng::Vec2 finishPoint);
    virtual void OnBuffHeart(eng::Vec2 savePoint);
    virtual void OnResetSavePoint(std::optional<eng::Vec2> position);
    virtual void OnHurt(bool isDead);
    void OnActiveMagnet();
    void OnUseBoostItem(BossBoostItem item);
    void OnBoostItem();
    void OnEatDezEzurObject(float duration, std::string key, std::string secondKey, bool hasAds);
    void OnEatMushroomSpecialDezEzur(float duration, std::string key, std::string secondKey, bool hasAds);
    void OnEatMushroomSpecialTinyBall(float duration, int times);
    void OnActiveGhostImmortal(float maxVelocity, bool active);
    void OnSwapSkin(std::string newSkin);
    void OnJumpInDoor(eng::Vec3 finishPos);
    void OnQuit(QuitGameReason reason, bool force);
    void OnChangeSkin(std::string oldSkin, std::string skin);
    void OnDead();

    // The flower pet already standing in the level and its speed, when there is one; the pets
    // install it (the pet is then replaced by a fresh one carrying that speed).
    static inline std::function<eng::GameObject*(eng::Vec2& movementSpeed)> findPlacedFlowerPet;

    void OnEnable() override;
    void OnDestroy() override;

protected:
    // What the two-ball view changes of the one-ball ball; the defaults are the one-ball ball's.
    // The events only this kind of ball answers (the one-ball power-ups, ghost mode).
    virtual void SubscribeOwn();
    virtual std::string BallSkin() const;
    virtual bool SpawnsFlowerPet() const { return true; }
    // The grace blink after a hurt: off-on pairs of 0.2 s while this budget lasts.
    virtual float BlinkBudget() const { return 0.5f; }
    // Whether this ball asks for the restart once its death has played.
    virtual bool RequestsRestart() const { return true; }
    // Where a revival places the ball, given the level's save point.
    virtual eng::Vec2 RevivalPoint(eng::Vec2 savePoint) const { return savePoint; }
    // Called once a revival has shown the ball again and resumed play.
    virtual void Revived() {}
    // Where the ball walks into at the finish, given the point the finish names.
    virtual eng::Vec2 FinishPoint(eng::Vec2 finishPoint) const { return finishPoint; }
    // The Big power-up has begun growing the ball (true) or has run out (false).
    virtual void DezEzurChanged(bool big);
    void StartBigCountdown(float duration, std::string key, std::string secondKey, bool announce);
    void Play3D(const eng::AudioClipRef& clip);
    eng::Ref<eng::Transform> parent;
    bool m_isDead = false;
    bool m_dezEzur = false;
    eng::Subscriptions m_subs;

private:
    void Initialise();
    void SetSkin(const std::string& skin);
    void PlayOnceThenIdle(const std::string& anim);
    void PlayRandomOnce(const std::vector<std::string>& list);
    PlayerMovement* movement() const;
    eng::Routine IDezEzur(float duration, std::string key, std::string secondKey, bool announce);
    eng::Routine ITinyBall(float duration, int times);
    eng::Routine IHurtRecover();
    eng::Routine IBlink();
    EffectDead* SpawnEffectDead();
    eng::Routine ISpawnFlowerPet();
    eng::Routine IBoostDamage();
    eng::Routine IBoostHealth();
    void DestroyBoostEffect();
    void ScaleBack(bool big);
    void OnExit();
    void PlayFlat(const eng::AudioClipRef& clip);
    eng::Ref<eng::Component> m_soundComplete;

    eng::Ref<eng::Renderer> m_renderer;
    eng::RoutineHandle m_hurtTimer;
    bool m_boostDamage = false, m_boostHealth = false;
    eng::Ref<eng::GameObject> m_effSwap;
    bool m_tinyBall = false;
    int m_dezEzurRemainTime = 0, m_tinyBallRemainTime = 0;
    eng::RoutineHandle m_dezEzurRoutine, m_tinyBallRoutine;
};

} // namespace game
