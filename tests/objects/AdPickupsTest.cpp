// The pickups a rewarded video pays, against every answer of the video, and the offer area.
#include "objects/ObjectAdsPath.h"
#include "objects/ObjectAreaItemAds.h"
#include "objects/base/ObjectDezEzur.h"
#include "tests/objects/VideoFixture.h"

using namespace game;

namespace {

using test::Answer;

// Puts ad pickups and the offer area in front of player-tagged shapes or a ball, then reads the
// outcome from GameController events and MainModel counters. A test sets the inherited answer
// before the touch and reads the inherited placements afterwards to see which videos were asked
// for. SetUp subscribes after the base fixture is up, and TearDown clears the subscriptions before
// the base goes down, because the handlers capture the fixture. Events and counters are shared by
// the cases of a loop, so the table tests reset or destroy what one case leaves behind.
class AdPickups : public test::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        subs.Add(GameController::updateHeartEvent, [this](int, OptVec3) { ++hearts; });
        subs.Add(GameController::activeMagnetEvent, [this] { ++magnets; });
        subs.Add(GameController::triggerEvent, [this](std::string key, bool, eng::GameObject*) { keys.push_back(key); });
    }
    void TearDown() override {
        subs.Clear();
        VideoTest::TearDown();
    }

    std::vector<std::string> keys;
    int hearts = 0, magnets = 0;
    // Also holds handlers added inside a test body, some of which capture locals by reference, so
    // it must be cleared before another test raises the events.
    eng::Subscriptions subs;
};

struct AdCase {
    const char* tpl;
    ObjectAdsPath::Type kind;
    // Copied to m_quantity. A coin quantity of 3 shows "+15", five per coin, yet adds 3 to
    // levelCoin.
    int quantity;
    const char* placement;
    const char* label;
};

// Five kinds against four answers give 20 cases. Each one checks all the possible payments, so a
// kind that also paid another kind's reward would fail.
TEST_F(AdPickups, EachKindPaysOnceOnlyWhenFreeOrRewardedAndEarnsATokenOnlyWhenNotFree) {
    using T = ObjectAdsPath::Type;
    const AdCase kinds[] = {
        {"collect/ads-pickup", T::Heart, 2, "WATCH_AD_INGAME_LIVE", "+2"},
        {"collect/ads-pickup", T::Coin, 3, "WATCH_AD_INGAME_COIN", "+15"},
        {"collect/ads-pickup", T::Magnet, 1, "WATCH_AD_INGAME_MAGNET", ""},
        {"collect/ads-pickup", T::DezEzur, 1, "WATCH_AD_INGAME_X4_SIZE", ""},
        {"collect/ads-path-pickup", T::None, 1, "WATCH_AD_INGAME_OBJECT_ADS_PATH", ""},
    };
    for (const AdCase& k : kinds) {
        for (Answer a : {Answer::Free, Answer::NoFill, Answer::NoReward, Answer::Rewarded}) {
            SCOPED_TRACE(std::string(k.placement) + " answer " + std::to_string(static_cast<int>(a)));
            answer = a;
            placements.clear();
            keys.clear();
            hearts = magnets = 0;
            MainModel::gameInfo->levelCoin = 0;
            MainModel::totalAdsToken = 0;
            auto* go = Spawn(k.tpl, {0, 2, 0});
            // The reference can be asked whether the object still exists, which the raw pointer
            // cannot tell once the pickup has been destroyed.
            eng::Ref<eng::GameObject> alive(go);  // a paying pickup is gone by the checks below
            auto* ad = go->GetComponent<ObjectAdsPath>();
            // The row's values go in before the first frame runs, so the label and icon checked
            // after four frames belong to this row.
            ad->m_spriteType = k.kind;
            ad->m_quantity = k.quantity;
            // Free is a property of the pickup and not a reply of the video, which is why no
            // placement is expected for it.
            ad->m_isFree = a == Answer::Free;
            ad->m_keyTrigger = k.kind == T::None ? "ad-gate" : "";
            Frames(4);
            EXPECT_EQ(ad->m_text.get()->text(), k.label);
            EXPECT_EQ(ad->m_iconAds.get()->activeSelf(), a != Answer::Free);
            auto* ball = PlayerShape({0, 2});
            Frames(2);
            const bool pays = a == Answer::Free || a == Answer::Rewarded;
            // Comparing the whole list also catches a second request for the same touch.
            EXPECT_EQ(placements, a == Answer::Free ? std::vector<std::string>{} : std::vector<std::string>{k.placement});
            EXPECT_EQ(MainModel::totalAdsToken, a == Answer::Rewarded ? 1 : 0);
            // This counts events, not hearts: a quantity of 2 still raises one event.
            EXPECT_EQ(hearts, pays && k.kind == T::Heart ? 1 : 0);
            EXPECT_EQ(magnets, pays && k.kind == T::Magnet ? 1 : 0);
            EXPECT_EQ(MainModel::gameInfo->levelCoin, pays && k.kind == T::Coin ? 3 : 0);
            EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectDezEzur>().size(), pays && k.kind == T::DezEzur ? 1u : 0u);
            EXPECT_EQ(keys, pays && k.kind == T::None ? std::vector<std::string>{"ad-gate"} : std::vector<std::string>{});
            // Destruction may be only marked at this point, so either a vanished object or a
            // marked one counts as gone.
            EXPECT_EQ(!alive.get() || alive->destroyMarked(), pays);
            if (!pays && alive.get()) {
                EXPECT_FALSE(ad->paid());  // still there to be touched again
            }
            eng::Destroy(ball);
            if (alive.get() && !alive->destroyMarked()) eng::Destroy(alive.get());
            // A DezEzur left by a paying case would be counted in the next one, since the check
            // searches the whole scene.
            for (auto* d : eng::Scene::FindObjectsOfType<ObjectDezEzur>()) eng::Destroy(&d->gameObject());
            Frames(1);
        }
    }
}

// The touched zone lies at x = -3, away from the pickup, so the shape starts the run without
// collecting it.
TEST_F(AdPickups, PathPickupRunsOnePointPerEntryAndASecondEntryMidRunSkipsNothing) {
    auto* ad = Spawn("collect/ads-path-pickup", {0, 2, 0})->GetComponent<ObjectAdsPath>();
    ad->m_path = {{4, 2, 0}, {8, 2, 0}};
    auto* area = Zone({-3, 0}, {1, 1});
    area->AddComponent<ObjectAdsPathChild>()->m_parent = ad;
    Frames(2);
    auto* ball = PlayerShape({-3, 0});
    Frames(2);
    eng::Destroy(ball);
    Seconds(0.5f);
    ball = PlayerShape({-3, 0});  // a second entry during the run
    Frames(2);
    Seconds(1.2f);
    // About 1.7 seconds have passed since the first entry. Had the second one counted, the index
    // would be 2 and the pickup would be heading for x = 8.
    EXPECT_NEAR(ad->transform().position().x, 4, 1e-3);
    EXPECT_EQ(ad->m_pointIndex, 1);
    eng::Destroy(ball);
    Frames(2);
    // Entering after the first run has ended is what moves it on to the second point.
    PlayerShape({-3, 0});
    Seconds(1.8f);
    EXPECT_NEAR(ad->transform().position().x, 8, 1e-3);
    EXPECT_EQ(ad->m_pointIndex, 2);
}

TEST_F(AdPickups, OfferAreaWaitsForWhateverItsLayersLetInAndOpensOnce) {
    std::vector<float> offers;
    subs.Add(GameController::showBoardUIDezEzurObjectEvent, [&](float d, std::string, std::string, bool) { offers.push_back(d); });
    auto* area = Spawn("collect/ads-area", {0, 0, 0})->GetComponent<ObjectAreaItemAds>();
    // The area is still read after it has opened, so it has to outlive the opening for the second
    // visit to mean anything.
    area->m_isDestroy = false;
    // Not the ball: it starts the wait all the same, and its leaving cancels it.
    auto* stranger = PlayerShape({0, 0}, "monster");
    Frames(2);
    EXPECT_TRUE(area->m_isWait);
    eng::Destroy(stranger);
    Frames(2);
    EXPECT_FALSE(area->m_isWait);
    // Longer than the 3.3 seconds that are enough for the ball below, so a wait that was still
    // running would show up here.
    Seconds(3.5f);
    EXPECT_TRUE(offers.empty()) << "a cancelled wait opened the area";
    auto* ball = FloatingBall({0, 0});
    Seconds(1);
    EXPECT_TRUE(area->m_isWait);
    Seconds(2.3f);
    EXPECT_TRUE(area->m_opened);
    EXPECT_EQ(offers, (std::vector<float>{10}));
    // Leaving and coming back for 4 seconds would complete another wait if the area could open
    // again.
    MoveBall({10, 0});
    Frames(2);
    MoveBall({0, 0});
    Seconds(4);
    EXPECT_EQ(offers.size(), 1u);
    (void)ball;
}

// Records the two-ball view's message.
class DezEzurAdsHits : public eng::Behaviour {
public:
    int hits = 0;
    void HitDezEzurAds() { ++hits; }
    // The table is a function static, so it is built once and the returned pointer stays valid for
    // every instance.
    const eng::MessageTable* Messages() const override {
        static const eng::MessageTable t = eng::MessageTable::Of<DezEzurAdsHits>({{"HitDezEzurAds", &DezEzurAdsHits::HitDezEzurAds}});
        return &t;
    }
};

// In the two-ball mode the plain ad pickup tells the ball that touched it, free or not and
// whatever the video answers; in other modes, and on the path form, it says nothing.
TEST_F(AdPickups, PlainPickupMarksTheBallThatTouchedItInTheTwoBallMode) {
    struct Case {
        const char* tpl;
        PlayMode mode;
        Answer answer;
        int hits;
    } cases[] = {
        {"collect/ads-pickup", PlayMode::RedBlue, Answer::Free, 1},
        {"collect/ads-pickup", PlayMode::RedBlue, Answer::NoFill, 1},
        {"collect/ads-pickup", PlayMode::RedBlue, Answer::Rewarded, 1},
        {"collect/ads-pickup", PlayMode::Normal, Answer::Free, 0},
        {"collect/ads-path-pickup", PlayMode::RedBlue, Answer::Free, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tpl) + " mode " + std::to_string(static_cast<int>(c.mode)) + " answer " +
                     std::to_string(static_cast<int>(c.answer)));
        MainModel::gameInfo->playMode = c.mode;
        answer = c.answer;
        auto* go = Spawn(c.tpl, {0, 2, 0});
        eng::Ref<eng::GameObject> alive(go);
        auto* ad = go->GetComponent<ObjectAdsPath>();
        ad->m_spriteType = ObjectAdsPath::Type::Heart;
        ad->m_isFree = c.answer == Answer::Free;
        Frames(4);
        auto* ball = PlayerShape({0, 2});
        // Added before the next frame runs, so the receiver is already on the shape when the touch
        // is handled.
        auto* seen = ball->AddComponent<DezEzurAdsHits>();
        Frames(2);
        EXPECT_EQ(seen->hits, c.hits);
        eng::Destroy(ball);
        if (alive.get() && !alive->destroyMarked()) eng::Destroy(alive.get());
        Frames(1);
    }
}

} // namespace
