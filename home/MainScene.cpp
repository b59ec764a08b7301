#include "home/MainScene.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/LuckySpinPrize.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "core/StartupServices.h"
#include "core/SystemController.h"
#include "engine/time/Time.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ScrollRect.h"
#include "core/GameUtils.h"
#include "engine/platform/Format.h"
#include "engine/scene/Scene.h"
#include "engine/platform/Device.h"
#include "home/BallUi.h"
#include "home/BonusFlyIn.h"
#include "home/CoinBarUI.h"
#include "home/HomeUi.h"
#include "home/ModeIntroduction.h"
#include "home/RamadanEventView.h"
#include "home/RamadanViewManager.h"
#include "home/RedBlueViewManager.h"
#include "home/SurvivalViewManager.h"
#include "home/WorldLevelView.h"
#include "home/WorldTargetView.h"
#include "home/WorldView.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

using namespace homeui;

namespace {
const std::string kNoText;
// The result panels: a Normal level's over the Play row; a ride's title banner just above it.
constexpr eng::Vec2 kResultPanelPos{0, 175}, kResultPanelSize{1100, 290};
constexpr eng::Vec2 kRideBannerPos{0, 300}, kRideBannerSize{1100, 120};

eng::GameObject* Child(const eng::Ref<eng::GameObject>& parent, const char* name) {
    eng::GameObject* p = parent.get();
    if (!p) return nullptr;
    eng::Transform* t = p->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void MainScene::DeclareFields(eng::FieldSet<MainScene>& f) {
    ENGINE_FIELDS(f, m_music, m_audioVictory, m_audioGameOver);
}

void MainScene::Bind(eng::Button* b, void (MainScene::*m)()) {
    if (b) m_subs.Add(b->onClick, [this, m] { (this->*m)(); });
}

void MainScene::Awake() {
    s_current = this;
    m_interstitialPlayPlacement = "INTERSTITIAL_PLAY_HOME";
    BuildUi();
    m_subs.Add(MainController::finishPopupEvent, this, &MainScene::OnFinishPopup);
    m_subs.Add(MainController::updateLevelResultEvent, this, &MainScene::OnUpdateLevelResult);
    m_subs.Add(MainController::readySceneEvent, this, &MainScene::OnReady);
    m_subs.Add(MainController::activeReadyEvent, this, &MainScene::OnActiveReady);
    m_subs.Add(MainController::changeSkinEvent, this, &MainScene::OnChangeSkin);
    m_subs.Add(MainController::updateHeartEvent, this, &MainScene::OnUpdateHeart);
    m_subs.Add(MainController::resetUiEvent, this, &MainScene::OnResetUi);
    m_subs.Add(MainController::updateSpinEvent, this, &MainScene::OnUpdateSpin);
    m_subs.Add(MainController::updateKeyTreasureEvent, this, &MainScene::OnUpdateKey);
    m_subs.Add(MainController::claimChestEvent, this, &MainScene::OnClaimChest);
    m_subs.Add(MainController::notifyRewardsEvent, this, &MainScene::OnUpdateNotiReward);
    m_subs.Add(MainController::worldChangeEvent, this, &MainScene::OnWorldChange);
    m_subs.Add(MainController::bonusCoinEvent, this, &MainScene::OnBonusCoin);
    m_subs.Add(MainController::activeHandOnButtonEvent, this, &MainScene::OnHandActivate);
    m_subs.Add(MainController::activateEventModeView, this, &MainScene::OnEventModeViewActivated);
    m_subs.Add(MainController::closePopupEvent, this, &MainScene::OnClosePopup);
}

void MainScene::Start() {
    InitUI();
    MainController::UpdateUI();
    MainController::UpdateCoin(0);  // the coin counter counts its total up
    StartRoutine(SceneIn());
    StartRoutine(IChestClock());
    // A wheel left turning when the game last closed: the lucky spin opens and pays its prize.
    if (LuckySpinPrize::Pending()) MainController::OpenPopup(PopupType::LuckySpin, true);
}

void MainScene::OnDestroy() {
    HoldPopupsForPanel(false);
    m_subs.Clear();
    if (s_current.get() == this) s_current.reset();
}

// ---- the panel ---------------------------------------------------------------------------------

void MainScene::BuildUi() {
    eng::Transform* root = &transform();
    // The template's bare screen stands in where the home library is not linked; the home builds
    // its own panel in its place.
    for (eng::Transform* c : std::vector<eng::Transform*>(root->children())) {
        c->gameObject().SetActive(false);
        eng::Destroy(&c->gameObject());
    }
    auto* bg = Fill(root, "background")->AddComponent<eng::Image>();
    bg->setColor(Hex(WorldColor(0)));
    bg->m_RaycastTarget = false;
    m_background = bg;

    auto* panel = Fill(root, "main-panel");
    m_mainPanel = panel;
    eng::Transform* p = &panel->transform();

    // A phone held upright has a screen 1080 wide: the purse moves right and the strip narrows.
    const bool tall = eng::Device::screenHeight() > eng::Device::screenWidth();
    const float purse = tall ? 180 : 0;
    // Top bar: avatar and level on the left, the purse in the middle.
    Box(p, "top-bar", kTop, {0, -62}, {tall ? 1040.0f : 1880.0f, 104}, kPanel, eng::ImageShape::RoundedRectangle, 30);
    m_avatar = Box(p, "avatar", kTopLeft, {84, -62}, {84, 84}, kRed, eng::ImageShape::Circle);
    m_avatarObject = &m_avatar->gameObject();
    Bind(m_avatarObject->AddComponent<eng::Button>(), &MainScene::UpdateInfoUserOnclick);
    m_textLevel = Label(p, "text-level", kTopLeft, {tall ? 250.0f : 300.0f, -62}, {tall ? 220.0f : 300.0f, 80}, "Level", tall ? 38 : 44, kWhite,
                        eng::TextAnchor::MiddleLeft);
    Box(p, "coin-icon", kTop, {-330 + purse, -62}, {64, 64}, kGold, eng::ImageShape::Circle);
    eng::Text* coinText = Label(p, "text-coin", kTop, {-180 + purse, -62}, {220, 80}, "0", 44, kGold, eng::TextAnchor::MiddleLeft);
    m_coinBar = coinText->gameObject().AddComponent<CoinBarUI>();
    m_coinBar->m_textCoin = coinText;
    m_coinObject = Child(m_mainPanel, "coin-icon");
    Box(p, "heart-icon", kTop, {40 + purse * 0.45f, -62}, {60, 60}, kRed, eng::ImageShape::Circle);
    m_textHeart = Label(p, "text-heart", kTop, {130 + purse * 0.45f, -62}, {100, 80}, "0", 44, kWhite, eng::TextAnchor::MiddleLeft);
    Bind(ButtonBox(p, "button-heart-ads", kTop, {220 + purse * 0.3f, -62}, {64, 64}, kGreen, "+", 48), &MainScene::HeartAdsOnclick);
    auto* keys = Node(p, "keys", kTop, {tall ? 425.0f : 420.0f, -62}, {200, 60});
    m_objectKeys = keys;
    for (int i = 0; i < 3; ++i) Box(&keys->transform(), fmt::format("key-{}", i), kCenter, {-64.0f + 64.0f * i, 0}, {44, 44}, kGrey);

    // Popup buttons down the right edge, each with a notice dot.
    struct Side {
        const char* name;
        const char* label;
        const char* color;
        void (MainScene::*fn)();
    };
    const Side sides[] = {{"button-lucky-spin", "SPIN", kPanelLight, &MainScene::LuckySpinOnclick},
                          {"button-daily-reward", "DAILY", kPanelLight, &MainScene::DailyRewardOnclick},
                          {"button-skin", "SKINS", kPanelLight, &MainScene::SkinOnclick},
                          {"button-chest", "CHEST", kPanelLight, &MainScene::ChestOnclick},
                          {"button-booster-store", "BOOSTERS", kPanelLight, &MainScene::BoosterStoreOnClick}};
    float y = -210;
    for (const Side& s : sides) {
        eng::Button* b = ButtonBox(p, s.name, kTopRight, {-130, y}, {210, 100}, s.color, s.label, 36);
        Bind(b, s.fn);
        Box(&b->transform(), "noti", kTopRight, {-8, -8}, {28, 28}, kRed, eng::ImageShape::Circle)->gameObject().SetActive(false);
        y -= 124;
    }
    // The buttons of the modes, the pet room and the event down the left edge; each has a
    // "button-skeleton" the hint hand points at.
    const Side lefts[] = {{"button-mode-selection", "MODES", "#9B5DE5", &MainScene::ModeSelectionOnClick},
                          {"button-pet-decor", "PET ROOM", "#F4A261", &MainScene::PetDecorOnclick},
                          {"button-ramadan-event", "EVENT", "#E9C46A", nullptr},
                          {"button-survival", "SURVIVAL", "#8ECAE6", nullptr},
                          {"button-unique-store", "UNIQUE", "#2A9D8F", &MainScene::UniqueStoreOnClick}};
    y = -210;
    for (const Side& s : lefts) {
        eng::Button* b = ButtonBox(p, s.name, kTopLeft, {130, y}, {210, 100}, s.color, s.label, 34);
        if (s.fn) Bind(b, s.fn);
        Node(&b->transform(), "button-skeleton", kCenter, {0, -30}, {10, 10});
        y -= 124;
    }
    m_buttonModeSelection = Child(m_mainPanel, "button-mode-selection");
    m_buttonPetDecor = Child(m_mainPanel, "button-pet-decor");
    m_buttonRamadanEvent = Child(m_mainPanel, "button-ramadan-event");
    m_buttonUniqueStore = Child(m_mainPanel, "button-unique-store");
    if (auto* b = m_buttonRamadanEvent ? m_buttonRamadanEvent->GetComponent<eng::Button>() : nullptr)
        m_subs.Add(b->onClick, [this] { RamadanEventOnClick(true); });
    m_buttonSurvival = Child(m_mainPanel, "button-survival");
    if (auto* b = m_buttonSurvival ? m_buttonSurvival->GetComponent<eng::Button>() : nullptr) m_subs.Add(b->onClick, [this] { SurvivalOnClick(true); });
    // The lucky-spin label counts down below its button text.
    if (eng::Text* t = LabelOf(Child(m_mainPanel, "button-lucky-spin"))) m_textTimeLuckySpin = t;

    // The world strip.
    BuildWorldStrip(p);

    // Play and the map.
    eng::Button* play = ButtonBox(p, "button-play", kBottom, {-90, 150}, {460, 150}, kGreen, "PLAY", 64);
    m_buttonPlay = &play->gameObject();
    if (eng::Text* l = LabelOf(m_buttonPlay.get())) {
        l->transform().GetComponent<eng::RectTransform>()->setOffsetMin({0, 40});
    }
    m_textLevelButtonPlay = Label(&play->transform(), "text-level", kBottom, {0, 34}, {400, 44}, "", 32, kInk);
    Bind(play, &MainScene::PlayOnclick);
    m_playButtons = {m_buttonPlay};
    eng::Button* map = ButtonBox(p, "button-select-level", kBottom, {280, 150}, {220, 120}, kPanelLight, "MAP", 44);
    m_buttonSelectLevel = &map->gameObject();
    Bind(map, &MainScene::SelectLevelOnclick);

    // The level-complete panel.
    eng::Image* done = Box(p, "panel-complete", kBottom, kResultPanelPos, kResultPanelSize, kPanel, eng::ImageShape::RoundedRectangle, 40);
    m_objComplete = &done->gameObject();
    eng::Transform* d = &done->transform();
    m_textResult = Label(d, "title", kTop, {0, -56}, {1000, 80}, "LEVEL COMPLETE!", 60, kGold);
    Bind(ButtonBox(d, "button-x2-reward-ads", kBottom, {-230, 80}, {420, 110}, kGreen, "x2 COINS  (video)", 38), &MainScene::X2LevelRewardOnclick);
    eng::Button* free = ButtonBox(d, "button-x2-reward", kBottom, {-230, 80}, {420, 110}, kGreen, "x2 COINS", 44);
    Bind(free, &MainScene::X2FreeLevelRewardOnclick);
    Box(&free->transform(), "hand", kTopRight, {0, 0}, {60, 60}, kWhite, eng::ImageShape::Star);
    eng::Button* toMap = ButtonBox(d, "button-select-level", kBottom, {150, 80}, {260, 110}, kPanelLight, "MAP", 44);
    Bind(toMap, &MainScene::SelectLevelOnclick);
    Label(d, "text-nothanks", kBottom, {410, 80}, {200, 60}, "no thanks", 30, kGrey);
    done->gameObject().SetActive(false);

    // The level-fail panel.
    eng::Image* fail = Box(p, "panel-fail", kBottom, kResultPanelPos, kResultPanelSize, kPanel, eng::ImageShape::RoundedRectangle, 40);
    m_objFail = &fail->gameObject();
    eng::Transform* fl = &fail->transform();
    Label(fl, "title", kTop, {0, -56}, {1000, 80}, "LEVEL FAILED", 60, kRed);
    Bind(ButtonBox(fl, "button-play", kBottom, {-170, 80}, {400, 110}, kGreen, "RETRY", 48), &MainScene::RetryOnclick);
    Bind(ButtonBox(fl, "button-skip", kBottom, {250, 80}, {320, 110}, kGrey, "SKIP (video)", 36), &MainScene::SkipLevelOnclick);
    fail->gameObject().SetActive(false);

    // The win effect: a gold frame round the world card for a moment.
    eng::Image* win = Box(p, "effect-win", kCenter, {0, 80}, {800, 480}, kGold, eng::ImageShape::RoundedRectangle, 60);
    win->m_OutlineWidth = 10;
    m_effectWin = &win->gameObject();
    win->gameObject().SetActive(false);

    // The fly-in panel: "+amount" with a coin that flies to the purse.
    eng::Image* bonus = Box(p, "bonus-coin", kCenter, {0, 330}, {360, 100}, kPanel, eng::ImageShape::RoundedRectangle, 50);
    m_bonusPanel = &bonus->gameObject();
    Box(&bonus->transform(), "icon", kCenter, {-110, 0}, {64, 64}, kGold, eng::ImageShape::Circle);
    Label(&bonus->transform(), "text-coin-value", kCenter, {40, 0}, {220, 80}, "+0", 48, kGold);
    bonus->gameObject().SetActive(false);

    // The fly-ins into the avatar: hearts, ads tokens, gold potions, magnets.
    struct Fly {
        const char* name;
        BonusKind kind;
        const char* color;
        eng::ImageShape shape;
    };
    const Fly flies[] = {{"bonus-heart", BonusKind::Heart, kRed, eng::ImageShape::Circle},
                         {"bonus-ads-token", BonusKind::AdsToken, "#8ECAE6", eng::ImageShape::RoundedRectangle},
                         {"bonus-gold-potion", BonusKind::GoldPotion, kGold, eng::ImageShape::RoundedRectangle},
                         {"bonus-magnet", BonusKind::Magnet, "#B0B7C3", eng::ImageShape::Star}};
    for (const Fly& f : flies) {
        eng::Image* box = Box(p, f.name, kCenter, {0, 210}, {360, 100}, kPanel, eng::ImageShape::RoundedRectangle, 50);
        Box(&box->transform(), "icon", kCenter, {-110, 0}, {60, 60}, f.color, f.shape);
        Label(&box->transform(), "text-value", kCenter, {40, 0}, {220, 80}, "+0", 48, kWhite);
        auto* fly = box->gameObject().AddComponent<BonusFlyIn>();  // wakes while the panel is active
        fly->m_kind = static_cast<int>(f.kind);
        box->gameObject().SetActive(false);
    }

    // The hint hand: a pointing star that pulses over the button it points at.
    // A palm with its finger up; turned 45 degrees it points up and to the left.
    eng::Image* hand = Box(p, "hand", kCenter, {0, 0}, {64, 64}, kWhite, eng::ImageShape::Circle);
    Box(&hand->transform(), "finger", kCenter, {0, 46}, {24, 56}, kWhite, eng::ImageShape::RoundedRectangle, 12);
    Box(&hand->transform(), "nail", kCenter, {0, 64}, {14, 14}, "#F4A261", eng::ImageShape::Circle);
    m_hand = &hand->gameObject();
    hand->gameObject().SetActive(false);

    BuildModeIntroduction(root);

    // The level map over everything.
    auto* levels = Fill(root, "world-level-view");
    levels->AddComponent<WorldLevelView>();
    Fill(root, "world-target")->AddComponent<WorldTargetView>();
    Fill(root, "ramadan-view")->AddComponent<RamadanViewManager>();
    Fill(root, "ramadan-event-view")->AddComponent<RamadanEventView>();
    Fill(root, "red-blue-view")->AddComponent<RedBlueViewManager>();
    Fill(root, "survival-view")->AddComponent<SurvivalViewManager>();
}

void MainScene::BuildModeIntroduction(eng::Transform* root) {
    auto* holder = Fill(root, "mode-introduction");
    auto* panel = Fill(&holder->transform(), "panel");
    auto* mask = panel->AddComponent<eng::Image>();
    mask->setColor({0, 0, 0, 0});
    mask->m_RaycastTarget = true;  // the home waits under the dark screen
    struct Icon {
        const char* name;
        const char* label;
        const char* color;
    };
    const Icon icons[] = {{"icon-ramadan", "RAMADAN", "#E9C46A"}, {"icon-red-blue", "RED & BLUE", "#9B5DE5"}, {"icon-run", "RUN", kGreen}, {"icon-fly", "FLY", "#8ECAE6"}};
    std::vector<eng::GameObject*> made;
    for (const Icon& i : icons) {
        auto* icon = Node(&panel->transform(), i.name, kCenter, {0, 0}, {360, 360});
        // The icons take no taps: the last one flies into its button while the home takes them.
        Box(&icon->transform(), "halo", kCenter, {0, 0}, {360, 360}, "#FFFFFF30", eng::ImageShape::Circle)->m_RaycastTarget = false;
        Box(&icon->transform(), "badge", kCenter, {0, 0}, {280, 280}, i.color, eng::ImageShape::Circle)->m_RaycastTarget = false;
        Label(&icon->transform(), "name", kCenter, {0, 0}, {260, 90}, i.label, i.label[3] ? 44 : 64, kInk);
        Label(&icon->transform(), "new", kCenter, {0, -200}, {420, 60}, "NEW MODE!", 44, kGold);
        made.push_back(icon);
    }
    auto* intro = holder->AddComponent<ModeIntroduction>();
    intro->m_panel = panel;
    intro->m_ramadan = made[0];
    intro->m_redBlue = made[1];
    intro->m_run = made[2];
    intro->m_fly = made[3];
    intro->m_buttonModeSelection = m_buttonModeSelection;
    // Run and Fly are reached through the mega spin of the lucky-spin wheel.
    intro->m_buttonMegaSelection = Child(m_mainPanel, "button-lucky-spin");
    m_modeIntroduction = intro;
}

void MainScene::BuildWorldStrip(eng::Transform* p) {
    const bool tall = eng::Device::screenHeight() > eng::Device::screenWidth();
    const float width = tall ? 760 : 860, gap = tall ? 460 : 520, y = tall ? -20 : 80;
    m_textWorld = Label(p, "text-world", kCenter, {0, y + 300}, {900, 70}, "", 48, kWhite);
    PagedRow row = MakePagedRow(p, "world-strip", kCenter, {0, y}, {width, 480});
    m_worldScroll = row.snap;
    m_worldStrip = &row.snap->gameObject();
    AddPageArrows(m_subs, p, row, {0, y}, gap, {110, 110});
    // The view fills the row when it starts.
    m_worldView = m_worldStrip->AddComponent<WorldView>();
    m_worldView->m_textWorld = m_textWorld;
    m_worldView->m_worldContent = &row.content->gameObject();
    m_worldView->m_scroll = row.snap;
}

// ---- start-up ----------------------------------------------------------------------------------

int MainScene::ProgressL() const {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->GetFakeLevelIndex(cl->mapLevel(), cl->worldLevel()) : 0;
}

int MainScene::ResultL(const LevelResult& r) const {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->GetFakeLevelIndex(r.mapLevel, r.worldLevel) : r.fakeLevelIndex;
}

void MainScene::InitUI() {
    const int l = ProgressL();
    eng::SetActive(m_buttonModeSelection.get(), l >= RemoteConfig::levelShowButtonMode);
    const bool pet = l > RemoteConfig::levelShowPetDecor;
    eng::SetActive(m_buttonPetDecor.get(), pet);
    // The hand points at the pet room until it has been pressed once.
    if (pet) MainController::ActiveHandOnButton(PopupType::PetRoomDecor, eng::PrefStore::GetInt("pet-room-decor-clicked", 0) != 1);
    eng::SetActive(m_buttonRamadanEvent.get(), l > RemoteConfig::levelShowButtonRamadanEvent && RemoteConfig::showButtonRamadanEvent);
    eng::SetActive(m_buttonSurvival.get(), l > RemoteConfig::levelShowButtonSurvival);
}

void MainScene::OnReady(SceneType type) {
    if (type == SceneType::Home) MainController::ActiveReady(true);
}

void MainScene::OnUpdateLevelResult(std::shared_ptr<LevelResult> result) {
    m_levelResult = result;
    // The won level's coin rain is paid already: the purse holds it back until the coins land.
    if (result && result->isComplete && result.get() != m_rainHeldFor &&
        (result->playMode == PlayMode::Normal || result->playMode == PlayMode::Run || result->playMode == PlayMode::Fly)) {
        m_rainHeldFor = result.get();
        if (CoinBarUI* bar = m_coinBar.get()) bar->Hold(RainIcons(result->coin) * 5);
    }
    if (result) {
        m_fakeLevelOfTracking = ResultL(*result);
        m_interstitialPlayPlacement = result->isComplete ? "INTERSTITIAL_PLAY_WIN_LEVEL" : "INTERSTITIAL_PLAY_FAIL_LEVEL";
    } else {
        m_fakeLevelOfTracking = ProgressL();
    }
    ConfigLoader* cl = ConfigLoader::instance.get();
    const std::string label = cl ? ConfigLoader::GetLevelString(cl->worldLevel(), cl->mapLevel(), "Level ") : "Level";
    if (eng::Text* t = m_textLevel.get()) t->setText(label);
    if (eng::Text* t = m_textLevelButtonPlay.get()) t->setText(label);
    const bool panels = result && (result->playMode == PlayMode::Normal || result->playMode == PlayMode::Run || result->playMode == PlayMode::Fly);
    if (panels) {
        FitResultPanels(result->playMode != PlayMode::Normal);
        eng::SetActive(m_buttonPlay.get(), false);
        eng::SetActive(m_buttonSelectLevel.get(), false);
        eng::SetActive(m_objComplete.get(), result->isComplete);
        eng::SetActive(m_objFail.get(), !result->isComplete);
    } else {
        StartMusic();
        eng::SetActive(m_objComplete.get(), false);
        eng::SetActive(m_objFail.get(), false);
        eng::SetActive(m_buttonPlay.get(), true);
        eng::SetActive(m_buttonSelectLevel.get(), true);
    }
    if (SystemVariable::updateReady) MainController::OpenPopup(PopupType::Update, true);
}

void MainScene::StartMusic() {
    if (m_musicPlaying) return;
    PlayMusic(m_music);
}

void MainScene::PlayMusic(const std::string& clip) {
    m_musicPlaying = true;
    m_musicClip = clip;
    SoundManager::PlaySound(clip, true, true);
}

// ---- the result flow ---------------------------------------------------------------------------

eng::Routine MainScene::SceneIn() {
    m_hasPopup = false;
    m_showWorldTarget = false;
    FollowUpInput in;
    in.lastMode = MainModel::gameInfo ? MainModel::gameInfo->playMode : PlayMode::Normal;
    in.hasResult = m_levelResult != nullptr;
    if (m_levelResult) {
        in.result = *m_levelResult;
        in.result.fakeLevelIndex = ResultL(*m_levelResult);
    }
    if (ConfigLoader* cl = ConfigLoader::instance.get()) {
        in.progressWorld = cl->worldLevel();
        in.progressLevel = cl->mapLevel();
    }
    in.progressL = ProgressL();
    const auto& shown = MainModel::introWorldTarget;
    in.worldTargetShown = std::find(shown.begin(), shown.end(), std::to_string(in.result.fakeLevelIndex)) != shown.end();
    in.keys = MainModel::keyQuantity;
    in.dailyDue = hasDailyReward && hasDailyReward();
    in.dailyShownThisRun = m_showDaily;
    m_followUps = PlanFollowUps(in);

    const LevelResult result = in.result;
    bool deferredWin = false;
    for (FollowUp f : m_followUps) {
        switch (f) {
        case FollowUp::ModeView:
            if (in.lastMode == PlayMode::RedBlue) {
                MainController::ShowRedBlueView();
                MainController::ActivateEventModeView(PlayMode::RedBlue, true);
            } else if (in.lastMode == PlayMode::Ramadan) {
                SoundManager::PlaySound("click");
                MainController::ShowRamadanView();
            } else if (in.lastMode == PlayMode::Survival) {
                // A survival run comes back to its islands after each level.
                SurvivalOnClick(false);
            } else {
                SoundManager::PlaySound("click");
                MainController::ShowRamadanEventView();
            }
            co_return;
        case FollowUp::Music: StartRoutine(SchedulePlaySoundBG(0.1f)); break;
        case FollowUp::WorldMap:
            MainController::ShowWorldLevels(result.worldLevel);
            MainController::ShowResultInLevelSelection(m_levelResult);
            break;
        case FollowUp::WorldTarget:
            m_hasPopup = m_showWorldTarget = true;
            MainController::ShowWorldTarget(result.mapLevel, result.worldLevel);
            break;
        case FollowUp::UnlockSkin:
            // Every skin freed in the level is offered, one popup after another; owned ones are not.
            m_skinOffers = m_levelResult ? SkinsToOffer(*m_levelResult) : std::vector<int>{};
            if (m_skinOffers.empty()) break;
            PopupsBeforePanel();
            OfferNextSkin();
            break;
        case FollowUp::Treasure:
            PopupsBeforePanel();
            MainController::OpenPopup(PopupType::Treasure, false);
            break;
        case FollowUp::DailyReward:
            m_showDaily = true;
            PopupsBeforePanel();
            MainController::OpenPopup(PopupType::DailyReward, true);
            break;
        case FollowUp::IntroduceModes:
            if (!in.hasResult) StartRoutine(ScheduleIntroduceMode(0.5f));
            break;
        case FollowUp::LuckySpin:
        case FollowUp::SpecialShop:
        case FollowUp::BoosterStore:
        case FollowUp::WinDisplay:
        case FollowUp::FailPanel: deferredWin = true; break;
        }
    }
    if (!in.hasResult || m_hasPopup || !deferredWin) co_return;
    while (!m_ready) co_await eng::Wait::NextFrame{};
    if (result.isComplete)
        ShowLevelComplete(result);
    else
        ShowLevelFail();
}

void MainScene::ShowLevelComplete(const LevelResult& result) {
    const int l = ResultL(result);
    if (!result.isReplay) {
        if (l == RemoteConfig::levelShowLuckySpin) {
            PopupsBeforePanel();
            StartRoutine(ScheduleShowLuckySpin());
        }
        auto listed = [l](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), std::to_string(l)) != v.end(); };
        if (listed(RemoteConfig::levelsSpecialShop)) {
            PopupsBeforePanel();
            auto self = eng::Ref<MainScene>(this);
            StartRoutine([](eng::Ref<MainScene> s) -> eng::Routine {
                co_await eng::Wait::Seconds(0.5f);
                if (s) MainController::OpenPopup(PopupType::SpecialShop, true);
            }(self));
        }
        if (listed(RemoteConfig::levelsShowBoosterStore)) {
            PopupsBeforePanel();
            StartRoutine([](eng::Ref<MainScene> s) -> eng::Routine {
                co_await eng::Wait::Seconds(0.6f);
                if (!s) co_return;
                MainController::OpenPopup(PopupType::BoosterStore, true);
                TrackingManager::Impression("IMPRESSION_SHOW_SHOP_BOOSTER");
            }(eng::Ref<MainScene>(this)));
        }
    }
    if (!m_hasPopup) ShowEffectWin(result);
}

eng::Routine MainScene::ScheduleShowLuckySpin() {
    m_showMegaSpin = false;
    IntroduceNewMode();
    float waited = 0;
    while (!m_showMegaSpin && waited < 10) {
        co_await eng::Wait::NextFrame{};
        waited += eng::Time::deltaTime();
    }
    co_await eng::Wait::Seconds(0.5f);
    MainController::OpenPopup(PopupType::LuckySpin, true);
}

// The level-complete panel and the popups take turns: the popups that follow a level stand while
// the panel is hidden, and popups asked for while its win display stands wait until the player
// leaves it (x2 taken, or the map).
void MainScene::PopupsBeforePanel() {
    m_hasPopup = true;
    if (m_levelResult && m_levelResult->isComplete) eng::SetActive(m_objComplete.get(), false);
}

void MainScene::HoldPopupsForPanel(bool hold) {
    if (m_holdingPopups == hold) return;
    m_holdingPopups = hold;
    MainController::HoldPopups(hold);
}

void MainScene::ShowEffectWin(const LevelResult& result) {
    m_levelResult.reset();
    eng::SetActive(m_objComplete.get(), true);
    SoundManager::PlaySound(m_audioVictory);
    eng::SetActive(m_effectWin.get(), true);
    StartRoutine(IHideLater(m_effectWin, 5));
    const int l = ResultL(result);
    eng::GameObject* ads = Child(m_objComplete, "button-x2-reward-ads");
    eng::GameObject* free = Child(m_objComplete, "button-x2-reward");
    eng::SetActive(Child(m_objComplete, "text-nothanks"), false);
    eng::SetActive(Child(m_objComplete, "button-select-level"), false);
    if (result.playMode == PlayMode::Run || result.playMode == PlayMode::Fly) {
        // No x2 after a ride: the home's Play and MAP lead on.
        eng::SetActive(ads, false);
        eng::SetActive(free, false);
        eng::SetActive(m_buttonPlay.get(), true);
        eng::SetActive(m_buttonSelectLevel.get(), true);
    } else if (result.isReplay || l > RemoteConfig::levelShowX2Reward) {
        HoldPopupsForPanel(true);
        const int m = std::max(RemoteConfig::levelModX2Button, 1);
        eng::SetActive(ads, l % m == 0);
        eng::SetActive(free, false);
        StopRoutine(m_showNoThanksRoutine);
        m_showNoThanksRoutine = StartRoutine(ScheduleShowNoThanks());
    } else {
        HoldPopupsForPanel(true);
        eng::SetActive(ads, false);
        eng::SetActive(free, true);
        if (free) eng::SetActive(Child(eng::Ref<eng::GameObject>(free), "hand"), l < 3);
        if (l >= 2) {
            StopRoutine(m_showNoThanksRoutine);
            m_showNoThanksRoutine = StartRoutine(ScheduleShowNoThanks());
        }
    }
    StartRoutine(SchedulePlaySoundBG(4));
    // The coin rain: the level's coins land in the purse, already paid.
    StartRoutine(IFlyCoins(RainSteps(result.coin, MainModel::totalCoin), RainIcons(result.coin) * 5, 0.05f * RainIcons(result.coin) + 0.1f,
                           {0, -330}));
    const auto& rate = RemoteConfig::levelsShowRateUs;
    if (result.playMode == PlayMode::Normal &&
        (l == RemoteConfig::levelShowPopupRateUs || std::find(rate.begin(), rate.end(), std::to_string(l)) != rate.end())) {
        return;  // the store review has no desktop counterpart
    }
    if (SystemVariable::updateReady) {
        MainController::OpenPopup(PopupType::Update, true);
        return;
    }
    IntroduceNewMode();
}

void MainScene::FitResultPanels(bool ride) {
    for (eng::GameObject* panel : {m_objComplete.get(), m_objFail.get()}) {
        auto* rt = panel ? panel->GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        rt->setAnchoredPosition(ride ? kRideBannerPos : kResultPanelPos);
        rt->setSizeDelta(ride ? kRideBannerSize : kResultPanelSize);
    }
}

void MainScene::ShowLevelFail() {
    SoundManager::PlaySound(m_audioGameOver);
    const PlayMode mode = m_levelResult ? m_levelResult->playMode : PlayMode::Normal;
    const bool ride = mode == PlayMode::Run || mode == PlayMode::Fly;
    eng::SetActive(Child(m_objFail, "button-skip"), !ride);
    eng::SetActive(Child(m_objFail, "button-play"), !ride);
    // A mode without result panels (premium, survival) keeps Play and the map as its ways on.
    eng::SetActive(m_buttonPlay.get(), mode != PlayMode::Normal);
    eng::SetActive(m_buttonSelectLevel.get(), mode != PlayMode::Normal);
    StartRoutine(SchedulePlaySoundBG(3.5f));
}

void MainScene::OnFinishPopup(std::string key) {
    if (!m_ready) return;
    auto self = eng::Ref<MainScene>(this);
    auto onComplete = [self, key](bool success) {
        MainScene* s = self.get();
        if (!s) return;  // the home went while the interstitial played
        if (s->m_levelResult) {
            if (s->m_levelResult->isComplete) s->ShowEffectWin(*s->m_levelResult);
            s->m_levelResult.reset();
        } else if (SystemVariable::updateReady) {
            MainController::OpenPopup(PopupType::Update, true);
        }
        if (success) TrackingManager::ShowInterstitialPopupBack(key, s->m_fakeLevelOfTracking);
    };
    OnUpdateNotiReward();
    IntroduceNewMode();
    if (AdsManager* ads = AdsManager::api.get())
        ads->ShowPopupBackInterstitial(key, onComplete);
    else
        onComplete(false);
}

void MainScene::IntroduceNewMode() {
    const auto done = ConfigLoader::LoadIntroducedModes();
    const int l = ProgressL();
    struct Rule {
        PlayMode mode;
        int above;
    };
    const Rule rules[] = {{PlayMode::Run, RemoteConfig::levelShowLuckySpin},
                          {PlayMode::Fly, RemoteConfig::levelShowLuckySpin},
                          {PlayMode::Ramadan, RemoteConfig::levelShowButtonSurvival},
                          {PlayMode::RedBlue, RemoteConfig::levelUnlockRedBlue}};
    for (const Rule& r : rules)
        if (l > r.above && std::find(done.begin(), done.end(), r.mode) == done.end()) MainController::IntroduceNewMode(r.mode, true);
}

eng::Routine MainScene::ScheduleIntroduceMode(float delay) {
    co_await eng::Wait::Seconds(delay);
    IntroduceNewMode();
}

eng::Routine MainScene::SchedulePlaySoundBG(float time) {
    if (m_musicPlaying) co_return;
    co_await eng::Wait::Seconds(time);
    StartMusic();
}

eng::Routine MainScene::ScheduleShowNoThanks() {
    co_await eng::Wait::Seconds(RemoteConfig::timeDelayNothanks / 1000.0f);
    eng::SetActive(Child(m_objComplete, "text-nothanks"), true);
    eng::SetActive(Child(m_objComplete, "button-select-level"), true);
}

eng::Routine MainScene::IHideLater(eng::Ref<eng::GameObject> go, float seconds) {
    co_await eng::Wait::Seconds(seconds);
    if (eng::GameObject* g = go.get()) g->SetActive(false);
}

// The popup reads the skin of the last result when it opens: the result carries the skin offered
// now. Once the last offer has closed the result carries none, so nothing is offered twice.
void MainScene::OfferNextSkin() {
    if (m_skinOffers.empty()) return;
    const int skin = m_skinOffers.front();
    m_skinOffers.erase(m_skinOffers.begin());
    if (MainModel::levelResult) MainModel::levelResult->skin = skin;
    MainController::OpenPopup(PopupType::UnlockSkin, false);
}

void MainScene::OnClosePopup(PopupType type) {
    if (type != PopupType::UnlockSkin) return;
    if (!m_skinOffers.empty()) {
        OfferNextSkin();
    } else if (MainModel::levelResult) {
        MainModel::levelResult->skin = -1;
        MainModel::levelResult->skins.clear();
    }
}

// ---- buttons -----------------------------------------------------------------------------------

void MainScene::ModeSelectionOnClick() {
    SoundManager::PlaySound("click");
    TrackingManager::Impression("IMPRESSION_MODE");
    MainController::OpenPopup(PopupType::ModeSelection, true);
    MainController::ActiveHandOnButton(PopupType::ModeSelection, false);
}

void MainScene::PetDecorOnclick() {
    SoundManager::PlaySound("click");
    TrackingManager::Impression("IMPRESSION_PET_DECOR");
    DecorController::ShowRoomDecor(true, -1);
    MainController::ActiveHandOnButton(PopupType::PetRoomDecor, false);
    if (eng::PrefStore::GetInt("pet-room-decor-clicked", 0) != 1) {
        eng::PrefStore::SetInt("pet-room-decor-clicked", 1);
        eng::PrefStore::Save();
    }
}

void MainScene::SelectViewDecorOnclick() { DecorController::ShowSelectDecor(true); }

void MainScene::RamadanOnClick(bool hasTracking) {
    SoundManager::PlaySound("click");
    MainController::ShowRamadanView();
    if (hasTracking) TrackingManager::Impression("IMPRESSION_BUTTON_RAMADAN");
}

void MainScene::SurvivalOnClick(bool trackImpression) {
    SoundManager::PlaySound("click");
    if (trackImpression) TrackingManager::Impression("IMPRESSION_SURVIVAL");
    eng::PrefStore::SetInt(DataKey::SURVIVAL_CLICKED, 1);
    eng::PrefStore::Save();
    MainController::ShowSurvivalView();
}

void MainScene::RamadanEventOnClick(bool hasTracking) {
    SoundManager::PlaySound("click");
    MainController::ShowRamadanEventView();
    if (hasTracking) TrackingManager::Impression("IMPRESSION_BUTTON_RAMADAN_EVENT");
}

void MainScene::PlayOnclick() {
    SoundManager::PlaySound("click");
    if (!m_ready) return;
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl) return;
    MainController::ActiveReady(false);
    const std::string placement = m_interstitialPlayPlacement;
    const int l = m_fakeLevelOfTracking;
    LevelStarts::PlayGame(cl->worldLevel(), cl->mapLevel(), PlayMode::Normal, [placement, l] { TrackingManager::ShowInterstitialPlay(placement, l); },
                          placement);
}

void MainScene::RetryOnclick() {
    SoundManager::PlaySound("click");
    if (!m_ready) return;
    // The run last played names the level to retry: a level left with HOME keeps no filled result.
    std::shared_ptr<GameInfo> run = MainModel::gameInfo;
    std::shared_ptr<LevelResult> r = MainModel::levelResult;
    if (!r && !run) return PlayOnclick();
    const int world = run ? run->world : r->worldLevel, level = run ? run->level : r->mapLevel;
    const PlayMode mode = run ? run->playMode : r->playMode;
    MainController::ActiveReady(false);
    const std::string placement = m_interstitialPlayPlacement;
    const int l = m_fakeLevelOfTracking;
    LevelStarts::PlayGame(world, level, mode, [placement, l] { TrackingManager::ShowInterstitialPlay(placement, l); }, placement);
}

void MainScene::SkipLevelOnclick() {
    SoundManager::PlaySound("click");
    LevelStarts::SkipLevel();
}

void MainScene::SelectLevelOnclick() {
    SoundManager::PlaySound("click");
    HoldPopupsForPanel(false);
    ConfigLoader* cl = ConfigLoader::instance.get();
    MainController::ShowWorldLevels(cl ? cl->worldLevel() : 0);
}

void MainScene::WorldItemOnclick() {
    if (WorldView* v = m_worldView.get()) v->ItemOnclick();
}

void MainScene::HeartAdsOnclick() {
    SoundManager::PlaySound("click");
    // Logged once the video is earned, not at the press.
    StartupServices::ShowVideoReward("WATCH_AD_MENU_LIVE", [](bool earned) {
        if (!earned) return;
        MainController::BonusHeart(1);
        TrackingManager::WatchAds("WATCH_AD_MENU_LIVE");
    });
}

namespace {
// A popup button: the click, the popup with its opening animation, the impression.
void OpenWithImpression(PopupType type, const char* impression) {
    SoundManager::PlaySound("click");
    MainController::OpenPopup(type, true);
    TrackingManager::Impression(impression);
}
} // namespace

void MainScene::LuckySpinOnclick() { OpenWithImpression(PopupType::LuckySpin, "IMPRESSION_SPIN"); }
void MainScene::SkinOnclick() { OpenWithImpression(PopupType::Skin, "IMPRESSION_SKINS"); }
void MainScene::DailyRewardOnclick() { OpenWithImpression(PopupType::DailyReward, "IMPRESSION_DAILY_REWARD"); }
void MainScene::BoosterStoreOnClick() { OpenWithImpression(PopupType::BoosterStore, "IMPRESSION_BUTTON_SHOP_BOOSTER"); }

void MainScene::UniqueStoreOnClick() {
    SoundManager::PlaySound("click");
    MainController::ActiveHandOnButton(PopupType::UniqueSkinStore, false);
    MainController::OpenPopup(PopupType::UniqueSkinStore, true);
}

// The avatar answers with its impression only (no sound): there is no profile to show.
void MainScene::UpdateInfoUserOnclick() { TrackingManager::Impression("IMPRESSION_AVATAR"); }

void MainScene::ChestOnclick() {
    if (!HasChestReward(eng::WallClock::NowUnix())) {
        SoundManager::PlaySound("click");
        return;
    }
    OpenWithImpression(PopupType::Chest, "IMPRESSION_IDLE_CHEST");
}

void MainScene::X2LevelRewardOnclick() {
    SoundManager::PlaySound("click");
    auto self = eng::Ref<MainScene>(this);
    StartupServices::ShowVideoReward("WATCH_AD_X2REWARD", [self](bool earned) {
        if (!earned) return;
        MainController::X2LevelReward();
        TrackingManager::WatchAds("WATCH_AD_X2REWARD");
        if (MainScene* s = self.get()) s->StopRoutine(s->m_showNoThanksRoutine);
    });
}

void MainScene::X2FreeLevelRewardOnclick() {
    SoundManager::PlaySound("click");
    MainController::X2LevelReward();
    StopRoutine(m_showNoThanksRoutine);
}

// ---- counters and timers -----------------------------------------------------------------------

void MainScene::OnChangeSkin(std::string, std::string newSkin) {
    // Skins have no pictures here: the avatar takes the worn skin's colour.
    if (eng::Image* a = m_avatar.get()) a->setColor(Hex(SkinColor(newSkin)));
    // The world strip's ball follows on its own (WorldView).
}

void MainScene::OnUpdateHeart(int heart) {
    if (eng::Text* t = m_textHeart.get()) t->setText(std::to_string(heart));
}

void MainScene::OnBonusCoin(int coin) {
    if (eng::GameObject* p = m_bonusPanel.get()) {
        p->SetActive(true);
        if (auto* t = Child(m_bonusPanel, "text-coin-value")) t->GetComponent<eng::Text>()->setText("+" + std::to_string(coin));
    }
    if (CoinBarUI* bar = m_coinBar.get()) {
        bar->Hold(coin);
        bar->OnUpdateCoin(MainModel::totalCoin);  // a count running towards the new total stops short of it
    }
    StartRoutine(IFlyCoins(BonusCoinSteps(coin, MainModel::totalCoin), coin, 0.5f, {-110, 330}));
}

// ---- the hint hand and the music ---------------------------------------------------------------

eng::GameObject* MainScene::handTarget() const {
    eng::GameObject* h = m_hand.get();
    if (!h || !h->activeSelf()) return nullptr;
    eng::Transform* parent = h->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void MainScene::OnHandActivate(PopupType type, bool toActive) {
    eng::GameObject* hand = m_hand.get();
    if (!hand) return;
    StopRoutine(m_handPulse);
    if (!toActive) {
        hand->SetActive(false);
        return;
    }
    hand->SetActive(true);
    auto* rt = hand->GetComponent<eng::RectTransform>();
    auto pointAt = [&](eng::GameObject* button, float drop) {
        if (!button || !rt) return;
        hand->transform().SetParent(&button->transform(), false);
        eng::Vec2 at{0, 0};
        if (eng::Transform* sk = button->transform().Find("button-skeleton"))
            if (auto* srt = sk->gameObject().GetComponent<eng::RectTransform>()) at = srt->anchoredPosition();
        rt->setAnchorMin(kCenter);
        rt->setAnchorMax(kCenter);
        rt->setAnchoredPosition({at.x + 110, at.y - 25 - drop});
        hand->transform().setLocalRotation(45);
    };
    switch (type) {
    case PopupType::LuckySpin:
        // The lucky-spin popup that follows the mode introduction waits for this.
        hand->SetActive(false);
        m_showMegaSpin = true;
        return;
    case PopupType::Treasure: {
        eng::GameObject* first = nullptr;
        for (const auto& b : m_playButtons)
            if (b && b->activeInHierarchy()) {
                first = b.get();
                break;
            }
        if (first) pointAt(first, 0);
        break;
    }
    case PopupType::UniqueSkinStore: pointAt(m_buttonUniqueStore.get(), 0); break;
    case PopupType::ModeSelection: pointAt(m_buttonModeSelection.get(), 0); break;
    case PopupType::PetRoomDecor: pointAt(m_buttonPetDecor.get(), 10); break;
    default: hand->SetActive(false); return;
    }
    // The hand's press, looping.
    m_handPulse = StartRoutine([](eng::Ref<eng::GameObject> h) -> eng::Routine {
        float t = 0;
        while (eng::GameObject* g = h.get()) {
            t += eng::Time::deltaTime();
            const float s = 1.0f - 0.15f * std::fabs(std::sin(t * 3.1416f * 1.25f));
            g->transform().setLocalScale({s, s, 1});
            co_await eng::Wait::NextFrame{};
        }
    }(m_hand));
}

void MainScene::OnEventModeViewActivated(PlayMode mode, bool toShow) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    const std::string target = toShow && cl ? cl->GetHomeMusicByMode(mode, m_music) : m_music;
    if (!m_musicPlaying) {
        PlayMusic(target);
        return;
    }
    if (m_musicClip == target) return;
    StopRoutine(m_adjustMusicVolumeTween);
    m_adjustMusicVolumeTween = StartRoutine(ICrossFade(target));
}

// Half a second down, the new music, half a second up.
eng::Routine MainScene::ICrossFade(std::string target) {
    const float from = SoundManager::GetCurrentMusicVolume();
    for (float t = 0; t < 0.5f;) {
        co_await eng::Wait::NextFrame{};
        t = std::min(0.5f, t + eng::Time::deltaTime());
        SoundManager::AdjustVolumeMusic(from * (1 - t / 0.5f));
    }
    SoundManager::StopMusic();
    PlayMusic(target);
    for (float t = 0; t < 0.5f;) {
        co_await eng::Wait::NextFrame{};
        t = std::min(0.5f, t + eng::Time::deltaTime());
        SoundManager::AdjustVolumeMusic(t / 0.5f);
    }
}

void MainScene::LaunchCoin(eng::Vec2 from) {
    eng::GameObject* panel = m_mainPanel.get();
    eng::GameObject* target = m_coinObject.get();
    if (!panel || !target) return;
    auto* rt = target->GetComponent<eng::RectTransform>();
    auto* prt = panel->GetComponent<eng::RectTransform>();
    if (!rt || !prt) return;
    // The purse sits on the top edge; the coin starts from the panel's centre.
    const float half = prt->rect().height / 2;
    const eng::Vec2 to{rt->anchoredPosition().x, rt->anchoredPosition().y + half};
    eng::Image* coin = Box(&panel->transform(), "flying-coin", kCenter, from, {56, 56}, kGold, eng::ImageShape::Circle);
    eng::Ref<eng::RectTransform> c = coin->gameObject().GetComponent<eng::RectTransform>();
    eng::Ref<eng::GameObject> go = &coin->gameObject();
    eng::Tweens::To([c] { return c ? c->anchoredPosition() : eng::Vec2{}; }, [c](eng::Vec2 v) {
        if (c) c->setAnchoredPosition(v);
    }, to, 1.0f)
        .SetEase(eng::Ease::InCubic)
        .SetTarget(coin)
        .OnComplete([go] {
            if (eng::GameObject* g = go.get()) eng::Destroy(g);
        });
}

eng::Routine MainScene::IFlyCoins(std::vector<int> steps, int amount, float wait, eng::Vec2 from) {
    co_await eng::Wait::Seconds(wait);
    // One coin every 0.1 s; each lands 1.5 s (15 ticks) after its launch, and its step shows then.
    constexpr int kFlightTicks = 15;
    const int n = static_cast<int>(steps.size());
    int landed = n ? steps.back() - amount : 0;
    for (int tick = 0; tick < n + kFlightTicks; ++tick) {
        if (tick < n) LaunchCoin(from + eng::Vec2{static_cast<float>((tick * 37) % 160) - 80.0f, static_cast<float>((tick * 53) % 80) - 40.0f});
        if (tick >= kFlightTicks) {
            const int step = steps[tick - kFlightTicks];
            if (CoinBarUI* bar = m_coinBar.get()) bar->Land(step - landed);
            landed = step;
            MainController::SimulateUpdateCoin(step);
        }
        if (tick + 1 < n + kFlightTicks) co_await eng::Wait::Seconds(0.1f);
    }
    co_await eng::Wait::Seconds(n == 0 ? 1.5f : 0.1f);
    if (eng::GameObject* p = m_bonusPanel.get()) p->SetActive(false);
}

void MainScene::OnResetUi() {
    HoldPopupsForPanel(false);
    for (const char* n : {"button-select-level", "button-x2-reward", "button-x2-reward-ads", "text-nothanks"}) eng::SetActive(Child(m_objComplete, n), false);
    eng::SetActive(m_objComplete.get(), false);
    eng::SetActive(m_buttonPlay.get(), true);
    eng::SetActive(m_buttonSelectLevel.get(), true);
}

void MainScene::OnUpdateSpin() {
    StopRoutine(m_luckyTimer);
    if (MainModel::spinQuatity > 0) {
        if (eng::Text* t = m_textTimeLuckySpin.get()) t->setText("SPIN");
        return;
    }
    m_luckyTimer = StartRoutine(ScheduleLuckySpin());
}

// The chest button tells what it waits for: greyed with its countdown (or where it fills) until
// it is due, then lit with its dot.
void MainScene::ShowChestState() {
    eng::GameObject* button = Child(m_mainPanel, "button-chest");
    if (!button) return;
    const double now = eng::WallClock::NowUnix();
    const bool due = HasChestReward(now);
    if (eng::Text* t = LabelOf(button)) {
        t->setText(ChestButtonLabel(now));
        t->m_BestFit = true;
        t->setColor(Hex(due ? kWhite : kInk));
    }
    if (auto* img = button->GetComponent<eng::Image>()) img->setColor(Hex(due ? kPanelLight : kGrey));
    SetShown("main-panel/button-chest/noti", due);
}

eng::Routine MainScene::IChestClock() {
    while (true) {
        ShowChestState();
        co_await eng::Wait::Seconds(1);
    }
}

eng::Routine MainScene::ScheduleLuckySpin() {
    double remaining = LuckySpinClock::Begin(eng::WallClock::NowUnix());
    while (true) {
        if (remaining <= 0) {
            LuckySpinClock::Clear();
            MainController::UpdateSpin(1);  // shows "SPIN"
            co_return;
        }
        if (eng::Text* t = m_textTimeLuckySpin.get()) t->setText(FormatHms(static_cast<int>(std::ceil(remaining - 1e-6))));
        co_await eng::Wait::Seconds(1);
        // Read the clock again rather than trusting the frames: a clock set back starts over.
        remaining = LuckySpinClock::Begin(eng::WallClock::NowUnix());
    }
}

void MainScene::OnUpdateKey() {
    eng::GameObject* keys = m_objectKeys.get();
    if (!keys) return;
    int i = 0;
    for (eng::Transform* c : keys->transform().children()) {
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) img->setColor(Hex(i < MainModel::keyQuantity ? kGold : kGrey));
        ++i;
    }
}

void MainScene::OnClaimChest() {
    eng::PrefStore::DeleteKey("chest-start-time");
    eng::PrefStore::DeleteKey("chest-countdown-time");
    eng::PrefStore::Save();
}

void MainScene::SetShown(const char* path, bool on) {
    if (eng::Transform* t = transform().Find(path)) t->gameObject().SetActive(on);
}

void MainScene::OnUpdateNotiReward() {
    SetShown("main-panel/button-daily-reward/noti", hasDailyReward && hasDailyReward());
    SetShown("main-panel/button-lucky-spin/noti", MainModel::spinQuatity > 0);
    SetShown("main-panel/button-skin/noti", MainModel::CanBuyCoinSkin());
}

void MainScene::OnWorldChange(bool init) {
    if (!init) return;
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl || cl->worlds().empty()) return;
    int w = cl->worldLevel() % static_cast<int>(cl->worlds().size());
    if (RemoteConfig::worldLoopBegin > 0 && w >= RemoteConfig::worldLoopBegin) w %= RemoteConfig::worldLoopBegin;
    if (eng::Image* bg = m_background.get()) bg->setColor(Hex(WorldColor(w)) * 0.55f + eng::Color{0, 0, 0, 0.45f});
}

const std::string& MainScene::spinLabel() const { return m_textTimeLuckySpin ? m_textTimeLuckySpin->text() : kNoText; }
const std::string& MainScene::coinLabel() const { return m_coinBar ? m_coinBar->text() : kNoText; }
int MainScene::shownCoin() const { return m_coinBar ? m_coinBar->m_currentCoins : 0; }
const std::string& MainScene::chestLabel() const {
    eng::Text* t = LabelOf(Child(m_mainPanel, "button-chest"));
    return t ? t->text() : kNoText;
}
const std::string& MainScene::levelLabel() const { return m_textLevel ? m_textLevel->text() : kNoText; }

ENGINE_REGISTER(MainScene)
} // namespace game
