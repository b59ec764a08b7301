/*
 * Carries a boss from creation to payout, mostly by answering the hub's events. Awake subscribes
 * and lists the level's bosses, Start finds the ball and calls Init, and the appear event runs the
 * intro, which should end in OfferBoostItems. The boss-ready event then leads to StartBoss. Hits
 * come through OnHurt or TouchBall and meet in Hurt, which settles whether this boss is the last
 * one standing. OnDeadFinish uses that verdict to pay the points once.
 */
#include "bosses/base/ObjectBoss.h"

#include "core/AudioHelper.h"
#include "core/MainController.h"
#include "core/SoundManager.h"
#include "core/PresentationHelpers.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "objects/base/ScatteredCoins.h"
#include "play/ball/PlayerMovement.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectBoss::DeclareFields(eng::FieldSet<ObjectBoss>& f) {
    ENGINE_FIELDS(f, visibleRange, keyExecute, animIdle, itemDamage, itemHealth, visibleCollider, m_coinPhysic,
        m_ballForce);
}

const eng::MessageTable* ObjectBoss::BossMessages() {
    // The table is built once and shared by all bosses; inheriting the base table keeps the
    // messages ObjectBase answers.
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectBoss>({{"OnHurt", &ObjectBoss::OnHurt}}).Inherit(ObjectBase::BaseMessages());
    return &t;
}

void ObjectBoss::Awake() {
    ObjectBase::Awake();
    m_subs.Add(GameController::readyEvent, [this] { OnReady(); });
    m_subs.Add(GameController::useBoostItemEvent, [this](const BossBoostItem& item) { OnUseBoostItem(item); });
    m_subs.Add(GameController::bossReadyEvent, [this] { OnReadyPlay(); });
    m_subs.Add(GameController::stopPlayerEvent, [this](bool isFinish) { OnFinish(isFinish); });
    m_subs.Add(GameController::loadSavePointEvent, [this](OptVec2 at) { OnResetSavePoint(at); });
    // One intro per boss: a second sighting (another range, another boss's) mid-fight would
    // restart it and the fight with it.
    m_subs.Add(GameController::bossAppearEvent, [this] {
        if (m_appeared) return;
        m_appeared = true;
        OnAppear();
    });
    // A boss shows no hurt animation or slow-down of the base unless it asks for them again.
    ignoreHit = true;
    // The burst waits inactive: it takes its count now, one coin per its own coin value.
    if (eng::GameObject* burst = m_coinPhysic.get())
        if (auto* coins = burst->GetComponent<ScatteredCoins>()) coins->UpdateCoin(coin);
    // The list is filled from a scene search, and the check after it adds this boss if the search
    // did not return it, so the boss is in its own list either way.
    sameBossesInLevel.clear();
    for (ObjectBoss* b : eng::Scene::FindObjectsOfType<ObjectBoss>()) sameBossesInLevel.emplace_back(b);
    if (std::none_of(sameBossesInLevel.begin(), sameBossesInLevel.end(), [this](const auto& r) { return r.get() == this; }))
        sameBossesInLevel.emplace_back(this);
}

void ObjectBoss::Start() {
    player = eng::Scene::FindObjectOfType<PlayerMovement>();
    // The trigger circle takes its radius here, before Init; a later change of visibleRange does
    // not reach the collider by itself.
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->radius = visibleRange;
    Init();
}

void ObjectBoss::OnDestroy() { ObjectBase::OnDestroy(); }

void ObjectBoss::OnReady() { StartRoutine(WaitBegin()); }

eng::Routine ObjectBoss::WaitBegin() {
    co_await eng::Wait::NextFrame{};
    PlayLoop(animIdle);
    // Announces the active items as stamped copies. This comes from the ready event, apart from
    // the panel that OfferBoostItems opens at the end of an intro.
    if (itemDamage.active) GameController::ActiveBoostItem(OfferedDamage());
    if (itemHealth.active) GameController::ActiveBoostItem(OfferedHealth());
}

void ObjectBoss::OfferBoostItems() {
    if (isDead()) return;
    // Either active item is enough to open the panel; with neither, the boss is reported ready at
    // once.
    if (itemDamage.active || itemHealth.active) MainController::OpenPopup(PopupType::BoostItems, true);
    else GameController::BossReady();
}

void ObjectBoss::OnReadyPlay() {
    // Without a ball found in Start, or once dead, the ready event starts no attack cycle.
    if (player.get() && !isDead()) StartBoss();
}

void ObjectBoss::OnHurt() {
    if (!isDead()) Hurt(1, "hit");
}

int ObjectBoss::SideOfBall(int otherwise) const {
    PlayerMovement* ball = player.get();
    if (!ball) return otherwise;
    // A boss at x 5 with the ball at x 3 gives -1; equal positions give 1.
    return transform().position().x > ball->transform().position().x ? -1 : 1;
}

void ObjectBoss::FaceAlongX(int direction, float authoredWidth) {
    const eng::Vec3 s = transform().localScale();
    // The sign of authoredWidth is dropped, so direction alone decides the facing: a width of -1.2
    // with direction 1 gives 1.2.
    transform().setLocalScale({std::fabs(authoredWidth) * static_cast<float>(direction), s.y, s.z});
}

float ObjectBoss::ScaledRadius(const eng::CircleCollider2D* circle, float otherwise) const {
    // The absolute value keeps the radius positive on a flipped boss: radius 0.5 at a y scale of
    // -2 gives 1.
    return circle ? circle->radius * std::fabs(transform().localScale().y) : otherwise;
}

bool ObjectBoss::WallAhead(int direction, float distance, std::uint32_t layers) const {
    eng::Rigidbody2D* rb = body();
    if (!rb) return false;
    return static_cast<bool>(eng::Physics2D::Raycast(rb->position(), {static_cast<float>(direction), 0}, distance, layers));
}

bool ObjectBoss::AnyOtherBossAlive() const {
    // A boss already being destroyed does not count as alive, even if it has not died. The null
    // check skips list entries whose boss is gone.
    auto alive = [this](const ObjectBoss* b) { return b && b != this && !b->isDead() && !b->destroying(); };
    for (const auto& r : sameBossesInLevel)
        if (alive(r.get())) return true;
    // A boss made after this one (summoned) counts as well.
    for (ObjectBoss* b : eng::Scene::FindObjectsOfType<ObjectBoss>())
        if (alive(b)) return true;
    return false;
}

void ObjectBoss::Hurt(int hpToReduce, const std::string& hurtAnim) {
    (void)hurtAnim;
    if (isDead()) return;
    // "The others" are the bosses alive at the moment of this death: of two that fall together,
    // the second to fall is the last one standing.
    if (m_currentHp - hpToReduce <= 0 && !m_deathJudged) {
        // Judged before the base takes the hit points, so the verdict is ready for whatever the
        // base does at death. With 1 hit point left and a hit of 1, 1 - 1 = 0 passes the test. The
        // flag keeps the verdict from being worked out again in OnDeadFinish, when the other
        // bosses may have changed.
        m_deathJudged = true;
        m_lastStanding = !AnyOtherBossAlive();
    }
    ObjectBase::Hurt(hpToReduce, "hit");
    // The boss bar sums the bosses' hit points: a dead boss adds nothing, never less.
    if (m_currentHp < 0) m_currentHp = 0;
    GameController::UpdateBossHp(health, m_currentHp);
}

BoostDamageItem ObjectBoss::OfferedDamage() const {
    BoostDamageItem item = itemDamage;
    // Only the copy is stamped; the boss's own item stays as it was set.
    item.offeredBy = this;
    return item;
}

BoostHealthItem ObjectBoss::OfferedHealth() const {
    BoostHealthItem item = itemHealth;
    item.offeredBy = this;
    return item;
}

void ObjectBoss::OnUseBoostItem(const BossBoostItem& item) {
    // The damage item weakens every boss of the level, each by the ratio of its own item.
    if (!std::holds_alternative<BoostDamageItem>(item) || isDead()) return;
    int ratio = itemDamage.ratio;
    if (ratio < 1) {
        // A boss that offers no item of its own may leave the ratio at 0: it keeps its hit points.
        if (itemDamage.active) eng::Log::Warning("boss '{}': damage item ratio {} is below 1, using 1", gameObject().name(), ratio);
        ratio = 1;
    }
    // Integer division rounds down and the floor of 1 keeps weakening from killing: 9 of health
    // and 4 current at ratio 2 become 4 and 2, while ratio 10 leaves 1 and 1.
    health = std::max(1, health / ratio);
    m_currentHp = std::max(1, m_currentHp / ratio);
    GameController::UpdateBossHp(health, m_currentHp);
}

bool ObjectBoss::TouchBall(eng::GameObject& ball, bool hittable) {
    if (isDead() || !ball.CompareTag("Player")) return false;
    auto* body = ball.GetComponent<eng::Rigidbody2D>();
    // The push comes before the hittable test, so the ball is thrown back whether it or the boss
    // is hurt.
    PushBall(body, transform().position().xy(), m_ballForce);
    if (!hittable) {
        GameController::UpdateHealth(-1);
        return false;
    }
    // Must come before Hurt: the attack cycle ends here, while a routine that Hurt starts on this
    // boss, such as a death sequence, is left running.
    StopAllRoutines();
    Hurt(1, "hit");
    return true;
}

void ObjectBoss::OnDeadFinish(bool spawnCoin) {
    // A second call changes nothing, so coins, points and the key's trigger come from the first
    // call alone.
    if (m_paid) return;
    m_paid = true;
    if (!m_deathJudged) {
        // A boss that died some other way than through Hurt.
        m_deathJudged = true;
        m_lastStanding = !AnyOtherBossAlive();
    }
    if (eng::GameObject* burst = m_coinPhysic.get(); burst && spawnCoin) {
        // The burst moves up to the boss's parent so that it is not destroyed along with the boss,
        // and is switched on only after it has been placed and turned upright.
        burst->transform().SetParent(transform().parent(), true);
        burst->transform().setRotation(0);
        burst->SetActive(true);
    }
    // The routine outlives the boss but not its level: it copies what it needs now.
    struct Points {
        static eng::Routine Run(std::string key, eng::Vec3 at, bool pay) {
            if (pay) {
                for (int i = 0; i < 3; ++i) {
                    // The first point has no wait before it, so the three come at 0, 0.25 and 0.5
                    // seconds.
                    if (i > 0) co_await eng::Wait::Seconds(0.25f);
                    GameController::UpdatePoint(1, at, 1);
                }
            }
            // Outside the pay test: a boss that is not the last one standing still fires its key,
            // and does so without the waits.
            GameController::DoTrigger(key, true, nullptr);
        }
    };
    eng::Routine r = Points::Run(keyExecute, transform().position(), m_lastStanding);
    eng::Transform* up = transform().parent();
    // The root of the boss's hierarchy is passed along to tie the routine to the level; a boss
    // with no parent has no such object to give.
    if (up) NewLevelRoutine(std::move(r), &up->root()->gameObject());
    else RoutineHelper::NewRoutine(std::move(r));
}

ENGINE_REGISTER(ObjectBoss)
void ObjectBoss::HideInPortal(const eng::Ref<eng::GameObject>& portal, eng::Vec3& portalScale, eng::Vec3& monsterScale) {
    // Both scales are read before anything is shrunk. A second call would store zeros, and the
    // intro would then grow the boss to nothing. A missing portal or skeleton leaves its output
    // value unchanged.
    if (eng::GameObject* p = portal.get()) portalScale = p->transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) monsterScale = s->transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale({0, 0, 0});
    if (eng::GameObject* p = portal.get()) p->transform().setLocalScale({0, 0, 0});
}

// The portal opens at 1 s, the boss grows from 1.5 s, the body wakes at 2 s and the items are
// offered at 4 s. Each reference is fetched again after a wait, since its object may be gone by
// then.
eng::Routine ObjectBoss::IPortalIntro(eng::Ref<eng::GameObject> virtualCamera, eng::Ref<eng::GameObject> portal,
                                      eng::Vec3 portalScale, eng::Vec3 monsterScale) {
    if (eng::GameObject* cam = virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    if (eng::GameObject* p = portal.get()) eng::DOScale(p->transform(), portalScale, 0.5f);
    co_await eng::Wait::Seconds(0.5f);
    if (eng::SkeletonAnimation* s = skeleton.get()) eng::DOScale(s->transform(), monsterScale, 0.5f);
    co_await eng::Wait::Seconds(0.5f);
    // Sets the exact scale, so the final size does not hang on the tween's last step.
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(monsterScale);
    PlayLoop("idle");
    if (eng::GameObject* p = portal.get()) eng::DOScale(p->transform(), eng::Vec3{0, 0, 0}, 0.5f);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    if (eng::GameObject* cam = virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

eng::Routine ObjectBoss::IGhostIntro(eng::Ref<eng::GameObject> virtualCamera, eng::AudioClipRef laugh, eng::Ref<AudioHelper>* sound) {
    // A laugh from an earlier run is stopped and its handle dropped first; with no clip the handle
    // stays empty. `sound` is used only before the first wait.
    if (AudioHelper* a = sound->get()) a->Stop();
    sound->reset();
    if (laugh.clip) *sound = SoundManager::PlaySound(laugh.clip, false, false, false);
    PlayLoop("appreance");
    SetActive(virtualCamera, true);
    co_await eng::Wait::Seconds(2);
    // With no entry for animIdle the wait stays 0 and the intro goes straight on to idle.
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce(animIdle); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    PlayLoop("idle");
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    SetActive(virtualCamera, false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

} // namespace game
