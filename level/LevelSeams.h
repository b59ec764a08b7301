#pragma once
// Level-logic types the level's hub, HUD and camera name.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <string>

namespace game {

// A trigger zone that changes the player camera's follow offset while the ball is inside it.
class ObjectChangeCameraOffset : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChangeCameraOffset)
    eng::Vec2 offset;
    static void DeclareFields(eng::FieldSet<ObjectChangeCameraOffset>& f) { f.Field("offset", &ObjectChangeCameraOffset::offset); }
};

// The base of objects offered as a choice; `icon` names the picture of the make-choice button.
class ObjectChooseable : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChooseable)
    std::string icon;
    static void DeclareFields(eng::FieldSet<ObjectChooseable>& f) { f.Field("icon", &ObjectChooseable::icon); }
};

// The side of the heal pickup a check point calls; the pickup itself lives with the collectibles.
class HealPickup : public eng::Behaviour {
public:
    // value: health to give; startPos: where it was handed out; target: the ball to fly to.
    virtual void Init(int value, eng::Vec3 startPos, eng::GameObject* target) = 0;
};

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
        if (QuestList* old = list_.get()) old->onUpdate.RemoveOwner(this);
        QuestList* found = eng::Scene::FindObjectOfType<QuestList>();
        list_ = found;
        if (found) found->onUpdate.Add(this, [this] { Draw(); });
        Draw();
    }
    QuestList* list() const { return list_.get(); }
    int draws() const { return draws_; }

    void OnDestroy() override {
        if (QuestList* l = list_.get()) l->onUpdate.RemoveOwner(this);
    }

protected:
    // Redraws the panel from the list; empty without one.
    virtual void Draw() { ++draws_; }

private:
    eng::Ref<QuestList> list_;
    int draws_ = 0;
};

} // namespace game
