#pragma once
// Hidden panels for testers (built only with GAME_TESTER_BUILD): set progress and currencies and
// jump into a level or home; finish the running level with a chosen score. Currencies set here
// never go below 0.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class PopupManager;

class PopupCheat : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupCheat, eng::Behaviour)
    static const std::map<int, std::vector<std::string>> M_DICT_DATA_KEYS;
    int m_chooseIndex = 0;
    eng::Ref<eng::Text> m_inputValue, m_inputLevel, m_inputWorld;
    eng::Ref<eng::GameObject> m_objectValue;
    std::vector<eng::Ref<eng::GameObject>> m_objectMainLevels;
    static void DeclareFields(eng::FieldSet<PopupCheat>&) {}

    // Makes both panels and the tap areas under the manager.
    static void Build(PopupManager& manager);

    void OnEnable() override { OnSelectOption(m_chooseIndex); }
    void OnSelectOption(int value);
    // Writes the chosen option from the inputs; false when an input does not parse.
    bool SetData();
    void OkOnclick();
    void PlayOnclick();
    void CloseOnlick();
};

class PopupCheatLeaderBoard : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupCheatLeaderBoard, eng::Behaviour)
    eng::Ref<eng::Text> m_inputCoin, m_inputMonster, m_inputStars;
    static void DeclareFields(eng::FieldSet<PopupCheatLeaderBoard>&) {}
    void OkOnclick();
    void CloseOnlick();
};

} // namespace game
