#pragma once
// The pooled "+N" that rises over a collected coin: a sparkle, then the text lifts and fades, and
// the effect goes back to its pool.
#include "core/PoolManager.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"

namespace game {

class EffectCollectCoinText : public EffectCollectCoinBase {
public:
    ENGINE_COMPONENT(EffectCollectCoinText, EffectCollectCoinBase)
    eng::Ref<eng::TextRenderer> m_text;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    std::string m_animation = "burst";

    static void DeclareFields(eng::FieldSet<EffectCollectCoinText>& f) {
        ENGINE_FIELDS(f, m_text, m_skeleton, m_animation);
    }

    void Awake() override;
    void OnEnable() override;
    void InitValue(int value) override;

private:
    eng::Vec3 m_textStart;
    eng::Color m_textColor = eng::Color::White();
};

} // namespace game
