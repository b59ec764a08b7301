/*
 * Drives a sheep that starts rolling when an OnSheepRoll message arrives and stops being driven
 * once a wall is close ahead. Update sets the rolling speed, casts for ground and wall and
 * controls the rolling sound, while FixedUpdate looks for a monster in front. They share m_isRoll,
 * which the message sets and the wall cast clears. The falling flag worked out in Update later
 * decides whether a ground contact makes the impact sound.
 */
#include "objects/ObjectSheepRoll.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "objects/base/ForcePush.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

namespace {
// Dividing the frame time by this gives the number of 60 Hz frames passed: at 30 frames a second
// the ratio is 2, so the look turns twice as far per update.
constexpr float kAuthoredFrame = 1.0f / 60.0f;

void MoveToLayer(eng::GameObject& go, const char* name) {
    int layer = eng::Layers::NameToLayer(name);
    if (layer < 0) return;  // a game without that layer keeps the authored one
    go.setLayer(layer);
}
} // namespace

// Senders address the handlers by these strings, so renaming a method must leave the text alone
// unless the senders change too.
const eng::MessageTable* ObjectSheepRoll::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSheepRoll>(
        {{"OnSheepRoll", &ObjectSheepRoll::OnSheepRoll}, {"OnAddForce", &ObjectSheepRoll::OnAddForce}});
    return &t;
}

void ObjectSheepRoll::Start() {
    m_direction = 1;
    m_isStun = false;
    m_collider = gameObject().GetComponent<eng::CircleCollider2D>();
    if (!m_rigidbody) m_rigidbody = gameObject().GetComponent<eng::Rigidbody2D>();
    MoveToLayer(gameObject(), m_isMonsterPush ? "physic-special" : "box");
    if (auto* s = m_sheepRoll.get(); s && s->valid()) {
        // The name test lets only the end of the curl-up start the idle loop; completions of other
        // animations pass through unheeded.
        m_subs.Add(s->state().Complete, [this](eng::TrackEntry& e) {
            if (!e.animation() || e.animation()->name != m_animTransformRoll) return;
            if (auto* sk = m_sheepRoll.get(); sk && sk->valid()) sk->state().SetAnimation(0, m_animIdleRoll, true);
        });
    }
    StartRoutine(IBleat());
}

// The wait comes first, so a new sheep is silent for one full delay. The loop has no exit of its
// own and runs until OnDestroy stops the routines.
eng::Routine ObjectSheepRoll::IBleat() {
    for (;;) {
        co_await eng::Wait::Seconds{m_delayLoopSheepVoice};
        SoundManager::PlaySound3D(m_audioSheepVoice.clip, m_radiusAudioSheepVoice, false, transform().position().xy());
    }
}

void ObjectSheepRoll::OnDestroy() {
    StopAllRoutines();
    StopSound(m_soundRoll);
    StopSound(m_soundImpact);
    StopSound(m_soundSpring);
    m_subs.Clear();
}

// m_isStun is not cleared after the first push, so a sheep stopped by a wall can roll again but
// does not replay the curl-up.
void ObjectSheepRoll::OnSheepRoll(int direction) {
    if (!m_isStun) {
        m_isStun = true;
        if (auto* s = m_sheepRoll.get(); s && s->valid()) s->state().SetAnimation(0, m_animTransformRoll, false);
    }
    // Reduced to 1 or -1 because it multiplies both the speed and the cast offsets; zero counts as
    // right.
    m_direction = direction >= 0 ? 1 : -1;
    m_isRoll = true;
}

// The sound plays even without a ball. The launch follows the sheep's own up axis, so a tilted
// sheep throws the ball at a tilt.
void ObjectSheepRoll::OnAddForce(PlayerMovement* ball) {
    StopSound(m_soundSpring);
    m_soundSpring = SoundManager::PlaySound3D(m_audioSpring.clip, m_radiusAudioSpring, false, transform().position().xy());
    if (ball) SpringLaunch(*ball, transform().up() * m_force);
}

// The collider's radius is in local units, so it is scaled to world size; fabs keeps it positive
// when the sheep is mirrored. Radius 0.6 at scale -1.5 gives 0.9.
float ObjectSheepRoll::Radius() const {
    const eng::CircleCollider2D* c = m_collider.get();
    return c ? c->radius * std::fabs(transform().localScale().x) : 0.5f;
}

eng::Vec2 ObjectSheepRoll::Centre() const {
    const eng::CircleCollider2D* c = m_collider.get();
    return c ? c->bounds().center : transform().position().xy();
}

void ObjectSheepRoll::Update() {
    eng::Rigidbody2D* rb = m_rigidbody.get();
    if (!rb) return;
    eng::Vec2 v = rb->velocity();
    // The look turns with the speed; authored per 60 Hz frame, so scaled by the frame time.
    if (auto* rock = m_rock.get())
        rock->transform().setLocalRotation(rock->transform().localRotation() - v.x * eng::Time::deltaTime() / kAuthoredFrame);
    if (m_isRoll) {
        // Only x is forced; keeping v.y lets the sheep go on falling while it rolls.
        rb->setVelocity({m_speed * static_cast<float>(m_direction), v.y});
        v = rb->velocity();
    }
    float r = Radius();
    eng::Vec2 centre = Centre();
    // The ray starts at the centre, so it reaches 0.2 below the circle: with r = 0.9 it is 1.1
    // long.
    m_isOnGround = static_cast<bool>(eng::Physics2D::Raycast(centre, {0, -1}, r + M_DISTANCE_CAST, m_groundMask));
    m_isFalling = !m_isOnGround;
    if (m_isRoll) {
        eng::Vec2 from{centre.x, centre.y - 0.3f};
        // This only ends the forced speed; the body keeps whatever velocity it has.
        if (eng::Physics2D::Raycast(from, {static_cast<float>(m_direction), 0}, r + M_DISTANCE_CAST, m_wallMask)) m_isRoll = false;
    }
    constexpr float kStill = 1e-4f;
    if (!m_isOnGround) {
        if (std::fabs(v.x) < kStill) StopSound(m_soundRoll);
        // Refines the value set above: a sheep still on its way up is off the ground but not
        // falling.
        m_isFalling = v.y < 0;
    } else if (std::fabs(v.x) < 0.5f) {
        StopSound(m_soundRoll);
    } else if (!m_soundRoll) {
        m_soundRoll = SoundManager::PlaySound3D(m_audioRoll.clip, m_radiusAudioRoll, true, centre);
    }
    // The rolling sound travels with the sheep.
    if (AudioHelper* h = m_soundRoll.get()) h->transform().setPosition({centre.x, centre.y, 0});
}

void ObjectSheepRoll::FixedUpdate() {
    if (!m_isRoll) return;
    float r = Radius();
    eng::Vec2 centre = Centre();
    float dir = static_cast<float>(m_direction);
    // The box starts just ahead of the circle. With r = 0.9 it covers 1.0 to 1.2 from the centre,
    // and the sweep carries its front edge to 1.4.
    eng::RaycastHit2D hit = eng::Physics2D::BoxCast({centre.x + (r + M_DISTANCE_CAST) * dir, centre.y}, {0.2f, 2 * r}, 0,
                                                    {dir, 0}, M_DISTANCE_CAST, m_monsterMask);
    if (!hit) return;
    eng::GameObject* go = hit.gameObject();
    if (!go) return;
    auto* monster = go->GetComponent<ObjectBase>();
    // A monster without health left is skipped, so it is not sent OnKilled again.
    if (!monster || monster->m_currentHp <= 0) return;
    MoveToLayer(*go, "coin");
    go->SendMessage("OnKilled", {}, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectSheepRoll::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject();
    // m_isFalling comes from the latest Update, so ground touched while rolling along the floor
    // makes no impact sound.
    if (!other || !other->CompareTag("ground") || !m_isFalling) return;
    StopSound(m_soundImpact);
    m_soundImpact = SoundManager::PlaySound3D(m_audioImpact.clip, m_radiusAudioImpact, false, transform().position().xy());
}

ENGINE_REGISTER(ObjectSheepRoll)
} // namespace game
