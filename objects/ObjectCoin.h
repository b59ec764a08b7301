#pragma once
// The level's small collectibles: the placed coin (the star is a base) and the little dynamic coin and heart
// that other objects throw out. Each pays once through the in-game hub and removes itself.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"
#include "objects/base/ObjectStar.h"
#include "objects/base/RewardText.h"

namespace game {

class ObjectCoin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCoin, eng::Behaviour)
    static constexpr float kHoming = 0.2f;  // share of the remaining distance flown per frame
    eng::AudioClipRef m_audioCollect;
    bool m_stop = true;

    static void DeclareFields(eng::FieldSet<ObjectCoin>& f) { ENGINE_FIELDS(f, m_audioCollect); }

    void Awake() override;
    void OnEnable() override { m_stop = false; }
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnReadyPlay() { m_stop = false; }
    // The magnet area pulling the coin: it flies towards it from the next frame on.
    void PullTowards(eng::GameObject* target);
    eng::GameObject* target() const { return m_target.get(); }

private:
    void Collect();
    eng::Subscriptions m_subs;
    // A placed coin waits without a frame's work until something pulls it.
    eng::Ref<eng::GameObject> m_target;
};

// The dynamic pickups hear their trigger area through a Trigger2DHelper sending "OnPickup".
class ObjectSingleCoinPhysics : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSingleCoinPhysics, eng::Behaviour)
    eng::Ref<eng::SkeletonAnimation> m_effect;  // its parent is the sparkle's root
    eng::Ref<eng::TextRenderer> m_text;
    eng::AudioClipRef m_audioCollect;
    bool m_stop = true;

    static void DeclareFields(eng::FieldSet<ObjectSingleCoinPhysics>& f) {
        ENGINE_FIELDS(f, m_effect, m_text, m_audioCollect);
    }

    void Start() override { m_stop = false; }
    void OnPickup(eng::Collider2D* other);
    const eng::MessageTable* Messages() const override;
};

class ObjectSingleHeartPhysics : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSingleHeartPhysics, eng::Behaviour)
    eng::AudioClipRef m_audioCollect;
    bool m_stop = false;

    static void DeclareFields(eng::FieldSet<ObjectSingleHeartPhysics>& f) {
        ENGINE_FIELDS(f, m_audioCollect);
    }

    void OnPickup(eng::Collider2D* other);
    const eng::MessageTable* Messages() const override;
};

} // namespace game
