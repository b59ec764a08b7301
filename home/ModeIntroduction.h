#pragma once
// The introduction of a newly unlocked play mode: over a darkened screen the mode's icon flies in,
// rests, then flies into the button the mode is reached through, shrinking away, and the hint hand
// points at that button. Modes unlocked together are introduced one after another.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace game {

class ModeIntroduction : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ModeIntroduction, eng::Behaviour)
    eng::Ref<eng::GameObject> m_panel;  // its image is the dark mask, its children the icons
    eng::Ref<eng::GameObject> m_ramadan, m_redBlue, m_run, m_fly;
    eng::Ref<eng::GameObject> m_buttonModeSelection, m_buttonMegaSelection;
    eng::Vec2 m_iconStartPos{0, -700};
    float m_moveInTime = 2, m_moveOutTime = 2, m_idleTime = 2;
    static void DeclareFields(eng::FieldSet<ModeIntroduction>& f);

    void Start() override;
    void OnDestroy() override;
    void OnActive(PlayMode mode, bool toShow);

    bool showing() const { return m_showing; }
    const std::vector<PlayMode>& waiting() const { return m_toShowModes; }
    eng::GameObject* iconShown() const { return m_objectToShow.get(); }
    float maskAlpha() const;

private:
    void Begin(PlayMode mode);
    void Finish(PlayMode mode);
    eng::GameObject* IconOf(PlayMode mode) const;
    eng::GameObject* TargetOf(PlayMode mode) const;
    void ResetIcons();

    std::vector<PlayMode> m_toShowModes;
    bool m_showing = false;
    eng::Ref<eng::GameObject> m_objectToShow;
    eng::Ref<eng::Image> m_mask;
    eng::RoutineHandle m_end;
    eng::Subscriptions m_subs;
};

} // namespace game
