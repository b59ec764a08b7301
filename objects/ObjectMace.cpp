/*
 * Drops a mace head to the ground below it and pulls it back up, once per trigger key or again and
 * again while the ball stays in the zone. Start finds the drop point by a raycast, Move plays one
 * reusable tween down, OnBottom waits and plays it backwards, and OnTop either rests or begins the
 * next round. m_stop is true only while the mace rests at the top and guards against a second
 * cycle. m_shake remembers that the ball is in the zone, or that a key has set the mace off.
 */
#include "objects/ObjectMace.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "objects/HazardRules.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

void ObjectMace::DeclareFields(eng::FieldSet<ObjectMace>& f) {
    ENGINE_FIELDS(f, m_timeWaitStart, m_timeMove, m_timeWaitEnd, m_triggerKey, m_ease, m_body, m_line, m_layer,
        m_audioOpen, m_audioActive, m_alwaysShake);
}

void ObjectMace::Start() {
    eng::BoxCollider2D* zone = Zone();
    // The zone's world width is the hearing range of the sounds: a width of 4 at scale -1.5 gives
    // 6, as a mirrored mace must not yield a negative range.
    m_range = zone ? zone->size->x * std::fabs(transform().lossyScale().x) : 0;
    eng::GameObject* head = m_body.get();
    if (!head) {
        eng::Log::Warning("mace '{}' has no head; it stays still", gameObject().name());
        m_broken = true;
        return;
    }
    m_startPos = head->transform().position().xy();
    auto* box = head->GetComponent<eng::BoxCollider2D>();
    eng::Vec2 from = box ? box->bounds().center : m_startPos;
    float a = head->transform().rotation() * eng::kDeg2Rad;
    // The ray follows the head's own downward direction: at 0 degrees it points to (0, -1), at 90
    // degrees to (1, 0), so a turned mace strikes sideways.
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(from, {std::sin(a), -std::cos(a)}, eng::Physics2D::kInfinity, m_layer);
    if (!hit) {
        // Dropping to some made-up point would send the head across the level.
        eng::Log::Warning("mace '{}' finds no ground below its head; it stays up", gameObject().name());
        m_broken = true;
        if (zone) zone->setEnabled(false);
        return;
    }
    m_endPos = hit.point;
    m_stop = true;
    m_activeByTrigger = !m_triggerKey.empty();
    if (m_activeByTrigger) {
        // With a key set, only the event may start the mace, so the zone is switched off.
        if (zone) zone->setEnabled(false);
        m_subs.Add(GameController::triggerEvent, this, &ObjectMace::OnTrigger);
    }
}

void ObjectMace::OnDestroy() {
    m_subs.Clear();
    m_tween.Kill();
    m_hShakeTween.Kill();
    StopTravelSound();
}

void ObjectMace::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_broken || hazard::Gone(&other) || !hazard::IsBall(other)) return;
    m_shake = true;
    if (m_stop) StartRoutine(WaitStart());
}

void ObjectMace::OnTriggerExit2D(eng::Collider2D& other) {
    // The cycle under way is not cut short; OnTop reads the flag and rests instead of starting
    // again.
    if (hazard::IsBall(other)) m_shake = false;
}

void ObjectMace::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (m_broken || key != m_triggerKey || !state || !m_stop) return;
    m_shake = true;
    m_stop = false;
    Move();
}

eng::Routine ObjectMace::WaitStart() {
    // Cleared before the wait, so a ball that leaves and re-enters during it does not start a
    // second routine.
    m_stop = false;
    if (m_alwaysShake) {
        m_hShakeTween.Kill();
        m_hShakeTween = eng::DOShakePosition(transform(), 0.1f, {0.15f, 0, 0}, 10, 90).SetLoops(-1);
    }
    co_await eng::Wait::Seconds{m_timeWaitStart};
    m_hShakeTween.Kill();
    Move();
    StartTravelSound();
}

void ObjectMace::Move() {
    // Later drops reuse the first tween, which SetAutoKill(false) keeps alive after it completes.
    // That lets WaitEnd play it backwards too.
    if (m_tween.IsActive()) {
        m_tween.PlayForward();
        return;
    }
    eng::GameObject* head = m_body.get();
    if (!head) return;
    eng::Ref<eng::GameObject> keep = head;
    m_tween = eng::DOMove(head->transform(), {m_endPos.x, m_endPos.y, 0}, m_timeMove)
                  .SetEase(m_ease)
                  .SetAutoKill(false)
                  .OnUpdate([this, keep] {
                      eng::GameObject* h = keep.get();
                      eng::ShapeRenderer* chain = m_line.get();
                      if (!h || !chain) return;
                      const float length = eng::Vec2::Distance(h->transform().position().xy(), m_startPos) + 2;
                      chain->m_size.Edit([length](eng::Vec2& s) { s.y = length; });
                      // The offset is minus half the length, so the chain grows downward from a
                      // fixed top: 3 units below the start the length is 5 and the offset -2.5.
                      chain->m_offset.Edit([length](eng::Vec2& o) { o.y = -length / 2; });
                  })
                  .OnComplete([this] { OnBottom(); })
                  .OnRewind([this] { OnTop(); });
}

void ObjectMace::OnBottom() {
    if (m_shake || m_alwaysShake) GameController::ShakeCamera();
    StartRoutine(WaitEnd());
    StopTravelSound();
    eng::Vec3 at = transform().position();
    // The sound is created at the mace's own position and then moved to the head, where the blow
    // lands.
    if (AudioHelper* impact = SoundManager::PlaySound3D(m_audioActive.clip, m_range, false, at.xy()))
        if (eng::GameObject* head = m_body.get()) impact->transform().setPosition(head->transform().position());
}

// Reached when the backward play arrives at the start. A keyed mace rests after each drop and
// needs a new event, while a zone mace repeats as long as the ball is inside.
void ObjectMace::OnTop() {
    if (!m_shake || m_activeByTrigger) m_stop = true;
    else StartRoutine(WaitStart());
    StopTravelSound();
}

eng::Routine ObjectMace::WaitEnd() {
    // A negative wait leaves the head down for good: m_stop stays false, so neither the zone nor a
    // key starts it again.
    if (m_timeWaitEnd < 0) co_return;
    co_await eng::Wait::Seconds{m_timeWaitEnd};
    StartTravelSound();
    m_tween.PlayBackwards();
}

void ObjectMace::StartTravelSound() {
    // One looping sound at a time; StopTravelSound resets the Ref so that the next trip can start
    // a new one.
    if (m_sound.get()) return;
    m_sound = SoundManager::PlaySound3D(m_audioOpen.clip, m_range, true, transform().position().xy());
}

void ObjectMace::StopTravelSound() {
    if (AudioHelper* s = m_sound.get()) s->Stop();
    m_sound.reset();
}

ENGINE_REGISTER(ObjectMace)
} // namespace game
