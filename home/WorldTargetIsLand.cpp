/*
 * Draws one island and plays its short animations, most of them as routines that run on after the
 * call returns. The owner fills in the level, world, boss flag and current info first, then calls
 * OnDisplay, which builds the label, boss and cage and works out m_activeCage. Boss and cage are
 * built hidden; ShowCage and BossGrowl reveal them later and do nothing on an island without one.
 * Bounce stops every routine of the island, so it has to come before those.
 */
#include "home/WorldTargetIsLand.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "home/HomeUi.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

using namespace homeui;

void WorldTargetIsLand::OnDisplay() {
    ConfigLoader* cl = ConfigLoader::instance.get();
    eng::Transform* t = &transform();
    m_iconIsLand = gameObject().GetComponent<eng::Image>();
    m_textLevel = Label(t, "text", kCenter, {0, 0}, {150, 80}, m_level == 0 ? "Tutorial" : std::to_string(m_level), m_level == 0 ? 28 : 44, kWhite);
    if (m_activeBoss) {
        // The boss waits hidden beside its island until it growls.
        eng::Image* boss = Box(t, "boss", kTopRight, {10, 10}, {90, 90}, kRed, eng::ImageShape::Star);
        Label(&boss->transform(), "text", kBottom, {0, -30}, {200, 40}, "BOSS", 30, kRed);
        boss->gameObject().SetActive(false);
        m_bossSkeleton = &boss->gameObject();
    }
    const LevelConfig* lc = cl ? cl->GetLevel(m_world, m_level, PlayMode::Normal) : nullptr;
    // m_currentInfo.second is the level after the start, so only levels past the start qualify:
    // with second = 5, level 5 can have a cage and level 4 cannot.
    m_activeCage = lc && lc->levelPath.find("_skin") != std::string::npos && m_level > m_currentInfo.second - 1;
    if (m_activeCage) {
        // A rescue level ahead: its caged ball wears the rescue skin of that level.
        const int n = std::max(static_cast<int>(cl->worlds().size()), 1);
        // A cage implies a level config, so cl is not null here. The double modulo brings any
        // world slot into range: with 5 worlds, slot 7 gives 2 and slot -1 gives 4.
        const int global = cl->GetFakeLevelIndex(m_level, ((m_world % n) + n) % n);
        std::string skin;
        if (MainModel::storeConfig)
            for (const auto& r : MainModel::storeConfig->rescue_skins)
                if (r.level == global) skin = r.skin;
        eng::Image* cage = Box(t, "cage", kTopLeft, {-20, 20}, {100, 110}, kGrey, eng::ImageShape::RoundedRectangle, 12);
        cage->m_OutlineWidth = 5;
        eng::Image* caged = Box(&cage->transform(), "caged-ball", kCenter, {0, -8}, {64, 64}, SkinColor(skin), eng::ImageShape::Circle);
        for (int bar = -1; bar <= 1; ++bar) Box(&cage->transform(), fmt::format("bar-{}", bar + 1), kCenter, {bar * 26.0f, 0}, {6, 104}, kGrey, eng::ImageShape::Rectangle);
        cage->gameObject().SetActive(false);
        m_cage = &cage->gameObject();
        m_ballCageSkeleton = &caged->gameObject();
    }
    LoadPoints(m_level < m_currentInfo.second, m_level);
}

void WorldTargetIsLand::LoadPoints(bool unlock, int) {
    if (eng::Image* i = m_iconIsLand.get()) i->setColor(Hex(unlock ? kGreen : "#4A5670"));
}

void WorldTargetIsLand::SetOpen() { LoadPoints(true, m_level); }

// A null ball makes a new one in the current skin. An existing ball is moved with its local offset
// kept, so it lands at the same spot over the new island.
eng::GameObject* WorldTargetIsLand::PlaceBall(eng::GameObject* ball) {
    if (!ball) ball = &Box(&transform(), "ball", kTop, {0, 40}, {80, 80}, SkinColor(MainModel::currentSkin()), eng::ImageShape::Circle)->gameObject();
    else ball->transform().SetParent(&transform(), false);
    m_skeleton = ball;
    return ball;
}

void WorldTargetIsLand::Bounce() {
    StopAllRoutines();
    StartRoutine(IBounce());
}

eng::Routine WorldTargetIsLand::IBounce() {
    // Ten steps of 0.05 s: scale 0.1 after the first, 1.0 after the tenth.
    for (int s = 1; s <= 10; ++s) {
        co_await eng::Wait::Seconds(0.05f);
        transform().setLocalScale({s / 10.0f, s / 10.0f, 1});
    }
}

void WorldTargetIsLand::ShowCage(float duration) {
    if (m_activeCage) StartRoutine(IShowCage(duration));
}

void WorldTargetIsLand::Fade(float value) {
    eng::GameObject* cage = m_cage.get();
    if (!cage) return;
    auto* group = cage->GetComponent<eng::CanvasGroup>();
    if (!group) group = cage->AddComponent<eng::CanvasGroup>();
    group->setAlpha(value);
}

eng::Routine WorldTargetIsLand::IShowCage(float duration) {
    if (eng::GameObject* g = m_cage.get()) g->SetActive(true);
    // A duration of 0 skips the loop, so nothing divides by zero. The clamp on t ends the loop
    // exactly at duration, and Fade(1) then sets the full alpha.
    for (float t = 0; t < duration;) {
        Fade(t / duration);
        co_await eng::Wait::NextFrame{};
        t = std::min(duration, t + eng::Time::deltaTime());
    }
    Fade(1);
    co_await eng::Wait::Seconds(0.2f);
    SoundManager::PlaySound("help");
}

float WorldTargetIsLand::BossGrowl() {
    if (!m_bossSkeleton) return 0;
    StartRoutine(IGrowl());
    return kGrowlTime;
}

eng::Routine WorldTargetIsLand::IGrowl() {
    eng::Ref<eng::GameObject> boss = m_bossSkeleton;
    if (eng::GameObject* b = boss.get()) b->SetActive(true);
    SoundManager::PlaySound("growl");
    m_growled = true;
    // The growl: the boss swells and shakes, then idles.
    for (float t = 0; t < kGrowlTime;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        if (eng::GameObject* b = boss.get()) {
            // Half a sine wave: 1.35 times the size at 0.6 s, back to about 1 at 1.2 s. The min
            // keeps a late last frame from running past the end of the wave.
            const float s = 1 + 0.35f * std::sin(std::min(t / kGrowlTime, 1.0f) * 3.1416f);
            b->transform().setLocalScale({s, s, 1});
            b->transform().setLocalRotation(std::sin(t * 40) * 8 * (1 - t / kGrowlTime));
        }
    }
}

void WorldTargetIsLand::BallScared() {
    if (m_activeCage) StartRoutine(IScared());
}

eng::Routine WorldTargetIsLand::IScared() {
    eng::Ref<eng::GameObject> ball = m_ballCageSkeleton;
    co_await eng::Wait::Seconds(1.0f);
    m_cagedAnim = "18_cut_screen_1";
    // Scared: a quick shiver.
    for (float t = 0; t < 0.8f;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        if (eng::GameObject* b = ball.get()) b->transform().setLocalRotation(std::sin(t * 60) * 10);
    }
    m_cagedAnim = "4_sad";
    // Sad: the ball sinks a little and droops, for as long as the intro lasts.
    if (eng::GameObject* b = ball.get()) {
        b->transform().setLocalRotation(0);
        b->transform().setLocalScale({1.1f, 0.85f, 1});
        // Adding 0.25 to the alpha makes up for the scaling: 1 * 0.75 + 0.25 = 1, so an opaque
        // ball darkens without turning see-through.
        if (auto* img = b->GetComponent<eng::Image>()) img->setColor(img->color() * 0.75f + eng::Color{0, 0, 0, 0.25f});
    }
}

ENGINE_REGISTER(WorldTargetIsLand)
} // namespace game
