#pragma once
// The side modes to choose from: each entry locked below its unlock level ("Unlock at level N", or
// "Coming soon..." for a mode not offered yet) and marked with a notice until the mode was opened
// once. The Ramadan and two-ball entries lead on; the rest are placeholders. The popup manager
// opens it from its template as the ModeSelection popup, in turn with every other popup.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace game {

struct ObjectModeDisplay {
    eng::Ref<eng::GameObject> modeDisplayTransform;  // a button with children "mask" (a text) and "notice"
    PlayMode playMode = PlayMode::Normal;
    int levelUnlock = 999;
};

class PopupModeSelection : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupModeSelection, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<PopupModeSelection>&) {}
    static constexpr int kComingSoonAbove = 900;

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }

    void Open();
    void RamadanOnClick();
    void RedBlueOnClick();
    void BackOnClick();

    bool shown() const;
    const std::vector<ObjectModeDisplay>& entries() const { return m_modeDisplays; }
    // The entry's state as shown.
    static bool Locked(const ObjectModeDisplay& d);
    static bool Noticed(const ObjectModeDisplay& d);
    static std::string MaskText(const ObjectModeDisplay& d);

private:
    void Build();
    void Refresh();

    eng::Subscriptions m_subs;
    eng::Ref<eng::GameObject> m_panel;
    std::vector<ObjectModeDisplay> m_modeDisplays;
    std::vector<PlayMode> m_playedModes;
};

} // namespace game
