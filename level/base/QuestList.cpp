/*
 * Logs quests with their completed objectives and draws them as panel lines. A QuestCompletion
 * reports to the scene's QuestList, which updates the matching QuestStatus and raises onUpdate; a
 * bound QuestListUI then rebuilds its lines. A quest has to be added before its objectives can
 * count.
 */
#include "level/base/QuestList.h"

#include "engine/assets/Template.h"

#include <algorithm>

namespace game {

std::string Quest::GetTitle() const {
    std::string title = gameObject().name();
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

bool Quest::HasObjective(const std::string& objectiveRef) const {
    return std::any_of(objectives.begin(), objectives.end(), [&](const Objective& o) { return o.reference == objectiveRef; });
}

bool QuestStatus::IsComplete() const {
    const Quest* q = quest_.get();
    if (!q) return false;
    // A quest without objectives is complete at once, since all_of holds on an empty range.
    return std::all_of(q->objectives.begin(), q->objectives.end(), [&](const Objective& o) { return IsObjectiveComplete(o.reference); });
}

bool QuestStatus::IsObjectiveComplete(const std::string& objective) const {
    return std::find(completedObjectives.begin(), completedObjectives.end(), objective) != completedObjectives.end();
}

void QuestStatus::CompleteObjective(const std::string& objective) {
    const Quest* q = quest_.get();
    // Unknown and repeated references are dropped, so reporting one objective twice adds one to
    // the count.
    if (q && q->HasObjective(objective) && !IsObjectiveComplete(objective)) completedObjectives.push_back(objective);
}

std::string QuestStatus::Line() const {
    const Quest* q = quest_.get();
    if (!q) return {};
    return q->GetTitle() + "  " + std::to_string(GetCompletedCount()) + "/" + std::to_string(q->GetObjectiveCount());
}

const QuestStatus* QuestList::Find(const Quest* quest) const {
    // A null quest matches nothing, not even a status whose own quest reads null.
    for (const QuestStatus& s : statuses)
        if (quest && s.GetQuest() == quest) return &s;
    return nullptr;
}

void QuestList::AddQuest(Quest* quest) {
    if (!quest || HasQuest(quest)) return;
    // Growing the vector can move the statuses, so a pointer from Find must not be kept across
    // this call.
    statuses.emplace_back(quest);
    onUpdate.Raise();
}

void QuestList::CompleteObjective(Quest* quest, const std::string& objective) {
    auto* status = const_cast<QuestStatus*>(Find(quest));
    if (!status) return;
    status->CompleteObjective(objective);
    // Raised for any quest in the log, even if the objective was unknown or already done.
    onUpdate.Raise();
}

bool QuestList::IsQuestCompleted(const Quest* quest) const {
    const QuestStatus* s = Find(quest);
    return s && s->IsComplete();
}

void QuestCompletion::CompleteObjective() {
    if (QuestList* log = eng::Scene::FindObjectOfType<QuestList>()) log->CompleteObjective(quest.get(), objective);
}

void QuestItemUI::Show(const QuestStatus& status) {
    if (eng::TextRenderer* t = title.get()) t->setText(status.Line());
}

void QuestListUI::Init(QuestList*) {
    QuestList* found = eng::Scene::FindObjectOfType<QuestList>();
    if (found && found == list_.get()) return;  // bound already (at its start): drawn and listening
    // Drops the old list's subscription, so that only the newly found list triggers Draw.
    m_subs.Clear();
    list_ = found;
    if (found) m_subs.Add(found->onUpdate, [this] { Draw(); });
    Draw();
}

void QuestListUI::Start() {
    if (!list_.get()) Init(nullptr);
}

std::vector<std::string> QuestListUI::Lines() const {
    std::vector<std::string> out;
    if (const QuestList* l = list_.get())
        for (const QuestStatus& s : l->GetStatuses()) out.push_back(s.Line());
    return out;
}

void QuestListUI::Draw() {
    ++draws_;
    for (auto& line : lines_)
        if (eng::GameObject* g = line.get()) eng::Destroy(g);
    lines_.clear();
    const QuestList* l = list_.get();
    eng::GameObject* tpl = m_questTemplate.get();
    if (!l || !tpl) return;
    float y = tpl->transform().localPosition().y;
    for (const QuestStatus& s : l->GetStatuses()) {
        // Cloned inactive so that the position and text are set before the line appears.
        eng::GameObject* line = eng::Templates::Clone(tpl, {.parent = tpl->transform().parent(), .inactive = true});
        if (!line) continue;
        line->transform().setLocalPosition({tpl->transform().localPosition().x, y, 0});
        // Lines step down from the template: with its y at 2 they sit at 2, 1.4 and 0.8. A failed
        // clone takes no step and leaves no gap.
        y -= 0.6f;
        if (auto* item = line->GetComponent<QuestItemUI>()) item->Show(s);
        line->SetActive(true);
        lines_.push_back(line);
    }
}

ENGINE_REGISTER(Quest)
ENGINE_REGISTER(QuestList)
ENGINE_REGISTER(QuestCompletion)
ENGINE_REGISTER(QuestItemUI)
ENGINE_REGISTER(QuestListUI)
} // namespace game
