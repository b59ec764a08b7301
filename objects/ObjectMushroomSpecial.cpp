/*
 * Hops away from the ball on one message and is caught by another, while a routine begun in Start
 * alternates the power-up a catch will give. OnFollowBall picks the direction and calls Jump,
 * whose tween callbacks carry the hop to Landed; with a landing animation the hop ends in
 * OnAnimComplete, without one in Landed itself. m_jumping, m_stop and m_isDead gate new hops, and
 * m_isDead also ends the glow routine. Start must have run before animation events can advance a
 * hop, because it subscribes to them.
 */
#include "objects/ObjectMushroomSpecial.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "objects/base/RewardText.h"

namespace game {

namespace {
constexpr float kCrouchTime = 0.2f;  // the hop's wind-up for a look without its animation
constexpr float kSoundDistance = 5;
} // namespace

void ObjectMushroomSpecial::DeclareFields(eng::FieldSet<ObjectMushroomSpecial>& f) {
    ENGINE_FIELDS(f, m_distanceJump, m_forceJump, m_timeJump, m_timeWaitJump, m_radiusRange, m_countDownJump,
        m_timeOnBling, m_timeOffBling, m_durationDezEzur, m_durationTinyBall, m_timesTinyBall, m_deadEffect,
        m_audioJump, m_audioDead, m_skeleton, m_glow, m_rigidbody, m_colliderRange);
}

const eng::MessageTable* ObjectMushroomSpecial::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectMushroomSpecial>(
        {{"OnFollowBall", &ObjectMushroomSpecial::OnFollowBall}, {"CatchMushroom", &ObjectMushroomSpecial::CatchMushroom}});
    return &t;
}

void ObjectMushroomSpecial::Start() {
    m_stop = m_isDead = false;
    m_countJump = 0;
    m_boostSpecial = BoostSpecial::DezEzur;
    StartRoutine(IBlingColor());
    // At rest the body is held in x so contacts cannot shove it along the ground; the hop's tween
    // lifts the hold when it takes off.
    FreezeX();
    if (eng::SkeletonAnimation* sk = m_skeleton.get(); sk && sk->valid())
        m_subs.Add(sk->state().Complete, [this](eng::TrackEntry& e) { OnAnimComplete(e); });
}

bool ObjectMushroomSpecial::HasAnim(const char* name) const {
    eng::SkeletonAnimation* sk = m_skeleton.get();
    return sk && sk->valid() && sk->skeleton().data().FindAnimation(name);
}

// Moves the look to its next stage: wind-up to rise to looping rise, fall to looping fall, landing
// to idle. Jump, its tween's update and Landed start the wind-up, the fall and the landing; the
// end of the landing clears m_jumping and so allows the next hop.
void ObjectMushroomSpecial::OnAnimComplete(eng::TrackEntry& entry) {
    if (entry.trackIndex() != 0) return;  // the glow runs on its own track
    const std::string& name = entry.animationName();
    eng::SkeletonAnimation* sk = m_skeleton.get();
    if (name == M_ANIM_JUMP_1) PlayLook(sk, M_ANIM_JUMP_2, false);
    else if (name == M_ANIM_JUMP_2) PlayLook(sk, M_ANIM_JUMP_UP_IDLE, true);
    else if (name == M_ANIM_JUMP_3) PlayLook(sk, M_ANIM_JUMP_DOWN_IDLE, true);
    else if (name == M_ANIM_JUMP_4) {
        m_jumping = false;
        PlayLook(sk, M_ANIM_IDLE, true);
    }
}

eng::Routine ObjectMushroomSpecial::IBlingColor() {
    // The glow plays over the base animation, on a track of its own.
    constexpr int kGlowTrack = 1;
    while (!m_isDead) {
        m_boostSpecial = BoostSpecial::DezEzur;
        if (eng::ShapeRenderer* g = m_glow.get()) g->gameObject().SetActive(true);
        float mix = 0;
        if (HasAnim(M_ANIM_BLING))
            if (eng::TrackEntryPtr e = m_skeleton.get()->state().SetAnimation(kGlowTrack, M_ANIM_BLING, true)) mix = e->mixDuration;
        co_await eng::Wait::Seconds(m_timeOnBling);
        // A catch may come during the wait, so the flag is checked again before the glow is
        // touched.
        if (m_isDead) co_return;
        m_boostSpecial = BoostSpecial::TinyBall;
        if (eng::ShapeRenderer* g = m_glow.get()) g->gameObject().SetActive(false);
        if (HasAnim(M_ANIM_BLING)) m_skeleton.get()->state().SetEmptyAnimation(kGlowTrack, mix);
        co_await eng::Wait::Seconds(m_timeOffBling);
    }
}

void ObjectMushroomSpecial::FreezeX() {
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setConstraints(rb->constraints() | eng::kFreezePositionX);
}

void ObjectMushroomSpecial::UnFreezeX() {
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setConstraints(rb->constraints() & ~eng::kFreezePositionX);
}

void ObjectMushroomSpecial::OnFollowBall(eng::Collider2D* other) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    if (!other->gameObject().GetComponent<PlayerMovement>()) return;
    // A limit below 1 means no hops: without this check a count of 0 would already have reached a
    // limit of 0, and a message would start a pointless rest.
    if (m_stop || m_isDead || m_jumping || m_countDownJump < 1) return;
    // Away from the ball: with the ball at x 3 and the mushroom at 5 this is 1, so a distance of 2
    // lands it at 7. Equal x gives -1.
    m_direction = other->transform().position().x < transform().position().x ? 1 : -1;
    // With m_countDownJump at 2, messages at counts 0 and 1 hop; the next one finds 2 and starts
    // the rest, which resets the count.
    if (m_countJump < m_countDownJump) Jump();
    else StartRoutine(IWaitJump());
}

eng::Routine ObjectMushroomSpecial::IWaitJump() {
    m_stop = true;
    co_await eng::Wait::Seconds(m_timeWaitJump);
    m_stop = false;
    m_countJump = 0;
}

void ObjectMushroomSpecial::Jump() {
    // Set before the wind-up, not at take-off, so a message during the delay cannot start a second
    // hop.
    m_jumping = true;
    const eng::Vec3 p = transform().position();
    m_lastHeight = p.y;
    m_falling = false;
    // It leaves the ground once its wind-up has played.
    float windUp = kCrouchTime;
    if (HasAnim(M_ANIM_JUMP_1)) windUp = m_skeleton.get()->skeleton().data().FindAnimation(M_ANIM_JUMP_1)->Duration();
    PlayLook(m_skeleton.get(), M_ANIM_JUMP_1, false);
    m_hop = eng::DOJump(transform(), {p.x + m_distanceJump * static_cast<float>(m_direction), p.y, 0}, m_forceJump, 1, m_timeJump)
                .SetEase(eng::Ease::Linear)
                .SetDelay(windUp)
                .SetTarget(this)
                .OnStart([this] {
                    SoundManager::PlaySound3D(m_audioJump.clip, kSoundDistance, false, transform().position().xy());
                    UnFreezeX();
                })
                .OnUpdate([this] {
                    const float y = transform().position().y;
                    // The first frame lower than the last marks the top of the arc; m_falling
                    // keeps the fall animation from restarting on later frames.
                    if (!m_falling && y < m_lastHeight) {
                        m_falling = true;
                        PlayLook(m_skeleton.get(), M_ANIM_JUMP_3, false);
                    }
                    m_lastHeight = y;
                })
                .OnComplete([this] { Landed(); });
}

void ObjectMushroomSpecial::Landed() {
    ++m_countJump;
    FreezeX();
    // Clears speed the body gathered while the tween was moving it, so it does not drift on after
    // landing.
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setVelocity({0, 0});
    // The hop ends when the landing has played; a look without it ends it at once.
    if (HasAnim(M_ANIM_JUMP_4)) {
        PlayLook(m_skeleton.get(), M_ANIM_JUMP_4, false);
        return;
    }
    PlayLook(m_skeleton.get(), M_ANIM_IDLE, true);
    m_jumping = false;
}

void ObjectMushroomSpecial::CatchMushroom(eng::Collider2D* other) {
    if (m_isDead || !other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    if (!other->gameObject().GetComponent<PlayerView>()) return;
    // Set first, so a second message cannot grant a second power-up.
    m_isDead = true;
    m_hop.Kill();
    const eng::Vec3 at = transform().position();
    SoundManager::PlaySound3D(m_audioDead.clip, kSoundDistance, false, at.xy());
    // The effect hangs under the mushroom's parent, so destroying the mushroom does not take it
    // along.
    if (!m_deadEffect.empty())
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_deadEffect.key, {.parent = transform().parent(), .position = at, .rotation = 0.0f}))
            fx->SetActive(true);
    if (m_boostSpecial == BoostSpecial::TinyBall) GameController::EatMushroomSpecialTinyBall(m_durationTinyBall, m_timesTinyBall);
    else GameController::EatMushroomSpecialDezEzur(m_durationDezEzur, "", "", false);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectMushroomSpecial)
} // namespace game
