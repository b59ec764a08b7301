#pragma once
// Portals, linked by keys: a portal announces what enters it under its public key on a channel all
// portals share, and the portal whose private key matches places it at its own exit, grows it from
// nothing back to its size and sends it on with its old speed along the exit's direction. Objects
// just sent or just arrived are ignored by that portal until they leave its child area.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectTeleport : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTeleport, eng::Behaviour)
    static constexpr float kGrowTime = 0.1f;
    // The channel shared by every portal: key, sender, the object, its velocity.
    static inline eng::Event<std::string, ObjectTeleport*, eng::GameObject*, eng::Vec2> m_trigger;

    std::string m_privateKey = "PRIVATE_KEY";
    std::string m_publicKey = "PUBLIC_KEY";
    eng::Ref<eng::Transform> m_showPoint, m_startShowPoint;
    eng::Ref<eng::BoxCollider2D> m_safeZone;

    static void DeclareFields(eng::FieldSet<ObjectTeleport>& f);

    void RemoveIgnore(eng::GameObject* go);
    bool Ignores(const eng::GameObject* go) const;
    bool Growing(const eng::GameObject* go) const;
    // Exit direction: from the start marker to the exit point (zero when they coincide).
    eng::Vec2 ExitDirection() const;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void OnArrive(std::string key, ObjectTeleport* sender, eng::GameObject* go, eng::Vec2 velocity);
    void Grown(eng::Ref<eng::GameObject> go, eng::Ref<ObjectTeleport> sender);
    std::vector<eng::Ref<eng::GameObject>> m_ignoreObj, m_growingObj;
    std::vector<eng::Tween> m_growth;
    eng::Subscriptions m_subs;
    // One announcement is taken by the first portal that answers it: a later portal sharing the
    // key would start from an object already shrunk to nothing.
    static inline const void* s_taken = nullptr;
};

// A portal's leaving area: what leaves it may be sent by its portal again.
class ObjectTeleportChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTeleportChild, eng::Behaviour)
    eng::Ref<ObjectTeleport> m_teleport;
    static void DeclareFields(eng::FieldSet<ObjectTeleportChild>& f) { ENGINE_FIELDS(f, m_teleport); }
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
