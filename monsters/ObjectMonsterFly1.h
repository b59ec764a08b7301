#pragma once
// The simplest flier: no hit points, it costs the ball a health at a touch, and only a weapon
// brings it down; it falls to the ground and bursts there.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace game {

class ObjectMonsterFly1 : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterFly1, eng::Behaviour)
    std::vector<eng::Vec3> m_path;
    float m_moveTime = 4;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::TemplateRef m_effectDead;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::TemplateRef m_effectBlood;
    eng::AudioClipRef m_audioHit;
    eng::AudioClipRef m_audioHurt;
    bool m_dead = false;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFly1>& f);
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Fall(int direction);
    bool m_landed = false;
};

} // namespace game
