#pragma once
// The autopilot of the Run and Fly modes: the flower pet adds it to itself and becomes the mount.
// It faces the mount toward the level's home, sends it on each frame while the chase runs, ends
// the chase as won within 2 units of the home, and turns a lost chase into the share of the way
// covered.
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectAutoMove final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAutoMove, eng::Behaviour)

    static constexpr float kFinishDistance = 2;
    // How far below the lower of its start and the home the mount may drop before it counts as
    // fallen out of the course (the camera no longer reaches it there).
    static constexpr float kFallDepth = 8;

    bool stopped() const { return m_stop; }
    int direction() const { return m_direction; }
    float totalDistance() const { return m_totalDistance; }
    bool initialised() const { return m_initialised; }

    // The share of the way from `startX` to `homeX` covered at `x`, within 0 and 1; 0 when the
    // home stands right above the start.
    static float Progress(float startX, float homeX, float x);

    void OnBeginMode(bool stop);
    void OnFinishMode(bool finish);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnInit();
    void Send(const char* message);

    eng::Ref<eng::GameObject> m_home;
    bool m_stop = true;
    bool m_initialised = false;
    int m_direction = 1;
    float m_totalDistance = 0;
    float m_lowest = 0;  // the lower of the start's and the home's heights
    bool m_fallen = false;
    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec2 m_basePosition;
    eng::Subscriptions m_subs;
};

} // namespace game
