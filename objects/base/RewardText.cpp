/*
 * Helpers for pickups: floating score texts, coin payment, frame-rate-independent homing and
 * skeleton playback. ShowCoinText clones a template and passes its text to FloatScoreText, which
 * chains a half-second rise into a half-second fade and then destroys the text.
 */
#include "objects/base/RewardText.h"

#include "engine/assets/Template.h"
#include "engine/render/Shapes.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

void FloatScoreText(eng::TextRenderer* text, const std::string& value, eng::Transform* newParent, float rise) {
    if (!text) return;
    eng::GameObject& go = text->gameObject();
    text->setText(value);
    go.SetActive(true);
    go.transform().SetParent(newParent, true);
    go.transform().setLocalRotation(0);
    // Resolved again at each stage, since the text may be gone before the rise or the fade ends.
    eng::Ref<eng::GameObject> keep = &go;
    eng::DOMoveY(go.transform(), go.transform().position().y + rise, 0.5f).OnComplete([keep] {
        eng::GameObject* g = keep.get();
        if (!g) return;
        auto* t = g->GetComponent<eng::TextRenderer>();
        if (!t) return;
        eng::DOFade(*t, 0, 0.5f).OnComplete([keep] {
            eng::GameObject* o = keep.get();
            if (!o) return;
            eng::Tweens::Kill(&o->transform());
            if (auto* r = o->GetComponent<eng::TextRenderer>()) eng::Tweens::Kill(r);
            eng::Destroy(o);
        });
    });
}

void ShowCoinText(eng::GameObject* textTemplate, int coins, eng::Vec3 at, eng::Transform* parent) {
    if (textTemplate) {
        // Cloned inactive so that it is placed, scaled and given its value before it shows.
        if (eng::GameObject* copy = eng::Templates::Clone(textTemplate, {.parent = parent, .position = at, .inactive = true})) {
            copy->transform().setLocalRotation(0);
            copy->transform().setLocalScale({1, 1, 1});
            eng::TextRenderer* text = copy->GetComponent<eng::TextRenderer>();
            if (!text) text = copy->GetComponentInChildren<eng::TextRenderer>(true);
            if (text) FloatScoreText(text, "+" + std::to_string(coins * 5), parent, 1.0f);
            copy->SetActive(true);
            // A text found on a child has been moved out to `parent` by FloatScoreText, which
            // leaves this shell to be removed here. A text on the copy itself is destroyed by its
            // own fade.
            if (!text || &text->gameObject() != copy) eng::Destroy(copy, 1.0f);
        }
    }
    GameController::UpdateCoin(coins);
}

float FrameShare(float perFrame) {
    // With perFrame 0.1, a 1/30 s frame counts as 2 and gives 1 - 0.9 * 0.9 = 0.19, the same as
    // two 60ths in a row. A zero delta gives 0.
    const float frames = std::max(0.0f, eng::Time::deltaTime()) * 60;
    return 1 - std::pow(1 - perFrame, frames);
}

void PlayLook(eng::SkeletonAnimation* look, const std::string& name, bool loop) {
    if (look && look->valid()) look->animationState().SetAnimation(0, name, loop);
}

} // namespace game
