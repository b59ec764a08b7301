#pragma once
// The crab: a boss that walks to and fro on its arena's floor and can only be hurt by the level's
// spikes (colliders tagged "flax"). Where the floor is missing by a wall it hangs a moment, then
// drops; spikes on the way down cost it a hit point, after which it fires its next hurt key, moves
// the press plates on a turn and walks back. Landing with one hit point left it fires its cutscene
// key; when that cutscene ends it runs right and its body costs the ball three health a touch.
// Its death is a spin, a shrink and a flight away from the ball, then the boss reward.
#include "bosses/base/ObjectBoss.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace game {

class PlayerView;
class TriggerController;

class ObjectBossCrab : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossCrab, ObjectBoss)

    // How long a dropping crab may go without meeting spikes before its landing check is armed
    // anyway (a fall over a pit without spikes would otherwise never end).
    static constexpr float kFallTimeout = 2.0f;
    // Hang before the drop, and the hold after a hurt.
    static constexpr float kHangTime = 1.5f;
    static constexpr float kImmortalTime = 0.5f;

    std::vector<std::string> m_keysExecuteHurt;
    bool m_isRight = false;
    float m_moveSpeed = 3;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_box;
    std::uint32_t m_layerWall = 0;
    float m_landingCheckDistance = 0.2f;
    float m_wallCheckDistance = 0.7f;
    std::string m_keyCutscene;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<eng::GameObject> m_bodyTrigger;
    float m_rotateEulerPerFrame = 10;
    float m_deadEuler = 720;
    float m_rotateTime = 2;
    eng::Ref<eng::GameObject> m_disapearEff;

    // Run-time state.
    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    int m_keyCounter = 0;
    bool m_immortal = false;
    bool m_grounded = false;
    bool m_falling = false;
    bool m_landing = true;
    eng::Ref<PlayerView> m_player;
    int m_phase = 0;
    eng::Ref<TriggerController> m_triggerController;

    static void DeclareFields(eng::FieldSet<ObjectBossCrab>& f);

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // The ball that runs into the crab is pushed off (its body zone takes the health).
    void OnCollisionEnter2D(eng::Collision2D& c) override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;

    // Kills the crab at once (level content may call it).
    void OnKill();
    void OnPlayerDezEzur(bool isActive, std::string, std::string);
    void OnCutSceneFinish();

    // Whether the crab fired its cutscene key and waits for that cutscene's end.
    bool waitingForCutscene() const { return m_cutscenePending; }
    bool hanging() const { return m_hanging; }

protected:
    // What the new crab does differently: after a landing that starts no cutscene, and at the
    // end of a hurt's hold.
    virtual void OnLandedWalkOn() {}
    virtual void AfterHurtHold();
    // The physics step of the walk, once the fall and phase checks let it run.
    virtual bool HoldsStill() const { return false; }
    void Face();
    void Walk(bool loop = true);
    eng::Vec2 Direction() const { return {m_isRight ? 1.0f : -1.0f, 0}; }
    eng::Bounds BoxBounds() const;
    float EdgeRadius() const;
    virtual void OnAnimComplete(eng::TrackEntry& entry);

private:
    eng::Routine IVisible();
    eng::Routine IDelayStart();
    eng::Routine IFall();
    eng::Routine IFallTimeout();
    eng::Routine IDelayExecuteKey();
    eng::Routine IDelayEff();
    void LandingCheck();
    void EndLanding();
    void FlaxHurt();
    void DeadWithAnim();
    void IgnoreBallBox(bool ignore);
    bool m_cutscenePending = false;
    bool m_hanging = false;
    int m_fallSerial = 0;
    std::vector<eng::RoutineHandle> m_keyRoutines;
    eng::Tween m_spin, m_shrink, m_flight;
};

} // namespace game
