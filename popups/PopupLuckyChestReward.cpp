/*
 * Offers one chest for free or all of them for a video, then ends the level's chest game. Both
 * paths share one flag and keep the same order: pay, complete the game mode, close the popup.
 */
#include "popups/PopupLuckyChestReward.h"

#include "core/MainController.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "popups/PopupUi.h"

namespace game {

void PopupLuckyChestReward::Awake() {
    popui::Bind(m_subs, m_buttonClaimAll, [this] { ClaimAllOnClick(); });
    popui::Bind(m_subs, m_buttonNoThanks, [this] { NoThanksOnClick(); });
    if (m_rewards.size() > 1)
        if (auto* t = popui::Child(m_rewards[1].get(), "value"))
            if (auto* text = t->GetComponent<eng::Text>()) text->setText("x" + std::to_string(heartValue));
    for (auto& r : m_rewards)
        if (eng::GameObject* go = r.get()) {
            go->transform().setLocalScale({0, 0, 1});
            // Each reward grows from nothing in one second; OutBack overshoots full size a little
            // before settling.
            eng::DOScale(go->transform(), eng::Vec3{1, 1, 1}, 1.0f).SetEase(eng::Ease::OutBack).SetUpdate(true);
        }
}

void PopupLuckyChestReward::ClaimAllOnClick() {
    if (m_done) return;
    eng::Ref<PopupLuckyChestReward> self(this);
    // The flag is set only when the video has paid, so a video left early keeps both choices open.
    // It is tested again in the callback because the other button may have been used meanwhile.
    popui::VideoReward("WATCH_AD_INGAME_LUCKY_CHEST_GET_ALL", [self] {
        PopupLuckyChestReward* p = self.get();
        if (!p || p->m_done) return;
        p->m_done = true;
        GameController::LuckyChestClaimAll();
        GameController::CompleteLuckyChestGameMode();
        MainController::ClosePopup(PopupType::LuckyChest);
    });
}

void PopupLuckyChestReward::NoThanksOnClick() {
    if (m_done) return;
    // Set before paying, so a second press or a late video finds the choice made.
    m_done = true;
    GameController::LuckyChestClaimOne();
    GameController::CompleteLuckyChestGameMode();
    MainController::ClosePopup(PopupType::LuckyChest);
}

ENGINE_REGISTER(PopupLuckyChestReward)
} // namespace game
