/*
 * Casts and draws laser beams, one for each pair of picture and end point, while a single tween
 * turns the emitter. Awake checks the pairs and on failure sets m_refused, which Start, Update and
 * Active test first. Start poses the pictures and fills m_listEff in beam order, so that one index
 * finds the picture, end point and spark of a beam in CastBeam.
 */
#include "objects/ObjectLaser.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "objects/HazardRules.h"

#include <cmath>

namespace game {

namespace {
// Degrees from the positive x axis, counterclockwise: (0, 2) gives 90 and (0, -2) gives -90.
float AngleOf(eng::Vec2 v) { return std::atan2(v.y, v.x) * eng::kRad2Deg; }

void SetLength(eng::ShapeRenderer& line, float length) {
    // The picture starts at its end point and reaches out along its own x.
    line.m_size.Edit([length](eng::Vec2& s) { s.x = length; });
    // A length of 6 puts the centre at x = 3, so the picture covers 0 to 6 instead of -3 to 3.
    line.m_offset.Edit([length](eng::Vec2& o) { o.x = length / 2; });
}
} // namespace

void ObjectLaser::DeclareFields(eng::FieldSet<ObjectLaser>& f) {
    ENGINE_FIELDS(f, m_timeRotate, m_useLimits, m_minAngle, m_maxAngle, m_clockwise, m_lines, m_startPoint, m_endPoints,
        m_layerMask, m_fx, m_lockRotate);
}

const eng::MessageTable* ObjectLaser::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectLaser>({{"Active", &ObjectLaser::Active}});
    return &t;
}

void ObjectLaser::Awake() {
    bool paired = !m_lines.empty() && m_lines.size() == m_endPoints.size() && m_startPoint.get();
    // The loop stops at the first missing reference; the size test before it keeps both indexes in
    // range.
    for (std::size_t i = 0; paired && i < m_lines.size(); ++i) paired = m_lines[i].get() && m_endPoints[i].get();
    if (paired) return;
    eng::Log::Error("laser '{}' refused: {} beam pictures, {} end points{}; every beam needs one of each and a start point",
                    gameObject().name(), m_lines.size(), m_endPoints.size(), m_startPoint.get() ? "" : ", no start point");
    m_refused = true;
    m_actived = false;
    for (auto& line : m_lines)
        if (eng::ShapeRenderer* l = line.get()) SetLength(*l, 0);
    setEnabled(false);
}

void ObjectLaser::Start() {
    if (m_refused) return;
    m_actived = true;
    eng::Vec2 start = m_startPoint->position().xy();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        eng::Transform& end = *m_endPoints[i];
        eng::Transform& line = m_lines[i]->transform();
        line.setRotation(AngleOf(end.position().xy() - start));
        line.setPosition(end.position());
        eng::ParticleSystem* spark = nullptr;
        if (!m_fx.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = &transform();
            if (eng::GameObject* fx = eng::Templates::Instantiate(m_fx.key, opt)) {
                fx->SetActive(true);
                spark = fx->GetComponentInChildren<eng::ParticleSystem>();
                if (spark) spark->Stop(true, true);
            }
        }
        // A missing spark is stored as null, which keeps this list in step with m_lines.
        m_listEff.emplace_back(spark);
    }
    if (m_lockRotate) return;
    if (m_useLimits) {
        // The two limits are world points to aim at, not angles. From a start at (0, 0), limits
        // (1, -1) and (1, 1) sweep from -45 to 45 degrees and back.
        transform().setRotation(AngleOf(m_minAngle - start));
        float to = AngleOf(m_maxAngle - start);
        m_turn = eng::DORotate(transform(), to, m_timeRotate, eng::RotateMode::Fast)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1, eng::LoopType::Yoyo);
    } else {
        // Clockwise is the negative direction: from 30 degrees the target is -330, one full turn
        // in m_timeRotate.
        float to = transform().rotation() + (m_clockwise ? -360.0f : 360.0f);
        m_turn = eng::DORotate(transform(), to, m_timeRotate, eng::RotateMode::FastBeyond360)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1, eng::LoopType::Incremental);
    }
}

void ObjectLaser::Update() {
    if (m_refused || !m_actived) return;
    for (std::size_t i = 0; i < m_lines.size(); ++i) CastBeam(i);
}

void ObjectLaser::CastBeam(std::size_t i) {
    eng::ShapeRenderer* line = m_lines[i].get();
    eng::Transform* end = m_endPoints[i].get();
    eng::Transform* startPoint = m_startPoint.get();
    if (!line || !end || !startPoint) return;
    eng::Vec2 start = startPoint->position().xy();
    eng::Vec2 through = end->position().xy();
    // The direction is taken from the current positions on every call, so the beam follows the end
    // point as the emitter turns.
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(start, (through - start).Normalized(), eng::Physics2D::kInfinity, m_layerMask);
    eng::ParticleSystem* spark = Spark(i);
    if (!hit) {
        SetLength(*line, kNoHitLength);
        if (spark && spark->isPlaying()) spark->Stop();
        return;
    }
    // Measured from the end point, where the picture begins, although the ray itself begins at the
    // start point.
    SetLength(*line, eng::Vec2::Distance(through, hit.point));
    if (eng::Collider2D* c = hit.collider.get()) {
        if (hazard::IsBall(*c)) hazard::KillBall();
        else hazard::HitWeakPoint(*c);
    }
    if (spark) {
        if (!spark->isPlaying()) spark->Play();
        spark->transform().setPosition({hit.point.x, hit.point.y, 0});
    }
}

// Switching on sets just the flag, and the next Update draws the beams. Switching off must clear
// them here because Update then returns early. The turn goes on while the beams are off.
void ObjectLaser::Active(bool on) {
    if (m_refused) return;
    m_actived = on;
    if (on) return;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (eng::ShapeRenderer* l = m_lines[i].get()) SetLength(*l, 0);
        if (eng::ParticleSystem* spark = Spark(i); spark && spark->isPlaying()) spark->Stop();
    }
}

ENGINE_REGISTER(ObjectLaser)
} // namespace game
