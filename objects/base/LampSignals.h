#pragma once
// What a level's lamps tell other content: a boss lamp's light has run its course and gone out.
#include "engine/event/Event.h"

namespace game {

struct LampSignals {
    static inline eng::Event<> spreadOutComplete;
};

} // namespace game
