/*
 * Runs the pet room screen from DecorController's events: Awake subscribes, and the handlers then
 * change the screen. Showing a room turns on its view, turns off the others, and refreshes the
 * counters if the panel was hidden before. Star and leaf changes become flying icons, whose
 * routines step the labels towards totals that MainModel already holds. Completing a room starts a
 * banner and, while the select-view flag is unset, a timed guidance to that button. Closing stops
 * these routines midway, so the closing path itself clears the icons and the banner they leave
 * behind.
 */
#include "pets/room/TakeCarePetViewManager.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PresentationHelpers.h"
#include "core/SoundManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "home/base/HomeUi.h"
#include "pets/room/MapDecorView.h"
#include "pets/room/PetRoomRules.h"
#include "pets/room/RoomScreen.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <memory>

namespace game {

using namespace petroom;

void TakeCarePetViewManager::DeclareFields(eng::FieldSet<TakeCarePetViewManager>& f) {
    ENGINE_FIELDS(f, m_panel, m_buttonSelectView, m_handTutorial, m_effectCompleted, m_mapDecorViews, m_transformStar,
        m_transformLeaf, m_textStar, m_textLeaf, m_icStar, m_icLeaf, m_audioStarHit, m_audioLeafHit);
}

void TakeCarePetViewManager::Awake() {
    // The screen is built before the subscriptions, so the handlers find its fields filled.
    if (!m_panel.get()) BuildRoomScreen(*this);
    CheckRooms(Rooms());
    using D = DecorController;
    m_subs.Add(D::onShowRoomDecorEvent, this, &TakeCarePetViewManager::OnShowRoomDecor);
    m_subs.Add(D::updateTotalStarEvent, [this](int total) { SetLabel(m_textStar, std::to_string(total)); });
    m_subs.Add(D::updateTotalLeafEvent, [this](int total) { SetLabel(m_textLeaf, std::to_string(total)); });
    m_subs.Add(D::onShowHandTutorialEvent, this, &TakeCarePetViewManager::OnHand);
    m_subs.Add(D::updatePointStarEvent, [this](int q, std::optional<eng::Vec3> s, std::optional<eng::Vec3> f, bool add) { OnPoint(true, q, s, f, add); });
    m_subs.Add(D::updatePointLeafEvent, [this](int q, std::optional<eng::Vec3> s, std::optional<eng::Vec3> f, bool add) { OnPoint(false, q, s, f, add); });
    m_subs.Add(D::onCompleteMapDecorEvent, this, &TakeCarePetViewManager::OnCompleteMapDecor);
    m_subs.Add(D::onOpenViewMapDecorEvent, this, &TakeCarePetViewManager::OnOpenView);
    m_subs.Add(D::onUnlockMapDecorEvent, this, &TakeCarePetViewManager::OnUnlockMap);
}

// The subscribed handlers hold this object, so they must be dropped before it goes.
void TakeCarePetViewManager::OnDestroy() { m_subs.Clear(); }

bool TakeCarePetViewManager::shown() const { return m_panel.get() && m_panel->activeInHierarchy(); }
std::string TakeCarePetViewManager::starText() const { return m_textStar.get() ? m_textStar->text() : std::string(); }
std::string TakeCarePetViewManager::leafText() const { return m_textLeaf.get() ? m_textLeaf->text() : std::string(); }

int TakeCarePetViewManager::GetMapDecor() const { return LatestUnlockedRoom(Rooms()); }
int TakeCarePetViewManager::GetMapDecor(const std::string& nameMap) const { return RoomIndex(Rooms(), nameMap); }
bool TakeCarePetViewManager::HasUnlockSelectView() const { return Flag(DataKey::SELECT_VIEW_BUTTON_CLICKED); }
bool TakeCarePetViewManager::HasUnlockPetMapDecor(const std::string& nameMap) const { return RoomUnlocked(nameMap); }
bool TakeCarePetViewManager::HasUnlockMapDecor(const std::string& nameMap) const { return RoomComplete(nameMap); }

void TakeCarePetViewManager::OnShowRoomDecor(bool active, int mapDecor) {
    const std::vector<PetActivities>& rooms = Rooms();
    const int before = m_mapDecor;
    // A negative index means the latest unlocked room; CloseOnclick passes -1, so closing also
    // moves m_mapDecor there.
    m_mapDecor = mapDecor < 0 ? GetMapDecor() : mapDecor;
    // Showing the same room again leaves a running banner alone; closing or changing rooms ends it
    // at once.
    if (!active || m_mapDecor != before) {
        StopRoutine(m_completedBanner);
        HideCompletedBanner();
    }
    if (active) {
        // Read before the panel is turned on, so OnScreenShown runs when the screen opens and not
        // on a switch between rooms.
        const bool wasShown = shown();
        for (int i = 0; i < static_cast<int>(m_mapDecorViews.size()); ++i) {
            MapDecorView* view = m_mapDecorViews[i].get();
            if (!view) continue;
            ShowPart(&view->gameObject(), i == m_mapDecor);
            // Views beyond the configured rooms get no Init, which keeps the index into rooms in
            // range.
            if (i < static_cast<int>(rooms.size())) view->Init(rooms[i]);
        }
        ShowPart(m_panel, true);
        if (!wasShown) OnScreenShown();
    } else {
        ShowPart(m_panel, false);
        // What touches the room (the guidance, the flying icons) ends with it; the next showing
        // refreshes the counters and points the hand again when the guidance is still due.
        StopAllRoutines();
        // A stopped IFlyOne never reaches its own Destroy, so its icon has to be removed here.
        for (auto& icon : m_flyingIcons)
            if (eng::GameObject* g = icon.get()) eng::Destroy(g);
        m_flyingIcons.clear();
    }
}

void TakeCarePetViewManager::OnScreenShown() {
    DecorController::SimulateUpdateStar(MainModel::totalCoinStar);
    DecorController::SimulateUpdateLeaf(MainModel::totalCoinLeaf);
    ShowPart(m_buttonSelectView, HasUnlockSelectView());
    const std::vector<PetActivities>& rooms = Rooms();
    // With no rooms the upper bound below would be -1, and std::clamp is undefined when the upper
    // bound is under the lower.
    if (rooms.empty()) return;
    const int latest = std::clamp(GetMapDecor(), 0, static_cast<int>(rooms.size()) - 1);
    // The latest room is complete but the select-view flag is unset: the guidance is still due, so
    // button and hand appear at once, without ISelectGuidance's waits.
    if (HasUnlockMapDecor(rooms[latest].nameProcess) && !HasUnlockSelectView()) {
        ShowPart(m_buttonSelectView, true);
        if (eng::GameObject* b = m_buttonSelectView.get()) OnHand(&b->transform(), true);
    }
}

void TakeCarePetViewManager::OnHand(eng::Transform* target, bool show) {
    eng::GameObject* hand = m_handTutorial.get();
    if (!hand) return;
    ShowPart(hand, show);
    // With no target the hand goes back under the panel, so it doesn't stay a child of the button
    // it pointed at.
    eng::Transform* parent = target ? target : (m_panel.get() ? &m_panel->transform() : nullptr);
    if (parent) hand->transform().SetParent(parent, false);
    hand->transform().setLocalPosition({0, 0, 0});
    hand->transform().SetAsLastSibling();
}

void TakeCarePetViewManager::OnPoint(bool star, int quantity, std::optional<eng::Vec3> start, std::optional<eng::Vec3> finish, bool add) {
    if (quantity <= 0) return;
    eng::Transform* counter = star ? m_transformStar.get() : m_transformLeaf.get();
    // A missing start or finish falls back to the counter's position, or to this object's when
    // there is no counter.
    const eng::Vec3 own = counter ? counter->position() : transform().position();
    eng::Vec3 from = start.value_or(own), to = finish.value_or(own);
    from.z = to.z = 0;
    const int unit = add ? 1 : -1;
    // The model already includes the change, so the old value is worked out backwards. Gaining 5
    // with a total of 12 gives 12 - 5 = 7; spending 5 with a total of 7 gives 7 + 5 = 12.
    const int old = (star ? MainModel::totalCoinStar : MainModel::totalCoinLeaf) - unit * quantity;
    // Puts the leaf label back to the value before the gain, so it can climb as the leaves land.
    if (!star && add) SetLabel(m_textLeaf, std::to_string(old));
    if (isActiveAndEnabled()) StartRoutine(IFly(star, quantity, from, to, add, old));
}

// Launches one icon every 0.1 seconds, each with the value the counter has after it. From 7, a
// gain of 5 hands out 8, 9, 10, 11 and 12; from 12, a spend of 5 hands out 11 down to 7.
eng::Routine TakeCarePetViewManager::IFly(bool star, int quantity, eng::Vec3 start, eng::Vec3 finish, bool add, int old) {
    const int unit = add ? 1 : -1;
    for (int i = 0; i < quantity; ++i) {
        const int value = old + unit * (i + 1);
        // Spending lowers the label as each icon leaves; a gain waits until the icon lands, in
        // IFlyOne.
        if (!add) SetLabel(star ? m_textStar : m_textLeaf, std::to_string(value));
        StartRoutine(IFlyOne(star, start, finish, add, value, !star && add ? 0.2f : 0.0f));
        co_await eng::Wait::Seconds(0.1f);
    }
}

eng::Routine TakeCarePetViewManager::IFlyOne(bool star, eng::Vec3 start, eng::Vec3 finish, bool add, int value, float delay) {
    eng::Transform* layer = m_panel.get() ? &m_panel->transform() : &transform();
    const eng::Image* look = star ? m_icStar.get() : m_icLeaf.get();
    eng::Image* icon = homeui::Box(layer, star ? "ic-star" : "ic-leaf", homeui::kCenter, {0, 0}, {56, 56}, star ? homeui::kGold : homeui::kGreen,
                                   star ? eng::ImageShape::Star : eng::ImageShape::Circle);
    if (look) icon->setColor(look->color());
    icon->transform().setPosition(start);
    eng::Vec3 middle = start;
    // Gained leaves bend up and to the right by the same random amount on both axes. The others
    // keep middle equal to start, which makes their path a straight line.
    if (!star && add) {
        const float r = eng::Random::Range(0.0f, 1.0f);
        middle = start + eng::Vec3{r, r, 0};
    }
    eng::Ref<eng::GameObject> go = &icon->gameObject();
    // Landed icons leave dead references behind; they are dropped here so the list doesn't grow
    // while the room stays open.
    std::erase_if(m_flyingIcons, [](const eng::Ref<eng::GameObject>& g) { return !g.get(); });
    m_flyingIcons.push_back(go);
    if (delay > 0) co_await eng::Wait::Seconds(delay);
    // The flag outlives this routine: a closed room stops it while the tween may still end.
    auto done = std::make_shared<bool>(false);
    // Start, middle, finish: one curve through the three, eased in.
    eng::Tweens::To([] { return 0.0f; }, [go, start, middle, finish](float u) {
        eng::GameObject* g = go.get();
        if (!g) return;
        const float a = 1 - u;
        // The weights sum to 1: at u = 0.5 they are 0.25, 0.5 and 0.25, so middle pulls the curve
        // without lying on it.
        g->transform().setPosition(start * (a * a) + middle * (2 * a * u) + finish * (u * u));
    }, 1.0f, M_TIME_COLLECT)
        .SetEase(eng::Ease::InCubic)
        .SetTarget(&icon->gameObject())
        .OnComplete([done] { *done = true; });
    while (!*done && go.get()) co_await eng::Wait::NextFrame{};
    if (add) SetLabel(star ? m_textStar : m_textLeaf, std::to_string(value));
    SoundManager::PlaySound(star ? m_audioStarHit : m_audioLeafHit);
    if (eng::GameObject* g = go.get()) eng::Destroy(g);
}

void TakeCarePetViewManager::OnCompleteMapDecor() {
    if (m_effectCompleted.get() && isActiveAndEnabled()) {
        // A second completion restarts the banner; without this the older routine would hide the
        // new one too soon.
        StopRoutine(m_completedBanner);
        m_completedBanner = StartRoutine(ICompletedBanner());
    }
    // Remembered so that CloseOnclick also puts the hand away.
    m_tutorialSelect = true;
    if (!HasUnlockSelectView()) StartRoutine(ISelectGuidance(m_buttonSelectView, m_handTutorial));
}

// The banner is a passing effect: it leaves the counters and the next room clear.
eng::Routine TakeCarePetViewManager::ICompletedBanner() {
    eng::Ref<eng::GameObject> fx = m_effectCompleted;
    if (eng::GameObject* g = fx.get()) {
        g->SetActive(true);
        PlayAppear(g, 0.5f);
    }
    co_await eng::Wait::Seconds(kCompletedShownFor);
    if (eng::GameObject* g = fx.get()) eng::DOScale(g->transform(), 0.0f, 0.3f).SetEase(eng::Ease::InBack).SetTarget(g);
    // Matches the length of the shrink, so the banner is turned off only once it has reached zero,
    // 2.8 seconds after it appeared.
    co_await eng::Wait::Seconds(0.3f);
    HideCompletedBanner();
}

void TakeCarePetViewManager::HideCompletedBanner() {
    if (eng::GameObject* g = m_effectCompleted.get()) {
        // Kills the shrink before the scale is reset; a live tween would write over it. The full
        // scale is restored because the shrink ends at zero.
        eng::Tweens::Kill(g);
        g->SetActive(false);
        g->transform().setLocalScale({1, 1, 1});
    }
}

// Stops when the screen closes, so it never shows the button and the hand on a hidden screen.
eng::Routine TakeCarePetViewManager::ISelectGuidance(eng::Ref<eng::GameObject> button, eng::Ref<eng::GameObject> hand) {
    co_await eng::Wait::Seconds(2.0f);
    if (eng::GameObject* b = button.get()) {
        b->SetActive(true);
        GameExtension::ZoomOutObject(b, 0.3f, 0);
    }
    co_await eng::Wait::Seconds(2.5f);
    // Looked up again because the button may have been destroyed during the wait. The hand comes
    // 4.5 seconds after the room was completed.
    eng::GameObject* b = button.get();
    if (b && hand.get()) DecorController::ShowHandTutorial(&b->transform(), true);
}

void TakeCarePetViewManager::OnOpenView(std::string name) {
    DecorController::ShowRoomDecor(true, GetMapDecor(name));
    DecorController::ViewDecorCompleted();
}

void TakeCarePetViewManager::OnUnlockMap(std::string name) {
    // The unlock is stored, one key per room name, before the room is shown, so code that runs on
    // showing already reads it as unlocked.
    eng::PrefStore::SetInt(std::string(DataKey::UNLOCK_PET_MAP_DECOR) + name, 1);
    eng::PrefStore::Save();
    DecorController::ShowRoomDecor(true, GetMapDecor(name));
}

void TakeCarePetViewManager::CloseOnclick() {
    SoundManager::PlaySound("click");
    // Closing comes before hiding the hand: it stops a waiting ISelectGuidance, which could
    // otherwise bring the hand back afterwards.
    DecorController::ShowRoomDecor(false, -1);
    if (m_tutorialSelect) {
        m_tutorialSelect = false;
        DecorController::ShowHandTutorial(nullptr, false);
    }
}

void TakeCarePetViewManager::PassiveTrailPetOnclick() {
    TrackingManager::Impression("IMPRESSION_TRAIL_PET");
    SoundManager::PlaySound("click");
    MainController::OpenPopup(PopupType::PassiveTrailPet, true);
    DecorController::ShowTrailPetUiDecor(false);
}

void TakeCarePetViewManager::SelectViewOnclick() {
    SoundManager::PlaySound("click");
    DecorController::ShowSelectDecor(true);
}

ENGINE_REGISTER(TakeCarePetViewManager)
} // namespace game
