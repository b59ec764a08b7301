/*
 * Declares the sheep's settings, its two message handlers and the state its callbacks share. The
 * public fields are filled from outside or keep the defaults here, while the private ones are set
 * at run time. Start must run before the rest, since it finds the collider that the size and
 * centre helpers measure.
 */
#pragma once
// The standing sheep: springs a ball that lands on it (through its body child) and, pushed from a
// side, curls up and rolls at a fixed speed until a wall stops it, knocking out monsters on the way.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class PlayerMovement;

class ObjectSheepRoll : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSheepRoll, eng::Behaviour)
    static constexpr float M_DISTANCE_CAST = 0.2f;

    float m_speed = 8;
    float m_force = 3000;
    float m_delayLoopSheepVoice = 3;
    // Read once in Start to choose the layer, so a later change has no effect.
    bool m_isMonsterPush = true;
    // When left empty, Start takes the body on the same object; without either, Update does
    // nothing.
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::GameObject> m_rock;
    eng::Ref<eng::SkeletonAnimation> m_sheepRoll;
    std::string m_animIdleRoll = "idle_roll";
    // Also compared with the finished animation's name, so idle follows only when this matches the
    // skeleton's own name.
    std::string m_animTransformRoll = "transform_roll";
    // Used in this order by the downward ray, the forward ray and the forward box cast.
    std::uint32_t m_groundMask = 0, m_wallMask = 0, m_monsterMask = 0;
    float m_radiusAudioRoll = 3;
    eng::AudioClipRef m_audioRoll;
    float m_radiusAudioImpact = 10;
    eng::AudioClipRef m_audioImpact;
    float m_radiusAudioSpring = 5;
    eng::AudioClipRef m_audioSpring;
    float m_radiusAudioSheepVoice = 2;
    eng::AudioClipRef m_audioSheepVoice;

    static void DeclareFields(eng::FieldSet<ObjectSheepRoll>& f) {
        ENGINE_FIELDS(f, m_speed, m_force, m_delayLoopSheepVoice, m_isMonsterPush, m_rigidbody, m_rock, m_sheepRoll,
            m_animIdleRoll, m_animTransformRoll, m_groundMask, m_wallMask, m_monsterMask, m_radiusAudioRoll,
            m_audioRoll, m_radiusAudioImpact, m_audioImpact, m_radiusAudioSpring, m_audioSpring,
            m_radiusAudioSheepVoice, m_audioSheepVoice);
    }
    const eng::MessageTable* Messages() const override;

    bool isRoll() const { return m_isRoll; }
    // Stays true after the first push, even when the sheep has stopped; use isRoll for current
    // movement.
    bool isStun() const { return m_isStun; }
    int direction() const { return m_direction; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;

    void OnSheepRoll(int direction);
    void OnAddForce(PlayerMovement* ball);

private:
    eng::Routine IBleat();
    float Radius() const;
    eng::Vec2 Centre() const;
    

    eng::Ref<eng::CircleCollider2D> m_collider;
    // Kept so that a sound can be stopped before its next start and on destruction.
    eng::Ref<AudioHelper> m_soundRoll, m_soundImpact, m_soundSpring;
    int m_direction = 1;
    bool m_isStun = false, m_isOnGround = false, m_isFalling = false, m_isRoll = false;
    eng::Subscriptions m_subs;
};

} // namespace game
