/*
 * Plays one use of the coin effect from OnEnable: the animation and the text's rise start
 * together, the fade follows the rise, and the end of the fade hands the object back. Awake stores
 * the text's authored place and colour, which each later use restores.
 */
#include "objects/EffectCollectCoinText.h"

#include "engine/anim/Tween.h"

#include <fmt/format.h>

namespace game {


void EffectCollectCoinText::Awake() {
    if (eng::TextRenderer* t = m_text.get()) {
        m_textStart = t->transform().localPosition();
        m_textColor = t->color();
    }
}

void EffectCollectCoinText::InitValue(int value) {
    if (eng::TextRenderer* t = m_text.get()) t->setText(fmt::format("+{}", value));
}

void EffectCollectCoinText::OnEnable() {
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid() && s->skeletonData()->FindAnimation(m_animation))
        s->state().SetAnimation(0, m_animation, false);
    eng::TextRenderer* t = m_text.get();
    if (!t) return;
    // Each use starts the text afresh, whatever state it went back to the pool in.
    t->gameObject().SetActive(true);
    t->transform().setLocalRotation(0);
    t->transform().setLocalPosition({m_textStart.x, m_textStart.y, 0});
    // A tween left from an earlier use could otherwise finish during this one and release the
    // effect too soon.
    eng::Tweens::Kill(&t->transform());
    eng::Tweens::Kill(t);
    t->setColor(m_textColor);
    eng::Ref<EffectCollectCoinText> self = this;
    // Up to local y 1.5 in half a second, then a half-second fade: about one second in all. The
    // callbacks hold a Ref because the effect may be destroyed meanwhile.
    eng::DOLocalMoveY(t->transform(), 1.5f, 0.5f).OnComplete([self] {
        EffectCollectCoinText* e = self.get();
        eng::TextRenderer* text = e ? e->m_text.get() : nullptr;
        if (!text) return;
        eng::DOFade(*text, 0, 0.5f).OnComplete([self] {
            EffectCollectCoinText* fx = self.get();
            if (!fx) return;
            if (eng::TextRenderer* done = fx->m_text.get()) {
                eng::Tweens::Kill(&done->transform());
                done->gameObject().SetActive(false);
            }
            if (PoolManager* pool = PoolManager::instance()) pool->ReleaseCoinEffect(fx);
            else eng::Destroy(&fx->gameObject());
        });
    });
}

ENGINE_REGISTER(EffectCollectCoinText)
} // namespace game
