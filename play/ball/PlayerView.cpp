/*
 * Shows the player's ball: its Spine animations and skin, its sounds and spawned effects, and the
 * visible side of hurt, death, revival, finish, teleport and size power-ups. Hub events subscribed
 * on the first enable drive nearly everything; the handlers play an animation, start a routine or
 * tween, and report results back through GameController. Physics changes go through the
 * PlayerMovement on the same object, which is looked up when needed and may be absent. Death runs
 * from the hurt handler through a spawned effect to OnDead, and a save-point event brings the ball
 * back. The size power-ups share flags and remaining-time counters, so a countdown can be stopped
 * and started again.
 */
#include "play/ball/PlayerView.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "play/ball/EffectDead.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/RunRecords.h"

namespace game {

using eng::Vec2;
using eng::Vec3;

void PlayerView::DeclareFields(eng::FieldSet<PlayerView>& f) {
    ENGINE_FIELDS(f, m_skeleton, m_effectDead, m_effectJump, m_magnet, m_flowerPet, m_effectBoostDamage,
        m_effectBoostHealth, m_starAnims, m_animGetAdsCoin, m_animGetAdsHeart, m_changeSkinAnims, m_goldPotionTemplate,
        m_effSwapTemplate, m_x4Anims, m_electricEff, m_audioBoostHp, m_audioBoostDamage, m_audioDead, m_audioHurt,
        m_audioJump, m_audioComplete, m_audioDezEzur, m_audioTransformBall);
}


#define PV_HUB(ev, fn) m_subs.Add(GameController::ev, this, &PlayerView::fn)

// The early return also skips Initialise, so disabling and enabling the ball again keeps its
// current skin, animation and death state.
void PlayerView::OnEnable() {
    if (!m_subs.Empty()) return;  // wired once, on the first enable
    // Taken once and kept even if the ball is moved under another transform later. Spawned effects
    // hang here rather than on the ball, so they do not roll or scale with it.
    parent = transform().parent();
    PV_HUB(useBoosterEvent, OnUseBooster);
    PV_HUB(eatItemEvent, OnEatItem);
    PV_HUB(teleportEvent, OnTeleport);
    PV_HUB(maskTeleClosedEvent, OnMaskTeleClosed);
    PV_HUB(activeInputEvent, OnActiveInput);
    PV_HUB(updateHeartEvent, OnUpdateHeart);
    PV_HUB(getCoinAdsEvent, OnUpdateCoin);
    PV_HUB(updatePointEvent, OnUpdatePoint);
    PV_HUB(finishEvent, OnFinish);
    PV_HUB(buffHeartEvent, OnBuffHeart);
    PV_HUB(loadSavePointEvent, OnResetSavePoint);
    PV_HUB(ballHurtEvent, OnHurt);
    PV_HUB(activeMagnetEvent, OnActiveMagnet);
    PV_HUB(useBoostItemEvent, OnUseBoostItem);
    PV_HUB(boostItemEvent, OnBoostItem);
    PV_HUB(swapSkinEvent, OnSwapSkin);
    PV_HUB(jumpInDoorEvent, OnJumpInDoor);
    PV_HUB(quitEvent, OnQuit);
    m_subs.Add(MainController::changeSkinEvent, this, &PlayerView::OnChangeSkin);
    SubscribeOwn();
    // Looked up before the subscription below, which needs the skeleton's animation state. Without
    // a skeleton the ball still works, but no animation plays.
    if (!m_skeleton) m_skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
    if (auto* sk = m_skeleton.get())
        m_subs.Add(sk->animationState().Complete, [this](eng::TrackEntry& e) {
            if (e.animationName() == kHurt) PlayAnim(kIdle, true);
        });
    Initialise();
}

// These subscriptions go into the same m_subs as the rest, so the guard in OnEnable and the
// clearing in OnDestroy cover them too.
void PlayerView::SubscribeOwn() {
    PV_HUB(eatDezEzurObjectEvent, OnEatDezEzurObject);
    PV_HUB(eatMushroomSpecialDezEzurEvent, OnEatMushroomSpecialDezEzur);
    PV_HUB(eatMushroomSpecialTinyBallEvent, OnEatMushroomSpecialTinyBall);
    PV_HUB(onActiveGhostModeEvent, OnActiveGhostImmortal);
}

// Finish and shrink tweens on this transform call back through a bare this pointer, so they have
// to end together with the ball. The finish sound is stopped here because it is held by handle and
// does not belong to the ball.
void PlayerView::OnDestroy() {
    m_subs.Clear();
    eng::Tweens::Kill(&transform());
    if (auto* s = dynamic_cast<AudioHelper*>(m_soundComplete.get())) s->Stop();
}

#undef PV_HUB

// Positional sounds of the ball are heard within 5 units of it.
void PlayerView::Play3D(const eng::AudioClipRef& clip) {
    if (!clip) return;
    eng::Vec3 p = transform().position();
    SoundManager::PlaySound3D(clip.clip, 5, false, {p.x, p.y});
}

void PlayerView::PlayFlat(const eng::AudioClipRef& clip) {
    if (clip) SoundManager::PlaySound(clip.clip, false, false, false);
}

PlayerMovement* PlayerView::movement() const { return gameObject().GetComponent<PlayerMovement>(); }

void PlayerView::Initialise() {
    if (!m_skeleton) m_skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
    // The skeleton is preferred as the renderer; the first renderer among the children stands in
    // when there is none. Blinking, hiding and sorting order all act on this one pointer.
    m_renderer = m_skeleton ? static_cast<eng::Renderer*>(m_skeleton.get())
                            : gameObject().GetComponentInChildren<eng::Renderer>();
    if (auto* m = m_magnet.get()) m->SetActive(false);
    SetSkin(BallSkin());
    PlayAnim(kIdle, true);
    m_isDead = false;
    m_dezEzurRemainTime = 0;
    if (SpawnsFlowerPet()) StartRoutine(ISpawnFlowerPet());
}

std::string PlayerView::BallSkin() const { return MainModel::currentSkin(); }

namespace {
// A store that is not open reads as 0, which the pet check below treats as not collected.
int PrefInt(const std::string& key) { return eng::PrefStore::IsOpen() ? eng::PrefStore::GetInt(key, 0) : 0; }
} // namespace

// Run and Fly modes get the pet without the collected check; other modes need the saved flag. The
// routine spans several waits, and a fatal hurt stops it at whichever one it has reached, because
// OnHurt stops all routines.
eng::Routine PlayerView::ISpawnFlowerPet() {
    PlayMode mode = run::CurrentMode();
    bool ride = mode == PlayMode::Run || mode == PlayMode::Fly;
    if (!ride && PrefInt("flower-pet-collected") == 0) co_return;
    if (m_flowerPet.empty()) co_return;
    // Stays zero unless the hook fills it in. The value is kept past the destruction of the placed
    // pet and handed to the new one in OnInitFlowerPet.
    Vec2 speed{};
    if (findPlacedFlowerPet)
        if (auto* placed = findPlacedFlowerPet(speed)) eng::Destroy(placed);
    co_await eng::Wait::Frames{2};
    eng::InstantiateOptions o;
    o.parent = parent.get();
    o.position = transform().position();
    o.rotation = 0;
    // Held as a Ref because the pet may be destroyed during the wait below; it is resolved again
    // before the second message.
    eng::Ref<eng::GameObject> pet = eng::Templates::Instantiate(m_flowerPet.key, o);
    MainModel::ageFlowerPet = MainModel::SavedAgeFlowerPet();
    if (MainModel::gameInfo) MainModel::gameInfo->activePet = true;
    if (auto* p = pet.get())
        p->SendMessage("OnActivePassiveSkills", MainModel::currentPassiveSkillPet(), eng::SendMessageOptions::DontRequireReceiver);
    if (ride) co_await eng::Wait::Frames{2};
    else co_await eng::Wait::Seconds{1};
    if (auto* p = pet.get()) p->SendMessage("OnInitFlowerPet", speed, eng::SendMessageOptions::DontRequireReceiver);
    GameController::SetupFlowerPet(MainModel::ageFlowerPet);
}

// An empty name leaves the current skin in place.
void PlayerView::SetSkin(const std::string& skin) {
    if (auto* sk = m_skeleton.get(); sk && sk->valid() && !skin.empty()) sk->skeleton().SetSkin(skin);
}

// Everything plays on track 0, so a new animation replaces the running one along with anything
// queued behind it. Returns null when there is no usable skeleton or the name is empty.
eng::TrackEntryPtr PlayerView::PlayAnim(const std::string& animName, bool isLoop) {
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid() || animName.empty()) return nullptr;
    return sk->animationState().SetAnimation(0, animName, isLoop);
}

void PlayerView::PlayOnceThenIdle(const std::string& anim) {
    if (anim.empty()) return;
    PlayAnim(anim, false);
    // With a delay of 0 the queued idle begins when the one-shot ends, so no timer is needed. A
    // later PlayAnim drops this queued entry.
    if (auto* sk = m_skeleton.get(); sk && sk->valid()) sk->animationState().AddAnimation(0, kIdle, true, 0);
}

void PlayerView::PlayRandomOnce(const std::vector<std::string>& list) {
    if (list.empty()) return;
    // The list size is passed as the upper bound, which relies on Range excluding it: with three
    // names the index must be 0, 1 or 2. The empty list has already been turned away.
    PlayOnceThenIdle(list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))]);
}

void PlayerView::ActivateRenderer(bool toActive) {
    if (auto* r = m_renderer.get()) r->setEnabled(toActive);
}

void PlayerView::SetSkeletonLayer(int indexLayer) {
    if (auto* r = m_renderer.get()) r->setSortingOrder(indexLayer);
}

// Without a renderer the answer is 0, which callers cannot tell from a real sorting order of 0.
int PlayerView::GetSkeletonLayer() const {
    auto* r = m_renderer.get();
    return r ? r->sortingOrder() : 0;
}

void PlayerView::Hyposis(bool isActive) { PlayAnim(isActive ? kHeartEyes : kIdle, true); }

void PlayerView::Jump() {
    PlayFlat(m_audioJump);
    if (m_effectJump.empty()) return;
    eng::InstantiateOptions o;
    o.parent = parent.get();
    // Half a unit below the ball's centre, and under the ball's parent, so the effect stays where
    // the jump began.
    o.position = transform().position() + Vec3{0, -0.5f, 0};
    eng::Templates::Instantiate(m_effectJump.key, o);
}

void PlayerView::DestroyEffSwap() {
    if (auto* e = m_effSwap.get()) eng::Destroy(e);
    m_effSwap.reset();
}

void PlayerView::OnEatItem() { PlayRandomOnce(m_starAnims); }
void PlayerView::OnUpdatePoint(int, std::optional<Vec3>, int) { PlayRandomOnce(m_starAnims); }
void PlayerView::OnUpdateCoin(int, std::optional<Vec3>) { PlayOnceThenIdle(m_animGetAdsCoin); }
void PlayerView::OnUpdateHeart(int, std::optional<Vec3>) { PlayOnceThenIdle(m_animGetAdsHeart); }

void PlayerView::OnChangeSkin(std::string, std::string skin) {
    SetSkin(skin);
    PlayRandomOnce(m_changeSkinAnims);
}

void PlayerView::OnUseBooster(BoosterType type) {
    OnEatItem();
    if (type == BoosterType::Magnet) GameController::ActiveMagnet();
    if (type == BoosterType::GoldPotion && !m_goldPotionTemplate.empty()) {
        eng::InstantiateOptions o;
        o.parent = parent.get();
        o.position = transform().position();
        o.rotation = 0;
        if (auto* potion = eng::Templates::Instantiate(m_goldPotionTemplate.key, o))
            potion->SendMessage("Broken", {}, eng::SendMessageOptions::DontRequireReceiver);
    }
}

void PlayerView::OnActiveMagnet() {
    if (auto* m = m_magnet.get()) m->SetActive(true);
}

// ---- Hurt and death.

void PlayerView::OnHurt(bool isDead) {
    PlayAnim(kHurt, false);
    // A second hurt within two seconds would otherwise be cut short by the first one's return to
    // idle.
    StopRoutine(m_hurtTimer);
    if (!isDead) {
        Play3D(m_audioHurt);
        m_hurtTimer = StartRoutine(IHurtRecover());
        StartRoutine(IBlink());
        return;
    }
    // Must come before the ball is hidden: a blink still running would switch the renderer back
    // on. It also ends the size countdowns, the boost effects and a pending pet spawn.
    StopAllRoutines();
    m_isDead = true;
    gameObject().SendMessage("ShowHideIcon", false, eng::SendMessageOptions::DontRequireReceiver);
    if (auto* m = m_magnet.get()) m->SetActive(false);
    Play3D(m_audioDead);
    ActivateRenderer(false);
    // The death goes on when the effect's animation has finished.
    if (EffectDead* effect = SpawnEffectDead()) {
        // The effect can outlive the ball, so the callback holds a Ref and does nothing if the
        // view is gone.
        eng::Ref<PlayerView> self(this);
        effect->onComplete.Add([self] {
            if (PlayerView* v = self.get()) v->OnDead();
        });
        return;
    }
    OnDead();
}

// Returns null whenever no usable effect exists, and the caller must then carry on with the death
// itself, since no completion callback will come. An object made without the EffectDead component
// is destroyed rather than left in the level.
EffectDead* PlayerView::SpawnEffectDead() {
    if (m_effectDead.empty()) {
        eng::Log::Warning("PlayerView '{}': no death effect; the death goes on at once", gameObject().name());
        return nullptr;
    }
    eng::InstantiateOptions o;
    o.parent = parent.get();
    eng::GameObject* go = eng::Templates::Instantiate(m_effectDead.key, o);
    if (!go) {
        eng::Log::Warning("PlayerView: death effect '{}' could not be made; the death goes on at once", m_effectDead.key);
        return nullptr;
    }
    go->transform().setLocalPosition(transform().localPosition());
    auto* effect = go->GetComponent<EffectDead>();
    if (!effect) {
        eng::Log::Warning("PlayerView: death effect '{}' has no EffectDead; the death goes on at once", m_effectDead.key);
        eng::Destroy(go);
    }
    return effect;
}

eng::Routine PlayerView::IHurtRecover() {
    co_await eng::Wait::Seconds{2};
    PlayAnim(kIdle, true);
}

// Each pass hides the ball for 0.1 s and shows it for 0.1 s, so a finished blink leaves it
// visible. The sixth blink of a 1 s budget comes from rounding: five subtractions of 0.2f leave a
// tiny positive remainder, and the whole blink lasts about 1.2 s.
eng::Routine PlayerView::IBlink() {
    // Counted down in floats as it always was: a 1 s budget blinks six times, 0.5 s three.
    for (float budget = BlinkBudget(); budget > 0; budget -= 0.2f) {
        ActivateRenderer(false);
        co_await eng::Wait::Seconds{0.1f};
        ActivateRenderer(true);
        co_await eng::Wait::Seconds{0.1f};
    }
}

void PlayerView::OnDead() {
    GameController::StopPlayer(false);
    if (m_dezEzur) {
        GameController::ActivateDezEzur(false, "", "");
        auto* mv = movement();
        // The body is kinematic while the scale snaps back, and dynamic again afterwards. The
        // tweens are killed before the scale is set, because a growth tween still running would
        // overwrite it on its next update.
        if (mv) mv->KinematicBody(false);
        eng::Tweens::Kill(&transform());
        transform().setLocalScale({1, 1, 1});
        if (auto* e = m_electricEff.get()) e->setLocalScale({1, 1, 1});
        if (mv) {
            mv->DynamicBody();
            mv->ResetMoveSpeed();
        }
        m_dezEzur = false;
    }
    // The delayed call captures nothing and is not one of this component's routines, so it does
    // not depend on the ball still existing a second later.
    if (RequestsRestart()) eng::DelayedCall::After(1, [] { GameController::RestartLevel(); });
}

// ---- Revival.

void PlayerView::OnBuffHeart(Vec2 savePoint) {
    Vec2 at = RevivalPoint(savePoint);
    transform().setPosition({at.x, at.y, 0});
}

// Without a position the ball revives where it is, with only its rotation reset. The revival
// either completes here or is handed to the first follower.
void PlayerView::OnResetSavePoint(std::optional<Vec2> position) {
    transform().setRotation(0);
    if (position) {
        Vec2 at = RevivalPoint(*position);
        transform().setPosition({at.x, at.y, 0});
    }
    auto* mv = movement();
    bool heartWaits = false;
    if (MainModel::freeLiveIngame > 0 && mv && !mv->GetAllFollowingObject().empty()) {
        // The heart fades, shows the ball and resumes the player by itself.
        auto* first = mv->GetAllFollowingObject().front();
        // SendMessage reports whether anything received "Broken". Only then does this handler
        // return early, leaving the renderer, m_isDead and the resume untouched; with no receiver
        // the normal revival below goes ahead.
        heartWaits = first->gameObject().SendMessage("Broken", {}, eng::SendMessageOptions::DontRequireReceiver);
    }
    if (heartWaits) {
        PlayAnim(kIdle, true);
        return;
    }
    ActivateRenderer(true);
    m_isDead = false;
    PlayAnim(kIdle, true);
    GameController::ResumePlayer();
    Revived();
}

// ---- Finish, doors, teleport.

void PlayerView::OnFinish(Vec2, Vec2 eventPoint) {
    Vec2 finishPoint = FinishPoint(eventPoint);
    // A repeated finish event would otherwise play two completion sounds over each other.
    if (auto* old = dynamic_cast<AudioHelper*>(m_soundComplete.get())) old->Stop();
    if (m_audioComplete) m_soundComplete = SoundManager::PlaySound(m_audioComplete.clip, false, false, false);
    PlayAnim(kLaugh, true);
    eng::DOMove(transform(), {finishPoint.x, finishPoint.y, 0}, 0.5f);
    // Move and rotation both take 0.5 s, so the end of the rotation also marks arrival at the
    // finish point. OnExit then shrinks the ball for another 0.5 s, and the level completes about
    // one second after the event.
    eng::DOLocalRotate(transform(), 0, 0.5f).OnComplete([this] { OnExit(); });
}

void PlayerView::OnExit() {
    eng::DOScale(transform(), Vec3{0, 0, 0}, 0.5f).SetEase(eng::Ease::InBack).OnComplete([] {
        GameController::CompleteLevel();
    });
}

void PlayerView::OnJumpInDoor(Vec3 finishPos) {
    PlayOnceThenIdle(kLaugh);
    eng::DOMove(transform(), finishPos, 0.5f);
    eng::DOLocalRotate(transform(), 0, 0.5f);
}

void PlayerView::OnTeleport(Vec3) {
    if (auto* mv = movement()) mv->FreezePosition();
}

// Ends the freeze begun in OnTeleport. While the ball is in the luma, its parent is moved so that
// both travel together.
void PlayerView::OnMaskTeleClosed(Vec3 destination) {
    auto* mv = movement();
    if (mv && mv->IsInLuma() && transform().parent()) transform().parent()->setPosition(destination);
    else transform().setPosition(destination);
    // The physics body gets the same position explicitly, so that simulation continues from the
    // destination rather than from the old place. Unfreezing comes last, once both agree.
    if (auto* rb = gameObject().GetComponent<eng::Rigidbody2D>()) rb->setPosition({destination.x, destination.y});
    if (mv) mv->UnFreeze();
}

void PlayerView::OnSwapSkin(std::string newSkin) {
    SetSkin(newSkin);
    // Removes the previous swap effect first, so quick successive swaps keep at most one alive.
    DestroyEffSwap();
    if (m_effSwapTemplate.empty()) return;
    eng::InstantiateOptions o;
    o.parent = parent.get();
    o.position = transform().position();
    if (auto* e = eng::Templates::Instantiate(m_effSwapTemplate.key, o)) {
        e->SetActive(true);
        m_effSwap = e;
    }
}

// The duration is ignored: the layer changes back when the event arrives with active false. An
// unknown layer name gives a negative index, and the ball then keeps its current layer.
void PlayerView::OnActiveGhostImmortal(float, bool active) {
    int layer = eng::Layers::NameToLayer(active ? "immortal" : "player");
    if (layer >= 0) gameObject().setLayer(layer);
    else eng::Log::Warning("PlayerView: layer '{}' is not named", active ? "immortal" : "player");
}

void PlayerView::OnQuit(QuitGameReason reason, bool) {
    // Stops finish tweens in flight, whose completion would otherwise go on to complete the level
    // during a restart.
    if (reason == QuitGameReason::Restart) eng::Tweens::Kill(&transform());
}

// ---- Boss boost items.

void PlayerView::OnUseBoostItem(BossBoostItem item) {
    // Only records the choice; the effects start when OnBoostItem arrives.
    if (std::holds_alternative<BoostDamageItem>(item)) m_boostDamage = true;
    else m_boostHealth = true;
}

// Damage goes first and chains to health when both were chosen, so the two play one after the
// other for 5 s in total. With neither chosen nothing starts, and BossReady is not called from
// here.
void PlayerView::OnBoostItem() {
    if (m_boostDamage) StartRoutine(IBoostDamage());
    else if (m_boostHealth) StartRoutine(IBoostHealth());
}

eng::Routine PlayerView::IBoostDamage() {
    PlayFlat(m_audioBoostDamage);
    if (auto* e = m_effectBoostDamage.get()) {
        // Moved out from under the ball before being shown, so the effect does not turn as the
        // ball rolls.
        e->transform().SetParent(parent.get(), true);
        e->SetActive(true);
    }
    co_await eng::Wait::Seconds{2.5f};
    if (m_boostHealth) StartRoutine(IBoostHealth());
    else DestroyBoostEffect();
}

eng::Routine PlayerView::IBoostHealth() {
    PlayFlat(m_audioBoostHp);
    if (auto* e = m_effectBoostHealth.get()) {
        e->transform().SetParent(parent.get(), true);
        e->SetActive(true);
    }
    co_await eng::Wait::Seconds{2.5f};
    DestroyBoostEffect();
}

// Reached once at the end of either chain. Clearing both flags keeps a later boost event from
// replaying them, and an effect that was chosen but is already destroyed is skipped by the null
// checks.
void PlayerView::DestroyBoostEffect() {
    GameController::BossReady();
    m_boostDamage = m_boostHealth = false;
    if (auto* e = m_effectBoostDamage.get()) eng::Destroy(e);
    if (auto* e = m_effectBoostHealth.get()) eng::Destroy(e);
}

// ---- Size power-ups.

void PlayerView::OnEatDezEzurObject(float duration, std::string key, std::string secondKey, bool) {
    // A pickup taken while already big is ignored: it neither extends nor restarts the countdown.
    if (m_dezEzur) return;
    StartBigCountdown(duration, std::move(key), std::move(secondKey), true);
}

void PlayerView::OnEatMushroomSpecialDezEzur(float duration, std::string key, std::string secondKey, bool) {
    if (m_dezEzur) return;
    StopRoutine(m_dezEzurRoutine);
    // Shown only for the mushroom variant; DezEzurChanged hides it when the countdown runs out.
    GameController::ShowUIEatMushroomSpecialDezEzur(true);
    StartBigCountdown(duration, std::move(key), std::move(secondKey), true);
}

// Stops the previous countdown first, so two never lower the remaining time together. Resuming
// passes announce as false, because the hub was already told when the ball first grew.
void PlayerView::StartBigCountdown(float duration, std::string key, std::string secondKey, bool announce) {
    StopRoutine(m_dezEzurRoutine);
    m_dezEzurRoutine = StartRoutine(IDezEzur(duration, std::move(key), std::move(secondKey), announce));
}

void PlayerView::OnActiveInput(bool active) {
    if (!active) {
        // Only the countdown stops; the ball stays big and m_dezEzurRemainTime keeps its value for
        // the restart below. With a 10 s pickup interrupted after 3.4 s, three ticks have passed,
        // so 7 s are played when input returns.
        if (m_dezEzur && MainModel::inCutscene) StopRoutine(m_dezEzurRoutine);
        return;
    }
    if (m_dezEzurRemainTime > 0) StartBigCountdown(static_cast<float>(m_dezEzurRemainTime), "", "", false);
}

eng::Routine PlayerView::IDezEzur(float duration, std::string key, std::string secondKey, bool announce) {
    PlayRandomOnce(m_x4Anims);
    auto* mv = movement();
    // Doubles the base speed, not the current one, so a resumed countdown does not double it
    // twice: a base of 8 gives 16 each time.
    if (mv) mv->setMoveSpeed(mv->baseMoveSpeed() * 2);
    m_dezEzur = true;
    eng::DOScale(transform(), Vec3{4, 4, 1}, 1).SetEase(eng::Ease::OutBack);
    if (auto* e = m_electricEff.get()) eng::DOScale(*e, Vec3{4, 4, 1}, 1).SetEase(eng::Ease::OutBack);
    if (announce) GameController::ActivateDezEzur(true, key, secondKey);
    DezEzurChanged(true);
    Play3D(m_audioDezEzur);
    m_dezEzurRemainTime = static_cast<int>(duration);
    // Time passes in whole seconds, so a fraction is rounded up in length while the stored value
    // is truncated: 2.5 lasts three seconds, with 2, 1, 0 and 0 stored in turn.
    while (duration > 0) {
        co_await eng::Wait::Seconds{1};
        duration -= 1;
        m_dezEzurRemainTime = static_cast<int>(duration);
    }
    m_dezEzurRemainTime = 0;
    DezEzurChanged(false);
    GameController::ActivateDezEzur(false, key, secondKey);
    ScaleBack(true);
}

// Growing needs nothing extra here; only the end of the big state plays the change-back sound and
// hides the mushroom display.
void PlayerView::DezEzurChanged(bool big) {
    if (big) return;
    Play3D(m_audioTransformBall);
    GameController::ShowUIEatMushroomSpecialDezEzur(false);
}

void PlayerView::OnEatMushroomSpecialTinyBall(float duration, int times) {
    if (m_tinyBall) return;
    StopRoutine(m_tinyBallRoutine);
    m_tinyBallRoutine = StartRoutine(ITinyBall(duration, times));
}

// Works like the big countdown but leaves the move speed alone and tells the hub nothing. The
// scale is one over times, so 4 gives a quarter of the normal size.
eng::Routine PlayerView::ITinyBall(float duration, int times) {
    PlayRandomOnce(m_x4Anims);
    m_tinyBall = true;
    // A factor below 1 would grow the ball: treat it as 1.
    float s = 1.0f / static_cast<float>(std::max(1, times));
    eng::DOScale(transform(), Vec3{s, s, 1}, 1).SetEase(eng::Ease::OutBack);
    if (auto* e = m_electricEff.get()) eng::DOScale(*e, Vec3{s, s, 1}, 1).SetEase(eng::Ease::OutBack);
    Play3D(m_audioDezEzur);
    m_tinyBallRemainTime = static_cast<int>(duration);
    while (duration > 0) {
        co_await eng::Wait::Seconds{1};
        duration -= 1;
        m_tinyBallRemainTime = static_cast<int>(duration);
    }
    m_tinyBallRemainTime = 0;
    ScaleBack(false);
}

// Shared ending of both size power-ups; big selects which flag is cleared. The body stays
// kinematic during the half-second return to normal size, and only the tween's completion makes it
// dynamic again and restores the base speed.
void PlayerView::ScaleBack(bool big) {
    auto* mv = movement();
    if (mv) mv->KinematicBody(false);
    if (auto* e = m_electricEff.get()) eng::DOScale(*e, Vec3{1, 1, 1}, 0.5f).SetEase(eng::Ease::OutBack);
    if (big) m_dezEzur = false;
    else m_tinyBall = false;
    eng::DOScale(transform(), Vec3{1, 1, 1}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([this] {
        // Movement is looked up afresh, because the pointer fetched above may no longer be valid
        // half a second later.
        if (auto* m = movement()) {
            m->DynamicBody();
            m->ResetMoveSpeed();
        }
    });
}

ENGINE_REGISTER(PlayerView)
} // namespace game
