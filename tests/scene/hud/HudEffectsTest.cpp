// The score board's clock and count-up, the monster coin burst and its floating texts, and the
// coin burst that flies to the counter.
#include "tests/play/hub/PlayFixture.h"

#include "engine/render/Shapes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/HudFlyIns.h"

#include <algorithm>

using game::GameController;

namespace {

class HudEffects : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartRun(1, 0);
    }

    game::ScoreUI* Board() {
        auto* go = eng::GameObject::Create("score");
        auto* board = go->AddComponent<game::ScoreUI>();
        // The board wants the object and not its text component, so the chain adds the text first
        // and then steps back to the object that holds it.
        board->m_textTime = &eng::GameObject::Create("time", &go->transform())->AddComponent<eng::Text>()->gameObject();
        return board;
    }

    // The floating-text template: inactive, with a world text.
    eng::GameObject* CoinText() {
        auto* tpl = eng::GameObject::Create("coin-text");
        tpl->AddComponent<game::CoinSingleEffect>();
        tpl->AddComponent<eng::TextRenderer>();
        tpl->SetActive(false);
        return tpl;
    }

    // Counts only copies that are active in the scene, which leaves out the inactive template.
    std::vector<std::string> LiveTexts() {
        std::vector<std::string> out;
        for (auto* e : eng::Scene::FindObjectsOfType<game::CoinSingleEffect>())
            if (e->gameObject().activeInHierarchy()) out.push_back(e->GetComponent<eng::TextRenderer>()->text());
        return out;
    }
};

// The remaining seconds live in leaderboardScore->times and the text is made from them: 300 gives
// 05:00 and 299 gives 04:59. After 3.01 s the count is 297, and five more seconds past StopTime
// change neither the number nor the text.
TEST_F(HudEffects, ClockCountsDownFromFiveMinutesAndStopsAtTheFinish) {
    auto* board = Board();
    Frames(1);
    board->Initialized(true);
    EXPECT_EQ(board->timeText, "05:00");
    Seconds(1.01f);
    EXPECT_EQ(board->timeText, "04:59");
    EXPECT_EQ(board->m_textTime->GetComponent<eng::Text>()->text(), "04:59");
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 299);
    Seconds(2);
    board->StopTime();
    Seconds(5);
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 297);
    EXPECT_EQ(board->timeText, "04:57");
}

// The clock goes on from the stored value, here 4, and does not reset it to five minutes.
TEST_F(HudEffects, ClockEndsAtZeroAndHoldsWhileHidden) {
    game::MainModel::leaderboardScore->times = 4;
    auto* board = Board();
    Frames(1);
    board->Initialized(true);
    // Halfway between two ticks, so frame rounding cannot move the expected 3 up or down.
    Seconds(1.5f);
    board->gameObject().SetActive(false);
    Seconds(5);
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 3);  // held while hidden
    board->gameObject().SetActive(true);
    // Far longer than the 3 s left: the count must stop at 0 and not go negative, and the clock
    // must report that it is no longer running.
    Seconds(10);
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 0);
    EXPECT_EQ(board->timeText, "00:00");
    EXPECT_FALSE(board->clockRunning());
}

// Initialized(false) leaves the time at 300 and the text empty, so nothing is counted for a board
// that is not shown.
TEST_F(HudEffects, HiddenBoardNeverRunsItsClock) {
    auto* board = Board();
    Frames(1);
    board->Initialized(false);
    Seconds(3);
    EXPECT_FALSE(board->m_init);
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 300);
    EXPECT_EQ(board->timeText, "");
}

// 100 monster coins are worth 500 points and one star another 500. The second update arrives while
// the first is still counting up; it must go on from the number on screen, without falling back to
// 0 or jumping to 500, and reach 1000 about 0.6 s later.
TEST_F(HudEffects, SecondScoreUpdateCountsOnFromTheValueShown) {
    auto* board = Board();
    Frames(1);
    GameController::UpdatePointMonster(100);  // 500
    Seconds(0.2f);
    int shown = board->m_currentScoreDisplay;
    EXPECT_GT(shown, 0);
    // Checks that the first count-up is still under way; otherwise the second update would have
    // nothing to interrupt.
    EXPECT_LT(shown, 500);
    GameController::UpdatePointStars(1);  // 1000
    Frames(1);
    EXPECT_GE(board->m_currentScoreDisplay, shown);
    Seconds(0.6f);
    EXPECT_EQ(board->m_currentScoreDisplay, 1000);
    EXPECT_EQ(board->scoreText, "1000");
}

// A burst is cut into shares of 20 coins, each with its own text, and a coin shows as 5 points. So
// 47 coins become 20 + 20 + 7, shown as +100, +100 and +35, and 21 coins become +100 and +5. The
// monster count takes the whole number at once, while the level's coins come in share by share.
TEST_F(HudEffects, MonsterBurstSplitsIntoTextsOfAHundred) {
    struct Case {
        int coins;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{20, {"+100"}}, {21, {"+100", "+5"}}, {3, {"+15"}}, {47, {"+100", "+100", "+35"}}};
    auto* tpl = CoinText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Both counters add up over bursts, so each case starts them from 0.
        info().levelCoin = 0;
        game::MainModel::leaderboardScore->monsters = 0;
        auto* burst = eng::GameObject::Create("burst")->AddComponent<game::CoinEffect>();
        burst->m_coinEffect = tpl;
        std::vector<std::string> seen;
        burst->Init(c.coins, nullptr);
        EXPECT_EQ(game::MainModel::leaderboardScore->monsters, c.coins);
        for (int i = 0; i < 10; ++i) {
            // A text stays visible over several polls, so it is noted only while fewer copies have
            // been noted than the case expects. For 47 coins +100 is taken twice and later
            // sightings of it are passed over.
            for (auto& t : LiveTexts())
                if (std::count(seen.begin(), seen.end(), t) < std::count(c.texts.begin(), c.texts.end(), t)) seen.push_back(t);
            Seconds(0.1f);
        }
        EXPECT_EQ(seen.size(), c.texts.size());
        // Every coin is credited within (texts - 1) x 0.2 s.
        EXPECT_EQ(info().levelCoin, c.coins);
        // A text lives a little over a second, so two more seconds see the last one gone.
        Seconds(2);
        EXPECT_TRUE(LiveTexts().empty());
    }
}

TEST_F(HudEffects, MonsterBurstOfFiftyPaysTwentyTwentyTenAFifthOfASecondApart) {
    info().levelCoin = 0;
    auto* burst = eng::GameObject::Create("burst")->AddComponent<game::CoinEffect>();
    burst->m_coinEffect = CoinText();
    // Init is called through the MonsterCoins base, so the call has to reach CoinEffect's version
    // by virtual dispatch.
    game::MonsterCoins* asMonsterSees = burst;
    asMonsterSees->Init(50, nullptr);
    EXPECT_EQ(info().levelCoin, 20);  // the first share at once
    Seconds(0.1f);
    EXPECT_EQ(info().levelCoin, 20);
    Seconds(0.2f);  // 0.3 s: the second at 0.2 s
    EXPECT_EQ(info().levelCoin, 40);
    Seconds(0.2f);  // 0.5 s: the last at 0.4 s
    EXPECT_EQ(info().levelCoin, 50);
    Seconds(1);
    EXPECT_EQ(info().levelCoin, 50);
}

// With 0 coins there is no share to pay and no text to wait for, so the burst removes itself
// within a frame. The Ref reads as null once its object is destroyed, where a raw pointer would
// dangle.
TEST_F(HudEffects, EmptyBurstDestroysItselfAndCreditsNothing) {
    auto* burst = eng::GameObject::Create("burst")->AddComponent<game::CoinEffect>();
    burst->m_coinEffect = CoinText();
    eng::Ref<eng::GameObject> ref = &burst->gameObject();
    burst->Init(0, nullptr);
    Frames(1);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(info().levelCoin, 0);
    EXPECT_EQ(game::MainModel::leaderboardScore->monsters, 0);
}

// The 7 coins are credited inside Init, before a frame passes, and shown as 7 x 5 = +35. The text
// rises one unit, from y = 3 to 4, in about half a second and is destroyed by 1.15 s.
TEST_F(HudEffects, FloatingTextCreditsAtOnceThenFadesAway) {
    auto* tpl = CoinText();
    // The template itself plays the text here instead of a copy, so it has to be switched on
    // first.
    tpl->SetActive(true);
    auto* text = tpl->GetComponent<game::CoinSingleEffect>();
    eng::Ref<eng::GameObject> ref = tpl;
    text->Init(7, {2, 3, 0}, nullptr);
    EXPECT_EQ(info().levelCoin, 7);
    EXPECT_EQ(tpl->GetComponent<eng::TextRenderer>()->text(), "+35");
    Seconds(0.55f);
    EXPECT_NEAR(tpl->transform().position().y, 4, 0.05f);
    Seconds(0.6f);
    EXPECT_FALSE(ref.get());
}

class CounterFlyIn : public HudEffects {};

// Each icon brings one coin when it lands, and there are at most ten icons. A value of 25
// therefore shows ten icons and credits 10, a value of 3 gives 3 of each, and 0 gives none.
TEST_F(CounterFlyIn, CreditsOneCoinPerIconAndAtMostTen) {
    struct Case {
        int value, icons;
    };
    for (Case c : {Case{25, 10}, Case{3, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        info().levelCoin = 0;
        auto* root = eng::GameObject::Create("content");
        auto* fly = root->AddComponent<game::HudFlyIns>();
        auto* avatarParent = eng::GameObject::Create("avatar-parent", &root->transform());
        fly->m_avatar = eng::GameObject::Create("avatar", &avatarParent->transform());
        // The icon template is a sibling of the avatar and is found by its name. It stays
        // inactive, which is how the count below tells it from its copies.
        auto* coinTpl = eng::GameObject::Create("item-coin", &avatarParent->transform());
        coinTpl->SetActive(false);
        fly->m_coinUI = eng::GameObject::Create("coin-ui", &root->transform());
        fly->m_coinUI->transform().setPosition({5, 5, 0});
        GameController::GetCoinIngame(c.value, eng::Vec3{0, 0, 0}, 0.3f);
        Frames(1);
        int icons = 0;
        for (int i = 0; i < avatarParent->transform().childCount(); ++i) {
            auto& g = avatarParent->transform().GetChild(i)->gameObject();
            if (g.name() == "item-coin" && g.activeSelf()) ++icons;
        }
        EXPECT_EQ(icons, c.icons);
        EXPECT_EQ(info().levelCoin, 0);  // credited on arrival, not at once
        Seconds(3);
        EXPECT_EQ(info().levelCoin, c.icons);
        EXPECT_EQ(fly->rainPlaying, 0);
        // Removed at once, so that this instance no longer listens when the next case raises the
        // same event.
        eng::DestroyImmediate(root);
    }
}

// Unlike the coin burst, this one is for show only: after two events and 3 s the level's coins are
// still 0. The started flag is set during the first event, without waiting for a frame.
TEST_F(CounterFlyIn, PortraitBurstShowsOncePerContentAndCreditsNothing) {
    auto* root = eng::GameObject::Create("content");
    auto* fly = root->AddComponent<game::HudFlyIns>();
    fly->m_avatar = eng::GameObject::Create("avatar", &root->transform());
    GameController::GetCoinAdsIngame(5, eng::Vec3{0, 0, 0});
    EXPECT_TRUE(fly->portraitBurstStarted);
    GameController::GetCoinAdsIngame(5, eng::Vec3{0, 0, 0});
    Seconds(3);
    EXPECT_EQ(info().levelCoin, 0);
}

// The slots lie at x = 0, 100 and 200, so valid indexes are 0 to 2. Both -1 and 3 return false,
// make no copy and never call back, which is why arrived is exactly 1 at the end.
TEST_F(CounterFlyIn, StarFliesToItsSlotAndSlotsOutsideTheAreaAreRefused) {
    auto* root = eng::GameObject::Create("content");
    auto* fly = root->AddComponent<game::HudFlyIns>();
    auto* point = eng::GameObject::Create("point", &root->transform());
    auto* points = eng::GameObject::Create("points", &point->transform());
    for (int i = 0; i < 3; ++i) eng::GameObject::Create("slot", &points->transform())->transform().setLocalPosition({100.0f * i, 0, 0});
    eng::GameObject::Create("point-temp", &point->transform())->SetActive(false);
    auto* parent = eng::GameObject::Create("point-temp-parent", &point->transform());
    // Shifts the flying star's parent 50 below the slots' parent. A flight that used the slot's
    // local position unchanged would land at y = -50 instead of 0.
    parent->transform().setLocalPosition({0, -50, 0});
    fly->m_pointObject = point;
    int arrived = 0;
    EXPECT_FALSE(fly->FlyStar(-1, {0, 0, 0}, 1, eng::Color::White(), [&] { ++arrived; }));
    EXPECT_FALSE(fly->FlyStar(3, {0, 0, 0}, 1, eng::Color::White(), [&] { ++arrived; }));
    EXPECT_EQ(parent->transform().childCount(), 0);
    // Declared before the callback that captures it by reference and filled after FlyStar returns.
    // That works because the landing comes in a later frame.
    eng::Ref<eng::GameObject> star;
    eng::Vec3 landed{};
    ASSERT_TRUE(fly->FlyStar(1, {0, 0, 0}, 1, eng::Color::White(), [&] {
        ++arrived;
        // The callback runs before the star is destroyed, so its final position can still be read
        // here.
        if (star.get()) landed = star->transform().position();
    }));
    ASSERT_EQ(parent->transform().childCount(), 1);
    star = &parent->transform().GetChild(0)->gameObject();
    EXPECT_EQ(star->transform().localScale().x, 2);
    Seconds(0.4f);
    ASSERT_TRUE(star.get());
    EXPECT_EQ(arrived, 0);
    Seconds(0.5f);
    EXPECT_FALSE(star.get());
    EXPECT_EQ(arrived, 1);
    // Lands on the slot itself, whatever the two parents' offsets.
    EXPECT_NEAR(landed.x, 100, 0.5f);
    EXPECT_NEAR(landed.y, 0, 0.5f);
}

// The key uses the one key-temp object itself, switched on for the flight, where a star is a fresh
// copy. It is still flying at 0.85 s and has arrived at x = 50 by 1 s with the group fully
// visible. By 1.6 s the flying key is hidden, and by 7.2 s the whole group has faded out.
TEST_F(CounterFlyIn, KeyFliesToItsSlotThenTheKeysFadeAway) {
    auto* root = eng::GameObject::Create("content");
    auto* fly = root->AddComponent<game::HudFlyIns>();
    auto* group = eng::GameObject::Create("treasure", &root->transform());
    auto* alpha = group->AddComponent<eng::CanvasGroup>();
    // The group starts invisible, so an alpha of 1 on arrival shows that the flight itself faded
    // it in.
    alpha->setAlpha(0);
    auto* keys = eng::GameObject::Create("keys", &group->transform());
    for (int i = 0; i < 3; ++i) eng::GameObject::Create("slot", &keys->transform())->transform().setLocalPosition({50.0f * i, 0, 0});
    auto* temp = eng::GameObject::Create("key-temp", &group->transform());
    temp->SetActive(false);
    fly->m_objectTreasureKeys = group;
    int arrived = 0;
    EXPECT_FALSE(fly->FlyKey(3, eng::Vec3{-3, -3, 0}, 1, [&] { ++arrived; }));
    ASSERT_TRUE(fly->FlyKey(1, eng::Vec3{-3, -3, 0}, 1, [&] { ++arrived; }));
    EXPECT_TRUE(temp->activeSelf());
    Seconds(0.85f);
    EXPECT_EQ(arrived, 0);
    Seconds(0.15f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(temp->transform().localPosition().x, 50, 0.5f);
    EXPECT_NEAR(alpha->alpha(), 1, 0.01f);
    Seconds(0.6f);
    EXPECT_FALSE(temp->activeSelf());
    Seconds(5.6f);
    EXPECT_NEAR(alpha->alpha(), 0, 0.01f);
}

} // namespace
