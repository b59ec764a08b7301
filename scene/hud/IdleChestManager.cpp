/*
 * Runs a timed reward chest through a repeating cycle: count down, become clickable, pay, hide,
 * show the next chest. The timer and the position in the sequence live in PrefStore, so the wall
 * clock decides whether a chest is ready and the routine on screen is just its display. A click
 * plays the open animation, whose completion pays the reward; two seconds later the chest hides
 * and ShowNextChest restarts the cycle. ChestDone must have moved the index on by then, since the
 * next skin and countdown are read from it. Cutscene transitions can park the chest between hiding
 * and showing.
 */
#include "scene/hud/IdleChestManager.h"

#include "core/SavedClock.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "scene/GamePlayScene.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <fmt/format.h>

namespace game {


using eng::PrefStore;

namespace {

// A stored decimal double; a value that does not parse counts as missing.
std::optional<double> ReadDouble(const char* key) {
    if (!PrefStore::HasKey(key)) return std::nullopt;
    std::string text = PrefStore::GetString(key);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod accepts "nan" and "inf" and turns an overflow into infinity, so the finite check is
    // needed as well; a NaN start time would make every later comparison with the remaining time
    // false.
    if (text.empty() || end == text.c_str() || !std::isfinite(v)) {
        eng::Log::Warning("idle chest: unreadable {} '{}', starting the countdown again", key, text);
        return std::nullopt;
    }
    return v;
}

// fmt writes the shortest text that reads back as the same double, so a timer saved and loaded
// many times does not drift.
std::string Decimal(double v) { return fmt::format("{}", v); }

} // namespace

void IdleChestManager::DeclareFields(eng::FieldSet<IdleChestManager>& f) {
    ENGINE_FIELDS(f, m_chestConditions, m_chestReward, m_chestSkeleton, m_timerText, m_button, m_coinHeartDisplay,
        m_rewardIcons, m_itemHeart, m_avatar, m_coinCompleteHolder, m_coinLevelStartPos, m_coinCompleteFinishPos,
        m_skinRewardEffect, m_audioCollectCoin, m_audioRainCoin, m_moveChestEase);
}

void IdleChestManager::Awake() {
    m_inCutscene = false;
    m_currentChestIndex = PrefStore::GetInt(kIndexKey, 0);
    // A damaged index (a shorter sequence than before, a negative value) starts the sequence over.
    if (m_currentChestIndex < 0 || m_currentChestIndex >= static_cast<int>(m_chestConditions.size())) {
        // An empty condition list also lands here with index 0, which is the normal first value,
        // so that case resets without a warning.
        if (m_currentChestIndex != 0) eng::Log::Warning("idle chest: index {} outside the sequence, back to 0", m_currentChestIndex);
        m_currentChestIndex = 0;
    }
    // The scene holds this function beyond the chest's own life, so it captures a Ref and answers
    // false once the chest is gone.
    GamePlayScene::idleChestClaiming = [self = eng::Ref<IdleChestManager>(this)] {
        IdleChestManager* c = self.get();
        return c && c->m_claiming;
    };
    // The latest chest to wake owns the scene's question; OnDestroy compares against this before
    // clearing it.
    current_ = this;
}

void IdleChestManager::Start() {
    StartCountDown();
    // Skins are named from 1 while the index counts from 0: index 0 wears skin "1".
    hud::DressSkin(m_chestSkeleton.get(), std::to_string(m_currentChestIndex + 1));
    // The side is settled once here and later also picks the half the coins scatter into and the
    // left or right show and hide animations.
    m_onRightSide = !RemoteConfig::showX4ExtendRight;
    auto place = [this](eng::GameObject* go) {
        if (!go) return;
        if (auto* rt = go->GetComponent<eng::RectTransform>()) {
            // Both anchors go to the same corner, so the rectangle keeps its size and the position
            // below is an offset from that corner.
            eng::Vec2 anchor = m_onRightSide ? eng::Vec2{1, 1} : eng::Vec2{0, 1};
            rt->setAnchorMin(anchor);
            rt->setAnchorMax(anchor);
            rt->setAnchoredPosition(m_onRightSide ? eng::Vec2{-130, -280} : eng::Vec2{130, -320});
        }
    };
    place(&gameObject());
    // The coin holder gets the same corner and offset as the chest, so the coins scatter around
    // it.
    place(m_coinCompleteHolder.get());
    m_subs.Add(CutSceneController::transitionEvent, [this](bool f, float d, bool fin) { OnTransition(f, d, fin); });
    m_subs.Add(GameController::activateUIGameSceneEvent, [this](bool a) { OnActivateUI(a); });
    if (eng::Button* b = m_button.get()) m_subs.Add(b->onClick, [this] { OnChestClick(); });
}

void IdleChestManager::OnDestroy() {
    m_subs.Clear();
    // The icons are children of the coin holder, not of this object, so they are destroyed here
    // explicitly; those that already finished their flight read as null.
    for (auto& c : coins_)
        if (eng::GameObject* g = c.get()) eng::Destroy(g);
    coins_.clear();
    // A new content's chest may already have taken over the HUD's question.
    if (current_.get() == this) {
        GamePlayScene::idleChestClaiming = nullptr;
        current_.reset();
    }
}

// Missing keys read as a timer that starts now with the current chest's full length. So right
// after ChestDone deletes them, the next chest reports its whole wait and is not ready. ICountDown
// asks for the repair because it writes the values back; the plain reads leave them as stored.
void IdleChestManager::ReadTimer(double& start, double& length, bool repair) {
    double now = eng::WallClock::NowUnix();
    int idx = m_currentChestIndex;
    double def = idx < static_cast<int>(m_chestConditions.size()) ? m_chestConditions[idx] : 0;
    start = ReadDouble(kStartTimeKey).value_or(now);
    length = ReadDouble(kCountdownKey).value_or(def);
    if (!repair) return;
    // Held to the real clock and to the longest chest; the caller stores the sound values back.
    double longest = def;
    for (double c : m_chestConditions) longest = std::max(longest, c);
    if (PrefStore::HasKey(kStartTimeKey)) start = SavedClock::Start("the idle chest", start, now);
    if (PrefStore::HasKey(kCountdownKey) && longest > 0) length = SavedClock::Length("the idle chest", length, def, longest);
}

// With start 1000 and length 60, a clock of 1045 gives 15 and 1061 gives -1. At exactly 1060 the
// result is 0, which ready() still counts as waiting.
double IdleChestManager::RemainingSeconds() {
    double start = 0, length = 0;
    ReadTimer(start, length);
    return length - (eng::WallClock::NowUnix() - start);
}

void IdleChestManager::StartCountDown() {
    // Stops the previous countdown first, otherwise two routines would write the timer text and
    // switch the button in turn.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(ICountDown());
}

eng::Routine IdleChestManager::ICountDown() {
    hud::Show(m_timerText.get(), true);
    hud::PlayAnim(m_chestSkeleton.get(), "idle", true);
    double start = 0, length = 0;
    ReadTimer(start, length, true);
    // A timer that did not exist starts now with this chest's length.
    PrefStore::SetString(kStartTimeKey, Decimal(start));
    // Both values are stored even when nothing was missing, so repaired ones replace the old and a
    // restart resumes the same countdown.
    PrefStore::SetString(kCountdownKey, Decimal(length));
    PrefStore::Save();
    double remaining = length - (eng::WallClock::NowUnix() - start);
    if (eng::Button* b = m_button.get()) b->setInteractable(false);
    while (remaining > 0) {
        // A damaged saved length may be far beyond an int; the timer shows minutes and seconds.
        int s = static_cast<int>(std::min(remaining, static_cast<double>(std::numeric_limits<int>::max())));
        // 125 seconds shows as "02:05".
        timerText = fmt::format("{:02}:{:02}", (s / 60) % 60, s % 60);
        hud::SetAnyText(m_timerText.get(), timerText);
        co_await eng::Wait::Seconds(1.0f);
        // The display steps down by one per wait and does not read the clock again; OnChestClick
        // checks the real time itself.
        remaining -= 1;
    }
    if (eng::Button* b = m_button.get()) b->setInteractable(true);
    hud::PlayAnim(m_chestSkeleton.get(), "ready", true);
    timerText = "Ready";
    hud::SetAnyText(m_timerText.get(), timerText);
}

void IdleChestManager::OnChestClick() {
    // m_claiming stays set from here until HideChestComplete, so further clicks during the
    // opening, payment and hiding do nothing.
    if (m_claiming || !ready()) return;
    m_claiming = true;
    StopRoutine(countdown_);
    if (eng::Button* b = m_button.get()) b->setInteractable(false);
    TrackingManager::ImpressionIdleChestIngame(m_currentChestIndex);
    hud::Show(m_timerText.get(), false);
    eng::Ref<IdleChestManager> self = this;
    // PlayAnim runs the callback at once when the skeleton lacks "open", so the reward is paid
    // even without the clip.
    hud::PlayAnim(m_chestSkeleton.get(), "open", false, [self] {
        IdleChestManager* c = self.get();
        if (!c) return;
        c->PayReward();
        // The delay covers the payment: ten coins take 0.3 + 9 x 0.1 + 0.2 = 1.4 seconds to reach
        // ChestDone, and the heart 0.1 + 0.8 + 0.5 = 1.4. A longer payment would let the next
        // chest appear before the index has moved on.
        eng::Tweens::DelayedCall(2.0f, [self] {
            if (IdleChestManager* c2 = self.get()) c2->HideChest();
        }, false).SetTarget(&c->gameObject());
    });
}

void IdleChestManager::PayReward() {
    if (m_currentChestIndex >= static_cast<int>(m_chestReward.size())) {
        eng::Log::Warning("idle chest: no reward authored for chest {}", m_currentChestIndex);
        // A chest without a reward entry still counts as done, so the sequence goes on instead of
        // stopping at it.
        ChestDone();
        return;
    }
    const IdleChestReward& r = m_chestReward[m_currentChestIndex];
    switch (r.rewardType) {
    case IdleRewardType::Coin: PayCoins(r.value); break;
    case IdleRewardType::Heart: PayHeart(r.value); break;
    case IdleRewardType::Skin: PaySkin(); break;
    }
}

void IdleChestManager::ShowAmount(int value, int icon) {
    eng::GameObject* display = m_coinHeartDisplay.get();
    if (!display) return;
    display->SetActive(true);
    if (eng::Transform* t = display->transform().Find("text"))
        hud::SetAnyText(&t->gameObject(), "+" + std::to_string(value));
    if (eng::Transform* i = display->transform().Find("icon")) {
        i->gameObject().SetActive(true);
        // An index outside the authored list leaves the icon's colour as it was.
        if (icon >= 0 && icon < static_cast<int>(m_rewardIcons.size()))
            if (auto* img = i->gameObject().GetComponent<eng::Image>()) img->setColor(m_rewardIcons[static_cast<std::size_t>(icon)]);
    }
    // The previous reward left the display raised to y = 100 at full size, so position and scale
    // are reset before it grows and rises again.
    hud::SetAnchored(m_coinHeartDisplay, 0.0f, 0.0f);
    display->transform().setLocalScale({0, 0, 0});
    eng::DOScale(display->transform(), 1.0f, 0.5f).SetEase(eng::Ease::OutBack).SetTarget(display);
    if (auto* rt = display->GetComponent<eng::RectTransform>())
        eng::Tweens::To([rt] { return rt->anchoredPosition().y; },
                        [rt](float y) { rt->setAnchoredPosition({rt->anchoredPosition().x, y}); }, 100.0f, 0.5f)
            .SetTarget(display);
}

void IdleChestManager::PayCoins(int value) {
    ShowAmount(value, 1);
    LevelAudio::PlaySound(m_audioRainCoin);
    eng::GameObject* holder = m_coinCompleteHolder.get();
    eng::Transform* tpl = holder ? holder->transform().Find("coin") : nullptr;
    // The cap limits the icons, not the payment: a reward of 250 shows 10 icons and credits 250.
    int n = std::min(value, kMaxRewardCoins);
    eng::Vec2 size{0, 0};
    if (holder)
        if (auto* rt = holder->GetComponent<eng::RectTransform>()) size = rt->rect().size();
    eng::Vec3 start = m_coinLevelStartPos.get() ? m_coinLevelStartPos->transform().position() : transform().position();
    eng::Vec3 finish = m_coinCompleteFinishPos.get() ? m_coinCompleteFinishPos->transform().position() : start;
    coins_.clear();
    // Without a holder or a "coin" child no icon is made, but the routine below still runs and
    // pays.
    for (int i = 0; tpl && i < n; ++i) {
        eng::GameObject* coin = eng::Templates::Clone(&tpl->gameObject(), {.parent = &holder->transform()});
        if (!coin) continue;
        coin->SetActive(true);
        coin->transform().setPosition(start);
        // The coins spread into the half that faces away from the chest's screen edge: on the
        // right side a holder 200 wide gives x from -100 to 0, on the left 0 to 100.
        float x = m_onRightSide ? eng::Random::Range(-size.x / 2, 0.0f) : eng::Random::Range(0.0f, size.x / 2);
        float y = eng::Random::Range(-size.y / 2, size.y / 2);
        eng::DOLocalMove(coin->transform(), {x, y, 0}, 0.3f).SetTarget(coin);
        coins_.push_back(coin);
    }
    StopRoutine(pay_);
    pay_ = StartRoutine(ICoinFlight(value, finish));
}

eng::Routine IdleChestManager::ICoinFlight(int value, eng::Vec3 finish) {
    // Matches the 0.3 seconds of the scatter move, so the coins have settled before they leave.
    co_await eng::Wait::Seconds(0.3f);
    std::string sound = m_audioCollectCoin;
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        if (i > 0) co_await eng::Wait::Seconds(0.1f);
        // A coin may have been destroyed during the waits, so it is looked up again here and in
        // the callbacks, which hold a Ref and their own copy of the sound name.
        eng::Ref<eng::GameObject> coin = coins_[i];
        eng::GameObject* c = coin.get();
        if (!c) continue;
        eng::Vec3 p = c->transform().position();
        // The middle point bends the path: a coin at (5, 2) passes through (4, 3) on its way to
        // the counter.
        eng::DOPath(c->transform(), {p, p + eng::Vec3{-1, 1, 0}, finish}, 1.0f, eng::PathType::CatmullRom)
            .SetEase(eng::Ease::InCubic)
            .SetTarget(c)
            .OnComplete([coin, sound] {
                eng::GameObject* g = coin.get();
                if (!g) return;
                LevelAudio::PlaySound(sound);
                // On arrival the coin swells and fades over the same half second, and the end of
                // the swelling destroys it.
                eng::DOScale(g->transform(), 3.0f, 0.5f).SetTarget(g).OnComplete([coin] {
                    if (eng::GameObject* d = coin.get()) eng::Destroy(d);
                });
                hud::FadeGraphics(*g, 0, 0.5f);
            });
    }
    co_await eng::Wait::Seconds(0.2f);
    // Paid whatever the number of icons.
    MainModel::UpdateTotalCoin(value);
    ChestDone();
}

void IdleChestManager::PayHeart(int value) {
    ShowAmount(value, 0);
    eng::Ref<IdleChestManager> self = this;
    // Shared by the path with a flying heart and the one without. The model and the event are
    // static, so the chest itself is needed just for ChestDone; the event is raised after the
    // update so that it carries the new total.
    auto pay = [self, value] {
        MainModel::UpdateHeart(value);
        GameController::updateHeartEvent.Raise(MainModel::totalHeart, std::nullopt);
        if (IdleChestManager* c = self.get()) c->ChestDone();
    };
    eng::GameObject* heart = m_itemHeart.get();
    if (!heart) {
        pay();
        return;
    }
    // An earlier flight ended at the portrait with the heart shrunk, faded and inactive, so
    // position, colour, activity and scale are all restored first.
    hud::SetAnchored(m_itemHeart, 0.0f, 0.0f);
    if (auto* g = heart->GetComponent<eng::Graphic>()) g->setColor(eng::Color::White());
    heart->SetActive(true);
    heart->transform().setLocalScale({0, 0, 0});
    // Read after the reset above, so without a portrait the heart stays at its starting place and
    // simply shrinks there.
    eng::Vec3 target = m_avatar.get() ? m_avatar->transform().position() : heart->transform().position();
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(heart);
    seq.Append(eng::DOScale(heart->transform(), 1.0f, 0.1f));
    seq.Append(eng::DOMove(heart->transform(), target, 0.8f).SetEase(eng::Ease::InCubic));
    seq.Append(eng::DOScale(heart->transform(), 0.0f, 0.5f));
    seq.Join(hud::FadeGraphic(heart->GetComponent<eng::Graphic>(), 0, 0.5f));
    eng::Ref<eng::GameObject> h = heart;
    seq.OnComplete([h, pay] {
        if (eng::GameObject* g = h.get()) g->SetActive(false);
        pay();
    });
}

// Takes the first locked skin in config order, premium skins before coin skins. The default covers
// both a missing config and a player who owns everything listed.
std::string IdleChestManager::PickSkinReward() {
    if (MainModel::storeConfig) {
        for (const auto& s : MainModel::storeConfig->premium_skins)
            if (!MainModel::IsSkinUnlock(s.skin)) return s.skin;
        for (const auto& s : MainModel::storeConfig->coin_skins)
            if (!MainModel::IsSkinUnlock(s.skin)) return s.skin;
    }
    return kDefaultSkin;
}

void IdleChestManager::PaySkin() {
    // The pick is stored before the purchase because asking again afterwards could name another
    // skin; the effect below must show the one paid.
    m_skinReward = PickSkinReward();
    MainController::BuyCoinSkin(0, m_skinReward);
    // Runs before the effect, so a missing figure does not hold up the sequence, and the figure
    // may keep flying after the chest has hidden.
    ChestDone();
    eng::GameObject* fx = m_skinRewardEffect.get();
    if (!fx) return;
    fx->SetActive(true);
    hud::DressSkin(fx->GetComponentInChildren<eng::SkeletonRendererBase>(true), m_skinReward);
    fx->transform().setPosition(transform().position());
    fx->transform().setLocalScale({0, 0, 0});
    // Read after the figure has been placed on the chest, so the rise of 100 starts from there in
    // its parent's space. The later steps mix spaces: the middle stop is the parent's origin, the
    // finish a world point.
    eng::Vec3 p = fx->transform().localPosition();
    eng::Vec3 finish = m_coinCompleteFinishPos.get() ? m_coinCompleteFinishPos->transform().position() : transform().position();
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(fx);
    seq.Append(eng::DOScale(fx->transform(), 1.0f, 0.5f).SetEase(eng::Ease::OutBack));
    seq.Join(eng::DOLocalMoveY(fx->transform(), p.y + 100, 1.0f).SetEase(eng::Ease::OutBack));
    seq.Append(eng::DOLocalMove(fx->transform(), {0, 0, 0}, 1.0f));
    seq.Append(eng::DOScale(fx->transform(), 1.3f, 0.5f).SetEase(eng::Ease::OutBack));
    seq.AppendInterval(1.0f);
    seq.Append(eng::DOMove(fx->transform(), finish, 0.5f).SetEase(eng::Ease::InBack));
    seq.Join(eng::DOScale(fx->transform(), 0.0f, 0.5f).SetEase(eng::Ease::InBack));
}

// Deleting both keys is what gives the next chest a fresh timer; left in place, the old one would
// already have run out and the next chest would be ready at once.
void IdleChestManager::ChestDone() {
    PrefStore::DeleteKey(kStartTimeKey);
    PrefStore::DeleteKey(kCountdownKey);
    int n = static_cast<int>(m_chestConditions.size());
    // Wraps to the first chest after the last: with 3 chests, index 2 becomes 0. The check on n
    // avoids a modulo by zero.
    m_currentChestIndex = n > 0 ? (m_currentChestIndex + 1) % n : 0;
    PrefStore::SetInt(kIndexKey, m_currentChestIndex);
}

void IdleChestManager::HideChest() {
    lastAnimation = m_onRightSide ? "idle-chest-hide" : "idle-chest-hide-left";
    hud::Show(m_coinHeartDisplay.get(), false);
    // The hide animation ends by calling HideChestComplete.
    eng::Ref<IdleChestManager> self = this;
    PlayShowHide(lastAnimation, [self] {
        if (IdleChestManager* c = self.get()) c->HideChestComplete();
    });
}

void IdleChestManager::PlayShowHide(const std::string& name, std::function<void()> done) {
    hud::PlayAnim(m_chestSkeleton.get(), name, false, std::move(done), kShowHideTrack);
}

void IdleChestManager::HideChestComplete() {
    m_claiming = false;
    // During a cutscene the chest goes inactive and m_inCutscene stays set, which is what lets
    // OnActivateUI bring up the next chest later.
    if (m_inCutscene) {
        gameObject().SetActive(false);
        return;
    }
    ShowNextChest();
}

void IdleChestManager::ShowNextChest() {
    if (m_currentChestIndex == static_cast<int>(m_chestConditions.size()) - 1 && PickSkinReward().empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // The index already points to the next chest here, so both the skin and the new countdown
    // belong to it.
    hud::DressSkin(m_chestSkeleton.get(), std::to_string(m_currentChestIndex + 1));
    StartCountDown();
    lastAnimation = m_onRightSide ? "idle-chest-show" : "idle-chest-show-left";
    PlayShowHide(lastAnimation, nullptr);
}

const eng::MessageTable* IdleChestManager::Messages() const {
    // Messages arrive by name, so these strings must match what the authored animations call,
    // whatever the methods are named.
    static const eng::MessageTable t = eng::MessageTable::Of<IdleChestManager>(
        {{"HideChestComplete", &IdleChestManager::HideChestComplete}, {"MoveChestToCenter", &IdleChestManager::MoveChestToCenter}});
    return &t;
}

void IdleChestManager::MoveChestToCenter() {
    eng::Vec3 to = m_coinCompleteHolder.get() ? m_coinCompleteHolder->transform().position() : transform().position();
    eng::Vec3 s = transform().localScale();
    eng::Ref<IdleChestManager> self = this;
    eng::DOMove(transform(), to, 2.0f).SetEase(m_moveChestEase).SetUpdate(true).SetTarget(&gameObject());
    // Both tweens last 2 seconds, so the end of the scaling also marks the arrival. This opening
    // has no completion callback and pays nothing.
    eng::DOScale(transform(), s * 2.0f, 2.0f).SetEase(m_moveChestEase).SetUpdate(true).SetTarget(&gameObject()).OnComplete([self] {
        if (IdleChestManager* c = self.get()) hud::PlayAnim(c->m_chestSkeleton.get(), "open", false);
    });
}

void IdleChestManager::OnTransition(bool, float, bool finish) {
    // The finishing event does not clear the flag; OnActivateUI does, once the game UI is
    // switched.
    if (!finish) m_inCutscene = true;
}

void IdleChestManager::OnActivateUI(bool) {
    // Without a transition since the last call there is nothing to bring back, so ordinary UI
    // switches do not restart the countdown.
    if (!m_inCutscene) return;
    m_inCutscene = false;
    ShowNextChest();
}

ENGINE_REGISTER(IdleChestManager)
} // namespace game
