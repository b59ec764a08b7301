#pragma once
// An area the ball must stay in for a few seconds; it then opens the size power-up offer of the
// HUD, or ends the flower pet's flight. Only the ball starts and cancels the wait.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectAreaItemAds : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAreaItemAds, eng::Behaviour)
    enum class ItemAds { DezEzur = 0, PetFly = 1 };
    static constexpr float kStep = 0.1f;

    ItemAds m_itemAds = ItemAds::DezEzur;
    float m_delayTime = 3;
    bool m_isDestroy = true;
    eng::RoutineHandle m_areaRoutinue;
    bool m_isWait = false;
    bool m_opened = false;

    static void DeclareFields(eng::FieldSet<ObjectAreaItemAds>& f) {
        ENGINE_FIELDS(f, m_itemAds, m_delayTime, m_isDestroy);
    }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    eng::Routine IWaitInArea();
};

} // namespace game
