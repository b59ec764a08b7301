#pragma once
// A row of small round monsters that act together: near the ball they jump one by one onto the
// middle one, the leader, and build a tower that more members drop onto; when the ball touches
// the leader's range the tower bursts, they run off and, 3 s later, jump back into a column.
// Every event of a stack names the stack, and only its own members answer.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "monsters/base/BodyJumpState.h"
#include "monsters/base/ObjectBase.h"

#include <array>
#include <utility>
#include <vector>

namespace game {

class ObjectMonsterStackJump;

class ObjectStackJump : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectStackJump, eng::Behaviour)
    enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3, Library = 4, Ramadan = 5 };
    using SkinPair = std::pair<const char*, const char*>;  // normal skin, gold skin
    static constexpr float M_DIAMETER_MONSTER = 1.4f;
    static const std::array<SkinPair, 6> M_SKIN_MONSTER_JUMP;
    static SkinPair SkinOf(Season s);

    // Raised with false when a gathering ends, naming the stack.
    static inline eng::Event<eng::GameObject*, bool> onSpreadStack;

    Season m_season = Season::Spring;
    int m_quantityDefault = 3;
    int m_quantitySpawn = 3;
    int m_quantityGold = 100;
    float m_distance = 2;
    float m_spawnDuration = 1;
    float m_timeJump = 1;
    float m_forceJump = 5;
    float m_delayJump = 0.2f;
    float m_speedRun = 6;
    eng::Ref<eng::GameObject> m_objectRangeHide;
    eng::TemplateRef m_spawnEffect;
    eng::TemplateRef m_objectMonster;
    std::vector<eng::Ref<eng::GameObject>> m_monsters;

    static void DeclareFields(eng::FieldSet<ObjectStackJump>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSpawner();
    void OnUpdateTransformGoldMonsters();
    void OnUpdateTeamLeaderStackMonster(eng::GameObject* stack);
    void OnSpreadMonster(eng::GameObject* stack);
    void OnUnifyMonster(eng::GameObject* stack);
    // The row as authored: the old members go and `m_quantityDefault` new ones stand in a line.
    void UpdateMonsters();
    void UpdateObjectRange();

    // The order of the tower jumps for a row where `present[i]` tells whether entry i exists:
    // the middle entry first, then alternately from both ends.
    static std::vector<int> JumpOrder(const std::vector<bool>& present);

    ObjectMonsterStackJump* Member(std::size_t i) const;
    eng::GameObject* currentTeamLeader() const { return m_currentTeamLeader.get(); }
    bool initStack() const { return m_initStack; }
    bool spawned() const { return m_spawned; }

private:
    void Prepare(eng::GameObject* member, const std::string& name);
    void RefreshAll();
    eng::Routine IInitJump();
    eng::Routine ISpawn(eng::Vec3 at, int count);
    eng::Routine IReady(float wait);
    eng::Routine ISpread();
    eng::Routine IUnify();
    eng::Subscriptions m_subs;
    eng::Ref<eng::GameObject> m_currentTeamLeader;
    bool m_spawned = false;
    bool m_initStack = false;
};

} // namespace game
