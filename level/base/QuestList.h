#pragma once
// The level's in-level quests and the panel that shows them; the game scene binds the two.
// A quest is an object of the level carrying a Quest: its name is the quest's identity and title.
// Nothing here is saved: the log lives as long as the level's content.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace game {

struct Objective {
    std::string reference;
    static void DeclareFields(eng::FieldSet<Objective>& f) { ENGINE_FIELDS(f, reference); }
};

struct QuestReward {
    int coin = 0;
    static void DeclareFields(eng::FieldSet<QuestReward>& f) { ENGINE_FIELDS(f, coin); }
};

class Quest : public eng::Behaviour {
public:
    ENGINE_COMPONENT(Quest, eng::Behaviour)
    std::vector<Objective> objectives;
    std::vector<QuestReward> rewards;
    static void DeclareFields(eng::FieldSet<Quest>& f) { ENGINE_FIELDS(f, objectives, rewards); }

    // The object's name with every "_" shown as a blank.
    std::string GetTitle() const;
    int GetObjectiveCount() const { return static_cast<int>(objectives.size()); }
    const std::vector<Objective>& GetObjectives() const { return objectives; }
    const std::vector<QuestReward>& GetRewards() const { return rewards; }
    bool HasObjective(const std::string& objectiveRef) const;
};

class QuestStatus {
public:
    explicit QuestStatus(Quest* quest) : quest_(quest) {}
    Quest* GetQuest() const { return quest_.get(); }
    bool IsComplete() const;
    int GetCompletedCount() const { return static_cast<int>(completedObjectives.size()); }
    bool IsObjectiveComplete(const std::string& objective) const;
    void CompleteObjective(const std::string& objective);
    // The panel's line: "Title  n/m".
    std::string Line() const;

    std::vector<std::string> completedObjectives;

private:
    eng::Ref<Quest> quest_;
};

// The level's in-level quests, at most one list per level.
class QuestList : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestList, eng::Behaviour)
    eng::Event<> onUpdate;
    static void DeclareFields(eng::FieldSet<QuestList>&) {}

    void AddQuest(Quest* quest);
    void CompleteObjective(Quest* quest, const std::string& objective);
    bool HasQuest(const Quest* quest) const { return Find(quest) != nullptr; }
    bool IsQuestCompleted(const Quest* quest) const;
    const std::vector<QuestStatus>& GetStatuses() const { return statuses; }

    std::vector<QuestStatus> statuses;

private:
    const QuestStatus* Find(const Quest* quest) const;
};

// On a level object: reaching it completes one objective of a quest in the scene's log.
class QuestCompletion : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestCompletion, eng::Behaviour)
    eng::Ref<Quest> quest;
    std::string objective;
    static void DeclareFields(eng::FieldSet<QuestCompletion>& f) {
        ENGINE_FIELDS(f, quest, objective);
    }
    void CompleteObjective();
};

// One line of the quest panel.
class QuestItemUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestItemUI, eng::Behaviour)
    eng::Ref<eng::TextRenderer> title;
    static void DeclareFields(eng::FieldSet<QuestItemUI>& f) { ENGINE_FIELDS(f, title); }
    void Show(const QuestStatus& status);
};

// The in-level quest panel: one line per quest of the log, redrawn on every change.
class QuestListUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(QuestListUI, eng::Behaviour)
    eng::Ref<eng::GameObject> m_questTemplate;  // inactive line holding a QuestItemUI
    static void DeclareFields(eng::FieldSet<QuestListUI>& f) { ENGINE_FIELDS(f, m_questTemplate); }

    // Binds the panel to the scene's quest list (looked up here; the argument gives way to it).
    void Init(QuestList* questList);
    QuestList* list() const { return list_.get(); }
    int draws() const { return draws_; }
    // The lines as shown, top to bottom.
    std::vector<std::string> Lines() const;

    // A panel placed in the level (a notice board) binds itself; the scene binds its own first.
    void Start() override;

    void OnDestroy() override { m_subs.Clear(); }

protected:
    // Redraws the panel from the list; empty without one.
    virtual void Draw();

private:
    eng::Ref<QuestList> list_;
    std::vector<eng::Ref<eng::GameObject>> lines_;
    int draws_ = 0;
    eng::Subscriptions m_subs;
};

} // namespace game
