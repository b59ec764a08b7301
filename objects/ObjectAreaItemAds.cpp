#include "objects/ObjectAreaItemAds.h"

#include "play/hub/GameController.h"

namespace game {

// Whatever the area's layers let in counts, the ball or not: one entering starts the wait, and
// any one leaving cancels it.
void ObjectAreaItemAds::OnTriggerEnter2D(eng::Collider2D&) {
    if (m_isWait || m_opened) return;
    m_isWait = true;
    StopAllRoutines();
    m_areaRoutinue = StartRoutine(IWaitInArea());
}

void ObjectAreaItemAds::OnTriggerExit2D(eng::Collider2D&) {
    m_isWait = false;
    StopAllRoutines();
}

eng::Routine ObjectAreaItemAds::IWaitInArea() {
    for (float d = m_delayTime; d > 0; d -= kStep) co_await eng::Wait::Seconds(kStep);
    m_opened = true;
    m_isWait = false;
    if (m_itemAds == ItemAds::PetFly)
        GameController::FlowerFlyEnd();
    else
        GameController::ShowBoardUIDezEzur(10, "first-key", "second-key", true);
    if (m_isDestroy) eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectAreaItemAds)
} // namespace game
