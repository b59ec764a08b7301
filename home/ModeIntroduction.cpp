/*
 * Keeps a queue of unlocked modes and plays one timed introduction for each, front first. An
 * announcement reaches OnActive through introduceNewModeEvent and joins the queue; if nothing is
 * on screen, Begin sets up the tweens and a routine that later calls Finish. Finish reports the
 * mode as introduced through MainController, and OnActive with toShow false takes it off the queue
 * and begins the next. m_showing keeps two introductions from overlapping, so a mode leaves the
 * queue at its end, not at its start.
 */
#include "home/ModeIntroduction.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

void ModeIntroduction::DeclareFields(eng::FieldSet<ModeIntroduction>& f) {
    ENGINE_FIELDS(f, m_panel, m_ramadan, m_redBlue, m_run, m_fly, m_buttonModeSelection, m_buttonMegaSelection,
        m_iconStartPos, m_moveInTime, m_moveOutTime, m_idleTime);
}

void ModeIntroduction::Start() {
    eng::GameObject* panel = m_panel.get();
    if (!panel) {
        eng::Log::Warning("mode introduction: no panel, the modes are recorded but not shown");
    } else {
        m_mask = panel->GetComponent<eng::Image>();
        panel->SetActive(false);
    }
    ResetIcons();
    m_subs.Add(MainController::introduceNewModeEvent, this, &ModeIntroduction::OnActive);
}

void ModeIntroduction::OnDestroy() { m_subs.Clear(); }

// Puts the panel's children back to hidden, full size and start position, because an introduction
// leaves its icon scaled to zero at a button.
void ModeIntroduction::ResetIcons() {
    eng::GameObject* panel = m_panel.get();
    if (!panel) return;
    for (eng::Transform* c : panel->transform().children()) {
        // Begin ties some tweens to the icon's game object and runs others on its transform, so
        // both are killed before the pose is reset; a surviving tween would move the icon again.
        eng::Tweens::Kill(&c->gameObject());
        eng::DOKill(*c);
        c->gameObject().SetActive(false);
        c->setLocalScale({1, 1, 1});
        if (auto* rt = c->gameObject().GetComponent<eng::RectTransform>()) rt->setAnchoredPosition(m_iconStartPos);
    }
}

float ModeIntroduction::maskAlpha() const { return m_mask ? m_mask->color().a : 0; }

eng::GameObject* ModeIntroduction::IconOf(PlayMode mode) const {
    switch (mode) {
    case PlayMode::Ramadan: return m_ramadan.get();
    case PlayMode::RedBlue: return m_redBlue.get();
    case PlayMode::Run: return m_run.get();
    case PlayMode::Fly: return m_fly.get();
    default: return nullptr;
    }
}

eng::GameObject* ModeIntroduction::TargetOf(PlayMode mode) const {
    return mode == PlayMode::Run || mode == PlayMode::Fly ? m_buttonMegaSelection.get() : m_buttonModeSelection.get();
}

void ModeIntroduction::OnActive(PlayMode mode, bool toShow) {
    bool active = true;
    if (toShow) {
        // Duplicates are kept: a mode announced twice is queued twice, and each removal below
        // erases one entry.
        m_toShowModes.push_back(mode);
    } else {
        if (auto it = std::find(m_toShowModes.begin(), m_toShowModes.end(), mode); it != m_toShowModes.end()) m_toShowModes.erase(it);
        active = !m_toShowModes.empty();
    }
    if (eng::GameObject* p = m_panel.get()) p->SetActive(active);
    // While an introduction runs, a new mode only waits in the queue; the call made by Finish
    // comes with m_showing cleared and gets past this line.
    if (!active || m_showing) return;
    Begin(m_toShowModes.front());
}

void ModeIntroduction::Begin(PlayMode mode) {
    m_showing = true;
    ConfigLoader::SavePlayedModes(mode, false);  // the mode selection marks it until it is opened
    ResetIcons();
    if (eng::Image* m = m_mask.get()) {
        m->setColor({0, 0, 0, 0.6f});
        m->m_RaycastTarget = true;  // the home waits under the dark screen
    }
    eng::GameObject* icon = IconOf(mode);
    auto* rt = icon ? icon->GetComponent<eng::RectTransform>() : nullptr;
    if (!icon || !rt) {
        // Nothing to fly: the introduction still ends, so the modes after it and the hand follow.
        eng::Log::Warning("mode introduction: no icon for mode {}", ToString(mode));
        Finish(mode);
        return;
    }
    m_objectToShow = icon;
    icon->SetActive(true);
    rt->setAnchoredPosition(m_iconStartPos);
    icon->transform().setLocalScale({1, 1, 1});
    // The tween outlives this call, so its lambdas hold a Ref and test it at every step instead of
    // keeping the raw pointer.
    eng::Ref<eng::RectTransform> r(rt);
    eng::Tweens::To([r] { return r ? r->anchoredPosition() : eng::Vec2{}; },
                    [r](eng::Vec2 v) {
                        if (eng::RectTransform* p = r.get()) p->setAnchoredPosition(v);
                    },
                    eng::Vec2{0, 0}, m_moveInTime)
        .SetEase(eng::Ease::OutBack)
        .SetTarget(icon);
    // Where the icon goes is read when it sets off: the button may have moved meanwhile.
    eng::Ref<eng::GameObject> target(TargetOf(mode)), self(icon);
    const float out = m_moveOutTime;
    // The idle time counts from Begin, not from the icon's arrival. With the defaults the icon
    // flies in from 0 to 2 s and leaves from 2 to 4 s; an m_idleTime shorter than m_moveInTime
    // would have two tweens moving it at once.
    eng::Tweens::DelayedCall(m_idleTime, [self, target, out] {
        eng::GameObject* g = self.get();
        if (!g) return;
        // Without a target button the icon shrinks where it stands.
        const eng::Vec3 to = target ? target->transform().position() : g->transform().position();
        eng::DOMove(g->transform(), to, out);
    }, false).SetTarget(icon);
    eng::DOScale(icon->transform(), 0.0f, m_moveOutTime).SetDelay(m_idleTime);
    // The end is run by a routine of this component: it stops with the home, and the next mode's
    // icons are reset outside any tween's callback.
    m_end = StartRoutine([](ModeIntroduction* s, PlayMode mode, float wait) -> eng::Routine {
        // Everything arrives as parameters, which the coroutine keeps in its own frame; lambda
        // captures would die with the temporary lambda while the routine still waits. With the
        // defaults the wait is 2 + 2 = 4 s, when the flight ends.
        co_await eng::Wait::Seconds(wait);
        s->Finish(mode);
    }(this, mode, m_idleTime + m_moveOutTime));
    // The fade starts at 0.6, the alpha set at the top of Begin, so change both together or the
    // screen jumps. With the defaults it runs from 2.0 to 2.8 s. The current mode is still queued
    // then, so a size of 1 means that no other waits.
    eng::Ref<eng::Image> mask = m_mask;
    eng::Ref<ModeIntroduction> me(this);
    if (mask)
        eng::Tweens::Float(0.6f, 0.0f, 0.8f, [mask](float a) {
            if (eng::Image* m = mask.get()) m->setColor({0, 0, 0, a});
        }).SetDelay(m_idleTime).SetTarget(mask.get()).OnComplete([me, mask] {
            // The dark screen is gone with the last introduction: the home takes taps again while
            // the icon still flies into its button.
            ModeIntroduction* s = me.get();
            if (s && mask && s->m_toShowModes.size() <= 1) mask->m_RaycastTarget = false;
        });
}

void ModeIntroduction::Finish(PlayMode mode) {
    if (mode == PlayMode::Ramadan || mode == PlayMode::RedBlue) MainController::ActiveHandOnButton(PopupType::ModeSelection, true);
    else if (mode == PlayMode::Fly) MainController::ActiveHandOnButton(PopupType::LuckySpin, true);
    // The state is cleared before the mode is reported, since that report can lead straight into
    // the next Begin: a set m_showing would block it, and a later reset would drop the new icon.
    m_showing = false;
    if (eng::GameObject* g = m_objectToShow.get()) g->SetActive(false);
    m_objectToShow.reset();
    MainController::IntroduceNewMode(mode, false);
}

ENGINE_REGISTER(ModeIntroduction)
} // namespace game
