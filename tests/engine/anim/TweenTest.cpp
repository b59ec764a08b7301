/*
 * Starts tweens on scene objects or plain floats, steps a test clock and then compares the values
 * written, the callbacks logged and the number of tweens still alive. Frames and Seconds drive
 * that clock, and the expected values fit 60 frames to the second, so 15 frames are 0.25 s.
 * Callbacks capture test locals by reference and record into them, which lets a test check order
 * and count after stepping. Checks on the total of active tweens count the whole engine, so they
 * need a start with no tweens left over.
 */
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/anim/AnimFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

class TweenTest : public test::AnimTest {};

// One row: the eased output expected at normalized time t. The output may leave the range 0 to 1,
// as the InBack and OutBack rows do.
struct EaseSample {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, SampledValuesAtFixedTimes) {
    // In and Out forms mirror each other, Out(t) = 1 - In(1 - t), hence 0.0625 for InQuart and
    // 0.9375 for OutQuart. InOutQuad is sampled on both halves: 2 * 0.25 * 0.25 = 0.125, and its
    // mirror 0.875. OutElastic at 0.075 sits where its sine term is zero, so the curve already
    // crosses 1 there.
    const EaseSample table[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.13397f},     {Ease::OutCirc, 0.5f, 0.86603f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutElastic, 1.0f, 1.0f},
        {Ease::InElastic, 0.0f, 0.0f},      {Ease::OutElastic, 0.075f, 1.0f},   {Ease::InOutCubic, 0.5f, 0.5f},
    };
    for (const auto& s : table) {
        // The tolerance allows for table values rounded to five decimals; the message prints the
        // ease's number because the enum has no text form here.
        EXPECT_NEAR(Easing::Evaluate(s.ease, s.t), s.expected, 1e-4f) << static_cast<int>(s.ease) << " at " << s.t;
    }
    // Every ease starts at 0 and ends at 1.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The cast from int covers whatever lies between Linear and InOutBounce in the enum; an
        // ease placed outside that range is not checked.
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-4f) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-4f) << e;
    }
    EXPECT_EQ(Easing::FromName("InOutBack"), Ease::InOutBack);
    // An unknown name yields Unset, so callers can tell it from a real ease.
    EXPECT_EQ(Easing::FromName("nope"), Ease::Unset);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndMoveEndsOnTarget) {
    auto* go = GameObject::Create("a");
    // No SetEase here, so the default curve applies; a linear one would give 5 instead of 7.5 at
    // half time.
    DOMove(go->transform(), {10, 0, 0}, 1.0f);
    Frames(30);  // half way: OutQuad(0.5) = 0.75
    EXPECT_NEAR(go->transform().position().x, 7.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(go->transform().position().x, 10);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);  // auto-killed
}

TEST_F(TweenTest, DelayAndCallbacksInOrder) {
    auto* go = GameObject::Create("a");
    std::vector<std::string> seen;
    int updates = 0;
    DOScale(go->transform(), 2.0f, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { seen.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { seen.push_back("step"); })
        .OnComplete([&] { seen.push_back("complete"); })
        .OnKill([&] { seen.push_back("kill"); });
    // 29 frames are about 0.483 s, just short of the delay: OnStart has not fired and the scale is
    // unwritten.
    Frames(29);
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    Frames(16);  // 0.25 s into the tween
    // 45 frames are 0.75 s, less the 0.5 s delay: half of the 0.5 s tween, so 1 + 0.5 * (2 - 1) =
    // 1.5. One frame changes the scale by about 0.033, so a delay off by a frame would fail.
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 0.02f);
    Frames(20);
    // Comparing the whole list checks the order and also that each callback fired exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_GT(updates, 10);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
}

struct LoopCase {
    LoopType type;
    int loops;
    float expectedEnd;
};

TEST_F(TweenTest, LoopsEndWhereTheyShould) {
    const LoopCase table[] = {
        {LoopType::Restart, 3, 1.0f},      // restart: each loop ends at the end value
        {LoopType::Yoyo, 2, 0.0f},         // there and back
        {LoopType::Yoyo, 3, 1.0f},         // there, back, there
        {LoopType::Incremental, 3, 3.0f},  // each loop adds the change
    };
    for (const auto& c : table) {
        float v = 0;
        int steps = 0;
        bool done = false;
        // The getter supplies the start value and the setter receives each new one. These lambdas
        // refer to locals of this pass, so the tween has to finish before the pass ends.
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { done = true; });
        Frames(15);  // 0.25 s
        // Half way through the first loop the loop type makes no difference yet.
        EXPECT_NEAR(v, 0.5f, 1e-3f);
        // With the 0.25 s already run, this ends 0.25 s after the last loop: 1.75 s against 1.5 s
        // for three loops.
        Seconds(0.5f * c.loops);
        EXPECT_NEAR(v, c.expectedEnd, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        // The final loop counts as a step too, in addition to firing OnComplete.
        EXPECT_EQ(steps, c.loops);
        EXPECT_TRUE(done);
    }
}

TEST_F(TweenTest, YoyoMidwayComesBack) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // One full pass to 4 takes 1 s, and the next 0.5 s covers half the way back: 2.
    Seconds(1.5f);
    EXPECT_NEAR(v, 2.0f, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(v, 0.0f, 0.05f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);  // infinite loops never complete
}

TEST_F(TweenTest, KilledTweenFiresNoCompletion) {
    auto* go = GameObject::Create("a");
    bool completed = false, killed = false;
    Tween t = DOMoveX(go->transform(), 5, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Frames(10);
    // A plain Kill stops the tween where it stands: OnKill runs, OnComplete does not.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Well past the 1 s duration, so a tween that was still running would have completed by now.
    Frames(100);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    // A handle to a killed tween is safe to use.
    t.SetEase(Ease::InQuad).Play();
    t.Complete();
    EXPECT_FALSE(completed);

    // Kill with completion jumps to the end first.
    bool c2 = false;
    Tween u = DOMoveX(go->transform(), 8, 1).OnComplete([&] { c2 = true; });
    // No frame is stepped after creation, so the jump to 8 and OnComplete must both happen inside
    // this call.
    u.Kill(true);
    EXPECT_TRUE(c2);
    EXPECT_FLOAT_EQ(go->transform().position().x, 8);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    auto* go = GameObject::Create("a");
    int callbacks = 0, ends = 0;
    // Completion and kill share one counter, because neither may fire when the target goes away.
    DOMove(go->transform(), {1, 1, 0}, 1)
        .OnComplete([&] { ++ends; })
        .OnKill([&] { ++ends; })
        .OnUpdate([&] { ++callbacks; });
    Frames(5);
    Destroy(go);
    Frames(1);  // destruction takes effect at the end of this frame
    // Taken after the destruction frame, since updates up to that point are allowed.
    int before = callbacks;
    Frames(100);
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    Time::setTimeScale(0);
    float scaled = 0, unscaled = 0;
    // Follows scaled time by default and so stays at 0, while SetUpdate(true) below opts its tween
    // out.
    Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
    Tweens::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f).SetUpdate(true);
    bool called = false;
    Tweens::DelayedCall(0.25f, [&] { called = true; });  // unscaled by default
    Frames(40);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_TRUE(called);
    // The scale is set through a static call, so it is put back rather than left at zero for later
    // code.
    Time::setTimeScale(1);
}

TEST_F(TweenTest, OwnTimeScaleAndPauseAndBackwards) {
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2);
    Frames(15);  // 0.25 s at x2
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    t.Pause();
    Frames(30);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    t.PlayBackwards();
    bool rewound = false;
    // Attached after the direction changed but before any frame runs, so it is in place when the
    // start is reached.
    t.OnRewind([&] { rewound = true; });
    // Going from 0.5 back to 0 at double speed takes 15 frames; the rest show that the tween waits
    // at its start.
    Frames(30);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_TRUE(rewound);
    // Arriving at the start does not auto-kill, which is why Restart still has a live tween to
    // work on.
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    Frames(30);
    EXPECT_FLOAT_EQ(v, 1);
}

TEST_F(TweenTest, AutoKillOffKeepsTweenForReplay) {
    float v = 0;
    int completes = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.2f).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    Seconds(0.3f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.PlayBackwards();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(v, 0);
    t.PlayForward();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(v, 2);
    // Only the two forward arrivals count; the backward run to 0 adds none.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    DOMoveX(a->transform(), 3, 1);
    DOScale(a->transform(), 3, 1);
    DOMoveX(b->transform(), 3, 1);
    EXPECT_TRUE(Tweens::IsTweening(&a->transform()));
    // The transform's address is the key. The result counts the move and the scale on a, and
    // leaves the tween on b running.
    EXPECT_EQ(Tweens::Complete(&a->transform()), 2);
    EXPECT_FLOAT_EQ(a->transform().position().x, 3);
    EXPECT_FLOAT_EQ(a->transform().localScale().y, 3);
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    EXPECT_EQ(DOKill(b->transform()), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, RotateShortWayAndBeyond360) {
    auto* go = GameObject::Create("a");
    go->transform().setRotation(350);
    // The short way from 350 to 10 is +20 degrees, so half way is 360, which wraps to 0.
    DORotate(go->transform(), 10, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(Mathf::WrapAngle(go->transform().rotation()), 0, 0.1f);  // through 360, not back through 180
    Frames(30);
    EXPECT_NEAR(Mathf::WrapAngle(go->transform().rotation()), 10, 0.01f);

    auto* b = GameObject::Create("b");
    DOLocalRotate(b->transform(), 720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(30);
    // Compared unwrapped: 720 is taken as two full turns, so half way reads 360 and not 0.
    EXPECT_NEAR(b->transform().localRotation(), 360, 0.1f);
    auto* c = GameObject::Create("c");
    c->transform().setLocalRotation(30);
    // The 90 is added to the starting 30, giving 120, instead of being the angle to reach.
    DOLocalRotate(c->transform(), 90, 1, RotateMode::LocalAxisAdd);
    Frames(60);
    EXPECT_NEAR(c->transform().localRotation(), 120, 0.01f);
}

TEST_F(TweenTest, JumpPunchShakeReturnOrLand) {
    auto* j = GameObject::Create("j");
    float highest = 0;
    DOJump(j->transform(), {4, 0, 0}, 2, 1, 1).OnUpdate([&] { highest = std::max(highest, j->transform().position().y); });
    auto* p = GameObject::Create("p");
    bool moved = false;
    // The punch ends where it began, so a flag set on the way is the only proof that it moved.
    DOPunchPosition(p->transform(), {1, 0, 0}, 0.5f).OnUpdate([&] { moved |= p->transform().localPosition().x != 0; });
    auto* s = GameObject::Create("s");
    s->transform().setLocalPosition({2, 2, 0});
    float maxOff = 0;
    DOShakePosition(s->transform(), 0.5f, {0.5f, 0.5f, 0}).OnUpdate([&] {
        maxOff = std::max(maxOff, Vec3::Distance(s->transform().localPosition(), {2, 2, 0}));
    });
    Frames(30);
    EXPECT_NEAR(highest, 2, 0.05f);
    Frames(31);
    EXPECT_EQ(j->transform().position(), Vec3(4, 0, 0));
    EXPECT_TRUE(moved);
    EXPECT_EQ(p->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_GT(maxOff, 0.05f);
    // Each axis strays by at most 0.5, so the distance is at most sqrt(0.25 + 0.25), about 0.707.
    EXPECT_LE(maxOff, 0.71f);
    EXPECT_EQ(s->transform().localPosition(), Vec3(2, 2, 0));
}

TEST_F(TweenTest, PathVisitsWaypointsInOrder) {
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        auto* go = GameObject::Create("a");
        std::vector<int> reached;
        // From the origin the three waypoints make three unit segments, so with linear easing each
        // takes 0.3 s, or 18 frames.
        DOPath(go->transform(), {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0.9f, type)
            .SetEase(Ease::Linear)
            .OnWaypointChange([&](int i) { reached.push_back(i); });
        Frames(18);  // a third of the way: the first corner
        EXPECT_NEAR(Vec3::Distance(go->transform().position(), {1, 0, 0}), 0, 0.1f);
        Frames(40);
        EXPECT_EQ(go->transform().position(), Vec3(0, 1, 0));
        // Waypoint numbers start at 1; the starting position is not reported.
        EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(TweenTest, RelativeAndFrom) {
    auto* go = GameObject::Create("a");
    go->transform().setPosition({1, 1, 0});
    DOMove(go->transform(), {2, 0, 0}, 0.5f).SetRelative();
    Seconds(0.6f);
    EXPECT_EQ(go->transform().position(), Vec3(3, 1, 0));
    // From turns the move round: y starts at the given 5 and ends at the current 1. One frame in,
    // it is about 5 - 4 / 30 = 4.87.
    DOMoveY(go->transform(), 5, 0.5f).From().SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(go->transform().position().y, 5, 0.2f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 1);
}

TEST_F(TweenTest, SequenceCallbacksFireInOrder) {
    auto* go = GameObject::Create("a");
    std::vector<std::string> seen;
    Sequence s = Tweens::NewSequence();
    // Timeline: begin at 0, move 0 to 0.5, scale joined at 0 to 0.25, a gap to 0.75, then the
    // callback and the y move to 1.0. InsertCallback takes an absolute time, so it fires second
    // although it is added last.
    s.AppendCallback([&] { seen.push_back("begin"); })
        .Append(DOMoveX(go->transform(), 1, 0.5f).OnComplete([&] { seen.push_back("move"); }))
        .Join(DOScale(go->transform(), 2, 0.25f).OnComplete([&] { seen.push_back("scale"); }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { seen.push_back("after-interval"); })
        .Append(DOMoveY(go->transform(), 1, 0.25f).OnStart([&] { seen.push_back("y-start"); }))
        .InsertCallback(0.1f, [&] { seen.push_back("at-0.1"); });
    s.OnComplete([&] { seen.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 1, 1e-4f);
    EXPECT_EQ(go->transform().position().y, 0);  // not reached yet: untouched
    Seconds(0.6f);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "at-0.1", "scale", "move", "after-interval", "y-start", "done"}));
    EXPECT_EQ(go->transform().position(), Vec3(1, 1, 0));
}

TEST_F(TweenTest, SequenceLoopsRestartChildren) {
    auto* go = GameObject::Create("a");
    int begins = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { ++begins; }).Append(DOMoveX(go->transform(), 2, 0.5f).SetEase(Ease::Linear));
    s.SetLoops(3);
    Seconds(0.75f);
    // A quarter second into the second loop: the child has gone back to 0 and is half way to 2
    // again.
    EXPECT_NEAR(go->transform().position().x, 1, 0.05f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(go->transform().position().x, 2);
    // The callback at time 0 fires once per loop, with no extra call at a loop's boundary.
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, KillByIdAndTweenCreatedInCallback) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).SetId("fade").OnComplete([&] {
        // Started while the first tween is still completing, so the engine must accept new tweens
        // in the middle of an update. It reuses the id.
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, 0.1f).SetId("fade");
    });
    Seconds(0.15f);
    // At 0.15 s the first tween has ended and been auto-killed, and only the second is running.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
    EXPECT_EQ(Tweens::Kill(std::string("fade")), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

} // namespace

// Many callbacks at summed times: each fires exactly once, also the last one at the sequence's end.
TEST_F(TweenTest, SequenceCallbacksAtSummedTimesFireOnce) {
    // Ten slots for the loop's callbacks and one for the last. A count of 0 would mean a missed
    // callback, 2 a repeated one.
    std::vector<int> fired(11, 0);
    Sequence s = Tweens::NewSequence();
    // Adding 0.1f repeatedly gathers rounding error, so the callback times are not clean multiples
    // and test the comparisons at frame edges.
    float t = 0.3f;
    auto* go = GameObject::Create("coin");
    // Each callback starts tweens of its own while the sequence is being advanced.
    for (int i = 0; i < 10; ++i, t += 0.1f)
        s.InsertCallback(t, [&fired, i, go] {
            ++fired[i];
            // Each move lasts 0.3 s but callbacks come every 0.1 s, so several moves on the same
            // transform overlap.
            DOMove(go->transform(), {1, 0, 0}, 0.3f);
            Tweens::NewSequence().AppendInterval(0.1f).AppendCallback([] {});
        });
    // After the loop t is about 1.3, so this lands near 1.4 and sets the sequence's end; the 2 s
    // run passes it.
    s.InsertCallback(t - 0.1f + 0.2f, [&fired] { ++fired[10]; });
    Seconds(2.0f);
    EXPECT_EQ(fired, std::vector<int>(11, 1));
}
