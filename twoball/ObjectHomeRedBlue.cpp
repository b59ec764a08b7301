/*
 * Runs one home: its door animation, its wheel sound and its half of the finish. Homes talk
 * through the static homeFinishEvent, which a home raises when its own ball enters or leaves; a
 * home whose ball is already inside answers the other colour's arrival with
 * GameController::Finish. The finish event then sets m_stop, after which touches and area messages
 * do nothing. Opening is a chain: "open" plays once, and its completion starts the looping "open2"
 * and the wheel sound.
 */
#include "twoball/ObjectHomeRedBlue.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

namespace {
constexpr float kHomeSoundRadius = 10;
} // namespace

void ObjectHomeRedBlue::DeclareFields(eng::FieldSet<ObjectHomeRedBlue>& f) {
    ENGINE_FIELDS(f, m_playerType, m_finishPoint, m_startFinishPont, m_skeleton, m_audioOpen, m_audioWheel);
}

const eng::MessageTable* ObjectHomeRedBlue::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectHomeRedBlue>(
        {{"EnterArea", &ObjectHomeRedBlue::EnterArea}, {"ExitArea", &ObjectHomeRedBlue::ExitArea}});
    return &t;
}

void ObjectHomeRedBlue::Awake() {
    m_stop = m_readyFinish = false;
    m_subs.Add(homeFinishEvent, this, &ObjectHomeRedBlue::OnHomeFinish);
    m_subs.Add(GameController::finishEvent, this, &ObjectHomeRedBlue::OnFinish);
    m_subs.Add(GameController::loadSavePointEvent, this, &ObjectHomeRedBlue::OnRevival);
}

void ObjectHomeRedBlue::OnDestroy() {
    m_subs.Clear();
    // The wheel sound loops, so without this it could play on after the home is gone.
    StopWheel();
}

eng::Vec3 ObjectHomeRedBlue::finishPoint() const {
    const eng::Transform* p = m_finishPoint.get();
    return p ? p->position() : transform().position();
}

bool ObjectHomeRedBlue::IsMyBall(eng::Collider2D& other) const {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return false;
    auto* ball = other.gameObject().GetComponent<PlayerViewRedBlue>();
    return ball && ball->playerType == m_playerType;
}

// The sound plays even when there is no valid skeleton to animate. The completion handler is held
// in m_subs, so clearing them in OnDestroy drops it too.
void ObjectHomeRedBlue::Open() {
    SoundManager::PlaySound3D(m_audioOpen.clip, kHomeSoundRadius, false, transform().position().xy());
    eng::SkeletonAnimation* door = m_skeleton.get();
    if (!door || !door->valid()) return;
    if (eng::TrackEntryPtr e = door->state().SetAnimation(0, "open", false))
        m_subs.Add(e->Complete, [this](eng::TrackEntry& entry) { OnOpened(entry); });
}

void ObjectHomeRedBlue::Close() {
    eng::SkeletonAnimation* door = m_skeleton.get();
    if (door && door->valid()) door->state().SetAnimation(0, "close", false);
}

void ObjectHomeRedBlue::OnOpened(eng::TrackEntry& entry) {
    if (!entry.animation() || entry.animation()->name != "open") return;
    // m_soundWheel holds one sound only, so an earlier loop is stopped before its reference is
    // overwritten; otherwise nothing here could stop it.
    StopWheel();
    m_soundWheel = SoundManager::PlaySound3D(m_audioWheel.clip, kHomeSoundRadius, true, transform().position().xy());
    if (eng::SkeletonAnimation* door = m_skeleton.get(); door && door->valid()) door->state().SetAnimation(0, "open2", true);
}

void ObjectHomeRedBlue::StopWheel() {
    if (AudioHelper* s = m_soundWheel.get()) s->Stop();
    m_soundWheel.reset();
}

void ObjectHomeRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !IsMyBall(other)) return;
    StopWheel();
    // Set before the event goes out, so listeners already see this home as occupied.
    m_readyFinish = true;
    homeFinishEvent.Raise(true, m_playerType);
}

void ObjectHomeRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    if (m_stop || !IsMyBall(other)) return;
    m_readyFinish = false;
    homeFinishEvent.Raise(false, m_playerType);
}

// Example: red is home and blue rolls in. Blue's home raises (true, Blue) and skips its own colour
// here; red's home has m_readyFinish set, so it calls Finish with its own start and finish points.
// Had red not been home, its m_readyFinish would be false and nothing would happen.
void ObjectHomeRedBlue::OnHomeFinish(bool finished, PlayerType colour) {
    if (colour == m_playerType || m_stop || !m_readyFinish || !finished) return;
    eng::Log::Info("finish game event");
    const eng::Transform* start = m_startFinishPont.get();
    GameController::Finish(start ? start->position() : transform().position(), finishPoint());
}

void ObjectHomeRedBlue::OnFinish(eng::Vec2, eng::Vec2) { m_stop = true; }

// A revival puts every ball back at its save point, out of its home: a ball that had reached its
// home must reach it again, or the other ball would win the level alone.
void ObjectHomeRedBlue::OnRevival(OptVec2) { m_readyFinish = false; }

// Uses the home's own colour test and m_stop, so the other ball never moves this door.
void ObjectHomeChildRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectHomeRedBlue* home = m_home.get();
    if (home && !home->m_stop && home->IsMyBall(other)) home->Open();
}

void ObjectHomeChildRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    ObjectHomeRedBlue* home = m_home.get();
    if (home && !home->m_stop && home->IsMyBall(other)) home->Close();
}

ENGINE_REGISTER(ObjectHomeRedBlue)
ENGINE_REGISTER(ObjectHomeChildRedBlue)
} // namespace game
