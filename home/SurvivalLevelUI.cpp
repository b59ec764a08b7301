/*
 * Draws one island and changes its lock and flag as the run moves. Init sets the picture from the
 * stored position; after that the view calls Unlock when the ball lands, FadeLock when a restart
 * closes the islands again, and Bounce as the ball leaves. Both kinds of fade run through IFade
 * under one handle, so a new fade replaces a running one.
 */
#include "home/SurvivalLevelUI.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "home/HomeUi.h"

#include <algorithm>

namespace game {

using namespace homeui;

void SurvivalLevelUI::Build() {
    // Init may be called again on the same island; the parts are then reused.
    if (m_icon) return;
    eng::Transform* t = &transform();
    m_icon = Box(t, "icon", kCenter, {0, 0}, {180, 150}, kGreen, eng::ImageShape::RoundedRectangle, 50);
    m_text = Label(&m_icon->transform(), "text", kCenter, {0, 0}, {160, 80}, "", 56, kWhite);
    m_lock = Box(t, "lock", kCenter, {0, 0}, {180, 150}, "#1E2A44", eng::ImageShape::RoundedRectangle, 50);
    Box(&m_lock->transform(), "shackle", kCenter, {0, 24}, {56, 56}, kGrey, eng::ImageShape::Circle);
    Box(&m_lock->transform(), "body", kCenter, {0, -12}, {76, 56}, kGold, eng::ImageShape::RoundedRectangle, 10);
    m_flag = Node(t, "flag", kCenter, {85, 90}, {50, 70});
    Box(&m_flag->transform(), "pole", kCenter, {-18, 0}, {6, 70}, kWhite, eng::ImageShape::Rectangle);
    Box(&m_flag->transform(), "cloth", kCenter, {6, 18}, {42, 28}, kRed, eng::ImageShape::Rectangle);
    m_ballPos = Node(t, "ball-pos", kCenter, {0, 125}, {10, 10});
}

void SurvivalLevelUI::Init(const std::string& levelName, int index, int season, int position) {
    Build();
    m_levelName = levelName;
    m_index = index;
    worldLevelConfigIndex = season;
    if (eng::Image* i = m_icon.get()) i->setColor(Hex(WorldColor(season)));
    if (eng::Text* t = m_text.get()) t->setText(std::to_string(index + 1));
    if (eng::Image* l = m_lock.get()) {
        // With position 2, islands 0 to 2 are open, 3 and 4 are locked, and the flag stands on 2.
        l->gameObject().SetActive(position < index);
        l->setColor(l->color().WithAlpha(1));
    }
    ActivateFlag(position == index);
}

// Changes the alpha over one second, adding up frame times. The lock is fetched again after each
// frame because it may be gone after a wait.
eng::Routine SurvivalLevelUI::IFade(float from, float to, bool hideAtEnd) {
    eng::Image* l = m_lock.get();
    if (!l) co_return;
    l->gameObject().SetActive(true);
    for (float t = 0; t < 1;) {
        if (eng::Image* x = m_lock.get()) x->setColor(x->color().WithAlpha(from + (to - from) * t));
        co_await eng::Wait::NextFrame{};
        t = std::min(1.0f, t + eng::Time::deltaTime());
    }
    if (eng::Image* x = m_lock.get()) {
        // Sets the exact end value, since the loop ends at t = 1 without drawing it.
        x->setColor(x->color().WithAlpha(to));
        if (hideAtEnd) x->gameObject().SetActive(false);
    }
}

void SurvivalLevelUI::Unlock() {
    // An island already open keeps its flag as it is. This matters after Continue, when the ball
    // crosses islands that were opened before.
    if (!lockShown()) return;
    StopRoutine(m_fade);
    m_fade = StartRoutine(IFade(1, 0, true));
    ActivateFlag(true);
}

void SurvivalLevelUI::FadeLock(bool toVisible) {
    StopRoutine(m_fade);
    m_fade = StartRoutine(toVisible ? IFade(0, 1, false) : IFade(1, 0, true));
}

void SurvivalLevelUI::Bounce() {
    if (eng::Image* i = m_icon.get()) eng::DOPunchScale(i->transform(), {0.25f, -0.2f, 0}, 0.4f).SetTarget(&i->gameObject());
}

void SurvivalLevelUI::ActivateFlag(bool toActive) { eng::SetActive(m_flag.get(), toActive); }
eng::Transform* SurvivalLevelUI::ballPos() const { return m_ballPos ? &m_ballPos->transform() : nullptr; }
bool SurvivalLevelUI::lockShown() const { return m_lock && m_lock->gameObject().activeSelf(); }
float SurvivalLevelUI::lockAlpha() const { return m_lock ? m_lock->color().a : 0; }
bool SurvivalLevelUI::flagShown() const { return m_flag && m_flag->activeSelf(); }

ENGINE_REGISTER(SurvivalLevelUI)
} // namespace game
