#pragma once
// What the hub and the ball ask of the level's content. The shared bases the content derives from
// implement these, and the hub finds them on the scene (or is handed them by an event), so the
// hub and the ball never include a class of the layers above them.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <string>

namespace game {

// A boss of the level: a level with a boss and no stars scores three points for beating it.
class LevelBoss {
public:
    virtual ~LevelBoss();

    // Whether the level in play holds a boss (an active one).
    static bool InLevel();
};

// An object offered as a choice: the ball's make-choice button shows its icon and hands it back
// to the hub when pressed. A behaviour, so the button can keep a checked handle to it.
class ChoiceOffer : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(ChoiceOffer, eng::Behaviour)
    ~ChoiceOffer() override;
    // The picture of the make-choice button; empty for none.
    virtual const std::string& choiceIcon() const = 0;
};

// The coin burst a killed monster leaves behind: the HUD's effect is one, the monsters hold it as
// a child and pay their coins through it.
class MonsterCoins : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(MonsterCoins, eng::Behaviour)
    ~MonsterCoins() override;
    // Pays `coins` (none at 0 or below) after moving under `parent`, so it outlives the monster.
    virtual void Init(int coins, eng::Transform* parent) = 0;
};

// The floating lose-health mark a monster shows where it took a health from the ball.
class HealthMark : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(HealthMark, eng::Behaviour)
    ~HealthMark() override;
    // Shows the mark at `position` under `parent`; marks of other kinds ignore it.
    virtual void Init(eng::Vec3 position, eng::Transform* parent) {
        (void)position;
        (void)parent;
    }
};

// One ball of the two-ball mode: the switch button tells the two balls apart by their colour.
class TwoBallPlayer {
public:
    virtual ~TwoBallPlayer();
    virtual PlayerType ballColour() const = 0;
    virtual eng::Transform& ballTransform() = 0;
    // Whether the ball can be handed control now (not dead, not walking into its home).
    virtual bool canTakeControl() const { return true; }
};

} // namespace game
