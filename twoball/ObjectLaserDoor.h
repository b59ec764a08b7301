#pragma once
// A laser barrier of one colour: the ball of its colour always passes; the other ball is held
// until the door's trigger key opens it, after which it stays open. A key with false before that
// closes it again. The first change may show the door through a camera of its own.
#include "core/GameTypes.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Shapes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <string>

namespace game {

class ObjectLaserDoor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLaserDoor, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectLaserDoor>& f);

    // Authored.
    std::string m_key;
    PlayerType m_playerType = PlayerType::Red;
    eng::Ref<eng::ShapeRenderer> m_laser;
    eng::Ref<eng::BoxCollider2D> m_boxCollider;
    eng::AudioClipRef m_audioFadeOut;
    float m_horizontalSize = 3;
    eng::Ref<eng::Transform> m_top, m_bottom;
    bool m_activeCamera = false;
    float m_showTime = 2;
    eng::Ref<eng::GameObject> m_virtualCamera;
    float m_openTime = 1.5f;
    eng::Ease m_openEase = eng::Ease::Linear;
    bool m_isOpen = false;

    bool m_opened = false;  // a trigger key opened it for good
    eng::Ref<PlayerViewRedBlue> m_acceptedPlayer, m_anotherPlayer;
    TwoBalls m_players;
    bool m_first = false;

    void Start() override;
    void OnDestroy() override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void OnPlayerEnable();
    void UpdateCollision();
    void UpdateSize();
    void OpenDoor();
    void CloseDoor();

private:
    static void IgnoreBarrier(PlayerViewRedBlue* ball, eng::Collider2D* barrier, bool ignore);
    eng::Routine IShow();
    eng::Tween m_fade;
    eng::Subscriptions m_subs;
};

} // namespace game
