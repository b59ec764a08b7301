/*
 * Builds and directs a stack of jumping members. OnSpawner gathers the starting row into a column
 * over a chosen leader, drops further members on top and then sets m_initStack, which spreads wait
 * for. A spread throws members to the sides, and a unify brings them back over the leader and
 * raises onSpreadStack to allow the next spread. The loops coordinate through each member's jump
 * state: RefreshAll makes it Unknown, and Jump takes it out of that state at once.
 */
#include "monsters/ObjectStackJump.h"

#include "engine/assets/Template.h"
#include "monsters/ObjectMonsterStackJump.h"
#include "play/hub/GameController.h"

#include <string>

namespace game {

using Stack = ObjectStackJump;

// Indexed by the numeric value of Season, so the order of the pairs must follow the enum.
const std::array<Stack::SkinPair, 6> Stack::M_SKIN_MONSTER_JUMP = {
    {{"1", "1_gold"}, {"2", "2_gold"}, {"3", "3_gold"}, {"4", "4_gold"}, {"6", "3_gold"}, {"ramadan", "ramadan"}}};

Stack::SkinPair Stack::SkinOf(Season s) {
    // The cast turns a negative value into a huge index, so it falls back to the first pair just
    // like one past the end.
    const auto i = static_cast<std::size_t>(s);
    return i < M_SKIN_MONSTER_JUMP.size() ? M_SKIN_MONSTER_JUMP[i] : M_SKIN_MONSTER_JUMP[0];
}

void Stack::DeclareFields(eng::FieldSet<Stack>& f) {
    ENGINE_FIELDS(f, m_season, m_quantityDefault, m_quantitySpawn, m_quantityGold, m_distance, m_spawnDuration,
        m_timeJump, m_forceJump, m_delayJump, m_speedRun, m_objectRangeHide, m_spawnEffect, m_objectMonster,
        m_monsters);
}

const eng::MessageTable* Stack::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<Stack>({{"OnSpawner", &Stack::OnSpawner}});
    return &t;
}

// These events are shared by all stacks. The leader, spread and unify handlers compare the object
// they receive with their own; the gold handler does not.
void Stack::Awake() {
    m_subs.Add(GameController::updateTransformGoldMonstersEvent, this, &Stack::OnUpdateTransformGoldMonsters);
    m_subs.Add(GameController::updateTeamLeaderMonsterStackEvent, this, &Stack::OnUpdateTeamLeaderStackMonster);
    m_subs.Add(GameController::onSpreadMonsterStackEvent, this, &Stack::OnSpreadMonster);
    m_subs.Add(GameController::onUnifyMonsterStackEvent, this, &Stack::OnUnifyMonster);
}

void Stack::Start() {
    // A stack placed without an authored row lines its members up now, as the editor would: at
    // the first frame, once the level has placed the stack and set its fields.
    if (m_monsters.empty() && m_quantityDefault > 0 && !m_objectMonster.empty()) UpdateMonsters();
    for (std::size_t i = 0; i < m_monsters.size(); ++i)
        if (ObjectMonsterStackJump* m = Member(i)) m->setStack(this);
    m_currentTeamLeader = nullptr;
    m_spawned = false;
    m_initStack = false;
}

void Stack::OnDestroy() { m_subs.Clear(); }

// Returns null for an index past the end, a destroyed member or an object without the component.
// Slots of dead members stay in m_monsters, so its size is not the number alive and callers have
// to check each result.
ObjectMonsterStackJump* Stack::Member(std::size_t i) const {
    if (i >= m_monsters.size()) return nullptr;
    eng::GameObject* go = m_monsters[i].get();
    return go ? go->GetComponent<ObjectMonsterStackJump>() : nullptr;
}

// Activates the member before setting it up; spawned members arrive here inactive. The leader role
// is cleared, which also hides the spread range.
void Stack::Prepare(eng::GameObject* member, const std::string& name) {
    member->setName(name);
    member->SetActive(true);
    if (auto* m = member->GetComponent<ObjectMonsterStackJump>()) {
        m->setStack(this);
        m->OnInitSkin(SkinOf(m_season));
        m->UpdateTeamLeader(false);
        m->m_moveSpeed = m_speedRun;
    }
}

// Replaces the whole row: old members are destroyed first, then m_quantityDefault new ones are
// placed side by side around the stack.
void Stack::UpdateMonsters() {
    for (auto it = m_monsters.rbegin(); it != m_monsters.rend(); ++it)
        if (eng::GameObject* go = it->get()) eng::Destroy(go);
    m_monsters.clear();
    if (m_objectMonster.empty()) return;
    const eng::Vec3 at = transform().position();
    for (int i = 0; i < m_quantityDefault; ++i) {
        eng::InstantiateOptions opt;
        opt.parent = &transform();
        // The halving is an integer division. At x 10 with a distance of 2, three members stand at
        // 8, 10 and 12, but four stand at 6, 8, 10 and 12, one step further to the left.
        opt.position = eng::Vec3{at.x - m_distance * static_cast<float>(m_quantityDefault / 2) + m_distance * static_cast<float>(i), at.y, 0};
        opt.rotation = 0;
        eng::GameObject* go = eng::Templates::Instantiate(m_objectMonster.key, opt);
        // A failed copy leaves no slot, so the row can be shorter than m_quantityDefault.
        if (!go) continue;
        Prepare(go, "monster-jump-default-" + std::to_string(i));
        m_monsters.emplace_back(go);
    }
    UpdateObjectRange();
}

void Stack::UpdateObjectRange() {
    if (eng::GameObject* r = m_objectRangeHide.get()) r->SetActive(m_quantityDefault > 0);
}

// Gives the order of the jumps: the middle first, then pairs from the outside inward. Five present
// members give 2, 0, 4, 1, 3. Missing ones are skipped, so without the middle the first entry,
// which becomes the leader, is 0. The taken list keeps the middle from being added twice.
std::vector<int> Stack::JumpOrder(const std::vector<bool>& present) {
    const int n = static_cast<int>(present.size());
    std::vector<int> order;
    if (n == 0) return order;
    std::vector<bool> taken(present.size(), false);
    auto take = [&](int i) {
        if (i < 0 || i >= n || taken[i] || !present[i]) return;
        taken[i] = true;
        order.push_back(i);
    };
    take(n / 2);
    for (int lo = 0, hi = n - 1; lo <= hi; ++lo, --hi) {
        take(lo);
        take(hi);
    }
    return order;
}

// The stack builds itself once; later spawner messages are ignored.
void Stack::OnSpawner() {
    if (m_spawned) return;
    m_spawned = true;
    StartRoutine(IInitJump());
}

eng::Routine Stack::IInitJump() {
    std::vector<bool> present;
    for (std::size_t i = 0; i < m_monsters.size(); ++i) present.push_back(Member(i) != nullptr);
    const std::vector<int> order = JumpOrder(present);
    if (order.empty()) co_return;
    // Not null here: JumpOrder returns just indexes found present above, and nothing has waited
    // since.
    ObjectMonsterStackJump* leader = Member(static_cast<std::size_t>(order[0]));
    leader->UpdateTeamLeader(true);
    m_currentTeamLeader = &leader->gameObject();
    // Position and diameter are copied now, because the leader may be gone after the waits below.
    const eng::Vec3 base = leader->transform().localPosition();
    const float d = leader->Diameter();
    const eng::Vec3 leaderWorld = leader->transform().position();
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (ObjectMonsterStackJump* m = Member(static_cast<std::size_t>(order[k])))
            m->Jump({base.x, base.y + static_cast<float>(k) * d}, m_forceJump, m_timeJump, false, {});
        co_await eng::Wait::Seconds(m_timeJump * 0.5f);
    }
    const float n = static_cast<float>(m_monsters.size());
    // World position of the column's top. With three members, a diameter of 1 and the leader at y
    // 0 this is 2, and spawning starts two higher, at 4.
    const eng::Vec3 p0{leaderWorld.x, leaderWorld.y + d * static_cast<float>(order.size() - 1), 0};
    if (m_monsters.empty() || m_quantitySpawn < 1) co_return;
    StartRoutine(ISpawn({p0.x, p0.y + (n - 1) * d, 0}, m_quantitySpawn));
    // Matches the total of the waits in ISpawn: four members at 0.5 s each are ready after 2 s.
    StartRoutine(IReady(m_spawnDuration * static_cast<float>(m_quantitySpawn)));
}

// Shows the effect first and keeps the new member inactive for m_spawnDuration; only then is it
// prepared and added to the stack. Each round starts one diameter higher.
eng::Routine Stack::ISpawn(eng::Vec3 at, int count) {
    for (int i = 0; i < count; ++i) {
        if (!m_spawnEffect.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = &transform();
            opt.position = at;
            if (eng::GameObject* fx = eng::Templates::Instantiate(m_spawnEffect.key, opt)) eng::Destroy(fx, m_spawnDuration * 1.5f);
        }
        eng::GameObject* go = nullptr;
        if (!m_objectMonster.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = &transform();
            opt.position = at;
            opt.rotation = 0;
            opt.inactive = true;
            go = eng::Templates::Instantiate(m_objectMonster.key, opt);
        }
        // The member is held by a Ref across the wait, so one destroyed meanwhile is skipped
        // instead of added.
        eng::Ref<eng::GameObject> member = go;
        co_await eng::Wait::Seconds(m_spawnDuration);
        if (eng::GameObject* live = member.get()) {
            Prepare(live, "monster-jump-spawn-" + std::to_string(i));
            m_monsters.push_back(member);
        }
        at.y += M_DIAMETER_MONSTER;
    }
}

// Opens the stack for spreading: ISpread holds back until m_initStack is true.
eng::Routine Stack::IReady(float wait) {
    co_await eng::Wait::Seconds(wait);
    RefreshAll();
    m_initStack = true;
}

void Stack::RefreshAll() {
    for (std::size_t i = 0; i < m_monsters.size(); ++i)
        if (ObjectMonsterStackJump* m = Member(i)) m->OnRefeshState();
}

void Stack::OnUpdateTransformGoldMonsters() {
    // The gold potion's spread reaches every stack of the level.
    for (std::size_t i = 0; i < m_monsters.size(); ++i) {
        ObjectMonsterStackJump* m = Member(i);
        if (!m) continue;
        // Must come before UpdateTransformGold, which does nothing on a member that is not gold.
        // The skin is applied again last, after the animation tracks are cleared.
        m->m_isGold = true;
        m->coin = m_quantityGold;
        m->UpdateTransformGold();
        m->OnInitSkin(SkinOf(m_season));
    }
}

void Stack::OnUpdateTeamLeaderStackMonster(eng::GameObject* stack) {
    if (stack != &gameObject()) return;
    if (m_monsters.empty()) {
        m_currentTeamLeader = nullptr;
        return;
    }
    for (std::size_t i = 0; i < m_monsters.size(); ++i) {
        ObjectMonsterStackJump* m = Member(i);
        // The dying leader still carries its flag, so it is passed over and the first other living
        // member in slot order takes the lead.
        if (!m || m->isDead() || m->isTeamLeader()) continue;
        m->UpdateTeamLeader(true);
        m_currentTeamLeader = &m->gameObject();
        return;
    }
}

void Stack::OnSpreadMonster(eng::GameObject* stack) {
    if (stack == &gameObject()) StartRoutine(ISpread());
}

void Stack::OnUnifyMonster(eng::GameObject* stack) {
    if (stack == &gameObject()) StartRoutine(IUnify());
}

// Throws members out one after another, from the last slot down, landing in turn right and left of
// the leader's position: around x 0 with a distance of 1.5 they go to 1.5, -1.5, 1.5 and so on. A
// spread asked for while the stack is still being built waits until it is ready.
eng::Routine Stack::ISpread() {
    eng::Wait::Until ready([this] { return m_initStack; });
    co_await ready;
    eng::GameObject* leaderGo = m_currentTeamLeader.get();
    if (!leaderGo) co_return;
    RefreshAll();
    const eng::Vec3 base = leaderGo->transform().localPosition();
    float side = 1;
    for (;;) {
        ObjectMonsterStackJump* found = nullptr;
        for (std::size_t i = m_monsters.size(); i-- > 0;) {
            ObjectMonsterStackJump* m = Member(i);
            // Jump changes the state at once, so a member is taken once per refresh and the loop
            // ends when none is left Unknown.
            if (m && m->jumpState() == BodyJumpState::Unknown) {
                found = m;
                break;
            }
        }
        if (found) {
            found->OnUpdateLayer(true);
            found->Jump({base.x + m_distance * side, base.y}, 2, m_timeJump, true, {});
            side = -side;
        }
        if (!m_monsters.empty()) co_await eng::Wait::Seconds(m_delayJump);
        if (!found) break;
    }
    // The lead may have passed on during the waits, so the current leader is read again.
    if (eng::GameObject* l = m_currentTeamLeader.get())
        if (auto* leader = l->GetComponent<ObjectMonsterStackJump>()) {
            leader->OnUpdateLayer(true);
            leader->UpdateStateLeader();
        }
}

// Waits a frame, then until no member is running, and rebuilds the column over the leader's
// current position.
eng::Routine Stack::IUnify() {
    co_await eng::Wait::NextFrame();
    // A running member would still be pushed by its FixedUpdate during the jump, so the column
    // waits for the last runner.
    eng::Wait::While running([this] {
        for (std::size_t i = 0; i < m_monsters.size(); ++i)
            if (ObjectMonsterStackJump* m = Member(i); m && m->moving()) return true;
        return false;
    });
    co_await running;
    eng::GameObject* leaderGo = m_currentTeamLeader.get();
    if (!leaderGo) co_return;
    RefreshAll();
    auto* leader = leaderGo->GetComponent<ObjectMonsterStackJump>();
    const eng::Vec3 base = leaderGo->transform().localPosition();
    const float d = leader ? leader->Diameter() : M_DIAMETER_MONSTER;
    // The first free place is one diameter above the leader. y grows just when someone jumps, so
    // the column gets no gaps: from 0 with a diameter of 1 the targets are 1, 2, 3.
    float y = base.y + d;
    for (;;) {
        ObjectMonsterStackJump* found = nullptr;
        for (std::size_t i = 0; i < m_monsters.size(); ++i) {
            ObjectMonsterStackJump* m = Member(i);
            if (m && m->jumpState() == BodyJumpState::Unknown) {
                found = m;
                break;
            }
        }
        if (found) {
            eng::Ref<ObjectMonsterStackJump> jumper = found;
            // The normal layer comes back on landing, not at take-off. The Ref covers a member
            // destroyed by then.
            found->Jump({base.x, y}, m_forceJump, m_timeJump, false, [jumper] {
                if (ObjectMonsterStackJump* j = jumper.get()) j->OnUpdateLayer(false);
            });
            y += d;
        }
        co_await eng::Wait::Seconds(m_delayJump);
        if (!found) break;
    }
    // Gives the last jump time to land before members hear that the spread is over; the event
    // clears their m_isSpread, and the leader can spread again.
    co_await eng::Wait::Seconds(m_timeJump);
    onSpreadStack.Raise(&gameObject(), false);
}

ENGINE_REGISTER(ObjectStackJump)
} // namespace game
