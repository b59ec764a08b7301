#pragma once
// The tutorial spotlight: darkens the screen but for a square opening over one object of the
// level, which shrinks onto it, and then points a hand at it.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TutorialObjectMask : public eng::Behaviour {
public:
    ENGINE_COMPONENT(TutorialObjectMask, eng::Behaviour)
    static constexpr float kStartSize = 5000;
    static constexpr float kEndSize = 500;
    static constexpr float kShrinkTime = 1;
    static constexpr float kShade = 8000;  // the dark bands around the opening reach this far

    eng::Ref<eng::GameObject> m_maskObject;
    eng::Ref<eng::RectTransform> m_mask;
    eng::Ref<eng::GameObject> m_hand;
    eng::Ref<eng::Transform> m_currentObject;

    static void DeclareFields(eng::FieldSet<TutorialObjectMask>& f) {
        ENGINE_FIELDS(f, m_maskObject, m_mask, m_hand);
    }

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnTutorialObject(eng::Transform* objectTutorial, bool toActive);

    float openingSize() const;

private:
    void SetOpening(float size);
    void Follow();
    eng::Tween shrink_;
    eng::Subscriptions m_subs;
};

} // namespace game
