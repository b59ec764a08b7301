#pragma once
// One box of a square stack: stomped one at a time, it knocks off when it dies (unless it is the
// last of its column, which plays a ghost death at once) and may free a captive ball.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStackSquare.h"
#include "monsters/base/StackMember.h"

namespace game {

class ObjectMonsterStackSquare : public StackMember {
public:
    ENGINE_COMPONENT(ObjectMonsterStackSquare, StackMember)
    static constexpr float S_MAX_FORCE_MONSTER = 1500;
    static constexpr float S_MIN_FORCE_MONSTER = 750;
    static constexpr float S_MAX_TORQUE_MONSTER = -700;
    static constexpr float S_MIN_TORQUE_MONSTER = -270;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_ballToSave;

    static void DeclareFields(eng::FieldSet<ObjectMonsterStackSquare>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void Dead() override;
    void StartBehaviour() override;

    void OnHit(eng::Collider2D* other) override;
    void OnFallDead() { OnKilled(); }
    void OnUpdateAnimDead(std::string animDead);
    void OnRefreshJumpStack(eng::GameObject* stack);
    void OnPlayActiveDezEzur(bool isActive, std::string, std::string);

    void Jump(eng::Vec2 finishPos, float force, float duration);
    void OnInitSkin(ObjectStackSquare::SkinPair skin);
    void UpdateCollision(bool isActiveDezEzur);

    float DistanceBounsX() const;
    ObjectStackSquare* stack() const { return m_stack.get(); }
    void setStack(ObjectStackSquare* s) { m_stack = s; }
    bool isLastDead() const { return m_isLastDead; }
    const std::string& animDead() const { return m_animDead; }

private:
    eng::Routine IWaitDestroy();
    eng::Ref<ObjectStackSquare> m_stack;
    eng::Ref<eng::Collider2D> m_otherHit;
    bool m_isLastDead = false;
    std::string m_animDead = "dead";
};

} // namespace game
