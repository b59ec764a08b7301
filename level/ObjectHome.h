#pragma once
// The level's goal. ObjectHome is the ordinary door that opens while the ball is near (its
// ObjectHomeChild area) and ends the level when the ball rolls in; ObjectHome2 is the locked home
// that a key opens and that ends the level only for a ball carrying that key once every star is in.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "play/hub/GameController.h"

#include <string>

namespace game {

class ObjectHome : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHome, eng::Behaviour)
    eng::Ref<eng::Transform> m_finishPoint;
    eng::Ref<eng::Transform> m_startFinishPont;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::AudioClipRef m_audioOpen;
    eng::AudioClipRef m_audioWheel;
    bool m_stop = false;
    eng::Ref<AudioHelper> m_soundWheel;

    static void DeclareFields(eng::FieldSet<ObjectHome>& f) {
        ENGINE_FIELDS(f, m_finishPoint, m_startFinishPont, m_skeleton, m_audioOpen, m_audioWheel);
    }

    void Awake() override { m_stop = false; }
    void OnDestroy() override { StopWheel(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void Open();
    void Close();
    // Called by a trigger relay of the template, if it wires one.
    void EnterArea() { if (!m_stop) Open(); }
    void ExitArea() { if (!m_stop) Close(); }
    const eng::MessageTable* Messages() const override;

private:
    void StopWheel();
    void OnOpened(eng::TrackEntry& entry);
    eng::Subscriptions m_subs;
};

class ObjectHomeChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHomeChild, eng::Behaviour)
    eng::Ref<ObjectHome> m_home;
    static void DeclareFields(eng::FieldSet<ObjectHomeChild>& f) { ENGINE_FIELDS(f, m_home); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

class ObjectHome2 : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHome2, eng::Behaviour)
    std::string m_key;
    int m_skin = 1;
    eng::Ref<eng::Transform> m_startFinishPont;
    eng::Ref<eng::SkeletonAnimation> m_door;
    eng::Ref<eng::SkeletonAnimation> m_skinSkeleton;
    eng::AudioClipRef m_audioOpen;
    bool m_state = false;
    bool m_trigger = false;
    bool m_complete = false;

    static void DeclareFields(eng::FieldSet<ObjectHome2>& f) {
        ENGINE_FIELDS(f, m_key, m_skin, m_startFinishPont, m_door, m_skinSkeleton, m_audioOpen);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void OnUpdatePoint(int remaining, OptVec3 itemPos, int direction);

private:
    void OnDoorDead(eng::TrackEntry& entry);
    eng::Subscriptions m_subs;
};

} // namespace game
