/*
 * Turns the ball's trigger contacts into background changes, in line or area mode. Three game
 * events keep the flags that silence it once the game is finished or while the ball is dead.
 */
#include "level/ObjectChangeBackground.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChangeBackground::Awake() {
    m_gameFinished = false;
    m_subs.Add(GameController::finishEvent, [this](eng::Vec2, eng::Vec2) { m_gameFinished = true; });
    m_subs.Add(GameController::ballHurtEvent, [this](bool isDead) { m_ballDead = isDead; });
    m_subs.Add(GameController::updateRevivalCameraEvent, [this](eng::Vec3) { m_ballDead = false; });
}

void ObjectChangeBackground::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || m_gameFinished || m_ballDead) return;
    Season target = m_startSeason;
    // On a line, a ball at or left of its centre is heading right and gets the end season; one
    // from the right gets the start season.
    if (!m_useArea && other.transform().position().x <= transform().position().x) target = m_endSeason;
    GameController::ChangeBackground(target, m_fadeTime);
}

void ObjectChangeBackground::OnTriggerExit2D(eng::Collider2D& other) {
    // Only an area reacts to leaving.
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || !m_useArea || m_gameFinished || m_ballDead) return;
    GameController::ChangeBackground(m_endSeason, m_fadeTime);
}

ENGINE_REGISTER(ObjectChangeBackground)
} // namespace game
