/*
 * Runs what the level characters share. Awake finds the skeleton and hides the bubbles, Start
 * begins the idle loop, and the trigger hands the player's arrival to PlayerIn, which the derived
 * kinds override. From there they call PlayFunnyAnim and StartChat, both of which may be used
 * alone or together.
 */
#include "level/ObjectNPC.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"

namespace game {

void ObjectNPC::Awake() {
    if (eng::Transform* child = transform().Find(kAnimationChild)) {
        skeleton = child->gameObject().GetComponent<eng::SkeletonAnimation>();
        // Play does nothing on an invalid skeleton, so it must be ready before Start asks for the
        // idle loop.
        if (auto* skel = skeleton.get(); skel && !skel->valid()) skel->Initialize();
    }
    activationRange = GetComponent<eng::BoxCollider2D>();
    isActived = false;
    for (auto& bubble : chatBubbles)
        if (auto* b = bubble.get()) b->SetActive(false);
}

void ObjectNPC::Start() { Play(animIdle, true); }

void ObjectNPC::OnDestroy() {
    m_subs.Clear();
    for (auto& t : bubbleTweens_) t.Kill();
}

void ObjectNPC::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    PlayerIn();
}

std::string ObjectNPC::animation() const {
    auto* skel = skeleton.get();
    if (!skel || !skel->valid()) return "";
    eng::TrackEntryPtr e = skel->state().GetCurrent(0);
    return e && e->animation() ? e->animationName() : "";
}

void ObjectNPC::Play(const std::string& name, bool loop, std::function<void()> then) {
    auto* skel = skeleton.get();
    if (!skel || !skel->valid()) return;
    eng::TrackEntryPtr e = skel->state().SetAnimation(0, name, loop);
    // Held in m_subs so that OnDestroy drops callbacks that capture this object.
    if (e && then) m_subs.Add(e->Complete, [then = std::move(then)](eng::TrackEntry&) { then(); });
}

void ObjectNPC::PlayFunnyAnim() {
    // A funny animation is never cut short by another.
    if (funnyAnimations.empty() || animation() != animIdle) return;
    const auto& name = funnyAnimations[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(funnyAnimations.size())))];
    // Going back to idle also lifts the guard above; otherwise no further funny animation could
    // start.
    Play(name, false, [this] { Play(animIdle, true); });
}

void ObjectNPC::StartChat() {
    if (chatBubbles.empty()) return;
    chat_ = StartRoutine(IChat());
}

eng::Routine ObjectNPC::IChat() {
    for (auto& ref : chatBubbles) {
        eng::GameObject* bubble = ref.get();
        if (!bubble) continue;
        bubble->transform().setLocalScale({0, 0, 1});
        bubble->SetActive(true);
        // The bubble grows while the wait below runs: with the defaults, for 1.5 of its 2 seconds.
        bubbleTweens_.push_back(eng::DOScale(bubble->transform(), eng::Vec3{1, 1, 1}, m_chatScaleTime));
        co_await eng::Wait::Seconds(chatDuration);
        // Fetched again because the bubble may have been destroyed during the wait.
        if (auto* b = ref.get()) b->SetActive(false);
    }
    // Keeps AllChatComplete from running inside the StartChat call, even when every slot is empty.
    co_await eng::Wait::NextFrame();
    AllChatComplete();
}

} // namespace game
