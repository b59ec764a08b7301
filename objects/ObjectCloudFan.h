#pragma once
// The cloud fan: a sleeping cloud over a wind column. The ball's first touch wakes it, and the
// column of rising air grows to its full height and lifts the ball up to the cloud.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectCloudFan : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCloudFan, eng::Behaviour)

    float m_height = 8;
    float m_timeMove = 2;
    eng::Ref<eng::BoxCollider2D> boxColidder;
    eng::Ref<eng::BuoyancyEffector2D> m_effector;
    eng::Ref<eng::ShapeRenderer> m_wind;
    eng::AudioClipRef m_audio;
    eng::Ref<eng::SkeletonAnimation> cloud;
    eng::Vec2 m_uvAnimationRate{0, 2};

    static void DeclareFields(eng::FieldSet<ObjectCloudFan>& f) {
        ENGINE_FIELDS(f, m_height, m_timeMove, boxColidder, m_effector, m_wind, m_audio, cloud, m_uvAnimationRate);
    }

    bool active() const { return m_active; }
    eng::Vec2 uvOffset() const { return m_uvOffset; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Grow(float h);

    eng::Vec2 m_uvOffset{};
    bool m_active = false;
    eng::Vec2 m_boxSize, m_boxOffset, m_windSize, m_windOffset;
    eng::Vec3 m_cloudPos;
    float m_startHeight = 0;
    eng::Tween m_grow;
};

} // namespace game
