/*
 * Animates a picture by writing its scale and rotation each frame from a named animation and a
 * clock. Start begins the idle, a routine swaps in a random home animation after S_MAX_TIME_IDLE,
 * and the end of that animation's loop, noticed in Update, returns to the idle and starts the wait
 * again. SetAnimation ends this cycle and leaves one animation looping.
 */
#include "home/BallUi.h"

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace game {

void BallUi::DeclareFields(eng::FieldSet<BallUi>& f) { ENGINE_FIELDS(f, m_customAnim); }

float BallUi::LoopLength(const std::string& animation) { return animation == kIdle ? 1.6f : 1.2f; }

void BallUi::Start() {
    m_animsHome = {"3_laugh",  "5_skinbuy", "7_getads1", "8_getads2", "9_like",     "10_coineyes", "11_hearteyes", "12_wow",
                   "13_glass", "14_glass2", "15_glass3", "16_glass4", "17_glass5", "tayphai",     "taytrai"};
    if (m_customAnim) return;
    m_listening = true;
    PlayIdle();
}

void BallUi::PlayIdle() {
    Play(kIdle);
    StopRoutine(m_idleWait);
    m_idleWait = StartRoutine(IRandomAfterIdle());
}

eng::Routine BallUi::IRandomAfterIdle() {
    co_await eng::Wait::Seconds(S_MAX_TIME_IDLE);
    if (!m_animsHome.empty()) Play(m_animsHome[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(m_animsHome.size())))]);
}

void BallUi::Play(const std::string& animation) {
    m_current = animation;
    m_time = 0;
}

void BallUi::SetAnimation(const std::string& animation) {
    m_customAnim = true;
    // The pending idle wait must go, or it would replace this animation when it ran out.
    StopAllRoutines();
    m_listening = false;
    Play(animation);
}

void BallUi::OnAnimComplete(const std::string& animation) {
    // The looping idle's own completions are not an end.
    if (!m_listening || animation == kIdle) return;
    PlayIdle();
}

void BallUi::Update() {
    if (m_current.empty()) return;
    m_time += eng::Time::deltaTime();
    const float loop = LoopLength(m_current);
    // For the idle, 0.4 s into its 1.6 s loop gives u = 0.25, where the sine peaks and the scale
    // is 1.04 by 0.96.
    const float u = std::fmod(m_time, loop) / loop;
    const float pi = 3.14159265f;
    eng::Transform& t = transform();
    // Each animation's one loop as a move of the picture about its place.
    float sx = 1, sy = 1, rot = 0;
    if (m_current == kIdle) {
        const float b = std::sin(u * 2 * pi) * 0.04f;
        sx = 1 + b;
        sy = 1 - b;
    } else if (m_current == "tayphai" || m_current == "taytrai") {
        rot = std::sin(u * 2 * pi) * (m_current == "tayphai" ? -15.0f : 15.0f);
    } else if (m_current.find("glass") != std::string::npos) {
        rot = u * 360.0f;
    } else if (m_current == "12_wow" || m_current == "9_like") {
        const float s = 1 + std::sin(u * pi) * 0.2f;
        sx = sy = s;
    } else {
        // The two scales add up to 2, so the picture narrows as it stretches: 0.85 by 1.15 at u =
        // 0.25.
        sy = 1 + std::sin(u * 2 * pi) * 0.15f;
        sx = 2 - sy;
    }
    t.setLocalScale({sx, sy, 1});
    t.setLocalRotation(rot);
    if (m_time >= loop) {
        // Keeps the overshoot, so a repeating loop does not lose time.
        m_time = std::fmod(m_time, loop);
        OnAnimComplete(m_current);
    }
}

ENGINE_REGISTER(BallUi)
} // namespace game
