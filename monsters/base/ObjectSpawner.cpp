/*
 * Keeps a capped set of live copies: a timer in Update or a matching trigger key calls Spawn, and
 * m_spawnedObjects records what came out. Copies leave that list through the monster death event,
 * the destroyer zone, or DropGone, which Spawn runs before it measures the room. The two ways to
 * spawn exclude each other, since Update stops early whenever a key is set.
 */
#include "monsters/base/ObjectSpawner.h"

#include "engine/assets/Template.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {

void ObjectSpawner::Start() {
    m_spawnedObjects.clear();
    m_subs.Add(GameController::monsterDeadEvent, [this](eng::GameObject* monster) { Forget(monster); });
    m_subs.Add(GameController::triggerEvent, [this](std::string key, bool state, eng::GameObject*) {
        if (!m_key.empty() && state && key == m_key) Spawn();
    });
}

void ObjectSpawner::Update() {
    if (!m_key.empty()) return;
    m_timer += eng::Time::deltaTime();
    // The timer restarts even when Spawn finds no room, so a freed place is filled at the next
    // tick, not at once. With 5 seconds and a maximum of 3, copies come near 5, 10 and 15 seconds,
    // and the try at 20 makes nothing if all three remain.
    if (m_timer >= m_spawnDuration) {
        m_timer = 0;
        Spawn();
    }
}

void ObjectSpawner::DropGone() {
    // A copy that vanished some other way (fell into a pit, was eaten) frees its place.
    std::erase_if(m_spawnedObjects, [](const eng::Ref<eng::GameObject>& r) { return !r.get() || r->destroyMarked(); });
}

const std::vector<eng::Ref<eng::GameObject>>& ObjectSpawner::SpawnedObjectList() {
    DropGone();
    return m_spawnedObjects;
}

bool ObjectSpawner::Holds(const eng::GameObject* obj) const {
    return std::any_of(m_spawnedObjects.begin(), m_spawnedObjects.end(), [obj](const auto& r) { return r.get() == obj; });
}

bool ObjectSpawner::Forget(const eng::GameObject* obj) {
    auto it = std::find_if(m_spawnedObjects.begin(), m_spawnedObjects.end(), [obj](const auto& r) { return r.get() == obj; });
    if (it == m_spawnedObjects.end()) return false;
    m_spawnedObjects.erase(it);
    return true;
}

eng::GameObject* ObjectSpawner::Spawn() {
    DropGone();
    if (static_cast<int>(m_spawnedObjects.size()) >= m_maxAmount || m_objectToSpawn.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    eng::Transform* point = m_spawnPoint.get();
    opt.position = point ? point->position() : transform().position();
    opt.rotation = 0;
    eng::GameObject* copy = eng::Templates::Instantiate(m_objectToSpawn.key, opt);
    if (!copy) return nullptr;
    copy->SetActive(true);
    m_spawnedObjects.emplace_back(copy);
    return copy;
}

void ObjectSpawnerDestroyer::Awake() { m_spawner = GetComponentInParent<ObjectSpawner>(); }

void ObjectSpawnerDestroyer::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectSpawner* spawner = m_spawner.get();
    if (!spawner) return;
    // The copy is the collider's object or the body it hangs on.
    eng::GameObject* obj = &other.gameObject();
    if (!spawner->Holds(obj)) {
        eng::Rigidbody2D* rb = other.attachedRigidbody();
        if (!rb || !spawner->Holds(&rb->gameObject())) return;
        obj = &rb->gameObject();
    }
    // A monster leaves the count only through its death.
    if (obj->GetComponent<ObjectBase>()) return;
    // Taken off the list before it is destroyed, so a second collider of the same copy fails Holds
    // and stops above.
    spawner->Forget(obj);
    eng::Destroy(obj);
}

ENGINE_REGISTER(ObjectSpawner)
ENGINE_REGISTER(ObjectSpawnerDestroyer)
} // namespace game
