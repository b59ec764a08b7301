#pragma once
// A cannon that aims once at a target point and fires bullets the ball can stomp on to bounce
// high: on its own schedule, or, when it has a key, one shot each time the key arrives.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

class AudioHelper;
class ObjectCanonBulletJumpable;

class ObjectCanonMario : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanonMario, eng::Behaviour)
    static constexpr float kReloadLead = 0.5f;  // the reload sound comes this long before a shot
    static constexpr float kSoundDistance = 10;

    std::string m_key;
    float m_bulletSpeed = 10;
    float m_shotDuration = 5;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;  // bones "base_2" (the muzzle) and "aim"
    eng::TemplateRef m_bullet;
    eng::Ref<eng::Transform> m_target;
    eng::AudioClipRef m_audioShoot, m_audioReload;
    eng::Ref<eng::Transform> m_barrel;  // turned to the shot's direction once aimed, when set

    static void DeclareFields(eng::FieldSet<ObjectCanonMario>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }

    eng::Vec2 direction() const { return m_direction; }
    bool aimed() const { return m_aimed; }
    ObjectCanonBulletJumpable* Fire();

private:
    eng::Routine IStart();
    eng::Routine IShotSchedule();
    eng::Vec2 RootBone();

    eng::Vec2 m_direction;
    bool m_aimed = false;
    eng::Ref<AudioHelper> m_soundShoot;
    eng::Subscriptions m_subs;
};

} // namespace game
