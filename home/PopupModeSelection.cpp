/*
 * Builds the mode cards in code, then sets their lock, mask text and notice from the player's
 * progress and the stored played modes. Awake runs Build and then Open, which refreshes the cards
 * before the panel becomes visible. Build and Refresh are tied by the child names "mask", "text"
 * and "notice", so a rename must be made in both. A click on an open mode leads to its map or
 * level, marks it as played and closes the popup.
 */
#include "home/PopupModeSelection.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/PlayGame.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "home/HomeUi.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

using namespace homeui;

namespace {
// Turns the map level and world level into the single level index that unlock levels are compared
// with; 0 without a ConfigLoader.
int ProgressL() {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->GetFakeLevelIndex(cl->mapLevel(), cl->worldLevel()) : 0;
}
} // namespace

void PopupModeSelection::Awake() {
    // The popup manager makes it when the popup opens and destroys it once it has closed.
    Build();
    Open();
}

void PopupModeSelection::Build() {
    auto* panel = Fill(&transform(), "panel");
    m_panel = panel;
    auto* dim = panel->AddComponent<eng::Image>();
    dim->setColor(Hex("#101828E0"));
    dim->m_RaycastTarget = true;
    eng::Transform* p = &panel->transform();
    Box(p, "frame", kCenter, {0, 0}, {1500, 760}, kPanel, eng::ImageShape::RoundedRectangle, 48);
    Label(p, "title", kCenter, {0, 300}, {1200, 90}, "MODES", 70, kGold);
    struct Entry {
        const char* name;
        const char* label;
        PlayMode mode;
        int unlock;
        const char* color;
    };
    // Survival, Run and Fly are placeholders: the modes are not offered here yet.
    const Entry entries[] = {{"mode-ramadan", "RAMADAN", PlayMode::Ramadan, 0, "#F4A261"},
                             {"mode-red-blue", "RED & BLUE", PlayMode::RedBlue, 0, kRed},
                             {"mode-survival", "SURVIVAL", PlayMode::Survival, 999, "#8ECAE6"},
                             {"mode-run-fly", "RUN & FLY", PlayMode::Run, 999, kGreen}};
    // Four cards 320 wide at a step of 360 stand at -540, -180, 180 and 540, centred with gaps of
    // 40. Another entry needs a new start value to stay centred.
    float x = -540;
    for (const Entry& e : entries) {
        eng::Button* b = ButtonBox(p, e.name, kCenter, {x, 20}, {320, 420}, e.color, e.label, 40);
        auto* mask = Box(&b->transform(), "mask", kCenter, {0, 0}, {320, 420}, "#1E2A44D0", eng::ImageShape::RoundedRectangle, 24);
        Label(&mask->transform(), "text", kCenter, {0, -120}, {300, 120}, "", 32, kWhite);
        Box(&b->transform(), "notice", kTopRight, {-16, -16}, {40, 40}, kRed, eng::ImageShape::Circle);
        // Only these two modes get a click handler. The handlers capture this, so they are held in
        // m_subs, which OnDestroy clears.
        if (e.mode == PlayMode::Ramadan) m_subs.Add(b->onClick, [this] { RamadanOnClick(); });
        if (e.mode == PlayMode::RedBlue) m_subs.Add(b->onClick, [this] { RedBlueOnClick(); });
        m_modeDisplays.push_back({&b->gameObject(), e.mode, e.unlock});
        x += 360;
    }
    eng::Button* back = ButtonBox(p, "button-back", kCenter, {0, -300}, {300, 100}, kPanelLight, "BACK", 44);
    m_subs.Add(back->onClick, [this] { BackOnClick(); });
    panel->SetActive(false);
}

// The unlock level itself still counts as locked: with levelUnlock 5 the card is locked at
// progress 5 and opens at 6. With 0 it is locked at progress 0.
bool PopupModeSelection::Locked(const ObjectModeDisplay& d) { return d.levelUnlock >= ProgressL(); }

// A locked mode has no notice, even if it was never played.
bool PopupModeSelection::Noticed(const ObjectModeDisplay& d) {
    const auto played = ConfigLoader::LoadPlayedModes();
    return !Locked(d) && std::find(played.begin(), played.end(), d.playMode) == played.end();
}

// 900 and below shows the number; the placeholders' 999 shows "Coming soon...".
std::string PopupModeSelection::MaskText(const ObjectModeDisplay& d) {
    return d.levelUnlock <= kComingSoonAbove ? fmt::format("Unlock at level {}", d.levelUnlock) : std::string("Coming soon...");
}

void PopupModeSelection::Open() {
    m_playedModes = ConfigLoader::LoadPlayedModes();
    Refresh();
    if (eng::GameObject* p = m_panel.get()) p->SetActive(true);
}

void PopupModeSelection::Refresh() {
    for (ObjectModeDisplay& d : m_modeDisplays) {
        // The 0 given to these two entries in Build is replaced here, before Locked is asked.
        if (d.playMode == PlayMode::Ramadan) d.levelUnlock = RemoteConfig::levelShowButtonSurvival;
        if (d.playMode == PlayMode::RedBlue) d.levelUnlock = RemoteConfig::levelUnlockRedBlue;
        eng::GameObject* go = d.modeDisplayTransform.get();
        if (!go) continue;
        const bool locked = Locked(d);
        if (eng::Transform* m = go->transform().Find("mask")) {
            m->gameObject().SetActive(locked);
            if (eng::Transform* t = m->Find("text"))
                if (auto* text = t->gameObject().GetComponent<eng::Text>()) text->setText(MaskText(d));
        }
        if (eng::Transform* n = go->transform().Find("notice")) n->gameObject().SetActive(Noticed(d));
        // The mask only covers the card; this is what stops a locked button from being pressed.
        if (auto* b = go->GetComponent<eng::Button>()) b->setInteractable(!locked);
    }
}

void PopupModeSelection::RamadanOnClick() {
    SoundManager::PlaySound("click");
    MainController::ShowRamadanView();
    MainController::ClosePopup(PopupType::ModeSelection);
    ConfigLoader::SavePlayedModes(PlayMode::Ramadan, true);
}

void PopupModeSelection::RedBlueOnClick() {
    SoundManager::PlaySound("click");
    ConfigLoader* cl = ConfigLoader::instance.get();
    // Level 0, or no ConfigLoader, skips the map and goes to the else branch.
    if (cl && cl->redBlueMapLevel() != 0) {
        MainController::ShowRedBlueView();
        MainController::ActivateEventModeView(PlayMode::RedBlue, true);
    } else {
        // Never won: the first two-ball level at once.
        LevelStarts::PlayGame(0, 0, PlayMode::RedBlue, [] { TrackingManager::ShowInterstitialPlayEvent(PlayMode::RedBlue, 0, false); },
                              "INTERSTITIAL_PLAY_EVENT");
    }
    // Saved on both paths, so Noticed finds the mode from now on; ModeIntroduction saves false for
    // it when it is introduced.
    ConfigLoader::SavePlayedModes(PlayMode::RedBlue, true);
    MainController::ClosePopup(PopupType::ModeSelection);
}

void PopupModeSelection::BackOnClick() {
    SoundManager::PlaySound("click");
    MainController::ClosePopup(PopupType::ModeSelection);
}

bool PopupModeSelection::shown() const { return m_panel && m_panel->activeSelf(); }

ENGINE_REGISTER(PopupModeSelection)
} // namespace game
