/*
 * Frees captives by three triggers that end in one shared celebration. ObjectSaveBall reacts to a
 * collider and ObjectSaveBall2 to a message, and they hand over the skin before celebrating;
 * ObjectRescueImmediate goes through First, Second and Done as it is touched, falls and lands, and
 * grants its skin in the celebration's closing step. CelebrateRescue finishes on a tween about two
 * seconds later and destroys the holder there, so what it needs by then is held in copies or in
 * references that can turn null. A flag or state set before the celebration keeps a captive from
 * being freed twice.
 */
#include "objects/ObjectSaveBall.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Message.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "objects/base/RewardText.h"

namespace game {

namespace {
// The ball itself, not a monster or a box that its layers let in.
bool IsBall(const eng::GameObject& g) {
    return g.CompareTag("Player") && (g.GetComponent<PlayerMovement>() || g.GetComponent<PlayerView>());
}
void Sound(const eng::AudioClipRef& clip, float distance, const eng::Transform& at) {
    SoundManager::PlaySound3D(clip.clip, distance, false, at.position().xy());
}
} // namespace

void DressCaptive(eng::SkeletonAnimation* ball, int skin) {
    if (ball && ball->valid()) GameExtension::SetSkin(ball, std::to_string(skin));
}

void CelebrateRescue(eng::Behaviour& self, eng::SkeletonAnimation* ball, const eng::TemplateRef& fx, std::function<eng::Vec3()> fxAt,
                     std::function<void()> done) {
    PlayLook(ball, "3_laugh", true);
    eng::Ref<eng::GameObject> owner = &self.gameObject();
    // Runs after the caller has returned, so the key and both functions are held by value. Nothing
    // happens if the holder is already gone. The effect and `done` come before Destroy because
    // both may read the holder's transforms.
    auto finish = [owner, fx = fx.key, fxAt = std::move(fxAt), done = std::move(done)] {
        eng::GameObject* go = owner.get();
        if (!go) return;
        if (!fx.empty()) {
            if (eng::GameObject* burst = eng::Templates::Instantiate(fx, {.parent = go->transform().parent(), .position = fxAt()})) burst->SetActive(true);
        }
        if (done) done();
        eng::Destroy(go);
    };
    // A captive drawn in shapes hops as the holder's child "captive".
    eng::Transform* hop = ball ? &ball->transform() : nullptr;
    for (eng::Transform* child : self.transform().children())
        if (!hop && child->gameObject().name() == "captive") hop = child;
    if (!hop) {
        // With nothing to hop it waits as long as the hops would take: 4 loops of 0.5 s.
        eng::Tweens::DelayedCall(2.0f, finish, false);
        return;
    }
    eng::Transform& t = *hop;
    eng::DOJump(t, t.position(), 1, 1, 0.5f).SetLoops(4).SetTarget(&self.gameObject()).OnComplete(finish);
}

// ---- In a holder calling for help.

void ObjectSaveBall::DeclareFields(eng::FieldSet<ObjectSaveBall>& f) {
    ENGINE_FIELDS(f, m_skin, m_skeleton, m_ball, m_fxExplosion, m_audioSave, m_audioHelp, m_fakeRescue);
}

void ObjectSaveBall::Start() {
    m_dead = false;
    Sound(m_audioHelp, 10, transform());
    PlayLook(m_skeleton.get(), "help", true);
    UpdateSkin();
}

void ObjectSaveBall::OnTriggerEnter2D(eng::Collider2D& other) {
    // Whatever the cage's layers let in frees it: a monster or a box pushed into it as well as the ball.
    if (m_dead || other.destroyed()) return;
    Sound(m_audioSave, 5, transform());
    Sound(m_audioHelp, 10, transform());
    m_dead = true;
    // A fake rescue looks and sounds the same but records no skin.
    if (!m_fakeRescue) GameController::SaveBall(m_skin);
    // The celebration takes a while, so the holder's colliders go off now and it stops touching
    // things during it.
    for (auto* c : GetComponents<eng::Collider2D>()) c->setEnabled(false);
    PlayLook(m_skeleton.get(), "hit", false);
    CelebrateRescue(*this, m_ball.get(), m_fxExplosion, [t = eng::Ref<eng::Transform>(&transform())] {
        return t.get() ? t.get()->position() : eng::Vec3{};
    });
}

// ---- Carried by a monster.

void ObjectSaveBall2::DeclareFields(eng::FieldSet<ObjectSaveBall2>& f) {
    ENGINE_FIELDS(f, m_skin, m_skeleton, m_fxExplosion, m_audioHelp);
}

const eng::MessageTable* ObjectSaveBall2::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSaveBall2>({{"Rescue", &ObjectSaveBall2::Rescue}});
    return &t;
}

void ObjectSaveBall2::Start() {
    m_dead = false;
    UpdateSkin();
}

void ObjectSaveBall2::Rescue() {
    if (m_dead) return;
    Sound(m_audioHelp, 5, transform());
    m_dead = true;
    GameController::SaveBall(m_skin);
    CelebrateRescue(*this, m_skeleton.get(), m_fxExplosion, [t = eng::Ref<eng::Transform>(&transform())] {
        return t.get() ? t.get()->position() : eng::Vec3{};
    });
}

// ---- Hanging in a holder, granted at once.

void ObjectRescueImmediate::DeclareFields(eng::FieldSet<ObjectRescueImmediate>& f) {
    ENGINE_FIELDS(f, m_skin, m_skeleton, m_ball, m_fxExplosion, m_baseJoint, m_audioSave);
}

void ObjectRescueImmediate::Start() {
    m_state = State::First;
    // Once any rescue has granted a skin the captive keeps its template look; it still falls and
    // still grants its own skin.
    if (MainModel::m_startSwapSkinLevel != 0) return;
    PlayLook(m_skeleton.get(), "help", true);
    UpdateSkin();
}

void ObjectRescueImmediate::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_state != State::First || !IsBall(other.gameObject())) return;
    m_state = State::Second;
    m_fallTime = 0;
    if (auto* joint = m_baseJoint.get()) joint->setEnabled(false);
    auto* box = GetComponent<eng::BoxCollider2D>();
    // Without a box nothing turns solid here, and Update still lands the holder after the timeout.
    if (!box) return;
    // The holder falls through the ball but lands on everything else.
    for (auto* c : other.gameObject().GetComponents<eng::Collider2D>()) eng::Physics2D::IgnoreCollision(c, box, true);
    // Turned solid only after the ball's pairs are ignored: the ball is touching the box now and
    // would otherwise collide with it.
    box->isTrigger = false;
}

void ObjectRescueImmediate::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (m_state != State::Second) return;
    // Only ground frees it: a holder that comes down on a box or a monster stays shut.
    eng::Collider2D* other = collision.otherCollider();
    if (!other || other->isTrigger) return;
    if (eng::GameObject* g = collision.gameObject(); g && g->CompareTag("ground")) Land();
}

void ObjectRescueImmediate::Update() {
    if (m_state != State::Second) return;
    m_fallTime += eng::Time::deltaTime();
    // Counts from the touch: with frames of 0.5 s the sixth reaches 3.0 s and lands it.
    if (m_fallTime >= kLandingTimeout) Land();
}

void ObjectRescueImmediate::Land() {
    // Set first: ground contact and the timeout both lead here and both check for Second, so the
    // landing runs once.
    m_state = State::Done;
    Sound(m_audioSave, 5, transform());
    if (auto* box = GetComponent<eng::BoxCollider2D>()) box->setEnabled(false);
    // With its box off the holder has nothing to rest on; a kinematic body is not pulled down by
    // gravity.
    if (auto* body = GetComponent<eng::Rigidbody2D>()) body->setBodyType(eng::RigidbodyType2D::Kinematic);
    PlayLook(m_skeleton.get(), "hit", false);
    eng::Ref<eng::SkeletonAnimation> ball = m_ball;
    eng::Ref<eng::Transform> self = &transform();
    // Prefers the ball, then a child named captive, then the holder. It runs at the end of the
    // hops, for the effect and again for the grant, so it looks the objects up then instead of
    // keeping a position from now.
    auto at = [ball, self] {
        if (auto* b = ball.get()) return b->transform().position();
        if (eng::Transform* t = self.get()) {
            for (eng::Transform* child : t->children())
                if (child->gameObject().name() == "captive") return child->position();
            return t->position();
        }
        return eng::Vec3{};
    };
    const std::string skin = std::to_string(m_skin);
    // Passed as `done`, the grant comes after the hops and just before the holder is destroyed.
    CelebrateRescue(*this, m_ball.get(), m_fxExplosion, at, [skin, at] { GameController::BuySkinIngame(skin, at()); });
}

ENGINE_REGISTER(ObjectSaveBall)
ENGINE_REGISTER(ObjectSaveBall2)
ENGINE_REGISTER(ObjectRescueImmediate)
} // namespace game
