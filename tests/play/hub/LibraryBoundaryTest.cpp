// The two libraries export only what their users use (cmake/GameModule.cmake). What a test holds a
// copy of must still meet the libraries' copy: the hooks' empty defaults a class's table points
// at, wherever the class was built, and the state kept in inline variables.
#include "tests/play/hub/PlayFixture.h"

#include "core/MainModel.h"
#include "core/Trigger2DHelper.h"
#include "engine/assets/Fields.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/OverriddenHooks.h"
#include "play/ball/PlayerMovement.h"

#include <dlfcn.h>

#include <string>
#include <typeindex>

using eng::Component;

namespace {

// Built here: an Update and a trigger hook of its own.
class BoundaryListener : public eng::Behaviour {
public:
    void Update() override { ++updates; }
    void OnTriggerEnter2D(eng::Collider2D&) override { ++triggers; }
    int updates = 0, triggers = 0;
};

// Built here on a game class: adds LateUpdate to the ball's FixedUpdate.
class BoundaryLateBall : public game::PlayerMovement {
public:
    ENGINE_COMPONENT(BoundaryLateBall, game::PlayerMovement)
    void LateUpdate() override { ++lates; }
    int lates = 0;
};
ENGINE_REGISTER(BoundaryLateBall)

// Which module a code address lies in.
const void* ModuleOf(const void* code) {
    Dl_info info{};
    return dladdr(code, &info) ? info.dli_fbase : nullptr;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// The body a component's table holds for a hook, as OverridesHook reads it.
template <typename Fn> const void* Body(Component* c, Fn hook) { return reinterpret_cast<const void*>(c->*hook); }
#pragma GCC diagnostic pop
#else
template <typename Fn> const void* Body(Component*, Fn) { return nullptr; }
#endif

class LibraryBoundaryTest : public test::PlayTest {};

TEST_F(LibraryBoundaryTest, EveryTableReadsTheEnginesHookDefaultsWhereverItsClassWasBuilt) {
    if (!eng::kCanTellOverriddenHooks) GTEST_SKIP() << "this compiler cannot tell";
    auto* go = eng::GameObject::Create("probe");
    go->SetActive(false);  // nothing wakes: the game's classes would look for their parts
    auto made = [go](const char* type) -> Component* {
        const eng::ComponentRegistry::Entry* e = eng::ComponentRegistry::Find(type);
        return e ? go->Attach(e->create()) : nullptr;
    };
    const void* engine = ModuleOf(reinterpret_cast<const void*>(&eng::GameObject::Create));
    const void* gameLib = ModuleOf(reinterpret_cast<const void*>(&game::MainModel::SaveAllInfo));
    const void* here = ModuleOf(reinterpret_cast<const void*>(&ModuleOf));
    ASSERT_NE(engine, gameLib);
    ASSERT_NE(gameLib, here);

    enum Hook { kFixed, kUpdate, kLate, kTriggerEnter, kCollisionStay, kHooks };
    struct Case {
        const char* what;
        Component* c;
        const void* overriddenIn;  // the module of the class's own hooks
        bool overrides[kHooks];
    };
    const Case cases[] = {
        {"engine class made by the engine", made("BoxCollider2D"), engine, {}},
        {"game class made by the game library", made("PlayerMovement"), gameLib, {true}},
        {"game class made here", go->AddComponent<game::Trigger2DHelper>(), gameLib, {false, false, false, true, true}},
        {"class built here", go->AddComponent<BoundaryListener>(), here, {false, true, false, true, false}},
        {"class built here on a game class", made("BoundaryLateBall"), nullptr, {true, false, true, false, false}},
    };
    Component* defaults = &go->transform();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_NE(k.c, nullptr);
        auto check = [&](Hook h, auto hook) {
            SCOPED_TRACE(h);
            EXPECT_EQ(eng::OverridesHook(k.c, hook), k.overrides[h]);
            const void* body = Body(k.c, hook);
            if (!k.overrides[h]) {
                // The one empty default, as the engine's own table has it.
                EXPECT_EQ(body, Body(defaults, hook));
                EXPECT_EQ(ModuleOf(body), engine);
            } else if (k.overriddenIn) {
                EXPECT_EQ(ModuleOf(body), k.overriddenIn);
            }
        };
        check(kFixed, &Component::FixedUpdate);
        check(kUpdate, &Component::Update);
        check(kLate, &Component::LateUpdate);
        check(kTriggerEnter, &Component::OnTriggerEnter2D);
        check(kCollisionStay, &Component::OnCollisionStay2D);
    }
    // The class built on the game's: its own hook here, the one it inherits in the game library.
    auto* late = static_cast<BoundaryLateBall*>(cases[4].c);
    EXPECT_EQ(ModuleOf(Body(late, &Component::LateUpdate)), here);
    EXPECT_EQ(ModuleOf(Body(late, &Component::FixedUpdate)), gameLib);
}

// State kept in an inline variable (or reached through the registry) is one object: what a library
// writes the test reads, and the other way round.
TEST_F(LibraryBoundaryTest, InlineStateIsOneObjectForTheLibrariesAndTheTest) {
    // Installed by the engine's UI while its library loads.
    EXPECT_TRUE(static_cast<bool>(eng::SkeletonGraphic::canvasToScreen));
    EXPECT_TRUE(static_cast<bool>(eng::SkeletonGraphic::canvasSorting));

    // The game library writes, the test reads.
    game::MainModel::UpdateKeyTreasure(3);
    EXPECT_EQ(game::MainModel::keyQuantity, 3);
    game::MainModel::SetCurrentSkin("Ball_Test");
    EXPECT_EQ(game::MainModel::m_currentSkin, "Ball_Test");
    // The test writes, the game library reads.
    game::MainModel::unlockSkins.push_back("Ball_Owned");
    EXPECT_TRUE(game::MainModel::IsSkinUnlock("Ball_Owned"));
    game::MainModel::keyQuantity = 1;
    game::MainModel::UpdateKeyTreasure(-5);
    EXPECT_EQ(game::MainModel::keyQuantity, 0);

    // A class registered by this test is found in the engine's registry, and a game class made
    // from the registry is the class the test knows.
    const eng::ComponentRegistry::Entry* mine = eng::ComponentRegistry::Find("BoundaryLateBall");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->type, std::type_index(typeid(BoundaryLateBall)));
    const eng::ComponentRegistry::Entry* ball = eng::ComponentRegistry::Find("PlayerMovement");
    ASSERT_NE(ball, nullptr);
    auto* go = eng::GameObject::Create("probe");
    go->SetActive(false);
    Component* made = go->Attach(ball->create());
    EXPECT_EQ(go->GetComponent<game::PlayerMovement>(), made);
}

} // namespace
