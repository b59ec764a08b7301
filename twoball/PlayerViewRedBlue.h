#pragma once
// The view of one ball of the two-ball mode. Only what the in-game controls need lives here for
// now: the ball's colour, set in the level template, by which the switch button tells the two
// balls apart. Header-only because play/ looks the balls up and may not link this folder.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerViewRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlayerViewRedBlue)
    PlayerType playerType = PlayerType::Red;

    static void DeclareFields(eng::FieldSet<PlayerViewRedBlue>& f) { f.Field("playerType", &PlayerViewRedBlue::playerType); }
};

} // namespace game
