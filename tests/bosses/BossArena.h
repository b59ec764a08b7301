#pragma once
// A boss arena for the bosses' tests: flat ground between two walls, the shipped boss template
// placed in it, and a record of the camera effects and bosses' keys the fight raised.
#include "bosses/base/ObjectBoss.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

#include <string>
#include <vector>

namespace test {

class BossArena : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        level = eng::GameObject::Create("level");
        game::GameController::shakeCameraEvent.Add([this] { ++shakes; });
        game::GameController::zoomCameraEvent.Add([this](float ratio, float) { zooms.push_back(ratio); });
        game::GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { keys.push_back(k); });
        game::GameController::updateBossHpEvent.Add([this](int, int hp) { bossHp.push_back(hp); });
    }

    // Ground from -30 to 30 and walls whose inner faces are at -halfWidth and +halfWidth.
    void Arena(float halfWidth) {
        Ground();
        Box({-halfWidth - 1, 5}, {2, 12}, "wall", "left-wall");
        Box({halfWidth + 1, 5}, {2, 12}, "wall", "right-wall");
    }

    // The shipped boss template at `at`, under the level.
    template <typename T> T* PlaceBoss(const std::string& key, eng::Vec3 at) {
        eng::GameObject* go = Spawn(key, at, &level->transform());
        return go ? go->GetComponent<T>() : nullptr;
    }

    // The intro from the ball's first sight of the boss to the fight.
    template <typename T> bool Fight(eng::Ref<T>& boss, float within = 12) {
        game::GameController::BossAppear();
        return StepUntil(within, [&] { return !boss.get() || boss->started(); });
    }

    eng::GameObject* level = nullptr;
    int shakes = 0;
    std::vector<float> zooms;
    std::vector<std::string> keys;
    std::vector<int> bossHp;
};

} // namespace test
