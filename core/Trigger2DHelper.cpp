/*
 * Turns physics contacts into named messages to the objects set in its handler lists. A contact
 * goes through Forward to ForwardAll, which filters by layer, and then to Send for each handler.
 */
#include "core/Trigger2DHelper.h"

#include "engine/base/Log.h"

namespace game {

void Trigger2DHelper::DeclareFields(eng::FieldSet<Trigger2DHelper>& f) {
    ENGINE_FIELDS(f, m_layerMask, m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D, m_onCollisionEnter2D,
        m_onCollisionExit2D, m_onCollisionStay2D);
}

// A contact kind with an empty list is not asked for: enter handlers alone give just
// kTriggerEnterHook.
std::uint8_t Trigger2DHelper::ContactHooksNeeded() const {
    std::uint8_t m = 0;
    if (!m_onTriggerEnter2D.empty()) m |= eng::kTriggerEnterHook;
    if (!m_onTriggerStay2D.empty()) m |= eng::kTriggerStayHook;
    if (!m_onTriggerExit2D.empty()) m |= eng::kTriggerExitHook;
    if (!m_onCollisionEnter2D.empty()) m |= eng::kCollisionEnterHook;
    if (!m_onCollisionStay2D.empty()) m |= eng::kCollisionStayHook;
    if (!m_onCollisionExit2D.empty()) m |= eng::kCollisionExitHook;
    return m;
}

// Mask 0 passes everything, even a null object. Mask 5 passes layers 0 and 2 only. The range test
// comes before the shift, which is undefined for a negative count or one of 32 and more.
bool Trigger2DHelper::Passes(std::uint32_t mask, const eng::GameObject* other) {
    if (mask == 0) return true;
    if (!other) return false;
    int layer = other->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

void Trigger2DHelper::Send(const TriggerHandler& handler, eng::ContactArg data) {
    eng::GameObject* target = handler.targetObject.get();
    if (!target) {
        eng::Log::Warning("Trigger2DHelper: handler '{}' has no target object", handler.method);
        return;
    }
    // The receiving method must expect the matching argument: CollisionData if the handler names a
    // sender, the bare contact if not.
    if (eng::GameObject* sender = handler.sender.get()) {
        CollisionData wrapped;
        wrapped.sender = sender;
        wrapped.data = data;
        target->SendMessage(handler.method, eng::MessageArg(wrapped));
    } else {
        target->SendMessage(handler.method, eng::MessageArg(data));
    }
}

void Trigger2DHelper::ForwardAll(const std::vector<TriggerHandler>& list, const eng::GameObject* other,
                                 eng::ContactArg data) {
    // One test serves the whole list; handlers without a method name are then passed over
    // silently.
    if (!Passes(m_layerMask, other)) return;
    for (const auto& h : list)
        if (!h.method.empty()) Send(h, data);
}

void Trigger2DHelper::Forward(const std::vector<TriggerHandler>& list, eng::Collider2D& other) {
    ForwardAll(list, &other.gameObject(), &other);
}

void Trigger2DHelper::Forward(const std::vector<TriggerHandler>& list, eng::Collision2D& collision) {
    ForwardAll(list, collision.gameObject(), &collision);
}

ENGINE_REGISTER(Trigger2DHelper)
} // namespace game
