#pragma once
// The records that tie the authored rooms to the room's components.
#include "core/ConfigRecords.h"
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectCarePet;
class ObjectDecor;

// One decor object's place in its room: the room, the care state and step it belongs to.
struct ObjectDecorData {
    std::string mapDecorId;
    std::string processId;
    int indexId = 0;
    int maxProcess = 0;
    CareState state = CareState::Eat;
    ObjectDecorInfo data;
    ObjectDecorData() = default;
    ObjectDecorData(const std::string& room, CareState s, int stepIndex, const ProcessInfo& step, int index)
        : mapDecorId(room), processId(step.processId), indexId(stepIndex), maxProcess(step.unitProcess), state(s),
          data(index >= 0 && index < static_cast<int>(step.unlockObjects.size()) ? step.unlockObjects[index] : ObjectDecorInfo{}) {}
};

struct SelectObjectCarePet {
    std::string name;
    eng::Ref<ObjectCarePet> carePet;
    eng::Ref<eng::GameObject> unlockObject;
};

struct DecorInfo {
    std::string name;  // a step's processId
    std::vector<eng::Ref<ObjectDecor>> objectDecors;
};

struct SelectObjectDecor {
    CareState cateState = CareState::Eat;
    std::vector<DecorInfo> decorInfos;
};

} // namespace game
