/*
 * Runs a boss with two ways of fighting, chosen in OnAppear by whether summon positions exist. In
 * summon mode it releases waves of monsters and loses hit points as they die, one routine per wave
 * handing over to the next. In charge mode it walks, runs, stuns itself on a wall and can then be
 * hit once before the round restarts through IMove. FixedUpdate does the moving for both, and
 * m_state decides whether it may: it steers in State::Move and leaves the body alone in the
 * others.
 */
#include "bosses/ObjectBossSnail.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "monsters/base/MonsterDamgeable.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Snail = ObjectBossSnail;

void Snail::DeclareFields(eng::FieldSet<Snail>& f) {
    ENGINE_FIELDS(f, m_isRight, m_moveSpeed, summonPositions, m_monsters, m_virtualCamera, m_portal, m_box,
        m_monsterDamgeable, m_groundLayer, m_keyCutscene, m_runSpeedRatio, m_dustEff, m_headCollider, m_audioSummon,
        m_audioHitWall, m_audioRun, m_audioStun, m_audioHitBall, m_rayOffset);
}

const eng::MessageTable* Snail::Messages() const {
    static const eng::MessageTable t = [] {
        // The boss's own handlers are entered first, then the shared boss messages are added; the
        // static table is built once for all snails.
        auto table = eng::MessageTable::Of<Snail>({{"HeadGetHit", &Snail::HeadGetHit}, {"OnHurt", &Snail::OnHurt}});
        table.Inherit(BossMessages());
        return table;
    }();
    return &t;
}

void Snail::Start() {
    ObjectBoss::Start();
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        // The callback holds a reference that can be tested rather than a bare this, so an
        // animation ending after the snail is gone does nothing.
        eng::Ref<Snail> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (Snail* me = self.get()) me->OnAnimComplete(e);
        });
    }
}

void Snail::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_subs.Clear();
    StopSound();
    if (AudioHelper* s = m_soundHitWall.get()) s->Stop();
    m_soundHitWall = nullptr;
}

void Snail::Init() {
    // All three scales are read before the skeleton and portal are shrunk to zero below; the intro
    // grows them back to these values.
    m_baseScale = transform().localScale();
    if (eng::GameObject* portal = m_portal.get()) m_portalScale = portal->transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) m_monsterScale = s->transform().localScale();
    m_direction = m_baseScale.x >= 0 ? 1 : -1;
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale({0, 0, 0});
    if (eng::GameObject* portal = m_portal.get()) portal->transform().setLocalScale({0, 0, 0});
    m_summonPortals.clear();
    m_stunCounter = 0;
    m_canHit = false;
    // DelayRun multiplies m_moveSpeed, so the walking speed is kept apart for IMove to restore.
    m_baseSpeed = m_moveSpeed;
    if (eng::GameObject* head = m_headCollider.get()) head->SetActive(false);
    if (eng::GameObject* dust = m_dustEff.get()) dust->SetActive(false);
    CheckWaves();
}

// Makes each wave finishable. A monster without a position would stay inactive but alive, and
// ITrackingMonster would wait for its death forever. With 3 positions, a wave of 5 keeps its first
// 3. Without positions nothing is cut, as summoning is then off.
void Snail::CheckWaves() {
    const std::size_t positions = summonPositions.size();
    for (std::size_t w = 0; w < m_monsters.size(); ++w) {
        auto& list = m_monsters[w].monster;
        const std::size_t before = list.size();
        std::erase_if(list, [](const eng::Ref<eng::GameObject>& m) { return m.get() == nullptr; });
        if (list.size() != before)
            eng::Log::Warning("snail '{}': wave {} lists {} monster(s) that are missing; left out", gameObject().name(), w,
                              before - list.size());
        if (positions > 0 && list.size() > positions) {
            eng::Log::Warning("snail '{}': wave {} has {} monsters for {} summon positions; the extra ones stay out",
                              gameObject().name(), w, list.size(), positions);
            list.resize(positions);
        }
    }
}

void Snail::OnAppear() {
    if (isDead()) return;
    m_canSummon = !summonPositions.empty();
    StartRoutine(IVisible());
}

// First half of the intro: camera, then portal, then body, each given time to show. IDelayStart
// follows when the body has grown, or at once if there is no skeleton. Neither starts the fight;
// m_start is set in StartBoss.
eng::Routine Snail::IVisible() {
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    if (eng::GameObject* portal = m_portal.get()) eng::DOScale(portal->transform(), m_portalScale, 0.5f);
    co_await eng::Wait::Seconds(1);
    eng::Ref<Snail> self = this;
    if (eng::SkeletonAnimation* s = skeleton.get()) {
        eng::DOScale(s->transform(), m_monsterScale, 0.5f).OnComplete([self] {
            if (Snail* me = self.get()) me->StartRoutine(me->IDelayStart());
        });
    } else {
        StartRoutine(IDelayStart());
    }
}

eng::Routine Snail::IDelayStart() {
    float wait = 0;
    // Without a "begin" entry the wait stays zero and the intro simply moves on.
    if (eng::TrackEntryPtr e = PlayOnce("begin")) wait = e->animationEnd - e->animationStart;
    co_await eng::Wait::Seconds(wait);
    PlayLoop("idle");
    if (eng::GameObject* portal = m_portal.get()) {
        eng::Ref<eng::GameObject> p = portal;
        eng::DOScale(portal->transform(), 0.0f, 0.5f).OnComplete([p] {
            if (eng::GameObject* g = p.get()) g->SetActive(false);
        });
    }
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void Snail::StartBoss() {
    m_start = true;
    if (m_canSummon) StartRoutine(ISummon());
    else m_moveRoutine = StartRoutine(IMove());
}

void Snail::Turn() { FaceScaleX(m_baseScale.x, m_direction); }

void Snail::FixedUpdate() {
    ObjectBoss::FixedUpdate();
    // m_ground is set by the first touch of the ground and is not cleared afterwards, so it holds
    // the snail back only until it has landed once.
    if (!m_start || m_stop || !m_ground || m_state != State::Move || isDead()) return;
    eng::Rigidbody2D* rb = body();
    const eng::BoxCollider2D* box = m_box.get();
    const eng::Bounds b = box ? box->bounds() : eng::Bounds{transform().position().xy(), {0.5f, 0.5f}};
    const float sight = m_canSummon ? 0.1f : m_rayOffset;
    const eng::Vec2 d{static_cast<float>(m_direction), 0};
    // The ray starts at the box centre, so the half width is added to the sight: a half width of
    // 0.5 with the summon mode's 0.1 looks 0.6 ahead.
    if (eng::Physics2D::Raycast(b.center, d, b.extents.x + sight, m_groundLayer)) {
        m_direction = -m_direction;
        if (!m_canSummon) {
            // The direction is already reversed but Turn is skipped, so the stunned snail still
            // faces the wall; IMove turns it when the next round begins.
            Stun();
            return;
        }
        Turn();
    } else if (!eng::Physics2D::Raycast({b.center.x + d.x * b.extents.x, b.center.y}, {0, -1}, b.extents.y + 0.1f, m_groundLayer)) {
        // No ground under the leading edge means a ledge. Both modes turn back here, and a charge
        // is not stunned by it.
        m_direction = -m_direction;
        Turn();
    }
    if (rb) {
        // Along the snail's right axis, which its facing (the sign of its x scale) does not turn.
        const float a = transform().rotation() * 3.14159265f / 180.0f;
        // For a snail rotated by 90 degrees this is (0, 1), so direction -1 at speed 3 gives the
        // velocity (0, -3).
        const eng::Vec2 right{std::cos(a), std::sin(a)};
        const float s = static_cast<float>(m_direction) * m_moveSpeed;
        rb->setVelocity({right.x * s, right.y * s});
    }
}

void Snail::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::GameObject* go = c.gameObject();
    if (!go) return;
    eng::GameObject& other = *go;
    if (other.CompareTag("ground")) m_ground = true;
    if (!other.CompareTag("Player")) return;
    auto* move = other.GetComponent<PlayerMovement>();
    // The ball must be in the air, so rolling into a stunned snail does not count as a hit.
    if (move && (move->isFalling() || !move->isGrounded()) && m_state == State::Stun && m_canHit) {
        HitByBall();
        return;
    }
    // Otherwise the ball is pushed off the snail's body (its harm zone takes the health).
    const MonsterDamgeable* zone = m_monsterDamgeable.get();
    if (!isDead() && zone && zone->Damageable())
        PushBall(other.GetComponent<eng::Rigidbody2D>(), transform().position().xy(), m_ballForce);
}

// ---- summon mode

eng::Routine Snail::ISummon() {
    if (!m_canSummon) co_return;
    if (m_monsters.empty()) {
        // Out of waves with hit points left: it fights on by charging, so the fight can end.
        eng::Log::Warning("snail '{}': no wave left at {} hit points; it charges instead", gameObject().name(), m_currentHp);
        m_canSummon = false;
        m_moveRoutine = StartRoutine(IMove());
        co_return;
    }
    m_state = State::Summon;
    float length = 0;
    if (eng::TrackEntryPtr e = PlayOnce("growl")) length = e->animationEnd - e->animationStart;
    co_await eng::Wait::Seconds(0.5f);
    Play3D(m_audioSummon, 20, transform().position().xy());
    co_await eng::Wait::Seconds(0.5f);
    GameController::ShakeCameraLoop(length - 1);
    // The wave is copied out before its entry is erased; m_lastWave then tells the tracking
    // whether the snail must fall with this wave.
    m_currentWave = m_monsters.front();
    m_monsters.erase(m_monsters.begin());
    m_lastWave = m_monsters.empty();
    // Members gone since the level began (killed some other way) are not summoned.
    std::erase_if(m_currentWave.monster, [](const eng::Ref<eng::GameObject>& m) { return m.get() == nullptr; });
    for (std::size_t i = 0; i < m_currentWave.monster.size() && i < summonPositions.size(); ++i) {
        // Portals are cloned on first need and reused by later waves. A failed clone still takes
        // its slot, which keeps the index equal to that of the summon position.
        if (i >= m_summonPortals.size()) {
            eng::GameObject* copy = nullptr;
            if (eng::GameObject* portal = m_portal.get()) {
                eng::InstantiateOptions opt;
                opt.parent = transform().parent();
                opt.inactive = true;
                copy = eng::Templates::Clone(portal, opt);
                if (copy) {
                    copy->transform().setPosition({summonPositions[i].x, summonPositions[i].y, 0});
                    copy->transform().setLocalScale({0, 0, 0});
                }
            }
            m_summonPortals.emplace_back(copy);
        }
        CreateMonster(static_cast<int>(i));
    }
    // Two half-second waits have already used one second of the growl: a 2.5 second growl leaves
    // 1.5, and one shorter than a second leaves none.
    co_await eng::Wait::Seconds(std::max(0.0f, length - 1));
    m_state = State::Move;
    PlayLoop("walk");
    m_trackRoutine = StartRoutine(ITrackingMonster());
}

void Snail::CreateMonster(int i) {
    const eng::Vec2 at = summonPositions[i];
    eng::GameObject* portal = i < static_cast<int>(m_summonPortals.size()) ? m_summonPortals[i].get() : nullptr;
    if (portal) {
        portal->SetActive(true);
        eng::DOScale(portal->transform(), m_portalScale * 0.5f, 0.5f);
    }
    eng::GameObject* monster = m_currentWave.monster[i].get();
    if (!monster) return;
    // The monster's own scale has to be read before it is set to zero, since the tween grows it
    // back to this size. Its physics stays off meanwhile, so it cannot fall or be pushed out of
    // the portal.
    const eng::Vec3 scale = monster->transform().localScale();
    if (auto* rb = monster->GetComponent<eng::Rigidbody2D>()) rb->setSimulated(false);
    monster->SetActive(true);
    monster->transform().setLocalScale({0, 0, 0});
    monster->transform().setPosition({at.x, at.y, 0});
    eng::Ref<eng::GameObject> m = monster;
    eng::Ref<eng::GameObject> p = portal;
    eng::DOScale(monster->transform(), scale, 0.5f).OnComplete([m, p] {
        if (eng::GameObject* g = m.get())
            if (auto* rb = g->GetComponent<eng::Rigidbody2D>()) rb->setSimulated(true);
        // The portal begins to close once the monster has reached full size, and is switched off
        // when closed, ready for CreateMonster to open again.
        if (eng::GameObject* q = p.get()) {
            eng::DOScale(q->transform(), 0.0f, 0.5f).OnComplete([p] {
                if (eng::GameObject* g = p.get()) g->SetActive(false);
            });
        }
    });
}

void Snail::PayFor(int hp) {
    if (isDead() || hp <= 0) return;
    // One hurt path: the HUD hears every point, and the snail dies when they are gone.
    ignoreHit = false;
    // The price is capped at what is left: a price of 3 with 2 points remaining takes 2. ignoreHit
    // is lifted just around this call.
    Hurt(std::min(hp, m_currentHp), "hit");
    ignoreHit = true;
    // State::Hit stops FixedUpdate from steering until the tracking routine sets State::Move
    // again.
    if (!isDead()) m_state = State::Hit;
}

eng::Routine Snail::ITrackingMonster() {
    if (!m_canSummon) co_return;
    const int count = static_cast<int>(m_currentWave.monster.size());
    // The wave's hp is the level the snail should be brought down to, and the difference is shared
    // among its monsters, rounded up. From 10 points to 5 with 2 monsters, 2.5 becomes 3 for each
    // death. A snail already below that level pays nothing.
    m_perMonster = count > 0 ? static_cast<int>(std::ceil(static_cast<float>(m_currentHp - m_currentWave.hp) / count)) : 0;
    if (m_perMonster < 0) m_perMonster = 0;
    while (!isDead()) {
        bool any = false;
        for (std::size_t i = 0; i < m_currentWave.monster.size();) {
            if (m_currentWave.monster[i].get()) {
                any = true;
                ++i;
                continue;
            }
            // The index is not advanced after an erase, because the next monster has slid into
            // this place.
            m_currentWave.monster.erase(m_currentWave.monster.begin() + static_cast<std::ptrdiff_t>(i));
            // The last death of the last wave takes whatever is left.
            const bool final = m_lastWave && m_currentWave.monster.empty();
            PayFor(final ? m_currentHp : m_perMonster);
            if (isDead()) co_return;
            while (m_hurting) co_await eng::Wait::NextFrame{};
            // Reached once the hurt reaction is over, so two monsters dying in the same frame are
            // paid for one after the other.
            m_state = State::Move;
        }
        // No living monster was seen in this pass. An empty wave also ends here, without payment,
        // which is how the waves can run out while hit points remain.
        if (!any) break;
        co_await eng::Wait::NextFrame{};
    }
    if (!isDead()) StartRoutine(ISummon());
}

// ---- charge mode

eng::Routine Snail::IMove() {
    // Start of a charge round, which undoes what the last stun left: the head collider, the stop
    // flag, the harm zone and the speed.
    co_await eng::Wait::NextFrame{};
    if (eng::GameObject* dust = m_dustEff.get()) dust->SetActive(false);
    if (eng::GameObject* head = m_headCollider.get()) head->SetActive(false);
    m_stunCounter = 0;
    m_stop = false;
    // Without this the speed would grow each round: base 2 with ratio 3 runs at 6, and the next
    // run would reach 18.
    m_moveSpeed = m_baseSpeed;
    if (MonsterDamgeable* zone = m_monsterDamgeable.get()) zone->setDamageable(true);
    m_state = State::Move;
    PlayLoop("walk");
    Turn();
    m_runRoutine = StartRoutine(DelayRun());
}

eng::Routine Snail::DelayRun() {
    co_await eng::Wait::Seconds(1.5f);
    PlaySound(m_audioRun, true);
    if (eng::GameObject* dust = m_dustEff.get()) dust->SetActive(true);
    // Neither walking nor stunned while the run is prepared: FixedUpdate stops steering, and the
    // callback starts the run only if nothing else, such as death, has changed the state since.
    m_state = State::None;
    eng::Ref<Snail> self = this;
    PlayOnce("ready_to_run", [self] {
        Snail* me = self.get();
        if (!me || me->m_state != State::None) return;
        me->m_moveSpeed *= me->m_runSpeedRatio;
        me->PlayLoop("run");
        me->m_state = State::Move;
    });
}

void Snail::Stun() {
    if (m_state == State::Dead || m_state == State::Stun) return;
    m_canHit = true;
    if (AudioHelper* s = m_soundHitWall.get()) s->Stop();
    m_soundHitWall = nullptr;
    // This sound has its own slot because PlaySound stops whatever m_sound holds; the stun loop on
    // the next line would otherwise cut off the impact.
    if (m_audioHitWall.clip) m_soundHitWall = SoundManager::PlaySound(m_audioHitWall.clip, false, false, false);
    PlaySound(m_audioStun, true);
    if (eng::GameObject* head = m_headCollider.get()) head->SetActive(true);
    if (eng::GameObject* dust = m_dustEff.get()) dust->SetActive(false);
    StopRoutine(m_moveRoutine);
    // The wall may be met while still walking, with DelayRun waiting. Left alone, it would wake
    // during the stun and overwrite State::Stun.
    StopRoutine(m_runRoutine);
    GameController::ShakeCamera();
    if (MonsterDamgeable* zone = m_monsterDamgeable.get()) zone->setDamageable(false);
    m_state = State::Stun;
    m_stop = true;
    m_stunCounter = 0;
    eng::Ref<Snail> self = this;
    PlayOnce("impact", [self] {
        // The state is checked because a hit during the impact animation has already moved the
        // snail on to State::Hit.
        if (Snail* me = self.get(); me && me->m_state == State::Stun) me->PlayLoop("stun");
    });
}

void Snail::OnAnimComplete(eng::TrackEntry& e) {
    if (e.animationName() != "stun" || m_state != State::Stun) return;
    // A looping animation reports completion at the end of every pass, so the stun lasts three
    // passes of "stun"; at one second each, three seconds.
    if (++m_stunCounter >= 3) {
        StopSound();
        m_moveRoutine = StartRoutine(IMove());
    }
}

void Snail::HeadGetHit() { HitByBall(); }

void Snail::HitByBall() {
    if (isDead() || m_state != State::Stun || !m_canHit) return;
    // The body collision and the head's message can both report the same bounce; closing the flag
    // first makes the second one return above.
    m_canHit = false;
    m_stunCounter = 0;
    StopRoutine(m_moveRoutine);
    StopRoutine(m_runRoutine);
    PlaySound(m_audioHitBall, false);
    Hurt(1, "hit");
    // The hit may have been the last one, in which case Dead has taken over and no new round may
    // be started.
    if (isDead()) return;
    eng::Ref<Snail> self = this;
    // Leaving State::Stun also keeps OnAnimComplete from starting a second IMove beside the one
    // the "hit" animation starts.
    m_state = State::Hit;
    PlayOnce("hit", [self] {
        if (Snail* me = self.get(); me && !me->isDead()) me->m_moveRoutine = me->StartRoutine(me->IMove());
    });
}

void Snail::OnHurt() {
    if (isDead()) return;
    ObjectBoss::OnHurt();
    if (!isDead()) m_state = State::Hit;
}

void Snail::Dead() {
    ObjectBoss::Dead();
    m_state = State::Dead;
    StopRoutine(m_moveRoutine);
    StopRoutine(m_runRoutine);
    StopSound();
    // Only the sideways motion is stopped, so a snail in the air goes on falling.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, rb->velocity().y});
    if (m_canSummon) {
        eng::Ref<Snail> self = this;
        auto finish = [self] {
            if (Snail* me = self.get()) {
                me->OnDeadFinish(true);
                me->DestroySelf();
            }
        };
        // If the animation cannot be played there will be no callback, so the ending is run
        // directly.
        if (!PlayOnce("dead", finish)) finish();
        return;
    }
    // In charge mode there is no death animation: the cutscene trigger, if a key is set, is fired
    // and the snail is removed at once.
    if (!m_keyCutscene.empty()) GameController::DoTrigger(m_keyCutscene, true, nullptr);
    OnDeadFinish(false);
    DestroySelf();
}

void Snail::PlaySound(const eng::AudioClipRef& clip, bool loop) {
    // Whatever was playing ends even if the new clip is empty, so a missing clip leaves silence
    // rather than the old loop.
    StopSound();
    if (clip.clip) m_sound = SoundManager::PlaySound(clip.clip, loop, false, false);
}

void Snail::StopSound() {
    if (AudioHelper* s = m_sound.get()) s->Stop();
    m_sound = nullptr;
}

ENGINE_REGISTER(ObjectBossSnail)
} // namespace game
