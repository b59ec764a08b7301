/*
 * Brings in groups of monsters one after another and reports when they are gone. A group starts
 * when the player enters its trigger or an Active message arrives; it then runs a spawn routine
 * and a separate watch that raises the group's key once no monster is left. A queue chains groups:
 * it sends Init and hides its members in Awake, then starts each in turn and waits for its
 * monsters to go. After the last one it raises its own key and destroys itself.
 */
#include "monsters/base/ObjectSpawnMonster.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {

const eng::MessageTable* ObjectSpawnMonster::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectSpawnMonster>({{"Init", &ObjectSpawnMonster::Init}, {"Active", &ObjectSpawnMonster::Active}});
    return &t;
}

void ObjectSpawnMonster::Awake() {
    // An entry without a monster could never appear nor be waited for: it is left out.
    const auto before = _monsters.size();
    std::erase_if(_monsters, [](const MonsterSpawned& m) { return !m.objectMonster.get(); });
    if (_monsters.size() != before)
        eng::Log::Error("spawn group '{}': {} entr{} without a monster left out", gameObject().name(), before - _monsters.size(),
                        before - _monsters.size() == 1 ? "y" : "ies");
}

void ObjectSpawnMonster::Init() {
    for (const MonsterSpawned& m : _monsters)
        if (eng::GameObject* go = m.objectMonster.get()) go->SetActive(false);
}

void ObjectSpawnMonster::AdjustRange() {
    if (eng::CircleCollider2D* c = _collider.get()) c->radius = _radius;
}

// The index counts entries after Awake has dropped the empty ones, and one out of range is
// ignored. Once the spawn and the watch are running they hold their own copies, so a later swap
// changes only what the member AnyLeft sees.
void ObjectSpawnMonster::UpdateMonster(int index, eng::GameObject* monster) {
    if (index < 0 || index >= static_cast<int>(_monsters.size())) return;
    _monsters[static_cast<std::size_t>(index)].objectMonster = monster;
}

void ObjectSpawnMonster::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_active && other.gameObject().CompareTag("Player")) Active();
}

bool ObjectSpawnMonster::AnyLeft(const std::vector<eng::Ref<eng::GameObject>>& monsters) {
    // Monsters that are hidden and still to appear count as left, so a group does not end while
    // late entries wait. One marked for destruction already counts as gone.
    return std::any_of(monsters.begin(), monsters.end(), [](const auto& r) { return r.get() && !r->destroyMarked(); });
}

bool ObjectSpawnMonster::AnyLeft() const {
    std::vector<eng::Ref<eng::GameObject>> all;
    for (const MonsterSpawned& m : _monsters) all.push_back(m.objectMonster);
    return AnyLeft(all);
}

void ObjectSpawnMonster::Active() {
    // The trigger and a queue can both ask for the start; only the first call counts, or the
    // monsters would spawn twice.
    if (m_active) return;
    m_active = true;
    StartRoutine(ISpawn());
    // The end watch goes on whatever happens to the group's own object, but not past its level.
    struct Watch {
        // Static, with its list and key taken by value, so it touches nothing of the group after
        // the group is destroyed. An empty list raises the key without waiting.
        static eng::Routine Run(std::vector<eng::Ref<eng::GameObject>> monsters, std::string key) {
            while (AnyLeft(monsters)) co_await eng::Wait::Seconds(kEndCheck);
            GameController::DoTrigger(key, true, nullptr);
        }
    };
    std::vector<eng::Ref<eng::GameObject>> all;
    for (const MonsterSpawned& m : _monsters) all.push_back(m.objectMonster);
    ObjectBase::NewLevelRoutine(Watch::Run(std::move(all), m_keyTrigger), &transform().root()->gameObject());
}

eng::Routine ObjectSpawnMonster::ISpawn() {
    // A copy, because _monsters may change while the loop is suspended in a wait.
    const std::vector<MonsterSpawned> entries = _monsters;
    for (const MonsterSpawned& m : entries) {
        // Delays add up from entry to entry: times of 1, 0 and 2 start the monsters at 1, 1 and 3
        // seconds. ICreate runs as its own routine, so the effect and growth of one do not hold
        // back the next.
        if (m.timeSpawn > 0) co_await eng::Wait::Seconds(m.timeSpawn);
        StartRoutine(ICreate(m));
    }
}

eng::Routine ObjectSpawnMonster::ICreate(MonsterSpawned entry) {
    eng::GameObject* monster = entry.objectMonster.get();
    if (!monster || monster->destroyMarked()) co_return;
    ObjectBase* base = monster->GetComponent<ObjectBase>();
    if (!m_effectSpawn.empty()) {
        eng::InstantiateOptions opt;
        opt.parent = transform().parent();
        eng::Transform* centre = base ? base->center.get() : nullptr;
        // The effect appears at the monster's centre when it has one, otherwise at its own
        // position.
        opt.position = centre ? centre->position() : monster->transform().position();
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_effectSpawn.key, opt))
            fx->transform().setLocalScale({entry.effectSize, entry.effectSize, entry.effectSize});
    }
    co_await eng::Wait::Seconds(kEffectLead);
    // Looked up again after the wait, since the monster may have been destroyed and the old
    // pointers would dangle.
    monster = entry.objectMonster.get();
    if (!monster || monster->destroyMarked()) co_return;
    base = monster->GetComponent<ObjectBase>();
    eng::Transform* grown = &monster->transform();
    if (base) {
        // Its behaviour stays off while it grows. With a skeleton only the drawing is scaled;
        // without one the whole object is.
        base->setEnabled(false);
        if (eng::SkeletonAnimation* s = base->skeleton.get()) grown = &s->transform();
    }
    // The authored scale is read before it is zeroed, as it is the tween's goal; zeroing before
    // SetActive avoids a flash at full size.
    const eng::Vec3 scale = grown->localScale();
    grown->setLocalScale({0, 0, 0});
    monster->SetActive(true);
    m_grows.push_back(eng::DOScale(*grown, scale, kGrowTime).SetTarget(grown));
    co_await eng::Wait::Seconds(kWakeDelay);
    monster = entry.objectMonster.get();
    // Checked once more: the monster may have gone during the wake delay.
    if (monster && (base = monster->GetComponent<ObjectBase>())) base->setEnabled(true);
}

void ObjectSpawnMonster::OnDestroy() {
    // A monster half grown is left to finish: its tween is its own.
    m_grows.clear();
}

// ---- The queue.

namespace {
bool Answers(const eng::GameObject& go, const char* message) {
    for (auto* c : go.GetComponents<eng::Component>())
        if (const eng::MessageTable* t = c->Messages(); t && t->Find(message)) return true;
    return false;
}
} // namespace

void ObjectSpawnQueue::Awake() {
    for (const auto& ref : m_queue) {
        eng::GameObject* member = ref.get();
        if (!member) continue;
        // A member that cannot hide or start its group is an authoring mistake: it is shown in
        // its turn and passed, and said so now rather than counted silently as done.
        if (!Answers(*member, "Init") || !Answers(*member, "Active"))
            eng::Log::Error("spawn queue '{}': member '{}' has no spawn group (it answers no \"Init\" or \"Active\")",
                            gameObject().name(), member->name());
        // Init reaches the group first so that it hides its monsters, then the member itself is
        // switched off until its turn.
        member->SendMessage("Init", {}, eng::SendMessageOptions::DontRequireReceiver);
        member->SetActive(false);
    }
}

void ObjectSpawnQueue::OnTriggerEnter2D(eng::Collider2D& other) {
    // Further entries are ignored, so the queue runs once.
    if (m_active || !other.gameObject().CompareTag("Player")) return;
    m_active = true;
    StartRoutine(IQueue());
}

eng::Routine ObjectSpawnQueue::IQueue() {
    const std::vector<eng::Ref<eng::GameObject>> queue = m_queue;
    for (const auto& ref : queue) {
        eng::GameObject* member = ref.get();
        if (!member) continue;
        // Awake switched the member off, so it goes on before it is told to start.
        member->SetActive(true);
        member->SendMessage("Active", {}, eng::SendMessageOptions::DontRequireReceiver);
        // Held as a Ref, so a group destroyed during the wait reads as null and the queue moves
        // on. A member without a group is passed without waiting.
        eng::Ref<ObjectSpawnMonster> group = member->GetComponent<ObjectSpawnMonster>();
        while (group.get() && group->AnyLeft()) co_await eng::Wait::NextFrame{};
    }
    // Also reached when the queue is empty, so the key is then raised at the first touch.
    GameController::DoTrigger(m_keyTrigger, true, nullptr);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectSpawnMonster)
ENGINE_REGISTER(ObjectSpawnQueue)
} // namespace game
