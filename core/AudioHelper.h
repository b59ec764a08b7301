#pragma once
// A pooled audio player: one source that plays a clip flat or at a point of the level.
#include "engine/assets/Fields.h"

namespace game {

class AudioHelper : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AudioHelper)
};

} // namespace game
