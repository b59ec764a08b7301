#pragma once
// An analytics marker: the first time the ball reaches its area it reports its action and goes.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectTrackingIngame : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTrackingIngame, eng::Behaviour)
    std::string m_keyTracking;

    static void DeclareFields(eng::FieldSet<ObjectTrackingIngame>& f) { ENGINE_FIELDS(f, m_keyTracking); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    bool reported() const { return reported_; }

private:
    bool reported_ = false;
};

} // namespace game
