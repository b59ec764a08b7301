/*
 * Keeps resting bodies parented to a moving platform by two routes: PlatformCatcher casts a line
 * just above its collider, and STPlatformCatcher reads its body's contacts. Both work in each
 * fixed step by clearing the marks, marking or adding the bodies found at rest, then dropping the
 * unmarked ones. The map m_objects holds each caught body with the parent it had before, so that
 * parent must be read before the body is moved.
 */
#include "level/PlatformCatcher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"

#include <vector>

namespace game {

void PlatformCatcher::Reparent(eng::Rigidbody2D& rb, eng::Transform* parent) {
    eng::GameObject& go = rb.gameObject();
    // A body tagged Player without a PlayerMovement is left where it is.
    if (go.CompareTag("Player")) {
        if (auto* ball = go.GetComponent<PlayerMovement>()) ball->SetParent(parent);
        return;
    }
    go.transform().SetParent(parent, true);
}

void PlatformCatcher::Awake() {
    m_collider = GetComponent<eng::Collider2D>();
    if (!m_rootTransform.get()) m_rootTransform = &transform();
}

void PlatformCatcher::Release(const CatchObject& c) {
    if (auto* rb = c.rigidbody.get(); rb && !rb->destroyed()) Reparent(*rb, c.parent.get());
}

void PlatformCatcher::OnDestroy() {
    // Nothing stays under a platform that goes away on its own; when the whole level goes, the
    // parents go too and nothing is handed back.
    for (auto& [rb, c] : m_objects) {
        eng::Transform* parent = c.parent.get();
        eng::Rigidbody2D* body = c.rigidbody.get();
        if (!body || body->gameObject().destroyMarked() || (parent && parent->gameObject().destroyMarked())) continue;
        Release(c);
    }
    m_objects.clear();
}

void PlatformCatcher::FixedUpdate() {
    auto* col = m_collider.get();
    if (!col) return;
    for (auto& [rb, c] : m_objects) c.marked = false;
    eng::Bounds b = col->bounds();
    eng::Vec2 c = b.center, e = b.extents;
    // A collider centred at height 2 with a half height of 0.5 gives a line at 2.52, just clear of
    // its own top edge.
    const float y = c.y + e.y + kLineRaise;
    const eng::Vec2 from{c.x - e.x, y}, to{c.x + e.x, y};
    const eng::Rigidbody2D* own = GetComponent<eng::Rigidbody2D>();
    // Only bodies are caught: with none near the line (most steps), the cast is not made.
    std::vector<eng::RaycastHit2D> hits;
    if (eng::Physics2D::LineMayHitBodies(from, to, m_layerMask, own)) hits = eng::Physics2D::LinecastAll(from, to, m_layerMask);
    for (const eng::RaycastHit2D& hit : hits) {
        eng::Rigidbody2D* rb = hit.rigidbody.get();
        if (!rb || rb == own) continue;
        // The normal must point within about 25 degrees of straight down: (0, -1) scores 1 and
        // counts as resting, (0.6, -0.8) scores 0.8 and does not.
        const bool resting = eng::Vec2::Dot(hit.normal, {0, -1}) > kRestingDot;
        auto it = m_objects.find(rb);
        if (resting) {
            eng::Transform* parent = rb->transform().parent();
            if (parent && parent != &transform() && parent->gameObject().GetComponent<PlatformCatcher>() && it == m_objects.end())
                continue;  // another catcher holds it
            if (it != m_objects.end()) {
                // Only marked: writing the entry again would record the platform itself as the
                // parent to go back to.
                it->second.marked = true;
                continue;
            }
            m_objects[rb] = CatchObject{rb, parent, true};
            Reparent(*rb, m_rootTransform.get());
        } else if (it != m_objects.end()) {
            // Copied out because erase destroys the entry, and Release still needs its parent.
            CatchObject held = it->second;
            m_objects.erase(it);
            Release(held);
        }
    }
    // Releases wait until the walk over the map is done, so nothing a reparenting sets off can
    // disturb the iterator.
    std::vector<CatchObject> gone;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.marked) {
            ++it;
            continue;
        }
        gone.push_back(it->second);
        it = m_objects.erase(it);
    }
    for (const auto& g : gone) Release(g);
}

// If the ball still rests on the line, the next FixedUpdate catches it again, so the caller has to
// move it away before then.
void PlatformCatcher::RemovePlayer() {
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        eng::Rigidbody2D* rb = it->second.rigidbody.get();
        if (!rb) {
            it = m_objects.erase(it);
            continue;
        }
        if (!rb->gameObject().CompareTag("Player")) {
            ++it;
            continue;
        }
        CatchObject held = it->second;
        it = m_objects.erase(it);
        Release(held);
    }
}

// ---- contact catcher

void STPlatformCatcher::Awake() {
    m_rigidbody = GetComponent<eng::Rigidbody2D>();
    // The mask is handed to the filter here once; changing m_layerMask later does not alter which
    // contacts are read.
    m_contactFilter.NoTriggers().SetLayerMask(m_layerMask);
}

void STPlatformCatcher::FixedUpdate() {
    eng::Rigidbody2D* own = m_rigidbody.get();
    if (!own) return;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        // Dead bodies go first, since the key is an address that a new body could reuse and so be
        // taken for one already held.
        if (!it->second.rigidbody.get()) it = m_objects.erase(it);
        else (it++)->second.marked = false;
    }
    std::vector<eng::ContactPoint2D> contacts;
    own->GetContacts(contacts, m_contactFilter);
    for (const auto& cp : contacts) {
        eng::Rigidbody2D* other = cp.rigidbody.get();
        eng::Collider2D* otherCol = cp.collider.get();
        if (!other || other == own || other->bodyType() == eng::RigidbodyType2D::Static || !otherCol) continue;
        // Normals point towards the asked body: a body resting on top pushes straight down.
        if (!own->IsTouching(otherCol) || eng::Vec2::Dot(cp.normal, {0, -1}) <= PlatformCatcher::kRestingDot) continue;
        const auto id = reinterpret_cast<std::uintptr_t>(other);
        if (auto it = m_objects.find(id); it != m_objects.end()) {
            it->second.marked = true;
            continue;
        }
        // A body already under a contact catcher is left with it, so two catchers do not pull it
        // back and forth.
        if (other->GetComponentInParent<STPlatformCatcher>()) continue;
        m_objects[id] = CatchObject{id, other, other->transform().parent(), true};
        other->transform().SetParent(&transform(), true);
    }
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.marked) {
            ++it;
            continue;
        }
        if (auto* rb = it->second.rigidbody.get()) rb->transform().SetParent(it->second.parent.get(), true);
        it = m_objects.erase(it);
    }
}

ENGINE_REGISTER(PlatformCatcher)
ENGINE_REGISTER(SplineCatcher)
ENGINE_REGISTER(STPlatformCatcher)
} // namespace game
