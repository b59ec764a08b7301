#pragma once
// A sensor near a boss that tells it whether the ball is close (the boss's m_isPlayerNearby).
// Only the ball's contacts change the flag: anything else entering or leaving leaves it alone.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace game {

class BossDetectPlayer : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BossDetectPlayer, eng::Behaviour)
    eng::Ref<ObjectBoss> m_bossWizard;

    static void DeclareFields(eng::FieldSet<BossDetectPlayer>& f) { ENGINE_FIELDS(f, m_bossWizard); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { Seen(other, true); }
    void OnTriggerStay2D(eng::Collider2D& other) override { Seen(other, true); }
    void OnTriggerExit2D(eng::Collider2D& other) override { Seen(other, false); }

private:
    void Seen(eng::Collider2D& other, bool nearby);
};

} // namespace game
