/*
 * Wires a square monster to two balls, with touches running from OnTouch through OnHit to either
 * OnKilled or Stomped. Awake finds the balls and subscribes OnBigChanged, so the pair is ready
 * when Start or the event needs it.
 */
#include "twoball/ObjectMonsterSquareRedBlue.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/TriggerController.h"
#include "play/hub/GameController.h"
#include "twoball/TwoBallMonsterContact.h"

namespace game {

const eng::MessageTable* ObjectMonsterSquareRedBlue::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectMonsterSquareRedBlue>({{"OnTouch", &ObjectMonsterSquareRedBlue::OnTouch}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectMonsterSquareRedBlue::Awake() {
    ObjectBase::Awake();
    FindTwoBalls(m_redPlayer, m_bluePlayer);
    m_triggerController = GetComponent<TriggerController>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterSquareRedBlue::OnBigChanged);
}

void ObjectMonsterSquareRedBlue::Start() {
    m_direction = 1;
    PlayLoop("idle");
    // An ordinary monster is finished here; a gold one also starts out ignoring big balls and is
    // frozen after its idle loop has begun.
    if (!m_isGold) return;
    IgnoreBigBalls(balls(), m_collider.get(), true);
    FreezeGold();
}

void ObjectMonsterSquareRedBlue::OnTouch(eng::Collider2D* other) {
    ActOnGroundTouch(*this, other, m_isGold, m_ballForce, [this](PlayerViewRedBlue* ball) { OnHit(ball); });
}

void ObjectMonsterSquareRedBlue::OnHit(PlayerViewRedBlue* playerViewRedBlue) {
    HitByBall(*this, playerViewRedBlue, [this] { OnKilled(); }, [this] { Stomped(); });
}

void ObjectMonsterSquareRedBlue::OnBigChanged(bool isActive, std::string, std::string) {
    // Death or an inactive object leaves the ignore setting untouched.
    if (isDead() || !gameObject().activeInHierarchy()) return;
    IgnoreBigBalls(balls(), m_collider.get(), isActive);
}

ENGINE_REGISTER(ObjectMonsterSquareRedBlue)
} // namespace game
