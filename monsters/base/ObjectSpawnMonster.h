#pragma once
// A group of monsters placed in the level and kept hidden: when the ball comes within its circle
// they appear one after another, each with a spawn effect and a grow-in, and once all of them are
// gone the group raises its key. A queue of groups runs them in a row.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace game {

struct MonsterSpawned {
    eng::Ref<eng::GameObject> objectMonster;
    float timeSpawn = 0;  // after the previous entry's start (the activation for the first)
    float effectSize = 1;
    static void DeclareFields(eng::FieldSet<MonsterSpawned>& f) {
        ENGINE_FIELDS(f, objectMonster, timeSpawn, effectSize);
    }
};

class ObjectSpawnMonster : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpawnMonster, eng::Behaviour)
    static constexpr float kEffectLead = 0.5f;  // the effect comes this long before its monster
    static constexpr float kGrowTime = 0.25f;
    static constexpr float kWakeDelay = 0.5f;   // after the grow-in starts
    static constexpr float kEndCheck = 1;       // how often the group looks for monsters left

    float _radius = 3;
    std::string m_keyTrigger;
    std::vector<MonsterSpawned> _monsters;
    eng::Ref<eng::CircleCollider2D> _collider;
    eng::TemplateRef m_effectSpawn;
    bool m_active = false;

    static void DeclareFields(eng::FieldSet<ObjectSpawnMonster>& f) {
        ENGINE_FIELDS(f, _radius, m_keyTrigger, _monsters, _collider, m_effectSpawn);
    }

    const std::vector<MonsterSpawned>& monster() const { return _monsters; }

    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // Hides every monster of the group (also the message "Init").
    void Init();
    // Starts the group once (also the message "Active").
    void Active();
    // Authoring: the circle's radius from _radius; one entry's monster replaced.
    void AdjustRange();
    void UpdateMonster(int index, eng::GameObject* monster);
    // Whether a monster of the group still exists.
    bool AnyLeft() const;
    static bool AnyLeft(const std::vector<eng::Ref<eng::GameObject>>& monsters);

    const eng::MessageTable* Messages() const override;

private:
    eng::Routine ISpawn();
    eng::Routine ICreate(MonsterSpawned entry);
    std::vector<eng::Tween> m_grows;
};

class ObjectSpawnQueue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpawnQueue, eng::Behaviour)
    std::string m_keyTrigger;
    std::vector<eng::Ref<eng::GameObject>> m_queue;
    bool m_active = false;

    static void DeclareFields(eng::FieldSet<ObjectSpawnQueue>& f) {
        ENGINE_FIELDS(f, m_keyTrigger, m_queue);
    }

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine IQueue();
};

} // namespace game
