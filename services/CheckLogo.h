#pragma once
// Shows a big picture in place of a native ad that came without its icon.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "services/NativeAdView.h"

namespace game {

class CheckLogo : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CheckLogo, eng::Behaviour)

    eng::Ref<NativeAdView> nativeAdHolder;
    eng::Ref<eng::CanvasGroup> bigImgCanvasGrp;

    static void DeclareFields(eng::FieldSet<CheckLogo>& f) {
        ENGINE_FIELDS(f, nativeAdHolder, bigImgCanvasGrp);
    }

    static constexpr float kIconWaitSeconds = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void OnNativeAdLoaded();
    eng::Routine CheckAdLogoCreative();

private:
    void SetBigPictureAlpha(float alpha);
    eng::Subscriptions m_subs;
};

} // namespace game
