/*
 * Moves a platform of blocks to and fro between two points while it fans out and gathers in. After
 * one shared delay two loops run side by side: Reshape tweens the blocks and the collider and then
 * queues its opposite, while Move drives the body by velocity and then queues the next leg. Both
 * pause for m_scaleDuration between runs. Awake must fix the nodes and the speed before the first
 * Move.
 */
#include "level/ObjectPlatformScaleUpDown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void ObjectPlatformScaleUpDown::Awake() {
    // The end point is local, so it is turned into world space once, before the platform moves and
    // would carry it along.
    m_worldNodes = {transform().position(), transform().TransformPoint(endPosition)};
    m_targetIndex = 1;
    m_distance = eng::Vec3::Distance(m_worldNodes[0], m_worldNodes[1]);
    // A distance of 4 in 2 seconds gives speed 2; a time of zero gives speed 0 instead of a
    // division by zero.
    m_moveSpeed = m_moveTime > 0 ? m_distance / m_moveTime : 0;
}

void ObjectPlatformScaleUpDown::Start() {
    m_blockOutPositions.clear();
    // Must be recorded before the blocks are collapsed below, as FanOut sends them back here. An
    // empty slot still gets an entry, which keeps the indices in step with blocks.
    for (auto& b : blocks) m_blockOutPositions.push_back(b.get() ? b->transform().localPosition() : eng::Vec3{});
    auto* box = m_box.get();
    if (!m_firstScaleUp) {
        for (auto& b : blocks)
            if (auto* go = b.get()) go->transform().setLocalPosition({});
        if (box) box->size = {1, 1};
    }
    if (Even() && box) box->offset = m_firstScaleUp ? eng::Vec2{0.5f, 0} : eng::Vec2{};
    // The first change and the first run start together after the delay.
    move_ = eng::Tweens::DelayedCall(m_firstScaleDelay, [this] {
        if (m_firstScaleUp) Gather(0);
        else FanOut(0);
        Move(0);
    }, false).SetTarget(this);
}

void ObjectPlatformScaleUpDown::OnDestroy() {
    shape_.Kill();
    move_.Kill();
    for (auto& t : blockTweens_) t.Kill();
}

void ObjectPlatformScaleUpDown::FanOut(float delay) { Reshape(true, delay); }
void ObjectPlatformScaleUpDown::Gather(float delay) { Reshape(false, delay); }

void ObjectPlatformScaleUpDown::Reshape(bool fanOut, float delay) {
    for (auto& t : blockTweens_) t.Kill();
    blockTweens_.clear();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        eng::GameObject* go = blocks[i].get();
        if (!go) continue;
        eng::Vec3 to = fanOut && i < m_blockOutPositions.size() ? m_blockOutPositions[i] : eng::Vec3{};
        blockTweens_.push_back(eng::DOLocalMove(go->transform(), to, m_scaleTime).SetDelay(delay).SetEase(eng::Ease::Linear));
    }
    auto* box = m_box.get();
    // Starting from the box's present size and offset lets each change continue without a jump.
    const eng::Vec2 fromSize = box ? box->size.get() : eng::Vec2{1, 1};
    // The width allows one unit per block: five blocks fan out to 5 by 1 and gather to 1 by 1.
    const eng::Vec2 toSize = fanOut ? eng::Vec2{static_cast<float>(blocks.size()), 1} : eng::Vec2{1, 1};
    const eng::Vec2 fromOffset = box ? box->offset.get() : eng::Vec2{};
    const eng::Vec2 toOffset = fanOut ? eng::Vec2{0.5f, 0} : eng::Vec2{};
    const bool even = Even();
    shape_ = eng::Tweens::Float(0, 1, m_scaleTime,
                                [this, fromSize, toSize, fromOffset, toOffset, even](float u) {
                                    auto* b = m_box.get();
                                    if (!b) return;
                                    b->size = eng::Vec2::Lerp(fromSize, toSize, u);
                                    if (even) b->offset = eng::Vec2::Lerp(fromOffset, toOffset, u);
                                })
                 .SetDelay(delay)
                 .SetEase(eng::Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([this, fanOut] {
                     // Each change queues the opposite one, so the cycle runs until OnDestroy
                     // kills the tween.
                     if (fanOut) Gather(m_scaleDuration);
                     else FanOut(m_scaleDuration);
                 });
}

void ObjectPlatformScaleUpDown::Move(float delay) {
    // After the leg to node 1 the index reaches 2 and wraps to 0, so the targets run 1, 0, 1, 0.
    if (m_targetIndex > 1) m_targetIndex = 0;
    // Taken from the actual position, not the previous node, so a leg that ended slightly off
    // still heads for its target.
    const eng::Vec3 dir = (m_worldNodes[m_targetIndex] - transform().position()).Normalized();
    move_ = eng::Tweens::Float(0, 1, m_moveTime,
                               [this, dir](float) {
                                   // The tween's value is unused; it serves as a timer that renews
                                   // the velocity for m_moveTime.
                                   if (auto* rb = m_rigibody.get()) rb->setVelocity(dir.xy() * m_moveSpeed);
                               })
                .SetDelay(delay)
                .SetEase(eng::Ease::Linear)
                .SetTarget(this)
                .OnComplete([this] {
                    ++m_targetIndex;
                    Move(m_scaleDuration);
                    // Holds the platform still through the pause; the next tween sets no velocity
                    // until its delay is over, so the old one would carry it past the node.
                    if (auto* rb = m_rigibody.get()) rb->setVelocity({0, 0});
                });
}

ENGINE_REGISTER(ObjectPlatformScaleUpDown)
ENGINE_REGISTER(ObjectPlatformScaleUpDownBlockMusic)
} // namespace game
