/*
 * Ties the ground monster to both balls. Start finds them, sets the monster up and subscribes to
 * scene changes and to the Big power-up. A touch arrives as an OnTouch message, passes through
 * ActOnGroundTouch with OnHit as its callback, and ends in HitByBall, which is handed OnKilled and
 * Stomped as the two outcomes.
 */
#include "twoball/ObjectMonsterGroundBoomRedBlue.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/TriggerController.h"
#include "play/hub/GameController.h"
#include "twoball/TwoBallMonsterContact.h"

namespace game {

const eng::MessageTable* ObjectMonsterGroundBoomRedBlue::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectMonsterGroundBoomRedBlue>({{"OnTouch", &ObjectMonsterGroundBoomRedBlue::OnTouch}, {"OnVision", &ObjectMonsterGroundBoom::OnVision}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectMonsterGroundBoomRedBlue::Start() {
    // The balls come first, so both references are filled before the later steps.
    FindTwoBalls(m_redPlayer, m_bluePlayer);
    Setup();
    if (m_isGold) IgnoreBigBalls(balls(), m_collider.get(), true);
    // The handler belongs to the base class, so this is cast to match its member pointer.
    m_subs.Add(MainController::sceneTransitionEvent, static_cast<ObjectMonsterGroundBoom*>(this), &ObjectMonsterGroundBoom::OnSceneTransition);
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterGroundBoomRedBlue::OnBigChanged);
}

void ObjectMonsterGroundBoomRedBlue::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (eng::GameObject* v = vision.get()) v->SetActive(true);
}

// Returns null when no clip is set, so a caller must allow for having no sound to stop.
AudioHelper* ObjectMonsterGroundBoomRedBlue::PlayFuse(const eng::AudioClipRef& clip, bool loop) {
    return clip.clip ? SoundManager::PlaySound(clip.clip, loop, false, false) : nullptr;
}

void ObjectMonsterGroundBoomRedBlue::PlayDeathSound(const eng::AudioClipRef& clip) { PlaySoundDead(clip); }

void ObjectMonsterGroundBoomRedBlue::OnTouch(eng::Collider2D* other) {
    ActOnGroundTouch(*this, other, m_isGold, m_ballForce, [this](PlayerViewRedBlue* ball) { OnHit(ball); });
}

void ObjectMonsterGroundBoomRedBlue::OnHit(PlayerViewRedBlue* playerViewRedBlue) {
    HitByBall(*this, playerViewRedBlue, [this] { OnKilled(); }, [this] { Stomped(); });
}

// Collisions with Big balls are ignored while the power-up is active and restored when it ends. A
// dead monster's collisions are left as they are.
void ObjectMonsterGroundBoomRedBlue::OnBigChanged(bool isActive, std::string, std::string) {
    if (isDead()) return;
    IgnoreBigBalls(balls(), m_collider.get(), isActive);
}

ENGINE_REGISTER(ObjectMonsterGroundBoomRedBlue)
} // namespace game
