/*
 * Makes platforms of one colour solid or passable as a group. In a fixed step a checking platform
 * casts a line over its top with DetectsBall; a change goes through UpdateState and then out on a
 * static event, which OnTrigger applies to the others of that colour. The platform that noticed
 * the ball goes on checking while the others pause, so it decides when the group opens again. A
 * trigger key separately sends the platform along its path.
 */
#include "twoball/ObjectPlatformRedBlue.h"

#include "core/SoundManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectPlatformRedBlue::DeclareFields(eng::FieldSet<ObjectPlatformRedBlue>& f) {
    ENGINE_FIELDS(f, m_key, m_type, m_collider, m_offset, m_layerMask, m_sprites, m_spriteRenderer, m_spriteSize,
        m_audioAppear, m_audioDisappear);
}

void ObjectPlatformRedBlue::Awake() {
    m_movingPlatform = GetComponent<PathPlatform>();
    m_subs.Add(platformRedBlueActiveEvent, this, &ObjectPlatformRedBlue::OnTrigger);
    m_subs.Add(GameController::triggerEvent, this, &ObjectPlatformRedBlue::OnKeyTrigger);
}

void ObjectPlatformRedBlue::OnDestroy() {
    // The events outlive this platform, so its handlers must come off before it goes.
    m_subs.Clear();
    m_sequence.Kill();
}

eng::Bounds ObjectPlatformRedBlue::ColliderBounds() const {
    // Measured from the box itself: a switched-off collider keeps its place and size.
    const eng::BoxCollider2D* box = m_collider.get();
    if (!box) return {transform().position().xy(), {}};
    const eng::Transform& t = box->transform();
    const eng::Vec3 scale = t.lossyScale();
    const eng::Vec2 size = box->size.get();
    const eng::Vec2 offset = box->offset.get();
    const eng::Vec3 centre = t.TransformPoint({offset.x, offset.y, 0});
    // Half sizes, kept positive when the scale is mirrored: a width of 4 at scale -0.5 gives 1.
    return {centre.xy(), {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2}};
}

void ObjectPlatformRedBlue::Start() {
    const TwoBalls balls = TwoBalls::Find();
    if (PlayerViewRedBlue* red = balls.red.get()) m_playerRed = &red->transform();
    if (PlayerViewRedBlue* blue = balls.blue.get()) m_playerBlue = &blue->transform();
    const eng::Bounds b = ColliderBounds();
    const float edge = m_collider.get() ? m_collider->edgeRadius.get() : 0.0f;
    // The y part reaches from the box centre up to the detection line: half height 0.5, edge
    // radius 0.1 and offset 0.2 put it 0.8 above.
    m_colliderBoundsSize = {b.extents.x, b.extents.y + edge + m_offset};
    m_topLeft = {b.center.x - b.extents.x, b.center.y + m_colliderBoundsSize.y, 0};
    m_topRight = {b.center.x + b.extents.x, b.center.y + m_colliderBoundsSize.y, 0};
    UpdateState();
}

bool ObjectPlatformRedBlue::DetectsBall() {
    // Bounds are taken anew because the platform may have moved; the half sizes from Start are
    // reused.
    const eng::Bounds b = ColliderBounds();
    m_topLeft = {b.center.x - m_colliderBoundsSize.x, b.center.y + m_colliderBoundsSize.y, 0};
    m_topRight = {b.center.x + m_colliderBoundsSize.x, b.center.y + m_colliderBoundsSize.y, 0};
    for (const eng::RaycastHit2D& hit : eng::Physics2D::LinecastAll(m_topLeft.xy(), m_topRight.xy(), m_layerMask)) {
        eng::Collider2D* c = hit.collider.get();
        auto* ball = c ? c->gameObject().GetComponent<PlayerViewRedBlue>() : nullptr;
        if (!ball || ball->playerType != m_type) continue;
        const eng::Rigidbody2D* rb = ball->GetComponent<eng::Rigidbody2D>();
        // A ball flying up through the line at speed 3 is not settled; one resting above it at
        // speed 0 is.
        const bool settled = rb && rb->velocity().y < 0.5f &&
                             ball->transform().position().y > transform().position().y + m_colliderBoundsSize.y;
        const eng::Transform* up = ball->transform().parent();
        // A ball parented under the platform counts even when it rises faster than 0.5, so a
        // climbing platform does not lose its rider.
        const bool carried = up && up->IsChildOf(&transform());
        return settled || carried;
    }
    return false;
}

bool ObjectPlatformRedBlue::HoldsBall() const {
    const eng::Bounds b = ColliderBounds();
    for (const eng::Ref<eng::Transform>& ref : {m_playerRed, m_playerBlue}) {
        const eng::Transform* ball = ref.get();
        if (!ball) continue;
        const auto* circle = ball->gameObject().GetComponent<eng::CircleCollider2D>();
        const float radius = circle ? circle->radius.get() * std::fabs(ball->lossyScale().x) : 0.5f;
        const eng::Vec2 p = ball->position().xy();
        // Clamping gives the point of the box closest to the ball. With a box from -2 to 2 across
        // and a ball of radius 0.5 at x 2.3, level with the box, the gap is 0.3, and 0.09 < 0.25
        // means overlap.
        const eng::Vec2 nearest{std::clamp(p.x, b.min().x, b.max().x), std::clamp(p.y, b.min().y, b.max().y)};
        const eng::Vec2 d = p - nearest;
        // A ball whose middle is above the top is only pushed up onto it.
        if (p.y < b.max().y && d.x * d.x + d.y * d.y < radius * radius) return true;
    }
    return false;
}

void ObjectPlatformRedBlue::FixedUpdate() {
    if (!m_canCheckPlayer) return;
    bool solid = DetectsBall();
    if (solid == m_actived) return;
    if (solid)
        for (ObjectPlatformRedBlue* p : eng::Scene::FindObjectsOfType<ObjectPlatformRedBlue>())
            if (p->m_type == m_type && p->HoldsBall()) return;  // waits until the ball is out
    m_actived = solid;
    UpdateState();
    // Raised after m_actived is set, so this platform's own OnTrigger sees no change and returns;
    // otherwise it would switch off its own checking.
    platformRedBlueActiveEvent.Raise(m_type, m_actived);
}

void ObjectPlatformRedBlue::OnTrigger(PlayerType playerType, bool toActive) {
    if (playerType != m_type || toActive == m_actived) return;
    // A follower usually has no ball of its own to see; if it kept checking, its next step would
    // turn the group passable again.
    m_canCheckPlayer = !toActive;
    m_actived = toActive;
    UpdateState();
}

void ObjectPlatformRedBlue::OnKeyTrigger(std::string key, bool state, eng::GameObject*) {
    // This class does not clear m_moving, so once the platform is set off, further keys do
    // nothing.
    if (key != m_key || m_moving || !state) return;
    m_moving = true;
    gameObject().SendMessage("MoveForward", {}, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectPlatformRedBlue::UpdateState() {
    if (!m_playerRed.get() || !m_playerBlue.get()) return;
    for (std::size_t i = 0; i < m_sprites.size(); ++i)
        if (eng::GameObject* look = m_sprites[i].get()) look->SetActive((i == 0) == m_actived);
    eng::ShapeRenderer* sprite = m_spriteRenderer.get();
    // The look keeps its colour: passable is only fainter.
    if (sprite) sprite->setAlpha(m_actived ? 1.0f : 0.7f);
    if (eng::BoxCollider2D* box = m_collider.get()) box->setEnabled(m_actived);
    const eng::Vec2 at = transform().position().xy();
    if (!m_actived) {
        SoundManager::PlaySound3D(m_audioDisappear.clip, 10, false, at);
        return;
    }
    // A swell still running must stop before a new one drives the same size; the new one begins at
    // the current size, so there is no jump.
    m_sequence.Kill();
    if (sprite) {
        eng::Ref<eng::ShapeRenderer> ref = sprite;
        const eng::Vec2 from = sprite->m_size, big = m_spriteSize + eng::Vec2{0.2f, 0.2f}, normal = m_spriteSize;
        // Swells for a tenth of a second and settles back.
        m_sequence = eng::Tweens::Float(0, 2, 0.2f, [ref, from, big, normal](float u) {
                         eng::ShapeRenderer* s = ref.get();
                         if (!s) return;
                         s->m_size = u < 1 ? from + (big - from) * u : big + (normal - big) * (u - 1);
                     }).SetEase(eng::Ease::Linear).SetTarget(this);
    }
    SoundManager::PlaySound3D(m_audioAppear.clip, 10, false, at);
}

void ObjectPlatformRedBlue::UpdateSize() {
    if (eng::BoxCollider2D* box = m_collider.get()) box->size = m_spriteSize - eng::Vec2{0.2f, 0.2f};
    if (eng::ShapeRenderer* sprite = m_spriteRenderer.get()) sprite->m_size = m_spriteSize;
}

ENGINE_REGISTER(ObjectPlatformRedBlue)
} // namespace game
