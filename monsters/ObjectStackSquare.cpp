/*
 * Builds a column of box monsters, moves it by jumps and takes dead members out of it. The methods
 * share m_monsters: Start fills it if it is empty, IStackJump reverses it at each cycle, and
 * OnUpdateMonsterStack can erase from it while the routine waits, so the routine tests for an
 * empty column after its waits. m_isJump holds the wish to jump and m_jumping tells that a routine
 * is running; OnFindTarget needs both to avoid starting a second one.
 */
#include "monsters/ObjectStackSquare.h"

#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "monsters/ObjectMonsterStackSquare.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <string>

namespace game {

using SquareStack = ObjectStackSquare;

// Indexed by the value of Season, so the rows must keep the order of that enum.
const std::array<SquareStack::SkinPair, 6> SquareStack::M_SKIN_MONSTER_SQUARE = {
    {{"1", "1_gold"}, {"2", "2_gold"}, {"3", "3_gold"}, {"4", "4_gold"}, {"6", "3_gold"}, {"ramadan", "ramadan"}}};

// A season value outside the table falls back to the first row.
SquareStack::SkinPair SquareStack::SkinOf(Season s) {
    const auto i = static_cast<std::size_t>(s);
    return i < M_SKIN_MONSTER_SQUARE.size() ? M_SKIN_MONSTER_SQUARE[i] : M_SKIN_MONSTER_SQUARE[0];
}

void SquareStack::DeclareFields(eng::FieldSet<SquareStack>& f) {
    ENGINE_FIELDS(f, m_season, m_bodyType, m_directionType, m_groundLayer, m_quantity, m_distanceStack, m_quantityGold,
        m_isFallStack, m_topMin, m_bottomMin, m_distanceJump, m_forceJump, m_timeJump, m_delayJump, m_objectMonster,
        m_objectRangeJump, m_monsters);
}

const eng::MessageTable* SquareStack::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<SquareStack>(
        {{"OnFindTarget", &SquareStack::OnFindTarget}, {"OnLoseTrackTarget", &SquareStack::OnLoseTrackTarget}});
    return &t;
}

void SquareStack::Awake() {
    // The value can come from a field, and m_direction is later copied from it as a factor: a 0
    // would give jumps of no length, and negating it would never turn the column.
    if (m_directionType != Direction::Left && m_directionType != Direction::Right) {
        eng::Log::Warning("square stack '{}': direction {} is neither left nor right, going right", gameObject().name(),
                          static_cast<int>(m_directionType));
        m_directionType = Direction::Right;
    }
    m_subs.Add(GameController::updateTransformGoldMonstersEvent, this, &SquareStack::OnUpdateTransformGoldMonsters);
    m_subs.Add(GameController::killMonsterStackEvent, this, &SquareStack::OnUpdateMonsterStack);
}

void SquareStack::Start() {
    // A stack placed without an authored column builds it now, as the editor would: at the first
    // frame, once the level has placed the stack and set its fields.
    if (m_monsters.empty() && m_quantity > 0 && !m_objectMonster.empty()) UpdateMonsters();
    // An authored column has not passed through UpdateMonsters, so its members learn their stack
    // here.
    for (std::size_t i = 0; i < m_monsters.size(); ++i)
        if (ObjectMonsterStackSquare* m = Member(i)) m->setStack(this);
    m_jumping = false;
    m_isJump = false;
    m_direction = static_cast<int>(m_directionType);
}

void SquareStack::OnDestroy() { m_subs.Clear(); }

ObjectMonsterStackSquare* SquareStack::Member(std::size_t i) const {
    if (i >= m_monsters.size()) return nullptr;
    eng::GameObject* go = m_monsters[i].get();
    return go ? go->GetComponent<ObjectMonsterStackSquare>() : nullptr;
}

void SquareStack::UpdateMonsters() {
    // Clears the old column, then stacks the new one upwards from this object's position: with a
    // spacing of 1.8 the members stand at 0, 1.8 and 3.6 above it. A copy that fails leaves its
    // height empty, since the later ones still use their own k.
    for (auto it = m_monsters.rbegin(); it != m_monsters.rend(); ++it)
        if (eng::GameObject* go = it->get()) eng::Destroy(go);
    m_monsters.clear();
    const eng::Vec3 at = transform().position();
    for (int k = 0; k < m_quantity; ++k) {
        eng::InstantiateOptions opt;
        opt.parent = &transform();
        opt.position = eng::Vec3{at.x, at.y + static_cast<float>(k) * m_distanceStack, 0};
        opt.rotation = 0;
        eng::GameObject* go = eng::Templates::Instantiate(m_objectMonster.key, opt);
        if (!go) continue;
        go->setName("monster-square-" + std::to_string(k));
        go->SetActive(true);
        if (auto* m = go->GetComponent<ObjectMonsterStackSquare>()) {
            m->setStack(this);
            m->OnInitSkin(SkinOf(m_season));
        }
        m_monsters.emplace_back(go);
    }
    UpdateObjectRangeJump();
}

void SquareStack::UpdateObjectRangeJump() {
    // OnFindTarget does not look at m_bodyType; the body type acts here, by switching the range
    // object.
    if (eng::GameObject* r = m_objectRangeJump.get()) r->SetActive(m_bodyType == BodyType::Jump);
}

void SquareStack::OnFindTarget() {
    eng::Log::Debug("[DEBUG] - Find Target!!!");
    m_isJump = true;
    // If the ball leaves and returns within a cycle, the routine still running sees m_isJump true
    // again and carries on.
    if (!m_jumping) StartRoutine(IStackJump());
}

void SquareStack::OnLoseTrackTarget() {
    eng::Log::Debug("[DEBUG] - Lose Track Target!!!");
    // Only the wish is dropped: members already jumping finish the cycle, and IStackJump ends
    // after it.
    m_isJump = false;
}

void SquareStack::UpdateDirection(ObjectMonsterStackSquare& bottom) {
    const eng::Vec3 b = bottom.transform().position();
    // Probes from the landing point, one jump ahead of the bottom member. A hit sideways is a
    // wall; without one, a ray down must find ground within the column's height plus 0.2, so 3
    // boxes of 1.8 accept a drop of up to 5.6. A wall or a missing floor flips the direction.
    const eng::Vec2 o{b.x + m_distanceJump * static_cast<float>(m_direction), b.y};
    const float d = static_cast<float>(m_direction);
    if (!eng::Physics2D::Raycast(o, {d, 0}, bottom.DistanceBounsX() + S_RAYCAST_DISTANCE, m_groundLayer)) {
        const float depth = m_sizeBox.y * static_cast<float>(m_monsters.size()) + S_RAYCAST_DISTANCE;
        if (eng::Physics2D::Raycast(o, {0, -1}, depth, m_groundLayer)) return;
    }
    m_direction = -m_direction;
}

eng::Routine SquareStack::IStackJump() {
    if (!m_isJump) co_return;
    m_jumping = true;
    co_await eng::Wait::Seconds(m_delayJump);
    for (;;) {
        if (m_monsters.empty()) {
            m_jumping = false;
            co_return;
        }
        // The top member lands first and becomes the new bottom, so the order is reversed before
        // anyone jumps. The list is bottom to top again for the landed column, and the member
        // still at the bottom is now the last entry.
        std::reverse(m_monsters.begin(), m_monsters.end());
        ObjectMonsterStackSquare* bottom = Member(m_monsters.size() - 1);
        if (bottom) {
            if (eng::BoxCollider2D* box = bottom->m_collider.get()) m_sizeBox = box->size;
            UpdateDirection(*bottom);
            const eng::Vec3 local = bottom->transform().localPosition();
            m_targetPos = {local.x + m_distanceJump * static_cast<float>(m_direction), local.y};
        }
        eng::Log::Debug("[DEBUG] - Height = {} - End Pos = ({}, {}) - Direction = {}", m_sizeBox.y, m_targetPos.x,
                        m_targetPos.y, m_direction);
        // Each pass sends off the first member still in the Unknown state, then waits m_delayJump.
        // The index gives the landing height: with boxes 1.8 high, entries 0, 1 and 2 aim at 0,
        // 1.8 and 3.6 above the target. It is looked up anew each pass, so a death in between
        // lowers the targets of those behind it.
        for (;;) {
            ObjectMonsterStackSquare* found = nullptr;
            std::size_t at = 0;
            for (std::size_t i = 0; i < m_monsters.size(); ++i)
                if (ObjectMonsterStackSquare* m = Member(i); m && m->jumpState() == BodyJumpState::Unknown) {
                    found = m;
                    at = i;
                    break;
                }
            if (found) found->Jump({m_targetPos.x, m_targetPos.y + m_sizeBox.y * static_cast<float>(at)}, m_forceJump, m_timeJump);
            co_await eng::Wait::Seconds(m_delayJump);
            if (!found || m_monsters.empty()) break;
        }
        eng::Log::Debug("[DEBUG] - Loop!!!");
        onRefreshJumpStack.Raise(&gameObject());
        // Cleared before the exit test so that a later OnFindTarget can start a new routine; it is
        // set again at once if the column goes on.
        m_jumping = false;
        if (m_monsters.empty() || !m_isJump) co_return;
        m_jumping = true;
        co_await eng::Wait::Seconds(m_delayJump);
    }
}

// Runs after the dead member has been erased, so currentIndex is both the number of members below
// and the place of the first one above. With both minimums at 2, a death at index 2 of 6 leaves 3
// above and they fall; of 5 it leaves 2, and none do.
std::vector<eng::Ref<eng::GameObject>> SquareStack::CheckFallDead(int currentIndex) const {
    std::vector<eng::Ref<eng::GameObject>> out;
    if (!m_isFallStack || currentIndex < m_bottomMin || currentIndex < 0) return out;
    const int above = static_cast<int>(m_monsters.size()) - currentIndex;
    if (above <= m_topMin) return out;
    for (std::size_t i = static_cast<std::size_t>(currentIndex); i < m_monsters.size(); ++i) out.push_back(m_monsters[i]);
    return out;
}

void SquareStack::OnUpdateMonsterStack(eng::GameObject* obj) {
    int index = -1;
    for (std::size_t i = 0; i < m_monsters.size(); ++i)
        if (obj && m_monsters[i].get() == obj) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) return;  // not one of this stack's members
    // Keeps a reference to the dead member, which the column gives up on the next line but which
    // may still get the last message below.
    eng::Ref<eng::GameObject> dying = obj;
    m_monsters.erase(m_monsters.begin() + index);
    onUpdateStack.Raise(&gameObject(), m_monsters.empty());
    // A death caused by a fall re-enters this method while the flag is set: it erases and raises
    // the event, but neither looks for more falls nor starts a second loop over the queue.
    if (!m_handlingKill) {
        // The members above fall one after another; their own deaths come back here and only
        // leave the column, so no death runs inside another's.
        auto falls = CheckFallDead(index);
        if (!falls.empty()) eng::Log::Debug("[DEBUG] - CheckFallDead = {}", falls.size());
        for (auto& f : falls) m_fallQueue.push_back(f);
        m_handlingKill = true;
        while (!m_fallQueue.empty()) {
            eng::Ref<eng::GameObject> next = m_fallQueue.front();
            m_fallQueue.pop_front();
            if (eng::GameObject* go = next.get()) go->SendMessage("OnFallDead", {}, eng::SendMessageOptions::DontRequireReceiver);
        }
        m_handlingKill = false;
    }
    if (m_monsters.empty())
        if (eng::GameObject* r = dying.get()) r->SendMessage("OnUpdateAnimDead", std::string("cutscreen_ghost"), eng::SendMessageOptions::DontRequireReceiver);
}

void SquareStack::OnUpdateTransformGoldMonsters() {
    // The gold potion's spread reaches every stack of the level.
    for (std::size_t i = 0; i < m_monsters.size(); ++i) {
        ObjectMonsterStackSquare* m = Member(i);
        if (!m) continue;
        // Flag and coin are set before OnInitSkin, and they apply even to a member without a valid
        // skeleton.
        m->m_isGold = true;
        m->coin = m_quantityGold;
        if (eng::SkeletonAnimation* s = m->skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        m->OnInitSkin(SkinOf(m_season));
    }
}

ENGINE_REGISTER(ObjectStackSquare)
} // namespace game
