#pragma once
// The base of the characters placed in levels: an idle animation, funny animations, and chat
// bubbles shown one after the other. The kinds decide what the ball's arrival does.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectNPC : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(ObjectNPC, eng::Behaviour)
    static constexpr const char* kAnimationChild = "anim";

    float chatDuration = 2;
    float m_chatScaleTime = 1.5f;
    std::string animIdle = "idle";
    std::vector<std::string> funnyAnimations;
    std::vector<eng::Ref<eng::GameObject>> chatBubbles;
    eng::Ref<eng::BoxCollider2D> activationRange;
    eng::Ref<eng::SkeletonAnimation> skeleton;
    bool isActived = false;

    static void DeclareFields(eng::FieldSet<ObjectNPC>& f) {
        ENGINE_FIELDS(f, chatDuration, m_chatScaleTime, animIdle, funnyAnimations, chatBubbles);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    virtual void PlayerIn() {}
    virtual void PlayFunnyAnim();
    virtual void StartChat();
    virtual void AllChatComplete() {}

    // The animation on track 0 ("" for none).
    std::string animation() const;
    bool chatting() const { return chat_.Running(); }

protected:
    // Plays `name` on track 0; `then` runs when it completes.
    void Play(const std::string& name, bool loop, std::function<void()> then = {});
    eng::Subscriptions m_subs;

private:
    eng::Routine IChat();
    eng::RoutineHandle chat_;
    std::vector<eng::Tween> bubbleTweens_;
};

} // namespace game
