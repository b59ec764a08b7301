#pragma once
// What the liquid pools keep of the ball they hold, and the steps they share: the ball grows
// heavier every frame it stays in (by the scaled frame time, so a slow or fast frame sinks it
// alike), the bubble follows it, and its mass comes back when it leaves.
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace game {

class LiquidBall {
public:
    static constexpr float kMassPerSecond = 30;  // half a unit of mass each 1/60 s frame
    static constexpr float kSinkDelay = 0.5f;    // before the ball starts to grow heavier
    static constexpr float kBoxMass = 40;        // a box that falls in sinks

    eng::Ref<eng::GameObject> player;  // the ball, none when outside
    float playerMass = 0;              // its mass when it entered

    // The non-static body of what touched the pool, or null (colliders without one are ignored).
    static eng::Rigidbody2D* MovingBody(const eng::Collider2D& c);
    static void SinkBox(const eng::Collider2D& c);

    void Take(eng::GameObject& ball);
    // Gives the ball its entry mass back and forgets it.
    void Release();
    eng::Rigidbody2D* body() const;
    // After the sink delay, every frame while the ball is held: heavier, and the bubble (when
    // there is one) on it. The bubble hides when the ball is let go.
    eng::Routine ISink(eng::Ref<eng::GameObject> bubble);
    // Water and chocolate, something leaving: a body splashes; the ball is let go (the pool's
    // routines stop, the bubble hides, its mass and the control come back). True for the ball.
    bool Leave(eng::Behaviour& owner, eng::Collider2D& other, const eng::ClipPtr& splash, eng::GameObject* bubble);
    // Water and chocolate: each second the control is off and one health goes, until the ball
    // is out of health (then the bubble hides).
    static eng::Routine IDrown(eng::Ref<eng::GameObject> bubble);

    // ---- The deadly pools (lava, green water).
    bool killing = false;  // a kill is pending
    bool inside = false;   // the ball is in the pool
    eng::RoutineHandle sankRoutine;

    // The ball falls in: it sinks slowly; the kill starts unless one is pending.
    void DeadlyEnter(eng::Behaviour& owner, eng::GameObject& ball, float preWait, float delay);
    // Something left: the ball is given back as it was unless its kill is pending (leaving does
    // not save it); the sound plays for other bodies and for a ball with a kill pending.
    void DeadlyExit(eng::Behaviour& owner, eng::Collider2D& other, const eng::ClipPtr& sound);
    // After `preWait`, control off and sinking; `delay` later the kill. A kill the hub ignores
    // (the immortal window of an earlier hurt) is tried again each frame while the ball is in the
    // pool and alive; when it cannot land (ghost mode) or the ball is out already, the control
    // comes back rather than staying off for good.
    eng::Routine IDeadlyKill(eng::Behaviour& owner, float preWait, float delay);
};

} // namespace game
