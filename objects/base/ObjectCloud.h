#pragma once
// The cloud platform: once something stands on it, it holds for a while, vanishes (whatever stands
// on it falls through), comes back, and keeps vanishing for as long as something is on it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class ObjectCloud : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCloud, eng::Behaviour)
    enum class State { Idle = 0, Awake = 1, Show = 2, Hide = 3 };

    float m_timeShow = 5;
    float m_timeHide = 2;
    eng::AudioClipRef m_audioIn;
    eng::AudioClipRef m_audioOut;
    bool m_invisible = false;

    static void DeclareFields(eng::FieldSet<ObjectCloud>& f) {
        ENGINE_FIELDS(f, m_timeShow, m_timeHide, m_audioIn, m_audioOut, m_invisible);
    }

    State state() const { return m_state; }
    bool loop() const { return m_loop; }
    std::size_t objectsOn() const { return m_objects.size(); }
    bool solid() const;

    void Start() override;
    void OnDestroy() override;
    // Reported by the top area each physics step while something stays there, and when it leaves.
    void TriggerStay(eng::GameObject& other);
    void TriggerExit(eng::GameObject& other);

protected:
    // Whether a ball counts as standing on the cloud (not rising through it), and as leaving it.
    virtual bool BallStands(eng::GameObject& ball) const;
    virtual bool BallLeaves(eng::GameObject& ball) const;

private:
    void Vanish();
    eng::Routine IVanish();
    eng::Routine IReturn();
    void OnComplete(eng::TrackEntry& e);
    void Play(const char* name, bool loop);

    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::SkeletonAnimation> m_animation;
    State m_state = State::Idle;
    bool m_loop = false;
    std::vector<eng::Ref<eng::GameObject>> m_objects;
    eng::Subscriptions m_subs;
};

} // namespace game
