// World poses are kept between reads: every change above or at a transform must show in the next
// read, and a kept pose must equal the one worked out from scratch.
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <functional>

using namespace eng;

namespace {
class TransformPose : public test::EngineTest {
protected:
    // The pose composed afresh from the local values, as it was before poses were kept.
    static Transform::Affine Fresh(const Transform& t) {
        auto local = [](const Transform& x) {
            float r = x.localRotation() * 3.14159265358979f / 180.0f;
            Transform::Affine m;
            float cs = std::cos(r), sn = std::sin(r);
            Vec3 s = x.localScale();
            m.a = cs * s.x, m.b = sn * s.x, m.c = -sn * s.y, m.d = cs * s.y;
            Vec3 p = x.localPosition();
            m.tx = p.x, m.ty = p.y, m.tz = p.z;
            return m;
        };
        Transform::Affine m = local(t);
        for (const Transform* p = t.parent(); p; p = p->parent()) m = local(*p) * m;
        return m;
    }
    static void ExpectSame(const Transform::Affine& a, const Transform::Affine& b, const char* when) {
        EXPECT_NEAR(a.a, b.a, 1e-5f) << when;
        EXPECT_NEAR(a.b, b.b, 1e-5f) << when;
        EXPECT_NEAR(a.c, b.c, 1e-5f) << when;
        EXPECT_NEAR(a.d, b.d, 1e-5f) << when;
        EXPECT_NEAR(a.tx, b.tx, 1e-4f) << when;
        EXPECT_NEAR(a.ty, b.ty, 1e-4f) << when;
        EXPECT_NEAR(a.tz, b.tz, 1e-4f) << when;
    }
};
} // namespace

TEST_F(TransformPose, EveryChangeAboveOrAtTheTransformShowsInTheNextRead) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", &root->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    auto* other = GameObject::Create("other");
    Transform& r = root->transform();
    Transform& m = mid->transform();
    Transform& l = leaf->transform();
    l.setLocalPosition({1, 2, 0});
    m.setLocalPosition({3, 0, 0});

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"root moves", [&] { r.setLocalPosition({10, -4, 0}); }},
        {"root turns", [&] { r.setLocalRotation(30); }},
        {"root mirrors", [&] { r.setLocalScale({-2, 1, 1}); }},
        {"middle turns", [&] { m.setLocalRotation(-75); }},
        {"leaf moves in the world", [&] { l.setPosition({5, 5, 0}); }},
        {"middle goes under another root", [&] { m.SetParent(&other->transform(), false); }},
        {"the new root moves", [&] { other->transform().setLocalPosition({-7, 1, 0}); }},
        {"leaf becomes a root, keeping its place", [&] { l.SetParent(nullptr, true); }},
    };
    for (const Step& s : steps) {
        (void)l.localToWorld();  // a kept pose from before the change
        s.change();
        ExpectSame(l.localToWorld(), Fresh(l), s.what);
        ExpectSame(m.localToWorld(), Fresh(m), s.what);
        // Read twice: the kept answer is the same.
        Vec3 p1 = l.position(), p2 = l.position();
        EXPECT_EQ(p1.x, p2.x) << s.what;
        EXPECT_EQ(p1.y, p2.y) << s.what;
    }
}

TEST_F(TransformPose, ChildMadeUnderAMovedParentReadsItsPlace) {
    auto* parent = GameObject::Create("parent");
    parent->transform().setLocalPosition({4, 0, 0});
    (void)parent->transform().localToWorld();
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 5, 1e-6f);
    parent->transform().setLocalPosition({-4, 0, 0});
    EXPECT_NEAR(child->transform().position().x, -3, 1e-6f);
}

// Re-setting the placement a transform has is no change (the physics re-checks its colliders
// after every change); a real change still counts.
TEST_F(TransformPose, SettingTheSamePlacementIsNoChange) {
    auto* go = GameObject::Create("go");
    Transform& t = go->transform();
    t.setLocalPosition({1, 2, 0});
    t.setLocalRotation(10);
    t.setLocalScale({2, 2, 1});
    const auto before = Transform::changeCount();
    t.setLocalPosition({1, 2, 0});
    t.setLocalRotation(10);
    t.setLocalScale({2, 2, 1});
    EXPECT_EQ(Transform::changeCount(), before);
    t.setLocalPosition({1, 2.5f, 0});
    EXPECT_GT(Transform::changeCount(), before);
    EXPECT_NEAR(t.position().y, 2.5f, 1e-6f);
}
