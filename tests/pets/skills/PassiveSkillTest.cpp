// The skills a worn unique skin shows: which trail wins, the crown's and the ring's heights, the
// free life granted once per level, and the bonus coins the crown stands for.
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/platform/PrefStore.h"
#include "pets/base/PassiveSkillManager.h"
#include "tests/support/game/BallFixture.h"

using game::BoosterType;
using game::MainModel;
using game::PassiveSkillManager;

namespace {

// Preferences go to a memory backend and the static MainModel is reset before and after each test,
// so a life or coin flag granted in one can't show up in the next.
class PassiveSkillTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        MainModel::Reset();
        auto* cfg = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
        auto skin = [](const char* id, std::vector<BoosterType> skills) {
            game::UniqueSkin s;
            s.skinID = id;
            s.skill = std::move(skills);
            return s;
        };
        // 901 lists ice before fire, so a lookup that took the first trail it met would answer
        // ice. 161 has no entry here and stands for a skin the table doesn't know.
        cfg->uniqueSkinConfig.configs = {skin("901", {BoosterType::TrailIce, BoosterType::TrailFire}),
                                         skin("902", {BoosterType::BonusCoin, BoosterType::FreeLive}),
                                         skin("903", {BoosterType::FreeLive}), skin("904", {BoosterType::Magnet})};
        Ground();
        Ball({0, 0.5f}, true);
    }
    void TearDown() override {
        MainModel::Reset();
        eng::PrefStore::Close();
        BallTest::TearDown();
    }
    // SetupSkills takes no argument, so the skin has to be in MainModel before the call. A second
    // Wear reuses the manager on the ball, which makes it a skin change rather than a fresh start.
    PassiveSkillManager* Wear(const std::string& skin) {
        MainModel::m_currentSkin = skin;
        auto* m = ball->gameObject().GetComponent<PassiveSkillManager>();
        if (!m) m = ball->gameObject().AddComponent<PassiveSkillManager>();
        m->SetupSkills();
        return m;
    }
};

TEST_F(PassiveSkillTest, FireWinsOverIceAndASkinWithoutTrailSkillsHasNone) {
    EXPECT_EQ(PassiveSkillManager::TrailOf("901"), static_cast<int>(BoosterType::TrailFire));
    EXPECT_EQ(PassiveSkillManager::TrailOf("904"), -1);
    EXPECT_EQ(PassiveSkillManager::TrailOf("161"), -1);
}

TEST_F(PassiveSkillTest, TheCrownStandsHigherThanTheRingAndTheBonusCoinsAreSet) {
    PassiveSkillManager* m = Wear("902");
    EXPECT_FLOAT_EQ(m->baseYOffset(), PassiveSkillManager::kCrownHeight);
    EXPECT_TRUE(MainModel::hasBonusLevelCoin);
    EXPECT_EQ(MainModel::freeLiveIngame, 1) << "the crown's skin still grants its heart";
    // The ring's skin has no BonusCoin, so this set-up must lower the flag the crown's skin
    // raised.
    m = Wear("903");
    EXPECT_FLOAT_EQ(m->baseYOffset(), PassiveSkillManager::kRingHeight);
    EXPECT_FALSE(MainModel::hasBonusLevelCoin);
}

TEST_F(PassiveSkillTest, TheFreeLifeIsGrantedOncePerLevelIndex) {
    Wear("903");
    EXPECT_EQ(MainModel::freeLiveIngame, 1);
    // A skin change in the same level resets the free life and grants none again.
    Wear("902");
    // 902 lists FreeLive too, so the 0 means the level's grant is used up, not that the skin lacks
    // the skill.
    EXPECT_EQ(MainModel::freeLiveIngame, 0);
    MainModel::levelFreeLive = -1;  // what leaving the level does
    Wear("903");
    EXPECT_EQ(MainModel::freeLiveIngame, 1);
}

} // namespace
