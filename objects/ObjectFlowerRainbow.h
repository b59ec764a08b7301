#pragma once
// The rainbow flower: talks in a blinking bubble until rain reaches a rainbow flower; then every
// rainbow flower blossoms, its slide fills in, its keys go out and the rain stops.
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectFlowerRainbow : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlowerRainbow, eng::Behaviour)

    eng::Ref<eng::SkeletonAnimation> m_flowerRainbow;
    eng::Ref<eng::GameObject> m_bubbleTalk;
    float m_timeOnTalk = 2;
    float m_timeOffTalk = 1;
    float m_delayBlossom = 1;
    float m_timeBlossom = 1.5f;
    eng::Ease m_easeBlossom = eng::Ease::Linear;
    eng::Ref<eng::ShapeRenderer> m_slideRainbow;
    // The keys sent, in order, when the blossom completes.
    std::vector<std::string> m_trigger;
    eng::AudioClipRef m_audioRainbow;
    std::string m_animIdle1 = "idle_blossom";

    static void DeclareFields(eng::FieldSet<ObjectFlowerRainbow>& f) {
        ENGINE_FIELDS(f, m_flowerRainbow, m_bubbleTalk, m_timeOnTalk, m_timeOffTalk, m_delayBlossom, m_timeBlossom,
            m_easeBlossom, m_slideRainbow, m_trigger, m_audioRainbow, m_animIdle1);
    }

    bool isBlossom() const { return m_isBlossom; }
    float fill() const { return m_fill; }
    // The slide's fill, 0 (none) to 1 (whole): it grows from its left end.
    void SetFill(float amount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnBlossom();
    eng::Routine ITalk();

    bool m_isBlossom = false;
    float m_fill = 0;
    eng::Vec2 m_slideSize{1, 1}, m_slideOffset{};
    eng::RoutineHandle m_talk;
    eng::Tween m_blossom;
    eng::Subscriptions m_subs;
};

} // namespace game
