/*
 * Shows the first chest reward and lets the player take that one or watch a video for all of them.
 * Both buttons end in Done, and m_done makes sure that only one of the two claims goes through.
 */
#include "objects/PopupLuckyChest.h"

#include "core/GameTypes.h"
#include "core/MainController.h"
#include "core/SoundManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "objects/ObjectLuckyChest.h"
#include "objects/ObjectLuckyChestItem.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

namespace game {

void PopupLuckyChest::DeclareFields(eng::FieldSet<PopupLuckyChest>& f) {
    ENGINE_FIELDS(f, m_buttonDecline, m_buttonClaimAll, m_iconCoin, m_iconHeart, m_label);
}

void PopupLuckyChest::Start() {
    if (eng::Button* b = m_buttonDecline.get()) m_subs.Add(b->onClick, [this] { DeclineOnClick(); });
    if (eng::Button* b = m_buttonClaimAll.get()) m_subs.Add(b->onClick, [this] { ClaimAllOnClick(); });
    ObjectLuckyChest* game = eng::Scene::FindObjectOfType<ObjectLuckyChest>();
    // A missing chest or an empty list leaves this null, which shows the coin icon and "+0".
    const ObjectLuckyChestItem* first = game && !game->RewardList().empty() ? game->RewardList().front().get() : nullptr;
    const bool heart = first && first->ChestRewardID() == 2;
    if (eng::GameObject* i = m_iconCoin.get()) i->SetActive(!heart);
    if (eng::GameObject* i = m_iconHeart.get()) i->SetActive(heart);
    if (eng::GameObject* l = m_label.get())
        if (auto* text = l->GetComponent<eng::Text>()) {
            // A heart implies a chest was found, so game can be used here. Otherwise reward 0
            // shows 100 and other ids show 200.
            const int amount = !first ? 0 : heart ? game->HeartValue() : (first->ChestRewardID() == 0 ? 100 : 200);
            text->setText("+" + std::to_string(amount));
        }
}

void PopupLuckyChest::DeclineOnClick() {
    if (m_done) return;
    SoundManager::PlaySound("click");
    GameController::LuckyChestClaimOne();
    Done();
}

void PopupLuckyChest::ClaimAllOnClick() {
    if (m_done) return;
    SoundManager::PlaySound("click");
    // The video's callback may come after the popup is gone, so it holds a reference to test
    // instead of a bare this.
    eng::Ref<PopupLuckyChest> self = this;
    LevelAds::ShowVideoReward(kPlacement, [self] {
        PopupLuckyChest* me = self.get();
        // Checked again because the player may have declined while the video was pending.
        if (!me || me->m_done) return;
        TrackingManager::WatchAds(kPlacement);
        GameController::LuckyChestClaimAll();
        me->Done();
    });
}

void PopupLuckyChest::Done() {
    // Set before the calls below, so a click during closing cannot claim again.
    m_done = true;
    GameController::CompleteLuckyChestGameMode();
    MainController::ClosePopup(PopupType::LuckyChest);
}

ENGINE_REGISTER(PopupLuckyChest)
} // namespace game
