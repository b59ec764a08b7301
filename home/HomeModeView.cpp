/*
 * Builds a hidden full-screen panel with a title, a line of text and a back button, which Show
 * fills and opens and BackOnClick closes. The mode given to Show is remembered, because closing
 * has an extra step for one of them.
 */
#include "home/HomeModeView.h"

#include "core/MainController.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "home/HomeUi.h"

namespace game {

using namespace homeui;

namespace {
// title() returns a reference, so its fallback must be an object that outlives the call.
const std::string kNoModeTitle;
}

void HomeModeView::Awake() {
    auto* panel = Fill(&transform(), "panel");
    m_panel = panel;
    auto* dim = panel->AddComponent<eng::Image>();
    dim->setColor(Hex("#101828F0"));
    dim->m_RaycastTarget = true;  // the home stays behind it
    eng::Transform* p = &panel->transform();
    m_title = Label(p, "title", kCenter, {0, 120}, {1400, 110}, "", 72, kGold);
    Label(p, "text", kCenter, {0, -10}, {1400, 70}, "Coming soon...", 48, kWhite);
    eng::Button* back = ButtonBox(p, "button-back", kCenter, {0, -170}, {300, 110}, kRed, "BACK", 48);
    // The handler captures this, which is why OnDestroy clears m_subs.
    m_subs.Add(back->onClick, [this] { BackOnClick(); });
    panel->SetActive(false);
}

// Awake must have run first; without its panel and title only the mode is stored.
void HomeModeView::Show(const std::string& title, PlayMode mode) {
    eng::Log::Info("home: the {} view has no content yet", title);
    m_mode = mode;
    if (eng::Text* t = m_title.get()) t->setText(title);
    if (eng::GameObject* p = m_panel.get()) p->SetActive(true);
}

void HomeModeView::BackOnClick() {
    SoundManager::PlaySound("click");
    if (eng::GameObject* p = m_panel.get()) p->SetActive(false);
    // The two-ball view's music gives way to the home's again.
    if (m_mode == PlayMode::RedBlue) MainController::ActivateEventModeView(PlayMode::RedBlue, false);
}

bool HomeModeView::shown() const { return m_panel && m_panel->activeSelf(); }
const std::string& HomeModeView::title() const { return m_title ? m_title->text() : kNoModeTitle; }

ENGINE_REGISTER(HomeModeView)
} // namespace game
