/*
 * Declares the level-set fields listed in DeclareFields beside the run-time state that Start fills
 * in: the player, the count of pans left and the moving flag. The area handlers, the key handler
 * and the revert timer work through the private Move, BackToBall and Reset. Handlers ask locked()
 * before they start a pan.
 */
#pragma once
// A camera zone: pans the view to a fixed camera point and holds it there (to show what a switch
// opened), started by the ball entering its area or by a trigger key.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectTriggerVirtualCamera : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTriggerVirtualCamera, eng::Behaviour)
    enum class VirtualState { Area = 0, Trigger = 1 };
    enum class StateActive { Loop = 0, Counter = 1 };

    VirtualState m_virtualState = VirtualState::Area;
    eng::Ref<eng::BoxCollider2D> m_boxCollider;
    std::string m_keyTrigger;
    float m_timeMove = 0;
    eng::Vec3 m_positionCamera{};
    StateActive m_activeState = StateActive::Loop;
    // Pans allowed in Counter mode; Start copies it to m_loopCount, and Loop mode does not use it.
    int m_loopCounter = 1;
    bool m_isRevertCameraMain = false;
    // Seconds counted from arrival, not from the start of the pan; used only when
    // m_isRevertCameraMain is set.
    float m_timeDelayRevertCameraMain = 1;
    eng::Ref<eng::GameObject> m_objectVirtualCamera;
    eng::Ref<eng::GameObject> m_target;
    eng::AudioClipRef m_audioClip;
    bool m_loop = false;
    eng::Ref<eng::GameObject> m_player;
    int m_loopCount = -1;
    // True from an area entry until the exit or the timed return; a pan started by key does not
    // set it.
    bool m_movingCamera = false;

    static void DeclareFields(eng::FieldSet<ObjectTriggerVirtualCamera>& f) {
        ENGINE_FIELDS(f, m_virtualState, m_boxCollider, m_keyTrigger, m_timeMove, m_positionCamera, m_activeState,
            m_loopCounter, m_isRevertCameraMain, m_timeDelayRevertCameraMain, m_objectVirtualCamera, m_target,
            m_audioClip, m_loop);
    }

    // With m_loopCounter at 1, the first Move lowers m_loopCount from 1 to 0, and from then on
    // this is true; Loop mode never locks.
    bool locked() const { return m_activeState == StateActive::Counter && m_loopCount <= 0; }
    bool panning() const { return m_tweener.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    void Move();
    void Reset();
    void BackToBall();
    eng::Routine IRevert();
    eng::Tween m_tweener;
    eng::RoutineHandle m_revertRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
