/*
 * Takes one care object of a room from its purchase with leaves through timed tasks paid with
 * stars; each step's tasks fill a bar, and buying the step's decor opens the next. Clicks call
 * DecorController, and the handlers of its events act only on a matching id or name, so the work
 * is done there and not in the click. A task's start time is kept in preferences, and the
 * countdown is worked out from it again after a disable. While the next care object waits to be
 * unlocked, the task done here is for that one, with its price and duration.
 */
#include "pets/room/ObjectCarePet.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/PresentationHelpers.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"
#include "pets/room/PetRoomRules.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

using namespace petroom;

namespace {
eng::Vec2 CarePosition(const eng::Ref<eng::GameObject>& go, eng::Transform& fallback) {
    eng::Vec3 p = go.get() ? go->transform().position() : fallback.position();
    return {p.x, p.y};
}
} // namespace

void ObjectCarePet::DeclareFields(eng::FieldSet<ObjectCarePet>& f) {
    ENGINE_FIELDS(f, m_careState, m_direction, m_skeleton, m_iconLock, m_objectFrameTime, m_objectProcess, m_centerPos,
        m_buttonBuyLeaf, m_buttonBuyStar, m_buttonSpeedUp, m_textCounterLeaf, m_textCounterStar, m_textTime,
        m_textProcess, m_barProcess, m_effectUnlockDecor, m_audioSpeedUp, m_audioAppear, m_audioBuy);
}

void ObjectCarePet::Awake() {
    using D = DecorController;
    // These last until OnDestroy, not OnDisable, so a hidden object still records purchases and
    // tasks; the handlers test isActiveAndEnabled before they start a routine.
    m_subs.Add(D::onSpeedUpTaskEvent, this, &ObjectCarePet::OnSpeedUpTask);
    m_subs.Add(D::onBeginTaskEvent, this, &ObjectCarePet::OnBeginTask);
    m_subs.Add(D::onCompleteTaskEvent, this, &ObjectCarePet::OnCompleteTask);
    m_subs.Add(D::onBuyObjectDecorEvent, this, &ObjectCarePet::OnBuyObjectDecor);
    m_subs.Add(D::onBuyObjectCarePetDecorEvent, this, &ObjectCarePet::OnBuyObjectCarePetDecor);
    m_subs.Add(D::updateLockInputEvent, [this](bool lock) { m_lockInput = lock; });
    m_subs.Add(D::updateTotalLeafEvent, this, &ObjectCarePet::ApplyBuyLeaf);
    m_subs.Add(D::updateTotalStarEvent, this, &ObjectCarePet::ApplyBuyStar);
    m_subs.Add(D::onViewDecorCompletedEvent, this, &ObjectCarePet::OnViewDecorCompleted);
    m_subs.Add(D::onBlinkCooldownEvent, this, &ObjectCarePet::OnBlinkCooldown);
    if (eng::Button* b = m_buttonBuyLeaf.get()) m_subs.Add(b->onClick, [this] { BuyObjectDecorOnclick(); });
    if (eng::Button* b = m_buttonBuyStar.get()) m_subs.Add(b->onClick, [this] { BeginTaskOnclick(); });
    if (eng::Button* b = m_buttonSpeedUp.get()) m_subs.Add(b->onClick, [this] { SpeedUpOnclick(); });
}

void ObjectCarePet::OnDestroy() { m_subs.Clear(); }

void ObjectCarePet::OnEnable() {
    // Passing true resumes a stored task: the pet is put at its place at once, where a new task
    // sends it there.
    RestartCooldown(true);
    if (m_updateUI) UpdateUI();
}

void ObjectCarePet::OnDisable() {
    // Stopping the routines may cut IUpdateLater short, which would leave m_updateUI false and the
    // next OnEnable without a redraw.
    m_updateUI = true;
    StopAllRoutines();
    m_taskRotinue = {};
    m_blinkRoutine = {};
}

void ObjectCarePet::Init(const std::string& mainProcess, const std::string& firstNameObject, eng::GameObject* nextObject,
                         const CarePetConfig* config, bool isTutorial) {
    m_hasConfig = config != nullptr;
    // A null configuration becomes an empty one, and m_hasConfig is what the handlers test. The
    // copy must precede CareKey, which reads its care state, and the key must precede the flags
    // read with it.
    m_config = config ? *config : CarePetConfig{};
    m_firstNameObject = firstNameObject;
    m_keyMain = mainProcess;
    m_nextObject = nextObject;
    m_mainKeyProcess = CareKey(mainProcess, m_config.careState);
    m_showTutorial = isTutorial;
    m_hasTutorial = Flag(kTutorialObject + m_mainKeyProcess);
    m_unlockObject = Flag(std::string(DataKey::MAP_OBJECT_DECOR) + m_mainKeyProcess + m_config.nameCarePet);
    std::tie(m_mapPetDecor, m_processPetDecor) = SavedStep(m_mainKeyProcess);
    // A saved step beyond the end is held to the last: 5 saved with three steps gives 2.
    if (!m_config.processInfo.empty()) m_mapPetDecor = std::clamp(m_mapPetDecor, 0, static_cast<int>(m_config.processInfo.size()) - 1);
    if (m_unlockObject) PlayAnimation("idle");
}

void ObjectCarePet::HandTutorial() {
    if (eng::Button* b = m_buttonBuyLeaf.get()) DecorController::ShowHandTutorial(&b->transform(), true);
    // Saved so that the later stages, from IBuy to the free speed-up, still know the tutorial is
    // running after a reload.
    m_hasTutorial = true;
    SetFlag(kTutorialObject + m_mainKeyProcess);
}

// ---- derived values ----------------------------------------------------------------------------

ObjectCarePet* ObjectCarePet::NextCare() const { return m_nextObject.get() ? m_nextObject->GetComponent<ObjectCarePet>() : nullptr; }

// True while a configured next object is locked and not yet marked for automatic unlocking. Price,
// Duration, SpeedUpAmount and Maximum then answer for that object instead of the current step.
// AutoBuyObjectCarePet sets the mark, which ends this state even if the leaves are still to be
// paid.
bool ObjectCarePet::NextPending() const {
    ObjectCarePet* next = NextCare();
    return next && next->m_hasConfig && !next->m_unlockObject && !next->HasAutoUnlockBuyObject();
}

const ProcessInfo* ObjectCarePet::Step() const {
    if (m_config.processInfo.empty()) return nullptr;
    // The pointer leads into m_config, so it must not be kept across an Init, which replaces the
    // steps.
    return &m_config.processInfo[std::clamp(m_mapPetDecor, 0, static_cast<int>(m_config.processInfo.size()) - 1)];
}

std::pair<bool, int> ObjectCarePet::DataNextCarePet() const {
    ObjectCarePet* next = NextCare();
    return {next == nullptr, next ? next->UnitStar() : 0};
}

int ObjectCarePet::Price() const {
    if (NextPending()) return NextCare()->UnitStar();
    const ProcessInfo* s = Step();
    return s ? s->unitStar : 0;
}

double ObjectCarePet::Duration() const {
    if (NextPending()) return NextCare()->ExecutionTime();
    const ProcessInfo* s = Step();
    return s ? s->executionTime : 0;
}

float ObjectCarePet::SpeedUpAmount() const {
    if (NextPending()) return static_cast<float>(NextCare()->TimeSpeedUp());
    const ProcessInfo* s = Step();
    return s ? static_cast<float>(s->timeSpeedUp) : 0;
}

int ObjectCarePet::Maximum() const {
    // Unlocking the next object takes one task, so its bar goes from 0/1 to 1/1. The result is at
    // least 1 because the callers divide by it.
    if (NextPending()) return 1;
    const ProcessInfo* s = Step();
    return s ? std::max(s->unitProcess, 1) : 1;
}

eng::Transform* ObjectCarePet::TransformButtonBuy() const { return m_buttonBuyLeaf.get() ? &m_buttonBuyLeaf->transform() : nullptr; }
bool ObjectCarePet::HasAutoUnlockBuyObject() const { return Flag(kAutoObject + m_mainKeyProcess); }
// Also true for an object that is marked for unlocking but whose leaves are not paid yet.
bool ObjectCarePet::IsUnlockObject() const { return m_unlockObject || HasAutoUnlockBuyObject(); }
// The stored start is itself the sign of a running task; deleting the key ends it.
bool ObjectCarePet::HasCooldownTask() const { return eng::PrefStore::HasKey(std::string(DataKey::COOLDOWN_TASK_PET) + m_mainKeyProcess); }
bool ObjectCarePet::HasUnlockFull() const { return RoomComplete(m_keyMain); }

// Looks at the current step only, while HasClearProcess looks at all of them. With no steps this
// one is false and the other true.
bool ObjectCarePet::HasDoneProcess() const {
    const ProcessInfo* s = Step();
    if (!s) return false;
    for (const ObjectDecorInfo& d : s->unlockObjects)
        if (!PlayerPrefController::IsUnlockObjectDecor(d.nameDecor)) return false;
    return true;
}

bool ObjectCarePet::HasClearProcess() const {
    for (const ProcessInfo& s : m_config.processInfo)
        for (const ObjectDecorInfo& d : s.unlockObjects)
            if (!PlayerPrefController::IsUnlockObjectDecor(d.nameDecor)) return false;
    return true;
}

void ObjectCarePet::SaveStep() { PlayerPrefController::SaveMapPetDecor(m_mainKeyProcess, m_mapPetDecor, m_processPetDecor); }

// ---- display -----------------------------------------------------------------------------------

void ObjectCarePet::UpdateUI() {
    if (!m_hasConfig) return;
    // Hiding all parts first lets each early return below leave only what its state needs.
    ShowPart(m_skeleton, false);
    ShowPart(m_iconLock, false);
    ShowPart(m_buttonBuyStar, false);
    ShowPart(m_buttonBuyLeaf, false);
    ShowPart(m_buttonSpeedUp, false);
    ShowPart(m_objectProcess, false);
    ShowPart(m_objectFrameTime, false);
    if (!m_unlockObject) {
        // Only the room's first object shows its lock and price by itself. A later one stays
        // hidden here, and UpdateBuyLeaf shows them once it is marked.
        if (m_firstNameObject == m_config.nameCarePet) {
            ShowPart(m_iconLock, true);
            ShowPart(m_buttonBuyLeaf, true);
            SetLabel(m_textCounterLeaf, std::to_string(m_config.unitLeaf));
            ApplyBuyLeaf(MainModel::totalCoinLeaf);
        }
        return;
    }
    // This goes one object deep: UpdateBuyLeaf returns for an unlocked object, and a locked one
    // leaves UpdateUI before this line.
    if (ObjectCarePet* next = NextCare(); next && !m_showTutorial) next->UpdateBuyLeaf();
    ShowPart(m_skeleton, true);
    const ProcessInfo* s = Step();
    if (!s) return;
    // With the step's tasks done, the bar and buttons stay hidden while its decor is still to be
    // bought, and also when the decor of all steps is bought.
    if (m_processPetDecor >= s->unitProcess && (!HasDoneProcess() || HasClearProcess())) return;
    const bool running = HasCooldownTask();
    const bool full = HasUnlockFull();
    const int maximum = Maximum();
    if (!running && m_processPetDecor < 0) m_processPetDecor = 0;
    ShowPart(m_objectProcess, !full);
    // A running task counts as filled: one done and one running of three shows 2/3. A task for the
    // next object counts from 0, not from this object's own progress.
    const int shown = std::min((NextPending() ? 0 : m_processPetDecor) + (running ? 1 : 0), maximum);
    // The bar is left alone while AnimateBar moves it; otherwise the UpdateUI that follows in
    // IBegin would jump to the end value.
    if (!running || !eng::Tweens::IsTweening(m_barProcess.get()))
        if (eng::Image* bar = m_barProcess.get()) bar->setFillAmount(static_cast<float>(shown) / static_cast<float>(maximum));
    SetLabel(m_textProcess, fmt::format("{}/{}", shown, maximum));
    SetLabel(m_textCounterStar, std::to_string(Price()));
    ShowPart(m_buttonBuyStar, !full && !running);
    ApplyBuyStar(MainModel::totalCoinStar);
    ShowPart(m_buttonSpeedUp, running);
    ShowPart(m_objectFrameTime, running);
    if (eng::Button* b = m_buttonSpeedUp.get())
        if (eng::Transform* ads = b->transform().Find("icon-ads")) ShowPart(&ads->gameObject(), !m_hasTutorial);
}

void ObjectCarePet::ApplyBuyLeaf(int total) { Payable(m_buttonBuyLeaf, total >= m_config.unitLeaf); }
void ObjectCarePet::ApplyBuyStar(int total) { Payable(m_buttonBuyStar, total >= Price()); }

void ObjectCarePet::PlayAnimation(const std::string& name) {
    m_animation = name;
    // Only this name starts an effect. IAppearEnd later sets "idle", which is merely remembered in
    // m_animation.
    if (name == "xuathien") {
        PlayAppear(m_skeleton.get(), 0.6f);
        if (isActiveAndEnabled()) StartRoutine(IAppearEnd());
    }
}

// ---- buying ------------------------------------------------------------------------------------

void ObjectCarePet::BuyObjectDecorOnclick() {
    if (m_unlockObject) {
        DecorController::BlinkTextCooldown();
        return;
    }
    SoundManager::PlaySound("click");
    // The purchase event brings back a name without a price, so the price is kept for the handler.
    m_priceBuy = m_config.unitLeaf;
    DecorController::BuyObjectCarePetDecor(m_mainKeyProcess, m_config.nameCarePet, m_config.unitLeaf);
}

void ObjectCarePet::OnBuyObjectCarePetDecor(std::string name) {
    // The last test makes a repeated purchase event harmless: no second payment effect and no
    // second tracking call.
    if (!m_hasConfig || name != m_config.nameCarePet || m_unlockObject) return;
    m_unlockObject = true;
    if (m_priceBuy > 0) {
        eng::Transform* b = TransformButtonBuy();
        DecorController::UpdatePointLeaf(m_priceBuy, std::nullopt, b ? std::optional<eng::Vec3>(b->position()) : std::nullopt, false);
    }
    // A disabled object cannot run the routine, so it takes the final look at once.
    if (isActiveAndEnabled()) StartRoutine(IBuy());
    else UpdateUI();
    const std::string map = MapIndex(m_keyMain);
    const std::string decor = Underscored(m_config.nameCarePet);
    TrackingManager::PetDecorUnlock(map, decor);
    TrackingManager::PetDecorUnlock(fmt::format("{}_{}", map, decor));
}

eng::Routine ObjectCarePet::IBuy() {
    m_hasTutorial = Flag(kTutorialObject + m_mainKeyProcess);
    if (m_hasTutorial) DecorController::ShowHandTutorial(nullptr, false);
    co_await eng::Wait::Seconds(1.2f);
    GameExtension::ZoomInObject(m_iconLock.get(), 0.3f, 0);
    if (eng::Button* b = m_buttonBuyLeaf.get()) GameExtension::ZoomInObject(&b->gameObject(), 0.3f, 0);
    co_await eng::Wait::Seconds(0.3f);
    // Comes after the 0.3-second zoom because it hides the lock and the leaf button outright. It
    // also decides whether the star button is active, which is tested below.
    UpdateUI();
    m_showEffectUnlock = true;
    PlayAnimation("xuathien");
    SoundManager::PlaySound(m_audioAppear);
    GameExtension::ZoomOutObject(m_objectProcess.get(), 0.3f, 0.5f);
    if (eng::Button* b = m_buttonBuyStar.get(); b && b->gameObject().activeSelf()) GameExtension::ZoomOutObject(&b->gameObject(), 0.3f, 0.5f);
    if (m_hasTutorial) {
        co_await eng::Wait::Seconds(0.8f);
        if (eng::Button* b = m_buttonBuyStar.get()) DecorController::ShowHandTutorial(&b->transform(), true);
    }
}

void ObjectCarePet::AutoBuyObjectCarePet(bool hasFree) {
    // Set in both cases. With hasFree the purchase follows at once for 0 leaves; without it the
    // player still has to pay through the leaf button.
    SetFlag(kAutoObject + m_mainKeyProcess);
    if (hasFree) {
        m_priceBuy = 0;
        DecorController::BuyObjectCarePetDecor(m_mainKeyProcess, m_config.nameCarePet, 0);
    } else {
        m_priceBuy = m_config.unitLeaf;
    }
}

void ObjectCarePet::UpdateBuyLeaf() {
    if (m_unlockObject) return;
    // Holds back the redraw in OnEnable while the parts are set below. IUpdateLater lifts this
    // after two frames, or the last line does so at once when no routine can run.
    m_updateUI = false;
    UpdateUI();
    if (!m_showTutorial && HasAutoUnlockBuyObject()) {
        ShowPart(m_iconLock, true);
        ShowPart(m_buttonBuyLeaf, true);
        SetLabel(m_textCounterLeaf, std::to_string(m_config.unitLeaf));
        ApplyBuyLeaf(MainModel::totalCoinLeaf);
    }
    if (isActiveAndEnabled()) StartRoutine(IUpdateLater());
    else m_updateUI = true;
}

eng::Routine ObjectCarePet::IUpdateLater() {
    co_await eng::Wait::Frames(2);
    m_updateUI = true;
}

// ---- tasks -------------------------------------------------------------------------------------

void ObjectCarePet::BeginTaskOnclick() {
    SoundManager::PlaySound("click");
    // ICooldownTask locks input through a shared event, so a running task on one care object also
    // keeps the others from starting theirs.
    if (m_lockInput) {
        DecorController::BlinkTextCooldown();
        return;
    }
    m_priceBuy = Price();
    DecorController::BeginTask(m_mainKeyProcess, {m_careState, m_direction}, m_priceBuy, CarePosition(m_centerPos, transform()));
}

void ObjectCarePet::OnBeginTask(std::string taskId, CareState) {
    if (taskId != m_mainKeyProcess || !m_hasConfig) return;
    // Stored before IBegin waits, so its 1.2 seconds already count: a 60-second task has about
    // 58.8 left when the countdown appears.
    StoreTaskStart(m_mainKeyProcess, eng::WallClock::NowTicks());
    if (isActiveAndEnabled()) StartRoutine(IBegin());
}

eng::Routine ObjectCarePet::IBegin() {
    SoundManager::PlaySound(m_audioBuy);
    // Locked here and not first in the countdown, so a second click during the 1.2-second wait
    // cannot pay for another task.
    DecorController::UpdateLockInput(true);
    if (eng::Button* b = m_buttonBuyStar.get()) DecorController::UpdatePointStar(m_priceBuy, std::nullopt, b->transform().position(), false);
    co_await eng::Wait::Seconds(1.2f);
    RestartCooldown(false);
    // Must precede UpdateUI, which leaves the bar alone only if its tween is already running.
    AnimateBar();
    UpdateUI();
    co_await eng::Wait::Frames(3);
    if (m_hasTutorial)
        if (eng::Button* b = m_buttonSpeedUp.get()) DecorController::ShowHandTutorial(&b->transform(), true);
}

void ObjectCarePet::AnimateBar() {
    eng::Image* bar = m_barProcess.get();
    if (!bar) return;
    eng::Tweens::Kill(bar);
    const int maximum = Maximum();
    const int done = NextPending() ? 0 : m_processPetDecor;
    const float from = static_cast<float>(done) / static_cast<float>(maximum);
    // With one of three tasks done the bar moves from 0.33 to 0.67, the same end that UpdateUI
    // works out for a running task.
    const float to = static_cast<float>(std::min(done + 1, maximum)) / static_cast<float>(maximum);
    bar->setFillAmount(from);
    // The tween may outlive the image, so it holds a Ref and tests it at each step.
    eng::Ref<eng::Image> ref = bar;
    eng::Tweens::To([ref] { return ref.get() ? ref->fillAmount() : 0.0f; }, [ref](float v) {
        if (eng::Image* b = ref.get()) b->setFillAmount(v);
    }, to, 1.0f).SetTarget(bar);
}

void ObjectCarePet::RestartCooldown(bool init) {
    // Stopping the old routine first keeps two countdowns from running for one task.
    StopRoutine(m_taskRotinue);
    if (isActiveAndEnabled()) m_taskRotinue = StartRoutine(ICooldownTask(init));
}

eng::Routine ObjectCarePet::ICooldownTask(bool init) {
    SetLabel(m_textTime, "");
    if (!m_hasConfig) co_return;
    const std::optional<std::int64_t> start = TaskStart(m_mainKeyProcess);
    // Without a stored start there is no task, and the routine ends before it locks input or moves
    // the pet.
    if (!start) co_return;
    // Read before the waits, because Price may change while they last.
    const int price = Price();
    // After a long absence this is zero or less: a 60-second task resumed after 90 seconds skips
    // the loop and completes a few frames later.
    double remaining = RemainingSeconds(*start, eng::WallClock::NowTicks(), Duration());
    DecorController::UpdateLockInput(true);
    DecorController::ActionPet(m_careState);
    const eng::Vec2 center = CarePosition(m_centerPos, transform());
    if (init) {
        co_await eng::Wait::Frames(3);
        DecorController::HotUpdatePositionPet(center, m_careState, m_direction);
    } else {
        DecorController::HandPositionPet(center);
    }
    while (remaining > 0) {
        SetLabel(m_textTime, "Time: " + FormatCountdown(remaining));
        co_await eng::Wait::Seconds(1);
        // The loop counts its waits and does not read the clock again: with 2.5 seconds left it
        // waits three times.
        remaining -= 1;
    }
    co_await eng::Wait::Frames(3);
    // Ends once: the start's deletion, the leaves and the step's count are one commit.
    if (!HasCooldownTask()) co_return;
    eng::PrefStore::Batch batch;
    eng::PrefStore::DeleteKey(std::string(DataKey::COOLDOWN_TASK_PET) + m_mainKeyProcess);
    DecorController::CompletedTask(m_mainKeyProcess, price);
}

void ObjectCarePet::OnCompleteTask(std::string taskId, int price) {
    if (taskId != m_mainKeyProcess || !m_hasConfig) return;
    SetLabel(m_textTime, "");
    eng::Vec3 own = transform().position();
    // The stars paid come back as the same number of leaves; the last argument is true here and
    // false where leaves are spent.
    DecorController::UpdatePointLeaf(price, own, std::nullopt, true);
    // Tested before the count is raised: this task was for the next object, so the step's own
    // progress must not grow. The mark set by AutoBuyObjectCarePet makes the following task count
    // for this object.
    if (NextPending()) {
        NextCare()->AutoBuyObjectCarePet(m_hasTutorial);
        if (m_hasTutorial) DecorController::ShowHandTutorial(nullptr, false);
        m_hasTutorial = false;
        eng::PrefStore::DeleteKey(kTutorialObject + m_mainKeyProcess);
        eng::PrefStore::Save();
        UpdateUI();
        return;
    }
    ++m_processPetDecor;
    const ProcessInfo* s = Step();
    if (s && m_processPetDecor >= s->unitProcess) DecorController::UpdateAllObjectDecors(m_config.careState, s->processId);
    UpdateUI();
    SaveStep();
}

void ObjectCarePet::OnBuyObjectDecor(std::string) {
    // The event's name is not needed: after any decor purchase the current step is checked as a
    // whole, and it advances only once all its decor is owned.
    if (!m_hasConfig || !m_unlockObject || !HasDoneProcess()) return;
    // The last step has no successor, so the index and the finished count stay as they are.
    if (m_mapPetDecor + 1 >= static_cast<int>(m_config.processInfo.size())) return;
    ++m_mapPetDecor;
    m_processPetDecor = 0;
    UpdateUI();
    SaveStep();
}

void ObjectCarePet::SpeedUpOnclick() {
    SoundManager::PlaySound("click");
    const float amount = SpeedUpAmount();
    const std::string key = m_mainKeyProcess;
    // During the tutorial the speed-up is given without a video.
    if (m_hasTutorial) {
        DecorController::SpeedUpTask(key, amount);
        return;
    }
    // The callback captures the key and the amount, not the object, which may be gone when the
    // video ends.
    LevelAds::ShowVideoReward("WATCH_AD_PET_DECOR_SPEEDUP", [key, amount] {
        DecorController::SpeedUpTask(key, amount);
        TrackingManager::WatchAds("WATCH_AD_PET_DECOR_SPEEDUP");
    });
}

void ObjectCarePet::OnSpeedUpTask(std::string taskId, float time) {
    if (taskId != m_mainKeyProcess) return;
    StopRoutine(m_taskRotinue);
    const std::optional<std::int64_t> start = TaskStart(m_mainKeyProcess);
    if (!start) return;
    SoundManager::PlaySound(m_audioSpeedUp);
    // Speeding up moves the start back, at ten million ticks a second: 30 seconds make it
    // 300,000,000 ticks earlier. The restarted countdown then finds that much less time left.
    StoreTaskStart(m_mainKeyProcess, *start - static_cast<std::int64_t>(static_cast<double>(time) * 1e7));
    RestartCooldown(false);
}

// ---- looks -------------------------------------------------------------------------------------

void ObjectCarePet::OnViewDecorCompleted() {
    if (!m_hasConfig || !HasUnlockFull()) return;
    m_showEffectUnlock = true;
    PlayAnimation("xuathien");
    SoundManager::PlaySound(m_audioAppear);
}

eng::Routine ObjectCarePet::IAppearEnd() {
    return AppearEnd(m_effectUnlockDecor, &m_showEffectUnlock, [this] { PlayAnimation("idle"); });
}

void ObjectCarePet::OnBlinkCooldown() {
    // All care objects hear this event, but only one with a running task has a time to blink.
    if (!HasCooldownTask()) return;
    VibrationExtension::Vibrate(50);
    StopRoutine(m_blinkRoutine);
    if (isActiveAndEnabled()) m_blinkRoutine = StartRoutine(IBlink());
}

eng::Routine ObjectCarePet::IBlink() {
    eng::Text* text = m_textTime.get();
    if (!text) co_return;
    // A blink cut short may have left the text partly red, so each starts from white.
    text->setColor({1, 1, 1, 1});
    eng::Ref<eng::Text> ref = text;
    auto tint = [ref](eng::Color to) {
        eng::Text* t = ref.get();
        if (!t) return;
        const eng::Color from = t->color();
        eng::Tweens::To([] { return 0.0f; }, [ref, from, to](float u) {
            if (eng::Text* p = ref.get()) p->setColor({from.r + (to.r - from.r) * u, from.g + (to.g - from.g) * u, from.b + (to.b - from.b) * u, 1});
        }, 1.0f, 0.1f).SetTarget(t);
    };
    // From 0.9 in steps of 0.2 the loop runs five times, each with 0.1 seconds towards red and 0.1
    // back, so one second in all.
    for (float left = 0.9f; left > 0; left -= 0.2f) {
        tint({1, 0, 0, 1});
        co_await eng::Wait::Seconds(0.1f);
        tint({1, 1, 1, 1});
        co_await eng::Wait::Seconds(0.1f);
    }
}

ENGINE_REGISTER(ObjectCarePet)
} // namespace game
