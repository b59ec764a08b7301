#pragma once
// Node-path moving platforms. `MovingPlatform` runs a polyline of nodes by itself (ping-pong,
// loop) or as other objects drive it (elevators, islands, the jelly); `MovingPlatformByKey` is
// sent to a node by that node's trigger key and runs on through the unkeyed nodes behind it.
// Both move their kinematic body once per physics step by a tenth of the computed step: the
// speeds in the templates are authored against that factor.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "level/base/PathPlatform.h"

#include <string>
#include <vector>

namespace game {

enum class MovingPlatformType { PingPong = 0, Elevator = 1, Loop = 2 };

class MovingPlatform : public PathPlatform {
public:
    ENGINE_COMPONENT(MovingPlatform, PathPlatform)
    static constexpr float kMoveFactor = 0.1f;  // share of the step the body covers per physics step
    static constexpr float kArrived = 0.1f;     // distance at which a node counts as reached

    bool autoStart = false;
    float speed = 1;
    MovingPlatformType platformType = MovingPlatformType::PingPong;
    std::vector<eng::Vec3> localNodes{eng::Vec3{}};
    std::vector<float> waitTimes{0.0f};

    std::vector<eng::Vec3> m_worldNode;
    eng::Ref<eng::Rigidbody2D> m_rigibody;
    int m_current = 0;
    int m_next = 0;  // one past an end while a stopped elevator stands there
    int m_dir = 1;
    float m_waitTime = -1;
    eng::Vec2 m_velocity;
    float m_slowSpeedRatio = 1;
    bool m_baseStart = false;

    static void DeclareFields(eng::FieldSet<MovingPlatform>& f) {
        ENGINE_FIELDS(f, autoStart, speed, platformType, localNodes, waitTimes);
    }

    void Awake() override;
    void Start() override { Init(); }
    void FixedUpdate() override;

    void Init();
    void StopMoving() override { autoStart = false; }
    void StartMoving() override { autoStart = true; }
    // A relay of a template may stop and start it by name.
    const eng::MessageTable* Messages() const override;
    void MoveForward();
    void MoveBackward();
    void ResetPlatform();
    void UpdateVelocity(float ratio) { m_slowSpeedRatio = ratio; }
    const std::vector<eng::Vec3>& worldNode() const { return m_worldNode; }
    int Direction() const override { return m_dir; }
    eng::Vec2 velocity() const { return m_velocity; }
    int nodeCount() const { return static_cast<int>(m_worldNode.size()); }
    // The wait of node i; a node past the end of a short wait list waits nothing.
    float WaitAt(int i) const;

private:
    void Step(float dt);
};

class MovingPlatformByKey : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MovingPlatformByKey, eng::Behaviour)
    float speed = 1;
    MovingPlatformType platformType = MovingPlatformType::PingPong;
    std::vector<eng::Vec3> localNodes{eng::Vec3{}};
    std::vector<float> waitTimes{0.0f};
    std::vector<std::string> keys{std::string()};

    std::vector<eng::Vec3> m_worldNode;
    eng::Ref<eng::Rigidbody2D> m_rigibody;
    int m_current = 0;
    int m_next = 0;
    float m_waitTime = -1;
    eng::Vec2 m_velocity;
    bool m_started = false;
    float m_slowSpeedRatio = 1;

    static void DeclareFields(eng::FieldSet<MovingPlatformByKey>& f) {
        ENGINE_FIELDS(f, speed, platformType, localNodes, waitTimes, keys);
    }

    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;
    void FixedUpdate() override;

    void Init();
    int FindTargetNodeIndex(const std::string& key) const;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void StopMoving() { m_started = false; }
    void StartMoving() { m_started = true; }
    void MoveForward();
    void MoveBackward() { MoveForward(); }  // no direction of its own: both swap the leg
    void ResetPlatform();
    void UpdateVelocity(float ratio) { m_slowSpeedRatio = ratio; }
    const std::vector<eng::Vec3>& worldNode() const { return m_worldNode; }
    eng::Vec2 velocity() const { return m_velocity; }
    float WaitAt(int i) const;

private:
    eng::Subscriptions m_subs;
};

// Shared by both: the nodes in world space through the object's placement at creation, with a
// log line when the per-node lists do not match the node list.
std::vector<eng::Vec3> BuildWorldNodes(const eng::Transform& t, const std::vector<eng::Vec3>& local);
void CheckNodeList(const eng::GameObject& go, const char* what, std::size_t nodes, std::size_t entries);
// Requests the body's kinematic move (or moves the object when it has no body).
void MoveBodyBy(eng::Rigidbody2D* rb, eng::Transform& t, eng::Vec2 delta);

} // namespace game
