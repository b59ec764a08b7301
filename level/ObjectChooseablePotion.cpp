/*
 * Accepts the player's choice once, clears the current offer, then applies the effect for its type
 * and destroys the potion.
 */
#include "level/ObjectChooseablePotion.h"

#include "core/MainModel.h"
#include "engine/scene/GameObject.h"
#include "level/CoinLabel.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChooseablePotion::OnPlayerMakeChoice(ChoiceOffer* chosen) {
    if (chosen != this || choosen) return;
    choosen = true;
    MainModel::currentChoice.reset();
    Claim();
}

void ObjectChooseablePotion::Claim() {
    // The coin and heart calls report the place where the potion stood.
    const eng::Vec3 at = transform().position();
    switch (m_type) {
    case PotionType::Coin:
        GameController::UpdateCoin(m_value);
        GameController::UpdateCoinLeaderBoard(m_value);
        ShowCoinLabel(m_textCointEffect.get(), m_value, transform());
        GameController::GetCoinAdsIngame(m_value, at);
        break;
    case PotionType::Heart: GameController::UpdateHeart(m_value, at); break;
    // m_value is an amount to lose, so 2 is passed on as -2.
    case PotionType::Damage: GameController::UpdateHealth(-m_value); break;
    }
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectChooseablePotion)
} // namespace game
