/*
 * Pays out the star once. The trigger handler turns away dead colliders, repeat touches and
 * anything without a ball, sets m_stop, then plays the sound, hands the text to FloatScoreText,
 * destroys the star and reports the point with the ball's facing.
 */
#include "objects/base/ObjectStar.h"

#include "core/SoundManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "objects/base/RewardText.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

namespace {
bool StarGone(const eng::Collider2D* c) { return !c || c->destroyed() || c->gameObject().destroyMarked(); }
} // namespace

PlayerMovement* ObjectStar::Taker(eng::Collider2D& other) const { return other.gameObject().GetComponent<PlayerMovement>(); }

void ObjectStar::OnTriggerEnter2D(eng::Collider2D& other) {
    if (StarGone(&other) || m_stop || !other.gameObject().CompareTag("Player")) return;
    PlayerMovement* ball = Taker(other);
    if (!ball) return;
    SoundManager::PlaySound(m_audio.clip, false, false, false);
    // Set before the effects, so a second collider entering while the star is on its way out is
    // turned away above.
    m_stop = true;
    // The text outlives the star: under the parent when it sorts as a group, else the grandparent.
    eng::Transform* parent = transform().parent();
    eng::Transform* home = parent && parent->gameObject().GetComponent<eng::SortingGroup>() ? parent
                           : parent                                                          ? parent->parent()
                                                                                             : nullptr;
    FloatScoreText(m_text.get(), "500", home, 0.5f);
    // Copied before Destroy, because UpdatePoint needs the place after the star has been given up.
    eng::Vec3 at = transform().position();
    eng::Destroy(&gameObject());
    GameController::UpdatePoint(1, at, ball->faceDirection());
}

ENGINE_REGISTER(ObjectStar)
} // namespace game
