/*
 * Dims the screen around one object and then points at it. An event hands over the target;
 * OnTutorialObject shows the overlay, places the opening and starts a tween that drives
 * SetOpening, and the tween's end reveals the hand. Follow keeps the opening and the hand on the
 * target. The event handler, LateUpdate and the tween's callback share m_currentObject and the
 * overlay's active state.
 */
#include "scene/hud/TutorialObjectMask.h"

#include "engine/render/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "play/hub/GameController.h"

namespace game {

namespace {
// The four dark bands (children of the opening) that shade everything around it.
struct Band {
    // Must match the name of a child of m_mask; SetOpening skips a band it can't find.
    const char* name;
    float x, y;  // centre, in opening sizes and band widths
    bool tall;
};
constexpr Band kBands[] = {{"shade-left", -1, 0, true}, {"shade-right", 1, 0, true}, {"shade-top", 0, 1, false}, {"shade-bottom", 0, -1, false}};
} // namespace

void TutorialObjectMask::Start() {
    m_subs.Add(GameController::tutorialObjectIngameEvent, this, &TutorialObjectMask::OnTutorialObject);
    if (auto* overlay = m_maskObject.get()) overlay->SetActive(false);
    if (auto* hand = m_hand.get()) hand->SetActive(false);
}

void TutorialObjectMask::OnDestroy() {
    m_subs.Clear();
    // The tween's callbacks capture this, so it must not outlive the component.
    shrink_.Kill();
}

float TutorialObjectMask::openingSize() const {
    auto* mask = m_mask.get();
    return mask ? mask->sizeDelta().x : 0;
}

void TutorialObjectMask::SetOpening(float size) {
    auto* mask = m_mask.get();
    if (!mask) return;
    mask->setSizeDelta({size, size});
    for (const Band& b : kBands) {
        eng::Transform* t = mask->transform().Find(b.name);
        auto* band = t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        if (!band) continue;
        // Puts the band's inner edge on the opening's edge: at size 500 the offset is 250 + 4000 =
        // 4250, so an 8000 wide band ends 250 from the centre.
        const float off = size / 2 + kShade / 2;
        // The bands overlap a little so no seam shows between them.
        band->setSizeDelta(b.tall ? eng::Vec2{kShade, size + 2 * kShade} : eng::Vec2{size + 4, kShade});
        band->transform().setLocalPosition({b.x * off, b.y * off, 0});
    }
}

void TutorialObjectMask::OnTutorialObject(eng::Transform* objectTutorial, bool toActive) {
    if (auto* overlay = m_maskObject.get()) overlay->SetActive(toActive);
    m_currentObject = objectTutorial;
    // A shrink still running for an earlier object would go on resizing the opening and show the
    // hand too early.
    shrink_.Kill();
    if (!toActive) {
        if (auto* hand = m_hand.get()) hand->SetActive(false);
        return;
    }
    if (auto* hand = m_hand.get()) hand->SetActive(false);
    Follow();
    // Without this the opening would keep its previous size until the tween's first step.
    SetOpening(kStartSize);
    shrink_ = eng::Tweens::Float(kStartSize, kEndSize, kShrinkTime, [this](float v) { SetOpening(v); })
                  .SetEase(eng::Ease::OutQuart)
                  .SetTarget(this)
                  .OnComplete([this] {
                      auto* overlay = m_maskObject.get();
                      // The overlay may have been switched off by other code during the shrink;
                      // the hand must not appear alone.
                      if (overlay && overlay->activeSelf())
                          if (auto* hand = m_hand.get()) hand->SetActive(true);
                  });
}

void TutorialObjectMask::LateUpdate() {
    auto* overlay = m_maskObject.get();
    if (overlay && overlay->activeSelf() && m_currentObject.get()) Follow();
}

void TutorialObjectMask::Follow() {
    eng::Transform* target = m_currentObject.get();
    auto* mask = m_mask.get();
    if (!target || !mask) return;
    eng::Vec3 world = target->position();
    eng::Vec3 at = world;
    eng::Camera* cam = eng::Camera::main();
    auto* canvas = mask->gameObject().GetComponentInParent<eng::Canvas>();
    // The target lives in the level and the mask on the canvas, so the position goes through
    // screen coordinates. Without a camera or canvas the level position is used as it is.
    if (cam && canvas) at = canvas->rootCanvas()->ScreenToWorld(cam->WorldToScreenPoint(world).xy());
    at.z = 0;
    mask->transform().setPosition(at);
    if (auto* hand = m_hand.get()) hand->transform().setPosition(at);
}

ENGINE_REGISTER(TutorialObjectMask)
} // namespace game
