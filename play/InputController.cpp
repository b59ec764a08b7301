/*
 * Turns arrow keys and on-screen buttons into input actions for other code to listen to.
 * GameController events set m_stop and show or hide the panel; while not stopped, Update polls the
 * keys, folds the arrows into the same flags the buttons use, and raises the actions. Fight and
 * dash clicks skip Update and raise theirs directly. The skin button trades skins with the ball,
 * and the make-choice button hands over the choice kept in g_offered.
 */
#include "play/InputController.h"

#include "core/MainModel.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "play/GameController.h"

namespace game {

void InputController::DeclareFields(eng::FieldSet<InputController>& f) {
    f.Field("m_buttonLeft", &InputController::m_buttonLeft)
        .Field("m_buttonRight", &InputController::m_buttonRight)
        .Field("m_buttonJump", &InputController::m_buttonJump)
        .Field("m_buttonSwapSkin", &InputController::m_buttonSwapSkin)
        .Field("m_buttonMakeChoice", &InputController::m_buttonMakeChoice)
        .Field("m_buttonSwitch", &InputController::m_buttonSwitch)
        .Field("m_buttonTap", &InputController::m_buttonTap);
}

ENGINE_REGISTER_COMPONENT(InputController);

namespace {
ObjectChooseable* g_offered = nullptr;  // the choice the make-choice button takes

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
} // namespace

void InputController::ClearActions() {
    for (auto* e : {&leftAction, &rightAction, &jumpAction, &releaseMove, &releaseJump, &fightAction, &dashAction})
        e->Clear();
}

void InputController::Awake() {
    GameController::stopPlayerEvent.Add(this, &InputController::Stop);
    GameController::resumePlayerEvent.Add(this, &InputController::Resume);
    GameController::readyPlayEvent.Add(this, &InputController::OnReadyPlay);
    GameController::activeInputEvent.Add(this, &InputController::OnActive);
    GameController::buySkinIngameEvent.Add(this, &InputController::OnSkinBought);
    GameController::activateChoosing.Add(this, &InputController::OnActivateChoosing);
    // Tells OnDestroy that there are subscriptions to undo; without Awake it has nothing to
    // remove.
    m_wired = true;
    // The panel starts hidden, so the subscriptions above must already exist: OnReadyPlay or
    // OnActive(true) is what shows it again.
    ShowPanel(false);
}

void InputController::OnEnable() { ClearFlags(); }

void InputController::OnDestroy() {
    if (!m_wired) return;
    GameController::stopPlayerEvent.Remove(this, &InputController::Stop);
    GameController::resumePlayerEvent.Remove(this, &InputController::Resume);
    GameController::readyPlayEvent.Remove(this, &InputController::OnReadyPlay);
    GameController::activeInputEvent.Remove(this, &InputController::OnActive);
    GameController::buySkinIngameEvent.Remove(this, &InputController::OnSkinBought);
    GameController::activateChoosing.Remove(this, &InputController::OnActivateChoosing);
    m_wired = false;
}

void InputController::ShowPanel(bool show) {
    if (gameObject().activeSelf() != show) gameObject().SetActive(show);
}

void InputController::Update() {
    using eng::Input;
    if (m_stop) return;
    if (Input::GetKeyDown("LeftArrow")) m_leftEnter = true;
    if (Input::GetKeyDown("RightArrow")) m_rightEnter = true;
    if (Input::GetKeyUp("LeftArrow")) m_leftEnter = false;
    if (Input::GetKeyUp("RightArrow")) m_rightEnter = false;

    // Keeps jumpAction to one raise per frame when the button and a jump key are held together.
    bool jumped = false;
    // On a phone the button flags count only while a finger is on the screen.
    if (!(eng::Device::IsMobilePhone() && Input::touchCount() == 0)) {
        // With both directions held only leftAction is raised, so listeners get one direction per
        // frame.
        if (m_leftEnter) leftAction.Raise();
        else if (m_rightEnter) rightAction.Raise();
        if (m_jumpEnter) {
            jumpAction.Raise();
            jumped = true;
        }
    }
    if (!jumped && (Input::GetKey("Space") || Input::GetKey("UpArrow"))) jumpAction.Raise();
    // The keys are tested besides the flags because an arrow pressed while stopped never set its
    // flag, yet it is still held.
    if (!m_leftEnter && !m_rightEnter && !Input::GetKey("LeftArrow") && !Input::GetKey("RightArrow")) releaseMove.Raise();

    // GetKeyDown raises these once per press, unlike the jump, which repeats every frame while
    // held.
    if (Input::GetKeyDown("S")) fightAction.Raise();
    if (Input::GetKeyDown("O")) GameController::DoTrigger("key-test", true, nullptr);
    if (Input::GetKeyDown("P")) GameController::DoTrigger("key-test", false, nullptr);
    if (Input::GetKeyDown("D")) dashAction.Raise();
}

void InputController::OnJumpPointerExit() {
    m_jumpEnter = false;
    releaseJump.Raise();
}

// A click does not pass through Update, so it has to test m_stop itself.
void InputController::FightOnclick() {
    if (!m_stop) fightAction.Raise();
}

void InputController::DashOnClick() {
    if (!m_stop) dashAction.Raise();
}

void InputController::Stop(bool) {
    m_stop = true;
    ClearFlags();
}

void InputController::Resume() {
    m_stop = false;
    ClearFlags();
}

void InputController::OnReadyPlay() {
    m_stop = false;
    ShowPanel(true);
}

void InputController::OnActive(bool active) {
    m_stop = !active;
    ShowPanel(active);
}

void InputController::OnSkinBought(std::string skin, eng::Vec3) {
    // The ball keeps what it wears; the bought skin waits on the button.
    m_ballSkin = MainModel::currentSkin();
    m_skinInButton = std::move(skin);
    Show(m_buttonSwapSkin, true);
}

// Trades the two skins: with "a" on the ball and "b" on the button, one click puts "b" on the ball
// and "a" on the button, and a second click reverses it.
void InputController::SwapSkinOnClick() {
    m_tempSkin = m_skinInButton;
    m_skinInButton = m_ballSkin;
    m_ballSkin = m_tempSkin;
    GameController::SwapSkin(m_ballSkin);
}

void InputController::OnActivateChoosing(bool toActive, ObjectChooseable* target) {
    g_offered = toActive ? target : nullptr;
    Show(m_buttonMakeChoice, toActive);
    Show(m_buttonJump, !toActive);
    // The jump button has just been hidden or shown, so a hold from before the change is dropped
    // instead of waiting for a pointer exit.
    m_jumpEnter = false;
}

void InputController::MakeChoiceOnClick() {
    GameController::MakeChoice(g_offered);
    Show(m_buttonMakeChoice, false);
    Show(m_buttonJump, true);
}

} // namespace game
