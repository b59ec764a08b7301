#pragma once
// The Viking mother: she walks to and fro between two walls and, like the Viking boss, only the
// level's maces hurt her. When she dies she lets her children loose: small Vikings that jump
// about the arena, each with death keys of its own. She has no attack of her own; the parts of
// her template harm the ball.
#include "bosses/base/MaceBlows.h"
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"

#include <vector>

namespace game {

class ObjectBossVikingMother : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossVikingMother, ObjectBoss)

    enum class BodyState { None = 0, Moving = 1 };
    static constexpr float kBlowPause = 1;
    static constexpr float kDeathDelay = 0.5f;

    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_collider;
    float m_movementSpeed = 1;
    float m_wallCheckDistance = 0.3f;
    std::vector<eng::Ref<eng::GameObject>> m_childs;

    static void DeclareFields(eng::FieldSet<ObjectBossVikingMother>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;
    void StartBoss() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    void MoveHorizontal(int direction);
    void OnMaceBlow();

    BodyState state() const { return m_state; }
    int moveDirection() const { return m_moveDirection; }
    bool started() const { return m_start; }

private:
    void SpawnChildren();
    eng::Routine IDelayResumeMove();
    eng::Routine IDead();

    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    int m_moveDirection = 1;
    BodyState m_state = BodyState::None;
    bool m_dying = false;
    eng::RoutineHandle m_resume;
    MaceBlows m_blows;
};

} // namespace game
