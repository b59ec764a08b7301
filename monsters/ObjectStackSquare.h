#pragma once
// A column of box monsters standing on each other. A jumping column leapfrogs itself while the
// ball is in its range (the top one jumps ahead to the ground, the others follow onto it) and
// turns back before walls and gaps; in a fall stack the members above one that dies in the
// middle fall dead with it. Every event of a stack names the stack, and only its own members
// answer.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "monsters/base/BodyJumpState.h"
#include "monsters/base/ObjectBase.h"

#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace game {

class ObjectMonsterStackSquare;

class ObjectStackSquare : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectStackSquare, eng::Behaviour)
    enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3, Library = 4, Ramadan = 5 };
    enum class BodyType { Idle = 0, Jump = 1 };
    enum class Direction { Left = -1, Right = 1 };
    using SkinPair = std::pair<const char*, const char*>;
    static constexpr float S_RAYCAST_DISTANCE = 0.2f;
    static const std::array<SkinPair, 6> M_SKIN_MONSTER_SQUARE;
    static SkinPair SkinOf(Season s);

    // At every member death, naming the stack: true when its column is now empty.
    static inline eng::Event<eng::GameObject*, bool> onUpdateStack;
    // At the end of each jump cycle, naming the stack.
    static inline eng::Event<eng::GameObject*> onRefreshJumpStack;

    Season m_season = Season::Spring;
    BodyType m_bodyType = BodyType::Idle;
    Direction m_directionType = Direction::Right;
    std::uint32_t m_groundLayer = 0;
    int m_quantity = 1;
    float m_distanceStack = 1.8f;
    int m_quantityGold = 100;
    bool m_isFallStack = false;
    int m_topMin = 2;
    int m_bottomMin = 2;
    float m_distanceJump = 2;
    float m_forceJump = 5;
    float m_timeJump = 0.6f;
    float m_delayJump = 0.3f;
    eng::TemplateRef m_objectMonster;
    eng::Ref<eng::GameObject> m_objectRangeJump;
    std::vector<eng::Ref<eng::GameObject>> m_monsters;  // bottom to top

    static void DeclareFields(eng::FieldSet<ObjectStackSquare>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnFindTarget();
    void OnLoseTrackTarget();
    void OnUpdateTransformGoldMonsters();
    void OnUpdateMonsterStack(eng::GameObject* obj);
    // The members above index `currentIndex` that must fall, when the column allows a fall.
    std::vector<eng::Ref<eng::GameObject>> CheckFallDead(int currentIndex) const;
    void UpdateMonsters();
    void UpdateObjectRangeJump();

    ObjectMonsterStackSquare* Member(std::size_t i) const;
    std::size_t size() const { return m_monsters.size(); }
    bool jumping() const { return m_jumping; }
    int direction() const { return m_direction; }

private:
    eng::Routine IStackJump();
    void UpdateDirection(ObjectMonsterStackSquare& bottom);
    bool m_jumping = false;
    bool m_isJump = false;
    int m_direction = 1;
    eng::Vec2 m_sizeBox{1, 1};
    eng::Vec2 m_targetPos;
    // Deaths of falling members wait here and are handled one after another, not nested.
    std::deque<eng::Ref<eng::GameObject>> m_fallQueue;
    bool m_handlingKill = false;
    eng::Subscriptions m_subs;
};

} // namespace game
