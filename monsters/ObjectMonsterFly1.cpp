/*
 * Flies along a path until a weapon touches it, then swaps the tweened flight for a physics fall
 * and ends on the ground. The trigger handler drives all of this: the player loses a health, a
 * weapon leads to Fall, and ground counts only after Fall has set m_dead. The fall ends in a
 * "dead" animation where one can be played, and the object is destroyed after it.
 */
#include "monsters/ObjectMonsterFly1.h"

#include "engine/assets/Template.h"
#include "monsters/base/PathFlight.h"
#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Fly1 = ObjectMonsterFly1;

void Fly1::DeclareFields(eng::FieldSet<Fly1>& f) {
    ENGINE_FIELDS(f, m_path, m_moveTime, m_body, m_skeleton, m_effectDead, m_rigidbody, m_effectBlood, m_audioHit,
        m_audioHurt, m_dead);
}

void Fly1::Start() { PathFlight::Start(transform(), m_path, m_moveTime); }

void Fly1::OnDestroy() { eng::Tweens::Kill(&transform()); }

void Fly1::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& go = other.gameObject();
    if (go.CompareTag("Player")) {
        if (!m_dead && go.GetComponent<PlayerView>()) GameController::UpdateHealth(-1);
    } else if (go.CompareTag("weapon")) {
        // A later weapon contact during the fall would otherwise repeat the sounds and the blood
        // and push the body again.
        if (m_dead) return;
        ObjectBase::Play3D(m_audioHit, 5, transform().position().xy());
        if (!m_effectBlood.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = transform().parent();
            opt.position = transform().position();
            if (eng::GameObject* fx = eng::Templates::Instantiate(m_effectBlood.key, opt)) eng::Destroy(fx, 1);
        }
        // The fall goes away from the weapon: with the flier at x 2 and the weapon at x 3 the
        // direction is -1, and equal x gives 1.
        Fall(transform().position().x < other.transform().position().x ? -1 : 1);
    } else if (go.CompareTag("ground") && m_dead && !m_landed) {
        // Set before the animation starts, so touching a second ground collider meanwhile cannot
        // run the ending twice.
        m_landed = true;
        if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setSimulated(false);
        auto finish = [this] {
            if (!m_effectDead.empty()) {
                eng::InstantiateOptions opt;
                opt.parent = transform().parent();
                eng::GameObject* b = m_body.get();
                opt.position = b ? b->transform().position() : transform().position();
                eng::Templates::Instantiate(m_effectDead.key, opt);
            }
            eng::Destroy(&gameObject());
        };
        eng::SkeletonAnimation* s = m_skeleton.get();
        eng::TrackEntryPtr e = s && s->valid() ? s->animationState().SetAnimation(0, "dead", false) : nullptr;
        // With no track entry there is no completion to wait for, so the ending runs at once.
        if (!e) {
            finish();
            return;
        }
        eng::Ref<Fly1> self = this;
        // finish holds a bare this, so the reference is tested before it is called.
        e->Complete.Add([self, finish](eng::TrackEntry& entry) {
            entry.Complete.Clear();
            if (self.get()) finish();
        });
    }
}

void Fly1::Fall(int direction) {
    ObjectBase::Play3D(m_audioHurt, 10, transform().position().xy());
    m_dead = true;
    // The path tween must stop before the body turns dynamic, or it would keep writing the
    // position against the fall.
    eng::Tweens::Kill(&transform());
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
        rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        rb->setGravityScale(5);
        rb->setMass(2);
        rb->AddForce({1000.0f * static_cast<float>(direction), 1500});
    }
}

ENGINE_REGISTER(ObjectMonsterFly1)
} // namespace game
