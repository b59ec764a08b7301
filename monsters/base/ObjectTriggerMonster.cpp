/*
 * Runs one wave through two flags: Awake hides the members and subscribes, a matching key sets
 * m_actived in StartWave, and CheckCleared sets m_cleared once m_realMonsters runs empty, then
 * fires the next key. m_monsters is the list to bring out, while m_realMonsters holds the members
 * that decide when the wave ends. Deaths, gold swaps and the per-frame check all alter that second
 * list. The entrance is a chain of tweens: portal, then grow, then wake-up.
 */
#include "monsters/base/ObjectTriggerMonster.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "monsters/base/MonsterVision.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {

void ObjectTriggerMonster::Awake() {
    m_portals.clear();
    m_realMonsters.clear();
    if (m_monsters.empty()) {
        eng::Log::Warning("monster wave '{}' has no monsters: it never starts", gameObject().name());
        return;
    }
    for (const auto& ref : m_monsters) {
        eng::GameObject* m = ref.get();
        if (!m) continue;
        m->SetActive(false);
        // Members without an ObjectBase are hidden here and shown with the wave but not counted,
        // so they cannot hold up the next key.
        if (m->GetComponent<ObjectBase>()) m_realMonsters.push_back(ref);
    }
    m_subs.Add(GameController::triggerEvent, [this](std::string key, bool state, eng::GameObject*) {
        if (state && !m_actived && key == m_key) StartWave();
    });
    m_subs.Add(GameController::monsterDeadEvent, [this](eng::GameObject* m) { OnMonsterDead(m); });
    m_subs.Add(GameController::monsterTransformEvent, [this](eng::GameObject* old, eng::GameObject* gold) { OnMonsterTransform(old, gold); });
}

void ObjectTriggerMonster::Update() {
    // The last member may vanish without dying (a pit, a level object that takes it).
    if (m_actived && !m_cleared) CheckCleared();
}

void ObjectTriggerMonster::OnDestroy() {
    m_subs.Clear();
    // The grow callbacks hold a bare `this` and add to m_tweens, so no tween may outlive the wave.
    for (auto& t : m_tweens) t.Kill();
}

std::size_t ObjectTriggerMonster::remaining() const {
    return static_cast<std::size_t>(std::count_if(m_realMonsters.begin(), m_realMonsters.end(),
                                                  [](const auto& r) { return r.get() && !r->destroyMarked(); }));
}

void ObjectTriggerMonster::StartWave() {
    m_actived = true;
    // Half the time opens the portal and half grows the monster: with 2 seconds, the portal is
    // open at 1, the monster is full size at 2, and the portals go at 2.2.
    const float half = m_readySpawnTime * 0.5f;
    for (const auto& ref : m_monsters) {
        eng::GameObject* m = ref.get();
        if (!m) continue;
        ObjectBase* base = m->GetComponent<ObjectBase>();
        if (!base) {
            m->SetActive(true);
            continue;
        }
        // Its vision stays shut while it comes out, so it cannot wake early; it opens with the
        // monster's own wake-up.
        std::vector<eng::Ref<eng::GameObject>> eyes;
        // A vision on the monster's own object is passed over, as switching it off would switch
        // off the monster. One already off is not recorded, so the wake-up does not turn it on.
        for (auto* v : m->GetComponentsInChildren<MonsterVision>(true))
            if (v->gameObject().activeSelf() && &v->gameObject() != m) {
                eyes.emplace_back(&v->gameObject());
                v->gameObject().SetActive(false);
            }
        base->PauseBehaviour();
        eng::GameObject* portal = nullptr;
        if (!m_portalTemplate.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = transform().parent();
            opt.position = m->transform().position();
            opt.rotation = 0;
            portal = eng::Templates::Instantiate(m_portalTemplate.key, opt);
        }
        // The callbacks run later and look the monster up again through these, since it may be
        // gone by then.
        eng::Ref<eng::GameObject> monster = m;
        eng::Ref<ObjectBase> enemy = base;
        auto grow = [this, monster, enemy, eyes, half] {
            eng::GameObject* mo = monster.get();
            if (!mo || mo->destroyMarked()) return;
            mo->SetActive(true);
            // Dormant until grown: a member never awake before has only now taken its body.
            if (ObjectBase* e = enemy.get(); e && e->startBehaviour()) e->PauseBehaviour();
            // Read before the zeroing below, as it is the size to grow back to.
            const eng::Vec3 scale = mo->transform().localScale();
            mo->transform().setLocalScale({0, 0, 0});
            m_tweens.push_back(eng::DOScale(mo->transform(), scale, half).SetTarget(&mo->transform()).OnComplete([enemy, eyes] {
                ObjectBase* e = enemy.get();
                if (!e) return;
                for (const auto& v : eyes)
                    if (eng::GameObject* g = v.get()) g->SetActive(true);
                e->StartBehaviour();
            }));
        };
        if (portal) {
            m_portals.emplace_back(portal);
            portal->transform().setLocalScale({0, 0, 0});
            m_tweens.push_back(eng::DOScale(portal->transform(), {1, 1, 1}, half).SetTarget(&portal->transform()).OnComplete(grow));
        } else {
            // Also taken when the template yields no instance; the same delay keeps the monster on
            // the portal timetable.
            m_tweens.push_back(eng::Tweens::DelayedCall(half, grow, false).SetTarget(this));
        }
    }
    StartRoutine(IDelayDestroyPortal());
    // A wave with nothing to wait for opens the way at once.
    CheckCleared();
}

eng::Routine ObjectTriggerMonster::IDelayDestroyPortal() {
    co_await eng::Wait::Seconds(m_readySpawnTime + kPortalLinger);
    for (const auto& p : m_portals)
        if (eng::GameObject* go = p.get()) eng::Destroy(go);
    m_portals.clear();
}

// The gold form counts only if this arrives while `old` is still listed. With no gold form the
// member simply leaves, and the next Update of a started wave notices if none is left.
void ObjectTriggerMonster::OnMonsterTransform(eng::GameObject* old, eng::GameObject* gold) {
    auto it = std::find_if(m_realMonsters.begin(), m_realMonsters.end(), [old](const auto& r) { return r.get() == old; });
    if (it == m_realMonsters.end()) return;
    m_realMonsters.erase(it);
    if (gold) m_realMonsters.emplace_back(gold);
}

void ObjectTriggerMonster::OnMonsterDead(eng::GameObject* monster) {
    auto it = std::find_if(m_realMonsters.begin(), m_realMonsters.end(), [monster](const auto& r) { return r.get() == monster; });
    if (it == m_realMonsters.end()) return;
    m_realMonsters.erase(it);
    std::erase_if(m_monsters, [monster](const auto& r) { return r.get() == monster; });
    CheckCleared();
}

void ObjectTriggerMonster::CheckCleared() {
    if (!m_actived || m_cleared) return;
    // A member that vanished without dying never holds the wave up.
    std::erase_if(m_realMonsters, [](const auto& r) { return !r.get() || r->destroyMarked(); });
    if (!m_realMonsters.empty()) return;
    // Set before the key goes out, so a listener that leads back here cannot raise it twice.
    m_cleared = true;
    GameController::DoTrigger(m_nextWaveKey, true, nullptr);
}

ENGINE_REGISTER(ObjectTriggerMonster)
} // namespace game
