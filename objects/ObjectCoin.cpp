/*
 * Implements three pickups that share one pattern: check the collider, set m_stop so that it pays
 * once, play a sound, credit the player and destroy the object. The placed coin handles its own
 * trigger contacts and can be drawn in by a magnet, while the two physics pickups are told of
 * contacts through an OnPickup message.
 */
#include "objects/ObjectCoin.h"

#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/render/Renderer.h"
#include "objects/ObjectLumaBubble.h"
#include "objects/base/RewardText.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

namespace game {


namespace {
// An object already marked for destruction counts as gone too. The null test must come first,
// because callers pass pointers that may be null.
bool Gone(const eng::Collider2D* c) { return !c || c->destroyed() || c->gameObject().destroyMarked(); }
} // namespace

// ---- Placed coin.

void ObjectCoin::Awake() {
    m_subs.Add(GameController::readyPlayEvent, this, &ObjectCoin::OnReadyPlay);
    // Update is needed only while something pulls the coin, so it stays off until there is a
    // target. PullTowards switches it in the same way.
    setUpdating(m_target.get() != nullptr);
}

void ObjectCoin::PullTowards(eng::GameObject* target) {
    m_target = target;
    setUpdating(target != nullptr);
}

void ObjectCoin::OnDestroy() { m_subs.Clear(); }

void ObjectCoin::Update() {
    eng::GameObject* target = m_target.get();
    if (!target || m_stop) return;
    // Each step covers part of the gap that is left now, measured to the target's current
    // position, so a moving target is followed.
    transform().setPosition(eng::Vec3::Lerp(transform().position(), target->transform().position(), FrameShare(kHoming)));
}

void ObjectCoin::OnTriggerEnter2D(eng::Collider2D& other) {
    if (Gone(&other) || m_stop) return;
    eng::GameObject& go = other.gameObject();
    // The first magnet keeps the coin; later ones are ignored while that target exists.
    if (go.CompareTag("magnet") && !m_target.get()) {
        // A coin inside a bubble is moved out to the bubble's parent, or the bubble would go on
        // carrying it.
        if (eng::Transform* parent = transform().parent(); parent && parent->gameObject().GetComponent<ObjectLumaBubble>())
            transform().SetParent(parent->parent(), true);
        PullTowards(&go);
    }
    if (go.CompareTag("Player")) Collect();
}

void ObjectCoin::Collect() {
    SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
    m_stop = true;
    if (PoolManager* pool = PoolManager::instance()) {
        if (EffectCollectCoin* fx = pool->SpawnCoinEffect(5)) {
            fx->transform().setPosition(transform().position());
            fx->gameObject().SetActive(true);
        }
    }
    GameController::UpdateCoin(1);
    GameController::ObjectDestroyed(&gameObject());
    eng::Destroy(&gameObject());
}

// ---- Single physics coin.

const eng::MessageTable* ObjectSingleCoinPhysics::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSingleCoinPhysics>({{"OnPickup", &ObjectSingleCoinPhysics::OnPickup}});
    return &t;
}

void ObjectSingleCoinPhysics::OnPickup(eng::Collider2D* other) {
    if (Gone(other) || !other->gameObject().CompareTag("Player") || m_stop) return;
    SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
    m_stop = true;
    eng::Transform* parent = transform().parent();
    if (eng::SkeletonAnimation* fx = m_effect.get()) {
        // The effect is taken out from under the coin before the coin is destroyed, so it can play
        // on. Its parent is moved instead when it has one, which keeps the group together.
        eng::Transform* root = fx->transform().parent() ? fx->transform().parent() : &fx->transform();
        root->SetParent(parent, false);
        root->setPosition(transform().position());
        root->gameObject().SetActive(true);
        // The callback may fire after the effect is already gone, so it holds a reference it can
        // test rather than a bare pointer.
        eng::Ref<eng::GameObject> keep = &root->gameObject();
        if (fx->valid()) {
            fx->state().Complete.Add(&root->gameObject(), [keep](eng::TrackEntry&) {
                if (eng::GameObject* g = keep.get()) eng::Destroy(g);
            });
        } else {
            // Without a valid skeleton no completion would arrive to remove the effect, so a one
            // second delay does it.
            eng::Destroy(&root->gameObject(), 1.0f);
        }
    }
    // One coin is shown as 5 points, the same scale the chest uses, while the counters below go up
    // by 1.
    FloatScoreText(m_text.get(), "+5", parent, 1.5f);
    GameController::UpdateCoin(1);
    GameController::UpdateCoinLeaderBoard(1);
    eng::Destroy(&gameObject());
}

// ---- Single physics heart.

const eng::MessageTable* ObjectSingleHeartPhysics::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSingleHeartPhysics>({{"OnPickup", &ObjectSingleHeartPhysics::OnPickup}});
    return &t;
}

void ObjectSingleHeartPhysics::OnPickup(eng::Collider2D* other) {
    if (Gone(other) || !other->gameObject().CompareTag("Player") || m_stop) return;
    m_stop = true;
    SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
    // The heart's position is passed along while the object still exists.
    GameController::UpdateHeart(1, transform().position());
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectCoin)
ENGINE_REGISTER(ObjectSingleCoinPhysics)
ENGINE_REGISTER(ObjectSingleHeartPhysics)
} // namespace game
