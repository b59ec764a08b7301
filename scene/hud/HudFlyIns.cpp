/*
 * Flies collected coins, hearts, stars, tokens and keys between the level and the HUD. Coins come
 * in through events and run in a routine that scatters icons and then launches them one by one.
 * The Fly methods are called directly: each maps a level point through HudPosition, animates a
 * copy or the template itself, and runs arrived from the tween. When one returns false, arrived
 * will not be called, so the caller has to finish the pickup itself. Callbacks hold Refs, because
 * icons and this component can vanish in mid-flight.
 */
#include "scene/hud/HudFlyIns.h"

#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"

#include <memory>

namespace game {


void HudFlyIns::DeclareFields(eng::FieldSet<HudFlyIns>& f) {
    ENGINE_FIELDS(f, m_avatar, m_coinUI, m_coinCompleteHolder, m_textHeart, m_pointObject, m_safeArea, m_adsTokenText,
        m_objectTreasureKeys, m_audioCollectCoin, m_audioRainCoin);
}

void HudFlyIns::Awake() {
    // Both events lead to the same coin routine: the first flies to the coin counter and credits
    // coins, the second flies to the avatar and credits none.
    m_subs.Add(GameController::getCoinEvent, [this](int v, OptVec3 p, float t) { OnUpdateCoinFlyIngame(v, p, t); });
    m_subs.Add(GameController::getCoinAdsEvent, [this](int v, OptVec3 p) { OnUpdateCoin(v, p); });
}

void HudFlyIns::OnDestroy() {
    m_subs.Clear();
    // This fade is the one tween kept in a member; the other flights are bound to their icons.
    keysFade_.Kill();
}

eng::Canvas* HudFlyIns::HudCanvas() const {
    // Tries several HUD objects in turn, so one unset reference does not leave the flights without
    // a canvas. The root canvas is returned even if the object sits in a nested one.
    for (const auto* ref : {&m_coinUI, &m_avatar, &m_pointObject, &m_safeArea, &m_objectTreasureKeys})
        if (eng::GameObject* g = ref->get())
            if (auto* c = g->GetComponentInParent<eng::Canvas>()) return c->rootCanvas();
    return nullptr;
}

// Through the screen: the game camera's view of the point, then the HUD canvas's point there.
eng::Vec3 HudFlyIns::HudPosition(eng::Vec3 world) const {
    eng::Camera* game = eng::Camera::main();
    eng::Canvas* canvas = HudCanvas();
    // Without a camera or a canvas no mapping is possible, so the point is used as it is. In both
    // cases z becomes 0, which keeps icons in the HUD plane.
    if (!game || !canvas) return {world.x, world.y, 0};
    eng::Vec3 p = canvas->ScreenToWorld(game->WorldToScreenPoint(world).xy());
    return {p.x, p.y, 0};
}

// The item templates are looked up by name among the avatar's siblings. Without an avatar there is
// no template either, and the callers have to cope with null.
eng::GameObject* HudFlyIns::ItemTemplate(const char* name) const {
    eng::GameObject* avatar = m_avatar.get();
    eng::Transform* parent = avatar ? avatar->transform().parent() : nullptr;
    eng::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void HudFlyIns::StartRain() {
    StopRain();
    LevelAudio::PlaySound(m_audioRainCoin);
    rainPlaying = 1;
}

void HudFlyIns::StopRain() { rainPlaying = 0; }

std::vector<eng::Ref<eng::GameObject>> HudFlyIns::SpawnIcons(int n, eng::Vec3 start, float scatterTime) {
    std::vector<eng::Ref<eng::GameObject>> icons;
    eng::GameObject* tpl = ItemTemplate("item-coin");
    eng::Transform* parent = tpl ? tpl->transform().parent() : &transform();
    // Size of the scatter area. Without a holder it stays zero, so the icons do not spread and
    // remain at the start point.
    eng::Vec2 size{0, 0};
    if (eng::GameObject* holder = m_coinCompleteHolder.get())
        if (auto* rt = holder->GetComponent<eng::RectTransform>()) size = rt->rect().size();
    for (int i = 0; i < n; ++i) {
        // If the template is missing, a bare object stands in for it, so the routine still has an
        // icon to move and, when crediting, a coin to pay out.
        eng::GameObject* icon = tpl ? eng::Templates::Clone(tpl, {.parent = parent}) : eng::GameObject::Create("item-coin", parent);
        if (!icon) continue;
        icon->SetActive(true);
        icon->transform().setPosition(start);
        icon->transform().setLocalScale({0.5f, 0.5f, 1});
        // Read after setPosition, so the offsets are taken around the start point. A holder 200
        // wide gives x offsets from -100 to 100.
        eng::Vec3 local = icon->transform().localPosition();
        eng::Vec3 to{local.x + eng::Random::Range(-size.x / 2, size.x / 2), local.y + eng::Random::Range(-size.y / 2, size.y / 2), local.z};
        eng::DOLocalMove(icon->transform(), to, scatterTime).SetTarget(icon);
        icons.push_back(icon);
    }
    return icons;
}

eng::Routine HudFlyIns::ICreateCoins(int value, eng::Vec3 start, float scatterTime, bool crediting) {
    StartRain();
    const int n = std::min(value, kMaxIcons);
    // Zero and negative values end here, with the rain switched off again.
    if (n <= 0) {
        StopRain();
        co_return;
    }
    auto icons = SpawnIcons(n, start, scatterTime);
    // Waits until the scatter is over, since both the scatter and the flight move the same
    // transform and the path begins where the icon has settled.
    co_await eng::Wait::Seconds(scatterTime);
    StopRain();
    eng::GameObject* targetObj = crediting ? m_coinUI.get() : m_avatar.get();
    // Read once, so all icons of a burst head for the same point. Without a target object they fly
    // back to the start.
    eng::Vec3 target = targetObj ? targetObj->transform().position() : start;
    // With 5 crediting icons the take-offs are 0.1 seconds apart: the last leaves 0.4 seconds
    // after the first and lands at 1.0.
    const float gap = crediting ? 0.1f : 0.05f;
    const float flight = crediting ? 0.6f : 0.8f;
    // A local copy for the callbacks, which can run after this component is gone and so must not
    // read its member.
    std::string sound = m_audioCollectCoin;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (i > 0) co_await eng::Wait::Seconds(gap);
        eng::GameObject* icon = icons[i].get();
        // An icon may have been destroyed during the waits. It is skipped and the rest still fly.
        if (!icon) continue;
        eng::Vec3 p = icon->transform().position();
        eng::Ref<eng::GameObject> ref = icon;
        // The middle point lies one unit left of and above the icon, which bends the path. InCubic
        // makes it start slowly and speed up towards the target.
        eng::DOPath(icon->transform(), {p, {p.x - 1, p.y + 1, p.z}, target}, flight, eng::PathType::CatmullRom)
            .SetEase(eng::Ease::InCubic)
            .SetTarget(icon)
            .OnComplete([ref, sound, crediting] {
                eng::GameObject* g = ref.get();
                if (!g) return;
                // One level coin per icon that arrives.
                if (crediting) GameController::UpdateCoin(1);
                LevelAudio::PlaySound(sound);
                // After landing the icon swells and fades for half a second, and is destroyed only
                // when the swelling ends.
                eng::DOScale(g->transform(), {3, 3, 1}, 0.5f).SetTarget(g).OnComplete([ref] {
                    if (eng::GameObject* d = ref.get()) eng::Destroy(d);
                });
                if (auto* img = g->GetComponent<eng::Image>()) {
                    hud::SetAlpha(img, 1);
                    hud::FadeGraphic(img, 0, 0.5f).SetTarget(g);
                }
            });
    }
}

void HudFlyIns::OnUpdateCoinFlyIngame(int value, OptVec3 objAdsPos, float timeSpawnCoin) {
    // A missing position falls back to this object's own, which goes through the same mapping.
    eng::Vec3 start = HudPosition(objAdsPos.value_or(transform().position()));
    StartRoutine(ICreateCoins(value, start, timeSpawnCoin, true));
}

void HudFlyIns::OnUpdateCoin(int value, OptVec3 objAdsPos) {
    // While this flag is set, further bursts to the avatar are dropped, so repeated events do not
    // stack them.
    if (portraitBurstStarted) return;
    portraitBurstStarted = true;
    eng::Vec3 start = HudPosition(objAdsPos.value_or(transform().position()));
    StartRoutine(ICreateCoins(value, start, 0.3f, false));
}

bool HudFlyIns::FlyHeart(eng::Vec3 itemPos, std::function<void()> arrived) {
    eng::GameObject* heart = ItemTemplate("item-heart");
    if (!heart) return false;
    // The template itself flies, not a copy, so a flight still running on it has to end before it
    // is placed anew.
    eng::Tweens::Kill(heart);
    heart->transform().setPosition(HudPosition(itemPos));
    heart->transform().setLocalScale({0, 0, 1});
    heart->SetActive(true);
    auto* look = heart->GetComponent<eng::Graphic>();
    hud::SetAlpha(look, 1);
    // The avatar's local position can be used directly because the heart is its sibling and shares
    // its parent.
    eng::Vec3 to = m_avatar.get() ? m_avatar->transform().localPosition() : heart->transform().localPosition();
    eng::Ref<eng::GameObject> h = heart;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(heart);
    // Grows for 0.1 seconds, flies for 0.8 and shrinks for 0.5, so arrived runs after 1.4 seconds,
    // even if the heart was destroyed by then.
    seq.Append(eng::DOScale(heart->transform(), {1, 1, 1}, 0.1f));
    seq.Append(eng::DOLocalMove(heart->transform(), to, 0.8f).SetEase(eng::Ease::InCubic));
    seq.Append(eng::DOScale(heart->transform(), {0, 0, 1}, 0.5f));
    if (look) seq.Join(hud::FadeGraphic(look, 0, 0.5f));
    seq.OnComplete([h, arrived] {
        if (eng::GameObject* g = h.get()) g->SetActive(false);
        if (arrived) arrived();
    });
    return true;
}

bool HudFlyIns::FlyRevivalHeart(eng::Vec2 savePoint, std::function<void()> arrived) {
    eng::GameObject* heart = ItemTemplate("item-heart");
    // The avatar is the starting point here, so without it the flight is refused.
    if (!heart || !m_avatar.get()) return false;
    eng::Tweens::Kill(heart);
    heart->transform().setPosition(m_avatar->transform().position());
    heart->transform().setLocalScale({0, 0, 1});
    heart->SetActive(true);
    auto* look = heart->GetComponent<eng::Graphic>();
    // Starts invisible and fades in while it grows, the reverse of FlyHeart. It arrives at full
    // size and is then just switched off.
    hud::SetAlpha(look, 0);
    eng::Vec3 to = HudPosition({savePoint.x, savePoint.y, 0});
    eng::Ref<eng::GameObject> h = heart;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(heart);
    seq.Append(eng::DOScale(heart->transform(), {1, 1, 1}, 0.5f));
    if (look) seq.Join(hud::FadeGraphic(look, 1, 0.5f));
    // The save point has no HUD object to share a parent with, so this move uses world coordinates
    // instead of local ones.
    seq.Append(eng::DOMove(heart->transform(), to, 0.8f).SetEase(eng::Ease::InCubic));
    seq.OnComplete([h, arrived] {
        if (eng::GameObject* g = h.get()) g->SetActive(false);
        if (arrived) arrived();
    });
    return true;
}

// A copy of `tpl` under `parent`, shown at the HUD position of `world`.
static eng::GameObject* FlyingCopy(eng::GameObject* tpl, eng::Transform* parent, eng::Vec3 hudPos) {
    // hudPos must already be a HUD point; callers run HudPosition themselves and nothing is
    // converted here.
    eng::GameObject* copy = eng::Templates::Clone(tpl, {.parent = parent});
    if (!copy) return nullptr;
    copy->SetActive(true);
    copy->transform().setPosition(hudPos);
    return copy;
}

bool HudFlyIns::FlyStar(int slot, eng::Vec3 startPos, int direction, eng::Color earned, std::function<void()> arrived) {
    eng::GameObject* point = m_pointObject.get();
    eng::Transform* tpl = point ? point->transform().Find("point-temp") : nullptr;
    eng::Transform* parent = point ? point->transform().Find("point-temp-parent") : nullptr;
    eng::Transform* points = point ? point->transform().Find("points") : nullptr;
    // Refuses before anything is created. With 3 children under "points" the valid slots are 0 to
    // 2.
    if (!tpl || !parent || !points || slot < 0 || slot >= points->childCount()) return false;
    eng::GameObject* star = FlyingCopy(&tpl->gameObject(), parent, HudPosition(startPos));
    if (!star) return false;
    hud::SetTint(star, earned);
    star->transform().setLocalScale({2, 2, 1});
    eng::Vec3 start = star->transform().localPosition();
    // The slot's place in the copy's parent.
    eng::Vec3 target = parent->InverseTransformPoint(points->GetChild(slot)->position());
    eng::Ref<eng::GameObject> ref = star;
    // Shrinks from double to normal size over the same 0.8 seconds as the path, so the star
    // reaches its slot at the right size.
    eng::DOScale(star->transform(), {1, 1, 1}, 0.8f).SetTarget(star);
    // The middle point is 100 units up and 100 to the side given by direction. From (0, 0) with
    // direction -1 the star passes through (-100, 100).
    eng::DOLocalPath(star->transform(), {start, start + eng::Vec3{100.0f * direction, 100, 0}, target}, 0.8f, eng::PathType::CatmullRom)
        .SetEase(eng::Ease::InCubic)
        .SetTarget(star)
        .OnComplete([ref, arrived] {
            if (eng::GameObject* g = ref.get()) eng::Destroy(g);
            if (arrived) arrived();
        });
    return true;
}

bool HudFlyIns::FlyToken(eng::Vec3 itemPos, std::function<void()> arrived) {
    eng::GameObject* tpl = ItemTemplate("item-token");
    eng::GameObject* area = m_safeArea.get();
    if (!tpl || !area) return false;
    // Brings the counter into view over one second, while the token is still on its way for 1.1.
    FadeAdsTokenDisplay(1, 1, 0);
    eng::GameObject* token = FlyingCopy(tpl, &area->transform(), HudPosition(itemPos));
    if (!token) return false;
    token->transform().setLocalScale({0, 0, 1});
    auto* look = token->GetComponent<eng::Graphic>();
    hud::SetAlpha(look, 1);
    eng::Transform* counter = area->transform().Find("ads-token");
    // Token and counter are both children of the safe area, so the local position fits. Without a
    // counter the token grows and fades where it is.
    eng::Vec3 to = counter ? counter->localPosition() : token->transform().localPosition();
    eng::Ref<eng::GameObject> ref = token;
    eng::Ref<HudFlyIns> self = this;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(token);
    seq.Append(eng::DOScale(token->transform(), {1, 1, 1}, 0.1f));
    seq.Append(eng::DOLocalMove(token->transform(), to, 1.0f).SetEase(eng::Ease::InCubic));
    seq.Append(eng::DOScale(token->transform(), {0, 0, 1}, 0.5f));
    if (look) seq.Join(hud::FadeGraphic(look, 0, 0.5f));
    seq.OnComplete([ref, self, arrived] {
        // Runs before the counter's fade-out is set up. That fade waits 2 seconds, so a changed
        // amount stays readable for a while.
        if (arrived) arrived();
        if (eng::GameObject* g = ref.get()) eng::Destroy(g);
        if (HudFlyIns* s2 = self.get()) s2->FadeAdsTokenDisplay(0, 1, 2);
    });
    return true;
}

void HudFlyIns::FadeAdsTokenDisplay(float alpha, float duration, float delayTime) {
    eng::GameObject* text = m_adsTokenText.get();
    if (!text) return;
    eng::Transform* panel = text->transform().parent();
    eng::Transform* icon = panel ? panel->Find("token-icon") : nullptr;
    // Panel, icon and text are separate graphics and are faded one by one; a missing one is
    // skipped.
    for (eng::GameObject* go : {panel ? &panel->gameObject() : nullptr, icon ? &icon->gameObject() : nullptr, text}) {
        auto* g = go ? go->GetComponent<eng::Graphic>() : nullptr;
        if (!g) continue;
        // A fade from an earlier token may still be waiting out its delay and would hide the
        // counter while a new token is flying.
        eng::Tweens::Kill(g);
        hud::FadeGraphic(g, alpha, duration).SetDelay(delayTime);
    }
}

void HudFlyIns::FadeKeys(float alpha, float delay) {
    // Cancels a hide that is still pending, so a key collected within the 5 second delay keeps the
    // group visible.
    keysFade_.Kill();
    eng::GameObject* keys = m_objectTreasureKeys.get();
    auto* group = keys ? keys->GetComponent<eng::CanvasGroup>() : nullptr;
    if (!group) return;
    eng::Ref<eng::CanvasGroup> g = group;
    // The tween asks the group for its current alpha, so a half-faded group continues from there:
    // from 0.4 up to 1, not from 0.
    keysFade_ = eng::Tweens::To([g] { return g.get() ? g->alpha() : 0.0f; },
                                [g](float a) {
                                    if (g.get()) g->setAlpha(a);
                                },
                                alpha, 0.5f);
    keysFade_.SetDelay(delay).SetTarget(keys);
}

bool HudFlyIns::FlyKey(int slot, eng::Vec3 startPos, int direction, std::function<void()> arrived) {
    eng::GameObject* group = m_objectTreasureKeys.get();
    eng::Transform* slots = group ? group->transform().Find("keys") : nullptr;
    eng::Transform* tempT = group ? group->transform().Find("key-temp") : nullptr;
    if (!slots || !tempT || slot < 0 || slot >= slots->childCount()) return false;
    // Comes after the checks, so a refused flight does not bring up the key group.
    FadeKeys(1, 0);
    eng::Transform* last = slots->GetChild(slot);
    eng::GameObject* key = &tempT->gameObject();
    // The single "key-temp" object is reused for each key, so its previous flight is ended first.
    eng::Tweens::Kill(key);
    key->transform().setPosition(HudPosition(startPos));
    eng::Vec3 start = key->transform().localPosition();
    // Slot and flying key have different parents, so the slot's world position is converted into
    // the key's parent space before the local path uses it.
    eng::Vec3 end = key->transform().parent() ? key->transform().parent()->InverseTransformPoint(last->position()) : last->position();
    key->SetActive(true);
    key->transform().setLocalScale({0, 0, 1});
    auto* look = key->GetComponent<eng::Graphic>();
    hud::SetAlpha(look, 1);
    eng::Ref<eng::GameObject> ref = key;
    eng::Ref<HudFlyIns> self = this;
    auto seq = eng::Tweens::NewSequence();
    seq.SetTarget(key);
    seq.Append(eng::DOScale(key->transform(), {1, 1, 1}, 0.1f));
    seq.Append(eng::DOLocalPath(key->transform(), {start, start + eng::Vec3{100.0f * direction, 100, 0}, end}, 0.8f, eng::PathType::CatmullRom)
                   .SetEase(eng::Ease::InCubic));
    // Placed before the closing effect, so arrived runs on landing after 0.9 seconds and not at
    // the end after 1.4. The key then swells to double size and fades out over the slot.
    seq.AppendCallback([arrived] {
        if (arrived) arrived();
    });
    seq.Append(eng::DOScale(key->transform(), {2, 2, 1}, 0.5f));
    if (look) seq.Join(hud::FadeGraphic(look, 0, 0.5f));
    seq.OnComplete([ref, self] {
        if (eng::GameObject* g = ref.get()) g->SetActive(false);
        // The key group stays up for 5 more seconds before it fades; another key in that time
        // calls FadeKeys(1, 0) and replaces this fade.
        if (HudFlyIns* s2 = self.get()) s2->FadeKeys(0, 5);
    });
    return true;
}

ENGINE_REGISTER(HudFlyIns)
} // namespace game
