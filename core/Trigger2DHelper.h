#pragma once
// Forwards the contact events of the colliders on its object to methods of other objects, by name,
// optionally filtered by layer. Level templates use it to hear contacts of child zones.
#include "core/CollisionData.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactHooks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Trigger2DHelper final : public eng::Behaviour, public eng::ContactHookFilter {
public:
    ENGINE_COMPONENT(Trigger2DHelper, eng::Behaviour)

    struct TriggerHandler {
        eng::Ref<eng::GameObject> sender;
        eng::Ref<eng::GameObject> targetObject;
        std::string method;
        static void DeclareFields(eng::FieldSet<TriggerHandler>& f) {
            ENGINE_FIELDS(f, sender, targetObject, method);
        }
    };

    std::uint32_t m_layerMask = 0;  // empty forwards every layer
    std::vector<TriggerHandler> m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D;
    std::vector<TriggerHandler> m_onCollisionEnter2D, m_onCollisionExit2D, m_onCollisionStay2D;
    static void DeclareFields(eng::FieldSet<Trigger2DHelper>& f);

    // The receiver gets a CollisionData when the handler names a sender, else `data` itself.
    static void Send(const TriggerHandler& handler, eng::ContactArg data);
    // Layer test shared by every forwarder: an empty mask passes everything.
    static bool Passes(std::uint32_t mask, const eng::GameObject* other);

    // Only the events that have handlers: a zone that forwards its enters alone is not handed
    // every step's stays.
    std::uint8_t ContactHooksNeeded() const override;

    void OnTriggerEnter2D(eng::Collider2D& c) override { Forward(m_onTriggerEnter2D, c); }
    void OnTriggerExit2D(eng::Collider2D& c) override { Forward(m_onTriggerExit2D, c); }
    void OnTriggerStay2D(eng::Collider2D& c) override { Forward(m_onTriggerStay2D, c); }
    void OnCollisionEnter2D(eng::Collision2D& c) override { Forward(m_onCollisionEnter2D, c); }
    void OnCollisionExit2D(eng::Collision2D& c) override { Forward(m_onCollisionExit2D, c); }
    void OnCollisionStay2D(eng::Collision2D& c) override { Forward(m_onCollisionStay2D, c); }

private:
    void Forward(const std::vector<TriggerHandler>& list, eng::Collider2D& other);
    void Forward(const std::vector<TriggerHandler>& list, eng::Collision2D& collision);
    void ForwardAll(const std::vector<TriggerHandler>& list, const eng::GameObject* other, eng::ContactArg data);
};

} // namespace game
