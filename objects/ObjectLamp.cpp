/*
 * Lights a lamp on the player's touch and lets its light flare and spread before it shrinks back.
 * OnTriggerEnter2D starts the animation and, for a lit lamp, two independent tween chains, one for
 * intensity and one for radius; the end of the radius chain calls SpreadOutComplete. m_shining
 * blocks touches during a cycle, while m_hitted limits the reward to the first touch. A lamp with
 * a ghost area pays no star and switches itself off after its cycle.
 */
#include "objects/ObjectLamp.h"

#include "core/SoundManager.h"
#include "objects/base/RewardText.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectLamp::DeclareFields(eng::FieldSet<ObjectLamp>& f) {
    ENGINE_FIELDS(f, m_maxSize, m_minSize, m_spreadDuration, m_maxSizeLifeTime, m_duration, m_skeleton, m_isUnlit,
        m_ghostInteractableArea, m_audioCollect);
}

const eng::MessageTable* ObjectLamp::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectLamp>({{"SpreadOutComplete", &ObjectLamp::SpreadOutComplete}});
    return &t;
}

void ObjectLamp::Awake() {
    Rest();
}

// Used at creation and again after a ghost lamp's cycle. The intensity read here is the level the
// flare later returns to, so it has to be read while no flare is running.
void ObjectLamp::Rest() {
    if (!m_isUnlit) {
        m_light = GetComponentInChildren<eng::Light2D>(true);
        if (eng::Light2D* light = m_light.get()) {
            light->m_innerRadius = m_minSize / 2;
            light->m_outerRadius = m_minSize;
            m_baseIntensity = light->intensity();
        }
    }
    if (auto* area = m_ghostInteractableArea.get()) area->radius = m_minSize;
    m_hitted = false;
}

void ObjectLamp::Start() {
    PlayLook(m_skeleton.get(), ANIM_OFF, true);
    eng::SkeletonAnimation* look = m_skeleton.get();
    if (look && look->valid()) m_subs.Add(look->state().Complete, this, &ObjectLamp::OnAnimationComplete);
}

void ObjectLamp::OnDestroy() {
    m_subs.Clear();
    m_flare.Kill();
    m_spread.Kill();
}

void ObjectLamp::OnAnimationComplete(eng::TrackEntry& entry) {
    if (entry.animationName() != ANIM_START) return;
    // An unlit lamp has no spread to wait for, so the end of its start animation makes it ready
    // again; a lit one stays blocked until SpreadOutComplete.
    if (m_isUnlit) m_shining = false;
    PlayLook(m_skeleton.get(), ANIM_ON, true);
}

// Keeps the inner radius at half the outer one and the ghost area as wide as the light: a radius
// of 6 gives 3 and 6, and an area of 6.
void ObjectLamp::SetOuter(float radius) {
    if (eng::Light2D* light = m_light.get()) {
        light->m_outerRadius = radius;
        light->m_innerRadius = radius / 2;
    }
    if (auto* area = m_ghostInteractableArea.get()) area->radius = radius;
}

void ObjectLamp::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_shining || !other.gameObject().CompareTag("Player")) return;
    if (!m_hitted) {
        m_hitted = true;
        if (!m_ghostInteractableArea.get()) {
            // A "Player" collider that is not the ball has no facing: the star flies as if facing right.
            auto* ball = other.gameObject().GetComponent<PlayerMovement>();
            GameController::UpdatePoint(1, transform().position(), ball ? ball->faceDirection() : 1);
            // Its star is taken: the lamp no longer counts among the stars left in the level.
            if (gameObject().CompareTag("star")) gameObject().setTag("Untagged");
        }
        SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
    }
    m_shining = true;
    PlayLook(m_skeleton.get(), ANIM_START, false);
    eng::Light2D* light = m_light.get();
    if (m_isUnlit || !light) {
        // Without a skeleton no "start" completes: the unlit lamp is ready again at once.
        eng::SkeletonAnimation* look = m_skeleton.get();
        if (!look || !look->valid()) m_shining = false;
        return;
    }
    eng::Ref<eng::Light2D> lit = light;
    // The light is reached through a reference on each step, so the tween does no harm if the
    // light is destroyed first. The flare rises in 0.5 s and falls back in 1 s.
    m_flare = eng::Tweens::To([lit] { return lit.get() ? lit.get()->intensity() : 0.0f; },
                              [lit](float v) { if (auto* l = lit.get()) l->setIntensity(v); }, kFlareIntensity, 0.5f)
                  .SetTarget(this)
                  .OnComplete([this, lit] {
                      m_flare = eng::Tweens::To([lit] { return lit.get() ? lit.get()->intensity() : 0.0f; },
                                                [lit](float v) { if (auto* l = lit.get()) l->setIntensity(v); }, m_baseIntensity, 1.0f)
                                    .SetTarget(this);
                  });
    auto outer = [lit] { return lit.get() ? lit.get()->m_outerRadius.get() : 0.0f; };
    m_spread = eng::Tweens::To(outer, [this](float v) { SetOuter(v); }, m_maxSize, m_spreadDuration)
                   .SetTarget(this)
                   .OnComplete([this, outer] {
                       // The second stage replaces the first in m_spread, so OnDestroy kills
                       // whichever one is running. The delay holds the light at full size before
                       // it shrinks.
                       m_spread = eng::Tweens::To(outer, [this](float v) { SetOuter(v); }, m_minSize, m_duration)
                                      .SetDelay(m_maxSizeLifeTime)
                                      .SetTarget(this)
                                      .OnComplete([this] { SpreadOutComplete(); });
                   });
}

void ObjectLamp::SpreadOutComplete() {
    m_shining = false;
    // Without a ghost area the lamp stays active with its "on" look, and m_hitted stays set, so
    // later touches light it again without a star or sound.
    if (!m_ghostInteractableArea.get()) return;
    lampSpreadOutComplete.Raise();
    Rest();
    PlayLook(m_skeleton.get(), ANIM_OFF, true);
    gameObject().SetActive(false);
}

ENGINE_REGISTER(ObjectLamp)
ENGINE_REGISTER(ObjectLampDummy)
} // namespace game
