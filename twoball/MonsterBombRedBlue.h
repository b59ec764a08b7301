#pragma once
// The blast a two-ball walking bomb leaves: it kills whichever ball it catches, unless that ball is Big.
#include "monsters/base/MonsterBomb.h"

namespace game {

class MonsterBombRedBlue : public MonsterBomb {
public:
    ENGINE_COMPONENT(MonsterBombRedBlue, MonsterBomb)
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
