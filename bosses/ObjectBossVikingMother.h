#pragma once
// The Viking mother: she walks to and fro between two walls and, like the Viking boss, only the
// level's maces hurt her. When she dies she lets her children loose: small Vikings that jump
// about the arena, each with death keys of its own. She has no attack of her own; the parts of
// her template harm the ball.
#include "bosses/base/MaceStruckBoss.h"
#include "engine/assets/Fields.h"

#include <vector>

namespace game {

class ObjectBossVikingMother : public MaceStruckBoss {
public:
    ENGINE_COMPONENT(ObjectBossVikingMother, MaceStruckBoss)
    ObjectBossVikingMother() : MaceStruckBoss(1) {}

    enum class BodyState { None = 0, Moving = 1 };

    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_collider;
    float m_movementSpeed = 1;
    float m_wallCheckDistance = 0.3f;
    std::vector<eng::Ref<eng::GameObject>> m_childs;

    static void DeclareFields(eng::FieldSet<ObjectBossVikingMother>& f);

    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;

    void MoveHorizontal(int direction) override;
    void OnMaceBlow() override;

    BodyState state() const { return m_state; }

private:
    void SpawnChildren();
    eng::Routine IDead();

    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    BodyState m_state = BodyState::None;
    bool m_dying = false;
};

} // namespace game
