/*
 * Credits the whole amount at the first weapon hit, then runs a routine that only displays it,
 * batch by batch, before removing the chest. The payment therefore does not depend on the routine
 * reaching its end.
 */
#include "objects/ObjectChest.h"

#include "core/PresentationHelpers.h"
#include "core/SoundManager.h"
#include "objects/base/RewardText.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChest::DeclareFields(eng::FieldSet<ObjectChest>& f) {
    ENGINE_FIELDS(f, coins, timeDelay, m_coinEffect, m_skeleton, m_audioOpen, m_audioCollect);
}

void ObjectChest::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_opened || !other.gameObject().CompareTag("weapon")) return;
    m_opened = true;
    GameController::UpdateCoinLeaderBoard(coins);
    SoundManager::PlaySound3D(m_audioOpen.clip, 10, false, transform().position().xy());
    if (eng::SkeletonAnimation* look = m_skeleton.get()) {
        if (auto* flash = look->gameObject().GetComponent<HurtFlashEffect>()) flash->Flash();
        PlayLook(look, "open", false);
    }
    StartRoutine(IPay());
}

eng::Routine ObjectChest::IPay() {
    // Each coin is shown as 5 points. With 50 coins, shown is 250, count is 2 and rest is 50, so
    // there are 3 batches: 20, 20 and 10 coins. With 0 coins the loop is skipped and the chest
    // goes at once.
    const int shown = coins * 5;
    int count = shown / 100;
    const int rest = shown % 100;
    int batches = count + (rest > 0 ? 1 : 0);
    while (batches > 0) {
        SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
        eng::GameObject* tpl = m_coinEffect.get();
        // The template is looked up anew each round because it may vanish during a wait; the
        // chest's own position then serves.
        const eng::Vec3 at = tpl ? tpl->transform().position() : transform().position();
        ShowCoinText(tpl, count > 0 ? kCoinsPerBatch : rest / 5, at, transform().parent());
        --count;
        --batches;
        co_await eng::Wait::Seconds(timeDelay);
    }
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectChest)
} // namespace game
