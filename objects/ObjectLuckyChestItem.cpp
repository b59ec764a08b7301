/*
 * Runs one chest from showing its reward to being hammered open. Init sets up the icons, Present
 * reveals the reward and reports to the controller, and the ready event then switches the collider
 * on. A ball that enters is offered the chest; OnChoice answers with the hammer swing, Strike
 * breaks the chest, Open raises the reward and Opened reports back. Once a choice is taken,
 * m_isOpened shuts out further entering, leaving and choosing. Every tween goes through Keep, so
 * it can be killed together with the chest.
 */
#include "objects/ObjectLuckyChestItem.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "objects/ObjectLuckyChest.h"
#include "objects/base/RewardText.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

namespace {
constexpr float kShowDelay = 0.25f, kPopTime = 0.3f, kPopHold = 0.4f, kPopShrink = 0.8f, kPopJump = 1.6f;
constexpr float kHammerDelay = 0.2f, kHammerGrow = 0.15f, kHammerHide = 0.1f;
constexpr float kStrikeAngle = 55, kStrikeTime = 0.2f, kBackTime = 0.15f;
constexpr float kRewardRise = 3, kRiseTime = 0.8f;

void PlayItemSound(const eng::AudioClipRef& clip) { SoundManager::PlaySound(clip.clip, false, false, false); }
} // namespace

void ObjectLuckyChestItem::DeclareFields(eng::FieldSet<ObjectLuckyChestItem>& f) {
    ENGINE_FIELDS(f, m_reward, m_iconCoin, m_iconHeart, m_iconHammer, m_lid, m_fxDead, m_fxExplo, m_soundHammerAppear,
        m_soundHammerSlam);
}

// The collider stays off until the ready event, so a ball passing earlier cannot raise an offer.
void ObjectLuckyChestItem::Awake() {
    m_col = GetComponent<eng::Collider2D>();
    if (eng::Collider2D* c = m_col.get()) c->setEnabled(false);
    m_subs.Add(GameController::luckyChestReadyEvent, [this] {
        m_ready = true;
        if (eng::Collider2D* c = m_col.get()) c->setEnabled(true);
    });
    m_subs.Add(GameController::makeChoiceEvent, this, &ObjectLuckyChestItem::OnChoice);
}

// Tween callbacks capture this, so they must be killed before the chest goes. An offer still
// standing is withdrawn, or choosing would be left on for a chest that no longer exists.
void ObjectLuckyChestItem::OnDestroy() {
    m_subs.Clear();
    for (auto& t : m_tweens) t.Kill();
    if (m_offered) GameController::ActivateChoosing(false, this);
}

// SetUpdate(true) puts the tween on unscaled time, in step with the RealSeconds waits, so the
// chest still animates when the time scale is zero.
eng::Tween ObjectLuckyChestItem::Keep(eng::Tween t) {
    t.SetUpdate(true).SetTarget(this);
    m_tweens.push_back(t);
    return t;
}

bool ObjectLuckyChestItem::hammerShown() const {
    const eng::GameObject* h = m_iconHammer.get();
    return h && h->activeSelf();
}

void ObjectLuckyChestItem::Init(int rewardId, ObjectLuckyChest* controller) {
    m_controller = controller;
    m_isOpened = m_chosen = false;
    m_chestRewardID = rewardId;
    // One strike is enough: Strike lowers this from 1 to 0 and opens the chest.
    m_knockDownCount = 1;
    if (eng::Transform* look = transform().Find("look"))
        if (auto* s = look->gameObject().GetComponent<eng::SkeletonAnimation>()) {
            m_skeleton = s;
            s->m_unscaledTime = true;
        }
    if (eng::GameObject* h = m_iconHammer.get()) h->SetActive(false);
    // Ids 0 and 1 share the coin icon and 2 shows the heart; any other id leaves both hidden.
    if (eng::GameObject* c = m_iconCoin.get()) c->SetActive(rewardId == 0 || rewardId == 1);
    if (eng::GameObject* h = m_iconHeart.get()) h->SetActive(rewardId == 2);
    // Shrunk to nothing instead of deactivated, because IPresent and Open both bring the reward in
    // by scaling it up.
    if (eng::GameObject* r = m_reward.get()) r->transform().setLocalScale({0, 0, 1});
}

void ObjectLuckyChestItem::Present() { StartRoutine(IPresent()); }

// The chest closes over its reward: the reward pops out, jumps in place and sinks back in.
eng::Routine ObjectLuckyChestItem::IPresent() {
    PlayLook(m_skeleton.get(), "close", false);
    co_await eng::Wait::RealSeconds(kShowDelay);
    if (eng::GameObject* r = m_reward.get()) {
        eng::Transform& t = r->transform();
        eng::Ref<eng::Transform> rt = &t;
        Keep(eng::DOScale(t, {1.5f, 1.5f, 0}, kPopTime).OnComplete([this, rt] {
            // The shrink is started from the end of the growth so that two tweens never drive the
            // scale at once. Growing 0.3 s, holding 0.4 s and shrinking 0.8 s end at 1.5 s, just
            // inside the 1.6 s jump that the routine waits for.
            if (eng::Transform* t2 = rt.get()) Keep(eng::DOScale(*t2, 0.0f, kPopShrink).SetDelay(kPopHold));
        }));
        Keep(eng::DOLocalJump(t, t.localPosition(), 4, 1, kPopJump));
    }
    co_await eng::Wait::RealSeconds(kPopJump);
    if (eng::GameObject* lid = m_lid.get()) lid->SetActive(true);
    PlayLook(m_skeleton.get(), "idle", true);
    // Reported last, when the reward is hidden and the lid is on; from the start of the routine
    // that is 0.25 + 1.6 = 1.85 s.
    if (ObjectLuckyChest* c = m_controller.get()) c->ChestPresented();
}

void ObjectLuckyChestItem::ChestEntered(eng::Collider2D& other) {
    if (!m_ready || m_isOpened || !other.gameObject().CompareTag("Player")) return;
    // Kept so that OnChoice can freeze this ball later.
    m_player = other.gameObject().GetComponent<PlayerMovement>();
    m_offered = true;
    GameController::ActivateChoosing(true, this);
    PlayItemSound(m_soundHammerAppear);
    Puff();
    eng::GameObject* hammer = m_iconHammer.get();
    if (!hammer) return;
    hammer->SetActive(true);
    hammer->transform().setLocalScale({0, 0, 1});
    Keep(eng::DOScale(hammer->transform(), 1.0f, kHammerGrow).SetDelay(kHammerDelay).SetEase(eng::Ease::OutBack));
}

void ObjectLuckyChestItem::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) PlayerOut();
}

void ObjectLuckyChestItem::PlayerOut() {
    // After a choice is taken, leaving changes nothing, so the hammer is not shrunk in the middle
    // of its swing.
    if (!m_ready || m_isOpened) return;
    m_offered = false;
    GameController::ActivateChoosing(false, this);
    Puff();
    eng::GameObject* hammer = m_iconHammer.get();
    if (!hammer) return;
    eng::Ref<eng::GameObject> h = hammer;
    Keep(eng::DOScale(hammer->transform(), 0.0f, kHammerHide).OnComplete([h] {
        if (eng::GameObject* g = h.get()) g->SetActive(false);
    }));
}

void ObjectLuckyChestItem::Puff() {
    eng::GameObject* hammer = m_iconHammer.get();
    if (!hammer || m_fxDead.empty()) return;
    const eng::Vec3 p = hammer->transform().position();
    // The effect hangs on the hammer's parent, not on the hammer, so hiding the hammer does not
    // hide the puff.
    if (eng::GameObject* fx = eng::Templates::Instantiate(m_fxDead.key, {.parent = hammer->transform().parent(), .position = eng::Vec3{p.x - 0.8f, p.y + 0.8f, 0}}))
        fx->transform().setLocalScale({3, 3, 1});
}

void ObjectLuckyChestItem::OnChoice(ChoiceOffer* choice) {
    // Each chest subscribes to the same event, so it must check that the choice is itself.
    if (choice != this || !m_ready || m_isOpened) return;
    m_offered = false;
    if (PlayerMovement* ball = m_player.get()) {
        ball->ActiveMove(false);
        ball->KinematicBody(true);
    }
    PlayItemSound(m_soundHammerSlam);
    if (m_knockDownCount <= 0) return;
    // Set before the swing, not after it, so that a second choice or the ball leaving is ignored
    // while the hammer moves.
    m_isOpened = m_chosen = true;
    eng::GameObject* hammer = m_iconHammer.get();
    if (!hammer) {
        Strike();
        return;
    }
    // The strike lands when the swing ends. From choice to Opened takes 0.2 s of swing, 0.5 s of
    // opening and 0.8 s of rising, 1.5 s together.
    Keep(eng::DOLocalRotate(hammer->transform(), kStrikeAngle, kStrikeTime).SetEase(eng::Ease::OutBack).OnComplete([this] { Strike(); }));
}

void ObjectLuckyChestItem::Strike() {
    eng::GameObject* hammer = m_iconHammer.get();
    if (hammer && !m_fxExplo.empty()) {
        eng::Transform* at = hammer->transform().Find("explode-pos");
        // Without an "explode-pos" child the effect appears at the hammer's own position.
        eng::Vec3 p = (at ? at : &hammer->transform())->position();
        eng::Templates::Instantiate(m_fxExplo.key, {.parent = hammer->transform().parent(), .position = eng::Vec3{p.x, p.y, 0}});
    }
    if (--m_knockDownCount <= 0) {
        if (hammer) hammer->SetActive(false);
        Puff();
        Open();
    }
    if (hammer) Keep(eng::DOLocalRotate(hammer->transform(), 0, kBackTime).SetEase(eng::Ease::OutQuad));
}

void ObjectLuckyChestItem::Open() {
    PlayLook(m_skeleton.get(), "open", false);
    if (eng::GameObject* lid = m_lid.get()) lid->SetActive(false);
    Keep(eng::Tweens::DelayedCall(kOpenTime, [this] {
        eng::GameObject* r = m_reward.get();
        // With no reward to raise, the chest still reports, so the controller's count does not
        // miss it.
        if (!r) {
            Opened();
            return;
        }
        eng::Transform& t = r->transform();
        Keep(eng::DOScale(t, {1.5f, 1.5f, 0}, kPopTime));
        Keep(eng::DOLocalMoveY(t, t.localPosition().y + kRewardRise, kRiseTime).SetEase(eng::Ease::OutBack).OnComplete([this] { Opened(); }));
    }));
}

void ObjectLuckyChestItem::Opened() {
    // Only the picked chest raises the show-all event. A chest opened by a direct call to Open has
    // m_chosen false and just reports to the controller, so the event is not raised again for it.
    if (m_chosen) GameController::LuckyChestShowAll();
    if (ObjectLuckyChest* c = m_controller.get()) c->ChestOpened();
}

ENGINE_REGISTER(ObjectLuckyChestItem)
} // namespace game
