#pragma once
// The level's in-level quests and the panel that shows them; the game scene binds the two.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace game {

// The level's in-level quests, at most one list per level.
class QuestList : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestList)
    eng::Event<> onUpdate;
    static void DeclareFields(eng::FieldSet<QuestList>&) {}
};

// The in-level quest panel.
class QuestListUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestListUI)
    static void DeclareFields(eng::FieldSet<QuestListUI>&) {}

    // Binds the panel to the scene's quest list (looked up here; the argument gives way to it).
    void Init(QuestList* questList) {
        (void)questList;
        m_subs.Clear();
        QuestList* found = eng::Scene::FindObjectOfType<QuestList>();
        list_ = found;
        if (found) m_subs.Add(found->onUpdate, [this] { Draw(); });
        Draw();
    }
    QuestList* list() const { return list_.get(); }
    int draws() const { return draws_; }

    void OnDestroy() override { m_subs.Clear(); }

protected:
    // Redraws the panel from the list; empty without one.
    virtual void Draw() { ++draws_; }

private:
    eng::Ref<QuestList> list_;
    int draws_ = 0;
    eng::Subscriptions m_subs;
};

} // namespace game
