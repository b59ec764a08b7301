/*
 * Shows popups one at a time over a shared mask and queues the rest in order of request; WatchAds
 * alone opens at once, over whatever stands. A request enters at OnOpenPopup and is opened or
 * queued. OnClosePopup plays the closing tween, and when that ends Closed takes the next from the
 * queue or hides the mask. m_popups holds the instance of each open type, while m_prev keeps the
 * opening order and still lists a popup during its closing tween, so new requests wait for the
 * tween. A hold stops the queue until it is released or the scene leaves Home.
 */
#include "popups/PopupManager.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupUi.h"

#include <iterator>

#ifdef GAME_TESTER_BUILD
#include "popups/PopupCheat.h"
#endif

namespace game {


namespace {

// A template without a "panel" child is animated by its root, which OpenPopup then leaves at scale
// 1 instead of PanelScale.
eng::Transform* PanelOf(eng::GameObject* popup) {
    eng::Transform* t = popup->transform().Find("panel");
    return t ? t : &popup->transform();
}

bool In(std::initializer_list<PopupType> list, PopupType t) { return std::find(list.begin(), list.end(), t) != list.end(); }

} // namespace

// Types without a case share the default key. The key is stored at opening and used when the last
// popup has closed.
const char* PopupManager::TrackingKey(PopupType type) {
    switch (type) {
    case PopupType::DailyReward: return "INTERSTITIAL_BACK_DAILY";
    case PopupType::LuckySpin: return "INTERSTITIAL_BACK_SPIN";
    case PopupType::UnlockSkin: return "INTERSTITIAL_BACK_RESCUE";
    case PopupType::Treasure: return "INTERSTITIAL_BACK_9_CHEST";
    case PopupType::BoosterStore: return "INTERSTITIAL_BACK_BOOSTER";
    default: return "INTERSTITIAL_POPUP_BACK";
    }
}

float PopupManager::PanelScale(PopupType t) {
    using P = PopupType;
    return In({P::Skin, P::DailyReward, P::LuckySpin, P::UniqueSkinStore, P::BoosterStore, P::Revive, P::ReviveRedBlue, P::PassiveTrailPet}, t)
               ? 0.95f
               : 1.0f;
}

// The alpha chosen here also decides the scenery: PaintMask draws the world's picture only at
// alpha 1, so 0.8 and 0 leave what is behind visible.
eng::Color PopupManager::MaskColor(PopupType t, eng::Color backdrop) {
    using P = PopupType;
    if (In({P::Skin, P::DailyReward, P::Treasure, P::WatchAds, P::Pause, P::BoosterStore, P::UniqueSkinStore, P::InfoUser, P::LuckyChest}, t))
        return {0, 0, 0, 0.8f};
    // Revive gets a fully clear mask in this one mode; in others, or with no gameInfo, it falls
    // through to the opaque backdrop.
    if (t == P::Revive && MainModel::gameInfo && MainModel::gameInfo->playMode == PlayMode::Ramadan) return {0, 0, 0, 0};
    // The world's backdrop, opaque.
    backdrop.a = 1;
    return backdrop;
}

namespace {
// Each world's scenery as its levels show it (sky, far hills, near hills, ground, grass), in their
// cycle; the popups see it dimmed, so that their panels read on it.
struct Scenery {
    // Hex colours, passed through Dimmed before use. The sky has no piece of its own: it is the
    // colour of the mask, and the other four paint the pieces over it.
    const char *sky, *far, *near, *ground, *grass;
};
// The position in the table is the world index, so reordering rows changes which world gets which
// picture.
constexpr Scenery kSceneries[] = {
    {"#8FD3F4", "#A5D6A7", "#81C784", "#7A5230", "#7CB342"},  // Green Hills
    {"#74D2F2", "#F7E2B0", "#F0CF8F", "#C99A5B", "#F3DC9A"},  // Sunny Beach
    {"#BFE0F5", "#A9C7DE", "#E9F2F9", "#6F8498", "#F4F9FD"},  // Frozen Peaks
    {"#9FB3AA", "#668469", "#46614C", "#463627", "#577F45"},  // Misty Woods
    {"#1A237E", "#3949AB", "#283593", "#37474F", "#7E57C2"},  // Starry Caves
    {"#B9A79A", "#5C6770", "#6F7C86", "#4B4541", "#B5703A"},  // Iron Works
    {"#5E617E", "#4C5A50", "#404B45", "#3F3128", "#58702F"},  // Haunted Marsh
};
constexpr float kDim = 0.9f;

// The double modulo keeps the index in range for negative worlds too: with 7 rows, world 7 gives
// 0, and world -1 gives (-1 + 7) % 7 = 6.
const Scenery& SceneryOf(int world) {
    constexpr int n = static_cast<int>(std::size(kSceneries));
    return kSceneries[((world % n) + n) % n];
}

eng::Color Dimmed(const char* hex) {
    eng::Color c{1, 1, 1, 1};
    eng::Color::FromHex(hex, c);
    return {c.r * kDim, c.g * kDim, c.b * kDim, 1};
}

// Anchors are fractions of the parent. Where the two anchors are equal on an axis, size is the
// piece's full extent there; where they differ, it is added to the stretched span.
eng::Image* Piece(eng::Transform* parent, const char* name, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pos, eng::Vec2 size,
                  eng::ImageShape shape) {
    auto* go = eng::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    auto* img = go->AddComponent<eng::Image>();
    img->m_Shape = shape;
    // The pieces take no touches, so input is handled as if the picture were not there.
    img->m_RaycastTarget = false;
    return img;
}
} // namespace

eng::Color PopupManager::WorldBackdrop(int world) { return Dimmed(SceneryOf(world).sky); }

// Needs the mask first, because the picture is its child and so is shown and hidden with it.
// Colours are left to PaintMask; a second call returns early, so the hill lists don't grow.
void PopupManager::BuildScenery() {
    eng::Image* mask = m_mask.get();
    if (!mask || m_scenery.get()) return;
    auto* go = eng::GameObject::Create("world-picture", &mask->transform());
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    m_scenery = go;
    eng::Transform* t = &go->transform();
    // Hills behind hills along the bottom, then the ground and its grass.
    for (float x : {0.1f, 0.5f, 0.9f}) m_sceneryFar.push_back(Piece(t, "hill-far", {x, 0.2f}, {x, 0.2f}, {0, 0}, {900, 700}, eng::ImageShape::Circle));
    for (float x : {0.3f, 0.72f}) m_sceneryNear.push_back(Piece(t, "hill-near", {x, 0.2f}, {x, 0.2f}, {0, -40}, {760, 560}, eng::ImageShape::Circle));
    // Zero size with anchors from 0 to 0.2 fills exactly the bottom fifth; the grass below is a
    // strip 24 high along that upper edge.
    m_sceneryGround = Piece(t, "ground", {0, 0}, {1, 0.2f}, {0, 0}, {0, 0}, eng::ImageShape::Rectangle);
    m_sceneryGrass = Piece(t, "grass", {0, 0.2f}, {1, 0.2f}, {0, 0}, {0, 24}, eng::ImageShape::Rectangle);
    go->SetActive(false);
}

void PopupManager::PaintMask(PopupType type) {
    eng::Image* mask = m_mask.get();
    if (!mask) return;
    const eng::Color c = MaskColor(type);
    mask->setColor(c);
    // An opaque mask is the world's picture; the dark and the clear ones show what lies behind.
    const bool picture = c.a >= 1;
    if (eng::GameObject* g = m_scenery.get()) {
        g->SetActive(picture);
        if (!picture) return;
        // Before the config loader exists, world 0 is painted.
        ConfigLoader* cl = ConfigLoader::instance.get();
        const Scenery& s = SceneryOf(cl ? cl->worldLevel() : 0);
        for (auto& h : m_sceneryFar)
            if (eng::Image* i = h.get()) i->setColor(Dimmed(s.far));
        for (auto& h : m_sceneryNear)
            if (eng::Image* i = h.get()) i->setColor(Dimmed(s.near));
        if (eng::Image* i = m_sceneryGround.get()) i->setColor(Dimmed(s.ground));
        if (eng::Image* i = m_sceneryGrass.get()) i->setColor(Dimmed(s.grass));
    }
}

// May run again after OnDisable: the subscriptions are renewed, but the mask and its scenery are
// built only once.
void PopupManager::OnEnable() {
    m_subs.Add(MainController::openPopupEvent, this, &PopupManager::OnOpenPopup);
    m_subs.Add(MainController::closePopupEvent, this, &PopupManager::OnClosePopup);
    m_subs.Add(MainController::worldChangeEvent, this, &PopupManager::OnWorldChange);
    m_subs.Add(MainController::openSceneEvent, this, &PopupManager::OnOpenScene);
    m_subs.Add(MainController::holdPopupsEvent, this, &PopupManager::OnHoldPopups);
    // Called directly to set the backdrop for the present world, since a change made before the
    // subscription would otherwise go unnoticed.
    OnWorldChange(true);
    if (!m_mask) {
        auto* go = eng::GameObject::Create("mask", &transform());
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        m_mask = go->AddComponent<eng::Image>();
        go->SetActive(false);
    }
    BuildScenery();
#ifdef GAME_TESTER_BUILD
    if (!m_cheat) PopupCheat::Build(*this);
#endif
}

void PopupManager::OnDisable() { m_subs.Clear(); }

// Searches from the newest down and skips types already out of m_popups, so a popup in its closing
// tween doesn't count as current.
std::optional<PopupType> PopupManager::current() const {
    for (auto it = m_prev.rbegin(); it != m_prev.rend(); ++it)
        if (auto f = m_popups.find(*it); f != m_popups.end() && f->second.get()) return *it;
    return std::nullopt;
}

eng::GameObject* PopupManager::instanceOf(PopupType type) const {
    auto f = m_popups.find(type);
    return f == m_popups.end() ? nullptr : f->second.get();
}

eng::GameObject* PopupManager::currentPanel() const {
    auto c = current();
    return c ? instanceOf(*c) : nullptr;
}

bool PopupManager::maskShown() const { return m_mask.get() && m_mask->gameObject().activeSelf(); }

void PopupManager::ShowMask(bool on) { popui::Show(m_mask, on); }

// Null means that no entry is configured for the type; OpenPopup treats that like an entry with an
// empty key.
const eng::TemplateRef* PopupManager::TemplateOf(PopupType type) const {
    for (const auto& e : popups)
        if (e.type == static_cast<int>(type)) return &e.panel;
    return nullptr;
}

void PopupManager::OnOpenPopup(PopupType type, bool playAnim) {
    // With no health left the pause request is dropped, not queued, so it won't appear later.
    if (type == PopupType::Pause && MainModel::gameInfo && MainModel::gameInfo->health <= 0) return;
    if (m_held && type != PopupType::WatchAds) {
        // The panel that holds the queue stays in sight: no mask over it yet.
        m_queue.push_back(type);
        return;
    }
    ShowMask(true);
    // With DailyReward open, LuckySpin waits in the queue but WatchAds opens on top of it. The
    // test is on m_prev, so a popup still shrinking away also makes others wait.
    if (m_prev.empty() || type == PopupType::WatchAds) OpenPopup(type, playAnim);
    else m_queue.push_back(type);
}

void PopupManager::OnHoldPopups(bool hold) {
    if (m_held == hold) return;
    m_held = hold;
    // On release, a popup still standing needs no action here: its Closed will take the next from
    // the queue.
    if (hold || !m_prev.empty() || m_queue.empty()) return;
    PopupType next = m_queue.front();
    m_queue.pop_front();
    ShowMask(true);
    OpenPopup(next, true);
}

// The mask is moved only while no popup is registered; moving it later would put it over an open
// one.
void PopupManager::OpenPopup(PopupType type, bool playAnim) {
    const eng::TemplateRef* tpl = TemplateOf(type);
    // One instance per type: a second WatchAds over the one standing is not opened again.
    if (m_popups.count(type)) return;
    // The mask goes over what the manager's object already shows and under the popups.
    if (m_popups.empty())
        if (eng::Image* mask = m_mask.get()) mask->transform().SetAsLastSibling();
    eng::GameObject* popup = tpl && !tpl->empty() ? eng::Templates::Instantiate(tpl->key, {.parent = &transform()}) : nullptr;
    if (!popup) {
        // Nothing on screen could close it, so it must not hold back the popups after it.
        eng::Log::Error("PopupManager: no panel for popup {}", static_cast<int>(type));
        if (m_prev.empty()) {
            // The recursion goes on through the queue until a panel opens or none is left, and
            // then the mask is hidden so that it doesn't stay up with nothing on it.
            if (!m_queue.empty() && !m_held) {
                PopupType next = m_queue.front();
                m_queue.pop_front();
                OpenPopup(next, true);
            } else {
                ShowMask(false);
            }
        }
        return;
    }
    eng::Log::Info("popup {} opened", static_cast<int>(type));
    PaintMask(type);
    // Each opening overwrites the key, so after DailyReward and then a queued LuckySpin,
    // FinishPopup gets only the LuckySpin key.
    m_keyTrackingPopupFinish = TrackingKey(type);
    m_prev.push_back(type);
    if (!popup->activeSelf()) popup->SetActive(true);
    m_popups[type] = eng::Ref<eng::GameObject>(popup);
    eng::Transform* panel = PanelOf(popup);
    const float s = panel == &popup->transform() ? 1.0f : PanelScale(type);
    // Ends any tween left on the panel before its scale is set, or both would write the same
    // scale.
    eng::Tweens::Kill(panel);
    if (playAnim) {
        panel->setLocalScale({0, 0, 1});
        eng::DOScale(*panel, eng::Vec3{s, s, 1}, kScaleTime).SetEase(eng::Ease::OutBack).SetUpdate(true);
    } else {
        panel->setLocalScale({s, s, 1});
    }
}

void PopupManager::OnClosePopup(PopupType type) {
    auto f = m_popups.find(type);
    if (f == m_popups.end()) return;  // never opened, or already closing
    // Copied before the erase, which invalidates f. With the entry gone at once, a second close
    // request for the type returns above.
    eng::Ref<eng::GameObject> closing = f->second;
    m_popups.erase(f);
    eng::GameObject* popup = closing.get();
    if (!popup) {
        // The object was destroyed elsewhere, so there is nothing to animate, but m_prev must
        // still be cleared or the queue would stay blocked.
        Closed(type);
        return;
    }
    eng::Transform* panel = PanelOf(popup);
    eng::Tweens::Kill(panel);
    // An opening cut short may have left the panel at any scale; the closing tween starts from
    // full size.
    panel->setLocalScale({1, 1, 1});
    // The tween can outlive the manager or the popup, so the callback holds references and checks
    // both instead of using this.
    eng::Ref<PopupManager> self(this);
    eng::DOScale(*panel, eng::Vec3{0, 0, 1}, kScaleTime).SetEase(eng::Ease::InBack).SetUpdate(true).OnComplete([self, closing, type] {
        if (eng::GameObject* p = closing.get()) eng::Destroy(p);
        if (PopupManager* m = self.get()) m->Closed(type);
    });
}

void PopupManager::Closed(PopupType type) {
    if (auto it = std::find(m_prev.begin(), m_prev.end(), type); it != m_prev.end()) m_prev.erase(it);
    if (!m_prev.empty()) return;  // the popup below stays (WatchAds over the skin store)
    if (!m_queue.empty() && m_held) {
        ShowMask(false);  // the rest wait for the panel that holds them
        return;
    }
    if (!m_queue.empty()) {
        PopupType next = m_queue.front();
        m_queue.pop_front();
        OpenPopup(next, true);
        return;
    }
    ShowMask(false);
    // Reached only when nothing stands and nothing waits, so a run of queued popups reports once,
    // at its end.
    MainController::FinishPopup(m_keyTrackingPopupFinish);
}

void PopupManager::OnWorldChange(bool) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    m_backdrop = WorldBackdrop(cl ? cl->worldLevel() : 0);
    // Repaints under an open popup, whose mask may show the old world's picture.
    if (auto c = current()) PaintMask(*c);
}

void PopupManager::OnOpenScene(SceneType type) {
    // A hold belongs to the content that set it: a content switch ends it, and what waited for
    // that content's panel is not carried into the next one.
    if (m_held && type != SceneType::Home) {
        if (!m_queue.empty()) eng::Log::Info("PopupManager: {} popups held for the home are dropped", m_queue.size());
        if (m_prev.empty()) m_queue.clear();
        m_held = false;
    }
    for (auto& b : m_cheatButtons) popui::Show(b, type == SceneType::Home);
}

// Works on either counter through the pointer. Both are members of the manager that starts the
// routine. -1 means no sequence is in progress.
eng::Routine PopupManager::ICheatTimer(int* counter) {
    co_await eng::Wait::RealSeconds(kCheatWindow);
    *counter = -1;
}

// First step of left, center, right: the counter goes -1, 0, 1, and the right button opens the
// panel. A tap out of order is ignored without resetting the sequence.
void PopupManager::CheatLeftOnclick() {
    if (m_cheatCounter != -1) return;
    m_cheatCounter = 0;
    m_cheatTimer.Stop();
    m_cheatTimer = StartRoutine(ICheatTimer(&m_cheatCounter));
}

void PopupManager::CheatCenterOnclick() {
    if (m_cheatCounter != 0) return;
    m_cheatCounter = 1;
    // The previous timer must stop first, or it would reset the counter partway through the new
    // window.
    m_cheatTimer.Stop();
    m_cheatTimer = StartRoutine(ICheatTimer(&m_cheatCounter));
}

void PopupManager::CheatRightOnclick() {
    if (m_cheatCounter != 1) return;
    m_cheatCounter = -1;
    m_cheatTimer.Stop();
    popui::Show(m_cheat, true);
}

// Counting from -1, six taps bring the counter to 5 and the seventh shows the panel. Each tap
// restarts the window, so a pause longer than kCheatWindow begins the count again.
void PopupManager::CheatLeaderBoardCenterOnClick() {
    if (m_cheatLeaderBoardCounter == 5) {
        m_cheatLeaderBoardCounter = -1;
        m_cheatLeaderBoardTimer.Stop();
        popui::Show(m_cheatLeaderBoard, true);
    }
    if (m_cheatLeaderBoardCounter < 5) {
        ++m_cheatLeaderBoardCounter;
        m_cheatLeaderBoardTimer.Stop();
        m_cheatLeaderBoardTimer = StartRoutine(ICheatTimer(&m_cheatLeaderBoardCounter));
    }
}

ENGINE_REGISTER(PopupManager)
} // namespace game
