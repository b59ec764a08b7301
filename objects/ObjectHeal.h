#pragma once
// The heal pickup a check point hands out: it rises, then flies to the ball and heals it.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "objects/base/HealPickup.h"

namespace game {

class ObjectHeal : public HealPickup {
public:
    ENGINE_COMPONENT(ObjectHeal, HealPickup)
    static constexpr float kHoming = 0.1f;  // share of the remaining distance flown per frame
    int m_healValue = 0;
    eng::Ref<eng::GameObject> m_target;

    static void DeclareFields(eng::FieldSet<ObjectHeal>& f) { ENGINE_FIELDS(f, m_healValue); }

    void Init(int value, eng::Vec3 startPos, eng::GameObject* target) override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Take();
    bool m_taken = false;
    bool m_waiting = false;  // reached the ball inside its immortal window
};

} // namespace game
