/*
 * Waits m_timeLife seconds after an enable, then fades the sprite and, if m_isDestroy is set,
 * destroys the object. With the default 10 seconds and a sprite, that comes at 10.5 seconds;
 * without a sprite, at 10.
 */
#include "monsters/base/FadeObjectTimer.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

namespace game {

void FadeObjectTimer::OnEnable() {
    if (!m_useFade) return;
    // Drops an earlier wait so that two never run together.
    m_lifeRoutinue.Stop();
    m_lifeRoutinue = StartRoutine(ICooldownFade());
}

eng::Routine FadeObjectTimer::ICooldownFade() {
    co_await eng::Wait::Seconds(m_timeLife);
    if (eng::SpriteRenderer* icon = m_iconFade.get()) {
        eng::Ref<FadeObjectTimer> self = this;
        eng::DOFade(*icon, 0, DURATION_FADE, &gameObject()).SetEase(eng::Ease::Linear).OnComplete([self] {
            if (FadeObjectTimer* me = self.get(); me && me->m_isDestroy) eng::Destroy(&me->gameObject());
        });
    } else if (m_isDestroy) {
        eng::Destroy(&gameObject());
    }
}

ENGINE_REGISTER(FadeObjectTimer)
} // namespace game
