/*
 * Adapts the path pickup to pay with a skin trial. Touch, video and wings stay with the base
 * class, whose Payout calls CollectReward and so lands in TrySkin. The path variant shares this
 * code and differs through virtual switches for the path, the badge icon and the token.
 */
#include "objects/ObjectAdsSkin.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "objects/base/RewardText.h"
#include "play/hub/GameController.h"
#include "services/TrackingManager.h"

namespace game {

// The path pickup's fields come with it; these are the skin's own.
void ObjectAdsSkin::DeclareFields(eng::FieldSet<ObjectAdsSkin>& f) {
    ENGINE_FIELDS(f, m_skin, m_skeleton);
}

// The path pickup's fields come with it; the running skin pickup authors its vision too.
void ObjectAdsSkinPath::DeclareFields(eng::FieldSet<ObjectAdsSkinPath>& f) {
    ENGINE_FIELDS(f, m_vision);
}

// The base Start is not called: the form is set at once instead of after three frames, and no
// label is written or vision looked up.
void ObjectAdsSkin::Start() {
    m_pointIndex = 0;
    UpdateSkin();
    UpdateForm();
    TakeParts();
}

void ObjectAdsSkin::UpdateSkin() {
    eng::SkeletonAnimation* ball = m_skeleton.get();
    if (!ball || !ball->valid()) return;
    ball->m_initialSkinName = std::to_string(m_skin);
    GameExtension::SetSkin(ball, std::to_string(m_skin));
}

void ObjectAdsSkin::UpdateForm() {
    PlayLook(m_background.get(), m_isFree ? "Free-form" : "Try-form", true);
    if (ShowsAdsIcon())
        if (eng::GameObject* badge = m_iconAds.get()) badge->SetActive(!m_isFree);
}

void ObjectAdsSkin::TrackPaid() { TrackingManager::TrySkinAdsInGame(std::to_string(m_skin)); }

// Runs only after a granted video, and only if the pickup still exists; a free one never gets
// here.
void ObjectAdsSkin::AfterClaim() { GameController::ResumePlayer(); }

void ObjectAdsSkin::TrySkin() {
    EarnToken();
    // EarnToken returns early for a free pickup and leaves its token alone, so the path form hides
    // it here.
    if (HidesTokenWhenFree())
        if (eng::GameObject* token = m_adsTokenIcon.get()) token->SetActive(false);
    MainController::TrySkin(std::to_string(m_skin), false);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectAdsSkin)
ENGINE_REGISTER(ObjectAdsSkinPath)
ENGINE_REGISTER(ObjectAdsSkinPathChild)
} // namespace game
