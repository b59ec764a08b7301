#include "level/base/KeyPickup.h"

#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Transform.h"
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

} // namespace game
