#pragma once
// The room map: one item per room and a closing placeholder; it offers the room that follows a
// complete one and lets complete rooms be viewed again.
#include "core/ConfigRecords.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace game {

class ItemMapDecor;

class DecorViewManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(DecorViewManager, eng::Behaviour)
    eng::Ref<eng::GameObject> m_panel;
    eng::Ref<eng::Transform> m_content;
    eng::TemplateRef m_item;  // without one, the room map draws its own items
    std::vector<eng::Color> m_spriteDecors;  // one picture per room and one for the placeholder
    static void DeclareFields(eng::FieldSet<DecorViewManager>& f) {
        ENGINE_FIELDS(f, m_panel, m_content, m_item);
    }

    void CloseOnclick();
    const std::vector<eng::Ref<ItemMapDecor>>& items() const { return m_itemMapDecors; }
    bool shown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { m_subs.Clear(); }

private:
    void Rebuild();
    void OnShowSelectDecor(bool active);
    void OnUpdateView();

    std::vector<PetActivities> m_config;
    std::vector<eng::Ref<ItemMapDecor>> m_itemMapDecors;
    eng::Subscriptions m_subs;
};

} // namespace game
