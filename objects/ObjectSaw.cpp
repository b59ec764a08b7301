/*
 * Waits out the delay, puts the blade on the track's first point and starts an endless
 * back-and-forth tween, which lasts until the saw is destroyed.
 */
#include "objects/ObjectSaw.h"

#include "engine/scene/GameObject.h"

namespace game {

eng::Routine ObjectSaw::IRun() {
    co_await eng::Wait::Seconds{m_firstDelay};
    eng::GameObject* blade = m_saw.get();
    if (!blade || m_path.empty()) co_return;  // a blade without a track stays put (and still cuts)
    blade->transform().setPosition(m_path.front());
    m_track = eng::DOPath(blade->transform(), m_path, m_moveTime, eng::PathType::Linear)
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Yoyo);
}

void ObjectSaw::OnDestroy() {
    m_track.Kill();
    // The tween moves the blade's transform, not the saw's own.
    if (eng::GameObject* blade = m_saw.get()) eng::Tweens::Kill(&blade->transform());
}

ENGINE_REGISTER(ObjectSaw)
} // namespace game
