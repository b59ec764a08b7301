#pragma once
// A row of blocks that fans out into a long platform and gathers into one block in turn, while
// the whole platform shuttles between two end points with a pause at each.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

enum class BlockColor { Red = 1, Orange = 2, Yellow = 3, Green = 4, Jade = 5, Blue = 6, Purple = 7 };

class ObjectPlatformScaleUpDown : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectPlatformScaleUpDown, eng::Behaviour)
    bool m_firstScaleUp = false;
    float m_firstScaleDelay = 2;
    float m_scaleDuration = 5;
    float m_scaleTime = 1;
    float m_moveTime = 1;
    eng::Ref<eng::Rigidbody2D> m_rigibody;
    eng::Ref<eng::BoxCollider2D> m_box;
    std::vector<eng::Ref<eng::GameObject>> blocks;
    eng::Vec3 endPosition;
    std::vector<eng::Vec3> m_worldNodes;
    std::vector<eng::Vec3> m_blockOutPositions;
    int m_targetIndex = 1;
    float m_distance = 0;
    float m_moveSpeed = 0;

    static void DeclareFields(eng::FieldSet<ObjectPlatformScaleUpDown>& f) {
        ENGINE_FIELDS(f, m_firstScaleUp, m_firstScaleDelay, m_scaleDuration, m_scaleTime, m_moveTime, m_rigibody, m_box,
            blocks, endPosition);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FanOut(float delay);
    void Gather(float delay);
    void Reshape(bool fanOut, float delay);
    void Move(float delay);
    bool Even() const { return blocks.size() % 2 == 0; }
    eng::Tween shape_, move_;
    std::vector<eng::Tween> blockTweens_;
};

// The same platform of music blocks; colours and notes are handed to the blocks when the level is
// laid out.
class ObjectPlatformScaleUpDownBlockMusic : public ObjectPlatformScaleUpDown {
public:
    ENGINE_COMPONENT(ObjectPlatformScaleUpDownBlockMusic, ObjectPlatformScaleUpDown)
    std::vector<BlockColor> blockColors;
    std::vector<eng::AudioClipRef> blockSounds;
    eng::AudioClipRef m_audioDefault;
    static void DeclareFields(eng::FieldSet<ObjectPlatformScaleUpDownBlockMusic>& f) {
        ENGINE_FIELDS(f, blockColors, blockSounds, m_audioDefault);
    }
};

} // namespace game
