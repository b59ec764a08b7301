#pragma once
// A zone that sends its trigger key once every colour on its list is inside at the same time,
// then removes itself.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectTriggerRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTriggerRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectTriggerRedBlue>& f) {
        ENGINE_FIELDS(f, m_key, m_acceptables, m_collider, m_value);
    }

    // Authored.
    std::string m_key;
    std::vector<PlayerType> m_acceptables;
    eng::Ref<eng::BoxCollider2D> m_collider;
    bool m_value = true;

    bool m_stop = false;
    std::vector<eng::Collider2D*> m_overlapColliders;
    int m_ballCount = 0;

    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    bool Accepts(PlayerType type) const;
};

} // namespace game
