#include "bosses/ObjectBossBFFClone.h"

namespace game {

using Clone = ObjectBossBFFClone;

// The clone has no detection area: the stun follows the second heart straight away.
void Clone::AfterSecondKiss() { Stun(); }

void Clone::AfterBlast() { Move(); }

void Clone::AfterHurtInStun() {
    // The bump ended the stun; the shout answers it at once.
    m_state = State::Attack;
    PlayerDetected();
}

void Clone::OnStunBegins() { m_attackCounter = 0; }

ENGINE_REGISTER(ObjectBossBFFClone)
} // namespace game
