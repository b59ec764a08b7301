/*
 * Runs the blast of an exploding monster and lets an animation event throw a body upwards. Init
 * shows the effect and sets the blast's end, while the trigger handler deals the damage to a ball
 * that enters before then.
 */
#include "monsters/base/MonsterBomb.h"

#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void MonsterBomb::Init(int scale) {
    if (!m_effectExplosion.empty()) {
        eng::InstantiateOptions opt;
        // The effect becomes a sibling, so it outlives the blast object, which goes after 0.2
        // seconds.
        opt.parent = transform().parent();
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_effectExplosion.key, opt)) {
            fx->transform().setPosition(transform().position());
            const float s = static_cast<float>(scale);
            fx->transform().setLocalScale({s, s, s});
            fx->transform().setRotation(0);
        }
    }
    eng::Destroy(&gameObject(), 0.2f);
}

float MonsterBomb::GetSize() const {
    auto* c = GetComponent<eng::CircleCollider2D>();
    return c ? c->radius.get() : 0;
}

void MonsterBomb::SetSize(float size) {
    if (auto* c = GetComponent<eng::CircleCollider2D>()) c->radius = size;
}

void MonsterBomb::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    eng::Rigidbody2D* rb = other.gameObject().GetComponent<eng::Rigidbody2D>();
    if (!rb) return;
    auto* view = rb->gameObject().GetComponent<PlayerView>();
    // A giant ball takes no damage from the blast.
    if (view && view->DezEzur()) return;
    // Killing at once means taking all the health left: with 3 health the update is -3. Without
    // game info it counts as 1.
    const int health = MainModel::gameInfo ? MainModel::gameInfo->health : 1;
    GameController::UpdateHealth(m_killImmediate ? -health : -1);
}

void MonsterJump::OnJump(float jumpValue) {
    // Replaces the vertical speed and keeps the horizontal one, so a jump while falling still
    // rises at jumpValue.
    if (eng::Rigidbody2D* rb = m_rigidbody.get()) rb->setVelocity({rb->velocity().x, jumpValue});
}

const eng::MessageTable* MonsterJump::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<MonsterJump>({{"OnJump", &MonsterJump::OnJump}});
    return &t;
}

ENGINE_REGISTER(MonsterBomb)
ENGINE_REGISTER(MonsterJump)
} // namespace game
