/*
 * Joins a room's configuration to the objects placed in its scene and records when the room is
 * complete. Init gives each care object its configuration, then matches decor by care state, step
 * id and place in the list, gathering objects and positions as it goes. Start passes those
 * positions on as the paths around the pet, so Init has to come before it. The completion event
 * then tests the gathered objects.
 */
#include "pets/room/MapDecorView.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "pets/room/ObjectCarePet.h"
#include "pets/room/ObjectDecor.h"
#include "pets/room/PetRoomRules.h"
#include "services/TrackingManager.h"

namespace game {

using namespace petroom;

void MapDecorView::Awake() { m_subs.Add(DecorController::updateCompleteAllMapDecorEvent, this, &MapDecorView::OnCompleteAll); }

void MapDecorView::Init(const PetActivities& config) {
    m_config = config;
    m_initialised = true;
    m_nameMapDecor = config.nameProcess;
    m_firstNameObjectUnlock = config.firstObjectUnlock;
    m_paths.clear();
    m_objects.clear();
    for (const SelectObjectCarePet& entry : m_selectCarePets) {
        ObjectCarePet* care = entry.carePet.get();
        if (!care) continue;
        const CareState state = care->m_careState;
        const CarePetConfig* carePet = config.GetPetConfig(state);
        // Called even without a configuration, so an object initialised before drops its old data;
        // only its decor is skipped.
        care->Init(m_nameMapDecor, m_firstNameObjectUnlock, entry.unlockObject.get(), carePet, m_hasTutorial);
        if (!carePet) continue;
        const SelectObjectDecor* decors = nullptr;
        for (const SelectObjectDecor& d : m_selectDecors)
            if (d.cateState == state) {
                decors = &d;
                break;
            }
        if (!decors) continue;
        for (int i = 0; i < static_cast<int>(carePet->processInfo.size()); ++i) {
            const ProcessInfo& step = carePet->processInfo[i];
            const DecorInfo* group = nullptr;
            for (const DecorInfo& g : decors->decorInfos)
                if (g.name == step.processId) {
                    group = &g;
                    break;
                }
            if (!group) {
                eng::Log::Warning("pet room: room \"{}\" has no decor for step \"{}\"", m_nameMapDecor, step.processId);
                continue;
            }
            for (int j = 0; j < static_cast<int>(step.unlockObjects.size()); ++j) {
                // Places pair with decor by index: three decor entries and two places leave the
                // third with a warning and no path point.
                ObjectDecor* decor = j < static_cast<int>(group->objectDecors.size()) ? group->objectDecors[j].get() : nullptr;
                if (!decor) {
                    eng::Log::Warning("pet room: room \"{}\" has no place for decor \"{}\"", m_nameMapDecor, step.unlockObjects[j].nameDecor);
                    continue;
                }
                decor->Init(ObjectDecorData(m_nameMapDecor, state, i, step, j));
                m_paths.push_back(decor->transform().position());
                m_objects.push_back(decor);
            }
        }
    }
}

void MapDecorView::Start() {
    DecorController::InitPathAroundPet(m_paths);
    if (!m_hasTutorial) return;
    for (const SelectObjectCarePet& entry : m_selectCarePets) {
        ObjectCarePet* care = entry.carePet.get();
        if (care && care->NameObject() == m_firstNameObjectUnlock && !care->unlocked()) {
            // The hand is skipped for a first object already marked for automatic unlocking.
            if (!care->HasAutoUnlockBuyObject()) care->HandTutorial();
            break;
        }
    }
}

void MapDecorView::OnCompleteAll(std::string name) {
    // Without the empty test, a room with no decor objects would pass the loop below and count as
    // complete.
    if (name != m_nameMapDecor || m_objects.empty()) return;
    for (const auto& o : m_objects)
        if (!o.get() || !o->Unlock()) return;
    const std::string key = std::string(DataKey::MAP_OBJECT_DECOR) + m_nameMapDecor + kFull;
    if (Flag(key)) return;
    // Stored before completion is announced, so listeners find the flag set and a repeated event
    // returns above.
    SetFlag(key);
    DecorController::CompleteMapDecor();
    TrackingManager::PetDecorCompleteMap(MapIndex(m_nameMapDecor));
}

ENGINE_REGISTER(MapDecorView)
} // namespace game
