/*
 * Runs the survival map: islands with one level each and a chest after the last. The run lives in
 * two stored values, the position and the list of drawn level names. OnShow reads them, settles
 * the result of the last level and starts the routines that build the islands, place the ball and
 * play the result. A win or a loss is saved before it is animated, so leaving midway doesn't undo
 * it. A jump's landing code starts the next jump or the countdown, shows the buttons or opens the
 * chest, and PlayOnClick starts the level of the stored position.
 */
#include "home/SurvivalViewManager.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/PlayerPrefController.h"
#include "core/SoundManager.h"
#include "core/StartupServices.h"
#include "core/TextParse.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "home/HomeUi.h"
#include "home/SurvivalChest.h"
#include "home/SurvivalLevelUI.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace game {

using namespace homeui;
using eng::PrefStore;

namespace {
const std::string kSurvivalNoText;
constexpr const char* kSurvivalSelectColor = "#F4A261";  // the play button while it plays by itself

std::string SurvivalTrimmed(std::string s) {
    // The parameter is unsigned char because std::isspace is undefined for negative char values.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}
} // namespace

void SurvivalViewManager::DeclareFields(eng::FieldSet<SurvivalViewManager>& f) {
    ENGINE_FIELDS(f, config, m_levelCount, ballJumpHeight, ballJumpTime, m_audioVictory, m_audioFail);
}

// The number beside each name is the world's index counted from 0, so World7 has 6. It has to be
// the world the level belongs to: ListRebuilds and PlayOnClick look the level up there.
std::vector<LevelSurvivalConfig> SurvivalViewManager::DefaultConfig() {
    auto pool = [](std::initializer_list<std::pair<const char*, int>> levels) {
        LevelSurvivalConfig c;
        for (const auto& [name, world] : levels) c.levelList.push_back({name, static_cast<Season>(world)});
        return c;
    };
    // Each island a little harder than the one before, from the first worlds on.
    return {pool({{"World1/Level3", 0}, {"World1/Level4", 0}, {"World1/Level5", 0}}),
            pool({{"World1/Level6", 0}, {"World1/Level7", 0}, {"World2/Level1", 1}}),
            pool({{"World2/Level2", 1}, {"World3/Level1", 2}, {"World3/Level2", 2}}),
            pool({{"World3/Level3", 2}, {"World3/Level4", 2}, {"World4/Level1", 3}}),
            pool({{"World4/Level2", 3}, {"World5/Level1", 4}, {"World7/Level1", 6}})};
}

int SurvivalViewManager::StoredPosition() { return PrefStore::GetInt(DataKey::SURVIVAL_MAP_LEVEL, 0); }
void SurvivalViewManager::StorePosition(int position) {
    if (ConfigLoader* cl = ConfigLoader::instance.get()) {
        cl->setSurvivalMapLevel(position);
    } else {
        PrefStore::SetInt(DataKey::SURVIVAL_MAP_LEVEL, position);
        PrefStore::Save();
    }
}
std::string SurvivalViewManager::StoredList() { return PrefStore::GetString(DataKey::SURVIVAL_ISLAND_LIST, ""); }
void SurvivalViewManager::StoreList(const std::vector<std::string>& names) {
    std::string text;
    // Two names a and b are stored as "a,b,", and an empty list as empty text, which OnShow reads
    // as no run.
    for (const auto& n : names) text += n + ",";
    PrefStore::SetString(DataKey::SURVIVAL_ISLAND_LIST, text);
    PrefStore::Save();
}

void SurvivalViewManager::Awake() {
    if (config.empty()) config = DefaultConfig();
    Build();
    // Comes after Build because OnShow uses the panel and the ball made there.
    m_subs.Add(MainController::showSurvivalViewEvent, this, &SurvivalViewManager::OnShow);
}

void SurvivalViewManager::OnDestroy() { m_subs.Clear(); }

void SurvivalViewManager::Build() {
    viewparts::Panel v = viewparts::BuildPanel(&transform(), "SURVIVAL", "#17324D", m_subs);
    m_panel = v.panel;
    m_background = v.background;
    m_islandContainer = v.islands;
    m_winObject = v.win;
    m_failObject = v.fail;
    m_playButton = v.play;
    m_buttonPlayText = LabelOf(&v.play->gameObject());
    m_rain = v.rain;
    // The run has no stars, no countdown and no shop.
    for (const char* name : {"star-icon", "text-star", "button-buy", "button-retry"}) eng::SetActive(&v.panel->transform().Find(name)->gameObject(), false);
    eng::Transform* p = &v.panel->transform();
    m_continueButton = ButtonBox(p, "button-continue", kBottom, {-240, 130}, {420, 130}, kGreen, "CONTINUE (video)", 40);
    m_restartButton = ButtonBox(p, "button-restart", kBottom, {240, 130}, {420, 130}, "#F4A261", "RESTART", 50);
    m_subs.Add(v.play->onClick, [this] { PlayOnClick(); });
    m_subs.Add(m_continueButton->onClick, [this] { ContinueOnClick(); });
    m_subs.Add(m_restartButton->onClick, [this] { RestartOnClick(); });
    m_subs.Add(v.back->onClick, [this] { BackOnClick(); });
    ShowButtons(true, false, false);
    // The chest after the last island.
    const int places = m_levelCount + 1;
    // The places are shared with CreateIslands: with five islands there are six, the islands on 0
    // to 4 and the chest on 5. Both must use the same total, or the chest and the islands no
    // longer line up.
    m_chestObj = Node(&v.islands->transform(), "chest", kCenter, viewparts::IslandPlace(m_levelCount, places), {240, 300});
    m_chest = m_chestObj->AddComponent<SurvivalChest>();
    m_chest->Build(v.rain, p);
    m_ballSkeleton = &viewparts::MakeBall(p, "ball", MainModel::currentSkin())->gameObject();
    m_ballSkeleton->SetActive(false);
}

void SurvivalViewManager::ShowButtons(bool play, bool cont, bool restart) {
    eng::SetActive(m_playButton ? &m_playButton->gameObject() : nullptr, play);
    eng::SetActive(m_continueButton ? &m_continueButton->gameObject() : nullptr, cont);
    eng::SetActive(m_restartButton ? &m_restartButton->gameObject() : nullptr, restart);
}

// Looks only in the pool of that island, so a name from another pool counts as unknown. The
// pointer leads into config and lasts only while config is unchanged.
const LevelSurvival* SurvivalViewManager::Find(int position, const std::string& name) const {
    if (position < 0 || position >= static_cast<int>(config.size())) return nullptr;
    for (const LevelSurvival& l : config[static_cast<std::size_t>(position)].levelList)
        if (l.levelName == name) return &l;
    return nullptr;
}

// Every stored name must still stand in its island's pool and in its world's levels.
bool SurvivalViewManager::ListRebuilds(const std::vector<std::string>& names) const {
    if (static_cast<int>(names.size()) != m_levelCount) return false;
    ConfigLoader* cl = ConfigLoader::instance.get();
    for (int i = 0; i < m_levelCount; ++i) {
        const LevelSurvival* l = Find(i, names[static_cast<std::size_t>(i)]);
        if (!l) return false;
        // Without a ConfigLoader no world is found, so no list rebuilds.
        const WorldLevelConfig* w = cl ? cl->GetWorldByIndex(static_cast<int>(l->season)) : nullptr;
        const std::string path = text::RemoveAll(l->levelName, "level-");
        if (!w || std::none_of(w->levels.begin(), w->levels.end(), [&](const LevelConfig& c) { return c.levelPath == path; })) return false;
    }
    return true;
}

void SurvivalViewManager::OnShow() {
    m_ballJumping = false;
    m_starting = false;
    StopCountdowns();
    StopRoutine(m_resultRoutine);
    StopRoutine(m_restartRoutine);
    if (SurvivalChest* c = m_chest.get()) c->PlayIdle();
    if (eng::GameObject* b = m_ballSkeleton.get()) {
        eng::DOKill(*b);
        // The ball may hang under an island or the chest. It goes back to the panel before the
        // islands are destroyed below, or it would be destroyed with them.
        b->transform().SetParent(&m_panel->transform(), false);
        viewparts::WearSkin(b->GetComponent<eng::Image>(), MainModel::currentSkin());
        b->SetActive(false);
    }
    eng::SetActive(m_panel.get(), true);
    eng::SetActive(m_winObject.get(), false);
    eng::SetActive(m_failObject.get(), false);
    ConfigLoader* cl = ConfigLoader::instance.get();
    // The modulo wraps a worldLevel past the last world: with 7 worlds, 7 takes the colour of
    // world 0. The check for an empty list keeps it from dividing by zero.
    if (eng::Image* bg = m_background.get(); bg && cl)
        bg->setColor(Hex(WorldColor(cl->worlds().empty() ? 0 : cl->worldLevel() % static_cast<int>(cl->worlds().size()))) * 0.45f +
                     eng::Color{0, 0, 0, 0.55f});
    // The stored names: each followed by a comma, so the piece after the last one is empty.
    std::vector<std::string> names = PlayerPrefController::SplitAll(SurvivalTrimmed(StoredList()), ',');
    if (!names.empty() && names.back().empty()) names.pop_back();
    const bool fromList = !names.empty() && ListRebuilds(names);
    if (!names.empty() && !fromList)
        eng::Log::Warning("survival: the stored run '{}' no longer rebuilds, a new run is laid out from the first island", StoredList());
    // A won island moves the saved position with the level's result (in the level), so the
    // position is one past the island played; one past the last island means its chest is owed.
    int position = StoredPosition();
    // Valid positions run from 0 to m_levelCount, the top one meaning the chest is owed. Any
    // position but 0 also needs its names, since the level to play could not be found without
    // them.
    if (position < 0 || position > m_levelCount || (!fromList && position != 0)) {
        if (fromList || names.empty())
            eng::Log::Warning("survival: the stored position {} {}; the run starts on the first island", position,
                              fromList ? fmt::format("is not one of the {} islands", m_levelCount) : std::string("has no stored run"));
        position = 0;
        StorePosition(0);
    }
    m_levelNameList = fromList ? names : std::vector<std::string>{};
    ShowButtons(true, false, false);
    for (SurvivalLevelUI* i : islands()) {
        // islands() skips inactive objects, so the old islands drop out at once, even if their
        // removal comes later.
        i->gameObject().SetActive(false);
        eng::Destroy(&i->gameObject());
    }
    // The result of the run's last level is shown once, now; a Back or a new opening never shows it again.
    std::shared_ptr<LevelResult> result = MainModel::levelResult;
    const bool hasResult = result && result->playMode == PlayMode::Survival && MainModel::gameInfo &&
                           MainModel::gameInfo->playMode == PlayMode::Survival;
    if (hasResult) MainModel::levelResult.reset();
    const bool won = hasResult && result->isComplete;
    // After a win the ball starts on the island just played. Winning island 2 stored position 3,
    // so the ball stands on 2 and ShowLevelResult lets it jump to 3.
    m_currentLevel = won ? std::max(0, position - 1) : position;
    if (position == m_levelCount) {
        // The fifth island won: the chest pays, and the run ends, in one commit.
        PrefStore::Batch chest;
        // The grant and the clearing of the run belong in the same batch: split up, a game closed
        // in between could pay twice or not at all.
        if (SurvivalChest* c = m_chest.get()) c->GrantReward();
        StorePosition(0);
        StoreList({});
        // With a win to show, the names stay in memory, because the islands are still needed for
        // the ball's last jump. Without one there is nothing to show, and a new run is drawn
        // below.
        if (!won) {
            eng::Log::Info("survival: the chest of the run won before the game last closed is paid now");
            m_levelNameList.clear();
            m_currentLevel = 0;
        }
    }
    // A loss is saved as position 0 at once, while m_currentLevel keeps the island lost on for the
    // fall back. The names stay stored, so the next opening offers the same levels.
    if (hasResult && !result->isComplete) StorePosition(0);
    const int shownPosition = m_currentLevel;
    m_ballPosIndex = m_currentLevel;
    if (m_levelNameList.empty()) {
        // A new run: five names drawn now, so a result can be applied to them.
        StorePosition(0);
        m_currentLevel = m_ballPosIndex = 0;
        for (int i = 0; i < m_levelCount; ++i) {
            const auto& pool = i < static_cast<int>(config.size()) ? config[static_cast<std::size_t>(i)].levelList : std::vector<LevelSurvival>{};
            // An empty pool gives an empty name, and CreateIslands then makes no island there.
            m_levelNameList.push_back(pool.empty() ? std::string() : pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))].levelName);
        }
        StoreList(m_levelNameList);
    }
    StopRoutine(m_islandRoutine);
    // The routines started here rely on their waits for order: the islands come after one frame,
    // the ball after three, the result after a second.
    m_islandRoutine = StartRoutine(CreateIslands(true, shownPosition));
    StopRoutine(m_ballRoutine);
    m_ballRoutine = StartRoutine(PlaceBall());
    if (hasResult) {
        ShowButtons(false, false, false);
        m_resultRoutine = StartRoutine(ShowLevelResult(result, shownPosition));
    }
}

eng::Routine SurvivalViewManager::CreateIslands(bool, int shownPosition) {
    co_await eng::Wait::NextFrame{};
    eng::GameObject* c = m_islandContainer.get();
    if (!c) co_return;
    const int places = m_levelCount + 1;
    for (int i = 0; i < static_cast<int>(m_levelNameList.size()); ++i) {
        const LevelSurvival* l = Find(i, m_levelNameList[static_cast<std::size_t>(i)]);
        if (!l) continue;  // no island for a name its pool no longer holds
        eng::GameObject* go = Node(&c->transform(), fmt::format("island-{}", i), kCenter, viewparts::IslandPlace(i, places), {240, 300});
        // The shown position is the island just played, so after a win the next island stays
        // locked until the ball lands on it.
        go->AddComponent<SurvivalLevelUI>()->Init(l->levelName, i, static_cast<int>(l->season), shownPosition);
    }
}

std::vector<SurvivalLevelUI*> SurvivalViewManager::islands() const {
    std::vector<SurvivalLevelUI*> out;
    if (eng::GameObject* c = m_islandContainer.get())
        for (eng::Transform* t : c->transform().children())
            if (auto* i = t->gameObject().GetComponent<SurvivalLevelUI>(); i && t->gameObject().activeSelf()) out.push_back(i);
    return out;
}

SurvivalLevelUI* SurvivalViewManager::IslandAt(int index) const {
    for (SurvivalLevelUI* i : islands())
        if (i->index() == index) return i;
    return nullptr;
}

eng::Routine SurvivalViewManager::PlaceBall() {
    co_await eng::Wait::Frames{3};
    SurvivalLevelUI* island = IslandAt(m_currentLevel);
    if (island && island->ballPos() && m_ballSkeleton) viewparts::PlaceOn(*m_ballSkeleton, *island->ballPos());
}

// The result is held by value because MainModel has already dropped its own pointer by the time
// the wait ends.
eng::Routine SurvivalViewManager::ShowLevelResult(std::shared_ptr<LevelResult> result, int position) {
    co_await eng::Wait::Seconds(1);
    eng::SetActive(m_winObject.get(), result->isComplete);
    eng::SetActive(m_failObject.get(), !result->isComplete);
    m_targetLevel = result->isComplete ? std::clamp(position + 1, 0, m_levelCount - 1) : 0;
    if (CoinRain* r = m_rain.get()) r->CreateCompleteCoin(result->coin);
    if (result->isComplete) {
        SoundManager::PlaySound(m_audioVictory);
        if (position >= m_levelCount - 1) {
            TrackingManager::CompleteSurvivalLevel(m_levelCount);
            JumpToChest();
        } else {
            TrackingManager::CompleteSurvivalLevel(m_targetLevel);
            co_await eng::Wait::Seconds(1);
            m_jumpForwardStep = 1;
            BallJumpBetweenIsland(1);
        }
    } else {
        SoundManager::PlaySound(m_audioFail);
        FallBack(position);
    }
}

// Sends the ball back to island 0 one jump at a time. Lost on island 3, the step count is 3 and
// the jumps go 3 to 2, 2 to 1, 1 to 0. m_lastLevelReached keeps the 3 for Continue and Restart.
void SurvivalViewManager::FallBack(int from) {
    ShowButtons(false, false, false);
    m_jumpStepCount = m_lastLevelReached = m_jumpForwardStep = from;
    if (from <= 0) {
        // After a loss on the first island there is no progress to win back, so only Restart is
        // offered.
        ShowButtons(false, false, true);
        return;
    }
    BallJumpBetweenIsland(-1);
}

// Makes one jump and lets its landing decide what follows. A forward jump stores its target; a
// backward one stores 0 wherever the ball lands, since a lost run begins again on the first island
// unless Continue carries it forward.
void SurvivalViewManager::BallJumpBetweenIsland(int direction) {
    if (m_ballJumping || !m_ballSkeleton) return;
    ShowButtons(false, false, false);
    eng::Log::Info("ball jump between island");
    const int target = std::clamp(m_ballPosIndex + direction, 0, m_levelCount - 1);
    SurvivalLevelUI* from = IslandAt(m_ballPosIndex);
    SurvivalLevelUI* to = IslandAt(target);
    if (!to || !to->ballPos() || target == m_ballPosIndex) return;
    m_ballJumping = true;
    if (from) from->Bounce();
    // The saved position moves at once, before the ball lands.
    StorePosition(direction > 0 ? target : 0);
    const int start = m_ballPosIndex;
    // The landing code can run after the view is gone, so it holds a Ref and checks it instead of
    // using this.
    eng::Ref<SurvivalViewManager> self = this;
    viewparts::JumpTo(*m_ballSkeleton, *to->ballPos(), {}, ballJumpHeight, ballJumpTime, easeMode, [self, target, start, direction] {
        SurvivalViewManager* v = self.get();
        if (!v) return;
        // This flag and the index after it must be set before the next jump is started below: the
        // flag would block that jump, and the index is where it starts from.
        v->m_ballJumping = false;
        v->m_ballPosIndex = target;
        if (direction < 0) {
            if (--v->m_jumpStepCount > 0)
                v->BallJumpBetweenIsland(-1);
            else
                v->ShowButtons(false, true, true);
            return;
        }
        if (SurvivalLevelUI* t = v->IslandAt(target)) t->Unlock();
        // A fall leaves the flags alone, so after Continue the island lost on still carries its
        // own, and only those passed on the way are cleared.
        if (SurvivalLevelUI* s = v->IslandAt(start)) s->ActivateFlag(false);
        if (--v->m_jumpForwardStep > 0)
            v->BallJumpBetweenIsland(1);
        else
            v->StartCountdown();
    });
}

// Saves the run as ended, so the next opening draws new names. The landing raises
// jumpToChestEvent, which SurvivalChest answers by opening.
void SurvivalViewManager::JumpToChest() {
    ShowButtons(false, false, false);
    m_levelNameList.clear();
    StoreList({});
    StorePosition(0);
    SurvivalChest* chest = m_chest.get();
    if (!chest || !chest->ballPos() || !m_ballSkeleton) return;
    m_ballJumping = true;
    eng::Ref<SurvivalViewManager> self = this;
    viewparts::JumpTo(*m_ballSkeleton, *chest->ballPos(), {}, ballJumpHeight, ballJumpTime, easeMode, [self] {
        if (SurvivalViewManager* v = self.get()) {
            v->m_ballJumping = false;
            v->m_ballPosIndex = v->m_levelCount;
        }
        jumpToChestEvent.Raise();
    });
}

void SurvivalViewManager::StopCountdowns() {
    StopRoutine(m_countdownRoutine);
    StopRoutine(m_autoPlayRoutine);
}

void SurvivalViewManager::StartCountdown() {
    StopCountdowns();
    m_countdownRoutine = StartRoutine(IPlayCountdown());
}

eng::Routine SurvivalViewManager::IPlayCountdown() {
    ShowButtons(true, false, false);
    // Counts from 4 to 0 with a second each, five seconds in all, before the button plays by
    // itself.
    for (int n = 4; n >= 0; --n) {
        if (eng::Text* t = m_buttonPlayText.get()) t->setText(fmt::format("Play ({})", n));
        co_await eng::Wait::Seconds(1);
    }
    StopRoutine(m_autoPlayRoutine);
    m_autoPlayRoutine = StartRoutine(IAutoPlay());
}

eng::Routine SurvivalViewManager::IAutoPlay() {
    eng::Button* b = m_playButton.get();
    if (!b) co_return;
    // The button can't be pressed during the 0.2 seconds of colour change and the 0.5 seconds
    // after. BackOnClick restores the button and its colour.
    b->setInteractable(false);
    if (eng::Text* t = m_buttonPlayText.get()) t->setText("Play");
    if (auto* img = b->gameObject().GetComponent<eng::Image>()) {
        const eng::Color from = img->color(), to = Hex(kSurvivalSelectColor);
        for (float t = 0; t < 0.2f;) {
            co_await eng::Wait::NextFrame{};
            t = std::min(0.2f, t + eng::Time::deltaTime());
            if (auto* i = m_playButton ? m_playButton->gameObject().GetComponent<eng::Image>() : nullptr) i->setColor(eng::Color::Lerp(from, to, t / 0.2f));
        }
    }
    co_await eng::Wait::Seconds(0.5f);
    PlayOnClick();
}

void SurvivalViewManager::PlayOnClick() {
    // A press during the countdown doesn't stop it, so IAutoPlay can still arrive here; m_starting
    // turns that second call away. OnShow clears it.
    if (m_starting) return;
    // Plays the stored position, not m_ballPosIndex; jumps and restarts write it before they lead
    // here.
    const int p = StoredPosition();
    SoundManager::PlaySound("click");
    SurvivalLevelUI* island = IslandAt(p);
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!island || !cl) {
        eng::Log::Warning("survival: no island {} to play", p);
        return;
    }
    m_starting = true;
    const int world = island->worldLevelConfigIndex;
    const int level = cl->GetLevelIndexByName(island->MyLevelName(), world);
    MainController::ActiveReady(false);
    LevelStarts::PlayGame(world, level, PlayMode::Survival, [p] { TrackingManager::ShowInterstitialPlayEvent(PlayMode::Survival, p, false); },
                          "INTERSTITIAL_PLAY_EVENT");
}

void SurvivalViewManager::ContinueOnClick() {
    SoundManager::PlaySound("click");
    eng::Ref<SurvivalViewManager> self = this;
    // Without an earned reward nothing happens. After a fall from island 3 the ball is on 0, and
    // three forward jumps bring it back to 3, each one storing its target; the last one starts the
    // countdown.
    StartupServices::ShowVideoReward("WATCH_AD_CONTINUE_SURVIVAL", [self](bool earned) {
        SurvivalViewManager* v = self.get();
        if (!earned || !v) return;
        if (v->m_lastLevelReached > 0) {
            v->ShowButtons(false, false, false);
            v->m_jumpForwardStep = v->m_lastLevelReached;
            v->BallJumpBetweenIsland(1);
        }
        TrackingManager::WatchAds("WATCH_AD_CONTINUE_SURVIVAL");
    });
}

void SurvivalViewManager::RestartOnClick() {
    SoundManager::PlaySound("click");
    // The fall left the flag on the island lost on; here it moves to the first one.
    if (m_lastLevelReached > 0)
        if (SurvivalLevelUI* i = IslandAt(m_lastLevelReached)) i->ActivateFlag(false);
    if (SurvivalLevelUI* i = IslandAt(0)) i->ActivateFlag(true);
    TrackingManager::Impression("IMPRESSION_RESTART_SURVIVAL");
    ShowButtons(false, false, false);
    StopRoutine(m_restartRoutine);
    m_restartRoutine = StartRoutine(IRestart(m_lastLevelReached));
}

// Lost on island 3, this locks 3, 2 and 1 and takes three seconds; island 0 stays open. With last
// at 0 it plays at once. The drawn names are kept, so the same levels are played again.
eng::Routine SurvivalViewManager::IRestart(int last) {
    // The islands passed lock again, one a second, the last one first.
    for (int j = 0; j < last; ++j) {
        if (SurvivalLevelUI* i = IslandAt(last - j)) i->FadeLock(true);
        co_await eng::Wait::Seconds(1);
    }
    StorePosition(0);
    PlayOnClick();
}

// Can be used in the middle of a countdown, jump or restart. The position was saved as each jump
// began, so only the routines, the ball and the look of the play button are put back.
void SurvivalViewManager::BackOnClick() {
    SoundManager::PlaySound("click");
    StopCountdowns();
    StopRoutine(m_resultRoutine);
    StopRoutine(m_restartRoutine);
    if (CoinRain* r = m_rain.get()) r->Stop();
    if (eng::Text* t = m_buttonPlayText.get()) t->setText("Play");
    if (eng::Button* b = m_playButton.get()) {
        b->setInteractable(true);
        if (auto* img = b->gameObject().GetComponent<eng::Image>()) img->setColor(Hex(kGreen));
    }
    m_ballJumping = false;
    if (eng::GameObject* b = m_ballSkeleton.get()) {
        eng::DOKill(*b);
        b->transform().SetParent(&m_panel->transform(), false);
        b->SetActive(false);
    }
    eng::SetActive(m_panel.get(), false);
}

// Finds the ball's place by walking up its parents. Gives the island's index, m_levelCount on the
// chest, and -1 while the ball is hidden or hangs under neither.
int SurvivalViewManager::ballIsland() const {
    if (!m_ballSkeleton || !m_ballSkeleton->activeSelf()) return -1;
    for (eng::Transform* t = m_ballSkeleton->transform().parent(); t; t = t->parent()) {
        if (auto* i = t->gameObject().GetComponent<SurvivalLevelUI>()) return i->index();
        if (t->gameObject().GetComponent<SurvivalChest>()) return m_levelCount;
    }
    return -1;
}

bool SurvivalViewManager::shown() const { return m_panel && m_panel->activeSelf(); }
bool SurvivalViewManager::playShown() const { return m_playButton && m_playButton->gameObject().activeSelf(); }
bool SurvivalViewManager::playInteractable() const { return m_playButton && m_playButton->interactable(); }
bool SurvivalViewManager::continueShown() const { return m_continueButton && m_continueButton->gameObject().activeSelf(); }
bool SurvivalViewManager::restartShown() const { return m_restartButton && m_restartButton->gameObject().activeSelf(); }
bool SurvivalViewManager::winShown() const { return m_winObject && m_winObject->activeSelf(); }
bool SurvivalViewManager::failShown() const { return m_failObject && m_failObject->activeSelf(); }
// Returns a reference, so the fallback has to be a string that outlives the call.
const std::string& SurvivalViewManager::playLabel() const { return m_buttonPlayText ? m_buttonPlayText->text() : kSurvivalNoText; }

ENGINE_REGISTER(SurvivalViewManager)
} // namespace game
