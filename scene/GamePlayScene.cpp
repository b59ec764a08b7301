/*
 * Runs the in-game HUD: Awake subscribes to the controllers' events, Start lays out the widgets by
 * play mode, and InitUI fills them for the level and calls GameController::ReadyPlay. After that,
 * events drive small handlers that update a widget together with its entry in hud, the record of
 * what is shown. Pickups try a HudFlyIns flight first, and the widget changes when it lands, or at
 * once if none starts. Flight and tween callbacks that touch this component hold an eng::Ref and
 * check it, as they may outlive it. Leaving goes through OnShowHome and SceneOut.
 */
#include "scene/GamePlayScene.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/HudFlyIns.h"
#include "scene/hud/HudWidgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include "bosses/base/ObjectBoss.h"
#include "core/SkinLook.h"
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "level/base/QuestList.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/LevelServices.h"
#include "play/hub/PlayConnections.h"
#include "play/hub/RunRecords.h"
#include "popups/PopupManager.h"

#include <cmath>

namespace game {
using run::Config;
using run::CurrentMode;


namespace {



// Without art the slots show their state by colour: earned, earned in the Ramadan set, empty.
const eng::Color kEarnedStar{1.0f, 0.82f, 0.4f, 1};
const eng::Color kRamadanStar{0.55f, 0.85f, 1.0f, 1};
const eng::Color kEmptySlot{0.45f, 0.45f, 0.5f, 1};

// The event mode shares the Ramadan look, so both get the smaller star slots and the blue earned
// colour.
bool IsRamadanStars(PlayMode m) { return m == PlayMode::Ramadan || m == PlayMode::RamadanEvent; }


// Null both for a missing object and for one at the root, so callers need a single check before
// switching the holder.
eng::GameObject* Parent(const eng::Ref<eng::GameObject>& go) {
    eng::GameObject* g = go.get();
    if (!g || !g->transform().parent()) return nullptr;
    return &g->transform().parent()->gameObject();
}

eng::Transform* Child(const eng::Ref<eng::GameObject>& go, std::string_view name) {
    eng::GameObject* g = go.get();
    return g ? g->transform().Find(name) : nullptr;
}

// A missing container counts as zero slots, which leaves the slot records empty and the loops over
// them without work.
int ChildCount(eng::Transform* t) { return t ? t->childCount() : 0; }

} // namespace

void GamePlayScene::DeclareFields(eng::FieldSet<GamePlayScene>& f) {
    ENGINE_FIELDS(f, m_avatar, m_coinUI, m_levelCoinText, m_textHeart, m_adsTokenText, m_progresHp, m_pointObject,
        m_objectTreasureKeys, m_bossPoint, m_bossTarget, m_keyTarget, m_effectKey, m_textKey, m_hiddenCutSceneUI,
        m_buttonIdleChest, m_buttonPause, m_boardScore, m_canShowScoreUI, m_questListUI, m_musicNormal, m_musicBoss,
        m_musicWinBoss, m_musicDezEzur);
}

// Subscribes here and not in Start, because Start calls GameController::Init and the handlers
// should be listening by then.
void GamePlayScene::Awake() {
    Instance = this;
    m_subs.Add(GameController::initUIEvent, this, &GamePlayScene::InitUI);
    m_subs.Add(GameController::levelLoadedEvent, this, &GamePlayScene::OnReady);
    m_subs.Add(GameController::updatePointEvent, this, &GamePlayScene::OnUpdatePoint);
    m_subs.Add(GameController::updateHealthEvent, this, &GamePlayScene::OnUpdateHealth);
    m_subs.Add(GameController::updateLevelCoinEvent, this, &GamePlayScene::OnUpdateLevelCoin);
    m_subs.Add(GameController::updateHeartEvent, this, &GamePlayScene::OnUpdateHeart);
    m_subs.Add(GameController::updateAdsTokenEvent, this, &GamePlayScene::OnUpdateAdsToken);
    m_subs.Add(GameController::updateTreasureKeyEvent, this, &GamePlayScene::OnUpdateTreasureKey);
    m_subs.Add(GameController::keyPickupEvent, this, &GamePlayScene::OnKeyPickup);
    m_subs.Add(GameController::buffHeartEvent, this, &GamePlayScene::OnBuffHeart);
    m_subs.Add(GameController::bossAppearEvent, this, &GamePlayScene::OnBossAppear);
    m_subs.Add(GameController::updateBossHpEvent, this, &GamePlayScene::OnUpdateBossHealth);
    m_subs.Add(GameController::activeDezEzurEvent, this, &GamePlayScene::OnPlayerActiveDezEzur);
    m_subs.Add(GameController::finishEvent, this, &GamePlayScene::OnFinish);
    m_subs.Add(GameController::activateUIGameSceneEvent, this, &GamePlayScene::ActivateUI);
    m_subs.Add(GameController::quitEvent, this, &GamePlayScene::OnShowHome);
    m_subs.Add(MainController::changeSkinEvent, this, &GamePlayScene::OnChangeSkin);
    m_subs.Add(MainController::readySceneEvent, this, &GamePlayScene::OnSceneReady);
    m_subs.Add(CutSceneController::transitionEvent, this, &GamePlayScene::OnCutScene);
    // The curtain's handlers go in their own list so the HUD's stay separate.
    LinkCurtain(m_curtainSubs);
}

void GamePlayScene::OnDestroy() {
    m_subs.Clear();
    m_curtainSubs.Clear();
    m_coinTextTween.Kill();
    bossBarTween_.Kill();
    bossBarSlide_.Kill();
    // A newer scene may have taken Instance in its own Awake before this one is destroyed, so it
    // is reset only if it still points here.
    if (Instance.get() == this) Instance.reset();
}

// With a threshold of 5, level 4 hides the buttons and level 5 shows them. A missing config counts
// as level 0.
bool GamePlayScene::ButtonsShownByProgress() const {
    ConfigLoader* cl = Config();
    return (cl ? cl->fakeMapLevel() : 0) >= RemoteConfig::levelShowButtonPause;
}

void GamePlayScene::Start() {
    if (eng::GameObject* pause = m_buttonPause.get())
        if (auto* button = pause->GetComponent<eng::Button>()) m_subs.Add(button->onClick, [this] { ShowPanelPauseOnclick(); });
    GameController::Init();
    PlayMode mode = CurrentMode();

    // The star area is off in the modes not listed here, Run, Fly and Premium among them.
    bool starArea = mode == PlayMode::Normal || mode == PlayMode::Ramadan || mode == PlayMode::RedBlue || mode == PlayMode::RamadanEvent;
    SetActive(m_pointObject, starArea);
    if (eng::GameObject* hearts = Parent(m_textHeart)) hearts->SetActive(mode != PlayMode::Run && mode != PlayMode::Fly);

    bool byProgress = ButtonsShownByProgress();
    SetActive(m_buttonIdleChest, RemoteConfig::showIdleChestIngame && byProgress);
    SetActive(m_buttonPause, byProgress);

    // The stored number restarts with its text, since OnUpdateLevelCoin counts on from
    // m_currentCoinDisplay.
    m_currentCoinDisplay = 0;
    ShowText(hud.levelCoinText, m_levelCoinText, "0");
    ShowText(hud.adsTokenText, m_adsTokenText, std::to_string(MainModel::totalAdsToken));

    hud.ramadanStars = IsRamadanStars(mode);
    int slots = ChildCount(Child(m_pointObject, "points"));
    // One entry per child of "points": 1 marks an empty slot, and UpdatePointProgres writes 0 for
    // an earned one. The size also bounds those later writes.
    hud.starSlotSprite.assign(static_cast<std::size_t>(slots), 1);
    float scale = hud.ramadanStars ? 0.7f : 1.5f;
    if (eng::Transform* points = Child(m_pointObject, "points"))
        for (eng::Transform* slot : points->children()) {
            slot->setLocalScale({scale, scale, 1});
            hud::SetTint(&slot->gameObject(), kEmptySlot);
        }
}

// Needs MainModel::gameInfo to be set already. m_maxPoint must be stored before a star is
// collected, because slot indices are counted from it, and ReadyPlay is called last, when the
// widgets are filled.
void GamePlayScene::InitUI(int maxPoint) {
    PlayMode mode = CurrentMode();
    const GameInfo& info = *MainModel::gameInfo;
    ConfigLoader* cl = Config();

    std::string levelPath;
    if (cl) {
        // An index outside the list gives an empty path instead of a read past the end: with 10
        // levels, 0 to 9 are valid and 10 returns empty.
        auto pathAt = [&](const auto& list) -> std::string {
            if (info.level < 0 || info.level >= static_cast<int>(list.size())) return {};
            return list[static_cast<std::size_t>(info.level)].level.levelPath;
        };
        switch (mode) {
        case PlayMode::Ramadan: levelPath = pathAt(cl->ramadanLevelList()); break;
        case PlayMode::RedBlue: levelPath = pathAt(cl->redBlueLevelList()); break;
        case PlayMode::Run: levelPath = pathAt(cl->runLevelList()); break;
        case PlayMode::Fly: levelPath = pathAt(cl->flyLevelList()); break;
        // Normal, RamadanEvent and other modes not named above look the level up as Normal;
        // Premium alone passes its own mode.
        default: {
            const LevelConfig* lc = cl->GetLevel(info.world, info.level, mode == PlayMode::Premium ? PlayMode::Premium : PlayMode::Normal);
            if (lc) levelPath = lc->levelPath;
        }
        }
    }
    m_isBossLevel = ConfigLoader::IsBossLevel(levelPath);

    if (mode != PlayMode::Fly) {
        if (cl) {
            std::string music = cl->GetBackgroundMusic(info.world, mode, m_musicNormal);
            // The chosen track replaces m_musicNormal itself, so later returns to it, after a boss
            // win or when OnPlayerActiveDezEzur ends, play this level's music. An empty answer
            // keeps the field's own track.
            if (!music.empty()) m_musicNormal = music;
        }
        PlayMusic(m_musicNormal);
    }

    if (m_isBossLevel) {
        const PictureName* boss = cl ? cl->FindBossAvatar(ConfigLoader::GetBossName(levelPath)) : nullptr;
        hud.bossAvatar = boss ? *boss : std::string();
        // The portrait takes its native size in every level.
        if (eng::GameObject* portrait = m_bossTarget.get())
            if (auto* image = portrait->GetComponent<eng::Image>()) image->SetNativeSize();
        // The bosses must be in the scene by now: OnUpdateBossHealth works from this list alone
        // and returns at once when it is empty.
        m_bosses.clear();
        for (ObjectBoss* b : eng::Scene::FindObjectsOfType<ObjectBoss>()) m_bosses.emplace_back(b);
    }

    m_maxPoint = maxPoint;
    ShowBossBarValue(1);

    SetActive(m_keyTarget, false);
    SetActive(m_effectKey, false);
    SetActive(m_textKey, false);

    SetActive(m_boardScore, m_canShowScoreUI);
    if (ScoreUI* board = ScoreBoard()) board->Initialized(m_canShowScoreUI);

    const PictureName* avatar = cl ? cl->config.GetPlayerAvatar(MainModel::currentSkin(), mode, true) : nullptr;
    hud.avatar = avatar ? *avatar : std::string();
    ShowAvatarSkin(MainModel::currentSkin());
    // The two-ball portrait keeps its place: this HUD anchors the portrait at its holder's corner,
    // so an anchored (0, 0) put it half off the screen.

    GameController::ReadyPlay();
}

void GamePlayScene::OnReady() {
    if (eng::GameObject* keys = m_objectTreasureKeys.get()) {
        // Running tweens are killed before the alpha is written, or a fade still in progress would
        // overwrite the 0.
        eng::Tweens::Kill(keys);
        if (auto* group = keys->GetComponent<eng::CanvasGroup>()) {
            eng::Tweens::Kill(group);
            group->setAlpha(0);
        }
    }
    hud.treasureKeysAlpha = 0;
    m_questList = eng::Scene::FindObjectOfType<QuestList>();
    if (QuestListUI* ui = m_questListUI.get()) ui->Init(m_questList.get());
}

HudFlyIns* GamePlayScene::FlyIns() const { return gameObject().GetComponent<HudFlyIns>(); }

void GamePlayScene::OnUpdatePoint(int remainPoint, OptVec3 itemPos, int direction) {
    // Stars fill from slot 0: with m_maxPoint 3, remainPoint 2 gives 3 - 2 - 1 = 0 and remainPoint
    // 0 gives slot 2. With nothing collected, remainPoint 3 gives -1 and returns.
    int slot = m_maxPoint - remainPoint - 1;
    if (slot < 0 || slot > 2) return;  // more stars than slots: neither a flight nor a slot
    // A collected star fills its slot when its flight arrives.
    eng::Ref<GamePlayScene> self(this);
    HudFlyIns* fly = FlyIns();
    if (itemPos && fly &&
        fly->FlyStar(slot, *itemPos, direction, hud.ramadanStars ? kRamadanStar : kEarnedStar, [self, remainPoint] {
            if (GamePlayScene* s = self.get()) s->UpdatePointProgres(remainPoint);
        }))
        return;
    // Reached when there is no position, no HudFlyIns or no flight was started; the slot then
    // fills at once.
    UpdatePointProgres(remainPoint);
}

// Takes remainPoint and derives the index again, so a landing flight and a direct call go the same
// way. The record and the widget are bounded separately: the record is still updated when the
// widget has no such child.
void GamePlayScene::UpdatePointProgres(int remainPoint) {
    int index = m_maxPoint - remainPoint - 1;
    if (index < 0 || index > 2 || index >= static_cast<int>(hud.starSlotSprite.size())) return;
    hud.starSlotSprite[static_cast<std::size_t>(index)] = 0;
    if (eng::Transform* points = Child(m_pointObject, "points"); points && index < points->childCount())
        hud::SetTint(&points->GetChild(index)->gameObject(), hud.ramadanStars ? kRamadanStar : kEarnedStar);
}

// The argument is how many icons stay in colour: with 3 icons and point 2, icon 2 alone turns
// grey. 0 greys them all, and a value above the icon count greys none.
void GamePlayScene::OnUpdateHealth(int point) {
    int icons = m_progresHp ? m_progresHp->transform().childCount() : 0;
    hud.healthIconGray.assign(static_cast<std::size_t>(icons), false);
    for (int i = 0; i < icons; ++i) {
        bool gray = i >= point;
        hud.healthIconGray[static_cast<std::size_t>(i)] = gray;
        hud::SetTint(&m_progresHp->transform().GetChild(i)->gameObject(), gray ? eng::Color{0.5f, 0.5f, 0.5f, 1} : eng::Color::White());
    }
}

void GamePlayScene::OnUpdateLevelCoin() {
    // Each level coin counts for 5 on the display, so levelCoin 4 gives a target of 20. The old
    // tween is killed and the new one starts from the number on screen: a fifth coin picked up
    // while the text reads 12 counts from 12 to 25.
    int target = (MainModel::gameInfo ? MainModel::gameInfo->levelCoin : 0) * 5;
    m_coinTextTween.Kill();
    eng::Ref<GamePlayScene> self(this);
    m_coinTextTween = eng::Tweens::Float(static_cast<float>(m_currentCoinDisplay), static_cast<float>(target), 0.5f, [self](float v) {
        if (GamePlayScene* s = self.get()) {
            // Stored on each step and not just at the end, because the next pickup uses it as its
            // starting number.
            s->m_currentCoinDisplay = static_cast<int>(std::lround(v));
            s->ShowText(s->hud.levelCoinText, s->m_levelCoinText, std::to_string(s->m_currentCoinDisplay));
        }
    });
    m_coinTextTween.SetTarget(this);
}

// The count passed with the event is captured for the flight, so the text keeps its old number
// until the heart lands.
void GamePlayScene::OnUpdateHeart(int value, OptVec3 itemPos) {
    eng::Ref<GamePlayScene> self(this);
    HudFlyIns* fly = FlyIns();
    if (itemPos && fly && fly->FlyHeart(*itemPos, [self, value] {
            if (GamePlayScene* s = self.get()) s->ShowText(s->hud.heartText, s->m_textHeart, std::to_string(value));
        }))
        return;
    ShowText(hud.heartText, m_textHeart, std::to_string(value));
}

void GamePlayScene::OnUpdateAdsToken(eng::Vec3 itemPos) {
    eng::Ref<GamePlayScene> self(this);
    // The total is read when this runs, not when the token was picked up, so two tokens in flight
    // each show the latest total on landing.
    auto show = [self] {
        if (GamePlayScene* s = self.get()) s->ShowText(s->hud.adsTokenText, s->m_adsTokenText, std::to_string(MainModel::totalAdsToken));
    };
    HudFlyIns* fly = FlyIns();
    if (fly && fly->FlyToken(itemPos, show)) return;
    show();
}

void GamePlayScene::ShowKeySlot(int index, bool held) {
    eng::Transform* keys = Child(m_objectTreasureKeys, "keys");
    // An index outside the record or the widget's children is ignored, so a flight that lands
    // after the slots were resized writes nothing out of range. In the record 0 means held and 1
    // empty.
    if (index < 0 || index >= static_cast<int>(hud.keySlotSprite.size()) || !keys || index >= keys->childCount()) return;
    hud.keySlotSprite[static_cast<std::size_t>(index)] = held ? 0 : 1;
    hud::SetTint(&keys->GetChild(index)->gameObject(), held ? kEarnedStar : kEmptySlot);
}

void GamePlayScene::OnKeyPickup(int carried) {
    // 2 carried keys show as "x2"; with none, the text is emptied as well as hidden.
    const bool any = carried > 0;
    SetActive(m_keyTarget, any);
    SetActive(m_textKey, any);
    ShowText(hud.doorKeysText, m_textKey, any ? "x" + std::to_string(carried) : std::string());
}

void GamePlayScene::OnUpdateTreasureKey(int value, OptVec3 itemPos, int direction) {
    int slots = ChildCount(Child(m_objectTreasureKeys, "keys"));
    hud.keySlotSprite.assign(static_cast<std::size_t>(slots), 1);
    int last = -1;
    // With 3 slots and value 2, slots 0 and 1 are held and last ends as 1. Value 0 leaves last at
    // -1, and a value above 3 fills all three with last at 2.
    for (int i = 0; i < slots; ++i) {
        ShowKeySlot(i, i < value);
        if (i < value) last = i;
    }
    if (!itemPos || last < 0) return;
    // The picked-up key's slot stays empty until the key flies into it.
    HudFlyIns* fly = FlyIns();
    if (!fly) return;
    eng::Ref<GamePlayScene> self(this);
    // The slot is emptied again only once a flight has started; without one, the loop above has
    // already drawn the final state.
    if (fly->FlyKey(last, *itemPos, direction, [self, last] {
            if (GamePlayScene* s = self.get()) s->ShowKeySlot(last, true);
        }))
        ShowKeySlot(last, false);
}

void GamePlayScene::OnBuffHeart(eng::Vec2 savePoint) {
    // A new event replaces a revival that is still waiting, so the two do not both reach
    // DoRevival.
    StopRoutine(revival_);
    revival_ = StartRoutine(IRevivalHeart(MainModel::freeLiveIngame > 0, savePoint));
}

eng::Routine GamePlayScene::IRevivalHeart(bool freeLife, eng::Vec2 savePoint) {
    if (!freeLife) {
        // The heart appears at the portrait (0.5 s) and flies to the save point (0.8 s).
        co_await eng::Wait::Seconds(1.0f);
        // Shared with the landing callback because the routine may be stopped while the heart is
        // in flight; a plain local would then be written after its frame was gone.
        auto arrived = std::make_shared<bool>(false);
        HudFlyIns* fly = FlyIns();
        if (fly && fly->FlyRevivalHeart(savePoint, [arrived] { *arrived = true; })) {
            // A condition owning a pointer is built on its own line (the compiler's co_await fault).
            eng::Wait::Until landed([arrived] { return *arrived; });
            co_await landed;
        } else {
            // Takes the time of the missing flight, 0.5 s to appear plus 0.8 s to fly. With the
            // wait above, the revival comes after 2.3 s.
            co_await eng::Wait::Seconds(1.3f);
        }
    }
    // A free life skips the waits and comes straight here. The text is written after DoRevival so
    // that it shows the heart count that call leaves behind.
    GameController::DoRevival();
    ShowText(hud.heartText, m_textHeart, std::to_string(MainModel::totalHeart));
}

void GamePlayScene::ShowText(std::string& shown, const eng::Ref<eng::GameObject>& widget, std::string text) {
    // The widget is set before the text is moved into the record; the other way round it would be
    // given a moved-from string.
    hud::SetText(widget, text);
    shown = std::move(text);
}

// The record follows each tween step, so the next health change starts from the value on screen,
// and ActivateUI can tell how empty the bar is.
void GamePlayScene::ShowBossBarValue(float v) {
    hud.bossBarValue = v;
    hud::SetSlider(m_bossPoint, v);
}

void GamePlayScene::ShowBossBarY(float y) {
    hud.bossBarY = y;
    hud::SetAnchored(m_bossPoint, std::nullopt, y);
}

void GamePlayScene::PlayMusic(const std::string& clip) {
    hud.music = clip;
    LevelAudio::PlayMusic(clip, true);
}

void GamePlayScene::OnBossAppear() {
    ConfigLoader* cl = Config();
    PlayMusic(cl ? cl->GetBossMusicByMode(CurrentMode(), m_musicBoss) : m_musicBoss);
    // An earlier HideBossBar may have switched the holder off, so it is switched on before the
    // slide. The bar is then put at its hidden height at once, without waiting for the tween's
    // first step.
    if (eng::GameObject* holder = Parent(m_bossPoint)) holder->SetActive(true);
    bossBarSlide_.Kill();
    ShowBossBarY(kBossBarHiddenY);
    eng::Ref<GamePlayScene> self(this);
    bossBarSlide_ = eng::Tweens::Float(kBossBarHiddenY, 0, 0.5f, [self](float y) {
        if (GamePlayScene* s = self.get()) s->ShowBossBarY(y);
    });
    bossBarSlide_.SetTarget(this);
}

void GamePlayScene::HideBossBar(float delay) {
    bossBarSlide_.Kill();
    eng::Ref<GamePlayScene> self(this);
    // Starts from the height now shown and not from 0, so a bar caught halfway through its entry
    // leaves from there without a jump.
    bossBarSlide_ = eng::Tweens::Float(hud.bossBarY, kBossBarHiddenY, 0.5f, [self](float y) {
        if (GamePlayScene* s = self.get()) s->ShowBossBarY(y);
    });
    // The slide alone leaves the bar over the counters at the top: once it is up, the holder goes.
    bossBarSlide_.SetDelay(delay).SetTarget(this).OnComplete([self] {
        if (GamePlayScene* s = self.get())
            if (eng::GameObject* holder = Parent(s->m_bossPoint)) holder->SetActive(false);
    });
}

void GamePlayScene::OnUpdateBossHealth(int max, int hp) {
    (void)max;
    (void)hp;
    // The event's own numbers are not used, since several bosses can share the bar: 30 of 100 and
    // 50 of 100 give 80 / 200 = 0.4. Destroyed bosses drop out of both sums, and a maximum of 0
    // gives 0 instead of a division by zero.
    if (m_bosses.empty()) return;
    int current = 0, maximum = 0;
    for (const auto& ref : m_bosses)
        if (ObjectBoss* b = ref.get()) {
            current += b->m_currentHp;
            maximum += b->health;
        }
    float target = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    bossBarTween_.Kill();
    eng::Ref<GamePlayScene> self(this);
    // Decided now and carried into the completion callback. A beaten boss's bar drains for 0.5 s,
    // waits 0.5 s and slides for 0.5 s before its holder goes off.
    bool beaten = current <= 0;
    bossBarTween_ = eng::Tweens::Float(hud.bossBarValue, target, 0.5f, [self](float v) {
        if (GamePlayScene* s = self.get()) s->ShowBossBarValue(v);
    });
    bossBarTween_.SetTarget(this).OnComplete([self, beaten] {
        if (GamePlayScene* s = self.get(); s && beaten) s->HideBossBar(0.5f);
    });
    if (beaten && !hud.bossAvatar.empty()) {
        // PlayMusic would pass true as the second argument; the win track needs false, so the
        // record is written by hand here.
        hud.music = m_musicWinBoss;
        LevelAudio::PlayMusic(m_musicWinBoss, false);
        StopRoutine(musicBack_);
        // The pointer goes in as a parameter because a coroutine keeps its parameters in its own
        // frame. A capture would live in the temporary lambda, which is gone by the time the wait
        // ends.
        musicBack_ = StartRoutine([](GamePlayScene* s) -> eng::Routine {
            co_await eng::Wait::Seconds(4.5f);
            s->PlayMusic(s->m_musicNormal);
        }(this));
    }
}

void GamePlayScene::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    PlayMusic(isActive ? m_musicDezEzur : m_musicNormal);
}

void GamePlayScene::OnFinish(eng::Vec2, eng::Vec2) {
    if (ScoreUI* board = ScoreBoard()) board->StopTime();
    // The history is updated only when both records exist; a finish without either just stops the
    // clock.
    if (MainModel::historyLevel && MainModel::leaderboardScore)
        GameController::UpdateHistoryScore(MainModel::historyLevel->level, MainModel::leaderboardScore->TotalScore());
}

ScoreUI* GamePlayScene::ScoreBoard() const {
    eng::GameObject* go = m_boardScore.get();
    return go ? go->GetComponent<ScoreUI>() : nullptr;
}

void GamePlayScene::OnCutScene(bool, float, bool finish) {
    if (finish) return;  // the HUD comes back through ActivateUI
    // An unset idleChestClaiming counts as not claiming. During a claim the chest button is left
    // as it is, both here and in ActivateUI.
    bool claiming = idleChestClaiming && idleChestClaiming();
    for (const auto& ref : m_hiddenCutSceneUI) {
        if (claiming && ref.get() == m_buttonIdleChest.get()) continue;
        SetActive(ref, false);
    }
}

void GamePlayScene::ActivateUI(bool toActive) {
    bool claiming = idleChestClaiming && idleChestClaiming();
    // Showing is conditional for some entries: the chest and pause buttons keep to the rules used
    // in Start and the score board to m_canShowScoreUI, so these three do not reappear in a level
    // that had them off.
    bool byProgress = ButtonsShownByProgress();
    eng::GameObject* bossHolder = Parent(m_bossPoint);
    for (const auto& ref : m_hiddenCutSceneUI) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        if (go == m_buttonIdleChest.get()) {
            if (!claiming) go->SetActive(toActive && RemoteConfig::showIdleChestIngame && byProgress);
        } else if (go == m_boardScore.get()) {
            if (m_canShowScoreUI) go->SetActive(toActive);
        } else if (go == m_buttonPause.get()) {
            go->SetActive(toActive && byProgress);
        } else if (bossHolder && go == bossHolder) {
            if (toActive && hud.bossBarValue < 0.1f) HideBossBar(0.5f);  // a beaten boss's bar stays away
            else go->SetActive(toActive);
        } else {
            go->SetActive(toActive);
        }
    }
}

void GamePlayScene::OnChangeSkin(std::string, std::string skin) {
    ConfigLoader* cl = Config();
    const PictureName* avatar = cl ? cl->config.GetPlayerAvatar(skin, CurrentMode(), false) : nullptr;
    hud.avatar = avatar ? *avatar : std::string();
    ShowAvatarSkin(skin);
}

void GamePlayScene::ShowAvatarSkin(const std::string& skin) {
    // The portrait has no pictures here: it wears the colour of the skin's look on the ball.
    eng::GameObject* go = m_avatar.get();
    auto* img = go ? go->GetComponent<eng::Image>() : nullptr;
    if (!img) return;
    // A skin without a fill colour leaves the portrait in the colour it already had.
    if (auto fill = SkinLook::FillColor(skin)) img->setColor(*fill);
}

void GamePlayScene::OnSceneReady(SceneType type) {
    if (type == SceneType::Game) GameController::Ready();
}

void GamePlayScene::ShowPanelPauseOnclick() {
    LevelAudio::PlaySound("click");
    MainController::OpenPopup(PopupType::Pause, true);
}

// ---- Exit.

void GamePlayScene::OnShowHome(QuitGameReason reason, bool force) {
    // The first request wins: an unforced Back after Fail is dropped, while a forced Restart still
    // runs SceneOut again.
    if (force || !m_stop) SceneOut(reason, force);
    m_stop = true;
}

void GamePlayScene::SceneOut(QuitGameReason reason, bool force) {
    GameController::StopPlayer(false);
    // The run's clock stands from its exit on: a restart's fresh run record must not hear this
    // run's next second (it starts from its own full time).
    if (ScoreUI* board = ScoreBoard()) board->StopTime();
    // Worked out before the transition and captured by value, so the code behind the curtain does
    // not depend on what the mode is by then.
    bool showInterMode = CurrentMode() == PlayMode::Run || CurrentMode() == PlayMode::Fly;
    // Runs behind the closed curtain; the content may be gone by the time an ad returns, so
    // nothing here touches this component.
    MainController::DoSceneTrasition(false, [reason, force, showInterMode] {
        auto home = [] { MainController::OpenScene(SceneType::Home); };
        switch (reason) {
        case QuitGameReason::Back:
            MainModel::levelFreeLive = -1;
            // The scene opens from the ad's callback, whether or not an ad was shown; the tracking
            // call is made only if one was.
            LevelAds::ShowInterstitial(INTERSTITIAL_BACK_HOME, [home](bool shown) {
                home();
                if (shown) LevelTracking::Call(LevelTracking::showInterstitialBackHome);
            });
            break;
        case QuitGameReason::Fail:
            MainModel::levelFreeLive = -1;
            // With showIntersNextLevel on, a loss goes home with no ad at this point; Win follows
            // the same rule.
            if (RemoteConfig::showIntersNextLevel) {
                home();
                break;
            }
            LevelAds::ShowLoseInterstitial(INTERSTITIAL_FAIL_LEVEL, [home](bool shown) {
                home();
                if (shown) LevelTracking::Call(LevelTracking::showInterstitial, std::string(INTERSTITIAL_FAIL_LEVEL));
            });
            break;
        case QuitGameReason::Win: {
            MainModel::levelFreeLive = -1;
            // Skin index 0 counts as rescued, a negative one does not. A rescued skin, a waiting
            // daily reward or showIntersNextLevel is each enough to skip the win ad.
            bool rescued = MainModel::levelResult && MainModel::levelResult->skin >= 0;
            if (rescued || PopupDailyReward::hasDailyReward() || RemoteConfig::showIntersNextLevel) {
                home();
                break;
            }
            LevelAds::ShowInterstitial(INTERSTITIAL_WIN_LEVEL, [home](bool shown) {
                home();
                if (shown) LevelTracking::Call(LevelTracking::showInterstitial, std::string(INTERSTITIAL_WIN_LEVEL));
            });
            break;
        }
        case QuitGameReason::Restart: {
            // A replay in Run or Fly restarts without an ad unless showInterPlayRun is on. The
            // replay flag is cleared here, so it covers one restart and must be set again for
            // another.
            if (showInterMode && MainModel::isReplayMode && !RemoteConfig::showInterPlayRun) {
                MainController::OpenScene(SceneType::Game);
                MainModel::levelFreeLive = -1;
                MainModel::isReplayMode = false;
                break;
            }
            // A forced restart uses the pause placement and an unforced one the dead placement;
            // the same name goes to the tracking call.
            std::string placement = force ? INTERSTITIAL_RESTART_LEVEL_PAUSE : INTERSTITIAL_RESTART_LEVEL_DEAD;
            LevelAds::ShowInterstitial(placement, [placement](bool shown) {
                MainController::OpenScene(SceneType::Game);
                MainModel::levelFreeLive = -1;
                // The scene change and the counter reset are already done for both outcomes; what
                // follows is tracking alone, which needs a shown ad and a gameInfo.
                if (!shown || !MainModel::gameInfo) return;
                const GameInfo& info = *MainModel::gameInfo;
                ConfigLoader* cl = Config();
                LevelTracking::Call(LevelTracking::showInterstitialRestart, placement, info.playMode,
                                    cl ? cl->GetFakeLevelIndex(info.level, info.world) : 0);
            });
            break;
        }
        case QuitGameReason::Skip:
            // Skipping opens the game scene directly, with no ad, and resets levelFreeLive to -1
            // as the other reasons do.
            MainModel::levelFreeLive = -1;
            MainController::OpenScene(SceneType::Game);
            break;
        }
    });
}

ENGINE_REGISTER(GamePlayScene)
} // namespace game
