/*
 * Translates animator state changes into skeletal animations. StateMachineHandler receives each
 * change, finds the AnimationHandler on the animator's object and passes on the state's name hash
 * and layer. AnimationHandler looks the hash up in its table, picks an animation, plays it on the
 * track with the layer's index, with a transition first where one is listed, and messages the
 * enter or exit object. States missing from the table are ignored there.
 */
#include "core/AnimationHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"

#include <algorithm>

namespace game {

void AnimationHandler::DeclareFields(eng::FieldSet<AnimationHandler>& f) {
    ENGINE_FIELDS(f, m_stateEnter, m_stateExit, m_skeleton, m_statesAndAnimations, m_stateTransitions);
}

ENGINE_REGISTER_STATE_BEHAVIOUR(StateMachineHandler);

const AnimationHandler::StateNameToAnimationReference* AnimationHandler::GetAnimationForState(int hash) const {
    // Names are hashed at each lookup, so edits to the table need no refresh. With duplicate names
    // the first entry wins. The pointer returned goes into the vector and must not be kept across
    // changes to it.
    for (const auto& e : m_statesAndAnimations)
        if (eng::Animator::StringToHash(e.stateName) == hash) return &e;
    return nullptr;
}

const std::string* AnimationHandler::TryGetTransition(const std::string& from, const std::string& to) const {
    for (const auto& t : m_stateTransitions)
        if (t.from == from && t.to == to) return &t.transition;
    return nullptr;
}

std::string AnimationHandler::GetCurrentAnimation(int layerIndex) {
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid()) return {};
    auto entry = sk->animationState().GetCurrent(layerIndex);
    // An empty string stands for no usable skeleton or nothing on the track, and PlayNewAnimation
    // then skips the transition lookup.
    return entry ? entry->animationName() : std::string();
}

void AnimationHandler::PlayNewAnimation(const std::string& target, int layerIndex, bool loop) {
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid()) return;
    auto& state = sk->animationState();
    std::string current = GetCurrentAnimation(layerIndex);
    const std::string* transition = current.empty() ? nullptr : TryGetTransition(current, target);
    if (transition) {
        // The transition plays once and the target is queued behind it with its own loop flag. A
        // change that comes while the transition still plays looks up the transition's name as
        // `from`.
        state.SetAnimation(layerIndex, *transition, false);
        state.AddAnimation(layerIndex, target, loop, 0);
    } else {
        state.SetAnimation(layerIndex, target, loop);
    }
}

void AnimationHandler::OnStateEnter(int shortNameHash, int layerIndex) {
    const auto* entry = GetAnimationForState(shortNameHash);
    if (!entry) return;
    // A state listed without animations queues an empty one on the track and returns before the
    // message below.
    if (entry->animations.empty()) {
        if (auto* sk = m_skeleton.get(); sk && sk->valid()) sk->animationState().AddEmptyAnimation(layerIndex, 0.1f, 0);
        return;
    }
    // The pick is used directly as an index, so the upper bound must be exclusive: three
    // animations give 0, 1 or 2.
    int pick = eng::Random::Range(0, static_cast<int>(entry->animations.size()));
    PlayNewAnimation(entry->animations[static_cast<std::size_t>(pick)], layerIndex, entry->loop);
    if (auto* go = m_stateEnter.get())
        go->SendMessage("OnStateEnter", entry->stateName, eng::SendMessageOptions::DontRequireReceiver);
}

void AnimationHandler::OnStateExit(int shortNameHash, int) {
    const auto* entry = GetAnimationForState(shortNameHash);
    if (!entry) return;
    if (auto* go = m_stateExit.get())
        go->SendMessage("OnStateExit", entry->stateName, eng::SendMessageOptions::DontRequireReceiver);
}

void AnimationHandler::SetFlip(float horizontal) {
    // Zero input keeps the last facing, so a character that stops does not turn.
    if (horizontal == 0) return;
    auto* sk = m_skeleton.get();
    if (!sk) return;
    eng::Vec3 s = sk->transform().localScale();
    s.x = horizontal > 0 ? 1.0f : -1.0f;
    sk->transform().setLocalScale(s);
}

AnimationHandler* StateMachineHandler::Handler(eng::Animator& animator) {
    // Found on first use and then kept; while none is found, each call searches again.
    if (!m_animationHandler) m_animationHandler = animator.gameObject().GetComponent<AnimationHandler>();
    return m_animationHandler.get();
}

void StateMachineHandler::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layerIndex) {
    if (auto* h = Handler(animator)) h->OnStateEnter(info.shortNameHash, layerIndex);
    // Runs even without a handler. With triggers "Jump" and "Hit" and "Hit" on the ignore list,
    // only "Jump" is reset; parameters of other types keep their values.
    for (const auto& p : animator.parameters()) {
        if (p.type != "Trigger") continue;
        if (std::find(m_ignoreTriggerAutoClear.begin(), m_ignoreTriggerAutoClear.end(), p.name) != m_ignoreTriggerAutoClear.end())
            continue;
        animator.ResetTrigger(p.name);
    }
}

void StateMachineHandler::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layerIndex) {
    if (auto* h = Handler(animator)) h->OnStateExit(info.shortNameHash, layerIndex);
}

ENGINE_REGISTER(AnimationHandler)
} // namespace game
