#pragma once
// The jelly: a wobbly platform that swings between two directions (or spins), springs the ball
// up from its spring zone, and sinks along its moving platform's path once the ball has stood
// on it long enough, rising again after.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "level/MovingPlatform.h"

#include <string>

namespace game {

class ObjectJelly : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectJelly, eng::Behaviour)
    enum class SkinJelly { J1 = 0, J2 = 1, J3 = 2, J4 = 3, J5 = 4 };
    enum class Spring { Unknown = 0, Ready = 1, Spring = 2 };
    static constexpr const char* M_ANIM_IDLE = "idle";
    static constexpr const char* M_ANIM_JUMP = "jump";

    SkinJelly m_skinJelly = SkinJelly::J1;
    float m_timeRotate = 1;
    bool m_useLimits = true;
    eng::Vec2 m_minAngle, m_maxAngle;  // authored in the jelly's own space, world points from creation
    bool m_clockwise = false;
    eng::Ref<eng::GameObject> m_startPoint;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    bool m_lockRotate = false;
    std::string m_keyTrigger;
    bool m_spring = false;
    float m_force = 3000;
    eng::Ref<eng::GameObject> m_detectSpring;
    bool m_graduallySink = false;
    float m_timeGraduallySink = 3;
    float m_timeDown = 3;
    eng::Ref<eng::GameObject> m_detectMove;
    eng::Ref<MovingPlatform> m_movingPlatform;
    eng::AudioClipRef m_audioSpring;
    float m_radiusAudioChocolateDown = 10;
    eng::AudioClipRef m_audioChocolateDown;
    eng::Ref<AudioHelper> m_soundChocolateDrowning;
    Spring m_springState = Spring::Unknown;
    eng::Vec3 m_basePosition;
    bool m_hasTarget = false;
    bool m_isMoveDown = false;
    bool m_activeKey = false;

    static void DeclareFields(eng::FieldSet<ObjectJelly>& f) {
        ENGINE_FIELDS(f, m_skinJelly, m_timeRotate, m_useLimits, m_minAngle, m_maxAngle, m_clockwise, m_startPoint,
            m_skeleton, m_lockRotate, m_keyTrigger, m_spring, m_force, m_detectSpring, m_graduallySink,
            m_timeGraduallySink, m_timeDown, m_detectMove, m_movingPlatform, m_audioSpring, m_radiusAudioChocolateDown,
            m_audioChocolateDown);
    }
    const eng::MessageTable* Messages() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void OnSpring(eng::Collider2D* c);
    void OnMoveDown(eng::Collider2D* c);
    void OnTargetStay(eng::Collider2D* c);
    void OnTargetExit(eng::Collider2D* c);
    // The rotation that points the jelly's up from the start point to a limit point.
    float LimitAngle(eng::Vec2 point) const;

private:
    void Rotate(bool byKey);
    void Swing();
    eng::Routine ISinkWait();
    eng::Routine ISink();
    eng::Tween turn_;
    eng::Subscriptions m_subs;
};

} // namespace game
