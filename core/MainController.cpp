/*
 * Carries out the hub operations that do more than raise one event. Each currency change goes into
 * the stored state and is then announced, either as the new total or as the amount gained.
 * Purchases test the price and the balance, change the model and then tell the views. Skins and
 * trail pets on trial first save the current choice so that it can be restored later.
 */
#include "core/MainController.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/RemoteConfig.h"
#include "engine/base/Checked.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

namespace game {

void MainController::LoadConfig(const std::string& store) { MainModel::LoadConfig(store); }

void MainController::UpdateCoin(int coin) {
    MainModel::UpdateTotalCoin(coin);
    updateCoinEvent.Raise(MainModel::totalCoin);
    NotifyRewards();
}

void MainController::UpdateHeart(int heart) {
    MainModel::UpdateHeart(heart);
    updateHeartEvent.Raise(MainModel::totalHeart);
}

// Raises the amount gained, unlike UpdateHeart, which raises the resulting total.
void MainController::BonusHeart(int heart) {
    MainModel::UpdateHeart(heart);
    bonusHeartEvent.Raise(heart);
}

void MainController::BonusCoin(int coin) {
    MainModel::UpdateTotalCoin(coin);
    bonusCoinEvent.Raise(coin);
    NotifyRewards();
}

void MainController::BonusAdsToken(int token) {
    MainModel::UpdateTotalAdsToken(token);
    bonusAdsTokenEvent.Raise(token);
}

void MainController::BonusMagnet(int magnet) {
    PlayerPrefController::SetBoosterAmount(BoosterType::Magnet, PlayerPrefController::GetBoosterAmount(BoosterType::Magnet) + magnet);
    bonusMagnetEvent.Raise(magnet);
}

void MainController::BonusGoldPotion(int goldPotion) {
    PlayerPrefController::SetBoosterAmount(BoosterType::GoldPotion,
                                           PlayerPrefController::GetBoosterAmount(BoosterType::GoldPotion) + goldPotion);
    bonusGoldPotionEvent.Raise(goldPotion);
}

void MainController::UpdateSpin(int quantity) {
    MainModel::UpdateSpin(quantity);
    updateSpinEvent.Raise();
}

void MainController::UpdateKeyTreasure(int key) {
    MainModel::UpdateKeyTreasure(key);
    updateKeyTreasureEvent.Raise();
}

void MainController::UseAdsToken(const std::string& skinID) {
    if (MainModel::totalAdsToken <= 0) return;  // a token spent twice is not spent below 0
    MainModel::totalAdsToken -= 1;
    // Written to the preferences here, since the count is changed directly and not through a
    // MainModel call.
    eng::PrefStore::SetInt(DataKey::USER_ADS_TOKEN, MainModel::totalAdsToken);
    useAdsTokenEvent.Raise(skinID);
}

// Subscribers run before the mode is saved as introduced, so during the event it is not yet
// recorded by this call.
void MainController::IntroduceNewMode(PlayMode mode, bool toShow) {
    introduceNewModeEvent.Raise(mode, toShow);
    ConfigLoader::SaveIntroducedModes(mode);
}

bool MainController::SoundPrice(int price, const std::string& what) {
    if (price > 0) return true;
    eng::Log::Error("{} costs {}, not a price; the purchase is refused", what, price);
    return false;
}

void MainController::BuyCoinSkin(int coin, const std::string& skin) {
    // The sign is tested first so that a grant at 0 does not reach SoundPrice, which would log and
    // refuse it.
    if (coin < 0 && !SoundPrice(coin, "skin " + skin)) return;
    if (MainModel::totalCoin < coin) return;
    if (coin > 0 && MainModel::IsSkinUnlock(skin)) return;  // an owned skin is not sold again
    MainModel::BuySkin(skin);
    // The cost goes in as a negative change: a skin at 30 passes -30, and coin subscribers receive
    // the new total.
    UpdateCoin(-coin);
    updateStoreSkinEvent.Raise(skin);
    if (HomeTracking::unlockSkin) HomeTracking::unlockSkin(skin);
}

void MainController::SelectSkin(const std::string& skin) {
    // Copied before the change, because the event needs both the old and the new skin.
    std::string previous = MainModel::currentSkin();
    MainModel::SetCurrentSkin(skin);
    changeSkinEvent.Raise(previous, skin);
    updateStoreSkinEvent.Raise(skin);
}

void MainController::TrySkin(const std::string& skin, bool tracking) {
    // Has to run before SelectSkin, which overwrites the current skin being saved. The counter
    // call is given the difference to the limit: with a limit of 3 and a counter of 1 it passes 2.
    if (MainModel::CanSaveOldSkin(skin)) {
        MainModel::SetOldSkin(MainModel::currentSkin());
        MainModel::UpdateTrySkinCounter(RemoteConfig::levelCountTrySkin - MainModel::trySkinCounter);
    }
    SelectSkin(skin);
    if (tracking && HomeTracking::watchAdsTrySkin) HomeTracking::watchAdsTrySkin(skin);
}

void MainController::SelectPassiveSkillPet(int skill) {
    MainModel::SetCurrentPassiveSkillPet(skill);
    updatePassiveSkillPetUiEvent.Raise();
}

void MainController::TryPassiveSkillPet(int skill) {
    if (MainModel::CanSaveOldTrailPet(std::to_string(skill))) {
        MainModel::SetOldTrailPet(MainModel::currentPassiveSkillPet());
        MainModel::UpdateTryTrailPetCounter(RemoteConfig::levelCountTryTrailPet - MainModel::tryTrailPetCounter);
    }
    SelectPassiveSkillPet(skill);
}

void MainController::BuyPassiveSkillPet(int skill, int price) {
    // 0 is how a trail pet is given (no coins change hands); only a negative price is damaged.
    if ((price < 0 && !SoundPrice(price, "trail pet " + std::to_string(skill))) || MainModel::totalCoin < price) return;
    MainModel::BuyPetPassiveSkill(skill);
    SelectPassiveSkillPet(skill);
}

void MainController::BuyLuckySpinGold(int price) {
    if (!SoundPrice(price, "the gold spin") || MainModel::totalCoin < price) return;
    if (HomeTracking::buySpinGold) HomeTracking::buySpinGold(price);
    UpdateCoin(-price);
    MainModel::UpdateSpinCounter(1);
    // Raised last, so the coins are taken and the spin is counted before a wheel starts to turn.
    doLuckySpinEvent.Raise();
}

void MainController::X2LevelReward() {
    // Pays five times the level's coins, so a result of 20 gives 100. Without a level result the
    // bonus is 0, and the events are still raised.
    BonusCoin(MainModel::levelResult ? MainModel::levelResult->coin * 5 : 0);
    resetUiEvent.Raise();
}

void MainController::ClaimChestReward(int ratio) {
    BonusCoin(ratio * RemoteConfig::chestReward);
    claimChestEvent.Raise();
}

// Announces the present state again without changing it, for views that need a full refresh. The
// empty previous skin means that no change from another skin took place.
void MainController::UpdateUI() {
    changeSkinEvent.Raise(std::string(), MainModel::currentSkin());
    updateLevelResultEvent.Raise(MainModel::levelResult);
    updateHeartEvent.Raise(MainModel::totalHeart);
    updateSpinEvent.Raise();
    updateKeyTreasureEvent.Raise();
    ChangeWorld(true);
}

void MainController::ClearAll() { MAIN_CONTROLLER_EVENTS(ENG_HUB_CLEAR) }

} // namespace game
