/*
 * Runs the salesman's visit from greeting to departure. PlayerIn plays the welcome once and starts
 * a short delay before the booster store opens; the popup's closing event then leads to Leave.
 * Leave hops, and the end of the hops plays the farewell, makes the effect and destroys the
 * object.
 */
#include "level/ObjectNPCSaler.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "services/TrackingManager.h"

namespace game {

void ObjectNPCSaler::Awake() {
    ObjectNPC::Awake();
    m_subs.Add(MainController::closePopupEvent, [this](PopupType type) {
        if (type == PopupType::BoosterStore) Leave();
    });
}

void ObjectNPCSaler::OnDestroy() {
    ObjectNPC::OnDestroy();
    // The completion callback captures this object, so the tween must not outlive it.
    hops_.Kill();
}

void ObjectNPCSaler::PlayerIn() {
    if (isActived) return;
    if (m_audioWelcome.clip) SoundManager::PlaySound(m_audioWelcome.clip, false, false, false);
    isActived = true;
    if (!funnyAnimations.empty()) Play(funnyAnimations.front(), false);  // holds its last pose
    StartRoutine(IShowStore());
    if (const GameInfo* info = MainModel::gameInfo.get()) TrackingManager::ImpressionNPCSaler(info->level, info->world);
}

eng::Routine ObjectNPCSaler::IShowStore() {
    co_await eng::Wait::Seconds(M_TIME_DELAY_SHOW_STORE);
    MainController::OpenPopup(PopupType::BoosterStore, true);
}

void ObjectNPCSaler::Leave() {
    // A second closing event must not restart the hops.
    if (leaving_) return;
    leaving_ = true;
    Play("3_laugh", true);
    // The jump ends where it starts, so he hops on the spot; four loops of 0.5 seconds take 2
    // seconds.
    hops_ = eng::DOJump(transform(), transform().position(), 1, 1, 0.5f).SetLoops(4).OnComplete([this] {
        if (m_audioBye.clip) SoundManager::PlaySound(m_audioBye.clip, false, false, false);
        if (!m_fxExplosion.empty()) {
            eng::InstantiateOptions opt;
            // Placed under his parent, not under him, so the effect survives his destruction
            // below.
            opt.parent = transform().parent();
            opt.position = transform().position();
            if (!eng::Templates::Instantiate(m_fxExplosion.key, opt))
                eng::Log::Warning("salesman '{}': farewell effect '{}' could not be made", gameObject().name(), m_fxExplosion.key);
        }
        eng::Destroy(&gameObject());
    });
}

ENGINE_REGISTER(ObjectNPCSaler)
} // namespace game
