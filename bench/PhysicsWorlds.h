// The worlds the physics benchmarks step: dynamic circles and boxes over a ground, with or
// without trigger zones, built once straight on Box2D and once through the engine's components.
#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <box2d/box2d.h>

#include <vector>

namespace benchphys {

inline constexpr float kDt = 0.02f;
inline constexpr int kColumns = 50;

// Where body i starts: a grid over the ground, circles and boxes in turn.
inline b2Vec2 Place(int i) { return {(i % kColumns) * 0.7f - kColumns * 0.35f, 1.0f + (i / kColumns) * 0.7f}; }
inline bool IsCircle(int i) { return i % 2 == 0; }
// Trigger zone j of the trigger scene.
inline b2Vec2 ZonePlace(int j) { return {(j % kColumns) * 0.7f - kColumns * 0.35f, 2.0f + (j / kColumns) * 1.4f}; }

// --- raw Box2D ---

// Built in the order the engine makes its calls (bodies when their component wakes, shapes at the
// first sync), so both sides run the very same simulation.
struct Raw {
    b2World world{b2Vec2(0, -9.81f)};
    Raw(int bodies, int zones) {
        std::vector<b2Body*> dyn;
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = Place(i);
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2MassData md{1, {0, 0}, 0};
            b->SetMassData(&md);
            dyn.push_back(b);
        }
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* g = world.CreateBody(&gd);
        b2PolygonShape ground;
        ground.SetAsBox(100, 0.5f);
        b2FixtureDef gf;
        gf.shape = &ground;
        gf.friction = 0.4f;
        g->CreateFixture(&gf);
        for (int j = 0; j < zones; ++j) {
            b2BodyDef zd;
            zd.position = ZonePlace(j);
            b2Body* z = world.CreateBody(&zd);
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.3f);
            b2FixtureDef zf;
            zf.shape = &box;
            zf.isSensor = true;
            zf.friction = 0.4f;
            z->CreateFixture(&zf);
        }
        for (int i = 0; i < bodies; ++i) {
            b2Body* b = dyn[static_cast<std::size_t>(i)];
            b2CircleShape c;
            c.m_radius = 0.25f;
            b2PolygonShape p;
            p.SetAsBox(0.25f, 0.25f);
            b2FixtureDef f;
            f.shape = IsCircle(i) ? static_cast<b2Shape*>(&c) : static_cast<b2Shape*>(&p);
            f.density = 1;
            f.friction = 0.4f;
            b->CreateFixture(&f);
            b->ResetMassData();
            b2MassData md;
            b->GetMassData(&md);
            md.I *= 1.0f / md.mass;
            md.mass = 1;
            b->SetMassData(&md);
        }
    }
};

// --- through the engine ---

inline void BuildEngine(int bodies, int zones) {
    using namespace eng;
    Runtime::Reset();
    auto* g = GameObject::Create("ground");
    g->transform().setPosition({0, -0.5f});
    g->AddComponent<BoxCollider2D>()->size = {200, 1};
    for (int j = 0; j < zones; ++j) {
        auto* z = GameObject::Create("zone");
        b2Vec2 p = ZonePlace(j);
        z->transform().setPosition({p.x, p.y});
        auto* c = z->AddComponent<BoxCollider2D>();
        c->size = {0.6f, 0.6f};
        c->isTrigger = true;
    }
    for (int i = 0; i < bodies; ++i) {
        auto* go = GameObject::Create(IsCircle(i) ? "ball" : "box");
        b2Vec2 p = Place(i);
        go->transform().setPosition({p.x, p.y});
        go->AddComponent<Rigidbody2D>();
        if (IsCircle(i)) go->AddComponent<CircleCollider2D>()->radius = 0.25f;
        else go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    Physics2D::SyncTransforms();
}

} // namespace benchphys
