/*
 * Sizes the bar from one length, then lets an endless tween turn it and hurts the ball on each
 * reported contact. Layout runs in Awake, the turn starts in Start and is killed in OnDestroy.
 */
#include "objects/ObjectFireStick.h"

#include "objects/HazardRules.h"

namespace game {

const eng::MessageTable* ObjectFireStick::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectFireStick>({{"OnStickContact", &ObjectFireStick::OnStickContact}});
    return &t;
}

void ObjectFireStick::Awake() { Layout(); }

void ObjectFireStick::Layout() {
    eng::ShapeRenderer* stick = m_stick.get();
    if (!stick) return;
    stick->m_size.Edit([this](eng::Vec2& s) { s.x = m_lenght; });
    // Half the length moves the centre out so that one end sits on the pivot: length 5 spans 0 to
    // 5 around 2.5.
    stick->m_offset.Edit([this](eng::Vec2& o) { o.x = m_lenght / 2; });
    if (eng::BoxCollider2D* box = m_collider.get()) {
        box->size = stick->m_size;
        box->offset = {m_lenght / 2, stick->m_offset->y};
    }
}

void ObjectFireStick::Start() {
    if (m_turnTween.IsActive()) return;
    float from = transform().localRotation();
    // A whole turn ends on the heading it began with, 30 to 390, so the restart of the loop shows
    // no jump.
    float to = from + (m_clockwise ? -360.0f : 360.0f);
    m_turnTween = eng::DOLocalRotate(transform(), to, m_duration, eng::RotateMode::FastBeyond360)
                      .SetEase(eng::Ease::Linear)
                      .SetLoops(-1, eng::LoopType::Restart);
}

void ObjectFireStick::OnStickContact(eng::Collider2D* other) {
    if (!hazard::Gone(other) && hazard::IsBall(*other)) hazard::Hurt(1);
}

ENGINE_REGISTER(ObjectFireStick)
} // namespace game
