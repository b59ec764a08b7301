/*
 * Lifts a label off its source with a rise followed by a fade, then destroys it.
 */
#include "level/CoinLabel.h"

#include "engine/anim/Tween.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Transform.h"

namespace game {

void ShowCoinLabel(eng::GameObject* label, int coins, eng::Transform& from) {
    if (!label) return;
    auto* text = label->GetComponentInChildren<eng::TextRenderer>(true);
    if (text) text->setText("+" + std::to_string(coins * 5));
    label->SetActive(true);
    // As a sibling of the source, the label is not destroyed along with it.
    label->transform().SetParent(from.parent(), true);
    label->transform().setLocalRotation(0);
    eng::Ref<eng::GameObject> ref = label;
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.Append(eng::DOMoveY(label->transform(), from.position().y + 1.5f, 0.5f));
    if (text) seq.Append(eng::DOFade(*text, 0, 0.5f, label));
    // The Ref lets the callback find the label already gone; without a text the fade is skipped
    // and this runs after the rise.
    seq.AppendCallback([ref] {
        if (auto* go = ref.get()) {
            eng::DOKill(go->transform());
            eng::Destroy(go);
        }
    });
    seq.SetTarget(label);
}

} // namespace game
