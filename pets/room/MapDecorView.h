#pragma once
// One room of the pet room: its care objects and its decor objects, initialised from the room's
// configuration each time the room screen shows. The decor's places are the flower pet's wander
// points; every decor bought completes the room.
#include "core/ConfigRecords.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "pets/room/ObjectDecorData.h"

#include <string>
#include <vector>

namespace game {

class MapDecorView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MapDecorView, eng::Behaviour)
    bool m_hasTutorial = false;
    std::vector<SelectObjectCarePet> m_selectCarePets;
    std::vector<SelectObjectDecor> m_selectDecors;
    static void DeclareFields(eng::FieldSet<MapDecorView>& f) { ENGINE_FIELDS(f, m_hasTutorial); }

    void Init(const PetActivities& config);
    const std::string& nameMapDecor() const { return m_nameMapDecor; }
    const std::vector<eng::Ref<ObjectDecor>>& objects() const { return m_objects; }
    const std::vector<eng::Vec3>& paths() const { return m_paths; }
    bool initialised() const { return m_initialised; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }

private:
    void OnCompleteAll(std::string name);

    PetActivities m_config;
    bool m_initialised = false;
    std::string m_nameMapDecor, m_firstNameObjectUnlock;
    std::vector<eng::Ref<ObjectDecor>> m_objects;
    std::vector<eng::Vec3> m_paths;
    eng::Subscriptions m_subs;
};

} // namespace game
