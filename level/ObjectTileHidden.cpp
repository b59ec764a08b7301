/*
 * Trigger entry and exit both go through FadeTo, which replaces any running fade, so the latest
 * event decides the target alpha. Start must read m_baseColor before the first fade, as its alpha
 * is what the tiles return to.
 */
#include "level/ObjectTileHidden.h"

#include "play/ball/PlayerView.h"

namespace game {

namespace {
bool IsBallView(eng::Collider2D& other) {
    return !other.destroyed() && other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>();
}
} // namespace

void ObjectTileHidden::Start() {
    if (auto* tile = m_tile.get()) m_baseColor = tile->color();
}

void ObjectTileHidden::OnTriggerEnter2D(eng::Collider2D& other) {
    if (IsBallView(other)) FadeTo(0);
}

void ObjectTileHidden::OnTriggerExit2D(eng::Collider2D& other) {
    if (IsBallView(other)) FadeTo(m_baseColor.a);
}

void ObjectTileHidden::FadeTo(float alpha) {
    // Without this, two fades would write different alphas to the same tile.
    m_tweener.Kill();
    eng::Renderer* tile = m_tile.get();
    if (!tile) return;
    const eng::Color from = tile->color();
    eng::Ref<eng::Renderer> ref = tile;
    // The fade starts from the alpha reached so far and always takes the whole second.
    m_tweener = eng::Tweens::Float(from.a, alpha, kFadeTime, [ref, from](float a) {
                    if (auto* t = ref.get()) t->setColor({from.r, from.g, from.b, a});
                }).SetTarget(this);
}

ENGINE_REGISTER(ObjectTileHidden)
} // namespace game
