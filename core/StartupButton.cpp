/*
 * Ties the button on its own object to a click that starts ConfigLoader's current world and level
 * in normal mode. Another action name or a missing ConfigLoader ends the click with a log line.
 */
#include "core/StartupButton.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/PlayGame.h"
#include "engine/base/Log.h"
#include "engine/ui/Selectable.h"

namespace game {


void StartupButton::Awake() {
    // Without a Button here nothing is connected.
    if (eng::Button* b = GetComponent<eng::Button>()) m_subs.Add(b->onClick, this, &StartupButton::Click);
}

void StartupButton::OnDestroy() { m_subs.Clear(); }

void StartupButton::Click() {
    if (m_action != "play") {
        eng::Log::Warning("StartupButton: no action '{}'", m_action);
        return;
    }
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl) {
        eng::Log::Error("StartupButton: no configuration to start a level from");
        return;
    }
    LevelStarts::PlayGame(cl->worldLevel(), cl->mapLevel(), PlayMode::Normal, nullptr, m_placement);
}

ENGINE_REGISTER(StartupButton)
} // namespace game
