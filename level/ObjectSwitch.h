#pragma once
// What turns the ball's (or a box's) presence into trigger keys: a lever on a hinge, a pressure
// plate that is down while something rests on it, and a sequence of plates shown one at a time.
#include "engine/assets/Fields.h"
#include "level/base/PressGroupSignal.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

// Marks the parts of a switch; no behaviour.
class ObjectSwitchChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSwitchChild, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectSwitchChild>&) {}
};

class ObjectSwitch : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSwitch, eng::Behaviour)
    static constexpr float kOffBelow = 315;  // lever angles between the two bounds keep the state
    static constexpr float kOnAbove = 45;

    std::vector<std::string> m_keys;
    std::string m_syncKey = "SYNC-KEY-1";
    bool m_invert = false;
    eng::Ref<eng::GameObject> m_switchJoin;
    eng::AudioClipRef m_audio;
    bool m_on = false;
    bool m_master = false;

    // Shared by every switch of the level: who is master, and the master's lever pose.
    static inline eng::Event<eng::GameObject*> s_masterEvent;
    static inline eng::Event<eng::Vec3, float, std::string, bool> s_syncTransformEvent;

    static void DeclareFields(eng::FieldSet<ObjectSwitch>& f) {
        ENGINE_FIELDS(f, m_keys, m_syncKey, m_invert, m_switchJoin, m_audio);
    }
    const eng::MessageTable* Messages() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void ResetState();
    void InitDirection();
    void OnMaster(eng::GameObject* master);
    void OnSyncTransform(eng::Vec3 position, float rotation, std::string key, bool state);
    // The lever's local angle, 0 to 360.
    float LeverAngle() const;

private:
    eng::Subscriptions m_subs;
};

// Hinge limits with the lower above the upper are swapped rather than handed to the physics.
void SetHingeLimits(eng::HingeJoint2D& hinge, float lower, float upper);

class ObjectSwitchPress : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSwitchPress, eng::Behaviour)
    std::string m_key;
    eng::Ref<eng::SkeletonAnimation> m_button;
    bool m_playerAcceptOnly = false;
    bool m_oneWayOnly = false;
    eng::AudioClipRef m_audio;
    bool m_on = false;
    std::vector<eng::Ref<eng::Collider2D>> m_colliders;

    static void DeclareFields(eng::FieldSet<ObjectSwitchPress>& f) {
        ENGINE_FIELDS(f, m_key, m_button, m_playerAcceptOnly, m_oneWayOnly, m_audio);
    }
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void ResetState();
    void SetKey(std::string key) { m_key = std::move(key); }

private:
    bool Accepts(eng::Collider2D& other) const;
    eng::Subscriptions m_subs;
};

class ObjectPressGroup : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectPressGroup, eng::Behaviour)
    std::string m_key;
    int m_priority = 0;
    bool m_delayExcute = false;
    eng::Ref<eng::SkeletonAnimation> m_button;
    eng::AudioClipRef m_audio;
    bool m_on = false;

    // The group's turn signal, shared with the bosses that raise it.
    static inline eng::Event<>& updateEvt = PressGroupSignal::Update();
    static inline int m_turn = 0;
    static inline int m_total = 0;

    static void DeclareFields(eng::FieldSet<ObjectPressGroup>& f) {
        ENGINE_FIELDS(f, m_key, m_priority, m_delayExcute, m_button, m_audio);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnUpdate();

private:
    eng::Routine IReady();
    void BeginReady();
    void Pressed();
    eng::Subscriptions m_subs;
};

} // namespace game
