#pragma once
// Copies of one template made at a spawn point, on a timer or each time its key fires, with at
// most a fixed number of them counted at once. A copy stops counting when it dies (monsters),
// when the spawner's destroyer takes it (other objects), or when it is gone any other way.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace game {

class ObjectSpawner : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpawner, eng::Behaviour)
    std::string m_key;  // empty: a timed spawner
    int m_maxAmount = 3;
    float m_spawnDuration = 5;
    eng::TemplateRef m_objectToSpawn;
    eng::Ref<eng::Transform> m_spawnPoint;
    float m_timer = 0;

    static void DeclareFields(eng::FieldSet<ObjectSpawner>& f) {
        ENGINE_FIELDS(f, m_key, m_maxAmount, m_spawnDuration, m_objectToSpawn, m_spawnPoint);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_subs.Clear(); }

    // The copies still counted (gone ones are dropped first).
    const std::vector<eng::Ref<eng::GameObject>>& SpawnedObjectList();
    void SetSpawnedObjectList(std::vector<eng::Ref<eng::GameObject>> list) { m_spawnedObjects = std::move(list); }
    bool Holds(const eng::GameObject* obj) const;
    // Takes `obj` off the count; true when it was counted.
    bool Forget(const eng::GameObject* obj);
    // One attempt: a copy when there is room and a template.
    eng::GameObject* Spawn();

private:
    void DropGone();
    std::vector<eng::Ref<eng::GameObject>> m_spawnedObjects;
    eng::Subscriptions m_subs;
};

// A trigger zone of a spawner that removes its copies that are not monsters when they reach it.
class ObjectSpawnerDestroyer : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpawnerDestroyer, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectSpawnerDestroyer>&) {}
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<ObjectSpawner> m_spawner;
};

} // namespace game
