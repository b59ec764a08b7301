#pragma once
// Catchers make what rests on a moving platform ride along with it: each resting body is placed
// under the platform's hierarchy (the ball through its own SetParent, which locks its rotation)
// and given back its previous parent as soon as it no longer rests there.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>

namespace game {

// Finds resting bodies with a line along the top edge of its collider.
class PlatformCatcher : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlatformCatcher, eng::Behaviour)
    static constexpr float kLineRaise = 0.02f;
    static constexpr float kRestingDot = 0.9f;  // hit normal against straight down

    struct CatchObject {
        eng::Ref<eng::Rigidbody2D> rigidbody;
        eng::Ref<eng::Transform> parent;
        bool marked = false;
    };

    eng::Ref<eng::Transform> m_rootTransform;
    std::uint32_t m_layerMask = eng::Physics2D::kDefaultRaycastLayers;
    std::map<const eng::Rigidbody2D*, CatchObject> m_objects;
    eng::Ref<eng::Collider2D> m_collider;

    static void DeclareFields(eng::FieldSet<PlatformCatcher>& f) {
        ENGINE_FIELDS(f, m_rootTransform, m_layerMask);
    }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // Lets go of the ball at once (the infinity island before it jumps back to its start).
    void RemovePlayer();
    bool Holds(const eng::Rigidbody2D* rb) const { return m_objects.count(rb) != 0; }

    // Places a body under `parent`, the ball through its own movement component.
    static void Reparent(eng::Rigidbody2D& rb, eng::Transform* parent);

private:
    void Release(const CatchObject& c);
};

// The same catcher for ground shaped by a spline.
class SplineCatcher : public PlatformCatcher {
public:
    ENGINE_COMPONENT(SplineCatcher, PlatformCatcher)
    static void DeclareFields(eng::FieldSet<SplineCatcher>&) {}
};

// Finds resting bodies through the contacts of its own body and places them under itself.
class STPlatformCatcher : public eng::Behaviour {
public:
    ENGINE_COMPONENT(STPlatformCatcher, eng::Behaviour)
    struct CatchObject {
        std::uintptr_t id = 0;
        eng::Ref<eng::Rigidbody2D> rigidbody;
        eng::Ref<eng::Transform> parent;
        bool marked = false;
    };

    eng::ContactFilter2D m_contactFilter;
    std::map<std::uintptr_t, CatchObject> m_objects;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    std::uint32_t m_layerMask = eng::Physics2D::kAllLayers;

    static void DeclareFields(eng::FieldSet<STPlatformCatcher>& f) { ENGINE_FIELDS(f, m_layerMask); }

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
