#pragma once
// The curtain: two bars, one growing down from the top edge and one up from the bottom, that cover
// the screen while the content changes and frame cutscenes. Closed: each bar half the canvas height.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/event/Subscriptions.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace game {

class MaskVController;

class SceneTransition : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SceneTransition, eng::Behaviour)
    using Action = std::function<void()>;

    eng::Ref<eng::GameObject> m_blockInput;
    eng::Ref<eng::RectTransform> m_top, m_bot, m_canvas;
    eng::Ref<MaskVController> m_maskV;
    eng::Ref<eng::GameObject> m_fastForward;
    static void DeclareFields(eng::FieldSet<SceneTransition>& f);

    // The in-game and cutscene hubs' side; connected by those hubs when they exist.
    static inline std::function<void(eng::Vec2)> maskTeleClosed;
    static inline std::function<void()> maskSkipCutsceneClosed;
    static inline std::function<void()> nextCutSceneAction;

    void Awake() override;
    void OnDestroy() override;

    void OnTransition(bool isOpen, Action action);
    void OnTeleport(eng::Vec2 destination);
    void OnStartSkipCutscene();
    void OnCutSceneTransition(bool isFull, float duration, bool finish);
    void OnCutSceneFinish();
    void OnActivateFastForwardCutscene(bool toActive);
    void MaskVCloseComplete();
    void MaskVOpenComplete();

    bool isClose() const { return m_isClose; }
    float topHeight() const;
    float botHeight() const;
    float Half() const;

    static constexpr float kLetterbox = 120;
    // The share of the screen's height that both letterbox bars of the curtain in use cover (0
    // while there is none).
    static float LetterboxShare();

private:
    void SetHeights(float h);
    eng::Tween TweenBar(eng::RectTransform* bar, float to, float duration, bool linear = true);
    void KillBars();
    // Blocks input and runs both bars from open to the middle over a second.
    void CloseBarsFromOpen();
    void Block(bool on);
    void ConnectivityDelay();
    eng::Routine ICompleteAfter(float seconds, bool closeAfter);
    void Next();

    bool m_isClose = true;
    Action m_action;
    eng::Tween m_topTween, m_botTween;
    eng::Subscriptions m_subs;
};

} // namespace game
