/*
 * Runs the countdown board of a timed power-up. Item data arrives in one of two ways: an eat event
 * stores it and a later activate event shows the board, or the board event does both at once.
 * ShowBoard fires a trigger key and drains the fill image from 1 to 0 over m_duration, so the
 * duration has to be stored before it is called. It also creates a new tween, so the callers
 * attach their completion step afterwards. A watched ad feeds the stored item back into
 * GameController.
 */
#include "scene/hud/DezEzurManager.h"

#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/GameController.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace game {

void DezEzurManager::DeclareFields(eng::FieldSet<DezEzurManager>& f) {
    ENGINE_FIELDS(f, m_progress, m_buttonAds, m_processImage);
}


void DezEzurManager::Awake() {
    m_subs.Add(GameController::eatDezEzurObjectEvent, this, &DezEzurManager::OnEatDezEzur);
    m_subs.Add(GameController::showUiEatMushroomSpecialEvent, this, &DezEzurManager::OnShowUIEatMushroom);
    m_subs.Add(GameController::activeInputEvent, this, &DezEzurManager::OnActiveInput);
    m_subs.Add(GameController::activeDezEzurEvent, this, &DezEzurManager::OnDezEzurActivate);
    m_subs.Add(GameController::showBoardUIDezEzurObjectEvent, this, &DezEzurManager::OnShowBoardUIDezEzur);
    m_subs.Add(GameController::eatDezEzurObjectRedBlueEvent, this, &DezEzurManager::OnEatDezEzurRedBlue);
    // The idle chest takes the other top corner.
    if (auto* rt = gameObject().GetComponent<eng::RectTransform>()) {
        bool right = RemoteConfig::showX4ExtendRight;
        // Equal minimum and maximum anchors pin the rect to one point on the parent's top edge. On
        // the right that is x = 1 with offset -130, on the left x = 0 with offset 130, so it sits
        // 130 units inward either way.
        rt->setAnchorMin({right ? 1.0f : 0.0f, 1});
        rt->setAnchorMax({right ? 1.0f : 0.0f, 1});
        rt->setAnchoredPosition({right ? -130.0f : 130.0f, 0});
    }
    ShowAdsButton(false);
}

void DezEzurManager::OnDestroy() {
    // The countdown's completion steps capture a raw this, so the tween must not outlive the
    // component.
    m_countdownTween.Kill();
    m_subs.Clear();
}

void DezEzurManager::ShowAdsButton(bool on) {
    if (auto* b = m_buttonAds.get()) b->SetActive(on);
}

// Stores the item and shows nothing yet. The duration and the ads flag are read when the board
// runs; the two keys are kept for the ad reward, since ShowBoard gets its keys as arguments.
void DezEzurManager::OnEatDezEzur(float duration, std::string key, std::string secondKey, bool hasAds) {
    m_firstKey = std::move(key);
    m_secondKey = std::move(secondKey);
    m_duration = duration;
    m_hasAdsMoreTime = hasAds;
}

void DezEzurManager::OnEatDezEzurRedBlue(float duration, std::string key, std::string secondKey, bool hasAds,
                                         eng::GameObject*) {
    OnEatDezEzur(duration, std::move(key), std::move(secondKey), hasAds);
}

void DezEzurManager::OnActiveInput(bool active) {
    // With no countdown running there is nothing to hold. Otherwise the fill and the completion
    // step both wait while input is off.
    if (!m_countdownTween.IsActive()) return;
    if (active) m_countdownTween.Play();
    else m_countdownTween.Pause();
}

bool DezEzurManager::ShowBoard(const std::string& key, const std::string& secondKey) {
    // Has to be read before SetActive(true) below, or the board would look already shown on each
    // call.
    bool wasShown = boardShown();
    ShowAdsButton(false);
    auto* board = m_progress.get();
    if (board) board->SetActive(true);
    if (wasShown) {
        // An item taken while the board is up fires the second key, and a fresh one fires the
        // first.
        GameController::DoTrigger(secondKey, true, nullptr);
    } else {
        GameController::DoTrigger(key, true, nullptr);
        if (board) {
            eng::Tweens::Kill(&board->transform());
            board->transform().setLocalScale({0, 0, 0});
            eng::DOScale(board->transform(), eng::Vec3{1, 1, 1}, 1).SetEase(eng::Ease::OutBack);
        }
    }
    // A repeat restarts the countdown instead of adding to it: a 10 second item taken with 4
    // seconds left runs for 10 again, not 14.
    m_countdownTween.Kill();
    eng::Ref<eng::Image> img = m_processImage;
    if (auto* i = img.get()) i->setFillAmount(1);
    // The setter holds a Ref and looks the image up on each step, so an image destroyed meanwhile
    // is skipped.
    m_countdownTween = eng::Tweens::Float(1, 0, m_duration, [img](float v) {
        if (auto* i = img.get()) i->setFillAmount(v);
    });
    return wasShown;
}

void DezEzurManager::HideBoard() {
    auto* board = m_progress.get();
    if (!board) return;
    eng::Ref<eng::GameObject> ref = board;
    eng::Tweens::Kill(&board->transform());
    // The object is switched off after the one second shrink, since doing it at once would cut the
    // animation. Until then boardShown() still returns true.
    eng::DOScale(board->transform(), eng::Vec3{0, 0, 0}, 1).SetEase(eng::Ease::InBack).OnComplete([ref] {
        if (auto* b = ref.get()) b->SetActive(false);
    });
}

void DezEzurManager::OnDezEzurActivate(bool isActive, std::string key, std::string secondKey) {
    if (!isActive || m_hasUiMushroomSpecial) return;
    bool wasShown = ShowBoard(key, secondKey);
    // wasShown is fixed when the countdown starts, but the ads and flower pet flags are read when
    // it ends. If the button is offered, the board stays up with it.
    m_countdownTween.OnComplete([this, wasShown] {
        if (wasShown || !m_hasAdsMoreTime || flowerPetForceStopFly) HideBoard();
        else ShowAdsButton(true);
    });
}

void DezEzurManager::OnShowBoardUIDezEzur(float duration, std::string key, std::string secondKey, bool hasAds) {
    // Copied rather than moved, because ShowBoard still needs both keys. The data is stored even
    // if the special mushroom UI keeps the board from showing.
    m_firstKey = key;
    m_secondKey = secondKey;
    m_duration = duration;
    m_hasAdsMoreTime = hasAds;
    if (m_hasUiMushroomSpecial) return;
    bool wasShown = ShowBoard(key, secondKey);
    m_countdownTween.OnComplete([this] { HideBoard(); });
    // Here the ad is offered during the countdown, not after it. It must follow ShowBoard, which
    // hides the button first.
    if (!wasShown && hasAds) ShowAdsButton(true);
}

void DezEzurManager::AdsGetFreeOnClick() {
    auto* ads = AdsManager::api.get();
    if (!ads) {
        eng::Log::Warning("DezEzurManager: no ads manager, the offer cannot be shown");
        return;
    }
    // The ad can finish after this component is gone, so the callback holds a Ref and gives up
    // when it is empty.
    eng::Ref<DezEzurManager> self = this;
    ads->ShowVideoReward(kPlacement, [self] {
        auto* me = self.get();
        if (!me) return;
        // The reward replays the stored item with the ads flag off, so it does not ask for another
        // ad. The keys are cleared after they have been passed on.
        GameController::EatDezEzurObject(me->m_duration, me->m_firstKey, me->m_secondKey, false);
        me->m_firstKey.clear();
        me->m_secondKey.clear();
        TrackingManager::WatchAds(kPlacement);
    });
}

ENGINE_REGISTER(DezEzurManager)
} // namespace game
