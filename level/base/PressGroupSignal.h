#pragma once
// The press plates' turn signal: a plate group moves on to its next plate when this is raised.
// It sits in the bases because a boss that waits for its hurt before the next plate shows
// raises it as well as the plates do.
#include "engine/event/Event.h"

namespace game {

struct PressGroupSignal {
    static eng::Event<>& Update();
    // Raises the signal for whoever listens (nothing happens without a plate group).
    static void Raise() { Update().Raise(); }
};

} // namespace game
