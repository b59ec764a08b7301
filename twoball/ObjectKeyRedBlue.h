#pragma once
// The door key of the two-ball mode. Either ball picks it up; it then trails the ball under
// control, moving over to the other ball at every hand-over, and flies into the key door that
// either ball touches once the level holds it.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

#include <string>

namespace game {

class PlayerMovementRedBlue;

class ObjectKeyRedBlue : public ObjectFollowable {
public:
    ENGINE_COMPONENT(ObjectKeyRedBlue, ObjectFollowable)
    static void DeclareFields(eng::FieldSet<ObjectKeyRedBlue>& f);

    // Authored.
    std::string m_key;
    eng::Ref<eng::GameObject> m_effect;  // the pick-up effect; the key counts once it has played
    eng::AudioClipRef m_audio;
    float m_smoothTime = 3;
    eng::Ref<eng::GameObject> m_lightEff;

    eng::Vec3 m_baseScale{1, 1, 1};
    bool m_stop = false, m_active = false, m_collected = false;
    eng::Ref<PlayerMovementRedBlue> m_target;
    eng::Vec2 velocity;

    // Where a key at `place` aims: one unit further left each, a unit above the ball.
    static eng::Vec2 FollowPoint(eng::Vec2 ball, int place) { return {ball.x - static_cast<float>(place), ball.y + 1.0f}; }

    void Awake() override { m_baseScale = transform().localScale(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnKeyActive(std::string key, eng::Vec2 position);
    void OnPlayerChanged(PlayerType targetPlayer, eng::GameObject* playerObject);

private:
    void CarriedBy(PlayerMovementRedBlue* ball);
    eng::Tween pulse_, fly_;
    eng::Subscriptions m_subs;
};

} // namespace game
