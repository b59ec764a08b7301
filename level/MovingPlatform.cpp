/*
 * Drives a platform along world points fixed when it awakes. Awake builds the points, Init picks
 * the first leg, and each FixedUpdate then either spends waiting time or moves towards m_next.
 * Calls such as StartMoving and MoveForward only change the leg or the running flag, which the
 * next physics step acts on. The keyed platform shares the helpers but takes its target from the
 * trigger event, subscribed in Awake and dropped in OnDestroy.
 */
#include "level/MovingPlatform.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"

namespace game {

const eng::MessageTable* MovingPlatform::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<MovingPlatform>(
        {{"StopMoving", &MovingPlatform::StopMoving},
         {"StartMoving", &MovingPlatform::StartMoving},
         {"MoveForward", &MovingPlatform::MoveForward}});
    return &t;
}

std::vector<eng::Vec3> BuildWorldNodes(const eng::Transform& t, const std::vector<eng::Vec3>& local) {
    std::vector<eng::Vec3> out;
    out.reserve(local.size());
    for (const eng::Vec3& p : local) out.push_back(t.TransformPoint(p));
    return out;
}

void CheckNodeList(const eng::GameObject& go, const char* what, std::size_t nodes, std::size_t entries) {
    if (entries == nodes) return;
    eng::Log::Warning("moving platform '{}': {} {} for {} nodes; a node without an entry uses the default", go.name(), entries,
                      what, nodes);
}

void MoveBodyBy(eng::Rigidbody2D* rb, eng::Transform& t, eng::Vec2 delta) {
    if (rb) {
        rb->MovePosition(rb->position() + delta);
        return;
    }
    eng::Vec3 p = t.position();
    t.setPosition({p.x + delta.x, p.y + delta.y, p.z});
}

namespace {
float WaitOf(const std::vector<float>& waits, int i) {
    return i >= 0 && i < static_cast<int>(waits.size()) ? waits[i] : 0.0f;
}
eng::Vec2 UnitTowards(eng::Vec2 from, eng::Vec2 to) {
    eng::Vec2 d = to - from;
    float len = d.Length();
    // Coinciding points give a zero vector instead of a division by zero.
    return len > 0.00001f ? d / len : eng::Vec2{};
}
} // namespace

// ---- MovingPlatform

void MovingPlatform::Awake() {
    m_rigibody = GetComponent<eng::Rigidbody2D>();
    if (localNodes.empty()) {
        eng::Log::Warning("moving platform '{}' has no nodes; it stands still", gameObject().name());
        // One node at the object's own origin keeps index 0 valid; Init then sets m_next equal to
        // m_current and Step returns at once.
        localNodes.push_back({});
    }
    // Resolved once, before any move: the nodes are local to the platform, so resolving them later
    // would shift the path along with it.
    m_worldNode = BuildWorldNodes(transform(), localNodes);
    CheckNodeList(gameObject(), "wait times", localNodes.size(), waitTimes.size());
    // Must come before m_baseStart is saved, so that ResetPlatform also restarts a ping-pong
    // platform.
    if (platformType == MovingPlatformType::PingPong) autoStart = true;
    m_baseStart = autoStart;
}

float MovingPlatform::WaitAt(int i) const { return WaitOf(waitTimes, i); }

void MovingPlatform::Init() {
    m_current = 0;
    m_dir = 1;
    m_next = nodeCount() > 1 ? 1 : 0;
    m_waitTime = WaitAt(0);
}

void MovingPlatform::MoveForward() {
    autoStart = true;
    m_dir = 1;
    std::swap(m_current, m_next);
}

// With two nodes, an elevator stopped at the top holds current 1 and next 2. The swap makes next
// 1, where it already stands, so the next step counts that as an arrival and goes on to node 0.
void MovingPlatform::MoveBackward() {
    autoStart = true;
    m_dir = -1;
    std::swap(m_current, m_next);
}

void MovingPlatform::ResetPlatform() {
    if (!m_worldNode.empty()) transform().setPosition(m_worldNode[0]);
    autoStart = m_baseStart;
    Init();
}

void MovingPlatform::FixedUpdate() { Step(eng::Time::deltaTime()); }

void MovingPlatform::Step(float dt) {
    const int n = nodeCount();
    if (!autoStart || m_current == m_next) return;
    // A stopped elevator started again without a swap still holds one past its end: it stays
    // where it stands instead of reading past the path.
    if (m_next < 0 || m_next >= n) return;
    // The step that ends a wait does not move: a wait of 0.05 at 0.02 per step takes three steps,
    // and motion starts on the fourth.
    if (m_waitTime > 0) {
        m_waitTime -= dt;
        return;
    }
    float budget = speed * dt;
    eng::Vec2 p = transform().position().xy();
    // Nodes closer together than the arrival distance could be passed in one step for ever.
    for (int guard = 0; budget > 0 && guard <= 2 * n + 2; ++guard) {
        const int target = m_next;
        eng::Vec2 to = m_worldNode[target].xy();
        float step = budget;
        // The distance includes z while the move covers only x and y, so a node's z must lie close
        // to the platform's for it to be reached.
        if (eng::Vec3::Distance(transform().position(), m_worldNode[target]) < kArrived) {
            m_current = m_next;
            m_waitTime = WaitAt(m_current);
            // An arrival costs only the distance left, and the rest of the budget goes to the next
            // leg. p stays the position at the start of the step.
            step = eng::Vec2::Distance(p, to);
            if (m_dir >= 1) {
                // Arriving at node 2 of 3 makes m_next 3: a loop goes to 0, a ping-pong to 1 with
                // the direction turned, and an elevator keeps 3 and stops. At least two nodes
                // exist here, so n - 2 is a valid index.
                if (++m_next >= n) {
                    if (platformType == MovingPlatformType::Loop) {
                        m_next = 0;
                        m_dir = 1;
                    } else if (platformType == MovingPlatformType::Elevator) {
                        autoStart = false;
                    } else {
                        m_next = n - 2;
                        m_dir = -1;
                    }
                }
            } else if (--m_next < 0) {
                if (platformType == MovingPlatformType::Loop) {
                    m_next = n - 1;
                    m_dir = -1;
                } else if (platformType == MovingPlatformType::Elevator) {
                    autoStart = false;
                } else {
                    m_next = 1;
                    m_dir = 1;
                }
            }
        }
        // This is the displacement of the step before kMoveFactor, not a rate per second: speed 2
        // at 0.02 s gives a length of 0.04.
        m_velocity = UnitTowards(p, to) * step * m_slowSpeedRatio;
        // Only the last request of a step counts; a repeat after an arrival replaces this one.
        if (auto* rb = m_rigibody.get()) rb->MovePosition(rb->position() + m_velocity * kMoveFactor);
        if (m_waitTime > 0.001f) break;
        budget -= step;
        // A stopped elevator's m_next lies outside the path, so the loop must end before it
        // indexes the nodes again.
        if (!autoStart || m_next < 0 || m_next >= n) break;
    }
    // Without a body the object moves at once, so this happens a single time after the loop and
    // not on each pass.
    if (!m_rigibody.get()) MoveBodyBy(nullptr, transform(), m_velocity * kMoveFactor);
}

// ---- MovingPlatformByKey

void MovingPlatformByKey::Awake() {
    m_rigibody = GetComponent<eng::Rigidbody2D>();
    if (localNodes.empty()) {
        eng::Log::Warning("keyed platform '{}' has no nodes; it stands still", gameObject().name());
        localNodes.push_back({});
    }
    m_worldNode = BuildWorldNodes(transform(), localNodes);
    CheckNodeList(gameObject(), "wait times", localNodes.size(), waitTimes.size());
    CheckNodeList(gameObject(), "keys", localNodes.size(), keys.size());
    m_subs.Add(GameController::triggerEvent, this, &MovingPlatformByKey::OnTrigger);
}

// Ends the subscription so that a later trigger does not call a destroyed platform.
void MovingPlatformByKey::OnDestroy() { m_subs.Clear(); }

float MovingPlatformByKey::WaitAt(int i) const { return WaitOf(waitTimes, i); }

void MovingPlatformByKey::Init() {
    m_current = 0;
    m_next = m_worldNode.size() > 1 ? 1 : 0;
    m_waitTime = WaitAt(0);
    // Here the type only decides whether the platform starts by itself; other types wait for a key
    // or a call.
    m_started = platformType == MovingPlatformType::PingPong;
}

// The first match wins when a key occurs twice; -1 means no node has it.
int MovingPlatformByKey::FindTargetNodeIndex(const std::string& key) const {
    // Only nodes that exist can be sent to, whatever the key list holds beyond them.
    const std::size_t n = std::min(keys.size(), m_worldNode.size());
    for (std::size_t i = 0; i < n; ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

// A false state is ignored and does not stop the platform. A true one replaces the current leg and
// heads straight for the node, skipping those between; the target's wait is served before leaving,
// not on arrival.
void MovingPlatformByKey::OnTrigger(std::string key, bool state, eng::GameObject*) {
    int index = FindTargetNodeIndex(key);
    if (index < 0 || !state) return;
    m_next = index;
    m_waitTime = WaitAt(index);
    m_started = true;
}

// Turns back to the last node reached when called in mid-leg. After a stop at a node both indices
// are equal, so the swap changes nothing and the platform stays.
void MovingPlatformByKey::MoveForward() {
    m_started = true;
    std::swap(m_current, m_next);
}

void MovingPlatformByKey::ResetPlatform() {
    if (!m_worldNode.empty()) transform().setPosition(m_worldNode[0]);
    Init();
}

void MovingPlatformByKey::FixedUpdate() {
    const float dt = eng::Time::deltaTime();
    const int n = static_cast<int>(m_worldNode.size());
    if (!m_started || m_current == m_next || m_next < 0 || m_next >= n) return;
    if (m_waitTime > 0) {
        m_waitTime -= dt;
        return;
    }
    float budget = speed * dt;
    if (budget <= 0) return;
    eng::Vec2 p = transform().position().xy();
    eng::Vec2 to = m_worldNode[m_next].xy();
    if (eng::Vec3::Distance(transform().position(), m_worldNode[m_next]) < MovingPlatform::kArrived) {
        m_current = m_next;
        // Runs on through waypoints (nodes without a key of their own); a missing key entry is one.
        const int after = m_next + 1;
        // With keys "a", "b", "", "c", a platform sent to "b" runs on to node 2 and stops there,
        // because node 3 has its own key.
        if (after < n && (after >= static_cast<int>(keys.size()) || keys[after].empty())) ++m_next;
        else m_started = false;
    }
    // The target was read before m_next moved on, so an arrival step still heads for the node just
    // reached.
    m_velocity = UnitTowards(p, to) * budget * m_slowSpeedRatio;
    MoveBodyBy(m_rigibody.get(), transform(), m_velocity * MovingPlatform::kMoveFactor);
}

ENGINE_REGISTER(MovingPlatform)
ENGINE_REGISTER(MovingPlatformByKey)
} // namespace game
