/*
 * Runs a board of boxes opened with keys, each giving coins, hearts or a skin, beside a bar that
 * pays a special skin after enough boxes. OnEnable starts a visit: it loads the saved bar, fills
 * the gift pool and lets IResetUI bring in the boxes before clicks count. ItemOnclick spends the
 * key and grants the gift at once, while the key's flight and the reveal are display. The trail is
 * more than that, as its landing adds the box to the bar, so a box reports it even when it is
 * disabled in mid-flight. A full bar goes through UpdateSpecialProcess and IClaimSpecial to the
 * claim panel, whose button returns to CloseClaimSkinOnClick.
 */
#include "popups/PopupTreasure.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupUi.h"
#include "popups/SkinGrants.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <utility>

namespace game {

using eng::PrefStore;

// Repeated values act as weights for an even draw: 8 of 12 entries are 100, so two boxes in three
// give 100, and the average is about 183.
const std::vector<int> PopupTreasure::COIN_REWARDS = {100, 100, 100, 100, 100, 100, 100, 100, 200, 300, 400, 500};
// Weighted in the same way: 8 in 10 give one heart, and the average is 1.3.
const std::vector<int> PopupTreasure::HEART_REWARDS = {1, 1, 1, 1, 1, 1, 1, 1, 2, 3};

// ---- one box

void PopupTreasureItem::DeclareFields(eng::FieldSet<PopupTreasureItem>& f) {
    ENGINE_FIELDS(f, m_cover, m_gift, m_giftIcon, m_text, m_trailPartical);
}

void PopupTreasureItem::Init() {
    m_opened = false;
    popui::Show(m_cover, true);
    popui::Show(m_gift, false);
    popui::Show(m_trailPartical, false);
}

void PopupTreasureItem::OnEnable() {
    // A trail cut short when the box went away is not shown again.
    if (!m_onCompleted) popui::Show(m_trailPartical, false);
}

void PopupTreasureItem::OnDisable() {
    // The box goes away (the popup closes) with its trail in the air: the box still counts.
    m_trailRoutine.Stop();
    m_trailTween.Kill();
    // The callback is emptied before it is called, so a later landing finds nothing and cannot
    // count the box twice.
    if (auto done = std::exchange(m_onCompleted, nullptr)) done();
}

// The first path point is where the spark starts. A non-null m_onCompleted means that a trail is
// pending, from here until it lands.
void PopupTreasureItem::MoveTrailEffect(std::vector<eng::Vec3> paths, float duration, std::function<void()> onCompleted, float delay) {
    // A trail still in the air lands first: each opened box is counted once.
    if (m_onCompleted) LandTrail();
    // Stored before the active check, because LandTrail needs it to count a box that cannot fly
    // its trail.
    m_onCompleted = std::move(onCompleted);
    if (!isActiveAndEnabled()) {
        LandTrail();  // nothing can fly now
        return;
    }
    m_trailRoutine = StartRoutine(ITrail(std::move(paths), std::max(0.0f, duration), delay));
}

// Waits for the delay, flies the spark, lets it linger and lands it.
eng::Routine PopupTreasureItem::ITrail(std::vector<eng::Vec3> paths, float duration, float delay) {
    if (delay > 0) co_await eng::Wait::Seconds(delay);
    if (eng::GameObject* trail = m_trailPartical.get(); trail && !paths.empty()) {
        transform().SetAsLastSibling();  // the spark flies over the neighbouring boxes
        trail->transform().setPosition(paths.front());
        trail->SetActive(true);
        // The spark already stands on the first point, so the tween gets the others: three points
        // leave two to fly through.
        std::vector<eng::Vec3> rest(paths.begin() + 1, paths.end());
        if (!rest.empty())
            m_trailTween = eng::DOPath(trail->transform(), std::move(rest), duration, eng::PathType::CatmullRom).SetEase(eng::Ease::InCubic);
    }
    // Waited even when there is no spark to show, so the box is still counted, and at the same
    // moment.
    co_await eng::Wait::Seconds(duration + kTrailLinger);
    LandTrail();
}

// The shared end of a trail, whether it arrived, was overtaken by a new one or could not start.
void PopupTreasureItem::LandTrail() {
    m_trailTween.Kill();
    popui::Show(m_trailPartical, false);
    if (auto done = std::exchange(m_onCompleted, nullptr)) done();
}

void PopupTreasureItem::Open(eng::Color giftColor, int quantity, float delay) {
    // Set before the delay, so a second click while the key is flying is refused.
    m_opened = true;
    // A quantity of 0 leaves the text empty, as for a skin; 200 reads "+200".
    popui::SetText(m_text, quantity > 0 ? "+" + std::to_string(quantity) : std::string());
    if (eng::Image* i = m_giftIcon.get()) i->setColor(giftColor);
    if (delay <= 0) {
        Reveal();
        return;
    }
    // The box and the wait are passed as parameters because a coroutine keeps those in its frame.
    // Captures would live in the temporary lambda, which is gone by the time the wait ends.
    StartRoutine([](PopupTreasureItem* self, float wait) -> eng::Routine {
        co_await eng::Wait::Seconds(wait);
        self->Reveal();
    }(this, delay));
}

void PopupTreasureItem::Reveal() {
    popui::Show(m_cover, false);
    popui::Show(m_gift, true);
    if (eng::GameObject* g = m_gift.get()) {
        // The gift pops out of the opened box.
        g->transform().setLocalScale({0.3f, 0.3f, 1});
        // OutBack goes slightly past full size before it settles.
        eng::DOScale(g->transform(), eng::Vec3{1, 1, 1}, 0.3f).SetEase(eng::Ease::OutBack);
    }
}

// ---- the claim panel

void PopupClaimSkin::DeclareFields(eng::FieldSet<PopupClaimSkin>& f) {
    ENGINE_FIELDS(f, m_skin, m_buttonContinue);
}

void PopupClaimSkin::Awake() { popui::Bind(m_subs, m_buttonContinue, [this] { ContinueOnClick(); }); }
void PopupClaimSkin::OnDestroy() { m_subs.Clear(); }

void PopupClaimSkin::Show(const std::string& skinId) {
    if (auto* s = m_skin.get()) GameExtension::SetSkin(s, skinId);
    popui::Show(&gameObject(), true);
}

// The panel hides first and then hands control to its owner; without a callback it just closes.
void PopupClaimSkin::ContinueOnClick() {
    popui::Show(&gameObject(), false);
    if (onContinue) onContinue();
}

// ---- the popup

void PopupTreasure::DeclareFields(eng::FieldSet<PopupTreasure>& f) {
    ENGINE_FIELDS(f, m_objectItems, m_imageKeys, m_keyButtonImages, m_keyPanel, m_specialProcessObj, m_lightSpecial,
        m_effectHitSkin, m_buttonGet, m_buttonBack, m_specialSkinProcess, m_skinSkeleton, m_specialSkinSkeleton,
        m_claimSkinPopup, m_textProgress, m_keyClone, m_completedPositionTrail);
}

// Takes one gift out of the pool and returns its code: 1 the skin, 2 hearts, 3 coins, or 0 for an
// empty pool. openedInVisit includes the box being opened. With nine boxes and bestAt 5, the first
// four draws skip the 1, and the fifth picks it with a chance of one in five.
int PopupTreasure::DrawGift(std::vector<int>& gifts, int openedInVisit, int bestAt, int boxCount) {
    if (gifts.empty()) return 0;
    // A remote value beyond the boxes would keep the skin in forever: it is held to the box count.
    bestAt = std::clamp(bestAt, 1, std::max(1, boxCount));
    // Holds positions rather than codes, so that the erase below removes exactly the drawn entry.
    std::vector<int> allowed;
    for (int i = 0; i < static_cast<int>(gifts.size()); ++i)
        if (gifts[i] != 1 || openedInVisit >= bestAt) allowed.push_back(i);
    // A pool with nothing but the 1 left gives it even before bestAt, so a pool that is not empty
    // yields a gift.
    if (allowed.empty())
        for (int i = 0; i < static_cast<int>(gifts.size()); ++i) allowed.push_back(i);
    int at = allowed[eng::Random::Range(0, static_cast<int>(allowed.size()))];
    int gift = gifts[at];
    gifts.erase(gifts.begin() + at);
    return gift;
}

// The order of the configured skins matters: m_specialSkinClaimed is an index into this list.
void PopupTreasure::Awake() {
    if (MainModel::storeConfig)
        for (const auto& t : MainModel::storeConfig->treasure_skins) m_availableSkins.push_back(t.skin);
    // The index is captured by value, tying each button to its place in m_objectItems.
    for (std::size_t i = 0; i < m_objectItems.size(); ++i)
        if (eng::GameObject* box = m_objectItems[i].get())
            if (auto* b = box->GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this, i] { ItemOnclick(static_cast<int>(i)); });
    popui::Bind(m_subs, m_buttonGet, [this] { GetKeyOnclick(); }, true);
    popui::Bind(m_subs, m_buttonBack, [this] { BackOnclick(); }, true);
    if (auto* claim = m_claimSkinPopup.get()) {
        claim->onContinue = [this] { CloseClaimSkinOnClick(); };
        popui::Show(&claim->gameObject(), false);
    }
}

// Resets what belongs to one visit: the key offers, the opened boxes and the gift pool. The bar's
// count and the number of claimed special skins come from the saved values.
void PopupTreasure::OnEnable() {
    m_live = true;
    m_claimingSkin = m_canClick = false;
    m_addKeyState = 0;
    m_chestOpenedInOnce = 0;
    // One less than the boxes, so it reaches 0 while one box is still closed. With nine boxes, the
    // eighth opening lets OnUpdateKey bring up the back button even if keys remain.
    m_maxGift = static_cast<int>(m_objectItems.size()) - 1;
    // The upper bound is one below the condition, so a visit starts with a bar that still needs a
    // box.
    m_chestOpened = PrefStore::GetInt(KEY_OPENED, 0, 0, m_specialSkinCondition - 1);
    m_specialSkinClaimed = PrefStore::GetInt(KEY_CLAIMED, 0, 0, 1 << 20);
    popui::Show(m_specialProcessObj, m_specialSkinClaimed < static_cast<int>(m_availableSkins.size()));
    ShowBar(static_cast<float>(m_chestOpened) / m_specialSkinCondition);
    UpdateSpecialSkin();
    // Chosen once per visit, so the skin on display is the one the box gives. It is empty when
    // there is none left to give; the default skin is then shown and the box pays coins.
    m_skin = SkinGrants::RandomPremiumNotOwned();
    if (auto* s = m_skinSkeleton.get()) GameExtension::SetSkin(s, m_skin.value_or(GameConstant::DEFAULT_SKIN));
    m_gifts.clear();
    // The pool holds exactly one 1. Each other box is 3 with a chance of 8 in 10, else 2, so nine
    // boxes have on average 6.4 with coins and 1.6 with hearts.
    if (!m_objectItems.empty()) m_gifts.push_back(1);
    for (std::size_t i = 1; i < m_objectItems.size(); ++i) m_gifts.push_back(eng::Random::Range(0, 10) < 8 ? 3 : 2);
    m_keySub.Add(MainController::updateKeyTreasureEvent, this, &PopupTreasure::OnUpdateKey);
    StartRoutine(IResetUI());
    TrackingManager::Impression("IMPRESSION_9_CHEST");
}

void PopupTreasure::OnDisable() {
    // A trail landing from now on still counts, but UpdateSpecialProcess stops short of the claim
    // panel.
    m_live = false;
    // Dropped before the key correction below, so a closing popup does not redraw itself or start
    // the back button's timer.
    m_keySub.Clear();
    // The model never holds fewer than 0 keys; the saved value follows it.
    if (MainModel::keyQuantity < 0) MainModel::UpdateKeyTreasure(0);
}

void PopupTreasure::OnDestroy() { m_subs.Clear(); }

bool PopupTreasure::claimPanelShown() const { return m_claimSkinPopup.get() && m_claimSkinPopup->gameObject().activeSelf(); }

// Returns the time until the box may open, or 0 when no key can fly, which opens the box at once.
float PopupTreasure::SpawnCloneKey(eng::GameObject* box) {
    // The last key shown flies to the box; the box opens when it gets there.
    int shown = 0;
    // Key icons are shown from the first one on, so their count also gives the place of the last.
    for (const auto& k : m_imageKeys) shown += popui::Shown(k);
    eng::GameObject* from = shown > 0 && shown <= static_cast<int>(m_imageKeys.size()) ? m_imageKeys[shown - 1].get() : nullptr;
    // Without a separate prototype, the key icon itself is copied.
    eng::GameObject* proto = m_keyClone ? m_keyClone.get() : from;
    if (!from || !proto || !box) return 0;
    eng::GameObject* key = eng::Templates::Clone(proto, {.parent = &transform()});
    if (!key) return 0;
    key->SetActive(true);
    key->transform().setPosition(from->transform().position());
    eng::Ref<eng::GameObject> k(key);
    eng::DOMove(key->transform(), box->transform().position(), kKeyFlight).OnComplete([k] {
        if (eng::GameObject* g = k.get()) eng::Destroy(g);
    });
    return kKeyFlight;
}

void PopupTreasure::ShowBar(float target) {
    // The full bar is left alone until the claim panel is up. Boxes landing meanwhile are still
    // counted and saved.
    if (m_claimingSkin) return;
    m_tweener.Kill();
    m_tweener = popui::AnimateFill(m_specialSkinProcess, target, 0.5f, nullptr);
    // Adding 0.5 rounds to the nearest count: a product just under 7 would otherwise be cut to 6.
    popui::SetText(m_textProgress, std::to_string(static_cast<int>(target * m_specialSkinCondition + 0.5f)) + "/" +
                                       std::to_string(m_specialSkinCondition));
}

// Shows the next special skin to earn and passes its number to the model. Once all are claimed
// there is nothing to show.
void PopupTreasure::UpdateSpecialSkin() {
    if (m_specialSkinClaimed >= static_cast<int>(m_availableSkins.size())) return;
    const std::string& id = m_availableSkins[m_specialSkinClaimed];
    if (auto* s = m_specialSkinSkeleton.get()) GameExtension::SetSkin(s, id);
    // std::stoi throws on text that is not a number or is out of range. The skin is still shown
    // then, and the model keeps its earlier number.
    try {
        MainModel::specialSkinTreasure = std::stoi(id);
    } catch (...) {
        eng::Log::Warning("PopupTreasure: treasure skin \"{}\" is not a number", id);
    }
}

// Clicks stay off until the last box has popped in, so a box cannot be opened before Init has
// closed it.
eng::Routine PopupTreasure::IResetUI() {
    for (auto& b : m_objectItems)
        if (b.get()) b->transform().setLocalScale({0, 0, 1});
    co_await eng::Wait::Frames{2};
    m_canGetAds = true;
    // Hidden before OnUpdateKey, which starts the back button's delay only when it finds the
    // button hidden.
    popui::Show(m_buttonBack, false);
    OnUpdateKey();
    for (auto& b : m_objectItems)
        if (b.get())
            if (auto* item = b->GetComponent<PopupTreasureItem>()) item->Init();
    for (auto& b : m_objectItems) {
        if (!b.get()) continue;
        eng::DOScale(b->transform(), eng::Vec3{1, 1, 1}, 0.5f).SetEase(eng::Ease::OutBack);
        co_await eng::Wait::Seconds(0.1f);
    }
    // The last box needs 0.5 seconds and the loop has already waited 0.1 of them. Nine boxes take
    // about 1.3 seconds in all.
    co_await eng::Wait::Seconds(0.4f);
    m_canClick = true;
}

eng::Routine PopupTreasure::IDelayShowBack() {
    co_await eng::Wait::Seconds(3.0f);
    popui::Show(m_buttonBack, true);
}

// Redraws keys and buttons from the model's key count. It runs on the key event, and is also
// called directly after changes that the event does not cover.
void PopupTreasure::OnUpdateKey() {
    const int keys = MainModel::keyQuantity;
    // Two key offers a visit at most, and none once the pool is empty.
    m_canGetAds = !m_gifts.empty() && m_addKeyState < 2;
    if (!popui::Shown(m_buttonBack) && (keys <= 0 || m_maxGift <= 0)) {
        // Stopping the old wait first keeps a single timer; an update while the button is hidden
        // starts the three seconds again.
        m_showClose.Stop();
        m_showClose = StartRoutine(IDelayShowBack());
    }
    const bool get = keys <= 0 && m_canGetAds;
    popui::Show(m_buttonGet, get);
    if (get) {
        if (auto* b = m_buttonGet.get())
            if (auto* rt = b->gameObject().GetComponent<eng::RectTransform>()) rt->setSizeDelta({m_addKeyState > 0 ? 400.0f : 300.0f, rt->sizeDelta().y});
        // Must match the amount paid in GetKeyOnclick: 3 keys for the first offer, 4 for the
        // second.
        const int shown = m_addKeyState > 0 ? 4 : 3;
        for (int i = 0; i < static_cast<int>(m_keyButtonImages.size()); ++i) popui::Show(m_keyButtonImages[i], i < shown);
    }
    popui::Show(m_keyPanel, keys > 0);
    // With more keys than icons, all the icons are shown.
    for (int i = 0; i < static_cast<int>(m_imageKeys.size()); ++i) popui::Show(m_imageKeys[i], i < keys);
}

void PopupTreasure::GetKeyOnclick() {
    if (!m_canGetAds) return;
    // Fixed at the click, so the player gets the number of keys the button showed.
    const int amount = m_addKeyState > 0 ? 4 : 3;
    popui::Click();
    eng::Ref<PopupTreasure> self(this);
    popui::VideoReward(kKeyPlacement, [self, amount] {
        PopupTreasure* p = self.get();
        if (p) {
            if (!p->m_canGetAds) return;  // two offers a visit, each paid once
            // Raised before the keys are added, so that a redraw already sees the next offer.
            ++p->m_addKeyState;
        }
        // Also reached when the popup is gone: a watched video still pays its keys.
        MainController::UpdateKeyTreasure(amount);
        if (p) {
            popui::Show(p->m_buttonBack, false);
            // Stopped so that an earlier wait cannot show the button again; OnUpdateKey starts a
            // new one if it is still due.
            p->m_showClose.Stop();
            p->OnUpdateKey();
        }
    });
}

// The conditions are checked before anything is spent, so a refused click costs no key.
void PopupTreasure::ItemOnclick(int index) {
    if (!m_canClick || index < 0 || index >= static_cast<int>(m_objectItems.size())) return;
    eng::GameObject* box = m_objectItems[index].get();
    auto* item = box ? box->GetComponent<PopupTreasureItem>() : nullptr;
    if (!item || item->opened() || m_gifts.empty()) return;
    if (MainModel::keyQuantity < 1) {
        SoundManager::PlaySound("not-enough");
        if (auto* b = m_buttonGet.get()) eng::DOPunchScale(b->transform(), eng::Vec3{0.1f, 0.1f, 0}, 0.5f);
        return;
    }
    popui::Click();
    if (auto* b = box->GetComponent<eng::Button>()) b->setInteractable(false);
    // Must come before the key is spent and its icon hidden: with 3 keys, the third icon is the
    // one that flies.
    const float flight = SpawnCloneKey(box);
    --m_maxGift;
    // Raised before the draw because DrawGift expects a count that includes this box.
    ++m_chestOpenedInOnce;
    // The key and the gift are one action: written together (the bar counts the box when its
    // trail lands).
    PrefStore::Batch batch;
    MainController::UpdateKeyTreasure(-1);
    const int gift = DrawGift(m_gifts, m_chestOpenedInOnce, RemoteConfig::startBestPrize9Chest, static_cast<int>(m_objectItems.size()));
    if (gift == 3) {
        int amount = COIN_REWARDS[eng::Random::Range(0, static_cast<int>(COIN_REWARDS.size()))];
        // Coins are credited now; the flight time delays only the reveal. The other gifts work the
        // same way.
        MainController::UpdateCoin(amount);
        item->Open({1, 0.82f, 0.4f, 1}, amount, flight);
    } else if (gift == 2) {
        int amount = HEART_REWARDS[eng::Random::Range(0, static_cast<int>(HEART_REWARDS.size()))];
        MainController::UpdateHeart(amount);
        item->Open({0.94f, 0.36f, 0.33f, 1}, amount, flight);
    } else {
        // The pool holds a single 1, so m_skin is given at most once a visit.
        if (m_skin) {
            MainController::BuyCoinSkin(0, *m_skin);
            item->Open({0.55f, 0.8f, 1, 1}, 0, flight);
        } else {
            MainController::BonusCoin(SkinGrants::kCoinsWhenAllOwned);  // every skin is owned
            item->Open({1, 0.82f, 0.4f, 1}, SkinGrants::kCoinsWhenAllOwned, flight);
        }
        popui::Show(m_effectHitSkin, true);
    }
    // The trail waits for the key's flight too, so the spark leaves as the box opens.
    TrailEffectSpecialProcess(box, kTrailTime, flight);
    // The pool is shorter now. After the last gift this turns m_canGetAds off and hides the key
    // offer.
    OnUpdateKey();
}

// The bar moves when the trail lands, not at the click. Something without a PopupTreasureItem has
// no trail and counts at once.
void PopupTreasure::TrailEffectSpecialProcess(eng::GameObject* box, float duration, float delay) {
    eng::Ref<PopupTreasure> self(this);
    auto land = [self] {
        if (PopupTreasure* p = self.get()) p->UpdateSpecialProcess(1);
    };
    auto* item = box ? box->GetComponent<PopupTreasureItem>() : nullptr;
    if (!item) {
        land();
        return;
    }
    // Up and to the right of the box, then down onto the bar, flat on the canvas.
    auto flat = [](eng::Vec3 v) { return eng::Vec3{v.x, v.y, 0}; };
    // Converts canvas lengths to world lengths through the popup's transform, so the curve scales
    // with the canvas.
    auto units = [this](float x, float y) {
        eng::Vec2 v = transform().TransformVector({x * kCanvasUnitsPerUnit, y * kCanvasUnitsPerUnit});
        return eng::Vec3{v.x, v.y, 0};
    };
    const eng::Vec3 from = flat(box->transform().position());
    // The trail ends at the marker if there is one, else at the bar, else back at the box.
    eng::GameObject* end = m_completedPositionTrail.get();
    if (!end && m_specialSkinProcess.get()) end = &m_specialSkinProcess->gameObject();
    const eng::Vec3 to = end ? flat(end->transform().position()) : from;
    item->MoveTrailEffect({from, from + units(1, 1), to + units(0, 0.25f)}, duration, land, delay);
}

// A value of 0 changes no count and only redraws the bar. With a condition of 10 and 8 boxes
// counted, the next landing saves and shows 9, and the one after it grants the skin and starts
// again from 0.
void PopupTreasure::UpdateSpecialProcess(int value) {
    if (m_specialSkinClaimed >= static_cast<int>(m_availableSkins.size())) return;
    m_chestOpened += value;
    if (m_chestOpened < m_specialSkinCondition) {
        if (value != 0) {
            PrefStore::SetInt(KEY_OPENED, m_chestOpened);
            PrefStore::Save();
        }
        ShowBar(static_cast<float>(m_chestOpened) / m_specialSkinCondition);
        return;
    }
    // A full bar: the special skin, the next skin's index and the restarted count, in one commit
    // before anything is shown.
    {
        PrefStore::Batch batch;
        MainController::BuyCoinSkin(0, m_availableSkins[m_specialSkinClaimed]);
        ++m_specialSkinClaimed;
        PrefStore::SetInt(KEY_CLAIMED, m_specialSkinClaimed);
        // With the key gone, the next visit reads the default of 0.
        PrefStore::DeleteKey(KEY_OPENED);
        PrefStore::Save();
    }
    m_chestOpened = 0;
    // Must run before m_claimingSkin is set, as ShowBar does nothing from then on.
    ShowBar(1);
    // Given already; the panel shows it only while the popup stays open.
    if (!m_live) return;
    m_claimingSkin = true;
    StartRoutine(IClaimSpecial());
}

eng::Routine PopupTreasure::IClaimSpecial() {
    // The index has already moved on to the next skin, so the one just earned is one back. It is
    // copied before the waits.
    const std::string skin = m_availableSkins[m_specialSkinClaimed - 1];
    // As long as ShowBar's fill, so the light comes on when the bar is full.
    co_await eng::Wait::Seconds(0.5f);
    popui::Show(m_lightSpecial, true);
    co_await eng::Wait::Seconds(1.5f);
    if (auto* c = m_claimSkinPopup.get()) c->Show(skin);
    // Cleared once the panel is up, so the redraw in CloseClaimSkinOnClick gets through.
    m_claimingSkin = false;
}

void PopupTreasure::CloseClaimSkinOnClick() {
    popui::Show(m_lightSpecial, false);
    // After the last special skin the bar is hidden, and the two calls below return without doing
    // anything.
    popui::Show(m_specialProcessObj, m_specialSkinClaimed < static_cast<int>(m_availableSkins.size()));
    UpdateSpecialProcess(0);  // the bar runs back to the saved count
    UpdateSpecialSkin();
}

void PopupTreasure::BackOnclick() {
    popui::Click();
    MainController::ClosePopup(PopupType::Treasure);
}

ENGINE_REGISTER(PopupTreasureItem)
ENGINE_REGISTER(PopupClaimSkin)
ENGINE_REGISTER(PopupTreasure)
} // namespace game
