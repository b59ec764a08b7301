#pragma once
// A plain Box2D copy of the engine's physics world, and the tally that shows both sides did the
// same work: a ratio against the copy means something only while their contacts match.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace benchrun {

// Which copied fixtures may touch: the engine's layer matrix and the pairs it was told to ignore,
// answered as a plain contact filter, so the copy makes the contacts the engine makes and no more.
struct CopyFilter final : b2ContactFilter {
    struct Entry {
        int layer;
        const eng::Collider2D* collider;
    };
    std::uint32_t masks[32];
    std::set<eng::physics_detail::ColliderKey> ignored;
    std::deque<Entry> entries;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* x = reinterpret_cast<const Entry*>(a->GetUserData().pointer);
        auto* y = reinterpret_cast<const Entry*>(b->GetUserData().pointer);
        if (!x || !y) return true;
        if (!((masks[x->layer] >> y->layer) & 1u)) return false;
        return ignored.empty() || !ignored.count(eng::physics_detail::KeyOf(x->collider, y->collider));
    }
};

struct CopiedWorld final : b2World {
    CopyFilter filter;
    explicit CopiedWorld(b2Vec2 gravity) : b2World(gravity) { SetContactFilter(&filter); }
};

// A copy of the engine's simulation on a world of its own: no listeners and nothing but the
// bodies, their fixtures and the filter of who touches whom. Colliders still waiting to be made
// are made first (the frame before may have had no physics step), or the copy would step their
// bodies without shapes. Box2D keeps its bodies and fixtures newest first: they are made here
// oldest first, as the engine made them, so that the copy's lists, broadphase and solver run in
// the engine's order and the two simulations stay one.
inline std::unique_ptr<CopiedWorld> CopyWorld(const b2World& from, int& bodies, int& fixtures) {
    eng::Physics2D::SyncTransforms();
    auto to = std::make_unique<CopiedWorld>(from.GetGravity());
    const auto& engineContacts = eng::physics_detail::World::Get().contacts;
    for (int l = 0; l < 32; ++l) to->filter.masks[l] = engineContacts.layerMasks[l];
    to->filter.ignored = engineContacts.ignored;
    to->SetAllowSleeping(from.GetAllowSleeping());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    bodies = fixtures = 0;
    std::vector<const b2Body*> order;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) order.push_back(b);
    std::vector<const b2Fixture*> shapes;
    std::vector<b2Body*> sleepers;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const b2Body* b = *it;
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        // Made awake, put to sleep below once its contacts were evaluated.
        d.awake = true;
        b2Body* c = to->CreateBody(&d);
        if (!b->IsAwake()) sleepers.push_back(c);
        shapes.clear();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) shapes.push_back(f);
        for (auto fit = shapes.rbegin(); fit != shapes.rend(); ++fit) {
            const b2Fixture* f = *fit;
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // copied by CreateFixture
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            if (auto* col = eng::physics_detail::ColliderOf(const_cast<b2Fixture*>(f))) {
                int layer = col->gameObject().layer();
                to->filter.entries.push_back({layer >= 0 && layer < 32 ? layer : 0, col});
                fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&to->filter.entries.back());
            }
            c->CreateFixture(&fd);
            ++fixtures;
        }
        if (d.type == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            c->SetMassData(&md);
        }
        ++bodies;
    }
    // The engine's sleeping bodies made their contacts while awake, and a contact keeps whether
    // it touched while its bodies sleep; made asleep, the copy's would start untouched and never
    // be evaluated. A step of no time makes and evaluates every contact with every body awake,
    // moving nothing, and the sleepers then sleep as in the engine. It makes every contact the
    // broadphase finds, so the copy is made right after an engine step, when the engine has
    // made its contacts too.
    to->Step(0.0f, eng::Physics2D::velocityIterations(), eng::Physics2D::positionIterations());
    for (b2Body* c : sleepers) c->SetAwake(false);
    return to;
}

// What a world held, summed over the moments it was counted at: every contact the broadphase
// made, those whose shapes touched, and the bodies awake (both sides must sleep alike).
struct ContactTally {
    long long contacts = 0, touching = 0, awake = 0;
    void Count(const b2World& w) {
        contacts += w.GetContactCount();
        for (const b2Contact* k = w.GetContactList(); k; k = k->GetNext())
            if (k->IsTouching()) ++touching;
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            if (b->IsAwake() && b->GetType() != b2_staticBody) ++awake;
    }
    bool operator==(const ContactTally&) const = default;
};

// One round's times of the game and of its copy count only when both worlds were counted alike:
// a copy doing other work than the game measures nothing. Otherwise both times are cleared (no
// figure from this round) and false returned.
inline bool KeepIfAlike(const ContactTally& game, const ContactTally& copy, double& gameUs, double& copyUs) {
    if (game == copy) return true;
    gameUs = copyUs = 0;
    return false;
}

} // namespace benchrun
