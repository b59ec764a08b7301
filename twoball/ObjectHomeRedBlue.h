#pragma once
// The homes of the two-ball mode: one a colour. A home opens while its ball is near (its
// ObjectHomeChildRedBlue area) and tells the other homes when its ball is inside; the level is won
// the moment the second ball rolls into its home while the first is still in its own.
#include "core/AudioHelper.h"
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/EventList.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "play/hub/GameController.h"
#include "twoball/base/TwoBallHome.h"

namespace game {

class ObjectHomeRedBlue : public eng::Behaviour, public TwoBallHome {
public:
    ENGINE_COMPONENT(ObjectHomeRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectHomeRedBlue>& f);

    // Authored.
    PlayerType m_playerType = PlayerType::Red;
    eng::Ref<eng::Transform> m_finishPoint;
    eng::Ref<eng::Transform> m_startFinishPont;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::AudioClipRef m_audioOpen, m_audioWheel;

    bool m_stop = false;
    bool m_readyFinish = false;
    eng::Ref<AudioHelper> m_soundWheel;

    // (finished, colour): the ball of that colour went into (true) or out of (false) its home.
    static inline eng::Event<bool, PlayerType> homeFinishEvent;

    eng::Vec3 finishPoint() const;
    PlayerType homeColour() const override { return m_playerType; }
    eng::Vec3 homeFinishPoint() const override { return finishPoint(); }

    void Open();
    void Close();
    void EnterArea() { if (!m_stop) Open(); }
    void ExitArea() { if (!m_stop) Close(); }
    // Whether `other` is this home's ball.
    bool IsMyBall(eng::Collider2D& other) const;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnHomeFinish(bool finished, PlayerType colour);
    void OnFinish(eng::Vec2, eng::Vec2);
    void OnRevival(OptVec2 savePoint);
    const eng::MessageTable* Messages() const override;

private:
    void StopWheel();
    void OnOpened(eng::TrackEntry& entry);
    eng::Subscriptions m_subs;
};

class ObjectHomeChildRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHomeChildRedBlue, eng::Behaviour)
    eng::Ref<ObjectHomeRedBlue> m_home;
    static void DeclareFields(eng::FieldSet<ObjectHomeChildRedBlue>& f) { ENGINE_FIELDS(f, m_home); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
