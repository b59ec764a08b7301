#pragma once
// A platform of one colour: passable until the ball of its colour settles on it; then every
// platform of that colour turns solid together, for both balls, and passable again together when
// that ball leaves. A group never turns solid around a ball caught inside one of its platforms.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/EventList.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "level/base/PathPlatform.h"

#include <string>
#include <vector>

namespace game {

class ObjectPlatformRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectPlatformRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectPlatformRedBlue>& f);

    // Authored.
    std::string m_key = "platform-red-blue";  // sets the platform off along its nodes
    PlayerType m_type = PlayerType::Red;
    eng::Ref<eng::BoxCollider2D> m_collider;
    float m_offset = 0.2f;  // height of the detection line over the top
    std::uint32_t m_layerMask = 1u << 9;
    std::vector<eng::Ref<eng::GameObject>> m_sprites;  // [0] shown while solid, [1] while passable
    eng::Ref<eng::ShapeRenderer> m_spriteRenderer;
    eng::Vec2 m_spriteSize{1, 1};
    eng::AudioClipRef m_audioAppear, m_audioDisappear;

    eng::Ref<eng::Transform> m_playerRed, m_playerBlue;
    bool m_actived = false;
    bool m_canCheckPlayer = true;
    eng::Tween m_sequence;
    eng::Vec3 m_topLeft, m_topRight;
    eng::Vec2 m_colliderBoundsSize;
    eng::Ref<PathPlatform> m_movingPlatform;
    bool m_moving = false;

    // (colour, solid): the platforms of that colour turn solid or passable together.
    static inline eng::Event<PlayerType, bool> platformRedBlueActiveEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void OnTrigger(PlayerType playerType, bool toActive);
    void OnKeyTrigger(std::string key, bool state, eng::GameObject* source);
    void UpdateState();
    void UpdateSize();

    // Whether the ball of this colour stands on the platform (or rides it) now.
    bool DetectsBall();
    // A ball whose middle is below this platform's top and overlaps it: turning solid would
    // catch it.
    bool HoldsBall() const;

private:
    eng::Bounds ColliderBounds() const;
    eng::Subscriptions m_subs;
};

} // namespace game
