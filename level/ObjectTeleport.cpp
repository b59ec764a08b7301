/*
 * An object entering a portal's trigger is announced on one static event that every started portal
 * hears in OnArrive. The first to accept it moves it, grows it with a tween and turns its
 * velocity. Two lists per portal keep objects from bouncing back: m_growingObj covers the growth,
 * m_ignoreObj the time until the object is clear. When the tween completes, Grown settles both
 * lists and the sender's ignore list.
 */
#include "level/ObjectTeleport.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerView.h"

#include <algorithm>
#include <cmath>

#include <cstring>

namespace game {

namespace {
bool Has(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; });
}
void RemoveOne(std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* go) {
    auto it = std::find_if(list.begin(), list.end(), [go](const eng::Ref<eng::GameObject>& r) { return r.get() == go; });
    if (it != list.end()) list.erase(it);
}
// Compares bounding boxes, not exact shapes. A missing object, collider or zone counts as no
// overlap, so without m_safeZone an object is freed as soon as its growth ends.
bool Overlaps(const eng::GameObject* go, const eng::BoxCollider2D* zone) {
    const auto* c = go ? go->GetComponent<eng::Collider2D>() : nullptr;
    return c && zone && c->bounds().Intersects(zone->bounds());
}
// What a portal sends: the ball, pushable boxes (with a body) and pushed monsters. The rolling
// monster's class lives with the monsters, so it is known here by its type name.
bool Sendable(const eng::GameObject& go) {
    // The tag alone is not enough: a tagged object without a PlayerView is not sent.
    if (go.CompareTag("Player")) return go.GetComponent<PlayerView>() != nullptr;
    if (go.CompareTag("object-box")) return go.GetComponent<eng::Rigidbody2D>() != nullptr;
    if (go.CompareTag("monster-move-ground")) {
        for (eng::Component* c : go.GetComponents<eng::Component>())
            if (c && std::strcmp(c->TypeName(), "ObjectMonsterFollow") == 0) return true;
    }
    return false;
}
} // namespace

void ObjectTeleport::DeclareFields(eng::FieldSet<ObjectTeleport>& f) {
    ENGINE_FIELDS(f, m_privateKey, m_publicKey, m_showPoint, m_startShowPoint, m_safeZone);
}

void ObjectTeleport::Start() { m_subs.Add(m_trigger, this, &ObjectTeleport::OnArrive); }

void ObjectTeleport::OnDestroy() {
    m_subs.Clear();
    for (auto& t : m_growth) t.Kill();
}

bool ObjectTeleport::Ignores(const eng::GameObject* go) const { return Has(m_ignoreObj, go); }
bool ObjectTeleport::Growing(const eng::GameObject* go) const { return Has(m_growingObj, go); }
void ObjectTeleport::RemoveIgnore(eng::GameObject* go) { RemoveOne(m_ignoreObj, go); }

// With the start marker at (2, 0) and the exit at (5, 4), the difference (3, 4) gives (0.6, 0.8).
// A missing marker gives zero, which leaves the arrival without speed.
eng::Vec2 ObjectTeleport::ExitDirection() const {
    const eng::Transform *from = m_startShowPoint.get(), *to = m_showPoint.get();
    if (!from || !to) return {};
    return eng::Vec2{to->position().x - from->position().x, to->position().y - from->position().y}.Normalized();
}

void ObjectTeleport::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed()) return;
    eng::GameObject& go = other.gameObject();
    if (Ignores(&go) || Growing(&go) || !Sendable(go)) return;
    // Listed before the raise, so further trigger entries while the object is still here announce
    // nothing.
    m_ignoreObj.emplace_back(&go);
    const auto* rb = go.GetComponent<eng::Rigidbody2D>();
    s_taken = nullptr;
    m_trigger.Raise(m_publicKey, this, &go, rb ? rb->velocity() : eng::Vec2{});
}

void ObjectTeleport::OnArrive(std::string key, ObjectTeleport* sender, eng::GameObject* go, eng::Vec2 velocity) {
    if (!go || sender == this || key != m_privateKey || Growing(go) || Ignores(go) || s_taken) return;
    s_taken = this;
    // Marked before the move, because placing the object at the exit can make it enter this
    // portal's own trigger.
    m_growingObj.emplace_back(go);
    const eng::Vec2 d = ExitDirection();
    eng::Transform& t = go->transform();
    const eng::Vec3 scale = t.localScale();
    if (eng::Transform* show = m_showPoint.get()) t.setPosition(show->position());
    t.setLocalScale({0, 0, 0});
    // Remembers the offset already applied, so each update adds only the change: when the wanted
    // offset grows from 0.2 to 0.3, x moves by 0.1.
    auto shift = std::make_shared<float>(0.0f);
    eng::Ref<eng::GameObject> ref = go;
    eng::Ref<ObjectTeleport> from = sender;
    m_growth.push_back(eng::DOScale(t, scale, kGrowTime)
                           .OnUpdate([ref, d, shift] {
                               // Pushed out of the exit by half its width as it grows.
                               eng::GameObject* g = ref.get();
                               const auto* c = g ? g->GetComponent<eng::Collider2D>() : nullptr;
                               if (!c) return;
                               const float want = c->bounds().extents.x * d.x;
                               eng::Vec3 p = g->transform().position();
                               p.x += want - *shift;
                               *shift = want;
                               g->transform().setPosition(p);
                           })
                           .OnComplete([this, ref, from] { Grown(ref, from); }));
    if (auto* rb = go->GetComponent<eng::Rigidbody2D>()) {
        // Only the length of the old velocity survives: (0, -5) has speed 5 and leaves as (3, 4)
        // along (0.6, 0.8).
        const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        rb->setVelocity({speed * d.x, speed * d.y});
    }
}

void ObjectTeleport::Grown(eng::Ref<eng::GameObject> ref, eng::Ref<ObjectTeleport> sender) {
    eng::GameObject* go = ref.get();
    std::erase_if(m_growth, [](const eng::Tween& t) { return !t.IsActive(); });
    if (!go) return;
    // An object still in the arrival zone stays ignored until ObjectTeleportChild reports that it
    // left; one already outside may be sent again at once.
    if (Overlaps(go, m_safeZone.get())) {
        if (!Ignores(go)) m_ignoreObj.emplace_back(go);
    } else {
        RemoveIgnore(go);
    }
    ObjectTeleport* s = sender.get();
    // The sender is held by reference and may be gone by now.
    if (s && !Overlaps(go, s->m_safeZone.get())) s->RemoveIgnore(go);
    RemoveOne(m_growingObj, go);
}

void ObjectTeleportChild::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed()) return;
    if (ObjectTeleport* portal = m_teleport.get()) portal->RemoveIgnore(&other.gameObject());
}

ENGINE_REGISTER(ObjectTeleport)
ENGINE_REGISTER(ObjectTeleportChild)
} // namespace game
