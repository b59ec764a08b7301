#pragma once
// Content tests of pickups a rewarded video pays: the video answers as the test says and records
// each placement it was asked for. A rewarded video reports twice, as some services do: what it
// pays must still pay once.
#include "play/hub/LevelServices.h"
#include "tests/support/game/ContentFixture.h"

#include <string>
#include <vector>

namespace test {

enum class Answer { Free, NoFill, NoReward, Rewarded };

class VideoTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        game::LevelAds::showVideoReward = [this](const std::string& placement, std::function<void()> reward) {
            placements.push_back(placement);
            if (answer == Answer::Rewarded) {
                reward();
                reward();
            }
        };
    }
    void TearDown() override {
        game::LevelAds::showVideoReward = nullptr;
        ContentTest::TearDown();
    }

    Answer answer = Answer::Free;
    std::vector<std::string> placements;
};

} // namespace test
