/*
 * Decides what a touch between the flier and either ball does. Body and top touches arrive as
 * named messages, and both handlers filter them through BallOf, so a dead flier reacts to neither.
 * A Big ball throws the flier's body, while another ball is itself pushed away. Deaths from these
 * touches all go through OnHit.
 */
#include "twoball/ObjectMonsterFly2RedBlue.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "twoball/TwoBallMonsterContact.h"

namespace game {

const eng::MessageTable* ObjectMonsterFly2RedBlue::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectMonsterFly2RedBlue>(
            {{"OnBodyTriggerEnter2D", &ObjectMonsterFly2RedBlue::OnBodyTriggerEnter2D},
             {"OnTopTriggerEnter2D", &ObjectMonsterFly2RedBlue::OnTopTriggerEnter2D}});
        // Adds the base class's messages, which this table would otherwise lack.
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectMonsterFly2RedBlue::Awake() {
    // Calls ObjectBase directly rather than ObjectMonsterFly2, so the scale and x position are
    // stored here.
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
    ignoreHit = true;
    const TwoBalls balls = TwoBalls::Find();
    m_redPlayer = balls.red;
    m_bluePlayer = balls.blue;
    // Its own box never pushes a ball about; the ball meets its body and top parts.
    if (auto* box = GetComponent<eng::BoxCollider2D>())
        for (const eng::Ref<PlayerViewRedBlue>& ref : {m_redPlayer, m_bluePlayer})
            if (PlayerViewRedBlue* ball = ref.get())
                for (eng::Collider2D* c : ball->gameObject().GetComponents<eng::Collider2D>())
                    eng::Physics2D::IgnoreCollision(c, box, true);
    if (m_isGold) {
        Freeze();
        if (auto* c = GetComponent<eng::Collider2D>()) c->sharedMaterial = m_friction1;
    }
}

PlayerViewRedBlue* ObjectMonsterFly2RedBlue::BallOf(eng::Collider2D* collision) const {
    if (!collision || collision->destroyed() || isDead()) return nullptr;
    return PlayerViewRedBlue::BallOf(*collision);
}

void ObjectMonsterFly2RedBlue::AddForceToPlayer(PlayerViewRedBlue& ball) { PushAway(ball, transform().position().xy(), m_ballForce); }

// Gravity is switched on so that the thrown body falls. Example: a m_deadForce of 100 gives about
// 70.7 on each axis; a ball to the right sends the flier to (-70.7, 70.7), and one at the same x
// or to the left sends it to (70.7, 70.7).
void ObjectMonsterFly2RedBlue::AddForceToBody(PlayerViewRedBlue& ball) {
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    rb->setGravityScale(1);
    // 45 degrees up, away from the ball.
    const float k = 0.70710678f * m_deadForce;
    rb->AddForce({transform().position().x < ball.transform().position().x ? -k : k, k});
}

// A Big ball kills and throws the flier at no cost. Another ball is pushed off, and then a gold
// flier dies, while a plain one takes one health if m_healthReduce is positive; a value of 3 still
// costs only one.
void ObjectMonsterFly2RedBlue::OnBodyTriggerEnter2D(eng::Collider2D* collision) {
    PlayerViewRedBlue* ball = BallOf(collision);
    if (!ball) return;
    if (ball->DezEzur()) {
        OnHit();
        AddForceToBody(*ball);
        return;
    }
    AddForceToPlayer(*ball);
    if (m_isGold) OnHit();
    else if (m_healthReduce > 0) GameController::UpdateHealth(-1);
}

// A touch of the top kills whatever the ball's size and never costs health here; size only decides
// who is pushed.
void ObjectMonsterFly2RedBlue::OnTopTriggerEnter2D(eng::Collider2D* collision) {
    PlayerViewRedBlue* ball = BallOf(collision);
    if (!ball) return;
    if (ball->DezEzur()) AddForceToBody(*ball);
    else AddForceToPlayer(*ball);
    OnHit();
}

void ObjectMonsterFly2RedBlue::OnHit() {
    // Several callbacks lead here, so a flier that is already dead must not be hurt again.
    if (isDead()) return;
    // The damage equals all the remaining health, so one hit is enough at any m_currentHp.
    Hurt(m_currentHp, "hit");
    Dead();
    if (eng::Transform* top = transform().Find("top")) top->gameObject().SetActive(false);
}

ENGINE_REGISTER(ObjectMonsterFly2RedBlue)
} // namespace game
