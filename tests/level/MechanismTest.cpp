// Keys and locks, the lever switch, the scaling platform's timeline and the rotator's turns.
#include "core/MainModel.h"
#include "level/ObjectKey.h"
#include "level/ObjectPlatformScaleUpDown.h"
#include "level/ObjectRotate.h"
#include "level/ObjectSwitch.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Runs the mechanism components inside a stepped scene and checks both their own fields and the
// triggers recorded in `hub.triggers`. The tests act in two ways: they put a gravity-free ball
// inside a trigger zone, or they deliver a key directly with `DoTrigger`. They then step frames
// before reading the outcome, since contacts and turns need time to run. The builders fill in a
// component while its object is inactive, so it wakes with its settings in place. `Lever` adds a
// hinge rig on top of these helpers, while the later fixtures start from the shipped templates or
// build what they need in the test.
class Mechanisms : public test::ContentTest {
protected:
    ObjectKey* Key(eng::Vec2 at, const std::string& text) {
        auto* go = Zone(at, {0.6f, 0.6f});
        go->SetActive(false);
        auto* k = go->AddComponent<ObjectKey>();
        k->m_key = text;
        go->SetActive(true);
        return k;
    }
    // The zone is 3 high and 1 wide, so a ball centred on `at` is well inside it. As with `Key`,
    // the text has to be set before the object is activated.
    ObjectDoorKey* Lock(eng::Vec2 at, const std::string& text) {
        auto* go = Zone(at, {1, 3});
        go->SetActive(false);
        auto* d = go->AddComponent<ObjectDoorKey>();
        d->m_key = text;
        go->SetActive(true);
        return d;
    }
    // Counts deliveries by adding the comparison result as 0 or 1. State and source are ignored,
    // so an on and an off of the same text count as two.
    int Sent(const std::string& k) {
        int n = 0;
        for (auto& e : hub.triggers) n += e.key == k;
        return n;
    }
};

TEST_F(Mechanisms, TwoKeysFollowAtTheirPlacesAndMoveUpWhenTheFirstIsUsed) {
    FloatingBall({0, 0});
    auto* first = Key({3, 0}, "gate");
    auto* second = Key({6, 0}, "other");
    Frames(2);
    // `MoveBall` places the ball without sweeping it through the space between, so it touches only
    // what lies at the target. The order of these moves is therefore the pick-up order, and that
    // order sets each key's `index`, counted from 1.
    MoveBall({3, 0});
    Frames(2);
    MoveBall({6, 0});
    Frames(2);
    EXPECT_EQ(first->index, 1);
    EXPECT_EQ(second->index, 2);
    EXPECT_EQ(MainModel::gameInfo->keys, (std::vector<std::string>{"gate", "other"}));
    MoveBall({10, 0});
    Seconds(20);  // settled behind the ball: 2 and 4 to its left, 0.5 above
    EXPECT_NEAR(first->transform().position().x, 8, 0.05f);
    EXPECT_NEAR(second->transform().position().x, 6, 0.3f);
    EXPECT_NEAR(first->transform().position().y, 0.5f, 0.05f);

    auto* lock = Lock({12, 0}, "gate");
    Frames(2);
    MoveBall({12, 0});
    Frames(2);
    // Contact alone sets `m_trigger`, drops the key from the list and renumbers the rest, all
    // within two frames. The send and `m_stop` are read a second later, which gives the key time
    // to reach the lock.
    EXPECT_TRUE(lock->m_trigger);
    EXPECT_EQ(second->index, 1) << "the second key moves up to place 1";
    EXPECT_EQ(MainModel::gameInfo->keys, (std::vector<std::string>{"other"}));
    Seconds(1);
    EXPECT_EQ(Sent("gate"), 1);
    EXPECT_TRUE(lock->m_stop);
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectKey>().size(), 1u) << "the used key is gone";
}

// One lock call answers every carried key of its text: both fly to the lock, both leave the key
// list, and the text is sent once for each (a sliding door on it would end where it started).
TEST_F(Mechanisms, ALockCallsEveryCarriedKeyWithItsText) {
    FloatingBall({0, 0});
    eng::Ref<ObjectKey> a(Key({3, 0}, "gate"));  // the used keys are destroyed: read them through handles
    eng::Ref<ObjectKey> b(Key({5, 0}, "gate"));
    auto* other = Key({6.5f, 0}, "other");
    Frames(2);
    MoveBall({3, 0});
    Frames(2);
    MoveBall({5, 0});
    Frames(2);
    // Picked up last, this key holds place 3. When both "gate" keys leave the list it has to move
    // up two places to 1, not just one.
    MoveBall({6.5f, 0});
    Frames(2);
    ASSERT_EQ(MainModel::gameInfo->keys.size(), 3u);
    Lock({8, 0}, "gate");
    Frames(2);
    MoveBall({8, 0});
    Frames(2);
    Seconds(1);
    EXPECT_EQ(Sent("gate"), 2) << "each key of the text is sent";
    EXPECT_EQ(MainModel::gameInfo->keys, (std::vector<std::string>{"other"}));
    // The key may already be destroyed, which leaves the handle empty, or may still exist with its
    // destruction pending. Either counts as used, and the null test must come first because the
    // second half dereferences the handle.
    EXPECT_TRUE(!a.get() || a->gameObject().destroyMarked());
    EXPECT_TRUE(!b.get() || b->gameObject().destroyMarked());
    EXPECT_EQ(other->index, 1) << "the key of another text moves up to place 1";
}

TEST_F(Mechanisms, LockIgnoresABallWithoutItsKeyAndOpensOnItsTextFromAnySender) {
    FloatingBall({0, 0});
    auto* lock = Lock({3, 0}, "gate");
    Frames(2);
    MoveBall({3, 0});
    Frames(2);
    EXPECT_FALSE(lock->m_trigger);
    // The delivery carries state false and no source, and the lock still opens: it goes by the
    // text alone.
    GameController::DoTrigger("gate", false, nullptr);
    EXPECT_TRUE(lock->m_stop);
}

// A lever on a hinge above a fixed post, as the switch template builds it.
class Lever : public Mechanisms {
protected:
    // The hinge and its limits must exist before the activation at the end, because the switch
    // corrects reversed limits as it wakes, before this helper returns. The lever body is
    // kinematic so that neither gravity nor the hinge moves it, and the angle stays what a test
    // sets.
    ObjectSwitch* Switch(eng::Vec2 at, std::vector<std::string> sent, float lower = -80, float upper = 0) {
        auto* go = Zone(at, {1.5f, 2});
        go->SetActive(false);
        auto* lever = eng::GameObject::Create("lever", &go->transform());
        lever->transform().setLocalPosition({0, 0, 0});
        lever->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);  // turned by hand here
        lever->AddComponent<eng::BoxCollider2D>()->size = {0.2f, 1.5f};
        auto* hinge = lever->AddComponent<eng::HingeJoint2D>();
        hinge->useLimits = true;
        hinge->limits.min = lower;
        hinge->limits.max = upper;
        auto* s = go->AddComponent<ObjectSwitch>();
        s->m_keys = std::move(sent);
        s->m_switchJoin = lever;
        go->SetActive(true);
        return s;
    }
    // The switch reads the lever as it runs, so one frame has to pass before its state matches the
    // new angle. Angles are given from 0 to 360: 320 is the same as -40, the middle of the default
    // limits -80 to 0.
    void Tilt(ObjectSwitch* s, float deg) {
        s->m_switchJoin->transform().setLocalRotation(deg);
        Frames(1);
    }
};

TEST_F(Lever, PushedPastItsDeadBandItSendsItsKeysWithItselfAsSource) {
    auto* s = Switch({0, 0}, {"bridge", "door"});
    FloatingBall({-5, 0});
    Frames(2);
    struct Step {
        float angle;
        bool on;
        int sends;  // hub.triggers sent by this step
    } steps[] = {
        {320, false, 0},  // rest
        {30, false, 0},   // not master yet: it flips but sends nothing
        {320, false, 0},
    };
    // Only the number of sends is compared here. The ball is still at x -5, outside the zone, so
    // the lever may turn but nothing goes out.
    for (const Step& st : steps) {
        size_t before = hub.triggers.size();
        Tilt(s, st.angle);
        EXPECT_EQ(hub.triggers.size() - before, static_cast<size_t>(st.sends)) << st.angle;
    }
    MoveBall({0, 0});  // the ball touches it: master
    Frames(2);
    ASSERT_TRUE(s->m_master);
    // The state depends on where the lever came from. Coming from rest, 60 leaves it off and 44
    // turns it on; after that 90 and 314 leave it on, and 330 turns it off. Between the two
    // switching angles the last state holds. Each flip sends one trigger per key, so two keys make
    // 2 sends, and a step without a flip makes none.
    Step played[] = {{300, false, 0}, {180, false, 0}, {60, false, 0}, {44, true, 2}, {90, true, 0}, {314, true, 0}, {330, false, 2}};
    for (const Step& st : played) {
        size_t before = hub.triggers.size();
        Tilt(s, st.angle);
        EXPECT_EQ(s->m_on, st.on) << st.angle;
        // This must stop the test on a mismatch, since the loop below takes the entries from
        // `before` onwards as the ones sent by this step.
        ASSERT_EQ(hub.triggers.size() - before, static_cast<size_t>(st.sends)) << st.angle;
        for (size_t i = before; i < hub.triggers.size(); ++i) {
            EXPECT_EQ(hub.triggers[i].source, &s->gameObject());
            EXPECT_EQ(hub.triggers[i].state, st.on);
        }
    }
    // The last flip added two entries, sent in the order of `m_keys`, so "bridge" is second to
    // last and "door" is last.
    EXPECT_EQ(hub.triggers[hub.triggers.size() - 2].key, "bridge");
    EXPECT_EQ(hub.triggers.back().key, "door");
}

TEST_F(Lever, SwitchesOfOneSyncKeyFollowTheOneTheBallTouchedLast) {
    auto* a = Switch({0, 0}, {"a"});
    auto* b = Switch({10, 0}, {"b"});
    auto* other = Switch({20, 0}, {"c"});
    // The first two switches keep the default sync key and so form one group. This one is put in
    // another group, and its lever should still have the 0 rotation it was created with.
    other->m_syncKey = "SYNC-KEY-2";
    FloatingBall({-5, 0});
    Frames(2);
    MoveBall({10, 0});  // B becomes master
    Frames(2);
    EXPECT_TRUE(b->m_master);
    EXPECT_FALSE(a->m_master);
    // Going to 330 first gives the lever an off position to start from, so 20 is a real flip to
    // on. The other switch of the group copies both angle and state without sending its own key
    // "a".
    Tilt(b, 330);
    Tilt(b, 20);
    EXPECT_FLOAT_EQ(a->m_switchJoin->transform().localRotation(), b->m_switchJoin->transform().localRotation());
    EXPECT_TRUE(a->m_on);
    ASSERT_FALSE(hub.triggers.empty());
    EXPECT_EQ(hub.triggers.back().key, "b") << "only the master sends";
    EXPECT_FLOAT_EQ(other->m_switchJoin->transform().localRotation(), 0) << "another sync key is left alone";
    // The ball spends a frame away from both switches, so it has left B before it enters A and the
    // takeover comes from a fresh contact.
    MoveBall({-5, 0});
    Frames(1);
    MoveBall({0, 0});  // A takes over
    Frames(2);
    EXPECT_TRUE(a->m_master);
    EXPECT_FALSE(b->m_master);
}

TEST_F(Lever, LimitsAuthoredUpsideDownAreSwappedAndResetPutsTheLeverAtRest) {
    // The lower limit 10 lies above the upper limit -70. Waking swaps them to -70 and 10 and keeps
    // the authored values otherwise.
    auto* s = Switch({0, 0}, {"k"}, 10, -70);
    auto* hinge = s->m_switchJoin->GetComponent<eng::HingeJoint2D>();
    EXPECT_FLOAT_EQ(hinge->limits.min, -70);
    EXPECT_FLOAT_EQ(hinge->limits.max, 10);
    s->m_on = true;
    // The reset does not go back to the authored range: it writes -80 to 0 and puts the lever at
    // 320. With `m_invert` set, `InitDirection` mirrors the range to 0 to 80 and uses 42 as the
    // rest angle.
    s->gameObject().SendMessage("ResetState");
    EXPECT_FALSE(s->m_on);
    EXPECT_FLOAT_EQ(s->m_switchJoin->transform().localRotation(), 320);
    EXPECT_FLOAT_EQ(hinge->limits.min, -80);
    EXPECT_FLOAT_EQ(hinge->limits.max, 0);
    s->m_invert = true;
    s->InitDirection();
    EXPECT_FLOAT_EQ(hinge->limits.min, 0);
    EXPECT_FLOAT_EQ(hinge->limits.max, 80);
    EXPECT_FLOAT_EQ(s->m_switchJoin->transform().localRotation(), 42);
}

TEST_F(Mechanisms, ScalingPlatformKeepsItsTwoEightFourteenSecondTimeline) {
    auto* go = eng::GameObject::Create("scaling");
    go->SetActive(false);
    go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->size = {3, 1};
    auto* p = go->AddComponent<ObjectPlatformScaleUpDown>();
    p->m_rigibody = go->GetComponent<eng::Rigidbody2D>();
    p->m_box = box;
    p->endPosition = {4, 0, 0};
    // The blocks are laid out side by side at 0, 1 and -1, matching the collider width of 3.
    // Waking folds them all to x 0 and narrows the collider to 1, which is what the first checks
    // read.
    for (float x : {0.0f, 1.0f, -1.0f}) {
        auto* b = eng::GameObject::Create("block", &go->transform());
        b->transform().setLocalPosition({x, 0, 0});
        p->blocks.emplace_back(b);
    }
    go->SetActive(true);
    Frames(1);
    auto xs = [&] {
        std::vector<float> v;
        for (auto& b : p->blocks) v.push_back(b->transform().localPosition().x);
        return v;
    };
    EXPECT_EQ(xs(), (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(box->size->x, 1);
    // Each change takes one second: out from 2 to 3, back from 8 to 9, out again from 14, so the
    // cycle repeats every 12 seconds. The three columns move together: with block 1 at 0.5 the
    // width is 1 + 2 * 0.5 = 2 and the platform is at 4 * 0.5 = 2.
    struct Moment {
        float t;
        float right, width, x;  // block 1's x, the collider's width, the platform's x
    } moments[] = {{1.9f, 0, 1, 0},   {2.5f, 0.5f, 2, 2}, {3.1f, 1, 3, 4},   {7.9f, 1, 3, 4},
                   {8.5f, 0.5f, 2, 2}, {9.1f, 0, 1, 0},   {13.9f, 0, 1, 0}, {14.5f, 0.5f, 2, 2}, {15.1f, 1, 3, 4}};
    // One frame has already run above, so the clock starts at a sixtieth of a second and each wait
    // covers only the difference to the next moment.
    float now = 1.0f / 60;
    for (const Moment& m : moments) {
        Seconds(m.t - now);
        now = m.t;
        EXPECT_NEAR(xs()[1], m.right, 0.08f) << "t=" << m.t;
        EXPECT_NEAR(box->size->x, m.width, 0.15f) << "t=" << m.t;
        EXPECT_NEAR(go->transform().position().x, m.x, 0.3f) << "t=" << m.t;
    }
}

TEST_F(Mechanisms, LimitedRotatorsCrossZeroTheWayTheyTurn) {
    struct Case {
        float from, to;
        bool clockwise;
        float start, end;
    } cases[] = {{30, 90, true, 30, -270}, {30, 90, false, 30, 90}, {90, 30, true, 90, 30}, {300, 30, false, -60, 30}};
    // `applied()` is not wrapped to one turn, so it shows the way taken. Clockwise means falling
    // angles: from 30 to 90 the rotator goes down through zero to 90 - 360 = -270.
    // Counter-clockwise from 300 to 30 it starts at -60 and rises through zero.
    for (const Case& c : cases) {
        auto* go = eng::GameObject::Create("rotator");
        go->SetActive(false);
        auto* r = go->AddComponent<ObjectRotate>();
        // The limits are stored as direction vectors, not angles, so 300 and -60 give the same
        // vector and the rotator has to choose the equivalent that suits its direction.
        auto dir = [](float deg) { return eng::Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)}; };
        r->m_minAngle = dir(c.from);
        r->m_maxAngle = dir(c.to);
        r->m_clockwise = c.clockwise;
        go->SetActive(true);
        Frames(2);
        // Two frames of turning have already passed, so the start is checked loosely, while the
        // finished angle below is checked to a hundredth.
        EXPECT_NEAR(r->applied(), c.start, 12) << c.from << "->" << c.to;
        Seconds(1.2f);
        EXPECT_NEAR(r->applied(), c.end, 0.01f) << c.from << "->" << c.to;
        eng::DestroyImmediate(go);
    }
}

TEST_F(Mechanisms, InvertingRotatorTurnsBackTheOtherWayOnceEnded) {
    auto* go = eng::GameObject::Create("rotator");
    go->SetActive(false);
    auto* r = go->AddComponent<ObjectRotate>();
    r->m_minAngle = {std::cos(90 * eng::kDeg2Rad), std::sin(90 * eng::kDeg2Rad)};
    r->m_maxAngle = {std::cos(30 * eng::kDeg2Rad), std::sin(30 * eng::kDeg2Rad)};
    r->m_clockwise = true;
    r->m_canInvert = true;
    go->SetActive(true);
    Seconds(1.2f);
    EXPECT_NEAR(r->applied(), 30, 0.01f);
    GameController::DoTrigger("", true, nullptr);  // its key is the empty one
    Seconds(0.5f);
    // A turn that kept its old direction would fall below 30, so a value above 40 midway proves
    // the reversal before the end angle does.
    EXPECT_GT(r->applied(), 40) << "from 30 back up towards 90, counter-clockwise";
    Seconds(1);
    EXPECT_NEAR(r->applied(), 90, 0.01f);
    EXPECT_FALSE(r->m_clockwise);
}

TEST_F(Mechanisms, KeyedRotatorStartsPausesAndResumes) {
    auto* go = eng::GameObject::Create("rotator");
    go->SetActive(false);
    auto* r = go->AddComponent<ObjectRotate>();
    r->m_key = "spin";
    r->m_useLimits = false;
    r->m_loop = true;
    r->m_loopType = eng::LoopType::Incremental;
    r->m_timeRotate = 2;
    go->SetActive(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(r->applied(), 0);
    GameController::DoTrigger("spin", true, nullptr);
    Seconds(0.5f);
    const float turned = r->applied();
    // A full turn takes 2 seconds, which is 180 degrees a second, or 90 in half a second. One
    // frame is worth 3 degrees, so a tolerance of 5 allows for a frame more or less at the start.
    EXPECT_NEAR(turned, 90, 5);
    // A delivery toggles the rotator whatever its state: a second true pauses it, and the false
    // below resumes it. It carries on from the angle it stopped at, so it ends near 180 rather
    // than starting again from 0.
    GameController::DoTrigger("spin", true, nullptr);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(r->applied(), turned);
    GameController::DoTrigger("spin", false, nullptr);
    Seconds(0.5f);
    EXPECT_NEAR(r->applied(), turned + 90, 5);
}

} // namespace

namespace {

class LeverTemplate : public test::ContentTest {};

// The shipped lever hangs in the ball's way: rolling under it swings it past upright and on.
TEST_F(LeverTemplate, TheBallRollingUnderItTurnsItOn) {
    Ground();
    auto* s = Spawn("level/switch", {6, 0, 0})->GetComponent<game::ObjectSwitch>();
    // The keys are set after the template has woken, which works because they are needed only when
    // the lever flips.
    s->m_keys = {"bridge"};
    Ball({0, 0.5f});
    Hold(1, 2.5f);
    EXPECT_GT(ball->transform().position().x, 9) << "the ball passed under the lever";
    EXPECT_TRUE(s->m_master);
    EXPECT_TRUE(s->m_on) << "lever at " << s->LeverAngle();
    ASSERT_FALSE(hub.triggers.empty());
    EXPECT_EQ(hub.triggers.back().key, "bridge");
    EXPECT_TRUE(hub.triggers.back().state);
}

} // namespace

namespace {

class Doors : public test::ContentTest {};

TEST_F(Doors, SlidingDoorTogglesOnEachDeliveryWhileActive) {
    auto* go = Spawn("level/door", {0, 0, 0});
    auto* door = go->GetComponent<game::ObjectDoor>();
    door->m_key = "d";
    // Only this child part slides; the door's root stays where it was spawned. Open is 4 above
    // closed in the part's local space.
    auto* part = &door->m_door->transform();
    Frames(2);
    EXPECT_FLOAT_EQ(part->localPosition().y, 0);
    game::GameController::DoTrigger("d", false, nullptr);  // any state opens a closed door
    Seconds(1.2f);
    EXPECT_NEAR(part->localPosition().y, 4, 1e-3f);
    EXPECT_FALSE(door->m_collider->enabled());
    game::GameController::DoTrigger("d", true, nullptr);
    EXPECT_TRUE(door->m_collider->enabled()) << "closing blocks at once";
    Seconds(1.2f);
    EXPECT_NEAR(part->localPosition().y, 0, 1e-3f);
    // The door is closed at this point. If the delivery were kept until it became active again, it
    // would open, so a part still at 0 after 1.2 seconds shows that it was dropped.
    go->SetActive(false);
    game::GameController::DoTrigger("d", true, nullptr);
    go->SetActive(true);
    Seconds(1.2f);
    EXPECT_NEAR(part->localPosition().y, 0, 1e-3f) << "a key heard while inactive is not made up for";
    EXPECT_FALSE(door->m_state);
}

TEST_F(Doors, AutoSlideRidesItsShareOfTheLine) {
    auto* go = eng::GameObject::Create("slide");
    go->SetActive(false);
    auto* edge = go->AddComponent<eng::EdgeCollider2D>();
    edge->points = {{0, 0}, {10, -2}, {15, -3}};
    auto* fin = eng::GameObject::Create("finish", &go->transform());
    fin->transform().setPosition({20, -3, 0});
    auto* slide = go->AddComponent<game::ObjectSlideRainbow>();
    slide->m_collider2D = edge;
    slide->m_finishPoint = fin;
    slide->m_slideType = game::SlideType::Auto;
    go->SetActive(true);
    Frames(1);
    // The three edge points and the finish point make four. The object sits at the origin, so the
    // edge's local points can be compared directly with world positions.
    ASSERT_EQ(slide->m_paths.size(), 4u);
    const float total = slide->m_totalDistance;
    EXPECT_NEAR(total, std::hypot(10.f, 2.f) + std::hypot(5.f, 1.f) + 5, 1e-3f);
    // Entered on the last stretch, 5 from the end: 5 / total of the 10 s, halved.
    auto path = slide->FindPaths({15, -3});
    // The total is about 10.2 + 5.1 + 5 = 20.3, so the ride takes 5 / 20.3 * 10 / 2, about 1.23
    // seconds.
    EXPECT_NEAR(slide->RideTime(path), 5 / total * 10 / 2, 1e-3f);
    EXPECT_EQ(slide->ClosestPointIndex({-4, 0}), 0) << "outside the line: the whole line";
    // The path from outside has one point more than the four of the line.
    EXPECT_EQ(slide->FindPaths({-4, 0}).size(), 5u);
}

} // namespace
