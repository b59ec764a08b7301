#include "bosses/ObjectBossRedBlue.h"

#include "bosses/base/BossLamp.h"
#include "core/AudioHelper.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "monsters/base/ObjectBulletCircular.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <cmath>
#include <cstring>

namespace game {

void ObjectBossRedBlue::DeclareFields(eng::FieldSet<ObjectBossRedBlue>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_stunTime, m_circularBulletRadius, m_bulletSpeed, m_spawnGhostTime, m_audioLaugh,
        m_auidoShy, m_audioShot, m_virtualCamera, m_collider, m_lamp, m_bullet, m_energyBullet, m_lampHolder,
        m_energyHolder, m_spawnEff, m_smoke, m_objectRotate, m_lasers, m_stunProcessBar, m_stunProcess, m_body);
}

const eng::MessageTable* ObjectBossRedBlue::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectBossRedBlue>({{"HitPlayer", &ObjectBossRedBlue::HitPlayer}}).Inherit(BossMessages());
    return &t;
}

PlayerViewRedBlue* ObjectBossRedBlue::redBall() const { return m_playerRed.get(); }
PlayerViewRedBlue* ObjectBossRedBlue::blueBall() const { return m_playerBlue.get(); }

void ObjectBossRedBlue::IgnoreBlue(eng::Collider2D* mine) {
    PlayerViewRedBlue* blue = m_playerBlue.get();
    if (!mine || !blue) return;
    if (auto* c = blue->GetComponent<eng::Collider2D>()) eng::Physics2D::IgnoreCollision(c, mine, true);
}

void ObjectBossRedBlue::Start() {
    ObjectBoss::Start();
    for (PlayerViewRedBlue* v : eng::Scene::FindObjectsOfType<PlayerViewRedBlue>()) {
        if (v->playerType == PlayerType::Blue) m_playerBlue = v;
        else m_playerRed = v;
    }
    // The blue ball goes through the body and never wakes the boss.
    if (eng::GameObject* b = m_body.get()) IgnoreBlue(b->GetComponent<eng::Collider2D>());
    IgnoreBlue(visibleCollider.get());
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->gameObject().SetActive(true);
}

void ObjectBossRedBlue::Init() {
    m_start = false;
    m_baseScale = transform().localScale();
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->radius = visibleRange;
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    m_bullets.clear();
    m_rotatingBullets.clear();
    if (eng::SpriteRenderer* bar = m_stunProcess.get()) m_stunProcessSize = bar->size();
    // Still until its intro is over.
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (m_lampHolder.size() < 2)
        eng::Log::Warning("two-ball boss '{}': {} lamp holder(s), it needs two to move the lamp between; the lamp stays where it is",
                          gameObject().name(), m_lampHolder.size());
    SpawnEnergyBullet();
    const eng::Vec2 at = transform().position().xy();
    auto bound = [&](eng::Vec2 dir) {
        eng::RaycastHit2D hit = eng::Physics2D::Raycast(at, dir, 20, m_wallLayer);
        return hit ? hit.point : eng::Vec2{0, 0};
    };
    m_ceiling = bound({0, 1});
    m_floor = bound({0, -1});
    m_rightWall = bound({1, 0});
    m_leftWall = bound({-1, 0});
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<ObjectBossRedBlue> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (auto* me = self.get()) me->OnAnimComplete(e);
        });
    }
    m_subs.Add(ObjectBulletCircular::cicularActivedEvent, [this] { OnEnergyBulletActived(); });
}

void ObjectBossRedBlue::OnDestroy() {
    if (AudioHelper* a = m_soundLaugh.get()) a->Stop();
    m_soundLaugh.reset();
    m_stunTweener.Kill();
    m_fadeTween.Kill();
    ObjectBoss::OnDestroy();
}

// ---- intro

void ObjectBossRedBlue::OnAppear() { StartRoutine(IGhostIntro(m_virtualCamera, m_audioLaugh, &m_soundLaugh)); }

void ObjectBossRedBlue::OnReadyPlay() {
    if (!m_playerRed.get() || !m_playerBlue.get() || isDead()) return;
    StartBoss();
}

void ObjectBossRedBlue::StartBoss() {
    // The hub's ready signal may come again (a second boost panel): one fight.
    if (m_start) return;
    m_start = true;
    FirstSkill();
}

// ---- looks and places

void ObjectBossRedBlue::Fade(float targetAlpha, float fadeTime, std::function<void()> callback) {
    m_fadeTween.Kill();
    eng::Ref<eng::SkeletonAnimation> look = skeleton.get();
    auto get = [look] {
        eng::SkeletonAnimation* s = look.get();
        return s && s->valid() ? s->skeleton().color.a : 1.0f;
    };
    auto set = [look](float a) {
        if (eng::SkeletonAnimation* s = look.get(); s && s->valid()) s->skeleton().color = eng::Color{1, 1, 1, a};
    };
    m_fadeTween = eng::Tweens::To(get, set, targetAlpha, fadeTime).SetTarget(this).OnComplete([cb = std::move(callback)] {
        if (cb) cb();
    });
}

void ObjectBossRedBlue::UpdateDirection(int direction) {
    m_direction = direction;
    transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(direction), m_baseScale.y, 1});
}

eng::Vec2 ObjectBossRedBlue::DetermineAppearPosition(float redY) const {
    const float mid = (m_ceiling.y + m_floor.y) / 2;
    if (redY >= mid) return {m_rightWall.x + 2, (mid + m_ceiling.y) / 2};
    return {m_leftWall.x - 2, (mid + m_floor.y) / 2};
}

eng::Vec2 ObjectBossRedBlue::ShootingPosition() const {
    const float mid = (m_ceiling.y + m_floor.y) / 2;
    return {m_rightWall.x - 2, (mid + m_ceiling.y) / 2};
}

namespace {
void PlaceBoss(eng::Transform& t, eng::Rigidbody2D* rb, eng::Vec2 at) {
    t.setPosition({at.x, at.y, t.position().z});
    if (rb) {
        rb->setPosition(at);
        rb->setVelocity({0, 0});
    }
}
} // namespace

// ---- the crossings

void ObjectBossRedBlue::FirstSkill() {
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    Play2D(m_audioLaugh);
    m_state = BodyState::Invisible;
    PlayLoop(ANIM_IDLE);
    Fade(0, 2, [this] { ScheduleAppear(); });
    if (eng::GameObject* lamp = m_lamp.get())
        lamp->SendMessage("SpreadOutComplete", {}, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectBossRedBlue::ScheduleAppear() {
    m_appearRoutine.Stop();
    m_appearRoutine = StartRoutine(DelayAppear());
}

eng::Routine ObjectBossRedBlue::DelayAppear() {
    m_state = BodyState::Invisible;
    co_await eng::Wait::Seconds(2);
    PlayerViewRedBlue* red = m_playerRed.get();
    const eng::Vec2 at = DetermineAppearPosition(red ? red->transform().position().y : transform().position().y);
    PlaceBoss(transform(), body(), at);
    UpdateDirection(at.x > m_rightWall.x ? -1 : 1);
    Fade(1, 2, [this] { m_state = BodyState::Moving; });
    Play2D(m_audioLaugh);
    co_await eng::Wait::Seconds(2.5f);
    m_canCheckWall = true;
}

void ObjectBossRedBlue::FixedUpdate() {
    // No crush check: the ghost floats through walls.
    if (isDead() || m_state != BodyState::Moving || !m_start) return;
    CheckWall();
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), 0});
}

void ObjectBossRedBlue::CheckWall() {
    if (!m_canCheckWall) return;
    const float sight = (m_collider.get() ? m_collider->radius.get() : 0.5f) + 0.5f;
    if (!WallAhead(m_direction, sight, m_wallLayer)) return;
    m_canCheckWall = false;
    Fade(0, 0.5f, [this] { FirstSkillComplete(); });
}

void ObjectBossRedBlue::FirstSkillComplete() {
    m_state = BodyState::Idle;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    if (m_firstSkillCounter != 1) {
        ++m_firstSkillCounter;
        ScheduleAppear();
        return;
    }
    m_firstSkillCounter = 0;
    SecondSkill();
}

// ---- the volley

void ObjectBossRedBlue::SecondSkill() {
    m_state = BodyState::Invisible;
    PlaceBoss(transform(), body(), ShootingPosition());
    UpdateDirection(-1);
    Fade(1, 3, [this] {
        m_state = BodyState::Idle;
        Shoot();
        ActiveLamp();
    });
}

void ObjectBossRedBlue::Shoot() {
    DestroyAllBullet();
    m_shootRoutine.Stop();
    m_shootRoutine = StartRoutine(DelayShootCircular());
}

eng::Routine ObjectBossRedBlue::DelayShootCircular() {
    m_rotatingBullets.clear();
    eng::Transform* orbit = m_objectRotate.get() ? m_objectRotate.get() : &transform();
    for (int i = 1; i <= 3; ++i) {
        const float a = 120.0f * static_cast<float>(i) * eng::kDeg2Rad;
        const eng::Vec3 d{-std::cos(a), -std::sin(a), 0};
        eng::GameObject* shot = BossLamp::Make(m_bullet, orbit->position(), orbit);
        if (!shot) {
            eng::Log::Warning("two-ball boss '{}': its bullet template '{}' made nothing", gameObject().name(), m_bullet.key);
            break;
        }
        shot->transform().setLocalPosition({0, 0, 0});
        BossLamp::Make(m_spawnEff, shot->transform().position(), &shot->transform());
        eng::DOLocalMove(shot->transform(), d * m_circularBulletRadius, 1.5f).SetTarget(&shot->transform());
        shot->SetActive(true);
        if (auto* bullet = shot->GetComponent<ObjectEnemyBullet>()) {
            bullet->Init({0, 0}, 0, this);
            m_bullets.emplace_back(bullet);
        }
        Play2D(m_audioShot);
        m_rotatingBullets.emplace_back(&shot->transform());
        IgnoreBlue(shot->GetComponent<eng::Collider2D>());
        co_await eng::Wait::Seconds(m_spawnGhostTime / 3);
    }
    co_await eng::Wait::Seconds(1);
    for (std::size_t i = 0; i < m_bullets.size(); ++i) {
        ObjectEnemyBullet* bullet = m_bullets[i].get();
        if (bullet) {
            eng::Vec2 to{0, 0};
            if (PlayerViewRedBlue* red = m_playerRed.get()) to = AwayFrom(bullet->transform().position().xy(), red->transform().position().xy());
            bullet->transform().SetParent(transform().parent(), true);
            bullet->Init(to, m_bulletSpeed, this);
            std::erase_if(m_rotatingBullets, [bullet](const eng::Ref<eng::Transform>& t) { return t.get() == &bullet->transform(); });
        }
        co_await eng::Wait::Seconds(0.5f);
    }
    co_await eng::Wait::NextFrame{};
    FirstSkill();
}

void ObjectBossRedBlue::Update() {
    // The orbiting bullets stay upright while their carrier turns.
    if (!m_start || isDead()) return;
    for (const auto& t : m_rotatingBullets)
        if (eng::Transform* b = t.get()) b->setRotation(0);
}

int ObjectBossRedBlue::NextLampHolder() const {
    const int next = BossLamp::NextHolder(m_lampHolder, m_lamp.get());
    if (next >= 0 || !m_lamp.get()) return next;
    return -1;
}

void ObjectBossRedBlue::ActiveLamp() {
    eng::GameObject* lamp = m_lamp.get();
    if (!lamp) return;
    // With no holder at all the lamp lights where it stands.
    if (!BossLamp::Hang(lamp, m_lampHolder, NextLampHolder(), m_smoke, nullptr)) {
        lamp->SetActive(true);
        BossLamp::Make(m_smoke, lamp->transform().position(), nullptr);
    }
}

void ObjectBossRedBlue::DestroyAllBullet() {
    for (const auto& b : m_bullets)
        if (ObjectEnemyBullet* bullet = b.get(); bullet && !bullet->gameObject().destroyMarked()) bullet->ExplosionEffect();
    m_bullets.clear();
}

// ---- the energy bullet, the lasers and the stun

void ObjectBossRedBlue::SpawnEnergyBullet() {
    if (m_energyHolder.empty()) return;
    if (m_currentEnergySlot < 0 || m_currentEnergySlot >= static_cast<int>(m_energyHolder.size())) m_currentEnergySlot = 0;
    eng::Transform* holder = m_energyHolder[static_cast<std::size_t>(m_currentEnergySlot)].get();
    m_currentEnergySlot = (m_currentEnergySlot + 1) % static_cast<int>(m_energyHolder.size());
    if (!holder) {
        eng::Log::Warning("two-ball boss '{}': an energy holder is gone", gameObject().name());
        return;
    }
    eng::GameObject* shot = BossLamp::Make(m_energyBullet, holder->position(), transform().parent());
    if (!shot) {
        eng::Log::Warning("two-ball boss '{}': its energy bullet template '{}' made nothing", gameObject().name(), m_energyBullet.key);
        return;
    }
    shot->SetActive(true);
    if (auto* bullet = shot->GetComponent<ObjectBulletCircular>()) bullet->Init(m_bulletSpeed, true, 3, &transform());
}

void ObjectBossRedBlue::OnEnergyBulletActived() {
    m_activeLaserRoutine.Stop();
    if (m_currentHp > 1) SwitchLasers(true);
}

void ObjectBossRedBlue::SwitchLasers(bool toActive) {
    m_activeLaserRoutine.Stop();
    m_activeLaserRoutine = StartRoutine(ActivateLaser(toActive));
}

eng::Routine ObjectBossRedBlue::ActivateLaser(bool toActive) {
    for (std::size_t i = 0; i < m_lasers.size(); ++i) {
        if (eng::GameObject* laser = m_lasers[i].get())
            laser->SendMessage("Active", toActive, eng::SendMessageOptions::DontRequireReceiver);
        co_await eng::Wait::Seconds(0.2f);
    }
}

void ObjectBossRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (isDead() || other.destroyed()) return;
    if (m_state != BodyState::Idle && m_state != BodyState::Moving) return;
    // A light area (a level object, known by its type's name) stuns the boss.
    for (eng::Component* c : other.gameObject().GetComponents<eng::Component>())
        if (c && std::strcmp(c->TypeName(), "ObjectEnergyBeanArea") == 0) {
            Stun();
            return;
        }
}

void ObjectBossRedBlue::Stun() {
    m_state = BodyState::Stun;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayLoop(ANIM_IDLE_CRY);
    m_shootRoutine.Stop();
    SwitchLasers(false);
    DestroyAllBullet();
    SetActive(m_stunProcessBar, true);
    m_stunTweener.Kill();
    eng::SpriteRenderer* bar = m_stunProcess.get();
    if (bar) bar->setSize(m_stunProcessSize);
    eng::Ref<eng::SpriteRenderer> barRef = bar;
    const eng::Vec2 full = m_stunProcessSize;
    m_stunTweener = eng::Tweens::Float(full.x, 0, m_stunTime,
                                       [barRef, full](float w) {
                                           if (eng::SpriteRenderer* b = barRef.get()) b->setSize({w, full.y});
                                       })
                        .SetEase(eng::Ease::Linear)
                        .SetTarget(this)
                        .OnComplete([this] {
                            SetActive(m_stunProcessBar, false);
                            SwitchLasers(true);
                            if (!isDead()) FirstSkill();
                        });
}

// ---- hits and death

void ObjectBossRedBlue::OnHit(eng::Collider2D* other) {
    (void)other;
    if (isDead()) return;
    // A hit ends a running stun: its countdown never switches the lasers back on.
    m_stunTweener.Kill();
    m_fadeTween.Kill();
    SetActive(m_stunProcessBar, false);
    SpawnEnergyBullet();
    PlayOnce(ANIM_HIT);
    Hurt(1, ANIM_HIT);
    Play2D(m_audioShot);
    DestroyAllBullet();
    m_appearRoutine.Stop();
    m_shootRoutine.Stop();
    if (isDead()) {
        StopAllRoutines();
        m_fadeTween.Kill();
        m_stunTweener.Kill();
        Dead();
    }
}

void ObjectBossRedBlue::HitPlayer(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player")) return;
    if (m_state != BodyState::Idle && m_state != BodyState::Moving) return;
    GameController::UpdateHealth(-1);
}

void ObjectBossRedBlue::OnAnimComplete(eng::TrackEntry& entry) {
    const std::string anim = entry.animationName();
    if (anim == ANIM_DIE) {
        OnDeadFinish(true);
        DestroySelf();
        return;
    }
    if (anim == ANIM_HIT && !isDead()) FirstSkill();
}

void ObjectBossRedBlue::Dead() {
    if (m_dying) return;
    m_dying = true;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    // Seen as it falls, whatever fade it was in.
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->skeleton().color = eng::Color{1, 1, 1, 1};
    PlayOnce(ANIM_DIE);
    Play2D(m_auidoShy);
}

ENGINE_REGISTER(ObjectBossRedBlue)
} // namespace game
