#pragma once
// A sequence played once, by a trigger key or the ball's arrival, without taking anything from
// the player (no letterbox, no input lock, no record).
#include "engine/anim/Cutscene.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectCutsceneIndependent : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCutsceneIndependent, eng::Behaviour)
    std::string m_triggerKey;
    bool m_played = false;
    eng::Ref<eng::CutscenePlayer> m_sequencePlayer;

    static void DeclareFields(eng::FieldSet<ObjectCutsceneIndependent>& f) {
        ENGINE_FIELDS(f, m_triggerKey);
    }

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    void PlayOnce();
    eng::Subscriptions m_subs;
};

} // namespace game
