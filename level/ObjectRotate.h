/*
 * Holds the state of five components that do not refer to one another. Values listed in
 * DeclareFields are authored; the other members are filled at runtime, first in Awake or Start and
 * then by events, collisions or Update. Tweens and sounds are kept as members because they run on
 * after the call that started them, and OnDestroy has to end them. PerFrame, used by both the rock
 * and the slide, ties their spin to the frame time.
 */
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

// Awake measures the angles, Play builds the turn once, and OnTrigger with the matching key
// starts, stops or reverses it.
class ObjectRotate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectRotate, eng::Behaviour)
    std::string m_key;
    float m_timeRotate = 1;
    // Without limits the turn heads for 360 or -360 instead, depending on m_clockwise.
    bool m_useLimits = true;
    eng::Vec2 m_minAngle, m_maxAngle;  // world points; the angles are the directions to them
    // OnTrigger flips this at runtime when it rebuilds a turn in reverse.
    bool m_clockwise = false;
    bool m_loop = false;
    eng::LoopType m_loopType = eng::LoopType::Yoyo;
    // Makes triggers reverse a turn that is already built rather than pause it.
    bool m_canInvert = false;
    eng::Ref<eng::Rigidbody2D> m_rig;
    bool m_state = false;
    eng::Tween m_tweener;
    // Degrees from -180 to 180 until Play raises negative ones by 360; swapped when a turn is
    // rebuilt in reverse.
    float m_minAngleValue = 0, m_maxAngleValue = 0;
    // Written by the tween's own start and kill callbacks.
    bool m_tweenerKilled = false;

    static void DeclareFields(eng::FieldSet<ObjectRotate>& f) {
        ENGINE_FIELDS(f, m_key, m_timeRotate, m_useLimits, m_minAngle, m_maxAngle, m_clockwise, m_loop, m_loopType,
            m_canInvert);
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
    // Shifts the tween's range so the turn can cross 0, and is taken off again before Apply.
    float offset_ = 0;
    float applied_ = 0;
};

// The body does the moving; Update only turns the picture and keeps the flags and the rolling
// sound in step with it.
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
    // Refreshed in Update; the collision handler relies on m_isFalling from the last frame.
    bool m_isOnGround = false, m_isFalling = false;
    eng::Ref<AudioHelper> m_soundRoll, m_soundImpact;

    static void DeclareFields(eng::FieldSet<ObjectRock>& f) {
        ENGINE_FIELDS(f, m_rigidbody, m_rock, m_groundMask, m_radiusAudioRoll, m_audioRoll, m_radiusAudioImpact,
            m_audioImpact);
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
        ENGINE_FIELDS(f, m_size, m_floor, m_box);
    }
    // Applied while the level is laid out; done here at creation as the layout has no editor.
    void Awake() override;
};

// Start derives the collider and the lamp places from m_size, so the size must be set before then.
class ObjectSeeSawLight : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSeeSawLight, eng::Behaviour)
    float m_size = 5;
    eng::Ref<eng::ShapeRenderer> m_center, m_floor;
    eng::Ref<eng::BoxCollider2D> m_floorCollider;
    float m_lightInner = 1, m_lightOutter = 3;
    eng::Ref<eng::GameObject> m_leftLight, m_rightLight;
    static void DeclareFields(eng::FieldSet<ObjectSeeSawLight>& f) {
        ENGINE_FIELDS(f, m_size, m_center, m_floor, m_floorCollider, m_lightInner, m_lightOutter, m_leftLight,
            m_rightLight);
    }
    void Start() override;
};

// Default changes the ball's speed and leaves its movement alone; Auto carries it along the path
// by tween.
enum class SlideType { Default = 0, Auto = 1 };

class ObjectSlideRainbow : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSlideRainbow, eng::Behaviour)
    static constexpr float M_TORQUE_SMOOTHING = 6;
    SlideType m_slideType = SlideType::Default;
    // Default hands this to the ball as it is; Auto divides the ride time by it, so 2 halves the
    // time.
    float m_ratioSpeed = 2;
    // Degrees per 1/60 s that the ride's spin approaches: 20 means 1200 degrees a second.
    float m_torqueSpeed = 20;
    // Seconds for the full path at a ratio of 1.
    float m_maxDuration = 10;
    float m_offsetCollider = 0;
    eng::Ref<eng::GameObject> m_finishPoint;
    eng::Ref<eng::EdgeCollider2D> m_collider2D;
    // Index 0 is for the inactive state, index 1 for the active one.
    std::vector<eng::PhysicsMaterial2D> m_physicMaterials;
    eng::Ref<PlayerMovement> m_playerMovement;
    // Held from the first contact until the exit (Default) or the end of the ride (Auto).
    bool m_isMove = false;
    float m_currentTorque = 0;
    float m_totalDistance = 0;
    std::vector<eng::Vec3> m_paths;

    static void DeclareFields(eng::FieldSet<ObjectSlideRainbow>& f) {
        ENGINE_FIELDS(f, m_slideType, m_ratioSpeed, m_torqueSpeed, m_maxDuration, m_offsetCollider, m_finishPoint,
            m_collider2D, m_physicMaterials);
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
