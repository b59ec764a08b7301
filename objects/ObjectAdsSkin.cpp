#include "objects/ObjectAdsSkin.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "objects/base/RewardText.h"
#include "play/hub/GameController.h"
#include "services/TrackingManager.h"

namespace game {

void ObjectAdsSkin::DeclareFields(eng::FieldSet<ObjectAdsSkin>& f) {
    f.Field<bool>("m_isFree", &ObjectAdsSkin::m_isFree)
        .Field<eng::Ref<eng::GameObject>>("m_iconAds", &ObjectAdsSkin::m_iconAds)
        .Field<eng::Ref<eng::SkeletonAnimation>>("m_background", &ObjectAdsSkin::m_background)
        .Field<eng::TemplateRef>("m_explodeEff", &ObjectAdsSkin::m_explodeEff)
        .Field<eng::AudioClipRef>("m_audioEatItem", &ObjectAdsSkin::m_audioEatItem)
        .Field("m_skin", &ObjectAdsSkin::m_skin)
        .Field("m_skeleton", &ObjectAdsSkin::m_skeleton);
}

void ObjectAdsSkinPath::DeclareFields(eng::FieldSet<ObjectAdsSkinPath>& f) {
    f.Field<std::vector<eng::Vec3>>("m_path", &ObjectAdsSkinPath::m_path)
        .Field<eng::Ref<eng::GameObject>>("m_virtualCam", &ObjectAdsSkinPath::m_virtualCam)
        .Field<eng::Ref<eng::GameObject>>("m_vision", &ObjectAdsSkinPath::m_vision)
        .Field<float>("m_moveTime", &ObjectAdsSkinPath::m_moveTime);
}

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

void ObjectAdsSkin::AfterClaim() { GameController::ResumePlayer(); }

void ObjectAdsSkin::TrySkin() {
    EarnToken();
    if (HidesTokenWhenFree())
        if (eng::GameObject* token = m_adsTokenIcon.get()) token->SetActive(false);
    MainController::TrySkin(std::to_string(m_skin), false);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectAdsSkin)
ENGINE_REGISTER(ObjectAdsSkinPath)
ENGINE_REGISTER(ObjectAdsSkinPathChild)
} // namespace game
