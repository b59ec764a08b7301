#pragma once
// Terrain that turns or rolls: the rotator (full turns or between two angles, keyed or at once),
// the rolling rock, the seesaws and the rainbow slide.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class PlayerMovement;

class ObjectRotate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectRotate, eng::Behaviour)
    std::string m_key;
    float m_timeRotate = 1;
    bool m_useLimits = true;
    eng::Vec2 m_minAngle, m_maxAngle;  // world points; the angles are the directions to them
    bool m_clockwise = false;
    bool m_loop = false;
    eng::LoopType m_loopType = eng::LoopType::Yoyo;
    bool m_canInvert = false;
    eng::Ref<eng::Rigidbody2D> m_rig;
    bool m_state = false;
    eng::Tween m_tweener;
    float m_minAngleValue = 0, m_maxAngleValue = 0;
    bool m_tweenerKilled = false;

    static void DeclareFields(eng::FieldSet<ObjectRotate>& f) {
        f.Field("m_key", &ObjectRotate::m_key)
            .Field("m_timeRotate", &ObjectRotate::m_timeRotate)
            .Field("m_useLimits", &ObjectRotate::m_useLimits)
            .Field("m_minAngle", &ObjectRotate::m_minAngle)
            .Field("m_maxAngle", &ObjectRotate::m_maxAngle)
            .Field("m_clockwise", &ObjectRotate::m_clockwise)
            .Field("m_loop", &ObjectRotate::m_loop)
            .Field("m_loopType", &ObjectRotate::m_loopType)
            .Field("m_canInvert", &ObjectRotate::m_canInvert);
    }
    const eng::MessageTable* Messages() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void Play();
    void Stop();
    // The angle shown for a turn value (what the rotator applies).
    float applied() const { return applied_; }

private:
    void Apply(float degrees);
    eng::Subscriptions m_subs;
    bool turnBuilt_ = false;
    float offset_ = 0;
    float applied_ = 0;
};

class ObjectRock : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectRock, eng::Behaviour)
    static constexpr float kRollSoundSpeed = 0.5f;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::GameObject> m_rock;
    std::uint32_t m_groundMask = 0;
    float m_radiusAudioRoll = 3;
    eng::AudioClipRef m_audioRoll;
    float m_radiusAudioImpact = 10;
    eng::AudioClipRef m_audioImpact;
    eng::Ref<eng::CircleCollider2D> m_collider;
    bool m_isOnGround = false, m_isFalling = false;
    eng::Ref<AudioHelper> m_soundRoll, m_soundImpact;

    static void DeclareFields(eng::FieldSet<ObjectRock>& f) {
        f.Field("m_rigidbody", &ObjectRock::m_rigidbody)
            .Field("m_rock", &ObjectRock::m_rock)
            .Field("m_groundMask", &ObjectRock::m_groundMask)
            .Field("m_radiusAudioRoll", &ObjectRock::m_radiusAudioRoll)
            .Field("m_audioRoll", &ObjectRock::m_audioRoll)
            .Field("m_radiusAudioImpact", &ObjectRock::m_radiusAudioImpact)
            .Field("m_audioImpact", &ObjectRock::m_audioImpact);
    }
    void Awake() override { m_collider = GetComponent<eng::CircleCollider2D>(); }
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnDestroy() override;
};

class ObjectSeesaw : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSeesaw, eng::Behaviour)
    float m_size = 7;
    eng::Ref<eng::ShapeRenderer> m_floor;
    eng::Ref<eng::BoxCollider2D> m_box;
    static void DeclareFields(eng::FieldSet<ObjectSeesaw>& f) {
        f.Field("m_size", &ObjectSeesaw::m_size).Field("m_floor", &ObjectSeesaw::m_floor).Field("m_box", &ObjectSeesaw::m_box);
    }
    // Applied while the level is laid out; done here at creation as the layout has no editor.
    void Awake() override;
};

class ObjectSeeSawLight : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSeeSawLight, eng::Behaviour)
    float m_size = 5;
    eng::Ref<eng::ShapeRenderer> m_center, m_floor;
    eng::Ref<eng::BoxCollider2D> m_floorCollider;
    float m_lightInner = 1, m_lightOutter = 3;
    eng::Ref<eng::GameObject> m_leftLight, m_rightLight;
    static void DeclareFields(eng::FieldSet<ObjectSeeSawLight>& f) {
        f.Field("m_size", &ObjectSeeSawLight::m_size)
            .Field("m_center", &ObjectSeeSawLight::m_center)
            .Field("m_floor", &ObjectSeeSawLight::m_floor)
            .Field("m_floorCollider", &ObjectSeeSawLight::m_floorCollider)
            .Field("m_lightInner", &ObjectSeeSawLight::m_lightInner)
            .Field("m_lightOutter", &ObjectSeeSawLight::m_lightOutter)
            .Field("m_leftLight", &ObjectSeeSawLight::m_leftLight)
            .Field("m_rightLight", &ObjectSeeSawLight::m_rightLight);
    }
    void Start() override;
};

enum class SlideType { Default = 0, Auto = 1 };

class ObjectSlideRainbow : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSlideRainbow, eng::Behaviour)
    static constexpr float M_TORQUE_SMOOTHING = 6;
    SlideType m_slideType = SlideType::Default;
    float m_ratioSpeed = 2;
    float m_torqueSpeed = 20;
    float m_maxDuration = 10;
    float m_offsetCollider = 0;
    eng::Ref<eng::GameObject> m_finishPoint;
    eng::Ref<eng::EdgeCollider2D> m_collider2D;
    std::vector<eng::PhysicsMaterial2D> m_physicMaterials;
    eng::Ref<PlayerMovement> m_playerMovement;
    bool m_isMove = false;
    float m_currentTorque = 0;
    float m_totalDistance = 0;
    std::vector<eng::Vec3> m_paths;

    static void DeclareFields(eng::FieldSet<ObjectSlideRainbow>& f) {
        f.Field("m_slideType", &ObjectSlideRainbow::m_slideType)
            .Field("m_ratioSpeed", &ObjectSlideRainbow::m_ratioSpeed)
            .Field("m_torqueSpeed", &ObjectSlideRainbow::m_torqueSpeed)
            .Field("m_maxDuration", &ObjectSlideRainbow::m_maxDuration)
            .Field("m_offsetCollider", &ObjectSlideRainbow::m_offsetCollider)
            .Field("m_finishPoint", &ObjectSlideRainbow::m_finishPoint)
            .Field("m_collider2D", &ObjectSlideRainbow::m_collider2D)
            .Field("m_physicMaterials", &ObjectSlideRainbow::m_physicMaterials);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override;
    void OnDezEzur(bool active, std::string, std::string);

    int ClosestPointIndex(eng::Vec2 hit) const;
    std::vector<eng::Vec3> FindPaths(eng::Vec2 hit) const;
    static float CalculatorDistance(const std::vector<eng::Vec3>& path);
    void MovePath(std::vector<eng::Vec3> path);
    // The ride's length in seconds for a path.
    float RideTime(const std::vector<eng::Vec3>& path) const;

private:
    eng::Tween ride_;
    eng::Subscriptions m_subs;
};

// Per-frame amounts authored for 60 frames a second, on the scaled frame time.
inline float PerFrame(float amount, float dt) { return amount * dt * 60.0f; }

} // namespace game
