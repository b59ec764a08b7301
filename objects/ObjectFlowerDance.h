/*
 * Keeps the flower's settings, listed for the engine in DeclareFields, beside the private state
 * that its shot cycle carries from round to round.
 */
#pragma once
// The dancing flower: once its key arrives it keeps shooting music notes from its head; each note
// flies to a set point, stays a moment as a step for the ball, and fades away.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectFlowerDance : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlowerDance, eng::Behaviour)
    enum class AttackStyle { Vertical = 0, Horizontal = 1 };

    // Seconds of dancing before each shot but the first, not the full interval, as the shoot
    // animation adds its own length.
    float m_delayAttack = 2;
    float m_firstDelay = 1;
    float m_bulletFlyTime = 1;
    // Counted from birth, flight included: with 2 here and a flight of 1, the note rests 1 second
    // at its goal. Keep it above m_bulletFlyTime, or the note starts to fade before it arrives.
    float m_bulleExistTime = 2;
    float m_bulletFadedTime = 0.3f;
    float m_radiusSound = 10;
    eng::Ref<eng::Transform> m_bulletPos;
    AttackStyle m_shootStyle = AttackStyle::Vertical;
    eng::AudioClipRef m_audioShoot;
    std::string m_keyTrigger;
    // Where notes start; if unset, the flower's own position is used.
    eng::Ref<eng::Transform> m_head;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::TemplateRef m_bullet;
    // The shoot animations need an event named "attack" to release a note.
    std::string m_animShootVertical = "shoot_vertical", m_animShootHorizontal = "shoot_horizontal",
                m_animDance = "dance", m_animIdle = "idle";

    static void DeclareFields(eng::FieldSet<ObjectFlowerDance>& f) {
        ENGINE_FIELDS(f, m_delayAttack, m_firstDelay, m_bulletFlyTime, m_bulleExistTime, m_bulletFadedTime,
            m_radiusSound, m_bulletPos, m_shootStyle, m_audioShoot, m_keyTrigger, m_head, m_skeleton, m_bullet,
            m_animShootVertical, m_animShootHorizontal, m_animDance, m_animIdle);
    }

    bool isActive() const { return m_isActive; }
    int shots() const { return m_shots; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    eng::Routine IShotCycle();
    void Fire();

    // The latest shot's sound, kept so that the next shot or OnDestroy can stop it.
    eng::Ref<AudioHelper> m_soundShoot;
    bool m_isActive = false;
    bool m_firstShot = true;
    int m_shots = 0;
    eng::Subscriptions m_subs;
};

} // namespace game
