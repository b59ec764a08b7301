#pragma once
// A hidden passage of the two-ball mode: its tiles fade out while either ball is inside and
// fade back in only once neither is.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectHiddenTileRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHiddenTileRedBlue, eng::Behaviour)
    static constexpr float kFadeTime = 1;
    eng::Ref<eng::Renderer> m_tile;
    eng::Tween m_tweener;

    static void DeclareFields(eng::FieldSet<ObjectHiddenTileRedBlue>& f) { ENGINE_FIELDS(f, m_tile); }

    void OnDestroy() override { m_tweener.Kill(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    bool AnotherBallInside(const eng::Collider2D& leaving) const;
    void FadeTo(float alpha);
};

} // namespace game
