#pragma once
// Keys and what they open. A key lying in the level is picked up by the ball and trails it with
// the ball's other followers; a lock gate the ball touches calls one matching key, which flies to
// it and sends its trigger key, splitting the gate. A sliding door opens and closes on each
// delivery of its key, whoever sends it.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

#include <string>

namespace game {

class ObjectKey : public ObjectFollowable {
public:
    ENGINE_COMPONENT(ObjectKey, ObjectFollowable)
    std::string m_key;
    eng::Ref<eng::GameObject> m_effect;
    eng::AudioClipRef m_audio;
    float m_smoothTime = 3;
    eng::Ref<eng::GameObject> m_lightEff;
    bool m_stop = false;
    bool m_active = false;
    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Ref<PlayerMovement> m_target;
    eng::Vec2 velocity;
    eng::Ref<eng::SortingGroup> m_sortingGroup;

    static void DeclareFields(eng::FieldSet<ObjectKey>& f) {
        ENGINE_FIELDS(f, m_key, m_effect, m_audio, m_smoothTime, m_lightEff);
    }

    void Awake() override { m_baseScale = transform().localScale(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnKeyActive(std::string key, eng::Vec2 position);
    // Where a follower at `place` aims, behind the ball.
    static eng::Vec2 FollowPoint(eng::Vec2 ball, int place) { return {ball.x - 2.0f * place, ball.y + 0.5f}; }

private:
    void Carried();
    eng::Tween pulse_;
    eng::Tween fly_;
    eng::Subscriptions m_subs;
};

class ObjectDoorKey : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDoorKey, eng::Behaviour)
    std::string m_key;
    eng::Ref<eng::GameObject> m_top, m_bot;
    eng::Ref<eng::BoxCollider2D> m_topCollider, m_botCollider;
    eng::AudioClipRef m_audioOpen;
    bool m_stop = false;
    bool m_trigger = false;
    eng::Ref<eng::BoxCollider2D> m_collider;

    static void DeclareFields(eng::FieldSet<ObjectDoorKey>& f) {
        ENGINE_FIELDS(f, m_key, m_top, m_bot, m_topCollider, m_botCollider, m_audioOpen);
    }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    eng::Subscriptions m_subs;
};

class ObjectDoor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDoor, eng::Behaviour)
    std::string m_key;
    float m_time = 1;
    float m_distance = 4;
    bool m_activeCamera = false;
    eng::MaskInteraction m_maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    eng::Ref<eng::GameObject> m_door;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::Renderer> m_sprite;
    eng::Ref<eng::GameObject> m_virtualCamera;
    bool m_openFirst = false;
    eng::AudioClipRef m_audioOpen;
    bool m_state = false;
    eng::Ref<AudioHelper> m_sound;
    bool m_first = false;

    static void DeclareFields(eng::FieldSet<ObjectDoor>& f) {
        ENGINE_FIELDS(f, m_key, m_time, m_distance, m_activeCamera, m_maskInteraction, m_door, m_collider, m_sprite,
            m_virtualCamera, m_openFirst, m_audioOpen);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    void Open();
    void Close();
    void StartSound();
    void StopSound();
    eng::Routine IOpen();
    eng::Routine IShow();
    eng::Tween move_;
    eng::Subscriptions m_subs;
};

} // namespace game
