#pragma once
// The home's stand-in for a side view that has no content yet (the pet room): a panel naming the
// view with a way back, so every button that leads there leads somewhere.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

class HomeModeView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(HomeModeView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<HomeModeView>&) {}

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    // Opens the panel for `title`; `mode` is the mode whose view it stands for (Normal: the pet room).
    void Show(const std::string& title, PlayMode mode);
    void BackOnClick();

    bool shown() const;
    const std::string& title() const;

private:
    eng::Subscriptions m_subs;
    eng::Ref<eng::GameObject> m_panel;
    eng::Ref<eng::Text> m_title;
    PlayMode m_mode = PlayMode::Normal;
};

} // namespace game
