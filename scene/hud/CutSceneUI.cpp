/*
 * Runs the question board of a cutscene and the timeline signals around it. A trigger opens the
 * board through CutSceneController, the board sends back yes or no by a tap or a timeout, and the
 * trigger that asked turns the answer into a stop, a resume or a choice between two groups. The
 * other components serve the cutscene's own skip button, dress the ball's figure in the current
 * skin and hand out rescued balls or skins.
 */
#include "scene/hud/CutSceneUI.h"
#include "engine/ui/Selectable.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

namespace game {


namespace {
// Objects that are null or have no RectTransform are passed over, so callers needn't check.
void Rebuild(eng::GameObject* go) {
    if (go)
        if (auto* rt = go->GetComponent<eng::RectTransform>()) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}
} // namespace

// ---- Answer board.

void CutSceneUI::DeclareFields(eng::FieldSet<CutSceneUI>& f) {
    ENGINE_FIELDS(f, m_board, m_textMessage, m_textOk, m_textCancel, m_iconAds, m_timeProgress, m_buttonCancel,
        m_buttonOk, m_messageBox, m_animator);
}

void CutSceneUI::Awake() {
    m_subs.Add(CutSceneController::boardEvent, [this](std::string m, std::string ok, std::string cancel, bool ads, int wait, bool paused) {
        OnBoard(m, ok, cancel, ads, wait, paused);
    });
    // The board's buttons answer through their authored taps.
    if (eng::Button* ok = ButtonOf(m_buttonOk)) m_subs.Add(ok->onClick, [this] { OnBoardOk(); });
    if (eng::Button* cancel = ButtonOf(m_buttonCancel)) m_subs.Add(cancel->onClick, [this] { OnBoardCancel(); });
}

eng::Button* CutSceneUI::ButtonOf(const eng::Ref<eng::GameObject>& go) {
    eng::GameObject* g = go.get();
    return g ? g->GetComponent<eng::Button>() : nullptr;
}

void CutSceneUI::OnDestroy() { m_subs.Clear(); }

void CutSceneUI::SetProgress(float v) {
    progressFill = v;
    hud::SetFill(m_timeProgress, v);
}

void CutSceneUI::OnBoard(const std::string& message, const std::string& textOk, const std::string& textCancel, bool showAds, int timeWait,
                         bool) {
    // Ends the shake and countdown of an earlier board, whose timeout would otherwise answer this
    // one.
    StopAllRoutines();
    m_showAds = showAds;
    hud::Show(m_board.get(), true);
    if (eng::GameObject* bar = m_timeProgress.get()) {
        // The bar's parent is switched where there is one, so the frame goes away together with
        // the bar. A wait of 0 means no time limit and hides both.
        eng::Transform* frame = bar->transform().parent();
        hud::Show(frame ? &frame->gameObject() : bar, timeWait > 0);
    }
    hud::Show(m_iconAds.get(), showAds);
    hud::Show(m_messageBox.get(), !message.empty());
    hud::Show(m_buttonCancel.get(), !textCancel.empty());
    m_isAnimShake = true;
    hud::SetAnyText(m_textMessage.get(), message);
    hud::SetAnyText(m_textOk.get(), textOk);
    hud::SetAnyText(m_textCancel.get(), textCancel);

    ConfigLoader* config = ConfigLoader::instance.get();
    const int index = RemoteConfig::buttonCutsceneStyle;
    // Without a config or a matching style the sprites keep their previous values. Style 0 sets
    // the sprites but leaves the bar's colour as it is.
    if (const ButtonStyle* style = config ? config->buttonStyleConfig.GetStyle(index) : nullptr) {
        okSprite = style->buttonOkSprite;
        progressSprite = style->processSprite;
        if (index > 0)
            if (eng::GameObject* bar = m_timeProgress.get())
                if (auto* img = bar->GetComponent<eng::Image>()) img->setColor(style->color);
    }

    StartRoutine(IShake());
    eng::GameObject* buttons = m_buttonOk.get() && m_buttonOk->transform().parent() ? &m_buttonOk->transform().parent()->gameObject() : nullptr;
    // Runs after the texts are set, since they change the sizes. The two buttons come before their
    // parent, and the board comes last, so the outer layouts work with fresh inner ones.
    for (eng::GameObject* go : {m_buttonOk.get(), m_buttonCancel.get(), buttons, m_messageBox.get(), m_board.get()}) Rebuild(go);
    if (timeWait > 0) StartRoutine(ICountdown(timeWait));
}

eng::Routine CutSceneUI::IShake() {
    // The flag is looked at once per cycle, so a shake may go on for up to a second after it is
    // cleared.
    while (m_isAnimShake) {
        if (eng::Animator* a = m_animator.get()) a->SetBool("shake", true);
        co_await eng::Wait::Seconds(0.5f);
        if (eng::Animator* a = m_animator.get()) a->SetBool("shake", false);
        co_await eng::Wait::Seconds(0.5f);
    }
}

eng::Routine CutSceneUI::ICountdown(int timeWait) {
    SetProgress(1);
    float elapsed = 0;
    while (elapsed < timeWait) {
        co_await eng::Wait::NextFrame();
        elapsed += eng::Time::deltaTime();
        // The bar shows the share of time left: with a wait of 4, one second in gives 0.75.
        SetProgress((timeWait - elapsed) / timeWait);
    }
    // The board disappears first, and the refusal follows a second later.
    hud::Show(m_board.get(), false);
    co_await eng::Wait::Seconds(1.0f);
    OnBoardCancel();
}

void CutSceneUI::HideBoard() {
    // Stops the countdown as well, so an accepted board isn't refused afterwards by its timeout.
    StopAllRoutines();
    hud::Show(m_board.get(), false);
}

void CutSceneUI::OnBoardOk() {
    // Without an ad the answer goes out at once. With one, the board stays up and the answer waits
    // for the video's callback.
    if (!m_showAds) {
        HideBoard();
        CutSceneController::DoBoardResult(true);
        return;
    }
    eng::Ref<CutSceneUI> self = this;
    LevelAds::ShowVideoReward(kPlacement, [self] {
        // Just hiding the board depends on this component; the result is sent even if it is gone,
        // so the waiting cutscene still gets its answer.
        if (CutSceneUI* s = self.get()) s->HideBoard();
        CutSceneController::DoBoardResult(true);
        ConfigLoader* config = ConfigLoader::instance.get();
        TrackingManager::WatchAdsDoCutScene(std::to_string(config ? config->fakeMapLevel() : 0));
    });
}

void CutSceneUI::OnBoardCancel() {
    hud::Show(m_board.get(), false);
    // Lets IShake run out by itself at the end of its current cycle.
    m_isAnimShake = false;
    CutSceneController::DoBoardResult(false);
}

// ---- Board trigger.

void CutSceneBoardTrigger::DeclareFields(eng::FieldSet<CutSceneBoardTrigger>& f) {
    ENGINE_FIELDS(f, mesage, textOk, textCancel, m_okAction, m_cancelAction, m_showAds, m_timeWaiting, m_hasToPause,
        okGroups, cancelGroup);
}

void CutSceneBoardTrigger::Awake() { m_subs.Add(CutSceneController::boardResultEvent, [this](bool ok) { OnBoardResult(ok); }); }

void CutSceneBoardTrigger::OnDestroy() { m_subs.Clear(); }

void CutSceneBoardTrigger::OnTrigger() {
    // Marks this trigger as the one that asked, before the board opens and an answer can come.
    m_trigger = true;
    CutSceneController::PauseCutScene(m_hasToPause);
    CutSceneController::ActiveBoard(mesage, textOk, textCancel, m_showAds, m_timeWaiting, m_hasToPause);
    StartRoutine(IMuteBranches());
}

eng::Routine CutSceneBoardTrigger::IMuteBranches() {
    // Both branches are muted a frame after the board opens; the answer later brings back the
    // chosen one.
    co_await eng::Wait::NextFrame();
    CutSceneController::ActiveGroups(false, okGroups);
    CutSceneController::ActiveGroups(false, cancelGroup);
}

void CutSceneBoardTrigger::OnBoardResult(bool isOk) {
    // Every trigger hears every result. The mark is cleared after the first, so a repeated answer
    // has no effect either.
    if (!m_trigger) return;
    ActionType action = isOk ? m_okAction : m_cancelAction;
    switch (action) {
    case ActionType::Stop: CutSceneController::BeginFinish(); break;
    case ActionType::Continue: CutSceneController::PauseCutScene(false); break;
    case ActionType::ActiveGroup:
        // A paused cutscene switches its branch on and resumes right here. One that keeps running
        // only stores the choice, and a yes speeds it up to 3; OnFastEnd then restores the speed
        // and switches the branch on.
        m_result = isOk;
        if (m_hasToPause) {
            CutSceneController::ActiveGroups(true, isOk ? okGroups : cancelGroup);
            CutSceneController::PauseCutScene(false);
        } else if (isOk) {
            CutSceneController::UpdateCutsceneSpeed(3);
        }
        // Only an accepted board is tracked, and only while there is a level to report.
        if (isOk && MainModel::gameInfo) TrackingManager::CutsceneBoardSave(MainModel::gameInfo->level, MainModel::gameInfo->world);
        break;
    }
    m_trigger = false;
}

const eng::MessageTable* CutSceneBoardTrigger::Messages() const {
    // Built on the first call and shared by all triggers; it lets the two methods be called by
    // name.
    static const eng::MessageTable t = eng::MessageTable::Of<CutSceneBoardTrigger>(
        {{"OnTrigger", &CutSceneBoardTrigger::OnTrigger}, {"OnFastEnd", &CutSceneBoardTrigger::OnFastEnd}});
    return &t;
}

void CutSceneBoardTrigger::OnFastEnd() {
    // A pausing trigger has already switched its branch on in OnBoardResult.
    if (m_hasToPause) return;
    CutSceneController::UpdateCutsceneSpeed(1);
    CutSceneController::ActiveGroups(true, m_result ? okGroups : cancelGroup);
}

// ---- Hold to skip.

void CutsceneFastForward::DeclareFields(eng::FieldSet<CutsceneFastForward>& f) {
    ENGINE_FIELDS(f, m_condition, m_process, m_arrow);
}

// Called from both Awake and OnEnable, so the ring picks up the authored values each time the
// button appears.
void CutsceneFastForward::Prepare() {
    hold.condition = m_condition;
    hold.process = m_process;
    hold.arrow = m_arrow;
    hold.onSkip = [] { GameController::SkipCutscene(); };
}

void CutsceneFastForward::Awake() {
    Prepare();
    hold.Reset();
    if (auto* area = gameObject().GetComponentInChildren<HoldTouchArea>(true)) {
        m_subs.Add(area->pressed, [this] { OnHoldDown(); });
        m_subs.Add(area->released, [this] { OnHoldUp(); });
    }
}

void CutsceneFastForward::OnEnable() {
    Prepare();
    hold.Reset();
}

// A button hidden in mid-hold must not finish the skip unseen.
void CutsceneFastForward::OnDisable() { hold.Stop(); }

void CutsceneFastForward::OnDestroy() {
    hold.Stop();
    m_subs.Clear();
}

// ---- The ball's figure.

void PlayerDummy::DeclareFields(eng::FieldSet<PlayerDummy>& f) { ENGINE_FIELDS(f, m_syncSkin, m_skeleton); }

void PlayerDummy::Awake() {
    // The event's own arguments are ignored; the skin is read from the model.
    m_subs.Add(MainController::changeSkinEvent, [this](std::string, std::string) { ChangeSkin(MainModel::currentSkin()); });
}

void PlayerDummy::Start() { ChangeSkin(MainModel::currentSkin()); }

void PlayerDummy::OnDestroy() { m_subs.Clear(); }

void PlayerDummy::ChangeSkin(const std::string& skin) {
    // A newer change replaces one still waiting.
    StopRoutine(pending_);
    pending_ = StartRoutine(IApply(skin));
}

eng::Routine PlayerDummy::IApply(std::string skin) {
    // The skin is taken by value because the routine outlives the call that started it.
    co_await eng::Wait::Frames(3);
    // Checked after the wait, so a figure with syncing off keeps its look and appliedSkin stays
    // unchanged.
    if (!m_syncSkin) co_return;
    appliedSkin = skin;
    hud::DressSkin(m_skeleton.get(), skin);
}

// ---- Timeline signals.

const eng::MessageTable* CutSceneRescue::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<CutSceneRescue>({{"OnRescue", &CutSceneRescue::OnRescue}});
    return &t;
}

const eng::MessageTable* CutSceneSkin::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<CutSceneSkin>({{"OnSkin", &CutSceneSkin::OnSkin}});
    return &t;
}

void CutSceneRescue::OnRescue() { GameController::SaveBall(m_skin); }

void CutSceneSkin::OnSkin() {
    std::string skin = std::to_string(m_skin);
    // A trial ends here and neither buys nor selects the skin. Otherwise the skin is acquired
    // first and then selected.
    if (m_isTry) {
        MainController::TrySkin(skin, true);
        return;
    }
    MainController::BuyCoinSkin(0, skin);
    MainController::SelectSkin(skin);
}

ENGINE_REGISTER(CutSceneUI)
ENGINE_REGISTER(CutSceneBoardTrigger)
ENGINE_REGISTER(CutsceneFastForward)
ENGINE_REGISTER(PlayerDummy)
ENGINE_REGISTER(CutSceneRescue)
ENGINE_REGISTER(CutSceneSkin)
} // namespace game
