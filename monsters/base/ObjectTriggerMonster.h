#pragma once
// One wave of monsters placed in the level and kept hidden until the wave's key fires: each
// monster comes out of a portal that opens where it stands, grows in and wakes; when the last
// one has died the wave raises the key of the next wave. A monster's gold form takes its place.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace game {

class ObjectTriggerMonster : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTriggerMonster, eng::Behaviour)
    static constexpr float kPortalLinger = 0.2f;  // the portals go this long after the monsters are grown

    std::string m_key;
    std::string m_nextWaveKey;
    float m_readySpawnTime = 2;
    std::vector<eng::Ref<eng::GameObject>> m_monsters;
    eng::TemplateRef m_portalTemplate;

    static void DeclareFields(eng::FieldSet<ObjectTriggerMonster>& f) {
        ENGINE_FIELDS(f, m_key, m_nextWaveKey, m_readySpawnTime, m_monsters, m_portalTemplate);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool actived() const { return m_actived; }
    // The members still to die before the next wave.
    std::size_t remaining() const;
    const std::vector<eng::Ref<eng::GameObject>>& portals() const { return m_portals; }

private:
    void StartWave();
    void OnMonsterDead(eng::GameObject* monster);
    void OnMonsterTransform(eng::GameObject* old, eng::GameObject* gold);
    // Drops members gone some other way; raises the next key once when none is left.
    void CheckCleared();
    eng::Routine IDelayDestroyPortal();

    bool m_actived = false;
    bool m_cleared = false;
    std::vector<eng::Ref<eng::GameObject>> m_portals;
    std::vector<eng::Ref<eng::GameObject>> m_realMonsters;
    std::vector<eng::Tween> m_tweens;
    eng::Subscriptions m_subs;
};

} // namespace game
