/*
 * Swings a monster up and down on an endless tween and stretches its thread to match. The mover
 * owns the tween and the thread, while the child on the monster handles touches, coins and the
 * death animation. When the child dies it tells the mover, whose dead flag then stops further
 * touch damage.
 */
#include "monsters/ObjectMonsterMoveUpDown.h"

#include "engine/anim/Ease.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

void ObjectMonsterMoveUpDown::DeclareFields(eng::FieldSet<ObjectMonsterMoveUpDown>& f) {
    ENGINE_FIELDS(f, m_range, m_moveTime, m_healthReduce, m_monster, m_line, m_lineHead);
}

void ObjectMonsterMoveUpDown::Start() {
    m_dead = false;
    eng::Transform* m = m_monster.get();
    if (!m) return;
    m_startPosY = m->localPosition().y;
    eng::Ref<ObjectMonsterMoveUpDown> self = this;
    // The tween goes from the start height to m_range below it and back. The callback holds a Ref,
    // not a bare this, and leaves if the mover is gone.
    m_move = eng::DOLocalMoveY(*m, m_startPosY - m_range, m_moveTime)
                 .SetEase(eng::Ease::OutQuad)
                 .SetLoops(-1, eng::LoopType::Yoyo)
                 .OnUpdate([self] {
                     ObjectMonsterMoveUpDown* me = self.get();
                     if (!me) return;
                     eng::Transform* mm = me->m_monster.get();
                     eng::SpriteRenderer* line = me->m_line.get();
                     if (!mm || !line) return;
                     // The thread is as long as the distance from the start plus 1: a start of 2
                     // and a current height of -1 give 3 + 1 = 4.
                     line->setSize({line->size().x, std::fabs(mm->localPosition().y - me->m_startPosY) + 1});
                 });
}

// Tweens that are still running would go on working on objects that are being destroyed, so the
// move and both fades are stopped.
void ObjectMonsterMoveUpDown::OnDestroy() {
    m_move.Kill();
    if (eng::SpriteRenderer* l = m_line.get()) eng::Tweens::Kill(l);
    if (eng::SpriteRenderer* l = m_lineHead.get()) eng::Tweens::Kill(l);
}

// Killing the move leaves the monster hanging where it died while the thread fades out in half a
// second.
void ObjectMonsterMoveUpDown::Dead() {
    m_dead = true;
    m_move.Kill();
    if (eng::SpriteRenderer* l = m_line.get()) eng::DOFade(*l, 0, 0.5f);
    if (eng::SpriteRenderer* l = m_lineHead.get()) eng::DOFade(*l, 0, 0.5f);
}

void ObjectMonsterMoveUpDownChild::Awake() {
    ObjectBase::Awake();
    if (eng::Transform* p = transform().parent()) m_mover = p->gameObject().GetComponent<ObjectMonsterMoveUpDown>();
}

void ObjectMonsterMoveUpDownChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterMoveUpDown* mover = m_mover.get();
    if (mover && mover->dead()) return;
    if (other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>()) GameController::UpdateHealth(-1);
}

void ObjectMonsterMoveUpDownChild::Dead() {
    ObjectMonsterMoveUpDown* mover = m_mover.get();
    Play3D(m_audioHurt, 10, transform().position().xy());
    // The coins go under the mover's parent, because the mover and what hangs below it are
    // destroyed when the animation ends.
    if (MonsterCoins* fx = coinEffect.get()) fx->Init(coin, mover ? mover->transform().parent() : transform().parent());
    if (mover)
        if (auto* c = mover->GetComponent<eng::Collider2D>()) c->setEnabled(false);
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    // The mover may be gone by the time the animation ends, so the callback looks it up again and
    // falls back to destroying only this object.
    eng::Ref<ObjectMonsterMoveUpDown> moverRef = mover;
    PlayOnce("dead", [this, moverRef] {
        InitEffectDead();
        if (ObjectMonsterMoveUpDown* m = moverRef.get()) eng::Destroy(&m->gameObject());
        else DestroySelf();
    });
    if (mover) mover->Dead();
}

ENGINE_REGISTER(ObjectMonsterMoveUpDown)
ENGINE_REGISTER(ObjectMonsterMoveUpDownChild)
} // namespace game
