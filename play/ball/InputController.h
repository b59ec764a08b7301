#pragma once
// The in-game control panel: on-screen buttons and keys become per-frame input actions that the
// ball and level objects listen to.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/EventList.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

#include <string>

namespace eng {
class SkeletonGraphic;
class RectTransform;
} // namespace eng

namespace game {

class ChoiceOffer;

// The input actions, as X(name): declared from this list and cleared by ClearActions from it.
#define INPUT_CONTROLLER_ACTIONS(X) \
    X(leftAction)                   \
    X(rightAction)                  \
    X(jumpAction)                   \
    X(releaseMove)                  \
    X(releaseJump)                  \
    X(fightAction)                  \
    X(dashAction)

class InputController final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(InputController, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<InputController>& f);

    // Raised every frame while held (left wins over right), or while no direction is held.
    INPUT_CONTROLLER_ACTIONS(ENG_HUB_EVENT)
    static void ClearActions();

    eng::Ref<eng::GameObject> m_buttonLeft, m_buttonRight, m_buttonJump, m_buttonSwapSkin, m_buttonMakeChoice,
        m_buttonSwitch, m_buttonTap;
    eng::AudioClipRef m_audioSwitchCharacter;
    // The character on the swap button (found under it when the panel first shows).
    eng::Ref<eng::SkeletonGraphic> m_swapGraphic;
    std::string m_ballSkin, m_skinInButton;
    // The two balls of the two-ball mode.
    eng::Ref<eng::Transform> m_playerRed, m_playerBlue;
    eng::Ref<eng::RectTransform> m_rect;

    // Pointer handlers of the play buttons.
    void OnLeftPointerEnter() { m_leftEnter = true; }
    void OnRightPointerEnter() { m_rightEnter = true; }
    void OnJumpPointerEnter() { m_jumpEnter = true; }
    void OnLeftPointerExit() { m_leftEnter = false; }
    void OnRightPointerExit() { m_rightEnter = false; }
    void OnJumpPointerExit();

    void SwapSkinOnClick();
    void MakeChoiceOnClick();
    void SwitchCharacterOnClick();
    void FightOnclick();
    void DashOnClick();

    // Hub handlers.
    void Stop(bool isFinish);
    void Resume();
    void OnReadyPlay();
    void OnActive(bool active);
    void OnSkinBought(std::string skin, eng::Vec3 itemPos);
    void OnActivateChoosing(bool toActive, ChoiceOffer* target);

    bool stopped() const { return m_stop; }
    bool leftEnter() const { return m_leftEnter; }
    bool jumpEnter() const { return m_jumpEnter; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool) override;

private:
    // Lets go of what pointers held; an arrow key still held keeps its direction.
    void ClearFlags();
    // The arrow keys held now hold their direction (their press may have come while stopped).
    void HoldArrowKeys();
    void ShowPanel(bool show);
    void SetUp();
    void FlySwapGraphic(eng::Vec3 itemPos, std::string skin);
    void PopSwapGraphic(std::string skin);
    bool m_stop = true;
    bool m_leftEnter = false, m_rightEnter = false, m_jumpEnter = false;
    eng::Subscriptions m_subs;
    bool m_setUp = false;
};

// On a held play button (left, right or jump): a finger that goes down on it, or slides onto it
// while down, holds the button; lifting or sliding off lets go. A mouse only hovering holds nothing.
class InputButton final : public eng::Behaviour,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IPointerEnterHandler,
                          public eng::IPointerExitHandler {
public:
    ENGINE_COMPONENT(InputButton, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<InputButton>& f);
    std::string m_action;  // "left", "right" or "jump"

    void OnPointerDown(eng::PointerEventData&) override { Hold(true); }
    void OnPointerUp(eng::PointerEventData&) override { Hold(false); }
    void OnPointerEnter(eng::PointerEventData& e) override {
        if (e.eligibleForClick || e.dragging) Hold(true);
    }
    void OnPointerExit(eng::PointerEventData&) override { Hold(false); }

private:
    void Hold(bool on);
    bool m_held = false;
};

} // namespace game
