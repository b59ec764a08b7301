#pragma once
// The straight-flying fire bullet of the fire shooters: its position follows the time since it was
// fired, it bursts on the ball, the ground and walls, and goes when it leaves the level.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <string>

namespace game {

class ObjectMonsterFireBullet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterFireBullet, eng::Behaviour)
    static constexpr float kBoundsMargin = 10;  // how far past the level's ground it may fly

    eng::Ref<eng::Transform> m_shootPoint;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::AudioClipRef m_audioBullet, m_audioShoot;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFireBullet>& f);

    void Init(int damage, float bulletSpeed, int direction, const std::string& bulletType, bool soundDefault);
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnTriggerEnter2D(eng::Collider2D& c) override;

    bool dead() const { return m_dead; }
    int damage() const { return m_damage; }

private:
    void Touch(eng::GameObject* other);
    void StartDestroy();
    // The box around the level's ground and walls, worked out once per shot.
    static std::optional<eng::Bounds> LevelBounds(eng::Transform& inLevel);

    bool m_dead = false;
    double m_startTime = 0;
    int m_damage = 0;
    float m_bulletSpeed = 0;
    int m_direction = 0;
    eng::Vec3 m_startPos, m_scale{1, 1, 1}, m_lastPos, m_baseScale{1, 1, 1};
    std::optional<eng::Bounds> m_bounds;
    eng::Subscriptions m_subs;
    bool m_started = false;
};

} // namespace game
