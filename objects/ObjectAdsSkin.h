#pragma once
// The skin-trial pickup: a ball dressed in a skin the player may try; paid by a rewarded video
// (or free), it starts the trial of that skin.
#include "engine/assets/Fields.h"
#include "objects/ObjectAdsPath.h"

namespace game {

class ObjectAdsSkin : public ObjectAdsPath {
public:
    ENGINE_COMPONENT(ObjectAdsSkin, ObjectAdsPath)
    static constexpr const char* kPlacement = "WATCH_AD_INGAME_TRY_SKIN";
    int m_skin = 1;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;  // the shown ball that wears the skin

    static void DeclareFields(eng::FieldSet<ObjectAdsSkin>& f);

    void Start() override;
    void UpdateForm() override;
    void CollectReward() override { TrySkin(); }
    void TrySkin();
    void UpdateSkin();

protected:
    bool HasPath() const override { return false; }
    const char* VideoPlacement() const override { return kPlacement; }
    void TrackPaid() override;
    void AfterClaim() override;
    virtual bool ShowsAdsIcon() const { return false; }
    virtual bool HidesTokenWhenFree() const { return false; }
};

// The skin-trial pickup that runs away along its path, one point per child area entered.
class ObjectAdsSkinPath : public ObjectAdsSkin {
public:
    ENGINE_COMPONENT(ObjectAdsSkinPath, ObjectAdsSkin)
    static void DeclareFields(eng::FieldSet<ObjectAdsSkinPath>& f);

protected:
    bool HasPath() const override { return true; }
    bool ShowsAdsIcon() const override { return true; }
    bool HidesTokenWhenFree() const override { return true; }
};

// A trigger area that sends its skin pickup on to its next point when the ball enters.
class ObjectAdsSkinPathChild : public ObjectAdsPathChild {
public:
    ENGINE_COMPONENT(ObjectAdsSkinPathChild, ObjectAdsPathChild)
    static void DeclareFields(eng::FieldSet<ObjectAdsSkinPathChild>&) {}
};

} // namespace game
