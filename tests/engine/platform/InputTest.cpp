/*
 * Feeds key, pointer and window events into Input and checks what game code reads back, frame by
 * frame. The events are pushed directly, come from a timed text script, or travel through SDL's
 * own queue. They take effect when a frame is stepped, so a test pushes, calls Frames and then
 * reads flags that describe that one frame. Input and ScriptedInput hold static state, so the
 * fixture clears both before and after each test.
 */
#include "engine/platform/Input.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

using eng::Input;
using eng::PointerPhase;
using eng::ScriptedInput;

namespace {

class InputTest : public test::EngineTest {
protected:
    // Keys and script lines left by an earlier test are cleared before Install, so the first frame
    // starts with nothing held and nothing scheduled.
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        ScriptedInput::Clear();
        Input::Install();
    }
    void TearDown() override {
        Input::Reset();
        ScriptedInput::Clear();
        EngineTest::TearDown();
    }
    // A copy of the three flags as they stand in the current frame. It does not follow later
    // frames, so tests call Key again after each step.
    struct KeyState { bool down, held, up; };
    KeyState Key(const char* k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }
};

TEST_F(InputTest, KeyGoesDownHeldAndUpOverFrames) {
    Input::PushKey("LeftArrow", true);
    EXPECT_FALSE(Input::GetKey("LeftArrow"));  // applied at the next input phase
    Frames(1);
    auto k = Key("LeftArrow");
    EXPECT_TRUE(k.down && k.held && !k.up);
    Frames(1);
    k = Key("LeftArrow");
    EXPECT_TRUE(!k.down && k.held && !k.up);
    // The key went down two frames ago and is still held, so this push must leave the down flag
    // false.
    Input::PushKey("LeftArrow", true);  // a repeat while held is not a new press
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown("LeftArrow"));
    Input::PushKey("LeftArrow", false);
    Frames(1);
    k = Key("LeftArrow");
    EXPECT_TRUE(!k.down && !k.held && k.up);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("LeftArrow"));
    Input::PushKey("RightArrow", false);  // up without down: nothing
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp("RightArrow"));
}

// A press and release that land in one frame (a tap shorter than a frame) read as a press held
// for that frame and let go in the next; a press again in the next frame holds on.
TEST_F(InputTest, AKeyTappedWithinAFrameIsHeldForThatFrame) {
    Input::PushKey("Space", true);
    Input::PushKey("Space", false);
    Frames(1);
    auto k = Key("Space");
    EXPECT_TRUE(k.down && k.held && !k.up);
    Frames(1);
    k = Key("Space");
    EXPECT_TRUE(!k.down && !k.held && k.up);
    Frames(1);
    k = Key("Space");
    EXPECT_TRUE(!k.down && !k.held && !k.up);

    Input::PushKey("Space", true);
    Input::PushKey("Space", false);
    Frames(1);
    // The tap's release was put off to this frame, and the new press lands in it too. That is why
    // down, held and up are all true together.
    Input::PushKey("Space", true);
    Frames(1);
    k = Key("Space");
    EXPECT_TRUE(k.down && k.held && k.up) << "let go and pressed again";
    Frames(1);
    k = Key("Space");
    EXPECT_TRUE(!k.down && k.held && !k.up);

    // Space is still held from the steps above, so this up is a real release, and the down after
    // it is a new press.
    Input::PushKey("Space", false);
    Input::PushKey("Space", true);  // up then down in one frame: let go and pressed, and held
    Frames(1);
    k = Key("Space");
    EXPECT_TRUE(k.down && k.held && k.up);
}

TEST_F(InputTest, PointersAreTouchesAndRaiseThePointerEvent) {
    std::vector<eng::PointerEvent> seen;
    // The listener writes to a local vector, so it has to be removed by its token before the test
    // returns.
    auto token = Input::pointerEvent().Add([&](const eng::PointerEvent& e) { seen.push_back(e); });
    Input::PushPointer(0, PointerPhase::Down, {10, 20});
    Input::PushPointer(3, PointerPhase::Down, {100, 200});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The mouse position follows pointer 0, not pointer 3, which went down later in the same
    // frame.
    EXPECT_EQ(Input::mousePosition(), (eng::Vec2{10, 20}));
    Input::PushPointer(0, PointerPhase::Move, {15, 25});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touches()[0].phase, eng::TouchPhase::Moved);
    // The delta is the new position minus the last one: (15, 25) - (10, 20) = (5, 5). Pointer 3
    // sent nothing this frame and so reads Stationary.
    EXPECT_EQ(Input::touches()[0].deltaPosition, (eng::Vec2{5, 5}));
    EXPECT_EQ(Input::touches()[1].phase, eng::TouchPhase::Stationary);
    Input::PushPointer(0, PointerPhase::Up, {15, 25});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 2);  // the ended touch is listed for its last frame
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::PushPointer(9, PointerPhase::Move, {1, 1});  // a pointer that never went down: ignored by touches
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // Two downs, one move, one up and the stray move of pointer 9 make five: listeners hear of a
    // pointer even when it is no touch.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].id, 3);
    EXPECT_EQ(seen[3].phase, PointerPhase::Up);
    Input::pointerEvent().Remove(token);
}

// Records the argument of each pause callback in order, so {true, false} means paused once and
// then resumed once.
struct PauseProbe : eng::Behaviour {
    std::vector<bool> calls;
    void OnApplicationPause(bool p) override { calls.push_back(p); }
};

TEST_F(InputTest, ScriptDrivesKeysPointersPauseAndQuitOnTime) {
    auto* go = eng::GameObject::Create("probe");
    auto* probe = go->AddComponent<PauseProbe>();
    // A line starts with t= for a time in seconds or f= for a frame number, and # starts a
    // comment, on its own line or after a command.
    ASSERT_TRUE(ScriptedInput::LoadText(R"(# a short run
t=0.10 down RightArrow
t=0.50 up RightArrow   # trailing comment
f=40 tap Space
t=0.8 pointer down 0 540 200
t=0.9 pointer up 0 560 200
t=1.0 pause
t=1.1 resume
t=1.2 quit
)"));
    // The comment line does not count, and the tap counts as one entry although it both presses
    // and releases.
    EXPECT_EQ(ScriptedInput::remaining(), 8u);
    // Stops about 0.02 s short of the first entry; the two frames further down carry the clock
    // past 0.10 s.
    Seconds(0.1f - 0.02f);
    EXPECT_FALSE(Input::GetKey("RightArrow"));
    Frames(2);
    EXPECT_TRUE(Input::GetKey("RightArrow"));
    Seconds(0.42f);
    EXPECT_FALSE(Input::GetKey("RightArrow"));

    while (eng::Time::frameCount() < 39) Frames(1);
    // The loop leaves off at frame 39, so a tap set for f=40 must not show yet. The next frame is
    // 40 and has the press, and the one after it the release.
    EXPECT_FALSE(Input::GetKey("Space"));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space"));

    int downsSeen = 0;
    // Adds the comparison's result, so the counter grows by one for a Down and by nothing for the
    // Up.
    auto token = Input::pointerEvent().Add([&](const eng::PointerEvent& e) { downsSeen += e.phase == PointerPhase::Down; });
    // Long enough to pass every remaining entry, from the pointer at 0.8 s to the quit at 1.2 s.
    Seconds(0.6f);
    EXPECT_EQ(downsSeen, 1);
    EXPECT_EQ(Input::mousePosition(), (eng::Vec2{560, 200}));
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_TRUE(ScriptedInput::finished());
    Input::pointerEvent().Remove(token);
}

TEST_F(InputTest, AResetDropsHeldKeysQueuedEventsAndTheScript) {
    // Sets up three kinds of state for the reset to clear: a key already applied and held, a press
    // still queued, and a script entry that is not due yet.
    Input::PushKey("Space", true);
    Frames(1);
    Input::PushKey("LeftArrow", true);
    ScriptedInput::LoadText("t=5 down UpArrow\n");
    eng::Runtime::Reset();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_TRUE(ScriptedInput::finished());
    // A queued press that outlived the reset would be applied by this frame.
    Frames(1);
    EXPECT_FALSE(Input::GetKey("LeftArrow"));
}

TEST_F(InputTest, BadScriptLinesAreLoggedWithTheirNumberAndSkipped) {
    EXPECT_FALSE(ScriptedInput::LoadText("t=0.1 down Space\n"
                                         "down Space\n"
                                         "t=abc up Space\n"
                                         "t=1 jump\n"
                                         "t=1 pointer down 0 1\n"
                                         "t=1 pointer sideways 0 1 2\n"
                                         "t=1 quit now\n"
                                         "t=1 pointer down 1e20 5 5\n"
                                         "t=inf tap Space\n"
                                         "f=nan down Right\n"
                                         "t=1 pointer move 0 1e300 5\n"
                                         "t=0.2 up Space\n"));
    EXPECT_EQ(ScriptedInput::remaining(), 2u);
    EXPECT_TRUE(log.Contains("line 8 skipped: pointer id '1e20' is out of range"));
    for (int line = 2; line <= 11; ++line) EXPECT_TRUE(log.Contains("line " + std::to_string(line) + " skipped")) << line;
    // A load that fails also drops the script loaded before it: the two entries counted above are
    // gone afterwards.
    EXPECT_FALSE(ScriptedInput::LoadFile("/nonexistent/script.txt"));
    EXPECT_TRUE(ScriptedInput::finished());
    EXPECT_FALSE(ScriptedInput::LoadFile(GAME_SOURCE_DIR));
    EXPECT_TRUE(log.Contains("is a folder"));
    // A file with no end is read up to its cap, not until memory runs out.
    EXPECT_FALSE(ScriptedInput::LoadFile("/dev/zero"));
    EXPECT_TRUE(log.Contains("'/dev/zero' is larger than"));
    EXPECT_TRUE(ScriptedInput::finished());
}

} // namespace

#include "engine/base/SdlApi.h"

#include <SDL2/SDL.h>

namespace {

// Window events as SDL delivers them (on the dummy video driver, no window needed).
class SdlInputTest : public InputTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Video started as the game's window backend starts it: through the engine's SDL.
        if (!eng::Sdl().ok || eng::Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        InputTest::SetUp();
    }
    // Input is reset while SDL video is still running, and the subsystem is closed last.
    void TearDown() override {
        InputTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Hides the flag snapshot of the same name in InputTest, so tests of this fixture read the
    // flags from Input directly. SDL copies the event into its queue, so a local one is enough.
    static void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInputTest, KeysMouseFingersAndWindowEventsBecomeInput) {
    struct Case { SDL_Keycode code; const char* name; };
    // Letters get upper case names and top row digits the prefix Alpha, so SDLK_3 must read as
    // "Alpha3".
    const Case keys[] = {{SDLK_LEFT, "LeftArrow"}, {SDLK_SPACE, "Space"}, {SDLK_s, "S"}, {SDLK_3, "Alpha3"}, {SDLK_F2, "F2"}};
    for (auto& k : keys) Key(k.code, true);
    Frames(1);
    for (auto& k : keys) EXPECT_TRUE(Input::GetKeyDown(k.name)) << k.name;
    for (auto& k : keys) Key(k.code, false);
    Frames(1);
    for (auto& k : keys) EXPECT_TRUE(Input::GetKeyUp(k.name)) << k.name;
    // A tap quicker than a frame: the window hands over its down and up together.
    Key(SDLK_SPACE, true);
    Key(SDLK_SPACE, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("Space") && Input::GetKey("Space"));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space") && !Input::GetKey("Space"));

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 1820;  // 100 px above the bottom of a 1920 px screen
    SDL_PushEvent(&m);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions from the top left, while Input counts pixels from
    // the bottom left. On a 1080 by 1920 screen, x is 0.5 * 1080 = 540 and y is (1 - 0.25) * 1920
    // = 1440.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (eng::Vec2{100, 100}));
    ASSERT_EQ(Input::touchCount(), 2);
    // The mouse already holds id 0, so the finger gets 1 instead of SDL's own 77.
    EXPECT_EQ(Input::touches()[1].fingerId, 1);
    EXPECT_EQ(Input::touches()[1].position, (eng::Vec2{540, 1440}));

    auto* go = eng::GameObject::Create("probe");
    auto* probe = go->AddComponent<PauseProbe>();
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    // Losing the focus and being minimized both mean pause, and the last two both mean resume.
    // Components must still hear one call for each pair, even with all four in one frame.
    for (auto ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        w.window.event = static_cast<Uint8>(ev);
        SDL_PushEvent(&w);
    }
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Input::quitRequested());
}

} // namespace
