/*
 * Builds and runs an event mode's island map and keeps the Ramadan countdown in the saved
 * preferences. The view's Awake builds the panel once, and each show event then reruns OnShow,
 * which resets the state, removes the old islands and starts routines staggered by their waits:
 * islands after one frame, balls after three, the result banner after a second. A won result ends
 * in a jump that raises the mode's jump event, which the islands listen to. Play, retry and island
 * clicks all meet in StartLevel, which lets one start through for each showing. The countdown runs
 * apart from this, once a second, from saved start and length values.
 */
#include "home/EventMapView.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/SavedClock.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeRules.h"
#include "home/HomeUi.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>

namespace game {

using namespace homeui;
using eng::PrefStore;

namespace {
const std::string kEventMapNoText;

// Returns a reference, so the fallback has to be an object that outlives the call; hence the
// file-level empty string.
const std::string& EventMapTextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : kEventMapNoText; }
// Looks at the object's own active flag, not at its parents: a button can count as shown while the
// panel around it is hidden.
bool EventMapActive(const eng::Ref<eng::GameObject>& g) { return g && g->activeSelf(); }
template <typename T> bool EventMapActiveOf(const eng::Ref<T>& c) { return c && c->gameObject().activeSelf(); }

// A ball's island is found from the hierarchy, not from a stored index: the walk goes up from the
// ball's parent to the first object with an island component. A null ball, or one parked directly
// under the panel, gives -1.
int EventMapIslandOf(eng::GameObject* ball) {
    for (eng::Transform* t = ball ? ball->transform().parent() : nullptr; t; t = t->parent())
        if (auto* island = t->gameObject().GetComponent<EventLevelIsland>()) return island->index();
    return -1;
}
} // namespace

// ---- an island ---------------------------------------------------------------------------------

void EventLevelIsland::Build(bool twoBall) {
    // Init calls this each time, so the guard keeps a second Init from adding a second set of
    // children.
    if (m_built) return;
    m_built = true;
    eng::Transform* t = &transform();
    m_icon = Box(t, "icon", kCenter, {0, 0}, {170, 170}, kGreen, eng::ImageShape::Circle);
    m_icon->m_RaycastTarget = true;
    m_button = m_icon->gameObject().AddComponent<eng::Button>();
    m_text = Label(&m_icon->transform(), "text", kCenter, {0, 0}, {160, 80}, "", 56, kWhite);
    auto* stars = Node(t, "stars", kCenter, {0, -115}, {140, 44});
    // The x offsets come out as -46, 0 and 46, with the middle star 8 higher than its neighbours.
    for (int i = 0; i < 3; ++i)
        Box(&stars->transform(), fmt::format("star-{}", i), kCenter, {(i - 1) * 46.0f, i == 1 ? 8.0f : 0.0f}, {42, 42}, kGold, eng::ImageShape::Star);
    m_starContainer = stars;
    m_flag = Node(t, "flag", kCenter, {80, 95}, {50, 70});
    Box(&m_flag->transform(), "pole", kCenter, {-18, 0}, {6, 70}, kWhite, eng::ImageShape::Rectangle);
    Box(&m_flag->transform(), "cloth", kCenter, {6, 18}, {42, 28}, kGold, eng::ImageShape::Rectangle);
    // The anchor a ball stands on and jumps to. With two balls, the view looks up the two child
    // anchors below by name, so the names here and in the Find calls must stay the same.
    m_ballPos = Node(t, "ball-pos", kCenter, {0, 135}, {10, 10});
    if (twoBall) {
        Node(&m_ballPos->transform(), "real-pos-red", kCenter, {-42, 0}, {10, 10});
        Node(&m_ballPos->transform(), "real-pos-blue", kCenter, {42, 0}, {10, 10});
    }
    // A caged ball on the island of a level where one waits to be freed.
    m_cage = Box(t, "cage", kCenter, {-95, 70}, {84, 84}, "#90A4AE60", eng::ImageShape::RoundedRectangle, 12);
    m_cage->m_OutlineWidth = 5;
    m_cagedBall = Box(t, "caged-ball", kCenter, {-95, 70}, {56, 56}, kWhite, eng::ImageShape::Circle);
    m_treasure = &Box(t, "treasure", kCenter, {-90, 70}, {64, 52}, "#C68B3C", eng::ImageShape::RoundedRectangle, 10)->gameObject();
}

// Sets the island's whole state from the mode's progress; it must run before UpdateStar, which
// reads m_showStar, and before button() is used, since Build creates the button. The event is kept
// subscribed until the next Init or OnDestroy, so it has to outlive that.
void EventLevelIsland::Init(const EventMapLevel& level, int index, bool hasLevelResult, int progress, int stored,
                            eng::Event<int>& jumpForwardComplete, bool twoBall) {
    Build(twoBall);
    m_levelConfig = level;
    m_index = index;
    m_levelName = level.levelPath;
    // Progress is the index of the furthest open island: with progress 3, islands 0 to 3 are open
    // and 4 onwards are locked.
    m_locked = progress < index;
    if (eng::Image* i = m_icon.get()) {
        i->setColor(Hex(m_locked ? "#4A5670" : kGreen));
        i->m_Gray = m_locked;
    }
    if (eng::Text* t = m_text.get()) {
        t->setText(std::to_string(index + 1));
        t->setColor(Hex(m_locked ? kGrey : kWhite));
    }
    // Stars need both a reached island and a stored entry. With progress 3 and 2 stored entries,
    // islands 0 and 1 show stars while 2 and 3 show none.
    m_showStar = index <= progress && index < stored;
    ActivateFlag(index == progress);
    // With a result to show, the bobbing is left to the jump event, which starts it when the ball
    // lands on this island.
    if (index == progress && !hasLevelResult) PlayAnim("up-down");
    // All three extras go off first, so a repeated Init shows none left from the previous level;
    // the branches below turn on either the cage with its ball, or the treasure, or nothing.
    eng::SetActive(&m_cage->gameObject(), false);
    eng::SetActive(&m_cagedBall->gameObject(), false);
    eng::SetActive(m_treasure.get(), false);
    if (!level.rescueSkinId.empty()) {
        eng::SetActive(&m_cage->gameObject(), true);
        eng::SetActive(&m_cagedBall->gameObject(), true);
        m_cagedBall->setColor(Hex(SkinColor(level.rescueSkinId)));
        // The cage object stays active and only turns transparent, so cageShown() remains true for
        // a freed ball and cageSeeThrough() tells the two states apart.
        if (MainModel::IsSkinUnlock(level.rescueSkinId)) {
            // Freed: the ball laughs and the cage is gone.
            m_cage->setColor(eng::Color{1, 1, 1, 0});
            m_cage->m_OutlineWidth = 0;
            StartRoutine([](eng::Ref<eng::Image> b) -> eng::Routine {
                // Runs until the image is gone: the reference is looked up again each frame and an
                // empty one ends the loop.
                for (float t = 0; eng::Image* img = b.get(); t += eng::Time::deltaTime()) {
                    // The width swings between 1 and 1.12 while the height mirrors it as 2 - s,
                    // between 1 and 0.88, so the ball squashes rather than grows. The absolute
                    // value keeps the width from going below 1.
                    const float s = 1.0f + 0.12f * std::fabs(std::sin(t * 6));
                    img->transform().setLocalScale({s, 2.0f - s, 1});
                    co_await eng::Wait::NextFrame{};
                }
            }(m_cagedBall));
        }
    } else if (level.levelPath.find(twoBall ? "boss" : "treasure") != std::string::npos ||
               (twoBall && level.levelPath.find("Boss") != std::string::npos)) {
        // The match is on part of the level path and is case-sensitive: a two-ball map accepts
        // "boss" or "Boss", the other maps only "treasure". A level with a rescue skin never gets
        // here, so the cage wins over the treasure.
        eng::SetActive(m_treasure.get(), true);
    }
    // Clearing first keeps one subscription per island; a second one would restart the animation
    // twice for one landing.
    m_subs.Clear();
    m_subs.Add(jumpForwardComplete, this, &EventLevelIsland::OnBallJumpComplete);
}

// Shows the star row only if Init allowed it, then colours the first collectedStars stars: with 2,
// stars 0 and 1 are gold and star 2 is grey. Zero leaves a row of three grey stars; a value above
// 3 simply colours them all.
void EventLevelIsland::UpdateStar(int collectedStars) {
    eng::GameObject* s = m_starContainer.get();
    if (!s) return;
    s->SetActive(m_showStar);
    if (!m_showStar) return;
    int k = 0;
    for (eng::Transform* c : s->transform().children()) {
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) {
            img->m_Gray = k >= collectedStars;
            img->setColor(Hex(k < collectedStars ? kGold : "#5C6B85"));
        }
        ++k;
    }
}

// Stopping the previous routine matters during its two-frame wait: otherwise an older trigger
// could still fire after the newer one.
void EventLevelIsland::PlayAnim(const std::string& keyTrigger) {
    StopRoutine(m_animRoutine);
    m_animRoutine = StartRoutine(IPlayAnim(keyTrigger));
}

// The key is taken by value because the routine reads it again after waiting, when the caller's
// string may be gone.
eng::Routine EventLevelIsland::IPlayAnim(std::string keyTrigger) {
    m_trigger = "idle";
    // The bobbing runs in its own endless routine, so it has to be stopped separately. It can stop
    // at any height, so the icon is also put back to the centre.
    StopRoutine(m_motion);
    if (eng::Image* i = m_icon.get()) i->transform().setLocalPosition({0, 0, 0});
    co_await eng::Wait::Frames{2};
    m_trigger = keyTrigger;
    eng::Ref<eng::Image> icon = m_icon;
    if (keyTrigger == "up-down") {
        // The island of the ball bobs, over and over.
        m_motion = StartRoutine([](eng::Ref<eng::Image> ic) -> eng::Routine {
            for (float t = 0; eng::Image* i = ic.get(); t += eng::Time::deltaTime()) {
                // Swings the icon up to 10 units either side of the centre; one full bob takes
                // about 2.1 seconds (2 pi / 3).
                i->transform().setLocalPosition({0, 10 * std::sin(t * 3.0f), 0});
                co_await eng::Wait::NextFrame{};
            }
        }(icon));
    } else if (keyTrigger == "bounce" || keyTrigger == "pressed") {
        // A bounce punches wider and flatter, a press shrinks both axes alike. Any other key just
        // sets the trigger and leaves the icon at rest.
        const eng::Vec3 punch = keyTrigger == "bounce" ? eng::Vec3{0.25f, -0.2f, 0} : eng::Vec3{-0.15f, -0.15f, 0};
        if (eng::Image* i = icon.get()) eng::DOPunchScale(i->transform(), punch, 0.4f).SetTarget(&i->gameObject());
    }
}

void EventLevelIsland::OnClick() {
    m_trigger = "pressed";
    if (eng::Image* i = m_icon.get()) eng::DOPunchScale(i->transform(), {-0.15f, -0.15f, 0}, 0.25f).SetTarget(&i->gameObject());
}

// Every island on the map hears the same event, so each compares the target with its own index and
// only the landing island starts to bob.
void EventLevelIsland::OnBallJumpComplete(int ballTargetIndex) {
    if (ballTargetIndex == m_index) PlayAnim("up-down");
}

void EventLevelIsland::ActivateFlag(bool toActive) { eng::SetActive(m_flag.get(), toActive); }
eng::Transform* EventLevelIsland::ballPos() const { return m_ballPos ? &m_ballPos->transform() : nullptr; }
bool EventLevelIsland::flagShown() const { return EventMapActive(m_flag); }
bool EventLevelIsland::starsShown() const { return EventMapActive(m_starContainer); }
bool EventLevelIsland::cageShown() const { return EventMapActiveOf(m_cage); }
bool EventLevelIsland::cageSeeThrough() const { return m_cage && m_cage->color().a == 0; }
bool EventLevelIsland::treasureShown() const { return EventMapActive(m_treasure); }

// Counts by the grey flag UpdateStar set, not by colour; a hidden row counts as 0 whatever its
// images hold.
int EventLevelIsland::colouredStars() const {
    if (!starsShown()) return 0;
    int n = 0;
    for (eng::Transform* c : m_starContainer->transform().children())
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) n += !img->m_Gray;
    return n;
}

// ---- the countdown -----------------------------------------------------------------------------

namespace {
// A missing key and an unreadable value both give nullopt, but only the unreadable one is logged.
// strtod accepts a leading number, so "12abc" reads as 12, while "abc", an empty text, "nan" and
// "inf" are refused.
std::optional<double> EventMapClockKey(const char* key) {
    if (!PrefStore::HasKey(key)) return std::nullopt;
    const std::string text = PrefStore::GetString(key);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || !std::isfinite(v)) {
        eng::Log::Warning("home: unreadable {} '{}', the event countdown begins again", key, text);
        return std::nullopt;
    }
    return v;
}
} // namespace

bool RamadanClock::Ended() { return PrefStore::GetInt(DataKey::RAMADAN_END, 0) == 1; }

// Safe to call repeatedly: the first call saves a start and a length, later calls resume from
// them. A default length is used only when none is saved: 14 days normally, one day once the end
// flag is set.
double RamadanClock::Begin(double now) {
    const double def = Ended() ? kLengthAfterEnd : kLength;
    const auto savedStart = EventMapClockKey(DataKey::RAMADAN_START_TIME);
    const double start = savedStart ? SavedClock::Start("the Ramadan event", *savedStart, now) : now;
    const auto savedLength = EventMapClockKey(DataKey::RAMADAN_COUNTDOWN_TIME);
    const double length = savedLength ? SavedClock::Length("the Ramadan event", *savedLength, def, kLength) : def;
    // Both values are written back on each call, so an unreadable or adjusted one is replaced in
    // the store and the next call reads what this one used.
    PrefStore::SetString(DataKey::RAMADAN_START_TIME, fmt::format("{}", start));
    PrefStore::SetString(DataKey::RAMADAN_COUNTDOWN_TIME, fmt::format("{}", length));
    PrefStore::Save();
    // Held within [0, length]: a clock set back shows the whole length at most and moves no start.
    const double elapsed = std::clamp(now - start, 0.0, length);
    // With start 1000 and length 86400, now 4600 leaves 82800; now 500 clamps the elapsed time to
    // 0 and leaves 86400; any time from 87400 on leaves exactly 0, which is what ends the event.
    return length - elapsed;
}

// The early return spares a second write and save once the flag is set.
void RamadanClock::End() {
    if (Ended()) return;
    PrefStore::SetInt(DataKey::RAMADAN_END, 1);
    PrefStore::Save();
}

// From a full day up, hours replace minutes and seconds: 90000 whole seconds give "1d 1h", and
// 86399 falls through to the hh:mm:ss form.
std::string RamadanClock::Label(double remaining) {
    const long long s = SavedClock::WholeSeconds(remaining, static_cast<long long>(kLength));
    if (s >= 86400) return fmt::format("{}d {}h", s / 86400, (s % 86400) / 3600);
    return FormatHms(static_cast<int>(s));
}

// ---- the view ----------------------------------------------------------------------------------

void EventMapView::Awake() {
    // The configuration is read first because Build takes the title, the colour and the number of
    // balls from it, and the countdown check below reads it too.
    m_config = Mode();
    m_levelList = Levels();
    Build();
    m_subs.Add(ShowEvent(), this, &EventMapView::OnShow);
    m_opened = false;
    if (m_config.countdown) m_countdownRoutine = StartRoutine(ICountdown());
}

void EventMapView::OnDestroy() {
    m_subs.Clear();
    m_islandSubs.Clear();
}

// Runs once, from Awake. The button handlers live in m_subs for the view's whole life, whereas the
// island handlers go in m_islandSubs, which is emptied whenever the islands are rebuilt.
void EventMapView::Build() {
    viewparts::Panel v = viewparts::BuildPanel(&transform(), m_config.title, m_config.color, m_subs);
    m_panel = v.panel;
    m_islandContainer = v.islands;
    m_winObject = v.win;
    m_failObject = v.fail;
    m_countdownObj = v.countdown;
    m_timerText = v.timerText;
    m_starText = v.starText;
    m_playButton = v.play;
    m_retryButton = v.retry;
    m_buyButton = v.buy;
    m_buttonPlayText = LabelOf(&v.play->gameObject());
    m_rain = v.rain;
    m_subs.Add(v.play->onClick, [this] { PlayOnClick(); });
    m_subs.Add(v.retry->onClick, [this] { RetryOnClick(); });
    m_subs.Add(v.back->onClick, [this] { BackOnClick(); });
    m_subs.Add(v.buy->onClick, [this] { BuySkinOnClick(); });
    eng::Transform* p = &v.panel->transform();
    m_ballSkeleton = &viewparts::MakeBall(p, m_config.twoBalls ? "ball-red" : "ball", MainModel::currentSkin())->gameObject();
    if (m_config.twoBalls) {
        // The two balls keep their own colours whatever skin the player wears.
        m_ballBlueSkeleton = &viewparts::MakeBall(p, "ball-blue", "2")->gameObject();
        if (auto* i = m_ballSkeleton->GetComponent<eng::Image>()) i->setColor(Hex(kRed));
        if (auto* i = m_ballBlueSkeleton->GetComponent<eng::Image>()) i->setColor(Hex("#3A86FF"));
    }
    ParkBalls();
}

// A result from another mode must not move this map's ball, show its banner or be spent here, so
// the mode is compared as well as the pointer.
bool EventMapView::ResultIsMine() const { return m_levelResult && m_levelResult->playMode == m_config.mode; }

void EventMapView::ParkBalls() {
    for (eng::GameObject* b : {m_ballSkeleton.get(), m_ballBlueSkeleton.get()}) {
        if (!b || !m_panel) continue;
        // A running jump is killed before the ball is moved, as it would otherwise go on moving
        // the ball after it has been parked.
        eng::DOKill(*b);
        b->transform().SetParent(&m_panel->transform(), false);
        b->SetActive(false);  // shown once it stands on an island
    }
}

// Starts a fresh showing, also when the map was already open: nothing from the previous result,
// jump or islands carries over.
void EventMapView::OnShow() {
    m_levelList = Levels();
    m_levelResult = MainModel::levelResult;
    // This is -1 for an empty level list. The limits below use at least 0, because std::clamp
    // needs an upper bound no lower than the lower one.
    const int last = LastIndex();
    m_currentLevel = ResultIsMine() ? m_levelResult->mapLevel : Progress();
    // A damaged result or progress stands the ball on an island that exists.
    m_currentLevel = std::clamp(m_currentLevel, 0, std::max(last, 0));
    m_ballJumping = false;
    m_ballPosIndex = m_currentLevel;
    m_starting = false;
    // Stopped before the islands are replaced, so a routine from the previous showing cannot wake
    // up and move a ball or show a banner on the new map.
    StopRoutine(m_resultRoutine);
    StopRoutine(m_ballRoutine);
    // The balls leave their islands before those are destroyed below; a ball still hanging under
    // an island would go with it.
    ParkBalls();
    if (!m_config.twoBalls)
        if (auto* i = m_ballSkeleton ? m_ballSkeleton->GetComponent<eng::Image>() : nullptr) viewparts::WearSkin(i, MainModel::currentSkin());
    eng::SetActive(m_panel.get(), true);
    eng::SetActive(m_winObject.get(), false);
    eng::SetActive(m_failObject.get(), false);
    eng::SetActive(m_retryButton ? &m_retryButton->gameObject() : nullptr, false);
    eng::SetActive(m_playButton ? &m_playButton->gameObject() : nullptr, true);
    if (eng::Text* t = m_starText.get()) t->setText(std::to_string(TotalStars()));
    if (eng::Text* t = m_buttonPlayText.get()) t->setText("Play");
    m_clickableIslands.clear();
    m_islandSubs.Clear();
    if (eng::GameObject* c = m_islandContainer.get())
        for (eng::Transform* child : std::vector<eng::Transform*>(c->transform().children())) {
            // islands() skips inactive objects, so switching the old island off keeps IslandAt
            // from finding it, even if it is still in the container when the new ones arrive.
            child->gameObject().SetActive(false);
            eng::Destroy(&child->gameObject());
        }
    if (m_levelList.empty()) eng::Log::Warning("home: the {} map has no levels", ToString(m_config.mode));
    StopRoutine(m_islandRoutine);
    // The waits set the order: islands are made after one frame, balls placed after three, the
    // result shown after a second. Shortening the ball's wait below the islands' would leave it
    // with no island to stand on.
    m_islandRoutine = StartRoutine(CreateAllIsland(m_levelResult != nullptr));
    m_ballRoutine = StartRoutine(UpdateBallPosition());
    if (ResultIsMine()) {
        // Every ball freed in the level is granted once (an owned skin is not added again), and the
        // result that granted them is spent, so showing it again grants nothing.
        for (int skin : SkinsToOffer(*m_levelResult)) MainController::BuyCoinSkin(0, std::to_string(skin));
        // The result is shared with MainModel, so clearing the skins here clears them there too.
        m_levelResult->skin = -1;
        m_levelResult->skins.clear();
        eng::SetActive(m_playButton ? &m_playButton->gameObject() : nullptr, false);
        m_resultRoutine = StartRoutine(ShowLevelResult(m_levelResult));
    }
}

eng::Routine EventMapView::CreateAllIsland(bool hasLevelResult) {
    co_await eng::Wait::NextFrame{};
    eng::GameObject* container = m_islandContainer.get();
    if (!container) co_return;
    const std::vector<int> points = Points();
    const int progress = Progress();
    const int n = static_cast<int>(m_levelList.size());
    for (int i = 0; i < n; ++i) {
        eng::GameObject* go = Node(&container->transform(), fmt::format("island-{}", i), kCenter, viewparts::IslandPlace(i, n), {240, 300});
        EventLevelIsland* island = AddIsland(*go);
        // Island numbers, level entries and star entries all share the index i; islands beyond the
        // stored points get 0 stars.
        island->Init(m_levelList[static_cast<std::size_t>(i)], i, hasLevelResult, progress, static_cast<int>(points.size()), JumpForwardComplete(),
                     m_config.twoBalls);
        island->UpdateStar(i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)] : 0);
        // Locked islands get no click handler, which is what keeps their levels from being started
        // from the map.
        if (i <= progress) {
            eng::Button* b = island->button();
            m_clickableIslands.emplace_back(b);
            eng::Ref<EventLevelIsland> ref = island;
            m_islandSubs.Add(b->onClick, [this, i, ref] {
                ItemOnClick(i);
                if (EventLevelIsland* is = ref.get()) is->OnClick();
            });
        }
    }
}

// Searches by the index given in Init rather than by child position, and returns null for an index
// with no island, which callers must check.
EventLevelIsland* EventMapView::IslandAt(int index) const {
    for (EventLevelIsland* i : islands())
        if (i->index() == index) return i;
    return nullptr;
}

std::vector<EventLevelIsland*> EventMapView::islands() const {
    std::vector<EventLevelIsland*> out;
    if (eng::GameObject* c = m_islandContainer.get())
        for (eng::Transform* t : c->transform().children())
            if (auto* i = t->gameObject().GetComponent<EventLevelIsland>(); i && t->gameObject().activeSelf()) out.push_back(i);
    return out;
}

// Needs the islands to exist already, hence the wait. Without an island, as on an empty map, the
// balls stay parked and hidden.
eng::Routine EventMapView::UpdateBallPosition() {
    co_await eng::Wait::Frames{3};
    EventLevelIsland* island = IslandAt(m_currentLevel);
    eng::Transform* pos = island ? island->ballPos() : nullptr;
    if (!pos) {
        eng::Log::Warning("home: no island {} for the ball on the {} map", m_currentLevel, ToString(m_config.mode));
        co_return;
    }
    if (m_config.twoBalls) {
        if (eng::Transform* red = pos->Find("real-pos-red"); red && m_ballSkeleton) viewparts::PlaceOn(*m_ballSkeleton, *red);
        if (eng::Transform* blue = pos->Find("real-pos-blue"); blue && m_ballBlueSkeleton) viewparts::PlaceOn(*m_ballBlueSkeleton, *blue);
    } else if (m_ballSkeleton) {
        viewparts::PlaceOn(*m_ballSkeleton, *pos);
    }
}

// Holds its own share of the result, so it stays valid through the waits even if the view drops
// m_levelResult.
eng::Routine EventMapView::ShowLevelResult(std::shared_ptr<LevelResult> result) {
    co_await eng::Wait::Seconds(1);
    if (!result) co_return;
    const int last = std::max(LastIndex(), 0);
    eng::SetActive(m_winObject.get(), result->isComplete);
    eng::SetActive(m_failObject.get(), !result->isComplete);
    // After a win the target is the stored progress, after a loss the current island. It serves
    // here to detect the end of the map; the jump below moves one island on from where the ball
    // stands.
    m_targetLevel = std::clamp(result->isComplete ? Progress() : m_currentLevel, 0, last);
    if (CoinRain* r = m_rain.get()) r->CreateCompleteCoin(result->coin);
    if (result->isComplete) {
        SoundManager::PlaySound(m_audioVictory);
        // The last island won: nothing is left to jump to.
        if (m_targetLevel == last && m_currentLevel == last) co_return;
        co_await eng::Wait::Seconds(1);
        BallJumpBetweenIsland(1);
    } else {
        eng::SetActive(m_retryButton ? &m_retryButton->gameObject() : nullptr, true);
        SoundManager::PlaySound(m_audioFail);
    }
}

void EventMapView::BallJumpBetweenIsland(int direction) {
    if (m_ballJumping || !m_panel || !m_panel->activeInHierarchy()) return;
    // With last island 4, a ball on 4 and direction 1, the target clamps back to 4. That equals
    // the start, so the branch below shows Play instead of jumping.
    const int target = std::clamp(m_ballPosIndex + direction, 0, std::max(LastIndex(), 0));
    EventLevelIsland* from = IslandAt(m_ballPosIndex);
    EventLevelIsland* to = IslandAt(target);
    if (target == m_ballPosIndex || !to || !to->ballPos()) {
        // Nowhere further to go: no jump past the last island.
        eng::SetActive(m_playButton ? &m_playButton->gameObject() : nullptr, true);
        return;
    }
    eng::SetActive(m_playButton ? &m_playButton->gameObject() : nullptr, false);
    m_ballJumping = true;
    if (from) from->Bounce();
    const int start = m_ballPosIndex;
    // The landing can come after the view is gone, so the callback and the blue ball's routine
    // hold a checked reference instead of a bare this.
    eng::Ref<EventMapView> self = this;
    std::function<void()> landed = [self, target, start, direction] {
        EventMapView* v = self.get();
        if (!v) return;
        v->m_ballJumping = false;
        v->m_ballPosIndex = target;
        // Only a forward jump moves the flag off, sets the landing island bobbing through the
        // event and brings Play back.
        if (direction > 0) {
            if (EventLevelIsland* s = v->IslandAt(start)) s->ActivateFlag(false);
            v->JumpForwardComplete().Raise(target);
            eng::SetActive(v->m_playButton ? &v->m_playButton->gameObject() : nullptr, true);
        }
    };
    eng::Transform* pos = to->ballPos();
    if (m_config.twoBalls) {
        eng::Transform* red = pos->Find("real-pos-red");
        eng::Transform* blue = pos->Find("real-pos-blue");
        // The red ball gets no landing callback: the blue one lands later and reports for both, so
        // the jump is completed once.
        if (red && m_ballSkeleton) viewparts::JumpTo(*m_ballSkeleton, *red, {}, ballJumpHeight, ballJumpTime, easeMode, nullptr);
        // The blue ball follows half a second later; the jump ends when it lands.
        StartRoutine([](eng::Ref<EventMapView> s, eng::Ref<eng::GameObject> blueBall, eng::Ref<eng::GameObject> at,
                        std::function<void()> done) -> eng::Routine {
            co_await eng::Wait::Seconds(0.5f);
            EventMapView* v = s.get();
            if (!v || !blueBall || !at) co_return;
            viewparts::JumpTo(*blueBall, at->transform(), {}, v->ballJumpHeight, v->ballJumpTime, v->easeMode, done);
        }(self, m_ballBlueSkeleton, blue ? &blue->gameObject() : nullptr, landed));
    } else if (m_ballSkeleton) {
        viewparts::JumpTo(*m_ballSkeleton, *pos, {}, ballJumpHeight, ballJumpTime, easeMode, landed);
    }
}

// A set end flag with no saved start still passes the first check; the countdown then runs, by
// default for one day.
eng::Routine EventMapView::ICountdown() {
    eng::SetActive(m_countdownObj.get(), true);
    // An event that has run out stays over: setting the clock back brings it back no more.
    if (RamadanClock::Ended() && PrefStore::HasKey(DataKey::RAMADAN_START_TIME)) {
        eng::SetActive(m_countdownObj.get(), false);
        co_return;
    }
    while (true) {
        // The remaining time is worked out from the wall clock on each pass, not counted down, so
        // slow frames or a paused app do not make it drift.
        const double remaining = RamadanClock::Begin(eng::WallClock::NowUnix());
        if (remaining <= 0) {
            RamadanClock::End();
            eng::SetActive(m_countdownObj.get(), false);
            co_return;
        }
        if (eng::Text* t = m_timerText.get()) t->setText(RamadanClock::Label(remaining));
        co_await eng::Wait::Seconds(1);
    }
}

// With playAfterWin, a win on island 4 of 0 to 9 gives 5, a loss on 4 gives 4, and a win on 9
// clamps to 9. Without it, the stored progress decides, whatever the last result was.
int EventMapView::PlayLevel() const {
    int level = Progress();
    if (m_config.playAfterWin) {
        const bool won = m_levelResult && m_levelResult->isComplete && m_levelResult->playMode == m_config.mode;
        level = won ? m_currentLevel + 1 : m_currentLevel;
    }
    return std::clamp(level, 0, std::max(LastIndex(), 0));
}

// Shared by all the ways to start a level. m_starting swallows further clicks until OnShow clears
// it, and an empty list starts nothing.
void EventMapView::StartLevel(int level, bool selected, const char* placement) {
    if (m_starting || m_levelList.empty()) return;
    m_starting = true;  // one start: the home goes when the level comes
    MainController::ActiveReady(false);
    const PlayMode mode = m_config.mode;
    // The callback captures the mode, level and flag by value, so it does not depend on this view
    // still existing when it runs.
    LevelStarts::PlayGame(0, level, mode,
                          [mode, level, selected] { TrackingManager::ShowInterstitialPlayEvent(mode, level, selected); },
                          placement);
}

void EventMapView::PlayOnClick() {
    SoundManager::PlaySound("click");
    StartLevel(PlayLevel(), false, "INTERSTITIAL_PLAY_EVENT");
}

// Replays the level the result belongs to, even where PlayLevel would give the stored progress;
// without a result it falls back to PlayLevel.
void EventMapView::RetryOnClick() {
    SoundManager::PlaySound("click");
    const int level = m_levelResult ? std::clamp(m_levelResult->mapLevel, 0, std::max(LastIndex(), 0)) : PlayLevel();
    StartLevel(level, false, "INTERSTITIAL_PLAY_EVENT");
}

void EventMapView::ItemOnClick(int itemLevel) {
    if (m_opened) return;
    m_opened = true;
    m_islandSubs.Clear();
    SoundManager::PlaySound("click");
    StartRoutine(DelayPlay(itemLevel));
}

// The half second leaves time for the island's 0.25 s press animation before the level starts.
eng::Routine EventMapView::DelayPlay(int level) {
    co_await eng::Wait::Seconds(0.5f);
    StartLevel(level, true, "INTERSTITIAL_PLAY_EVENT_SELECT");
}

void EventMapView::BackOnClick() {
    SoundManager::PlaySound("click");
    // The routines are stopped before the islands go, so none of them adds islands, places a ball
    // or starts a jump on a closed map.
    StopRoutine(m_resultRoutine);
    StopRoutine(m_ballRoutine);
    StopRoutine(m_islandRoutine);
    if (CoinRain* r = m_rain.get()) r->Stop();
    m_islandSubs.Clear();
    if (eng::GameObject* c = m_islandContainer.get())
        for (eng::Transform* child : std::vector<eng::Transform*>(c->transform().children())) {
            child->gameObject().SetActive(false);
            eng::Destroy(&child->gameObject());
        }
    if (eng::Text* t = m_buttonPlayText.get()) t->setText("Play");
    if (eng::Button* b = m_playButton.get()) {
        b->setInteractable(true);
        if (auto* img = b->gameObject().GetComponent<eng::Image>()) img->setColor(Hex(kGreen));
    }
    m_ballJumping = false;
    ParkBalls();
    eng::SetActive(m_panel.get(), false);
    // The model's result is dropped only if it is still the very object shown here, so a newer one
    // survives. Modes without this setting keep the result, and the next OnShow displays it again,
    // with its skins already spent.
    if (m_config.backClearsResult) {
        // The result has been shown: a new opening applies nothing twice.
        if (m_levelResult && m_levelResult == MainModel::levelResult) MainModel::levelResult.reset();
        m_levelResult.reset();
        MainController::ActivateEventModeView(m_config.mode, false);
    }
}

void EventMapView::BuySkinOnClick() {
    SoundManager::PlaySound("click");
    eng::SetActive(m_buyButton ? &m_buyButton->gameObject() : nullptr, false);
}

bool EventMapView::shown() const { return EventMapActive(m_panel); }
// A hidden ball gives -1 even if it still hangs under an island, so a parked ball never reports a
// place.
int EventMapView::ballIsland() const { return EventMapActive(m_ballSkeleton) ? EventMapIslandOf(m_ballSkeleton.get()) : -1; }
int EventMapView::blueBallIsland() const { return EventMapActive(m_ballBlueSkeleton) ? EventMapIslandOf(m_ballBlueSkeleton.get()) : -1; }
bool EventMapView::playShown() const { return EventMapActiveOf(m_playButton); }
bool EventMapView::retryShown() const { return EventMapActiveOf(m_retryButton); }
bool EventMapView::winShown() const { return EventMapActive(m_winObject); }
bool EventMapView::failShown() const { return EventMapActive(m_failObject); }
bool EventMapView::countdownShown() const { return EventMapActive(m_countdownObj); }
const std::string& EventMapView::timerText() const { return EventMapTextOf(m_timerText); }
const std::string& EventMapView::starText() const { return EventMapTextOf(m_starText); }
const std::string& EventMapView::playLabel() const { return EventMapTextOf(m_buttonPlayText); }

} // namespace game
