/*
 * Declares a path owner with the islands that travel on it, a path-drawing island, and a balance
 * with its two floors. Control runs from owner to part in the first case, through Init, and from
 * part to owner in the last, where the floors publish a count that the balance reads. Members not
 * named in DeclareFields are run-time state that the components fill in themselves.
 */
#pragma once
// Floating islands: islands that travel a path one after another like a conveyor (the infinity
// island), an island that draws the path its moving platform runs, and the balance island whose
// two hanging floors trade height by the load they carry.
#include "engine/anim/Clip.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "level/MovingPlatform.h"
#include "level/PlatformCatcher.h"

#include <vector>

namespace game {

class ObjectIslandInfinityChild;

// Holds the path and its settings but moves nothing; each island does its own travelling after
// Init.
class ObjectInfinityIsland : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectInfinityIsland, eng::Behaviour)
    std::vector<eng::Vec3> localNodes{eng::Vec3{}};
    float islandSpeed = 1;
    // At the last node, true sends an island straight back to node 0, while false makes it shake
    // and respawn there.
    bool loop = false;
    std::vector<eng::Ref<eng::GameObject>> islands;
    // Entry i belongs to islands[i] and is a node index, not a distance along the path.
    std::vector<int> childStartIndexs{0};
    std::vector<eng::Vec3> m_worldNodes;

    static void DeclareFields(eng::FieldSet<ObjectInfinityIsland>& f) {
        ENGINE_FIELDS(f, localNodes, islandSpeed, loop, islands, childStartIndexs);
    }
    void Awake() override;
    void Start() override;
    const std::vector<eng::Vec3>& worldNode() const { return m_worldNodes; }
};

// Stays still until Init gives it a path and a parent.
class ObjectIslandInfinityChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectIslandInfinityChild, eng::Behaviour)
    float m_speed = 3;
    // World points copied from the parent in Init, so later changes to the parent's list do not
    // reach the island.
    std::vector<eng::Vec3> m_path;
    // The current leg runs from the passed node to the target node.
    int m_passedIndex = 0;
    int m_targetIndex = 0;
    // False during the end-of-path shake and the respawn, which keeps FixedUpdate from moving the
    // island.
    bool m_moving = false;
    eng::Vec3 m_moveDirection;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<ObjectInfinityIsland> m_parent;
    eng::Ref<eng::Animation> m_gearAnimation;

    static void DeclareFields(eng::FieldSet<ObjectIslandInfinityChild>& f) { ENGINE_FIELDS(f, m_speed); }
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Init(ObjectInfinityIsland* parent, int startIndex);
    // Reports the half-second shake at the end of a path that does not loop.
    bool shaking() const { return shake_.IsActive(); }

private:
    void Advance();
    void EndOfPath();
    eng::Routine IRespawn();
    void SetDirection(int from, int to);
    void Gear(bool on);
    eng::Tween shake_;
};

// Takes its nodes from a MovingPlatform on the same object.
class ObjectIsland : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectIsland, eng::Behaviour)
    eng::Ref<eng::GameObject> m_point;
    eng::Ref<eng::LineRenderer> m_line;
    static void DeclareFields(eng::FieldSet<ObjectIsland>& f) { ENGINE_FIELDS(f, m_point, m_line); }
    void Start() override;
};

// Measures the load on one side of the balance; the moving is left to ObjectIslandScale.
class ObjectIslandScaleFloor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectIslandScaleFloor, eng::Behaviour)
    std::uint32_t m_layerMask = 0;
    eng::Ref<eng::Collider2D> m_collider;
    float m_offset = 0.1f;
    eng::Ref<PlatformCatcher> m_platformCatcher;
    // Hits found by the last probe, and 0 without a collider.
    int childCount = 0;

    static void DeclareFields(eng::FieldSet<ObjectIslandScaleFloor>& f) {
        ENGINE_FIELDS(f, m_layerMask, m_collider, m_offset);
    }
    void Awake() override { m_platformCatcher = GetComponent<PlatformCatcher>(); }
    void FixedUpdate() override;
};

// The floors' local heights are expected to be negative, with 0 at the top of the ropes.
class ObjectIslandScale : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectIslandScale, eng::Behaviour)
    static constexpr float kTop = -0.5f;  // highest local height of a floor
    static constexpr float kRopeWidth = 0.109375f;
    // Used while one side is heavier; m_revertSpeed is used for the way back to balance.
    float m_moveSpeed = 5;
    float m_revertSpeed = 2;
    // Each floor needs a Rigidbody2D on its own object, or it will not move.
    eng::Ref<ObjectIslandScaleFloor> m_leftFloor, m_rightFloor;
    eng::Ref<eng::ShapeRenderer> m_leftRope, m_rightRope, m_centerRope;
    eng::Ref<eng::GameObject> m_leftCircle, m_rightCircle;
    eng::Ref<eng::Rigidbody2D> m_leftRigidbody, m_rightRigidbody;
    eng::Vec3 m_leftStartPos, m_rightStartPos;
    // Left count minus right count, so 1 against 3 gives -2.
    float m_weightRate = 0;

    static void DeclareFields(eng::FieldSet<ObjectIslandScale>& f) {
        ENGINE_FIELDS(f, m_moveSpeed, m_revertSpeed, m_leftFloor, m_rightFloor, m_leftRope, m_rightRope, m_centerRope,
            m_leftCircle, m_rightCircle);
    }
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void UpdateRopes();

private:
    void MoveFloor(eng::Rigidbody2D* rb, eng::Vec2 dir, float speed, float dt);
    void TurnPulleys(bool leftHeavy, float speed, float dt);
};

} // namespace game
