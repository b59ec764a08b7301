#pragma once
// The ride modes' small one-shot objects: a slow-motion zone that slows the mount until the player
// taps, a ghost pickup that gives the mount ghost mode for a while, and a deadly tile that ghost
// mode lets through.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectSlowMotion final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSlowMotion, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectSlowMotion>& f);
    float m_ratioSlowMotion = 0.5f;
    bool opened() const { return m_opened; }
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<eng::Collider2D> m_boxCollider;
    bool m_opened = false;
};

class ObjectGhostImmortal final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectGhostImmortal, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectGhostImmortal>& f);
    float m_maxVelocity = 5;
    float m_time = 3;
    bool opened() const { return m_opened; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    bool m_opened = false;
    float m_baseY = 0;
    eng::Sequence m_immortalSequence;
};

class ObjectTileDie final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTileDie, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectTileDie>& f);
    static constexpr int M_LAYER_DEFAULT = 0;
    int m_reduceHealth = 1;
    int nameLayer() const { return m_nameLayer; }
    void OnActiveGhostImmortal(float maxVelocity, bool active);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    void Touch(eng::GameObject* other);
    int m_nameLayer = 0;
    eng::Subscriptions m_subs;
};

} // namespace game
