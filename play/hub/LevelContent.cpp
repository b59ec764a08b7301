#include "play/hub/LevelContent.h"

#include "engine/scene/Scene.h"

namespace game {

// Out of line so each interface's type lives in this library only.
LevelBoss::~LevelBoss() = default;
ChoiceOffer::~ChoiceOffer() = default;
TwoBallPlayer::~TwoBallPlayer() = default;
MonsterCoins::~MonsterCoins() = default;
HealthMark::~HealthMark() = default;

bool LevelBoss::InLevel() { return eng::Scene::FindObjectOfType<LevelBoss>() != nullptr; }

} // namespace game
