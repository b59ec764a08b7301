#pragma once
// Skeletal animations on scene objects (SkeletonAnimation, in world units) and in the UI
// (SkeletonGraphic, in pixels on the screen list). Both hold the skeleton data, the live
// skeleton and its animation state; each frame the state advances (scaled or unscaled clock,
// times `timeScale`), is applied, and the skin's attachments draw as shapes on their bones.
// The afterimage effect leaves fading copies of the pose behind while it is on.
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"

#include <deque>
#include <functional>
#include <memory>

namespace eng {

class SkeletonRendererBase : public Renderer, public Animated {
public:
    ENGINE_COMPONENT_BASE(SkeletonRendererBase, Renderer)
    std::string m_skeletonData;      // a skeleton data name
    std::string m_initialSkinName;
    std::string m_animationName;     // played looping at start when set
    bool m_loop = true;
    float m_timeScale = 1;
    bool m_unscaledTime = false;
    bool m_afterimage = false;
    int m_afterimageCount = 4;
    float m_afterimageInterval = 0.05f;
    Color m_afterimageColor{1, 1, 1, 0.5f};

    static void DeclareFields(FieldSet<SkeletonRendererBase>& f) {
        f.Field("skeletonData", &SkeletonRendererBase::m_skeletonData)
            .Field("initialSkinName", &SkeletonRendererBase::m_initialSkinName)
            .Field("animationName", &SkeletonRendererBase::m_animationName)
            .Field("loop", &SkeletonRendererBase::m_loop)
            .Field("timeScale", &SkeletonRendererBase::m_timeScale)
            .Field("unscaledTime", &SkeletonRendererBase::m_unscaledTime)
            .Field("afterimage", &SkeletonRendererBase::m_afterimage)
            .Field("afterimageCount", &SkeletonRendererBase::m_afterimageCount)
            .Field("afterimageInterval", &SkeletonRendererBase::m_afterimageInterval)
            .Field("afterimageColor", &SkeletonRendererBase::m_afterimageColor);
    }

    // (Re)builds the skeleton and state from `data` (or the named data when null).
    void Initialize(bool overwrite = false, std::shared_ptr<SkeletonData> data = nullptr);
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton& skeleton();
    eng::AnimationState& animationState();
    eng::AnimationState& state() { return animationState(); }
    std::shared_ptr<SkeletonData> skeletonData() const { return data_; }

    void SetAfterimage(bool on);
    bool afterimage() const { return m_afterimage; }
    // The world (or pixel) position of a bone, or the object's position for an unknown bone.
    Vec2 BonePosition(const std::string& bone);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimUpdate(float dt, float unscaledDt) override;
    void Draw(DrawList& list) override;
    Bounds bounds() const override;
    bool drawsOnScreen() const override { return screenSpace(); }

protected:
    virtual bool screenSpace() const = 0;
    virtual float unitScale() const { return 1; }
    void Emit(std::vector<DrawCommand>& out, Color tint);
    Vec2 Place(Vec2 skeletonPoint) const;
    Vec2 Scaled(Vec2 skeletonPoint) const;  // in the object's own space

    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<eng::AnimationState> state_;
    std::deque<std::vector<DrawCommand>> ghosts_;
    float ghostTimer_ = 0;
};

class SkeletonAnimation : public SkeletonRendererBase {
public:
    ENGINE_COMPONENT(SkeletonAnimation, SkeletonRendererBase)

protected:
    bool screenSpace() const override { return false; }
};

// In the UI: the object's position is in pixels (y down) and skeleton units are scaled by
// `pixelsPerUnit`; draws on the screen list directly.
class SkeletonGraphic : public SkeletonRendererBase {
public:
    ENGINE_COMPONENT(SkeletonGraphic, SkeletonRendererBase)
    float m_pixelsPerUnit = 100;
    // Under a canvas a point of the graphic is a point of the canvas's world, which only the UI
    // layer can take to the screen: it installs this (pixels, y down; false outside any canvas).
    static inline std::function<bool(const Transform& graphic, Vec3 world, Vec2& pixel)> canvasToScreen;
    // The sorting layer and order of the canvas it draws on (false outside any canvas).
    static inline std::function<bool(const Transform& graphic, int& sortingLayer, int& order)> canvasSorting;
    static void DeclareFields(FieldSet<SkeletonGraphic>& f) {
        f.Field("pixelsPerUnit", &SkeletonGraphic::m_pixelsPerUnit);
    }

protected:
    bool screenSpace() const override { return true; }
    float unitScale() const override { return m_pixelsPerUnit; }
};

} // namespace eng
