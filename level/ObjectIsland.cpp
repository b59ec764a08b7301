/*
 * Drives the floating islands in the physics step. An infinity path builds its world points in
 * Awake, then in Start hands itself and a start index to its islands. From there an island runs
 * alone: FixedUpdate steps towards the target node, Advance picks the next one, and EndOfPath
 * shakes it and respawns it at node 0. The balance compares the load counts its two floors
 * publish, drives their bodies in opposite directions, and brings them back to their start heights
 * when the counts are equal. The path island only sets up its line and markers once.
 */
#include "level/ObjectIsland.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace game {

// ---- infinity path

void ObjectInfinityIsland::Awake() { m_worldNodes = BuildWorldNodes(transform(), localNodes); }

// Awake must have built the world nodes by now, because Init copies them. With three islands and
// indices {0, 2}, the third island starts at node 0. Entries that are null or lack the child
// component are skipped.
void ObjectInfinityIsland::Start() {
    if (childStartIndexs.size() < islands.size())
        eng::Log::Warning("island path '{}': {} start indices for {} islands; the others start at node 0", gameObject().name(),
                          childStartIndexs.size(), islands.size());
    for (std::size_t i = 0; i < islands.size(); ++i) {
        eng::GameObject* go = islands[i].get();
        auto* island = go ? go->GetComponent<ObjectIslandInfinityChild>() : nullptr;
        if (!island) continue;
        island->Init(this, i < childStartIndexs.size() ? childStartIndexs[i] : 0);
    }
}

// ---- one island of the path

void ObjectIslandInfinityChild::Awake() {
    m_rigidbody = GetComponent<eng::Rigidbody2D>();
    // The gear is optional: without an object named "child" that has an animation, Gear does
    // nothing.
    if (eng::Transform* child = transform().Find("child")) m_gearAnimation = child->gameObject().GetComponent<eng::Animation>();
}

// The shake's completion callback holds this, so the tween must not outlive the island.
void ObjectIslandInfinityChild::OnDestroy() { shake_.Kill(); }

void ObjectIslandInfinityChild::Gear(bool on) {
    auto* gear = m_gearAnimation.get();
    if (!gear) return;
    if (on) gear->Play();
    else gear->Stop();
}

// The direction is a unit vector, so speed does not depend on how far apart the nodes are. An
// index off the path gives a zero direction, as when a one-node path asks for 0 to 1 after a
// respawn.
void ObjectIslandInfinityChild::SetDirection(int from, int to) {
    const int n = static_cast<int>(m_path.size());
    if (from < 0 || from >= n || to < 0 || to >= n) {
        m_moveDirection = {};
        return;
    }
    m_moveDirection = (m_path[to] - m_path[from]).Normalized();
}

// On a path of 4 nodes, start index 1 gives passed 1 and target 2. Index 3 has no node after it,
// so the target falls back to 3 and Advance decides between looping and ending. The island is not
// placed here: it has to stand on its start node already, since the direction runs from node to
// node and not from the island.
void ObjectIslandInfinityChild::Init(ObjectInfinityIsland* parent, int startIndex) {
    m_parent = parent;
    // The parent's speed replaces the island's own.
    m_speed = parent->islandSpeed;
    m_path = parent->worldNode();
    const int n = static_cast<int>(m_path.size());
    if (startIndex < 0 || startIndex >= n) {
        eng::Log::Warning("island '{}': start node {} is not on its path of {} nodes; it starts at node 0", gameObject().name(),
                          startIndex, n);
        startIndex = 0;
    }
    m_passedIndex = startIndex;
    m_targetIndex = startIndex + 1;
    Gear(true);
    if (m_targetIndex < n) {
        SetDirection(m_passedIndex, m_targetIndex);
        m_moving = true;
        return;
    }
    // Started on the last node: it is at the end of its path from the start.
    m_targetIndex = startIndex;
    Advance();
}

void ObjectIslandInfinityChild::FixedUpdate() {
    if (!m_moving || m_targetIndex < 0 || m_targetIndex >= static_cast<int>(m_path.size())) return;
    const float dt = eng::Time::deltaTime();
    eng::Vec2 d = m_moveDirection.xy() * (MovingPlatform::kMoveFactor * m_speed * dt);
    auto* rb = m_rigidbody.get();
    // The position is read before the step, so arrival is judged on where the island stood when
    // this call began.
    eng::Vec2 b = rb ? rb->position() : transform().position().xy();
    MoveBodyBy(rb, transform(), d);
    const eng::Vec3 target = m_path[m_targetIndex];
    // The direction is not corrected on the way, so a step has to be short against kArrived or the
    // island can jump past the node unnoticed. The target's z counts in this distance, while the
    // island is taken at z 0.
    if (eng::Vec3::Distance({b.x, b.y, 0}, target) > MovingPlatform::kArrived) return;
    m_moving = false;
    if (rb) {
        // Snapping to the exact node drops the leftover error, so the next leg starts on its line.
        rb->setPosition(target.xy());
        rb->MovePosition(target.xy());
    } else {
        transform().setPosition({target.x, target.y, transform().position().z});
    }
    Advance();
}

// With 4 nodes, reaching node 2 sets passed 2 and target 3. Reaching node 3 makes the target 4,
// which is off the path: a looping island heads straight from 3 to 0, any other goes to EndOfPath.
// A single node never loops, as there would be no direction to travel in.
void ObjectIslandInfinityChild::Advance() {
    const int n = static_cast<int>(m_path.size());
    m_passedIndex = m_targetIndex;
    m_targetIndex += 1;
    if (m_targetIndex < n) {
        SetDirection(m_passedIndex, m_targetIndex);
        m_moving = true;
        return;
    }
    auto* parent = m_parent.get();
    if (parent && parent->loop && n > 1) {
        m_targetIndex = 0;
        SetDirection(m_passedIndex, 0);
        m_moving = true;
        return;
    }
    EndOfPath();
}

// m_moving is false here, so FixedUpdate does not work against the shake. The indices are already
// set for the first leg of the next run.
void ObjectIslandInfinityChild::EndOfPath() {
    m_passedIndex = 0;
    m_targetIndex = 1;
    Gear(false);
    shake_ = eng::DOShakePosition(transform(), 0.5f, {0.1f, 0.1f, 0}, 50, 90).OnComplete([this] { StartRoutine(IRespawn()); });
}

eng::Routine ObjectIslandInfinityChild::IRespawn() {
    // The catcher is told before the island jumps back to node 0.
    if (auto* catcher = GetComponent<PlatformCatcher>()) catcher->RemovePlayer();
    if (!m_path.empty()) {
        const eng::Vec3 start = m_path[0];
        if (auto* rb = m_rigidbody.get()) rb->setPosition(start.xy());
        transform().setPosition(start);
    }
    // m_moving stays false over this wait, so travel resumes one frame after the jump.
    co_await eng::Wait::NextFrame();
    SetDirection(0, 1);
    Gear(true);
    // A path of one node leaves the island standing with its gear running.
    m_moving = m_path.size() > 1;
}

// ---- path island

void ObjectIsland::Start() {
    // The line and the markers go under the island's parent, so they stay in place while the
    // island travels. Without a MovingPlatform on the same object the node list is empty: the line
    // gets no points and no markers are made.
    auto* platform = GetComponent<MovingPlatform>();
    const std::vector<eng::Vec3> nodes = platform ? platform->worldNode() : std::vector<eng::Vec3>{};
    eng::Transform* parent = transform().parent();
    if (auto* line = m_line.get()) {
        line->transform().SetParent(parent, false);
        line->gameObject().SetActive(true);
        line->m_useWorldSpace = true;
        line->m_positions = nodes;
    }
    eng::GameObject* marker = m_point.get();
    if (!marker) return;
    for (const eng::Vec3& n : nodes) {
        eng::InstantiateOptions opt;
        opt.parent = parent;
        opt.position = n;
        eng::GameObject* copy = eng::Templates::Clone(marker, opt);
        if (copy) copy->SetActive(true);
    }
}

// ---- balance island

void ObjectIslandScaleFloor::FixedUpdate() {
    auto* col = m_collider.get();
    if (!col) {
        childCount = 0;
        return;
    }
    eng::Bounds b = col->bounds();
    // The probe runs the width of the collider's bounds, m_offset above its top edge. With center
    // y 2, half height 0.25 and offset 0.1 it lies at 2.35. The load is the number of hits in the
    // mask, not a mass.
    const float y = b.center.y + b.extents.y + m_offset;
    childCount = static_cast<int>(
        eng::Physics2D::LinecastAll({b.center.x - b.extents.x, y}, {b.center.x + b.extents.x, y}, m_layerMask).size());
}

void ObjectIslandScale::Awake() {
    if (auto* l = m_leftFloor.get()) m_leftRigidbody = l->GetComponent<eng::Rigidbody2D>();
    if (auto* r = m_rightFloor.get()) m_rightRigidbody = r->GetComponent<eng::Rigidbody2D>();
}

void ObjectIslandScale::Start() {
    auto* l = m_leftFloor.get();
    auto* r = m_rightFloor.get();
    if (!l || !r) return;
    // These world positions are what the floors return to when the loads are equal.
    m_leftStartPos = l->transform().position();
    m_rightStartPos = r->transform().position();
    m_weightRate = 0;
    if (auto* rope = m_leftRope.get()) rope->transform().setLocalPosition({l->transform().localPosition().x, 0, 0});
    if (auto* rope = m_rightRope.get()) rope->transform().setLocalPosition({r->transform().localPosition().x, 0, 0});
    if (auto* rope = m_centerRope.get(); rope && m_leftRope.get())
        rope->transform().setLocalPosition({m_leftRope->transform().localPosition().x, 0, 0});
    UpdateRopes();
    // The pulleys sit 0.15 inwards from each floor's x and 0.15 below the ropes' top.
    if (auto* c = m_leftCircle.get()) c->transform().setLocalPosition({l->transform().localPosition().x + 0.15f, -0.15f, 0});
    if (auto* c = m_rightCircle.get()) c->transform().setLocalPosition({r->transform().localPosition().x - 0.15f, -0.15f, 0});
}

// The side ropes hang from local height 0, so a floor at local y -3 needs a rope of length 3. The
// center rope spans the distance in x between the floors.
void ObjectIslandScale::UpdateRopes() {
    auto* l = m_leftFloor.get();
    auto* r = m_rightFloor.get();
    if (!l || !r) return;
    if (auto* rope = m_leftRope.get()) rope->m_size = {kRopeWidth, std::fabs(l->transform().localPosition().y)};
    if (auto* rope = m_rightRope.get()) rope->m_size = {kRopeWidth, std::fabs(r->transform().localPosition().y)};
    if (auto* rope = m_centerRope.get())
        rope->m_size = {kRopeWidth, std::fabs(l->transform().position().x - r->transform().position().x)};
}

void ObjectIslandScale::MoveFloor(eng::Rigidbody2D* rb, eng::Vec2 dir, float speed, float dt) {
    if (rb) MoveBodyBy(rb, rb->transform(), dir * (MovingPlatform::kMoveFactor * speed * dt));
}

// Both pulleys turn the same way, as if one rope ran over them. Speed 5 and a step of 0.02 s give
// 1 degree, positive when the left side sinks.
void ObjectIslandScale::TurnPulleys(bool leftHeavy, float speed, float dt) {
    const float deg = (leftHeavy ? speed : -speed) * 10 * dt;
    if (auto* c = m_leftCircle.get()) c->transform().Rotate(deg);
    if (auto* c = m_rightCircle.get()) c->transform().Rotate(deg);
}

// Only which count is larger matters: 3 against 1 moves the floors no faster than 2 against 1. The
// limit is checked on the rising floor, and reaching kTop stops both sides together.
void ObjectIslandScale::FixedUpdate() {
    auto* l = m_leftFloor.get();
    auto* r = m_rightFloor.get();
    if (!l || !r) return;
    const float dt = eng::Time::deltaTime();
    const int L = l->childCount, R = r->childCount;
    m_weightRate = static_cast<float>(L - R);
    if (L > R) {
        if (r->transform().localPosition().y < kTop) {
            MoveFloor(m_leftRigidbody.get(), {0, -1}, m_moveSpeed, dt);
            MoveFloor(m_rightRigidbody.get(), {0, 1}, m_moveSpeed, dt);
            TurnPulleys(true, m_moveSpeed, dt);
        }
        UpdateRopes();
        return;
    }
    if (L < R) {
        if (l->transform().localPosition().y < kTop) {
            MoveFloor(m_rightRigidbody.get(), {0, -1}, m_moveSpeed, dt);
            MoveFloor(m_leftRigidbody.get(), {0, 1}, m_moveSpeed, dt);
            TurnPulleys(false, m_moveSpeed, dt);
        }
        UpdateRopes();
        return;
    }
    // Returns the direction moved, 1 up, -1 down, or 0 once within 0.01 of the start. Each floor
    // goes back on its own, so one may still move after the other has stopped.
    auto back = [&](ObjectIslandScaleFloor* floor, eng::Rigidbody2D* rb, eng::Vec3 start) -> int {
        eng::Vec3 p = floor->transform().position();
        if (eng::Vec3::Distance(p, start) < 0.01f) return 0;
        const int dir = p.y < start.y ? 1 : -1;
        MoveFloor(rb, {0, static_cast<float>(dir)}, m_revertSpeed, dt);
        UpdateRopes();
        return dir;
    };
    const int leftDir = back(l, m_leftRigidbody.get(), m_leftStartPos);
    back(r, m_rightRigidbody.get(), m_rightStartPos);
    // Moving up, the left floor turns the pulleys as the lighter side does.
    if (leftDir != 0) TurnPulleys(leftDir < 0, m_revertSpeed, dt);
}

ENGINE_REGISTER(ObjectInfinityIsland)
ENGINE_REGISTER(ObjectIslandInfinityChild)
ENGINE_REGISTER(ObjectIsland)
ENGINE_REGISTER(ObjectIslandScaleFloor)
ENGINE_REGISTER(ObjectIslandScale)
} // namespace game
