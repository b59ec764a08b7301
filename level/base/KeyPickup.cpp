/*
 * Times the handover of a picked-up key and manages its tweens: ShowKeyPickup reports the key when
 * the effect's current animation completes, or at once if there is none.
 */
#include "level/base/KeyPickup.h"

#include "engine/anim/Ease.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

void ShowKeyPickup(eng::Transform& key, eng::GameObject* fx, const std::string& name, eng::Subscriptions& subs) {
    eng::SkeletonAnimation* fxAnim = fx ? fx->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr;
    if (fx) {
        fx->transform().SetParent(key.parent(), false);
        fx->transform().setPosition(key.position());
        fx->SetActive(true);
    }
    eng::TrackEntryPtr e = fxAnim && fxAnim->valid() ? fxAnim->state().GetCurrent(0) : nullptr;
    if (e) {
        // The callback runs after this call has returned, so it keeps its own copy of the name and
        // a reference that can turn out empty if the effect is destroyed first.
        eng::Ref<eng::GameObject> fxRef = fx;
        subs.Add(e->Complete, [name, fxRef](eng::TrackEntry&) {
            GameController::PickupKey(name);
            if (auto* f = fxRef.get()) eng::Destroy(f);
        });
    } else {
        GameController::PickupKey(name);
        if (fx) eng::Destroy(fx);
    }
}

eng::Tween KeyPulse(eng::Transform& key, eng::Vec3 baseScale) {
    // A base scale of 1 swings between 1 and 1.15, 0.2 seconds each way, until the tween is
    // killed.
    return eng::DOScale(key, eng::Vec3{baseScale.x + 0.15f, baseScale.y + 0.15f, 1}, 0.2f)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::Linear);
}

void ReleaseKey(ObjectFollowable& key, eng::Tween& pulse, eng::Tween& fly, PlayerMovement* carrier) {
    pulse.Kill();
    fly.Kill();
    eng::DOKill(key.transform());
    if (carrier) carrier->RemoveFollowingObject(&key);
}

} // namespace game
