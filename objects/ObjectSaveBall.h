#pragma once
// Captive balls that wear a skin. Freeing one earns the skin: ObjectSaveBall (in a holder calling
// for help) and ObjectSaveBall2 (carried by a monster, freed when it dies) record it for after the
// level; ObjectRescueImmediate (hanging in a holder that falls when the ball touches it) grants it
// at once when the holder lands. A freed captive laughs, hops four times and bursts.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <functional>

namespace game {

// The celebration shared by the three: "3_laugh", four hops in place (2 s), the effect at `fxAt`
// under `self`'s parent, then `done` and `self` destroyed.
void CelebrateRescue(eng::Behaviour& self, eng::SkeletonAnimation* ball, const eng::TemplateRef& fx, std::function<eng::Vec3()> fxAt,
                     std::function<void()> done = {});
// Dresses the captive in skin `skin` (its decimal text names the skeleton's skin).
void DressCaptive(eng::SkeletonAnimation* ball, int skin);

class ObjectSaveBall : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSaveBall, eng::Behaviour)
    int m_skin = 1;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::SkeletonAnimation> m_ball;
    eng::TemplateRef m_fxExplosion;
    eng::AudioClipRef m_audioSave;
    eng::AudioClipRef m_audioHelp;
    bool m_fakeRescue = false;
    bool m_dead = false;

    static void DeclareFields(eng::FieldSet<ObjectSaveBall>& f);
    int Skin() const { return m_skin; }
    void UpdateSkin() { DressCaptive(m_ball.get(), m_skin); }

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

class ObjectSaveBall2 : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSaveBall2, eng::Behaviour)
    int m_skin = 161;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::TemplateRef m_fxExplosion;
    eng::AudioClipRef m_audioHelp;
    bool m_dead = false;

    static void DeclareFields(eng::FieldSet<ObjectSaveBall2>& f);
    // The carrier frees it by the message "Rescue" when it dies.
    const eng::MessageTable* Messages() const override;
    int Skin() const { return m_skin; }
    void UpdateSkin() { DressCaptive(m_skeleton.get(), m_skin); }

    void Start() override;
    // Frees the captive once; safe to call again, and the captive outlives its caller.
    void Rescue();
};

class ObjectRescueImmediate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectRescueImmediate, eng::Behaviour)
    enum class State { First = 0, Second = 1, Done = 2 };
    // A holder that never reaches ground is freed where it is after this long: its skin is still granted, once.
    static constexpr float kLandingTimeout = 3.0f;

    int m_skin = 1;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::SkeletonAnimation> m_ball;
    eng::TemplateRef m_fxExplosion;
    eng::Ref<eng::DistanceJoint2D> m_baseJoint;
    eng::AudioClipRef m_audioSave;
    State m_state = State::First;

    static void DeclareFields(eng::FieldSet<ObjectRescueImmediate>& f);
    int Skin() const { return m_skin; }
    void UpdateSkin() { DressCaptive(m_ball.get(), m_skin); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    void Land();
    float m_fallTime = 0;
};

} // namespace game
