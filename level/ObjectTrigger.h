#pragma once
// The plain ends of the trigger-key channel: a zone that sends a key when the ball enters it, a
// coin group that sends a key when its last coin is collected, and a marker that a key arms and
// the ball then switches on.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectTrigger : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTrigger, eng::Behaviour)
    std::string m_key;
    bool m_value = true;
    bool m_persistent = false;  // false: destroyed after firing; true: deactivated, fires again once reactivated
    bool m_stop = false;

    static void DeclareFields(eng::FieldSet<ObjectTrigger>& f) {
        ENGINE_FIELDS(f, m_key, m_value, m_persistent);
    }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

class ObjectTriggerByChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTriggerByChild, eng::Behaviour)
    std::string m_key;
    std::vector<eng::Ref<eng::GameObject>> m_childs;

    static void DeclareFields(eng::FieldSet<ObjectTriggerByChild>& f) {
        ENGINE_FIELDS(f, m_key, m_childs);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnObjectDestroyed(eng::GameObject* obj);
    bool fired() const { return fired_; }

private:
    void DropVanished();
    bool fired_ = false;
    bool hadChilds_ = false;  // an empty list never sends
    eng::Subscriptions m_subs;
};

class ObjectOnOff : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectOnOff, eng::Behaviour)
    std::string m_keyTrigger;  // empty: armed from the start
    bool m_isSound = false;
    eng::Ref<eng::GameObject> m_off, m_on;
    eng::AudioClipRef m_audio;
    bool m_saved = false;
    bool m_activeKey = false;

    static void DeclareFields(eng::FieldSet<ObjectOnOff>& f) {
        ENGINE_FIELDS(f, m_keyTrigger, m_isSound, m_off, m_on, m_audio);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    eng::Subscriptions m_subs;
};

} // namespace game
