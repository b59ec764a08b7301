#pragma once
// One room on the room map: its picture and title, a lock until the room is offered, the unlock
// button once it is, and the view button of a complete room. The last item is a placeholder for
// the rooms still to come.
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game {

class ItemMapDecor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ItemMapDecor, eng::Behaviour)
    eng::Ref<eng::Image> m_boxMap;
    eng::Ref<eng::Text> m_textTitle;
    eng::Ref<eng::GameObject> m_objectCompleted, m_highLight, m_objectLock;
    eng::Ref<eng::Button> m_buttonUnlock, m_buttonView;
    static void DeclareFields(eng::FieldSet<ItemMapDecor>& f) {
        ENGINE_FIELDS(f, m_boxMap, m_textTitle, m_objectCompleted, m_highLight, m_objectLock, m_buttonUnlock,
            m_buttonView);
    }

    // `sprite` is the picture's colour: the rooms have no pictures.
    void Init(const std::string& keyMain, eng::Color sprite, int mapLevel, bool selected, bool empty);
    void Select(bool select);
    void ViewOnclick();
    void UnlockMapDecorOnclick();
    void UpdateUI();
    bool HasEmpty() const { return m_hasEmpty; }
    bool selected() const { return m_selected; }
    bool unlockArmed() const { return m_unlockArmed; }
    const std::string& keyMain() const { return m_keyMain; }

    void Awake() override;
    void OnEnable() override { UpdateUI(); }
    void OnDestroy() override;

private:
    void OnUpdateUnlock(std::string name);
    void OnUpdateView();
    void Disarm();
    eng::Routine IUnlock(bool lockRemoved);

    std::string m_keyMain;
    int m_mapLevel = 0;
    bool m_unlock = false, m_selected = false, m_hasEmpty = false, m_unlockArmed = false;
    eng::Subscriptions m_subs, m_unlockSubs;
};

} // namespace game
