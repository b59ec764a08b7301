#include "play/ball/InputController.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelContent.h"
#include "play/hub/RunRecords.h"

#include <utility>

namespace game {

void InputController::DeclareFields(eng::FieldSet<InputController>& f) {
    ENGINE_FIELDS(f, m_buttonLeft, m_buttonRight, m_buttonJump, m_buttonSwapSkin, m_buttonMakeChoice, m_buttonSwitch,
        m_buttonTap, m_audioSwitchCharacter);
}


void InputButton::DeclareFields(eng::FieldSet<InputButton>& f) { ENGINE_FIELDS(f, m_action); }


void InputButton::Hold(bool on) {
    if (on == m_held) return;  // the enter of a press and the press itself are one hold
    auto* panel = gameObject().GetComponentInParent<InputController>();
    if (!panel) return;
    m_held = on;
    if (m_action == "left") on ? panel->OnLeftPointerEnter() : panel->OnLeftPointerExit();
    else if (m_action == "right") on ? panel->OnRightPointerEnter() : panel->OnRightPointerExit();
    else if (m_action == "jump") on ? panel->OnJumpPointerEnter() : panel->OnJumpPointerExit();
    else eng::Log::Warning("InputButton '{}': unknown action '{}'", gameObject().name(), m_action);
}

namespace {
eng::Ref<ChoiceOffer> g_offered;  // the choice the make-choice button takes

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
} // namespace

void InputController::ClearActions() { INPUT_CONTROLLER_ACTIONS(ENG_HUB_CLEAR) }

void InputController::Awake() {
    m_subs.Add(GameController::stopPlayerEvent, this, &InputController::Stop);
    m_subs.Add(GameController::resumePlayerEvent, this, &InputController::Resume);
    m_subs.Add(GameController::readyPlayEvent, this, &InputController::OnReadyPlay);
    m_subs.Add(GameController::activeInputEvent, this, &InputController::OnActive);
    m_subs.Add(GameController::buySkinIngameEvent, this, &InputController::OnSkinBought);
    m_subs.Add(GameController::activateChoosing, this, &InputController::OnActivateChoosing);
    auto bind = [this](eng::Ref<eng::GameObject>& button, void (InputController::*handler)()) {
        if (auto* go = button.get())
            if (auto* b = go->GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this, handler] { (this->*handler)(); });
    };
    bind(m_buttonSwapSkin, &InputController::SwapSkinOnClick);
    bind(m_buttonMakeChoice, &InputController::MakeChoiceOnClick);
    bind(m_buttonSwitch, &InputController::SwitchCharacterOnClick);
    m_rect = gameObject().GetComponent<eng::RectTransform>();
    ShowPanel(false);
}

void InputController::OnEnable() {
    ClearFlags();
    if (!m_setUp) {
        m_setUp = true;
        SetUp();
    }
}

void InputController::OnApplicationPause(bool) {
    ClearFlags();
    if (auto* rt = m_rect.get()) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// Which buttons the level's play mode uses; runs when the panel first shows.
void InputController::SetUp() {
    const PlayMode mode = run::CurrentMode();
    Show(m_buttonSwitch, mode == PlayMode::RedBlue);
    Show(m_buttonTap, false);
    Show(m_buttonLeft, true);
    Show(m_buttonRight, true);

    if (auto* swap = m_buttonSwapSkin.get()) m_swapGraphic = swap->GetComponentInChildren<eng::SkeletonGraphic>(true);
    m_skinInButton = MainModel::m_swapableSkin;
    m_ballSkin = MainModel::currentSkin();

    if (mode == PlayMode::Run || mode == PlayMode::Fly) {
        for (auto* b : {&m_buttonSwapSkin, &m_buttonMakeChoice, &m_buttonJump, &m_buttonSwitch, &m_buttonLeft, &m_buttonRight})
            Show(*b, false);
        Show(m_buttonTap, true);
    }

    if (mode == PlayMode::RedBlue) {
        // A level holds one ball of each colour; should there be more, the last found stays.
        for (auto* ball : eng::Scene::FindObjectsOfType<TwoBallPlayer>()) {
            if (ball->ballColour() == PlayerType::Blue) m_playerBlue = &ball->ballTransform();
            else m_playerRed = &ball->ballTransform();
        }
    }

    if (mode == PlayMode::Normal) {
        // A skin bought in a level can still be swapped on that level and the next one.
        const int start = MainModel::m_startSwapSkinLevel;
        const int level = MainModel::levelResult ? MainModel::levelResult->fakeLevelIndex : 0;
        const bool offer = !MainModel::m_swapableSkin.empty() && start != 0 && level >= start && level <= start + 1;
        Show(m_buttonSwapSkin, offer);
        if (offer) GameExtension::SetSkin(m_swapGraphic.get(), MainModel::m_swapableSkin);
    }
}

void InputController::OnDestroy() {
    m_subs.Clear();
}

void InputController::ShowPanel(bool show) {
    if (gameObject().activeSelf() != show) gameObject().SetActive(show);
}

void InputController::Update() {
    using eng::Input;
    // The switch key hands control over as its button does, stopped or not.
    if (Input::GetKeyDown("Tab") && m_buttonSwitch.get() && m_buttonSwitch->activeSelf()) SwitchCharacterOnClick();
    if (m_stop) return;
    if (Input::GetKeyDown("LeftArrow")) m_leftEnter = true;
    if (Input::GetKeyDown("RightArrow")) m_rightEnter = true;
    // A key let go and pressed again within the frame is still held.
    if (Input::GetKeyUp("LeftArrow") && !Input::GetKey("LeftArrow")) m_leftEnter = false;
    if (Input::GetKeyUp("RightArrow") && !Input::GetKey("RightArrow")) m_rightEnter = false;

    bool jumped = false;
    // On a phone the button flags count only while a finger is on the screen.
    if (!(eng::Device::IsMobilePhone() && Input::touchCount() == 0)) {
        if (m_leftEnter) leftAction.Raise();
        else if (m_rightEnter) rightAction.Raise();
        if (m_jumpEnter) {
            jumpAction.Raise();
            jumped = true;
        }
    }
    if (!jumped && (Input::GetKey("Space") || Input::GetKey("UpArrow"))) jumpAction.Raise();
    if (!m_leftEnter && !m_rightEnter && !Input::GetKey("LeftArrow") && !Input::GetKey("RightArrow")) releaseMove.Raise();

    if (Input::GetKeyDown("S")) fightAction.Raise();
#if GAME_DEBUG_KEYS
    // Developer keys that drive the trigger channel; never in a player's build.
    if (Input::GetKeyDown("O")) GameController::DoTrigger("key-test", true, nullptr);
    if (Input::GetKeyDown("P")) GameController::DoTrigger("key-test", false, nullptr);
#endif
    // A keyboard presses the make-choice button while it is offered.
    if (g_offered.get() && Input::GetKeyDown("C")) MakeChoiceOnClick();
    if (Input::GetKeyDown("D")) dashAction.Raise();
}

void InputController::ClearFlags() {
    m_leftEnter = m_rightEnter = m_jumpEnter = false;
    HoldArrowKeys();
}

void InputController::HoldArrowKeys() {
    if (eng::Input::GetKey("LeftArrow")) m_leftEnter = true;
    if (eng::Input::GetKey("RightArrow")) m_rightEnter = true;
}

void InputController::OnJumpPointerExit() {
    m_jumpEnter = false;
    releaseJump.Raise();
}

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
    HoldArrowKeys();
}

void InputController::OnActive(bool active) {
    m_stop = !active;
    ShowPanel(active);
    if (active) HoldArrowKeys();
}

void InputController::OnSkinBought(std::string skin, eng::Vec3 itemPos) {
    if (MainModel::m_swapableSkin.empty()) return;
    // The ball keeps what it wears; the bought skin waits on the button.
    m_skinInButton = skin;
    m_ballSkin = MainModel::currentSkin();
    Show(m_buttonSwapSkin, true);
    GameExtension::SetSkin(m_swapGraphic.get(), MainModel::m_swapableSkin);
    FlySwapGraphic(itemPos, std::move(skin));
}

// The character flies from the bought item in the level to its place on the button.
void InputController::FlySwapGraphic(eng::Vec3 itemPos, std::string skin) {
    eng::SkeletonGraphic* graphic = m_swapGraphic.get();
    if (!graphic) return;
    eng::Transform& t = graphic->transform();
    eng::Tweens::Kill(&t);  // a second purchase restarts the flight; one pop follows
    eng::Camera* game = eng::Camera::main();
    eng::Canvas* canvas = graphic->GetComponentInParent<eng::Canvas>();
    if (game && canvas) {
        eng::Vec3 viewport = game->WorldToViewportPoint(itemPos);
        eng::Vec3 p;
        if (eng::Camera* ui = canvas->worldCamera()) p = ui->ViewportToWorldPoint(viewport);
        else {
            // An overlay canvas has no camera: go through the screen instead.
            eng::Vec3 screen = game->ViewportToScreenPoint(viewport);
            p = canvas->ScreenToWorld({screen.x, screen.y});
        }
        t.setPosition({p.x, p.y, 0});
    }
    eng::Ref<InputController> self(this);
    eng::DOLocalMove(t, eng::Vec3{0, 0, 0}, 1).OnComplete([self, skin] {
        if (InputController* c = self.get()) c->PopSwapGraphic(skin);
    });
}

// On arrival a copy wearing the new skin swells and fades away over the button.
void InputController::PopSwapGraphic(std::string skin) {
    eng::SkeletonGraphic* graphic = m_swapGraphic.get();
    eng::GameObject* button = m_buttonSwapSkin.get();
    if (!graphic || !button) return;
    eng::GameObject* copy = eng::Templates::Clone(&graphic->gameObject(), {.parent = &button->transform()});
    if (!copy) return;
    auto* copyGraphic = copy->GetComponent<eng::SkeletonGraphic>();
    GameExtension::SetSkin(copyGraphic, skin);
    copy->transform().setLocalPosition({0, 0, 0});
    eng::DOScale(copy->transform(), eng::Vec3{100, 100, 0}, 1.5f);
    eng::Ref<eng::GameObject> ref(copy);
    if (copyGraphic)
        eng::DOFade(*copyGraphic, 0, 1.5f, copy).OnComplete([ref] {
            if (auto* go = ref.get()) eng::Destroy(go);
        });
    else
        eng::Destroy(copy, 1.5f);
}

void InputController::SwapSkinOnClick() {
    std::swap(m_ballSkin, m_skinInButton);
    GameController::SwapSkin(m_ballSkin);
    GameExtension::SetSkin(m_swapGraphic.get(), m_skinInButton);
}

// Hands control to the other ball; play being stopped does not matter here. A ball that cannot
// take control (dead, or walking into its home) is not handed it: control stays where it is.
void InputController::SwitchCharacterOnClick() {
    eng::Transform* red = m_playerRed.get();
    eng::Transform* blue = m_playerBlue.get();
    if (!red || !blue) return;
    const PlayerType target = MainModel::currentPlayer == PlayerType::Red ? PlayerType::Blue : PlayerType::Red;
    eng::Transform* ball = target == PlayerType::Red ? red : blue;
    if (auto* taker = ball->gameObject().GetComponent<TwoBallPlayer>(); taker && !taker->canTakeControl()) return;
    GameController::ChangePlayer(target, &ball->gameObject());
    if (m_audioSwitchCharacter) SoundManager::PlaySound(m_audioSwitchCharacter.clip, false, false, false);
    if (auto* button = m_buttonSwitch.get()) {
        if (auto* r = button->transform().Find("red")) r->gameObject().SetActive(target == PlayerType::Red);
        if (auto* b = button->transform().Find("blue")) b->gameObject().SetActive(target == PlayerType::Blue);
    }
}

void InputController::OnActivateChoosing(bool toActive, ChoiceOffer* target) {
    g_offered = toActive ? target : nullptr;  // the choice may be gone before the button is pressed
    // Pictures are shapes here: the icon's image keeps its look and takes its native size.
    if (target && !target->choiceIcon().empty())
        if (auto* button = m_buttonMakeChoice.get())
            if (auto* icon = button->transform().Find("chooseable-icon"))
                if (auto* image = icon->gameObject().GetComponent<eng::Image>()) image->SetNativeSize();
    Show(m_buttonMakeChoice, toActive);
    Show(m_buttonJump, !toActive);
    m_jumpEnter = false;
}

void InputController::MakeChoiceOnClick() {
    ChoiceOffer* chosen = g_offered.get();
    g_offered = nullptr;  // the offer ends with the press: a chosen object may go at once
    GameController::MakeChoice(chosen);
    Show(m_buttonMakeChoice, false);
    Show(m_buttonJump, true);
}

ENGINE_REGISTER(InputController)
ENGINE_REGISTER(InputButton)
} // namespace game
