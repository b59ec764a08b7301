#pragma once
// A quest giver: hands its quest to the level's quest log, or pays the quest's reward once the
// quest is complete.
#include "engine/assets/Fields.h"
#include "level/ObjectNPC.h"
#include "level/base/QuestList.h"

namespace game {

class ObjectNPCQuestGiver : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCQuestGiver, ObjectNPC)
    eng::Ref<Quest> quest;
    bool isGiver = true;
    eng::Ref<eng::GameObject> m_textCointEffect;
    static void DeclareFields(eng::FieldSet<ObjectNPCQuestGiver>& f) {
        ENGINE_FIELDS(f, quest, isGiver, m_textCointEffect);
    }
    void PlayerIn() override;
    void GiveQuest();
    void TakeQuest();
};

} // namespace game
