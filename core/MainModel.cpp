/*
 * Keeps the player's progress in static members and mirrors it to the preference store. LoadConfig
 * parses the store configuration, reads the members and writes them straight back, so fallbacks
 * used for absent keys get stored too. After that the members lead: mutators such as BuySkin
 * change one in memory and let SaveAllInfo write out the lot. A load must therefore come before
 * the first such call, or the initial values overwrite the player's saved ones. InitGameInfo
 * stands apart from this and builds the records of one level run, which are not written to the
 * store here.
 */
#include "core/MainModel.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "core/RemoteConfig.h"
#include "engine/base/Checked.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

#include <algorithm>
#include <numeric>

namespace game {

using eng::PrefStore;
using PPC = PlayerPrefController;

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
// Saved points may be damaged: a sum of them holds at the largest count rather than wrapping.
int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0, eng::SaturatingAdd<int>); }
// Without a loader the level counts as 0, so the interstitial checks below answer false for a
// threshold of 0 or more.
int FakeMapLevel() { return ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0; }
} // namespace

void MainModel::LoadConfig(const std::string& store) {
    storeConfig = StoreConfig::Parse(store);
    LoadUserInfo();
    SaveAllInfo();
}

// Reads the same keys that SaveAllInfo writes. A new saved member needs a line in both and in
// Reset: left out here, its initial value would replace the stored one at the next save.
void MainModel::LoadUserInfo() {
    m_currentSkin = PrefStore::GetString(DataKey::CURRENT_SKIN, GameConstant::DEFAULT_SKIN);
    m_oldSkin = PrefStore::GetString(DataKey::OLD_SKIN, "");
    unlockSkins = PPC::ReadSentinelList(DataKey::UNLOCK_SKINS, GameConstant::DEFAULT_SKIN);
    m_swapableSkin = PrefStore::GetString(DataKey::SWAPABLE_SKIN, "");
    m_startSwapSkinLevel = PrefStore::GetCount(DataKey::LEVEL_START_SWAP_SKIN, 0);
    gotUniqueSkins = PPC::GetGotUniqueSkin();
    // The fallbacks in these calls, not the initial values of the members, set what a new player
    // starts with: 3 hearts and 5 leaves, where both members begin at 0.
    totalHeart = PrefStore::GetCount(DataKey::USER_HEART, 3);
    totalCoin = PrefStore::GetCount(DataKey::USER_COIN, 0);
    totalStar = PrefStore::GetCount(DataKey::USER_STAR, 0);
    totalCoinStar = PrefStore::GetCount(DataKey::USER_COIN_STAR, 0);
    totalCoinLeaf = PrefStore::GetCount(DataKey::USER_COIN_LEAF, 5);
    spinQuatity = PrefStore::GetCount(DataKey::SPIN_QUANTITY, 1);
    keyQuantity = PrefStore::GetCount(DataKey::KEY_QUANTITY, 0);
    totalAdsToken = PrefStore::GetCount(DataKey::USER_ADS_TOKEN, 0);
    introWorldTarget = PPC::ReadSentinelList(DataKey::INTRO_WORLD_TARGET, "-1");
    spinCounter = PrefStore::GetCount(DataKey::SPIN_COUNTER, 0);  // it sets the gold spin's price
    trySkinCounter = PrefStore::GetInt(DataKey::TRY_SKIN_COUNTER, 0);
    m_currentTrailPet = PrefStore::GetString(DataKey::CURRENT_PET_PASSIVE_SKILL_TRAIL, GameConstant::DEFAULT_TRAIL_PET);
    m_tryTrailPet = PrefStore::GetString(DataKey::TRY_PET_PASSIVE_SKILL_TRAIL, "");
    unlockPetPassiveSkills = PPC::ReadSentinelList(DataKey::UNLOCK_PET_PASSIVE_SKILL_TRAIL, "-1");
    m_oldTrailPet = PrefStore::GetString(DataKey::OLD_PET_PASSIVE_SKILL_TRAIL, "");
    tryTrailPetCounter = PrefStore::GetInt(DataKey::TRY_TRAIL_PET_COUNTER, 0);
    // Premium points take their own way: they are loaded here, but SaveAllInfo does not write
    // them.
    PPC::LoadPremiumPoints();
}

void MainModel::SaveAllInfo() {
    PrefStore::SetString(DataKey::CURRENT_SKIN, currentSkin());
    PrefStore::SetString(DataKey::OLD_SKIN, m_oldSkin);
    PPC::WriteList(DataKey::UNLOCK_SKINS, unlockSkins);
    PrefStore::SetString(DataKey::SWAPABLE_SKIN, m_swapableSkin);
    PrefStore::SetInt(DataKey::LEVEL_START_SWAP_SKIN, m_startSwapSkinLevel);
    PPC::SetGotUniqueSkin(gotUniqueSkins);
    PrefStore::SetInt(DataKey::USER_HEART, totalHeart);
    PrefStore::SetInt(DataKey::USER_COIN, totalCoin);
    PrefStore::SetInt(DataKey::USER_STAR, totalStar);
    PrefStore::SetInt(DataKey::USER_COIN_STAR, totalCoinStar);
    PrefStore::SetInt(DataKey::USER_COIN_LEAF, totalCoinLeaf);
    PrefStore::SetInt(DataKey::SPIN_QUANTITY, spinQuatity);
    PrefStore::SetInt(DataKey::KEY_QUANTITY, keyQuantity);
    PrefStore::SetInt(DataKey::USER_ADS_TOKEN, totalAdsToken);
    PPC::WriteList(DataKey::INTRO_WORLD_TARGET, introWorldTarget);
    PrefStore::SetInt(DataKey::SPIN_COUNTER, spinCounter);
    PrefStore::SetInt(DataKey::TRY_SKIN_COUNTER, trySkinCounter);
    // Writes the member itself, not currentPassiveSkillPet(), which prefers the pet on trial and
    // would store it as the chosen one.
    PrefStore::SetString(DataKey::CURRENT_PET_PASSIVE_SKILL_TRAIL, m_currentTrailPet);
    PrefStore::SetString(DataKey::TRY_PET_PASSIVE_SKILL_TRAIL, m_tryTrailPet);
    PPC::WriteList(DataKey::UNLOCK_PET_PASSIVE_SKILL_TRAIL, unlockPetPassiveSkills);
    PrefStore::SetString(DataKey::OLD_PET_PASSIVE_SKILL_TRAIL, m_oldTrailPet);
    PrefStore::SetInt(DataKey::TRY_TRAIL_PET_COUNTER, tryTrailPetCounter);
    PrefStore::Save();
}

// Makes new records instead of clearing the old ones, so a holder of an earlier shared pointer
// keeps the finished run's data. The key count is handed over as it stands at this moment.
void MainModel::InitGameInfo(int level, int world, PlayMode playMode) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    gameInfo = std::make_shared<GameInfo>(keyQuantity, level, world, playMode);
    historyLevel = std::make_shared<HistoryLevel>();
    // Mind the argument order: this call takes the level first, IsReplay below takes the world
    // first. Two swapped ints would compile without a word.
    historyLevel->level = cl ? cl->GetFakeLevelIndex(level, world) : 0;
    leaderboardScore = std::make_shared<LeaderBoardScore>();
    levelResult = std::make_shared<LevelResult>();
    levelResult->bonusHeart = 0;
    levelResult->skin = -1;
    // With no loader to ask, everything except level 0 of world 0 counts as a replay.
    levelResult->isReplay = cl ? cl->IsReplay(world, level) : !(world == 0 && level == 0);
    levelResult->playMode = playMode;
    // The result names its level from the start: a view that reads it before the level ends
    // stands on that level, not on the first.
    levelResult->mapLevel = level;
    levelResult->worldLevel = world;
}

// Sets the run's health to 3 and leaves redSavePoint and blueSavePoint as they are. Before
// InitGameInfo there is no record and the call does nothing.
void MainModel::ResetSavePoint() {
    if (gameInfo) gameInfo->health = 3;
}

// Generates one method per counter: add the delta, hold at the int limits, save the whole set.
// There is no floor at 0, unlike in UpdateSpin: a counter of 5 with delta -8 becomes -3, so
// callers check the balance before they spend.
#define GAME_COUNTER(Name, field)     \
    void MainModel::Name(int delta) { \
        field = eng::SaturatingAdd(field, delta); \
        SaveAllInfo();                \
    }
GAME_COUNTER(UpdateHeart, totalHeart)
GAME_COUNTER(UpdateTotalCoin, totalCoin)
GAME_COUNTER(UpdateTotalStar, totalStar)
GAME_COUNTER(UpdateTotalCoinStar, totalCoinStar)
GAME_COUNTER(UpdateTotalCoinLeaf, totalCoinLeaf)
GAME_COUNTER(UpdateSpinCounter, spinCounter)
GAME_COUNTER(UpdateTrySkinCounter, trySkinCounter)
GAME_COUNTER(UpdateTryTrailPetCounter, tryTrailPetCounter)
#undef GAME_COUNTER

void MainModel::UpdateSpin(int value) {
    // The floor applies after the addition: 1 spin with value -3 gives -2, which is stored as 0.
    spinQuatity = std::max(0, eng::SaturatingAdd(spinQuatity, value));
    SaveAllInfo();
}

// Keys and tokens are spent one at a time by taps that may race their refresh: neither goes below 0.
void MainModel::UpdateKeyTreasure(int delta) {
    keyQuantity = std::max(0, eng::SaturatingAdd(keyQuantity, delta));
    SaveAllInfo();
}

void MainModel::UpdateTotalAdsToken(int value) {
    totalAdsToken = std::max(0, eng::SaturatingAdd(totalAdsToken, value));
    // Writes this one key instead of the whole set, so changes made directly to other members are
    // not saved along with it.
    PrefStore::SetInt(DataKey::USER_ADS_TOKEN, totalAdsToken);
    PrefStore::Save();
}

// Reads the store, not the ageFlowerPet member; the two agree only if the caller copies the
// result.
int MainModel::SavedAgeFlowerPet() {
    return PlayerPrefController::RepairedInt(DataKey::FLOWER_PET_AGE, 0, 0, kMaxAgeFlowerPet);
}

// Stores the age unchecked and leaves the ageFlowerPet member alone. The range is enforced on
// reading: a stored 7 lies above the maximum of 4 and comes back from SavedAgeFlowerPet as 0.
void MainModel::UpdateAgeFlowerPet(int age) {
    PrefStore::SetInt(DataKey::FLOWER_PET_AGE, age);
    PrefStore::Save();
}

// Grants the skin without touching totalCoin; the price is the caller's business.
void MainModel::BuySkin(const std::string& skin) {
    // A set: a skin granted twice is owned once.
    if (!Contains(unlockSkins, skin)) unlockSkins.push_back(skin);
    SaveAllInfo();
}

void MainModel::BuyPetPassiveSkill(int id) {
    // Ids are kept as decimal text, so BuyPetPassiveSkill(3) is what makes IsTrailPetUnlock("3")
    // true.
    unlockPetPassiveSkills.push_back(std::to_string(id));
    SaveAllInfo();
}

bool MainModel::IsSkinUnlock(const std::string& skin) { return Contains(unlockSkins, skin); }
bool MainModel::IsTrailPetUnlock(const std::string& id) { return Contains(unlockPetPassiveSkills, id); }

// Does not ask whether the skin is owned, so a skin on trial can be worn. Remembering the previous
// one is a separate step through SetOldSkin, to be taken before this call overwrites it.
void MainModel::SetCurrentSkin(const std::string& skin) {
    m_currentSkin = skin;
    SaveAllInfo();
}

void MainModel::SetCurrentPassiveSkillPet(int id) {
    m_currentTrailPet = std::to_string(id);
    // currentPassiveSkillPet() returns a trial pet ahead of the current one, so a trial left in
    // place would hide the new choice.
    m_tryTrailPet = "";
    SaveAllInfo();
}

// True only for a skin not owned while no old skin is held. If A is worn and B is tried, A is kept
// as the old skin; trying C next gives false, so A is not replaced by B. SetOldSkin does not
// repeat this check.
bool MainModel::CanSaveOldSkin(const std::string& skin) { return !IsSkinUnlock(skin) && m_oldSkin.empty(); }

void MainModel::SetOldSkin(const std::string& skin) {
    m_oldSkin = skin;
    SaveAllInfo();
}

void MainModel::ResetOldSkin() {
    // Must run before the old skin is cleared, as it reads it. With nothing held, the default skin
    // is put on.
    m_currentSkin = m_oldSkin.empty() ? std::string(GameConstant::DEFAULT_SKIN) : m_oldSkin;
    m_oldSkin = "";
    SaveAllInfo();
}

bool MainModel::CanSaveOldTrailPet(const std::string& id) { return !IsTrailPetUnlock(id) && m_oldTrailPet.empty(); }

void MainModel::SetOldTrailPet(const std::string& id) {
    m_oldTrailPet = id;
    SaveAllInfo();
}

void MainModel::ResetOldTrailPet() {
    m_currentTrailPet = m_oldTrailPet.empty() ? std::string(GameConstant::DEFAULT_TRAIL_PET) : m_oldTrailPet;
    m_oldTrailPet = "";
    SaveAllInfo();
}

// Each level is listed once, though the set is saved even when nothing was added.
void MainModel::UpdateLevelIntroWorldTarget(const std::string& level) {
    if (!Contains(introWorldTarget, level)) introWorldTarget.push_back(level);
    SaveAllInfo();
}

// These three load their points anew at each call, so the result follows the stored list; an empty
// list gives 0.
int MainModel::GetTotalRamadanStars() { return Sum(ConfigLoader::LoadRamadanPoints()); }
int MainModel::GetTotalRamadanEventStars() { return Sum(ConfigLoader::LoadRamadanEventPoints()); }
int MainModel::GetTotalRedBlueStars() { return Sum(ConfigLoader::LoadRedBluePoints()); }

// The comparison is strict: a threshold of 5 still blocks at level 5 and lets the ad through from
// level 6.
bool MainModel::CanShowInterstitial() { return RemoteConfig::levelShowInterstitial < FakeMapLevel(); }
bool MainModel::CanShowLoseInterstitial() { return RemoteConfig::levelShowLoseInterstitial < FakeMapLevel(); }
bool MainModel::CanShowPopupBackInterstitial() { return RemoteConfig::levelShowPopupBackInterstitial < FakeMapLevel(); }

// Looks for one coin skin that is both affordable and not owned; a price equal to the balance
// counts as affordable. Before the store configuration is loaded the answer is false.
bool MainModel::CanBuyCoinSkin() {
    if (!storeConfig) return false;
    for (const auto& c : storeConfig->coin_skins)
        if (c.price <= totalCoin && !IsSkinUnlock(c.skin)) return true;
    return false;
}

// Resets memory only; the preference store keeps its contents. Load again before calling a mutator
// that saves, or these values replace the saved progress. Until then unlockSkins is empty, so
// IsSkinUnlock is false even for the default skin.
void MainModel::Reset() {
    m_currentSkin = GameConstant::DEFAULT_SKIN;
    m_oldSkin.clear();
    unlockSkins.clear();
    m_swapableSkin.clear();
    m_startSwapSkinLevel = 0;
    gotUniqueSkins.clear();
    totalHeart = totalCoin = totalStar = totalCoinStar = totalCoinLeaf = 0;
    spinQuatity = 1;
    keyQuantity = totalAdsToken = 0;
    introWorldTarget.clear();
    spinCounter = trySkinCounter = 0;
    m_currentTrailPet = GameConstant::DEFAULT_TRAIL_PET;
    m_tryTrailPet.clear();
    unlockPetPassiveSkills.clear();
    m_oldTrailPet.clear();
    tryTrailPetCounter = 0;
    premiumPoints.reset();
    storeConfig.reset();
    currentSceneType = SceneType::Game;
    paused = readyToCheckInternet = false;
    soldOutBoosters.clear();
    specialSkinTreasure = -1;
    inCutscene = false;
    levelFreeLive = -1;
    freeLiveIngame = 0;
    hasBonusLevelCoin = false;
    currentChoice.reset();
    isReplayMode = false;
    ageFlowerPet = 0;
    currentPlayer = PlayerType::Red;
    redSavePoint.reset();
    blueSavePoint.reset();
    gameInfo.reset();
    levelResult.reset();
    historyLevel.reset();
    leaderboardScore.reset();
}

} // namespace game
