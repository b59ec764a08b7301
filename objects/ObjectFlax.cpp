/*
 * Splits one strip width over two pushing halves and stretches the spike picture across both; a
 * missing part is skipped.
 */
#include "objects/ObjectFlax.h"

#include "engine/physics/Effector2D.h"

namespace game {

void ObjectFlax::Layout() {
    eng::BoxCollider2D* left = m_left.get();
    eng::BoxCollider2D* right = m_right.get();
    float y = left ? left->transform().localPosition().y : 0;
    for (auto [half, side] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
        if (!half) continue;
        half->size = {m_width / 2, half->size->y};
        // Width 5 gives halves 2.5 wide centred at -1.25 and 1.25, which meet at 0.
        half->transform().setLocalPosition({side * m_width / 4, y, 0});
        if (auto* push = half->GetComponent<eng::AreaEffector2D>()) push->forceMagnitude = static_cast<float>(m_forceMagnitude);
    }
    if (eng::ShapeRenderer* item = m_item.get()) item->m_size.Edit([this](eng::Vec2& s) { s.x = m_width; });
}

ENGINE_REGISTER(ObjectFlax)
} // namespace game
