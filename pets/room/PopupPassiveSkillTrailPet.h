#pragma once
// The trail-pet popup: a card for no trail and one for each trail pet, in a horizontal row.
// Closing it gives the pet room its controls back.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace game {

class ItemPassiveTrailPet;

class PopupPassiveSkillTrailPet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupPassiveSkillTrailPet, eng::Behaviour)
    eng::Ref<eng::ScrollRect> m_scrollRect;
    eng::Ref<eng::Transform> m_content;
    eng::TemplateRef m_item;  // without one, the popup draws its own cards
    static void DeclareFields(eng::FieldSet<PopupPassiveSkillTrailPet>& f) {
        ENGINE_FIELDS(f, m_scrollRect, m_content, m_item);
    }

    void CloseOnclick();
    std::vector<ItemPassiveTrailPet*> cards() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void OnDestroy() override { m_subs.Clear(); }

private:
    void Build();
    eng::Routine IScrollStart();
    std::vector<eng::Ref<ItemPassiveTrailPet>> m_cards;
    eng::Subscriptions m_subs;
};

} // namespace game
