/*
 * Builds the chest with its lid, hidden ball and reward panel, then plays two timed animations on
 * it: the opening and a peek. SurvivalViewManager calls GrantReward when the run is won and later
 * raises jumpToChestEvent as the ball lands; the opening then only shows the skin or coins settled
 * by that grant. IPlay waits out an animation and passes its name to OnAnimComplete, which does
 * what follows. Both animations share m_animRoutine, so starting one stops the one before.
 */
#include "home/SurvivalChest.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "home/EventViewParts.h"
#include "home/HomeUi.h"
#include "home/SurvivalViewManager.h"

#include <algorithm>

namespace game {

using namespace homeui;

void SurvivalChest::DeclareFields(eng::FieldSet<SurvivalChest>& f) {
    ENGINE_FIELDS(f, coinReward, m_soundSkin);
}

std::string SurvivalChest::FirstUnownedPremiumSkin() {
    // Without a loaded store config the result is empty, the same as when every skin is owned, so
    // GrantReward pays coins.
    if (!MainModel::storeConfig) return {};
    for (const auto& s : MainModel::storeConfig->premium_skins)
        if (!MainModel::IsSkinUnlock(s.skin)) return s.skin;
    return {};
}

std::string SurvivalChest::GrantReward() {
    // Looked up anew on each grant and kept in m_skin, since OnAnimComplete reads it after the
    // opening to choose between the panel and the coin rain. An empty value also clears the skin
    // of an earlier run.
    m_skin = FirstUnownedPremiumSkin();
    m_granted = true;
    if (!m_skin.empty()) {
        MainController::BuyCoinSkin(0, m_skin);
        eng::Log::Info("survival: the chest gives the skin {}", m_skin);
    } else {
        MainController::UpdateCoin(coinReward);
        eng::Log::Info("survival: every premium skin is owned, the chest gives {} coins", coinReward);
    }
    return m_skin;
}

void SurvivalChest::Build(CoinRain* rain, eng::Transform* popupParent) {
    m_rain = rain;
    eng::Transform* t = &transform();
    m_chestSkeletonUnder = Box(t, "chest-under", kCenter, {0, -25}, {190, 110}, "#8D5524", eng::ImageShape::RoundedRectangle, 18);
    m_ballInsideSkeleton = Box(t, "ball-inside", kCenter, {0, 20}, {70, 70}, kWhite, eng::ImageShape::Circle);
    m_ballInsideSkeleton->gameObject().SetActive(false);
    m_chestSkeletonTop = Box(t, "chest-top", kCenter, {0, 45}, {200, 60}, "#C68B3C", eng::ImageShape::RoundedRectangle, 18);
    Box(&m_chestSkeletonUnder->transform(), "clasp", kCenter, {0, 20}, {36, 36}, kGold, eng::ImageShape::Circle);
    m_chestSkeletonUnder->m_RaycastTarget = true;
    auto* b = m_chestSkeletonUnder->gameObject().AddComponent<eng::Button>();
    m_subs.Add(b->onClick, [this] { OnClick(); });
    m_ballPos = Node(t, "ball-pos", kCenter, {0, 140}, {10, 10});
    // The reward panel.
    auto* popup = Fill(popupParent, "popup-reward");
    auto* dim = popup->AddComponent<eng::Image>();
    dim->setColor(Hex("#101828D8"));
    dim->m_RaycastTarget = true;
    Label(&popup->transform(), "title", kCenter, {0, 250}, {900, 100}, "NEW SKIN!", 72, kGold);
    // The skin 1 only fills the place until OnAnimComplete puts the won skin on.
    m_skinSkeleton = viewparts::MakeBall(&popup->transform(), "skin", "1", 220);
    m_tabButton = ButtonBox(&popup->transform(), "button-continue", kCenter, {0, -250}, {360, 110}, kGreen, "", 48);
    m_tabText = &Label(&m_tabButton->transform(), "text", kCenter, {0, 0}, {340, 90}, "CONTINUE", 46, kInk)->gameObject();
    m_subs.Add(m_tabButton->onClick, [this] { ContinueOnClick(); });
    popup->SetActive(false);
    m_popupReward = popup;
}

void SurvivalChest::Start() {
    // The event is static and outlives this chest, so OnDestroy has to clear the subscription.
    m_subs.Add(SurvivalViewManager::jumpToChestEvent, this, &SurvivalChest::OnBallCome);
}

void SurvivalChest::PlayIdle() {
    StopRoutine(m_animRoutine);
    m_anim = ANIM_IDLE;
    if (eng::Image* top = m_chestSkeletonTop.get()) {
        // Undoes the opening, which leaves the lid turned by 35 and shifted to {-50, 95}; the
        // position must match the one given in Build.
        top->transform().setLocalRotation(0);
        top->transform().setLocalPosition({0, 45, 0});
    }
}

// anim is taken by value because the routine still needs it after the wait, when a caller's string
// may be gone. The lid tweens of an opening take 0.6 of the time, so with 1 second the lid moves
// for 0.6 and rests for 0.4.
eng::Routine SurvivalChest::IPlay(std::string anim, float seconds) {
    m_anim = anim;
    eng::Image* top = m_chestSkeletonTop.get();
    if (top && anim == ANIM_OPEN) {
        eng::DOLocalRotate(top->transform(), 35, seconds * 0.6f).SetTarget(&top->gameObject());
        eng::DOLocalMove(top->transform(), {-50, 95, 0}, seconds * 0.6f).SetTarget(&top->gameObject());
    } else if (top && anim == ANIM_SHOW) {
        eng::DOPunchScale(top->transform(), {0.2f, 0.2f, 0}, seconds).SetTarget(&top->gameObject());
    }
    co_await eng::Wait::Seconds(seconds);
    OnAnimComplete(anim);
}

void SurvivalChest::OnBallCome() {
    StopRoutine(m_animRoutine);
    m_animRoutine = StartRoutine(IPlay(ANIM_OPEN, 1.0f));
}

void SurvivalChest::OnAnimComplete(const std::string& anim) {
    if (anim == ANIM_OPEN) {
        if (!m_granted) GrantReward();  // the view grants it when the win comes home; a chest opened otherwise still pays once
        if (!m_skin.empty()) {
            if (eng::GameObject* p = m_popupReward.get()) p->SetActive(true);
            viewparts::WearSkin(m_skinSkeleton.get(), m_skin);
            SoundManager::PlaySound(m_soundSkin);
            StartRoutine(IEnableButton());
        } else if (CoinRain* r = m_rain.get()) {
            r->CreateCompleteCoin(coinReward);
        }
        // Cleared once the reward is shown, so that a later opening without a new grant pays by
        // itself.
        m_granted = false;
    } else if (anim == ANIM_SHOW) {
        m_anim = ANIM_IDLE;
        if (eng::Image* i = m_ballInsideSkeleton.get()) i->gameObject().SetActive(false);
    }
}

eng::Routine SurvivalChest::IEnableButton() {
    // The button stays dead and without its label for two seconds, so a quick tap can't close the
    // panel before the skin is seen.
    if (eng::Button* b = m_tabButton.get()) b->setInteractable(false);
    eng::SetActive(m_tabText.get(), false);
    co_await eng::Wait::Seconds(2);
    if (eng::Button* b = m_tabButton.get()) b->setInteractable(true);
    eng::SetActive(m_tabText.get(), true);
}

void SurvivalChest::OnClick() {
    // A tap during a peek is ignored; OnAnimComplete sets m_anim back to idle, which lets the next
    // one in.
    if (m_anim == ANIM_SHOW) return;
    SoundManager::PlaySound("click");
    StopRoutine(m_animRoutine);
    // A premium ball peeks out of the chest, laughing.
    if (MainModel::storeConfig && !MainModel::storeConfig->premium_skins.empty()) {
        // Drawn from the whole premium list, owned or not: the peek is only for show and leaves
        // m_skin alone.
        const auto& list = MainModel::storeConfig->premium_skins;
        m_insideSkin = list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].skin;
        if (eng::Image* i = m_ballInsideSkeleton.get()) {
            i->gameObject().SetActive(true);
            viewparts::WearSkin(i, m_insideSkin);
            eng::DOPunchScale(i->transform(), {0.3f, 0.3f, 0}, 1.0f).SetTarget(&i->gameObject());
        }
    }
    m_animRoutine = StartRoutine(IPlay(ANIM_SHOW, 1.0f));
}

void SurvivalChest::ContinueOnClick() {
    SoundManager::PlaySound("click");
    eng::SetActive(m_popupReward.get(), false);
}

eng::Transform* SurvivalChest::ballPos() const { return m_ballPos ? &m_ballPos->transform() : nullptr; }
bool SurvivalChest::rewardShown() const { return m_popupReward && m_popupReward->activeSelf(); }
bool SurvivalChest::rewardButtonReady() const { return m_tabButton && m_tabButton->interactable(); }

ENGINE_REGISTER(SurvivalChest)
} // namespace game
