/*
 * Shows a bonus panel and sends one icon per unit gained flying to the avatar. An event of the
 * panel's kind reaches OnBonus, which starts the IFly routine; that calls Launch once per unit and
 * then hides the panel. Each flight is a chain of tweens on its own copy of the icon, so it
 * finishes apart from the routine.
 */
#include "home/BonusFlyIn.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeUi.h"
#include "home/MainScene.h"

#include <algorithm>

namespace game {

using namespace homeui;

void BonusFlyIn::DeclareFields(eng::FieldSet<BonusFlyIn>& f) {
    ENGINE_FIELDS(f, m_kind, m_audioBonus, m_audioCollect);
}

void BonusFlyIn::Awake() {
    // Each listens to its own kind's event; the kind may be set after the component wakes.
    auto on = [this](BonusKind kind) {
        return [this, kind](int amount) {
            if (static_cast<BonusKind>(m_kind) == kind) OnBonus(amount);
        };
    };
    // IFly hides the panel after a show and a later bonus brings it back through these
    // subscriptions, so they must outlast the hiding.
    m_subs.Add(MainController::bonusHeartEvent, on(BonusKind::Heart));
    m_subs.Add(MainController::bonusAdsTokenEvent, on(BonusKind::AdsToken));
    m_subs.Add(MainController::bonusGoldPotionEvent, on(BonusKind::GoldPotion));
    m_subs.Add(MainController::bonusMagnetEvent, on(BonusKind::Magnet));
}

void BonusFlyIn::OnBonus(int amount) {
    SoundManager::PlaySound(m_audioBonus);
    gameObject().SetActive(true);
    if (auto* text = transform().Find("text-value") ? transform().Find("text-value")->gameObject().GetComponent<eng::Text>() : nullptr)
        text->setText("+" + std::to_string(amount));
    // The heart counter starts from the total before the gain (already saved).
    StartRoutine(IFly(std::max(amount, 0), MainModel::totalHeart - amount));
}

eng::Routine BonusFlyIn::IFly(int amount, int start) {
    co_await eng::Wait::Seconds(kWait);
    for (int k = 1; k <= amount; ++k) {
        Launch(k, start);
        co_await eng::Wait::Seconds(kStep);
    }
    // A gain of 0 launches nothing, so the panel is held for 1.5 s instead of 1.
    co_await eng::Wait::Seconds(amount == 0 ? 1.5f : 1.0f);
    gameObject().SetActive(false);  // icons still in flight go on
}

void BonusFlyIn::Launch(int k, int start) {
    SoundManager::PlaySound(m_audioCollect);
    eng::Transform* iconT = transform().Find("icon");
    eng::GameObject* target = MainScene::m_avatarObject.get();
    eng::Transform* layer = transform().parent();
    if (!iconT || !target || !layer) return;
    // The copy lives beside the panel, so it outlives the panel's hiding; positions are world points.
    auto* look = iconT->gameObject().GetComponent<eng::Image>();
    eng::Image* img = Box(layer, "flying-icon", kCenter, {0, 0}, {56, 56}, kGold, look ? look->m_Shape.get() : eng::ImageShape::Circle);
    if (look) img->setColor(look->color());
    eng::GameObject* copy = &img->gameObject();
    copy->transform().setPosition(iconT->position());
    copy->transform().setLocalScale({2, 2, 1});
    const eng::Vec3 from = iconT->position();
    const eng::Vec3 to = target->transform().position();
    // Control point that bends the path: for an avatar 100 to the right it lies 60 across and 60
    // up from the icon.
    const eng::Vec3 mid = from + eng::Vec3{(to.x - from.x) * 0.2f + 40, 60, 0};
    // The callbacks run later, when the copy or the panel may be gone, so they hold Refs and test
    // them on each use.
    eng::Ref<eng::GameObject> go = copy;
    eng::Ref<BonusFlyIn> self = this;
    const BonusKind kind = static_cast<BonusKind>(m_kind);
    eng::DOScale(copy->transform(), eng::Vec3{1, 1, 1}, 0.2f);
    // A curve through the icon, a point above it and the avatar.
    eng::Tweens::To([] { return 0.0f; }, [go, from, mid, to](float u) {
        eng::GameObject* g = go.get();
        if (!g) return;
        const float a = 1 - u;
        // Quadratic Bezier weights, which add up to 1: 0.25, 0.5 and 0.25 at u = 0.5. With the
        // InCubic ease u is only 0.125 at half the flight time, so the icon sets off slowly.
        g->transform().setPosition(from * (a * a) + mid * (2 * a * u) + to * (u * u));
    }, 1.0f, kFlight)
        .SetEase(eng::Ease::InCubic)
        .SetTarget(copy)
        .OnComplete([go, self, kind, k, start] {
            eng::GameObject* g = go.get();
            if (!g) return;
            eng::DOScale(g->transform(), eng::Vec3{1.5f, 1.5f, 1}, kFade).OnComplete([go, self, kind, k, start] {
                if (eng::GameObject* g2 = go.get()) eng::Destroy(g2);
                if (BonusFlyIn* s = self.get()) ++s->m_landed;
                // With 3 hearts gained and a saved total of 12, start is 9 and the landings show
                // 10, 11 and 12. Only captured values are used, so this works even when the panel
                // is gone.
                if (kind == BonusKind::Heart) MainController::SimulateUpdateHeart(start + k);
            });
        });
}

ENGINE_REGISTER(BonusFlyIn)
} // namespace game
