/*
 * Keeps two skill effects on the ball, a trail and a crown. Init, reachable through each class's
 * message table, stores the ball's PlayerMovement and subscribes to the size power-up. Update then
 * copies the ball's position plus an offset, and the power-up handler switches offset and scale
 * between two fixed sets. Until Init has found a PlayerMovement, Update does nothing.
 */
#include "pets/skills/PassiveSkillTrail.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using eng::Vec3;

void PassiveSkillTrail::DeclareFields(eng::FieldSet<PassiveSkillTrail>& f) { ENGINE_FIELDS(f, m_offsetY); }

const eng::MessageTable* PassiveSkillTrail::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<PassiveSkillTrail>({{"Init", &PassiveSkillTrail::Init}});
    return &t;
}

void PassiveSkillTrail::Init(eng::GameObject* ball) {
    m_trailRenderer = GetComponentInChildren<eng::TrailRenderer>(true);
    m_particle = GetComponent<eng::ParticleSystem>();
    m_player = ball ? ball->GetComponent<PlayerMovement>() : nullptr;
    // Init may run again for another ball; the check keeps the handler from being subscribed
    // twice.
    if (m_subs.Empty()) m_subs.Add(GameController::activeDezEzurEvent, this, &PassiveSkillTrail::OnActiveDezEzur);
    // The event reports only changes, so a ball that is already enlarged has to be read here.
    const PlayerView* view = ball ? ball->GetComponent<PlayerView>() : nullptr;
    Apply(view && view->DezEzur());
}

void PassiveSkillTrail::OnDestroy() { m_subs.Clear(); }

// Reports the trail renderer alone; the particles don't count.
bool PassiveSkillTrail::emitting() const {
    const eng::TrailRenderer* t = m_trailRenderer.get();
    return t && t->enabled();
}

void PassiveSkillTrail::Update() {
    PlayerMovement* p = m_player.get();
    if (!p) return;
    eng::ParticleSystem* ps = m_particle.get();
    eng::TrailRenderer* tr = m_trailRenderer.get();
    if (p->isGrounded()) {
        // Play and Stop are called only on a change of state, not on every frame.
        if (ps && !ps->isPlaying()) ps->Play();
        if (tr) tr->setEnabled(true);
        // Followed only on the ground: in the air the effect stays where the ball last touched.
        transform().setPosition(p->transform().position() + Vec3{0, m_offsetY, 0});
    } else {
        if (ps && ps->isPlaying()) ps->Stop();
        if (tr) tr->setEnabled(false);
    }
}

void PassiveSkillTrail::Apply(bool dezEzur) {
    // Offset, scale and width all grow four times (-0.5 to -2, 0.4 to 1.6), but the trail's time
    // only doubles. This overwrites any m_offsetY set through the fields.
    m_offsetY = dezEzur ? -2.0f : -0.5f;
    transform().setLocalScale(dezEzur ? Vec3{4, 4, 1} : Vec3{1, 1, 1});
    if (eng::TrailRenderer* tr = m_trailRenderer.get()) {
        tr->m_startWidth = tr->m_endWidth = dezEzur ? 1.6f : 0.4f;
        tr->m_time = dezEzur ? 0.6f : 0.3f;
    }
}

void PassiveSkillTrail::OnActiveDezEzur(bool active, std::string, std::string) { Apply(active); }

const eng::MessageTable* PassiveSkillCrown::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<PassiveSkillCrown>({{"Init", &PassiveSkillCrown::Init}});
    return &t;
}

void PassiveSkillCrown::Init(eng::GameObject* ball) {
    m_player = ball ? ball->GetComponent<PlayerMovement>() : nullptr;
    if (m_subs.Empty()) m_subs.Add(GameController::activeDezEzurEvent, this, &PassiveSkillCrown::OnActiveDezEzur);
}

void PassiveSkillCrown::OnDestroy() { m_subs.Clear(); }

void PassiveSkillCrown::OnActiveDezEzur(bool active, std::string, std::string) {
    m_offsetY = active ? 4.0f : 1.0f;
    transform().setLocalScale(active ? Vec3{4, 4, 1} : Vec3{1, 1, 1});
}

void PassiveSkillCrown::Update() {
    // Unlike the trail, the crown follows in the air too.
    if (PlayerMovement* p = m_player.get()) transform().setPosition(p->transform().position() + Vec3{0, m_offsetY, 0});
}

ENGINE_REGISTER(PassiveSkillTrail)
ENGINE_REGISTER(PassiveSkillCrown)
} // namespace game
