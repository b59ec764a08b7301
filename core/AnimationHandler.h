#pragma once
// Lets an animator state machine drive a skeletal animation: each state names the animations to
// play (one at random), optional in-between transitions, and objects to tell.
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class AnimationHandler final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AnimationHandler, eng::Behaviour)

    struct StateNameToAnimationReference {
        std::string stateName;
        std::vector<std::string> animations;
        bool loop = false;
        static void DeclareFields(eng::FieldSet<StateNameToAnimationReference>& f) {
            ENGINE_FIELDS(f, stateName, animations, loop);
        }
    };
    struct AnimationTransition {
        std::string from, to, transition;
        static void DeclareFields(eng::FieldSet<AnimationTransition>& f) {
            ENGINE_FIELDS(f, from, to, transition);
        }
    };

    eng::Ref<eng::GameObject> m_stateEnter, m_stateExit;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    std::vector<StateNameToAnimationReference> m_statesAndAnimations;
    std::vector<AnimationTransition> m_stateTransitions;
    static void DeclareFields(eng::FieldSet<AnimationHandler>& f);

    void OnStateEnter(int shortNameHash, int layerIndex);
    void OnStateExit(int shortNameHash, int layerIndex);
    const StateNameToAnimationReference* GetAnimationForState(int shortNameHash) const;
    void PlayNewAnimation(const std::string& target, int layerIndex, bool loop);
    std::string GetCurrentAnimation(int layerIndex);
    const std::string* TryGetTransition(const std::string& from, const std::string& to) const;
    void SetFlip(float horizontal);
};

// Attached to animator states: hands state changes to the object's AnimationHandler and clears
// the triggers that should not linger into the next state.
class StateMachineHandler final : public eng::StateMachineBehaviour {
public:
    std::vector<std::string> m_ignoreTriggerAutoClear;
    static void DeclareFields(eng::FieldSet<StateMachineHandler>& f) {
        ENGINE_FIELDS(f, m_ignoreTriggerAutoClear);
    }
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layerIndex) override;

private:
    AnimationHandler* Handler(eng::Animator& animator);
    eng::Ref<AnimationHandler> m_animationHandler;
};

} // namespace game
