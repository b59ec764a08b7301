/*
 * Holds what the monsters share: health and its bar, the hurt and death effects, animation steps,
 * and helpers for pushing, probing and spawning. Awake sets up the health; after that Hurt lowers
 * it, starts the hurt animation and refreshes the bar, whose update calls Dead() once the health
 * is used up. Hits arrive as messages by name, and an enemy counts as a receiver of one if its
 * class overrides the handler. Callbacks that may run late hold a Ref to the monster and check it
 * before use.
 */
#include "monsters/base/ObjectBase.h"

#include "core/AudioHelper.h"
#include "core/ConfigLoader.h"
#include "core/PoolManager.h"
#include "core/PresentationHelpers.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "engine/assets/Template.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerMovement.h"

namespace game {

void ObjectBase::DeclareFields(eng::FieldSet<ObjectBase>& f) {
    ENGINE_FIELDS(f, health, coin, center, healthProgress, skeleton, coinEffect, m_effectBlood, m_audioHit, m_wallLayer,
        lockHurt, ignoreHit);
}

namespace {
// The bodies of the base's empty contact handlers, as an enemy's table resolves them. Read while
// an ObjectBase is being built (its own table is in force then), once.
struct ObjectBaseDefaults {
    // Null means the address could not be read, and ObjectBaseAnswers then treats the enemy as
    // having a handler.
    const void* onHit = nullptr;
    const void* onHitCount = nullptr;
    const void* onKilled = nullptr;
    const void* onAttack = nullptr;
};
ObjectBaseDefaults& objectBaseDefaults() {
    static ObjectBaseDefaults d;
    return d;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// Uses a GCC extension that turns an object and a member pointer into the address of the function
// a virtual call would reach; hence the silenced warning.
template <typename Fn> const void* ObjectBaseBody(const ObjectBase& e, Fn handler) {
    return reinterpret_cast<const void*>(const_cast<ObjectBase&>(e).*handler);
}
#pragma GCC diagnostic pop
#else
template <typename Fn> const void* ObjectBaseBody(const ObjectBase&, Fn) { return nullptr; }  // no way to tell: all answer
#endif
// Whether the enemy's class has a handler of its own (not the base's empty one).
template <typename Fn> bool ObjectBaseAnswers(const eng::Component& c, Fn handler, const void* ObjectBaseDefaults::*slot) {
    const void* base = objectBaseDefaults().*slot;
    // The same address as the base's body means the class did not override the handler.
    return !base || ObjectBaseBody(static_cast<const ObjectBase&>(c), handler) != base;
}
} // namespace

ObjectBase::ObjectBase() {
    // During this constructor virtual calls still resolve to ObjectBase, even when a derived enemy
    // is being built, so the addresses read are those of the empty handlers. Read later, they
    // would be the derived class's own. The static makes it happen for the first monster only.
    static const bool read = [this] {
        ObjectBaseDefaults& d = objectBaseDefaults();
        d.onHit = ObjectBaseBody(*this, &ObjectBase::OnHit);
        d.onHitCount = ObjectBaseBody(*this, &ObjectBase::OnHitCount);
        d.onKilled = ObjectBaseBody(*this, &ObjectBase::OnKilled);
        d.onAttack = ObjectBaseBody(*this, &ObjectBase::OnAttack);
        return true;
    }();
    (void)read;
}

void ObjectBase::OnHit(eng::Collider2D*) {}
void ObjectBase::OnHitCount(int) {}
void ObjectBase::OnKilled() {}
void ObjectBase::OnAttack() {}

const eng::MessageTable* ObjectBase::BaseMessages() {
    // An enemy without a handler of its own is no receiver: a message that needs one is logged.
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectBase>({{"OnHit", &ObjectBase::OnHit},
                                           {"OnHitCount", &ObjectBase::OnHitCount},
                                           {"OnKilled", &ObjectBase::OnKilled},
                                           {"OnAttack", &ObjectBase::OnAttack}})
            .AnswersOnly("OnHit", [](const eng::Component& c) { return ObjectBaseAnswers(c, &ObjectBase::OnHit, &ObjectBaseDefaults::onHit); })
            .AnswersOnly("OnHitCount",
                         [](const eng::Component& c) { return ObjectBaseAnswers(c, &ObjectBase::OnHitCount, &ObjectBaseDefaults::onHitCount); })
            .AnswersOnly("OnKilled", [](const eng::Component& c) { return ObjectBaseAnswers(c, &ObjectBase::OnKilled, &ObjectBaseDefaults::onKilled); })
            .AnswersOnly("OnAttack", [](const eng::Component& c) { return ObjectBaseAnswers(c, &ObjectBase::OnAttack, &ObjectBaseDefaults::onAttack); });
    return &t;
}

void ObjectBase::Awake() {
    // A health of 0 would make the bar's width a division by zero and have the first bar update
    // call Dead().
    if (health < 1) {
        eng::Log::Warning("monster '{}': health {} is below 1, using 1", gameObject().name(), health);
        health = 1;
    }
    // Must come before the bar update below, which reads m_currentHp and takes 0 or less for a
    // death.
    m_currentHp = health;
    m_rigidbody = GetComponent<eng::Rigidbody2D>();
    if (eng::SpriteRenderer* red = healthProgress.get()) {
        if (eng::Transform* bar = red->transform().parent())
            if (eng::Transform* white = bar->Find("hp-progress-white")) m_healthBlack = white->gameObject().GetComponent<eng::SpriteRenderer>();
        UpdateHealthProgress();
    }
    if (eng::SkeletonAnimation* s = skeleton.get()) m_renderer = s;
}

void ObjectBase::OnDestroy() {
    // Stops the bar tween with its monster.
    m_hpTweener.Kill();
    m_subs.Clear();
}

void ObjectBase::FixedUpdate() {
    if (eng::Transform* c = center.get()) {
        // Cancels the mirroring of a monster that faces left: its scale of -1 times -1 here gives
        // 1, so what hangs on the center is not flipped.
        c->setLocalScale({transform().localScale().x >= 0 ? 1.0f : -1.0f, 1, 1});
        c->setRotation(0);
    }
    CrushCheck();
}

// Counts the monster as crushed when walls lie close on its right and its left at once, and sends
// it OnHit with the left wall. Without a renderer or a wall layer there is no check.
void ObjectBase::CrushCheck() {
    if (isDead() || m_wallLayer == 0) return;
    eng::Renderer* r = m_renderer.get();
    if (!r) return;
    eng::Bounds b = r->bounds();
    if (b.extents.x <= 0) return;
    // Reaches 0.1 past the edge: a half width of 0.5 gives rays of 0.6 from the centre.
    const float len = b.extents.x + 0.1f;
    if (!eng::Physics2D::Raycast(b.center, {1, 0}, len, m_wallLayer)) return;
    eng::RaycastHit2D left = eng::Physics2D::Raycast(b.center, {-1, 0}, len, m_wallLayer);
    if (eng::Collider2D* wall = left.collider.get()) gameObject().SendMessage("OnHit", HitArg(wall));
}

void ObjectBase::ShowBar(bool on) {
    if (eng::SpriteRenderer* red = healthProgress.get())
        if (eng::Transform* bar = red->transform().parent()) bar->gameObject().SetActive(on);
}

// Sets the red bar to the new health at once and lets the second bar follow from the old width, so
// the loss stays visible for a moment.
void ObjectBase::UpdateHealthProgress() {
    eng::SpriteRenderer* red = healthProgress.get();
    if (!red) return;
    const eng::Vec2 size = red->size();
    const float w0 = size.x, h = size.y;
    // With health 4 and 1 left the bar is a quarter of MAX_WIDTH_PROGRESS. The casts keep the
    // fraction that integer division would lose.
    const float w1 = static_cast<float>(m_currentHp) * MAX_WIDTH_PROGRESS / static_cast<float>(health);
    red->setSize({w1, h});
    if (m_currentHp <= 0) Dead();
    // Ends the previous hit's tween so that two do not set the same bar's width.
    m_hpTweener.Kill();
    eng::Ref<ObjectBase> self = this;
    m_hpTweener = eng::Tweens::Float(w0, w1, 0.2f, [self, h](float w) {
                      if (ObjectBase* me = self.get())
                          if (eng::SpriteRenderer* white = me->m_healthBlack.get()) white->setSize({w, h});
                  })
                      .SetDelay(0.3f)
                      .OnComplete([self] {
                          ObjectBase* me = self.get();
                          // Only a dead monster's bar is hidden here, 0.5 seconds after the hit
                          // (0.3 delay plus 0.2 tween); for a living one IHideHp does it.
                          if (!me || me->m_currentHp > 0) return;
                          me->m_hpTimer.Stop();
                          me->ShowBar(false);
                      });
    if (eng::SkeletonAnimation* s = skeleton.get())
        if (auto* flash = s->gameObject().GetComponent<HurtFlashEffect>()) flash->Flash();
}

eng::Routine ObjectBase::IHideHp() {
    ShowBar(true);
    co_await eng::Wait::Seconds(1.5f);
    ShowBar(false);
}

std::string ObjectBase::CurrentAnim() const {
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid()) return {};
    eng::TrackEntryPtr e = s->animationState().GetCurrent(0);
    return e && e->animation() ? e->animationName() : std::string{};
}

// Further blows on a monster with no health left do nothing, so MonsterDead is reported once per
// death from here. ignoreHit skips the hurt animation but not the damage.
void ObjectBase::Hurt(int hpToReduce, const std::string& hurtAnim) {
    if (m_currentHp <= 0) return;
    Play3D(m_audioHit, 5, transform().position().xy());
    m_currentHp -= hpToReduce;
    if (m_currentHp <= 0) GameController::MonsterDead(&gameObject());
    if (!ignoreHit) {
        // The animation to go back to is the one playing when this hurt began: a hurt during
        // another's hurt animation goes back to what played before that one.
        if (m_hurtTimer.Running()) m_hurtTimer.Stop();
        else m_lastAnim = CurrentAnim();
        m_hurtTimer = StartRoutine(IHurt(hurtAnim));
    }
    if (healthProgress.get()) {
        // Restarting the timer keeps the bar up for 1.5 seconds after the latest hit, not the
        // first.
        m_hpTimer.Stop();
        m_hpTimer = StartRoutine(IHideHp());
        UpdateHealthProgress();
    }
    InitEffectBlood();
}

void ObjectBase::InitEffectBlood() {
    PoolManager* pool = PoolManager::instance();
    if (!pool || m_effectBlood.empty()) return;
    if (eng::GameObject* fx = pool->SpawnEffectObject(m_effectBlood, m_effectBloodName))
        fx->transform().setPosition(center.get() ? center->position() : transform().position());
}

// Slows the monster, plays the hurt animation for its length, then restores speed and the earlier
// loop. With lockHurt set it does nothing.
eng::Routine ObjectBase::IHurt(std::string hurtAnim) {
    if (lockHurt) co_return;
    // A new hurt stops the running one before it can resume the speed, so m_hurting is still true
    // here. Slowing again would then leave two slowdowns for one resume.
    if (!m_hurting) DOSlowSpeed();
    m_hurting = true;
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce(hurtAnim))
        if (e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    // A monster that died during the wait keeps its current animation instead of going back to the
    // old loop.
    if (isDead()) co_return;
    if (m_hurting) DoResumeSpeed();
    m_hurting = false;
    if (!lockHurt && !m_lastAnim.empty()) PlayLoop(m_lastAnim);
}

// Freezes the monster: gravity off and its colliders disabled. Pair each call with StartBehaviour,
// since a second pause in a row would save the 0 set here as the gravity to restore.
void ObjectBase::PauseBehaviour() {
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    m_startBehaviour = false;
    m_startGravityScale = rb->gravityScale();
    rb->setGravityScale(0);
    for (auto* c : GetComponentsInChildren<eng::Collider2D>(true)) c->setEnabled(false);
}

void ObjectBase::StartBehaviour() {
    m_startBehaviour = true;
    // The gravity the last pause saved: none for an enemy that was never paused.
    if (eng::Rigidbody2D* rb = body()) rb->setGravityScale(m_startGravityScale);
    // Enables every collider found, including one that was already off before the pause.
    for (auto* c : GetComponentsInChildren<eng::Collider2D>(true)) c->setEnabled(true);
}

// Places the pooled death effect at the center, or at the monster if there is none. The offset is
// added last, on top of that position.
void ObjectBase::InitEffectDead(eng::Transform* parent, std::optional<eng::Vec2> offset) {
    PoolManager* pool = PoolManager::instance();
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!pool || !config || config->config.effectMonsterDead.empty()) return;
    eng::GameObject* fx = pool->SpawnEffectObject(config->config.effectMonsterDead, m_effectDeadName);
    if (!fx) return;
    fx->transform().setPosition(center.get() ? center->position() : transform().position());
    if (parent) fx->transform().SetParent(parent, true);
    if (offset) fx->transform().setPosition(fx->transform().position() + eng::Vec3{offset->x, offset->y, 0});
}

// Stops the death sound that PlaySoundDead or PlaySoundDead3D kept, and forgets it so that a
// second call does nothing.
void ObjectBase::StopSoundDead() {
    if (AudioHelper* s = m_soundDead.get()) s->Stop();
    m_soundDead = nullptr;
}

void ObjectBase::PlaySoundDead(const eng::AudioClipRef& clip) {
    if (clip.clip) m_soundDead = SoundManager::PlaySound(clip.clip, false, false, false);
}

void ObjectBase::PlaySoundDead3D(const eng::AudioClipRef& clip, float distance, bool loop, eng::Vec3 position) {
    m_soundDead = Play3D(clip, distance, position.xy(), loop);
}

void ObjectBase::DestroySelf(float delay) {
    // The first call's delay counts; later ones are ignored. The flag also keeps pending PlayOnce
    // steps from running on a monster about to go.
    if (m_destroying) return;
    m_destroying = true;
    eng::Destroy(&gameObject(), delay);
}

// Plays anim once on track 0 and runs done when it completes. If it cannot be played, done runs at
// once, before this returns, so a chain of steps does not get stuck. If another animation replaces
// it first, done is not run.
eng::TrackEntryPtr ObjectBase::PlayOnce(const std::string& anim, std::function<void()> done) {
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid() || anim.empty()) {
        if (done) done();
        return nullptr;
    }
    eng::TrackEntryPtr e = s->animationState().SetAnimation(0, anim, false);
    if (!e) {
        if (done) done();
        return nullptr;
    }
    if (done) {
        eng::Ref<ObjectBase> self = this;
        // The callback is stored in the entry itself; a shared pointer here would make the entry
        // own itself and never be freed.
        std::weak_ptr<eng::TrackEntry> weak = e;
        e->Complete.Add([self, weak, done](eng::TrackEntry& entry) {
            ObjectBase* me = self.get();
            if (!me || me->m_destroying) return;
            auto live = weak.lock();
            if (!live || live.get() != &entry) return;
            // Once only: a looping completion or a replay must not run the step again.
            if (auto* sk = me->skeleton.get(); sk && sk->animationState().GetCurrent(0).get() != &entry) return;
            entry.Complete.Clear();
            done();
        });
    }
    return e;
}

eng::TrackEntryPtr ObjectBase::PlayLoop(const std::string& anim) {
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid() || anim.empty()) return nullptr;
    // Starts the loop on the track PlayOnce uses, so it replaces a one-shot still playing and that
    // one's step is dropped.
    return s->animationState().SetAnimation(0, anim, true);
}

PlayerView* ObjectBase::FindPlayer() { return eng::Scene::FindObjectOfType<PlayerView>(); }

bool ObjectBase::IsGiant(const PlayerView* player) { return player && player->DezEzur(); }

// Gives the unit vector from the first point to the second: (0, 0) to (3, 4) is (0.6, 0.8). Points
// that nearly coincide give zero, which avoids dividing by a tiny length.
eng::Vec2 ObjectBase::AwayFrom(eng::Vec2 from, eng::Vec2 to) {
    eng::Vec2 d = to - from;
    float len = d.Length();
    if (len <= 1e-5f) return {};
    return {d.x / len, d.y / len};
}

// Pushes the ball straight away from a point. A ball exactly on that point gets no push, as the
// direction is zero.
void ObjectBase::PushBall(eng::Rigidbody2D* ball, eng::Vec2 from, float force) {
    if (!ball) return;
    ball->AddForce(AwayFrom(from, ball->position()) * force);
}

AudioHelper* ObjectBase::Play3D(const eng::AudioClipRef& clip, float distance, eng::Vec2 at, bool loop) {
    if (!clip.clip) return nullptr;
    return SoundManager::PlaySound3D(clip.clip, distance, loop, at);
}

void ObjectBase::Play2D(const eng::AudioClipRef& clip) {
    if (clip.clip) SoundManager::PlaySound(clip.clip, false, false, false);
}

eng::GameObject* ObjectBase::LevelRoot() const { return &const_cast<ObjectBase*>(this)->transform().root()->gameObject(); }

// Runs work through RoutineHelper and ties it to the level object instead of to this monster. The
// handle returned is that of the work, not of the watcher.
eng::RoutineHandle ObjectBase::NewLevelRoutine(eng::Routine routine, eng::Ref<eng::GameObject> level) {
    eng::RoutineHandle work = RoutineHelper::NewRoutine(std::move(routine));
    // A watcher on the same runner: the work stops the moment its level content is gone, so no
    // key or coin reaches the next content.
    struct Watch {
        // Takes its arguments by value because a coroutine keeps copies of its parameters;
        // references could dangle once NewLevelRoutine has returned.
        static eng::Routine Run(eng::RoutineHandle work, eng::Ref<eng::GameObject> level) {
            eng::Wait::Until over([work, level] { return !work.Running() || !level.get() || level->destroyMarked(); });
            co_await over;
            eng::RoutineHandle w = work;
            w.Stop();
        }
    };
    RoutineHelper::NewRoutine(Watch::Run(work, level));
    return work;
}

// Contacts are ignored pair by pair, so every collider on the ball's object is matched with mine.
// Call again with false to let them touch.
void ObjectBase::IgnoreBall(eng::Collider2D* mine, bool ignore) {
    if (!mine) return;
    PlayerView* player = FindPlayer();
    if (!player) return;
    for (auto* c : player->gameObject().GetComponents<eng::Collider2D>()) eng::Physics2D::IgnoreCollision(c, mine, ignore);
}

// Looks for a direct part named "body"; a monster without one, or without a collider on it, is
// left as it is.
void ObjectBase::BodyEffector(bool on) {
    if (eng::Transform* part = transform().Find("body"))
        if (auto* c = part->gameObject().GetComponent<eng::Collider2D>()) c->usedByEffector = on;
}

void ObjectBase::PayCoins() {
    if (MonsterCoins* fx = coinEffect.get()) fx->Init(coin, transform().parent());
}

void ObjectBase::CoinBurst(const eng::TemplateRef& burst) {
    // A monster worth no coins shows no burst.
    if (burst.empty() || coin <= 0) return;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    if (eng::GameObject* go = eng::Templates::Instantiate(burst.key, opt))
        go->transform().setPosition(center.get() ? center->position() : transform().position());
}

void ObjectBase::KnockAway(eng::Vec2 hitter) {
    // 6000 times the sine of 45 degrees, so the whole push is 6000, up and away from the hitter.
    // At equal x it goes right.
    constexpr float k = 4242.6406f;
    if (eng::Rigidbody2D* rb = body()) rb->AddForce({transform().position().x < hitter.x ? -k : k, k});
}

// Creates the gold form beside this monster, raised by up, and reports the swap. It does not
// remove this monster; that is left to the caller.
eng::GameObject* ObjectBase::SpawnGoldForm(const eng::TemplateRef& gold, float up) {
    if (gold.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = transform().position() + eng::Vec3{0, up, 0};
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(gold.key, opt);
    if (!go) return nullptr;
    auto* mine = GetComponent<TriggerController>();
    // Hands over the keys triggered by this monster's death, so that killing the gold form can
    // still set them off.
    if (auto* theirs = go->GetComponent<TriggerController>()) theirs->SetTriggerDead(mine ? mine->deadKeys : std::vector<std::string>{});
    GameController::MonsterTransform(&gameObject(), go);
    return go;
}

void ObjectBase::DropItems() {
    gameObject().SendMessage("Drop", transform().position(), eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectBase::Rescue(eng::GameObject* captive) {
    if (captive) captive->SendMessage("Rescue", {}, eng::SendMessageOptions::DontRequireReceiver);
}

// Tells a walker to turn: true for a wall ahead or no ground under its front edge. The direction
// must be 1 or -1. From (0, 1) with half size (0.5, 1) and margin 0.1, going right, the wall ray
// ends at x 0.6 and the ground ray drops from x 0.5 to y -0.1.
bool ObjectBase::WallOrEdgeAhead(eng::Vec2 origin, int direction, eng::Vec2 halfSize, float margin, std::uint32_t mask) {
    const float d = static_cast<float>(direction);
    if (eng::Physics2D::Raycast(origin, {d, 0}, halfSize.x + margin, mask)) return true;
    return !eng::Physics2D::Raycast({origin.x + d * halfSize.x, origin.y}, {0, -1}, halfSize.y + margin, mask);
}

void ObjectBase::FaceScaleX(float baseX, int direction) {
    eng::Vec3 s = transform().localScale();
    // The sign comes from direction alone: a baseX of -2 with direction 1 gives 2.
    s.x = std::fabs(baseX) * static_cast<float>(direction);
    transform().setLocalScale(s);
}

ENGINE_REGISTER(ObjectBase)
} // namespace game
