#pragma once
// A walking boss that only the level's maces hurt (the Viking boss and the Viking mother): it
// walks once its fight begins, a mace blow stops it, and it walks on the way it went after a pause.
// The deriving boss says how it walks (MoveHorizontal) and how a blow lands on it (OnMaceBlow).
#include "bosses/base/MaceBlows.h"
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"

namespace game {

class MaceStruckBoss : public ObjectBoss {
public:
    ENGINE_COMPONENT_BASE(MaceStruckBoss, ObjectBoss)
    static constexpr float kBlowPause = 1;
    static constexpr float kDeathDelay = 0.5f;

    static void DeclareFields(eng::FieldSet<MaceStruckBoss>&) {}

    void OnDestroy() override;
    // Walks the way the boss faces.
    void StartBoss() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    virtual void MoveHorizontal(int direction) = 0;
    // A mace struck the boss.
    virtual void OnMaceBlow() = 0;

    int moveDirection() const { return m_moveDirection; }
    bool started() const { return m_start; }

protected:
    explicit MaceStruckBoss(int moveDirection) : m_moveDirection(moveDirection) {}
    // After a blow: walks on the way it went once the pause is over.
    void ResumeMoveLater();

    bool m_start = false;
    int m_moveDirection;
    eng::RoutineHandle m_resume;

private:
    eng::Routine IDelayResumeMove();

    MaceBlows m_blows;
};

} // namespace game
