#pragma once
// A choice door: chosen, it swallows the ball and sends it on through its portal; the other doors
// of its group close and can no longer be entered.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "level/base/ObjectChooseable.h"

namespace game {

class ObjectChooseableDoor : public ObjectChooseable {
public:
    ENGINE_COMPONENT(ObjectChooseableDoor, ObjectChooseable)
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_OPEN = "open";
    static constexpr const char* ANIM_OPEN_LOOP = "open_loop";
    static constexpr const char* ANIM_CLOSE = "close";

    eng::Ref<eng::GameObject> m_teleport;
    eng::Ref<eng::Transform> m_finishPos;
    bool m_group = true;
    eng::Ref<eng::BoxCollider2D> m_teleportCollider;
    eng::Ref<eng::SkeletonAnimation> skeleton;

    static void DeclareFields(eng::FieldSet<ObjectChooseableDoor>& f) {
        ENGINE_FIELDS(f, m_teleport, m_finishPos, m_group);
    }

    void Awake() override;
    void OnEnable() override { OnShow(); }
    void OnDestroy() override;
    void OnShow() override;
    void OnPlayerMakeChoice(ChoiceOffer* chosen) override;
    // The animation playing on track 0 ("" for none).
    std::string animation() const;

private:
    void Play(const char* name, bool loop);
    void OnAnimationComplete(eng::TrackEntry& entry);
    eng::Routine IPlayerJumpIn();
    eng::Tween show_;
};

} // namespace game
