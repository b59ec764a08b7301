// Choice doors and potions, the NPCs, and the scripted props that stage a level.
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/render/Shapes.h"
#include "engine/time/Time.h"
#include "level/ObjectActivation.h"
#include "level/ObjectChooseableDoor.h"
#include "level/ObjectChooseablePotion.h"
#include "level/ObjectDummy.h"
#include "level/ObjectMagicTrail.h"
#include "level/ObjectNPCChat.h"
#include "level/ObjectNPCDummy.h"
#include "level/ObjectNPCQuestGiver.h"
#include "level/ObjectNPCSaler.h"
#include "level/ObjectNPCWitch.h"
#include "level/ObjectTrackingIngame.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// ---- choices

class Choices : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Each offer and each withdrawal adds one entry to offers, so a test can compare sizes
        // before and after a move to prove that nothing was raised.
        GameController::activateChoosing.Add([this](bool on, ChoiceOffer* target) { offers.push_back({on, target}); });
    }
    // Returns a reference that can be tested after the door is gone. The group flag is set before
    // the door's first frame; a door with group false stays open when another one is chosen.
    eng::Ref<ObjectChooseableDoor> Door(float x, bool group = true) {
        auto* d = Spawn("level/choice-door", {x, 0, 0})->GetComponent<ObjectChooseableDoor>();
        d->m_group = group;
        return d;
    }
    struct Offer {
        bool on;
        ChoiceOffer* target;
    };
    std::vector<Offer> offers;
};

TEST_F(Choices, ChoosingOneDoorSwallowsTheBallAndClosesTheRestOfItsGroup) {
    auto chosen = Door(0), other = Door(6), loner = Door(12, false);
    EXPECT_EQ(chosen->transform().localScale().x, 0) << "a door grows into view when shown";
    auto* ball = FloatingBall({-6, 1});
    // A frame is 1/60 s, so this waits about 1.7 s, long enough for the doors to grow and to pass
    // from opening to "open_loop".
    Frames(100);
    EXPECT_EQ(chosen->animation(), "open_loop");
    MoveBall({0, 1});
    Frames(2);
    ASSERT_FALSE(offers.empty());
    EXPECT_TRUE(offers.back().on);
    EXPECT_EQ(offers.back().target, chosen.get());
    EXPECT_EQ(MainModel::currentChoice.get(), chosen.get());

    // Both waits below are measured from this one moment, just before the choice: the teleport
    // shows at 0.6 s and the chosen door closes at 1.6 s. The tolerance of 0.04 s is a little over
    // two frames.
    const double t0 = eng::Time::time();
    GameController::MakeChoice(chosen.get());
    EXPECT_TRUE(chosen->choosen);
    EXPECT_FALSE(MainModel::currentChoice.get());
    // No frame has run since the choice, so the other door starts to close, and the ball is made
    // kinematic, inside MakeChoice itself.
    EXPECT_EQ(other->animation(), "close");
    EXPECT_EQ(loner->animation(), "open_loop");
    EXPECT_TRUE(ball->playerRigidbody->isKinematic());
    // Half a second, which still ends before the teleport at 0.6 s.
    Frames(30);
    EXPECT_FALSE(other->activeRange->enabled()) << "a door closed by the group can no longer be entered";
    EXPECT_FALSE(other->choosen);
    ASSERT_TRUE(StepUntil(1, [&] { return chosen->m_teleport->activeSelf(); }));
    EXPECT_NEAR(eng::Time::time() - t0, 0.6, 0.04);
    // The ball is held only until the teleport shows; by then it is under physics again, while the
    // chosen door is still open.
    EXPECT_FALSE(ball->playerRigidbody->isKinematic());
    ASSERT_TRUE(StepUntil(2, [&] { return chosen->animation() == "close"; }));
    EXPECT_NEAR(eng::Time::time() - t0, 1.6, 0.04);

    // The loner still offers itself.
    MoveBall({12, 1});
    Frames(2);
    EXPECT_EQ(MainModel::currentChoice.get(), loner.get());
}

TEST_F(Choices, TheLastEnteredIsOfferedAndOnlyItsLeavingWithdrawsTheOffer) {
    // The doors stand 1.2 apart so that their ranges overlap. The ball is then in a alone at -0.5,
    // in both at 0.7, in b alone at 2.2 and in neither at 8.
    auto a = Door(0), b = Door(1.2f);
    Frames(70);
    FloatingBall({-0.5f, 1});
    Frames(2);
    EXPECT_EQ(MainModel::currentChoice.get(), a.get());
    MoveBall({0.7f, 1});
    Frames(2);
    EXPECT_EQ(MainModel::currentChoice.get(), b.get());
    const auto shown = offers.size();
    MoveBall({2.2f, 1});  // out of a, still in b
    Frames(2);
    // Leaving a raises nothing, because b took over the offer when it was entered. A withdrawal
    // here would take away a choice the ball can still make.
    EXPECT_EQ(offers.size(), shown);
    MoveBall({8, 1});
    Frames(2);
    // Leaving b, the door on offer, adds exactly one entry, with on set to false, and clears
    // currentChoice.
    ASSERT_EQ(offers.size(), shown + 1);
    EXPECT_FALSE(offers.back().on);
    EXPECT_FALSE(MainModel::currentChoice.get());
    GameController::MakeChoice(nullptr);  // a press with nothing offered
    EXPECT_FALSE(a->choosen || b->choosen);
}

TEST_F(Choices, CoinPotionPaysLevelAndScoreCoinsWithItsLabelAndClosesNoDoor) {
    auto door = Door(6);
    auto* go = Spawn("level/choice-potion", {0, 0, 0});
    eng::Ref<ObjectChooseablePotion> potion = go->GetComponent<ObjectChooseablePotion>();
    // The label is held by its own reference, taken before the choice, because the potion is gone
    // one frame later and the label has to outlive it.
    eng::Ref<eng::GameObject> label = potion->m_textCointEffect.get();
    FloatingBall({0, 1});
    Frames(100);
    GameController::MakeChoice(potion.get());
    // The hub gets a single payment of 4 while the label reads "+20", so the two figures must not
    // be taken for the same amount.
    EXPECT_EQ(hub.coins, std::vector<int>{4});
    Frames(1);
    EXPECT_FALSE(potion.get());
    ASSERT_TRUE(label.get());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponentInChildren<eng::TextRenderer>()->text(), "+20");
    // The door would join its group's closing if a door were chosen; choosing a potion leaves it
    // open.
    EXPECT_EQ(door->animation(), "open_loop");
    Frames(70);
    EXPECT_FALSE(label.get()) << "the label fades and goes";
}

TEST_F(Choices, DamagePotionTakesHealthThroughTheUsualRules) {
    auto* go = Spawn("level/choice-potion", {0, 0, 0});
    auto* potion = go->GetComponent<ObjectChooseablePotion>();
    potion->m_type = ObjectChooseablePotion::PotionType::Damage;
    potion->m_value = 2;
    FloatingBall({0, 1});
    Frames(40);
    GameController::MakeChoice(potion);
    // The potion's value of 2 arrives as a single entry of 1, so the value is not simply handed on
    // as the health figure.
    EXPECT_EQ(hub.health, std::vector<int>{1});
}

// ---- NPCs

class Npcs : public test::ContentTest {};

TEST_F(Npcs, ChatShowsEachBubbleForItsDurationOnceOnly) {
    auto* go = Spawn("level/npc-chat", {0, 0, 0});
    eng::Ref<ObjectNPCChat> npc = go->GetComponent<ObjectNPCChat>();
    ASSERT_EQ(npc->chatBubbles.size(), 3u);
    // Writes one digit per bubble, 1 for active. "010" means that the second is shown and the
    // others are not, so one comparison also proves that bubbles never overlap at that moment.
    auto shown = [&] {
        std::string s;
        for (auto& b : npc->chatBubbles) s += b->activeSelf() ? '1' : '0';
        return s;
    };
    Frames(2);
    EXPECT_EQ(shown(), "000");
    FloatingBall({0, 1});
    Frames(2);
    const double t0 = eng::Time::time();
    EXPECT_EQ(shown(), "100");
    // 45 frames are 0.75 s, well inside the first bubble's 2 s.
    Frames(45);
    EXPECT_LT(npc->chatBubbles[0]->transform().localScale().x, 1) << "still growing at 0.75 s";
    ASSERT_TRUE(StepUntil(3, [&] { return shown() == "010"; }));
    EXPECT_NEAR(eng::Time::time() - t0, 2, 0.05);
    // This wait runs through the second and third bubbles together: the first ends at 2 s and the
    // last at 6 s, which leaves 4 s for the two.
    ASSERT_TRUE(StepUntil(5, [&] { return shown() == "000"; }));
    EXPECT_NEAR(eng::Time::time() - t0, 6, 0.05);
    // The ball has to leave and come back to count as a new visit, with two frames after each move
    // for the contact to be noticed.
    MoveBall({10, 1});
    Frames(2);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_EQ(shown(), "000") << "a chatting NPC talks once";
}

TEST_F(Npcs, DummyNeverCutsItsFunnyAnimationShort) {
    auto* npc = Spawn("level/npc-dummy", {0, 0, 0})->GetComponent<ObjectNPCDummy>();
    Frames(2);
    EXPECT_EQ(npc->animation(), "idle");
    npc->PlayFunnyAnim();
    // The name is read back instead of being fixed here, so the test needs only that it is not
    // "idle".
    const std::string funny = npc->animation();
    EXPECT_NE(funny, "idle");
    Frames(10);
    // Ten frames in, the animation is still running; a second call must leave it in place, and
    // "idle" must then return without help.
    npc->PlayFunnyAnim();
    EXPECT_EQ(npc->animation(), funny);
    ASSERT_TRUE(StepUntil(2, [&] { return npc->animation() == "idle"; }));
}

TEST_F(Npcs, SalesmanOpensTheStoreAndEverySalesmanLeavesWhenItCloses) {
    std::vector<PopupType> opened;
    // The callback writes to a local list, so it is registered under that list's address and
    // removed by it at the end, before the list goes out of scope.
    MainController::openPopupEvent.Add(&opened, [&](PopupType t, bool) { opened.push_back(t); });
    // References, not plain pointers, because both salesmen are destroyed before the last checks.
    eng::Ref<ObjectNPCSaler> met = Spawn("level/npc-saler", {0, 0, 0})->GetComponent<ObjectNPCSaler>();
    eng::Ref<ObjectNPCSaler> unmet = Spawn("level/npc-saler", {30, 0, 0})->GetComponent<ObjectNPCSaler>();
    Frames(2);
    FloatingBall({0, 1});
    Frames(2);
    EXPECT_TRUE(met->isActived);
    EXPECT_TRUE(opened.empty());
    // The store opens a short while after the meeting, not at the touch: nothing is open after 2
    // frames, and it is open after 15 more.
    Frames(15);
    EXPECT_EQ(opened, std::vector<PopupType>{PopupType::BoosterStore});
    // Closing any other popup must not send a salesman away; only the store's closing does.
    MainController::ClosePopup(PopupType::Pause);
    Frames(2);
    EXPECT_FALSE(met->leaving());
    MainController::ClosePopup(PopupType::BoosterStore);
    // Checked without a frame in between: the closing event itself starts the leaving, also for
    // the salesman the ball never met.
    EXPECT_TRUE(met->leaving() && unmet->leaving());
    // Four hops of 0.5 s take 2 s, or 120 frames. At 100 frames the salesman must still be there,
    // and at 130 both must be gone.
    Frames(100);
    EXPECT_TRUE(met.get()) << "four hops of half a second";
    Frames(30);
    EXPECT_FALSE(met.get());
    EXPECT_FALSE(unmet.get());
    EXPECT_EQ(opened.size(), 1u);
    MainController::openPopupEvent.RemoveOwner(&opened);
}

TEST_F(Npcs, WitchRevealsHerChoicesOnTheFirstVisit) {
    auto* witch = Spawn("level/npc-witch", {0, 0, 0})->GetComponent<ObjectNPCWitch>();
    auto* d1 = Spawn("level/choice-door", {10, 0, 0});
    auto* d2 = Spawn("level/choice-door", {14, 0, 0});
    auto* p = Spawn("level/choice-potion", {18, 0, 0});
    // Hidden first, so that being active later can only come from the witch. Doors and potion go
    // into one list through their shared ObjectChooseable type.
    for (auto* go : {d1, d2, p}) {
        go->SetActive(false);
        witch->m_chooseableObjects.emplace_back(go->GetComponent<ObjectChooseable>());
    }
    FloatingBall({0, 1});
    Frames(2);
    EXPECT_TRUE(d1->activeSelf() && d2->activeSelf() && p->activeSelf());
    EXPECT_LT(d1->transform().localScale().x, 0.1f) << "a revealed door grows in";
    Frames(70);
    // Hiding one door by hand makes a second reveal visible: if the next visit revealed again,
    // this door would be active.
    d2->SetActive(false);
    MoveBall({-10, 1});
    Frames(2);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_FALSE(d2->activeSelf()) << "later visits reveal nothing";
}

TEST_F(Npcs, QuestTakerPaysOnlyOnceTheQuestIsComplete) {
    auto* log = eng::GameObject::Create("quests")->AddComponent<QuestList>();
    auto* npc = Spawn("level/npc-quest", {0, 0, 0})->GetComponent<ObjectNPCQuestGiver>();
    // Turns the same NPC from giving the quest to taking it back.
    npc->isGiver = false;
    Quest* quest = npc->quest.get();
    FloatingBall({0, 1});
    Frames(2);
    EXPECT_TRUE(hub.coins.empty());
    // A visit without the quest must not use up the NPC. If isActived were set here, the later
    // visit with the completed quest could go unpaid.
    EXPECT_FALSE(npc->isActived);
    log->AddQuest(quest);
    ASSERT_TRUE(log->IsQuestCompleted(quest)) << "a quest without objectives is complete";
    MoveBall({10, 1});
    Frames(2);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_EQ(hub.coins, std::vector<int>{5});
    // A third visit, with the quest still complete, must not pay a second time.
    MoveBall({10, 1});
    Frames(2);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_EQ(hub.coins.size(), 1u);
}

// ---- scripted props

class Props : public test::ContentTest {};

TEST_F(Props, ContinuousActivatorRevealsOnItsTrueKeyOneEveryInterval) {
    eng::InstantiateOptions opt;
    opt.inactive = true;  // filled in as a level's template would be, before its creation
    auto* go = eng::Templates::Instantiate("level/activation", opt);
    auto* act = go->GetComponent<ObjectActivation>();
    act->m_key = "show";
    std::vector<eng::GameObject*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(eng::GameObject::Create("item" + std::to_string(i)));
        act->m_objects.emplace_back(items.back());
    }
    // The items are hidden by the activation itself, as the next check runs before any frame. The
    // key and the list must therefore be filled in by now.
    go->SetActive(true);
    EXPECT_FALSE(items[0]->activeSelf());
    // The right key with a false state must reveal nothing; the two frames would show a late
    // reveal.
    GameController::DoTrigger("show", false, nullptr);
    Frames(2);
    EXPECT_FALSE(items[0]->activeSelf());
    GameController::DoTrigger("show", true, nullptr);
    const double t0 = eng::Time::time();
    EXPECT_TRUE(items[0]->activeSelf());
    // The first item appears inside the DoTrigger call, so items[4] is four intervals later: 4 x
    // 0.05 s = 0.2 s.
    ASSERT_TRUE(StepUntil(1, [&] { return items[4]->activeSelf(); }));
    EXPECT_NEAR(eng::Time::time() - t0, 0.2, 0.02);
}

TEST_F(Props, PlaceholderLeavesItsReplacementUnlessTheLevelIsLeft) {
    auto* a = Spawn("level/dummy", {3, 1, 0});
    auto* b = Spawn("level/dummy", {6, 1, 0});
    for (auto* go : {a, b}) go->GetComponent<ObjectDummy>()->dummyObject = {"level/tracking"};
    // Counts the replacements in the scene, since the placeholder that made one is gone by then.
    auto left = [] { return eng::Scene::FindObjectsOfType<ObjectTrackingIngame>(); };
    Frames(1);
    eng::Destroy(a);
    Frames(1);
    ASSERT_EQ(left().size(), 1u);
    EXPECT_EQ(left()[0]->transform().position(), (eng::Vec3{3, 1, 0}));
    // Quitting comes before the destruction, so b goes as part of leaving the level and adds no
    // replacement: the count stays at the 1 left by a.
    GameController::Quit(QuitGameReason::Restart, false);
    eng::Destroy(b);
    Frames(1);
    EXPECT_EQ(left().size(), 1u);
}

TEST_F(Props, TrailStretchesBetweenItsEndsAndGoesWithThem) {
    auto* start = eng::GameObject::Create("start");
    auto* end = eng::GameObject::Create("end");
    end->transform().setPosition({0, 3, 0});
    auto* go = Spawn("level/magic-trail", {5, 5, 0});
    eng::Ref<ObjectMagicTrail> trail = go->GetComponent<ObjectMagicTrail>();
    trail->m_start = start;
    trail->m_end = end;
    // Turning to 90 degrees at 700 degrees a second takes about 8 frames, so after 20 the trail
    // has settled.
    Frames(20);
    EXPECT_NEAR(trail->transform().localScale().x, 5, 1e-4);
    EXPECT_NEAR(trail->transform().rotation(), 90, 1e-3);
    // The end now lies at 180 degrees from the start. One frame allows 700 / 60, about 11.7
    // degrees, so the trail reaches only about 101.7.
    end->transform().setPosition({-3, 0, 0});
    Frames(1);
    EXPECT_NEAR(trail->transform().rotation(), 90 + 700.0f / 60, 0.01) << "turns at most 700 degrees a second";
    // Losing one end is enough to remove the trail; start is still alive here.
    eng::Destroy(end);
    Frames(2);
    EXPECT_FALSE(trail.get());
}

} // namespace
