#pragma once
// The spring of the two-ball levels: launches either ball along its up axis. Its contact latch is
// shared by the two-ball springs only (one contact fires one of them) and is let go when a spring
// goes with its level, so the next level's springs start free.
#include "engine/event/EventList.h"
#include "objects/base/ObjectSprings.h"

namespace game {

class ObjectSpringsRedBlue : public ObjectSprings {
public:
    ENGINE_COMPONENT(ObjectSpringsRedBlue, ObjectSprings)
    static inline eng::Event<bool> m_triggerEvent;

    bool m_collid() const { return m_latch.held(); }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnTrigger(bool status) { m_latch.m_collid = status; }
};

} // namespace game
