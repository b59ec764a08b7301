#pragma once
// The energy bullet of the two-ball boss: it waits where it was made until a ball touches it,
// then arcs to its target (the boss) round a centre set off to one side, and hits what it meets
// there.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ObjectBulletCircular : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBulletCircular, eng::Behaviour)
    // Raised when a ball first sets any of these bullets going (the two-ball boss hears it).
    static inline eng::Event<> cicularActivedEvent;

    float m_speed = 1;
    bool m_clockwise = true;
    float m_centerOffset = 3;
    eng::Ref<eng::Transform> m_target;

    static void DeclareFields(eng::FieldSet<ObjectBulletCircular>& f) {
        ENGINE_FIELDS(f, m_speed, m_clockwise, m_centerOffset, m_target);
    }

    void Init(float speed, bool clockwise, float centerOffset, eng::Transform* target);
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool actived() const { return m_actived; }

    // Unit-sphere interpolation of two vectors: the direction turns, the length blends.
    static eng::Vec3 Slerp(eng::Vec3 from, eng::Vec3 to, float t);

private:
    float m_slerpTime = 0;
    eng::Vec3 m_startPos;
    bool m_actived = false;
    bool m_done = false;
};

} // namespace game
