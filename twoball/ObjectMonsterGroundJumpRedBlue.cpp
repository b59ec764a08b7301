/*
 * Lets a hopping ground monster meet either of two balls. A touch message reaches OnTouch, which
 * gives ActOnGroundTouch a callback into OnHit, and OnHit gives HitByBall two outcomes, Die(true)
 * and Stomped. Start looks up both balls first because the collision switches there and in
 * OnBigChanged work on that pair.
 */
#include "twoball/ObjectMonsterGroundJumpRedBlue.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/TriggerController.h"
#include "play/hub/GameController.h"
#include "twoball/TwoBallMonsterContact.h"

namespace game {

const eng::MessageTable* ObjectMonsterGroundJumpRedBlue::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectMonsterGroundJumpRedBlue>({{"OnTouch", &ObjectMonsterGroundJumpRedBlue::OnTouch}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectMonsterGroundJumpRedBlue::Start() {
    FindTwoBalls(m_redPlayer, m_bluePlayer);
    Setup();
    if (m_isGold) IgnoreBigBalls(balls(), m_collider.get(), true);
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterGroundJumpRedBlue::OnBigChanged);
}

void ObjectMonsterGroundJumpRedBlue::OnTouch(eng::Collider2D* other) {
    ActOnGroundTouch(*this, other, m_isGold, m_ballForce, [this](PlayerViewRedBlue* ball) { OnHit(ball); });
}

void ObjectMonsterGroundJumpRedBlue::OnHit(PlayerViewRedBlue* playerViewRedBlue) {
    HitByBall(*this, playerViewRedBlue, [this] { Die(true); }, [this] { Stomped(); });
}

void ObjectMonsterGroundJumpRedBlue::OnBigChanged(bool isActive, std::string, std::string) {
    // A dead or inactive monster skips the event and keeps the collision setting it already had.
    if (isDead() || !gameObject().activeInHierarchy()) return;
    IgnoreBigBalls(balls(), m_collider.get(), isActive);
}

ENGINE_REGISTER(ObjectMonsterGroundJumpRedBlue)
} // namespace game
