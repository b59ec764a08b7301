#pragma once
// The ball shown on the home screen: it idles, and after five idle seconds it plays one of its
// home animations once, then idles again. The home has no skeletons, so each animation is a short
// move of the ball's picture (a hop, a spin, a wobble, a squash) that lasts one loop.
#include "engine/assets/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class BallUi : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BallUi, eng::Behaviour)
    static constexpr float S_MAX_TIME_IDLE = 5.0f;
    static constexpr const char* kIdle = "1_idle_inhome";
    // Authored: when set the component plays nothing by itself.
    bool m_customAnim = false;
    static void DeclareFields(eng::FieldSet<BallUi>& f);

    void Start() override;
    void Update() override;
    // For authored content: plays `animation` looping and stops the idle show.
    void SetAnimation(const std::string& animation);

    const std::string& animation() const { return m_current; }
    const std::vector<std::string>& animations() const { return m_animsHome; }
    // Seconds of one loop of an animation.
    static float LoopLength(const std::string& animation);

private:
    void PlayIdle();
    void Play(const std::string& animation);
    void OnAnimComplete(const std::string& animation);
    eng::Routine IRandomAfterIdle();

    std::vector<std::string> m_animsHome;
    std::string m_current;
    float m_time = 0;
    bool m_listening = false;
    eng::RoutineHandle m_idleWait;
};

} // namespace game
