/*
 * Acts on the player's arrival in one of two roles chosen by isGiver: adding the quest to the log,
 * or paying for it once the log reports it complete. isActived is set only when the visit is
 * settled, so one that comes too early can be repeated.
 */
#include "level/ObjectNPCQuestGiver.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "level/CoinLabel.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectNPCQuestGiver::PlayerIn() {
    if (isActived) return;
    if (isGiver) GiveQuest();
    else TakeQuest();
}

void ObjectNPCQuestGiver::GiveQuest() {
    auto* log = eng::Scene::FindObjectOfType<QuestList>();
    if (!log || !quest.get()) {
        eng::Log::Warning("quest giver '{}' has {} to give", gameObject().name(), quest.get() ? "no quest log" : "no quest");
        return;
    }
    log->AddQuest(quest.get());
    isActived = true;
}

void ObjectNPCQuestGiver::TakeQuest() {
    auto* log = eng::Scene::FindObjectOfType<QuestList>();
    Quest* q = quest.get();
    if (!log || !q || !log->IsQuestCompleted(q)) return;
    if (q->GetRewards().empty()) {
        eng::Log::Warning("quest giver '{}': quest '{}' has no reward to pay", gameObject().name(), q->GetTitle());
    } else {
        // Pays the coins of the first reward only.
        const int coin = q->GetRewards().front().coin;
        GameController::UpdateCoin(coin);
        ShowCoinLabel(m_textCointEffect.get(), coin, transform());
        GameController::GetCoinAdsIngame(coin, transform().position());
    }
    // Set without a reward as well, so the warning above is logged once.
    isActived = true;
}

ENGINE_REGISTER(ObjectNPCQuestGiver)
} // namespace game
