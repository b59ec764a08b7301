/*
 * Extends the crab with a two-bomb throw after a landing and a press that moves after each hurt.
 * SecondSkill starts the right throw, its finished animation starts the left one, and the end of
 * that one gives the walk back; animation events in between release the bombs. While m_shooting is
 * set, HoldsStill keeps the base class from walking. m_fallOffDirection carries the walking
 * direction across the throw, because aiming overwrites m_isRight.
 */
#include "bosses/ObjectBossCrabNew.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Random.h"
#include "monsters/base/ObjectBulletBomb.h"
#include "play/ball/PlayerView.h"

#include <cmath>

namespace game {

using CrabNew = ObjectBossCrabNew;

void CrabNew::DeclareFields(eng::FieldSet<CrabNew>& f) {
    ENGINE_FIELDS(f, m_bulletSpeed, m_spawnPressRange, m_spawnPressRangeOffset, m_press, m_bullet, m_smoke);
}

void CrabNew::Start() {
    ObjectBossCrab::Start();
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<CrabNew> self = this;
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
            if (CrabNew* me = self.get()) me->OnAnimEvent(e);
        });
    }
    const eng::Vec2 p = transform().position().xy();
    // The strip is fixed around the starting place and does not follow the crab: x 10, range 5 and
    // offset 0 give 7.5 to 12.5.
    m_leftBorder = {p.x + m_spawnPressRangeOffset - m_spawnPressRange / 2, p.y};
    m_righBorder = {p.x + m_spawnPressRangeOffset + m_spawnPressRange / 2, p.y};
}

void CrabNew::Init() {
    ObjectBossCrab::Init();
    m_startPos = transform().position().xy();
}

void CrabNew::Update() {
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid()) return;
    // A held bomb is placed on its claw's bone every frame; once Release clears the reference,
    // physics alone moves it.
    if (eng::GameObject* b = m_rightBomb.get()) {
        const eng::Vec2 at = s->BonePosition("bone14");
        b->transform().setPosition({at.x, at.y, 0});
    } else if (eng::GameObject* b2 = m_leftBomb.get()) {
        const eng::Vec2 at = s->BonePosition("bone");
        b2->transform().setPosition({at.x, at.y, 0});
    }
}

eng::Vec2 CrabNew::LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float speed, float gravity) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float x = std::fabs(dx);
    if (x < 1e-4f || speed <= 0 || gravity <= 0) return {};
    const float s2 = speed * speed;
    // Negative when the target is out of reach. At speed 10 and gravity 10 on level ground, a
    // distance of 6 gives 6400, while 11 gives a value below zero.
    const float disc = s2 * s2 - gravity * (gravity * x * x + 2 * dy * s2);
    if (disc < 0) return {};
    // Subtracting the root picks the lower arc. For the distance of 6 the tangent is (100 - 80) /
    // 60, about 18.4 degrees, and the velocity is (9.49, 3.16), with x negative for a target on
    // the left.
    const float angle = std::atan((s2 - std::sqrt(disc)) / (gravity * x));
    return {std::copysign(speed * std::cos(angle), dx), speed * std::sin(angle)};
}

void CrabNew::AimAtBall() {
    const PlayerView* view = m_player.get();
    const eng::Vec3 ball = view ? view->transform().position() : transform().position();
    m_isRight = transform().position().x < ball.x;
    Face();
    // A snapshot: the ball may move on before the bomb is released.
    m_bombDestination = ball;
}

eng::GameObject* CrabNew::NewBomb() {
    if (m_bullet.empty()) {
        eng::Log::Warning("new crab '{}': no bomb template; it throws nothing", gameObject().name());
        return nullptr;
    }
    eng::InstantiateOptions opt;
    // The bomb becomes a sibling of the crab, so the mirroring in Face does not touch it.
    opt.parent = transform().parent();
    opt.position = eng::Vec3{BoxBounds().center.x, BoxBounds().center.y, 0};
    opt.rotation = 0.0f;
    return eng::Templates::Instantiate(m_bullet.key, opt);
}

void CrabNew::SecondSkill() {
    if (isDead()) return;
    // A bomb still in a claw from a throw that never released it goes with the new throw.
    for (auto* held : {&m_rightBomb, &m_leftBomb}) {
        if (eng::GameObject* b = held->get()) eng::Destroy(b);
        *held = nullptr;
    }
    AimAtBall();
    // Stays set through both throws and is cleared when the left one completes.
    m_shooting = true;
    PlayOnce("cutscreen_boom_R");
    m_rightBomb = NewBomb();
}

void CrabNew::Release(eng::Ref<eng::GameObject>& held) {
    eng::GameObject* bomb = held.get();
    // Cleared first, so a second event in the same animation finds nothing to throw.
    held = nullptr;
    if (!bomb) return;
    auto* rb = bomb->GetComponent<eng::Rigidbody2D>();
    const eng::Vec2 from = bomb->transform().position().xy();
    // The arc needs the gravity this bomb really feels: world gravity of -9.81 with a scale of 2
    // counts as 19.62.
    const float g = std::fabs(eng::Physics2D::gravity().y) * (rb ? rb->gravityScale() : 1.0f);
    const eng::Vec2 v = LaunchVelocity(from, m_bombDestination.xy(), m_bulletSpeed, g);
    if (rb) {
        rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        // With no reachable arc v is zero and the bomb simply drops.
        rb->setVelocity(rb->velocity() + v);
    }
    const PlayerView* view = m_player.get();
    const float ballX = view ? view->transform().position().x : from.x;
    if (auto* shot = bomb->GetComponent<ObjectBulletBomb>()) shot->Init(from.x > ballX ? 1 : -1);
}

void CrabNew::OnAnimEvent(eng::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == "cutscreen_boom_R") Release(m_rightBomb);
    else if (name == "cutscreen_boom_L") Release(m_leftBomb);
}

void CrabNew::OnAnimComplete(eng::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == "cutscreen_boom_R") {
        if (isDead()) return;
        // Aims afresh, so the second bomb goes to where the ball is now.
        AimAtBall();
        PlayOnce("cutscreen_boom_L");
        if (eng::GameObject* old = m_leftBomb.get()) eng::Destroy(old);
        m_leftBomb = NewBomb();
    } else if (name == "cutscreen_boom_L") {
        m_shooting = false;
        if (isDead()) return;
        Walk();
        // Restores the direction from before the throw; AimAtBall had turned the crab to the ball.
        m_isRight = m_fallOffDirection;
        Face();
    } else {
        ObjectBossCrab::OnAnimComplete(entry);
    }
}

// Replaces the base version without calling it, so this crab moves its own press and raises no
// PressGroupSignal.
void CrabNew::AfterHurtHold() {
    m_fallOffDirection = m_isRight;
    StartRoutine(IUpdatePressPosition());
}

eng::Routine CrabNew::IUpdatePressPosition() {
    eng::Transform* press = m_press.get();
    if (!press) co_return;
    auto puff = [this](eng::Vec3 at) {
        if (m_smoke.empty()) return;
        eng::InstantiateOptions opt;
        opt.position = at;
        opt.rotation = 0.0f;
        eng::Templates::Instantiate(m_smoke.key, opt);
    };
    puff(press->position());
    // The press may be destroyed during the wait, so it is looked up again through this reference
    // instead of the plain pointer.
    eng::Ref<eng::Transform> keep = press;
    press->gameObject().SetActive(false);
    co_await eng::Wait::Seconds(2);
    press = keep.get();
    if (!press) co_return;
    const float x = eng::Random::Range(m_leftBorder.x, m_righBorder.x);
    // Only x is random; the height is the one the crab had at Init.
    press->setPosition({x, m_startPos.y, 0});
    press->gameObject().SetActive(true);
    puff(press->position());
}

ENGINE_REGISTER(ObjectBossCrabNew)
} // namespace game
