#pragma once
// The view of one ball of the two-ball mode. Only what the in-game controls need lives here for
// now: the ball's colour, set in the level template, by which the switch button tells the two
// balls apart; the controls find the balls through the hub's two-ball interface.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "play/hub/LevelContent.h"

namespace game {

class PlayerViewRedBlue : public eng::Behaviour, public TwoBallPlayer {
public:
    ENGINE_COMPONENT(PlayerViewRedBlue, eng::Behaviour)
    PlayerType playerType = PlayerType::Red;

    static void DeclareFields(eng::FieldSet<PlayerViewRedBlue>& f) { f.Field("playerType", &PlayerViewRedBlue::playerType); }

    PlayerType ballColour() const override { return playerType; }
    eng::Transform& ballTransform() override { return transform(); }
};

} // namespace game
