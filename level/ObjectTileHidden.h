#pragma once
// A hidden passage: the tiles over it fade out while the ball is inside and back in once it leaves.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectTileHidden : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTileHidden, eng::Behaviour)
    static constexpr float kFadeTime = 1;
    eng::Ref<eng::Renderer> m_tile;
    eng::Color m_baseColor = eng::Color::White();

    static void DeclareFields(eng::FieldSet<ObjectTileHidden>& f) { ENGINE_FIELDS(f, m_tile); }

    void Start() override;
    void OnDestroy() override { m_tweener.Kill(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void FadeTo(float alpha);
    eng::Tween m_tweener;
};

} // namespace game
