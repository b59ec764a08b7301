/*
 * Moves the flower pet through the states of m_currentState. In a level it goes from Idle to
 * Follow when collected, to StartCarry while the ball hops on, to Carry while FixedUpdate turns
 * m_moveDirection into velocity, and back to Follow through Reborn, which spends its age. In the
 * Run and Fly modes m_hasMode shuts off collecting and following: ObjectAutoMove is attached, its
 * OnSetUpMode message leads to IWaitCarryNow, and that enters Carry directly. Input and game
 * events subscribed in Start feed both paths, and tween and animation callbacks finish the
 * transitions.
 */
#include "pets/base/ObjectFlowerPet.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "pets/base/ObjectAutoMove.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "play/hub/RunRecords.h"

#include <algorithm>
#include <cmath>

namespace game {

using eng::Vec2;
using eng::Vec3;

namespace {
// The layer of the mount while ghost mode lasts: the deadly tiles and monsters let it through.
constexpr int kImmortalLayerFallback = 11;

int ImmortalLayer() {
    int l = eng::Layers::NameToLayer("immortal");
    return l >= 0 ? l : kImmortalLayerFallback;
}

// Saved at once: a pet found or a tutorial seen must not be lost to a crash before the next save.
void WriteFlag(const char* key) {
    // With the store closed the flag is dropped silently; the caller carries on.
    if (!eng::PrefStore::IsOpen()) return;
    eng::PrefStore::SetInt(key, 1);
    eng::PrefStore::Save();
}
} // namespace

void ObjectFlowerPet::DeclareFields(eng::FieldSet<ObjectFlowerPet>& f) {
    ENGINE_FIELDS(f, m_flyTime, m_movementSpeed, m_groundLayer, m_ignoreLayer, m_offset, m_downSpeedRatio, m_collider,
        m_rigidbody, m_skeleton, m_center, m_collectArea, m_objectWater, m_cooldownSpeedUp, m_audioCollect,
        m_audioGrowup, m_audioJump, m_passiveSkillTrails, m_idleAnimations, m_transformAnimations);
}

const eng::MessageTable* ObjectFlowerPet::Messages() const {
    // OnMoveLeft, OnMoveRight and the set-up, start and stop messages are sent by ObjectAutoMove
    // under these exact strings, so a name changed on one side only would be ignored without an
    // error.
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectFlowerPet>({
        {"OnActivePassiveSkills", &ObjectFlowerPet::OnActivePassiveSkills},
        {"OnInitFlowerPet", &ObjectFlowerPet::OnInitFlowerPet},
        {"OnCollect", &ObjectFlowerPet::OnCollect},
        {"OnSetUpMode", &ObjectFlowerPet::OnSetUpMode},
        {"OnStopMove", &ObjectFlowerPet::OnStopMove},
        {"OnStartMove", &ObjectFlowerPet::OnStartMove},
        {"OnMoveLeft", &ObjectFlowerPet::OnMoveLeft},
        {"OnMoveRight", &ObjectFlowerPet::OnMoveRight},
    });
    return &t;
}

// ---- Creation.

void ObjectFlowerPet::Awake() {
    // The group is taken off here and its order remembered; IResetGhost puts a new one with the
    // same order on after two frames.
    if (auto* group = GetComponent<eng::SortingGroup>()) {
        m_sortingGroupOrder = group->m_sortingOrder;
        eng::Destroy(group);
    }
    // References already set in the fields win; the lookups only fill the gaps.
    if (!m_rigidbody) m_rigidbody = GetComponent<eng::Rigidbody2D>();
    if (!m_collider) m_collider = GetComponent<eng::BoxCollider2D>();
    if (!m_skeleton) m_skeleton = GetComponentInChildren<eng::SkeletonAnimation>();
}

void ObjectFlowerPet::Start() {
    if (auto* bar = m_cooldownSpeedUp.get()) {
        if (eng::Transform* white = bar->transform().Find("hp-progress-white")) {
            m_speedUpProgressRenderer = white->gameObject().GetComponent<eng::ShapeRenderer>();
            if (auto* r = m_speedUpProgressRenderer.get()) r->m_size.Edit([](Vec2& s) { s.x = M_WIDTH_PROGRESS; });
        }
    }
    // Everything that describes a flight starts empty, so the pet begins as uncollected and unable
    // to carry until PlayTransform grants it.
    for (auto& slot : m_arrayIgnore) slot.reset();
    m_active = m_hasCarry = m_hasIgnoreSoundJump = false;
    m_currentState = BodyState::Idle;
    m_animState = AnimState::Idle;
    forceStopFly = false;
    const PlayMode mode = run::CurrentMode();
    m_hasMode = mode == PlayMode::Run || mode == PlayMode::Fly;
    m_flyMode = mode == PlayMode::Fly;
    m_stop = m_hasMode;  // the mount waits for the chase to begin
    // A mount is no pet to be found: its collect area would only test the level's pickups.
    if (m_hasMode)
        if (auto* area = m_collectArea.get()) area->SetActive(false);
    if (PlayerMovement* ball = eng::Scene::FindObjectOfType<PlayerMovement>()) m_player = ball;
    // The unscaled speeds. Ghost mode and slow motion overwrite m_movementSpeed and compute it
    // again from these.
    m_baseVelocityX = m_movementSpeed.x;
    m_baseVelocityY = m_movementSpeed.y;
    m_indexLayer = gameObject().layer();
    if (auto* sk = m_skeleton.get()) m_baseScaleSkeleton = sk->m_timeScale;
    StartRoutine(IResetGhost());

    // The two move handlers serve the player's input here and the autopilot's messages during a
    // ride.
    m_subs.Add(InputController::leftAction, this, &ObjectFlowerPet::OnMoveLeft);
    m_subs.Add(InputController::rightAction, this, &ObjectFlowerPet::OnMoveRight);
    m_subs.Add(InputController::jumpAction, this, &ObjectFlowerPet::OnJump);
    m_subs.Add(InputController::releaseMove, this, &ObjectFlowerPet::OnReleaseMove);
    m_subs.Add(InputController::releaseJump, this, &ObjectFlowerPet::OnReleaseJump);
    m_subs.Add(GameController::setupFlowerPetEvent, this, &ObjectFlowerPet::OnSetupFlowerPet);
    m_subs.Add(GameController::collectFlowerPetWaterEvent, this, &ObjectFlowerPet::OnCollectWater);
    m_subs.Add(GameController::ballHurtEvent, this, &ObjectFlowerPet::OnBallHurt);
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectFlowerPet::OnPlayerDezEzur);
    m_subs.Add(GameController::finishEvent, this, &ObjectFlowerPet::OnFinish);
    m_subs.Add(GameController::onFinishModeEvent, this, &ObjectFlowerPet::OnFinishMode);
    m_subs.Add(GameController::onBeginModeEvent, this, &ObjectFlowerPet::OnBeginMode);
    m_subs.Add(GameController::onSpringModeEvent, this, &ObjectFlowerPet::OnSpringPet);
    m_subs.Add(GameController::onGhostImmortalEvent, this, &ObjectFlowerPet::OnGhostImmortal);
    m_subs.Add(GameController::onActiveGhostModeEvent, this, &ObjectFlowerPet::OnActiveGhostImmortal);
    m_subs.Add(GameController::onSlowMotionEvent, this, &ObjectFlowerPet::OnSlowMotion);
}

void ObjectFlowerPet::OnEnable() { m_activeJump = true; }

void ObjectFlowerPet::OnDestroy() {
    m_subs.Clear();
    m_playerJumpTween.Kill();
    m_startCarryTween.Kill();
    m_coolDownTweener.Kill();
    // Colliders switched off for a flight belong to other objects, so they must be switched on
    // again even when the pet goes away mid-flight.
    ClearIgnore();
}

eng::Routine ObjectFlowerPet::IResetGhost() {
    co_await eng::Wait::Frames{2};
    // A group that has appeared in the meantime is kept as it is.
    if (!GetComponent<eng::SortingGroup>()) {
        auto* group = gameObject().AddComponent<eng::SortingGroup>();
        group->m_sortingOrder = m_sortingGroupOrder;
    }
}

PlayerMovement* ObjectFlowerPet::player() const { return m_player.get(); }

void ObjectFlowerPet::PlayAnim(const std::string& name, bool loop) {
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid() || name.empty()) return;
    sk->animationState().SetAnimation(0, name, loop);
}

void ObjectFlowerPet::Play3D(const eng::AudioClipRef& clip) {
    if (!clip) return;
    const Vec3 p = transform().position();
    SoundManager::PlaySound3D(clip.clip, 5, false, {p.x, p.y});
}

// ---- Messages from the ball view.

void ObjectFlowerPet::OnActivePassiveSkills(std::string skill) {
    if (m_passiveSkillTrails.empty()) return;
    int value = -1;
    try {
        // The value is an index into the trails: "1" shows trail 1 and hides the others. "-1"
        // returns below and leaves them untouched, while an index past the end hides them all.
        value = std::stoi(skill);
    } catch (...) {
        eng::Log::Warning("ObjectFlowerPet: trail pet '{}' is not a number; none is shown", skill);
        return;
    }
    if (value == -1) return;
    for (std::size_t i = 0; i < m_passiveSkillTrails.size(); ++i)
        if (auto* trail = m_passiveSkillTrails[i].get()) trail->SetActive(static_cast<int>(i) == value);
}

void ObjectFlowerPet::OnInitFlowerPet(Vec2 movementSpeed) {
    // With no open store the tutorial counts as not yet seen.
    m_hasTutorial = !eng::PrefStore::IsOpen() || eng::PrefStore::GetInt("tutorial-flower-pet", 0) == 0;
    // A zero vector means no override and keeps the speed from the fields.
    if (movementSpeed.x != 0 || movementSpeed.y != 0) m_movementSpeed = movementSpeed;
    m_baseVelocityX = m_movementSpeed.x;
    m_baseVelocityY = m_movementSpeed.y;
}

void ObjectFlowerPet::OnSetupFlowerPet(int age) {
    // The autopilot is attached once, however often the setup event comes.
    if (m_hasMode && !GetComponent<ObjectAutoMove>()) gameObject().AddComponent<ObjectAutoMove>();
    if (age <= 0) {
        if (!m_idleAnimations.empty()) PlayAnim(m_idleAnimations[0], true);
        return;
    }
    PlayTransform(std::min(age, MAX_LEVEL_PET));
}

// The one-shot growth into `age`, then its idle; at full age the pet may carry.
void ObjectFlowerPet::PlayTransform(int age) {
    auto* sk = m_skeleton.get();
    // Growths are indexed by age - 1 and idles by age: growing into age 2 plays growth 1 and then
    // idle 2.
    const std::size_t t = static_cast<std::size_t>(age - 1);
    // Shared by the normal end of the growth and by the fallbacks below, so a missing animation
    // still leaves the pet in its grown state.
    auto done = [self = eng::Ref<ObjectFlowerPet>(this), age] {
        ObjectFlowerPet* pet = self.get();
        if (!pet) return;
        if (static_cast<std::size_t>(age) < pet->m_idleAnimations.size()) pet->PlayAnim(pet->m_idleAnimations[age], true);
        // Granted only when the growth is over. The age is already full before that, so this flag
        // is what holds back an early take-off.
        pet->m_hasCarry = age == MAX_LEVEL_PET;
        if (pet->m_hasTutorial && age == MAX_LEVEL_PET) pet->ActiveTutorial();
    };
    if (!sk || !sk->valid() || t >= m_transformAnimations.size() || m_transformAnimations[t].empty()) {
        done();
        return;
    }
    eng::TrackEntryPtr entry = sk->animationState().SetAnimation(0, m_transformAnimations[t], false);
    if (!entry) {
        done();
        return;
    }
    entry->Complete.Add([done](eng::TrackEntry&) { done(); });
}

void ObjectFlowerPet::ActiveTutorial() {
    GameController::TutorialObjectIngame(&transform(), true);
    // The controls come back at the end of the ball's hop or in Reborn. Update polls the fly key
    // and the tap by itself, so the flight can still be started.
    GameController::ActiveInput(false);
}

// ---- Collection and following.

void ObjectFlowerPet::OnCollect(eng::Collider2D* other) {
    // m_active makes the collection happen once; a mount is not collectable at all.
    if (!other || !other->gameObject().CompareTag("Player") || m_active || m_hasMode) return;
    Play3D(m_audioCollect);
    if (auto* area = m_collectArea.get()) area->SetActive(false);
    if (auto* mv = other->gameObject().GetComponent<PlayerMovement>()) m_player = mv;
    m_active = true;
    m_currentState = BodyState::Follow;
    WriteFlag("flower-pet-collected");
    if (MainModel::gameInfo) MainModel::gameInfo->activePet = true;
    // The pet becomes the ball's sibling, not its child: the following is done by the damping in
    // Update, not by the hierarchy.
    if (PlayerMovement* ball = player()) transform().SetParent(ball->transform().parent(), true);
}

void ObjectFlowerPet::Update() {
    PlayerMovement* ball = player();
    if (m_currentState == BodyState::Follow && ball) {
        const Vec3 b = ball->transform().position();
        const Vec3 target{b.x + m_offset.x, b.y + m_offset.y, -1};
        const Vec3 p = transform().position();
        // The damping velocity has to survive from frame to frame, so it is copied out, updated by
        // SmoothDamp and stored back. The z is not damped but held at -1.
        Vec2 vxy{m_followVelocity.x, m_followVelocity.y};
        Vec2 next = eng::Mathf::SmoothDamp(Vec2{p.x, p.y}, Vec2{target.x, target.y}, vxy, 0.3f, eng::Time::deltaTime());
        m_followVelocity = {vxy.x, vxy.y, 0};
        transform().setPosition({next.x, next.y, target.z});
    }
    // On a keyboard, letting go of jump sinks the flight as lifting the finger off the button does.
    if (!m_hasMode && m_currentState == BodyState::Carry && (eng::Input::GetKeyUp("Space") || eng::Input::GetKeyUp("UpArrow")) &&
        !eng::Input::GetKey("Space") && !eng::Input::GetKey("UpArrow"))
        OnReleaseJump();
    if (m_hasMode || m_currentState != BodyState::Follow) return;
    bool tapped = eng::Input::GetKeyDown(KEY_FLY);
    // A tap counts when its world position lies inside the pet's own box; without a camera or a
    // collider only the key works.
    if (!tapped && eng::Input::GetMouseButtonDown(0)) {
        eng::Camera* cam = eng::Camera::main();
        eng::BoxCollider2D* box = m_collider.get();
        if (cam && box) {
            const Vec2 m = eng::Input::mousePosition();
            const Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
            tapped = box->OverlapPoint({w.x, w.y});
        }
    }
    if (tapped) TryStartCarry();
}

// ---- Growth.

void ObjectFlowerPet::OnCollectWater(bool hasAnimCollect) { GrowUp(hasAnimCollect); }

void ObjectFlowerPet::GrowUp(bool hasAnimCollect) {
    if (MainModel::ageFlowerPet >= MAX_LEVEL_PET || !player()) return;
    // The age is counted before the animation. If a second water arrives during the first one's
    // wait, the first routine is stopped and only the growth into the newer age plays.
    MainModel::ageFlowerPet += 1;
    StopRoutine(m_growUpRoutine);
    m_growUpRoutine = StartRoutine(ICollectWater(MainModel::ageFlowerPet, hasAnimCollect));
}

eng::Routine ObjectFlowerPet::ICollectWater(int age, bool hasAnimCollect) {
    co_await eng::Wait::EndOfFrame{};
    if (hasAnimCollect) {
        if (eng::GameObject* water = m_objectWater.get()) {
            eng::Transform& wt = water->transform();
            // Tweens left from an earlier drop would fight the position and scale set here.
            eng::Tweens::Kill(&wt);
            wt.setLocalPosition({0, 4, 0});
            wt.setLocalScale({0, 0, 0});
            water->SetActive(true);
            eng::DOScale(wt, Vec3{0.5f, 0.5f, 0.5f}, 0.3f).SetEase(eng::Ease::Linear);
            eng::Ref<eng::GameObject> w = water;
            eng::DOLocalMove(wt, {0, 0.3f, 0}, 1).OnComplete([w] {
                if (auto* o = w.get()) o->SetActive(false);
            });
        }
        // As long as the drop's fall above, so the growth starts when the water reaches the pet.
        co_await eng::Wait::Seconds{1};
    }
    PlayTransform(age);
    co_await eng::Wait::NextFrame{};
    Play3D(m_audioGrowup);
}

// ---- The flight in a level.

bool ObjectFlowerPet::TryStartCarry() {
    PlayerMovement* ball = player();
    if (!ball || m_hasMode) return false;
    // Rejects a second start during a flight; the full age alone is not enough, as m_hasCarry
    // below also has to be set.
    if (MainModel::ageFlowerPet != MAX_LEVEL_PET || m_currentState == BodyState::Carry || m_currentState == BodyState::StartCarry)
        return false;
    if (ball->IsInLuma() || !m_hasCarry) return false;  // another carrier holds the ball
    if (auto* view = ball->gameObject().GetComponent<PlayerView>(); view && view->DezEzur()) return false;
    // Set before the work begins, so another tap finds the flight already started.
    m_currentState = BodyState::StartCarry;
    StartCarry();
    return true;
}

void ObjectFlowerPet::StartCarry() {
    GameController::TutorialObjectIngame(&transform(), false);
    IgnoreCarry();
    PlayerMovement* ball = player();
    // The tween moves the ball from here on, so its body must not be simulated meanwhile. The flag
    // on the next line marks the ball as held, which TryStartCarry tests.
    ball->KinematicBody(true);
    ball->setIsInLuma(true);
    const Vec3 p = ball->transform().position();
    eng::Ref<ObjectFlowerPet> self = this;
    // The pet ends 1 above the ball's starting point and the ball 2.5 above it, so the ball sits
    // 1.5 over the pet when it is attached. For a ball at y 4, that is 5 and 6.5.
    m_startCarryTween = eng::DOMove(transform(), p + Vec3{0, 1, 0}, 1).OnComplete([self] {
        if (ObjectFlowerPet* pet = self.get()) pet->PlayAnim(ANIM_FLY, true);
    });
    m_playerJumpTween = eng::DOJump(ball->transform(), p + Vec3{0, 2.5f, 0}, 2, 1, 1).SetEase(eng::Ease::Linear).OnComplete([self] {
        ObjectFlowerPet* pet = self.get();
        // A hop that outlives its state must not attach the ball to the pet.
        if (!pet || pet->m_currentState != BodyState::StartCarry) return;
        PlayerMovement* b = pet->player();
        if (!b) return;
        b->transform().SetParent(&pet->transform(), true);
        pet->m_currentState = BodyState::Carry;
        // Clears steering from before, so the flight begins hovering until a direction is pressed.
        pet->m_moveDirection = {};
        pet->m_carryVelocity = {};
        // The flight time starts here, so the one-second hop does not use any of it.
        pet->m_flyRoutine = pet->StartRoutine(pet->IFly());
        GameController::ActiveInput(true);
    });
}

// The flight that runs its full time. OnFinish announces the end in the same way, a death goes to
// Reborn without announcing it, and OnPlayerDezEzur puts the announcement off until the power is
// over.
eng::Routine ObjectFlowerPet::IFly() {
    co_await eng::Wait::Seconds{m_flyTime};
    GameController::FlowerFlyEnd();
    Reborn();
}

void ObjectFlowerPet::OnMoveLeft() {
    if (m_currentState != BodyState::Carry) return;
    m_moveDirection.x = -1;
    // On a ride this arrives each frame from the autopilot, and SteerRide only has to see to the
    // animation.
    if (m_hasMode) SteerRide(-1);
}

void ObjectFlowerPet::OnMoveRight() {
    if (m_currentState != BodyState::Carry) return;
    m_moveDirection.x = 1;
    if (m_hasMode) SteerRide(1);
}

void ObjectFlowerPet::OnReleaseMove() {
    // A ride keeps its direction when the player lets go.
    if (m_currentState != BodyState::Carry || m_hasMode) return;
    m_moveDirection.x = 0;
}

void ObjectFlowerPet::OnReleaseJump() {
    if (m_currentState != BodyState::Carry || m_hasMode) return;
    // Sinking lasts until the next jump sets the direction to 1 again; it does not go back to
    // hovering by itself.
    m_moveDirection.y = -1;
}

eng::Bounds ObjectFlowerPet::ColliderBounds() const {
    if (auto* box = m_collider.get()) return box->bounds();
    const Vec3 p = transform().position();
    // Without a collider the pet counts as a 1 by 1 box, given as half extents of 0.5.
    return {{p.x, p.y}, {0.5f, 0.5f}};
}

namespace {
// Whether a box cast meets something that is neither the pet's nor the ball's own (nor a trigger).
struct Owners {
    const eng::GameObject* self;
    const eng::GameObject* ball;
};
bool IsOther(const eng::Collider2D& c, const void* arg) {
    if (c.isTrigger) return false;
    const auto* own = static_cast<const Owners*>(arg);
    // Climbs the parents, so colliders on children of the pet or the ball count as their own too.
    for (const eng::Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (&t->gameObject() == own->self || (own->ball && &t->gameObject() == own->ball)) return false;
    return true;
}
} // namespace

// The cast starts at the collider's centre and therefore inside the pet itself, which is why
// IsOther has to filter out the pet and its rider.
bool ObjectFlowerPet::CastHitsOther(Vec2 size, Vec2 direction, float distance) const {
    const Owners own{&gameObject(), player() ? &player()->gameObject() : nullptr};
    return eng::Physics2D::BoxCastHitsAny(ColliderBounds().center, size, 0, direction, distance, m_groundLayer, IsOther, &own);
}

// The full box swept 0.3 down, so ground counts slightly before contact.
bool ObjectFlowerPet::Grounded() const { return CastHitsOther(ColliderBounds().size(), {0, -1}, 0.3f); }

bool ObjectFlowerPet::Walled() const {
    const eng::Bounds b = ColliderBounds();
    // With no horizontal direction this looks to the left.
    const Vec2 dir{m_moveDirection.x > 0 ? 1.0f : -1.0f, 0};
    // A thin upright slab swept one full width from the centre. For a pet 1 wide, it reaches about
    // half a unit beyond its side.
    return CastHitsOther({0.1f, b.size().y}, dir, 2 * b.extents.x);
}

bool ObjectFlowerPet::TopHitted() const {
    // The distance runs from the centre, so the space the rider takes up is covered as well.
    return CastHitsOther({ColliderBounds().size().x, 0.1f}, {0, 1}, 1.5f);
}

bool ObjectFlowerPet::IsFaceWall() const {
    const eng::Bounds b = ColliderBounds();
    const Vec2 dir{m_moveDirection.x > 0 ? 1.0f : -1.0f, 0};
    float edge = 0;
    if (auto* box = m_collider.get()) edge = box->edgeRadius;
    // One ray at the centre's height, unlike the tall slab of Walled. With width 1 and no edge
    // radius it is 1.1 long and meets a wall within 0.6 of the side.
    const float length = b.size().x + edge + 0.1f;
    for (const auto& h : eng::Physics2D::RaycastAll(b.center, dir, length, m_groundLayer)) {
        eng::Collider2D* c = h.collider.get();
        if (c && !c->isTrigger && &c->gameObject() != &gameObject()) return true;
    }
    return false;
}

void ObjectFlowerPet::FixedUpdate() {
    if (m_currentState != BodyState::Carry) return;
    eng::Rigidbody2D* rb = m_rigidbody.get();
    if (!rb) return;
    const float dt = eng::Time::fixedDeltaTime();
    Vec2 target;
    if (m_hasMode) {
        // A stopped mount is kinematic and must stay where it is.
        if (rb->isKinematic()) return;
        target = Move();
    } else {
        float vy = m_moveDirection.y * m_movementSpeed.y * (m_moveDirection.y < 0 ? m_downSpeedRatio : 1.0f);
        // Pushing into the ground or the ceiling is cancelled, leaving only sideways movement.
        if (vy < 0 && Grounded()) vy = 0;
        if (vy > 0 && TopHitted()) vy = 0;
        // The target leads the current speed by 2 toward the steering side and is then capped.
        // Moving right at 3 with a cap of 4 gives 4; steering left from 3 gives 1, so a turn
        // brakes before it reverses. Without steering the target is 0.
        const float a = Walled() ? 0 : rb->velocity().x + 2 * m_moveDirection.x;
        float vx = 0;
        if (m_moveDirection.x > 0) vx = std::min(m_movementSpeed.x, a);
        else if (m_moveDirection.x < 0) vx = std::max(-m_movementSpeed.x, a);
        target = {vx, vy};
    }
    rb->setVelocity(eng::Mathf::SmoothDamp(rb->velocity(), target, m_carryVelocity, M_MOVEMENT_SMOOTHING * dt, dt));
}

// ---- The colliders a flight passes through at its start.

void ObjectFlowerPet::IgnoreCarry() {
    StopRoutine(m_ignoreRotinue);
    // Puts back what an earlier flight still holds. Writing over a filled slot would lose the only
    // record of a collider that is switched off.
    ClearIgnore();
    const Vec3 c = m_center ? m_center->position() : transform().position();
    std::vector<eng::Collider2D*> found = eng::Physics2D::OverlapBoxAll({c.x, c.y}, {3, 3}, 0, m_ignoreLayer);
    if (found.empty()) return;
    // The slots are limited; colliders found beyond them stay enabled.
    std::size_t n = std::min<std::size_t>(found.size(), M_LIMIT_IGRONE_OBJECT);
    for (std::size_t i = 0; i < n; ++i) {
        eng::Collider2D* col = found[i];
        if (!col || !col->enabled()) continue;  // one already off is left alone
        col->setEnabled(false);
        m_arrayIgnore[i] = col;
    }
    m_ignoreRotinue = StartRoutine(IWaitCheckIgnore());
}

void ObjectFlowerPet::ClearIgnore() {
    for (auto& slot : m_arrayIgnore) {
        // A collider destroyed in the meantime yields null, and its slot is simply emptied.
        if (auto* c = slot.get()) c->setEnabled(true);
        slot.reset();
    }
}

int ObjectFlowerPet::ignoredCount() const {
    return static_cast<int>(std::count_if(m_arrayIgnore.begin(), m_arrayIgnore.end(), [](const auto& s) { return s.get() != nullptr; }));
}

eng::Routine ObjectFlowerPet::IWaitCheckIgnore() {
    while (true) {
        co_await eng::Wait::Seconds{0.2f};
        // The flight is over, so whatever is still off comes back wherever the pet is.
        if (m_currentState == BodyState::Idle || m_currentState == BodyState::Follow) {
            ClearIgnore();
            co_return;
        }
        const Vec3 p = transform().position();
        for (auto& slot : m_arrayIgnore) {
            eng::Collider2D* c = slot.get();
            if (!c) continue;
            const Vec3 q = c->transform().position();
            // While carrying, each collider returns on its own once the pet is 2 units from its
            // origin, so it does not come back around the pet.
            if (std::hypot(q.x - p.x, q.y - p.y) >= 2) {
                c->setEnabled(true);
                slot.reset();
            }
        }
    }
}

// ---- Rebirth.

void ObjectFlowerPet::Reborn() {
    // The timer and both tweens stop first; otherwise the end of the hop could attach the ball
    // again after it is released below.
    StopRoutine(m_flyRoutine);
    m_startCarryTween.Kill();
    m_playerJumpTween.Kill();
    // The flight is spent: saved now, so leaving the level or closing the game gives it not back.
    MainModel::ageFlowerPet = 0;
    MainModel::UpdateAgeFlowerPet(0);
    if (PlayerMovement* ball = player()) {
        // During Carry the ball is a child of the pet, so it goes back to its own parent before
        // its body is simulated again.
        ball->transform().SetParent(ball->firstParent(), true);
        ball->DynamicBody();
        ball->setIsInLuma(false);
    }
    m_hasCarry = false;
    m_hasTutorial = false;
    // Written only while the flag is missing, so later flights do not save it again.
    if (eng::PrefStore::IsOpen() && eng::PrefStore::GetInt("tutorial-flower-pet", 0) != 1) WriteFlag("tutorial-flower-pet");
    // The state stays as it is until "back" runs, so a pet in Carry still goes through
    // FixedUpdate; with no direction it brakes to a halt.
    m_moveDirection = {};
    // Controls locked by the tutorial come back whatever ended the flight.
    GameController::ActiveInput(true);
    // Following resumes only after the closing animation, or at once when that cannot play.
    auto back = [self = eng::Ref<ObjectFlowerPet>(this)] {
        ObjectFlowerPet* pet = self.get();
        if (!pet) return;
        if (!pet->m_idleAnimations.empty()) pet->PlayAnim(pet->m_idleAnimations[0], true);
        if (auto* rb = pet->m_rigidbody.get()) rb->setVelocity({});
        pet->m_currentState = BodyState::Follow;
    };
    auto* sk = m_skeleton.get();
    eng::TrackEntryPtr entry = (sk && sk->valid()) ? sk->animationState().SetAnimation(0, ANIM_DEAD, false) : nullptr;
    if (entry) entry->Complete.Add([back](eng::TrackEntry&) { back(); });
    else back();
}

void ObjectFlowerPet::OnFinish(Vec2, Vec2 finishPoint) {
    PlayerMovement* ball = player();
    if (!ball || !ball->IsInLuma()) return;
    if (m_hasMode) {
        // The rider sits 1.5 above the mount, so a finish at y 10 brings the mount to 8.5 and the
        // rider to 10.
        eng::DOMove(transform(), {finishPoint.x, finishPoint.y - 1.5f, 0}, 0.5f);
        eng::Ref<ObjectFlowerPet> self = this;
        // The turn takes as long as the move, so the shrinking begins when the mount has arrived.
        eng::DOLocalRotate(transform(), 0, 0.5f).OnComplete([self] {
            if (ObjectFlowerPet* pet = self.get()) eng::DOScale(pet->transform(), Vec3{0, 0, 0}, 0.5f).SetEase(eng::Ease::InBack);
        });
        return;
    }
    if (m_currentState != BodyState::StartCarry && m_currentState != BodyState::Carry) return;
    // Keeps the flight timer from announcing the same end a second time.
    StopRoutine(m_flyRoutine);
    GameController::FlowerFlyEnd();
    Reborn();
}

void ObjectFlowerPet::OnBallHurt(bool isDead) {
    if (!isDead) return;
    if (m_hasMode) {
        // On a ride the death of the ball loses the whole mode; in a level it only ends the
        // flight.
        GameController::FinishMode(false);
        if (auto* sk = m_skeleton.get()) sk->gameObject().SetActive(false);
        return;
    }
    if (m_currentState == BodyState::StartCarry || m_currentState == BodyState::Carry) Reborn();
}

void ObjectFlowerPet::OnPlayerDezEzur(bool active, std::string, std::string) {
    if (m_hasMode) return;
    if (active) {
        if (m_currentState == BodyState::StartCarry || m_currentState == BodyState::Carry) {
            // Remembers that the power cut a flight short. FlowerFlyEnd is then called when the
            // power ends, and not at all if no flight was interrupted.
            forceStopFly = true;
            Reborn();
        }
        return;
    }
    if (forceStopFly) GameController::FlowerFlyEnd();
    forceStopFly = false;
}

// ---- The ride of the Run and Fly modes.

void ObjectFlowerPet::OnSetUpMode() { StartRoutine(IWaitCarryNow()); }

eng::Routine ObjectFlowerPet::IWaitCarryNow() {
    GameController::ActiveInput(false);
    m_flyMode = run::CurrentMode() == PlayMode::Fly;
    // The ball may not exist yet when the mount is set up; the search is repeated each frame until
    // it does.
    while (!player()) {
        if (PlayerMovement* ball = eng::Scene::FindObjectOfType<PlayerMovement>()) m_player = ball;
        else co_await eng::Wait::NextFrame{};
    }
    PlayerMovement* ball = player();
    ball->KinematicBody(true);
    ball->setIsInLuma(true);
    m_currentState = BodyState::Carry;
    // The mount stands on the ground it runs over.
    if (auto* box = m_collider.get()) box->isTrigger = false;
    // Attached first and seated after, since the position and rotation below are local to the
    // mount.
    ball->transform().SetParent(&transform(), false);
    ball->transform().setLocalPosition({0, 1.5f, 0});
    ball->transform().setLocalRotation(0);
    GameController::ActiveInput(true);
    // The rider is part of the mount's body: its head meets what hangs over the course (the clouds
    // that close a ride above) instead of passing through it.
    if (!m_riderCollider) {
        auto* rider = gameObject().AddComponent<eng::BoxCollider2D>();
        // The same 1.5 as the ball's seat, so this box covers the rider.
        rider->offset = {0, 1.5f};
        rider->size = {0.9f, 1.0f};
        m_riderCollider = rider;
        // It stands where the ball sits: the two must not push each other.
        for (eng::Collider2D* c : ball->gameObject().GetComponentsInChildren<eng::Collider2D>()) eng::Physics2D::IgnoreCollision(rider, c);
    }
    if (eng::Rigidbody2D* brb = ball->playerRigidbody.get()) {
        // Kept as the unscaled values that OnSlowMotion multiplies. The mount takes over the
        // ball's mass, drag and gravity, so both bodies share one set.
        m_baseMass = brb->mass();
        m_baseGravity = brb->gravityScale();
        ball->AddColliderBodyModeMega();
        if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
            rb->setMass(brb->mass());
            rb->setAngularDrag(brb->angularDrag());
            rb->setLinearDrag(brb->linearDrag());
            rb->setGravityScale(brb->gravityScale());
        }
    }
    if (m_flyMode) {
        PlayAnim(ANIM_FLY, true);
        // A flying mount hangs still until OnStartMove makes it dynamic, while a running one may
        // settle on the ground right away.
        KinematicBody(true);
    } else {
        PlayAnim(Stage5(ANIM_IDLE), true);
        DynamicBody();
    }
}

void ObjectFlowerPet::KinematicBody(bool resetRotation) {
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
        if (resetRotation) {
            transform().setRotation(0);
            rb->setRotation(0);
        }
        rb->setVelocity({});
        rb->setAngularVelocity(0);
        rb->setBodyType(eng::RigidbodyType2D::Kinematic);
    }
    // Without this a parked mount could still jump or start its run animation.
    m_activeJump = false;
}

void ObjectFlowerPet::DynamicBody() {
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
        rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        rb->setVelocity({});
    }
    m_activeJump = true;
}

void ObjectFlowerPet::OnStopMove() {
    KinematicBody(true);
    // Avoids restarting the idle on a mount that is already in it.
    if (m_animState != AnimState::Idle) {
        m_animState = AnimState::Idle;
        PlayAnim(Stage5(ANIM_IDLE), true);
    }
}

void ObjectFlowerPet::OnStartMove() { DynamicBody(); }

// Separate from the body type: while set, Move returns a zero target even for a dynamic mount.
void ObjectFlowerPet::OnBeginMode(bool stop) { m_stop = stop; }

void ObjectFlowerPet::OnFinishMode(bool completed) {
    if (!completed) return;
    if (PlayerMovement* ball = player()) ball->SetParent(nullptr);
}

bool ObjectFlowerPet::airborneInFly() const { return m_flyMode && !Grounded(); }

void ObjectFlowerPet::SteerRide(float) {
    // The autopilot calls this each frame, so a mount already in Move must not restart its
    // animation. The other tests keep the run from replacing a jump or a flight in the air.
    if (m_animState == AnimState::Move || !m_activeJump || airborneInFly()) return;
    m_animState = AnimState::Move;
    PlayAnim(Stage5(ANIM_RUN), true);
}

Vec2 ObjectFlowerPet::Move() const {
    if (m_stop) return {};
    const eng::Rigidbody2D* rb = m_rigidbody.get();
    const Vec2 v = rb ? rb->velocity() : Vec2{};
    float vx;
    if (Grounded()) {
        // On the ground the target leads the speed by 2 and a wall ahead stops it.
        vx = IsFaceWall() ? 0 : v.x + 2 * m_moveDirection.x;
        vx = m_moveDirection.x > 0 ? std::min(vx, m_movementSpeed.x) : std::max(vx, -m_movementSpeed.x);
    } else {
        vx = v.x + 1.5f * m_moveDirection.x;
        // In the air the gain is smaller but the cap is higher: with a speed of 6 the mount may
        // reach 9.
        const float limit = 1.5f * m_movementSpeed.x;
        vx = m_moveDirection.x > 0 ? std::min(vx, limit) : std::max(vx, -limit);
    }
    // The vertical speed passes through unchanged, so jumps and gravity are left to the body.
    return {vx, v.y};
}

void ObjectFlowerPet::OnJump() {
    if (m_currentState != BodyState::Carry) return;
    if (!m_hasMode) {
        // In a level a jump press only sets the climb, which lasts until OnReleaseJump turns it
        // into sinking.
        m_moveDirection.y = 1;
        return;
    }
    if (!m_activeJump) return;
    const bool airborne = !Grounded();
    // A runner needs the ground to jump; a flyer may flap again in mid-air once m_activeJump is
    // back.
    if (!m_flyMode && airborne) return;
    // Quick flaps stay silent after the first; IActiveSoundJump lifts the mute when they pause.
    if (!m_hasIgnoreSoundJump || !m_flyMode) {
        if (m_audioJump) SoundManager::PlaySound(m_audioJump.clip, false, false, false);
    }
    // Must come before the timers start, because IActiveSoundJump waits for this flag to turn true
    // again.
    m_activeJump = false;
    m_hasIgnoreSoundJump = true;
    // Replaces the vertical speed instead of adding to it, so a jump made while falling rises as
    // strongly as one from rest.
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setVelocity({rb->velocity().x, m_movementSpeed.y});
    StopRoutine(m_jumpTimer);
    m_jumpTimer = StartRoutine(IActiveJump());
    StopRoutine(m_soundTimer);
    m_soundTimer = StartRoutine(IActiveSoundJump());
    // A repeated flap renews the speed and the timers but lets the running animation play on.
    if (m_animState == AnimState::Jump) return;
    m_animState = AnimState::Jump;
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid()) return;
    const bool flap = m_flyMode && airborne;
    eng::TrackEntryPtr entry = sk->animationState().SetAnimation(0, flap ? std::string(ANIM_FLY) : Stage5(ANIM_JUMP), false);
    if (!entry) return;
    entry->Complete.Add([self = eng::Ref<ObjectFlowerPet>(this)](eng::TrackEntry&) {
        ObjectFlowerPet* pet = self.get();
        // Still in the air when the one-shot ends, the flyer goes back to its flying loop.
        if (pet && pet->airborneInFly()) pet->PlayAnim(ANIM_FLY, true);
    });
}

eng::Routine ObjectFlowerPet::IActiveJump() {
    // A flyer may flap again after 5 frames, a runner after half a second.
    if (m_flyMode) co_await eng::Wait::Frames{5};
    else co_await eng::Wait::Seconds{0.5f};
    // A mount stopped in the meantime is kinematic and stays locked until DynamicBody frees it.
    if (eng::Rigidbody2D* rb = m_rigidbody.get(); rb && !rb->isKinematic()) m_activeJump = true;
    // A landed mount may run again.
    if (m_animState == AnimState::Jump) m_animState = AnimState::Idle;
}

eng::Routine ObjectFlowerPet::IActiveSoundJump() {
    if (!m_flyMode) co_return;
    while (!m_activeJump) {
        if (m_stop) co_return;
        co_await eng::Wait::NextFrame{};
    }
    // A few frames of grace: a flap within them restarts this routine from OnJump and stays
    // silent.
    co_await eng::Wait::Frames{3};
    m_hasIgnoreSoundJump = false;
}

void ObjectFlowerPet::OnSpringPet(Vec2 force) {
    eng::Rigidbody2D* rb = m_rigidbody.get();
    if (!rb || !m_hasMode) return;
    // The vertical speed is dropped first, so the spring launches the mount equally from a fall or
    // a rise.
    rb->setVelocity({rb->velocity().x, 0});
    rb->AddForce(force, eng::ForceMode2D::Force);
}

float ObjectFlowerPet::speedUpWidth() const {
    auto* r = m_speedUpProgressRenderer.get();
    return r ? r->m_size->x : 0;
}

void ObjectFlowerPet::OnGhostImmortal(float velocity, float duration) {
    GameController::ActiveGhostImmortal(velocity, true);
    // The earlier countdown has to go, or its end would switch off the ghost mode just renewed.
    m_coolDownTweener.Kill();
    eng::Ref<ObjectFlowerPet> self = this;
    // The tweened value is the width of the bar itself, so the bar is empty at the moment the time
    // is up.
    m_coolDownTweener = eng::Tweens::Float(M_WIDTH_PROGRESS, 0, duration, [self](float w) {
                            ObjectFlowerPet* pet = self.get();
                            if (!pet) return;
                            if (auto* r = pet->m_speedUpProgressRenderer.get()) r->m_size.Edit([w](Vec2& s) { s.x = w; });
                            PlayerMovement* ball = pet->player();
                            if ((ball && ball->isDead()) || (MainModel::gameInfo && MainModel::gameInfo->health < 1)) {
                                // Paused so that the countdown goes no further, since the mode is
                                // ended on the next line.
                                pet->m_coolDownTweener.Pause();
                                GameController::ActiveGhostImmortal(0, false);
                            }
                        })
                            .SetEase(eng::Ease::Linear)
                            .OnComplete([self, velocity] {
                                if (self.get()) GameController::ActiveGhostImmortal(velocity, false);
                            });
}

void ObjectFlowerPet::OnActiveGhostImmortal(float maxVelocity, bool active) {
    // Only the horizontal speed changes; leaving ghost mode goes back to the base speed and not to
    // the previous value.
    m_movementSpeed.x = active ? maxVelocity : m_baseVelocityX;
    if (auto* sk = m_skeleton.get()) sk->SetAfterimage(active);
    if (auto* bar = m_cooldownSpeedUp.get()) bar->SetActive(active);
    gameObject().setLayer(active ? ImmortalLayer() : m_indexLayer);
}

void ObjectFlowerPet::OnSlowMotion(float ratioMotion, bool active) {
    // Each product below starts from a base value, so repeated calls do not add up: ratio 0.5 on a
    // base speed of 6 gives 3 however often it is sent.
    const float r = active ? ratioMotion : M_DEFAULT_RATIO_MOTION;
    if (auto* sk = m_skeleton.get()) sk->m_timeScale = r * m_baseScaleSkeleton;
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
        rb->setMass(r * m_baseMass);
        rb->setGravityScale(r * m_baseGravity);
    }
    m_movementSpeed = {r * m_baseVelocityX, r * m_baseVelocityY};
}

ENGINE_REGISTER(ObjectFlowerPet)
} // namespace game
