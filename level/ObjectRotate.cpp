/*
 * Turns platforms by tween, rolls a rock's picture with its body, sizes seesaws from one length
 * and carries the ball along a slide. The rotator measures its limits in Awake and builds its
 * tween on the first Play; later calls resume, pause, reverse or rebuild it. The rock works out
 * its ground and falling flags in Update, and its collision handler reads them. The slide builds
 * its route in Start, and a touch then changes the ball's speed or starts a ride.
 */
#include "level/ObjectRotate.h"

#include "core/SoundManager.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

namespace {
// Degrees from -180 to 180, with 0 along +x and counter-clockwise positive: (0, 0) to (0, 2) gives
// 90.
float DirectionAngle(eng::Vec2 from, eng::Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * eng::kRad2Deg; }
} // namespace

// ---- rotator

const eng::MessageTable* ObjectRotate::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectRotate>({{"Play", &ObjectRotate::Play}, {"Stop", &ObjectRotate::Stop}});
    return &t;
}

void ObjectRotate::Awake() {
    m_subs.Add(GameController::triggerEvent, this, &ObjectRotate::OnTrigger);
    m_state = false;
    m_rig = GetComponent<eng::Rigidbody2D>();
    eng::Vec2 at = transform().position().xy();
    m_minAngleValue = DirectionAngle(at, m_minAngle);
    m_maxAngleValue = DirectionAngle(at, m_maxAngle);
    if (m_useLimits) Apply(m_minAngleValue);
}

void ObjectRotate::Start() {
    if (!m_key.empty()) return;
    m_state = true;
    Play();
}

void ObjectRotate::OnDestroy() {
    m_subs.Clear();
    // The tween's callbacks capture this, so it must not outlive the component.
    m_tweener.Kill();
    eng::DOKill(transform());
}

void ObjectRotate::Apply(float degrees) {
    applied_ = degrees;
    if (auto* rb = m_rig.get()) rb->MoveRotation(degrees);
    else transform().setRotation(degrees);
}

void ObjectRotate::Play() {
    // The tween is built once. Later calls only undo the zero time scale set by Stop, so the turn
    // goes on from where it paused.
    if (turnBuilt_) {
        m_tweener.SetTimeScale(1);
        return;
    }
    turnBuilt_ = true;
    float first = 0, second = 0;
    offset_ = 0;
    if (m_useLimits) {
        if (m_minAngleValue < 0) m_minAngleValue += 360;
        if (m_maxAngleValue < 0) m_maxAngleValue += 360;
        first = m_minAngleValue;
        second = m_maxAngleValue;
        const float a = 360 - first;
        // Lets the value cross 0 in the chosen sense.
        if (m_clockwise && first < second) {
            // From 30 clockwise to 300: the offset is 330 and the tween runs from 360 down to 270.
            // Less the offset, that is 30 down to -60, the same direction as 300.
            offset_ = a;
            first = 360;
            second = second + a - 360;
        } else if (!m_clockwise && first > second) {
            // From 300 counter-clockwise to 30: the offset is 60 and the tween runs 0 to 90,
            // applied as -60 to 30.
            offset_ = a;
            first = 0;
            second = second + a;
        }
    } else {
        first = m_rig.get() ? 0.0f : transform().rotation();
        second = m_clockwise ? -360.0f : 360.0f;
    }
    m_tweener = eng::Tweens::Float(first, second, m_timeRotate, [this](float v) { Apply(v - offset_); })
                    .SetEase(eng::Ease::Linear)
                    .SetTarget(this)
                    .OnStart([this] { m_tweenerKilled = false; })
                    .OnKill([this] { m_tweenerKilled = true; });
    if (m_loop) m_tweener.SetLoops(-1, m_loopType);
}

void ObjectRotate::Stop() { m_tweener.SetTimeScale(0); }

// A matching key flips m_state. Until the turn is built, or without m_canInvert, it alternates
// Play and Stop; a built invertible turn changes direction instead.
void ObjectRotate::OnTrigger(std::string key, bool, eng::GameObject*) {
    if (key != m_key) return;
    const bool was = m_state;
    m_state = !m_state;
    if (m_canInvert && turnBuilt_) {
        // A killed tween cannot be reversed, so the turn is built anew: 30 to 90 counter-clockwise
        // becomes 90 to 30 clockwise. turnBuilt_ is cleared first, or Play would only resume.
        if (m_useLimits && m_tweenerKilled) {
            turnBuilt_ = false;
            m_tweener.Kill();
            m_clockwise = !m_clockwise;
            std::swap(m_minAngleValue, m_maxAngleValue);
            Play();
        } else if (m_tweener.IsBackwards()) {
            m_tweener.PlayForward();
        } else {
            m_tweener.PlayBackwards();
        }
        return;
    }
    if (!was) Play();
    else Stop();
}

// ---- rock

void ObjectRock::Update() {
    auto* rb = m_rigidbody.get();
    if (!rb) return;
    const eng::Vec2 v = rb->velocity();
    // Only the picture spins: at 2 units per second to the right, a 1/60 s frame turns it by -2
    // degrees, clockwise.
    if (auto* pic = m_rock.get()) pic->transform().Rotate(PerFrame(-v.x, eng::Time::deltaTime()));
    if (auto* col = m_collider.get()) {
        eng::Vec2 from = col->bounds().center;
        // The ray starts at the centre, so it has to cover the scaled radius and 0.5 more: radius
        // 0.5 at scale 2 gives 1.5.
        float reach = col->radius * std::fabs(transform().lossyScale().x) + 0.5f;
        m_isOnGround = static_cast<bool>(eng::Physics2D::Raycast(from, {0, -1}, reach, m_groundMask));
        m_isFalling = !m_isOnGround;
    }
    if (!m_isOnGround) {
        // In the air the rolling sound stops only when sideways speed is almost zero, so a hop to
        // the side keeps it.
        if (std::fabs(v.x) < 0.001f)
            if (auto* s = m_soundRoll.get()) s->Stop(), m_soundRoll = nullptr;
        m_isFalling = v.y < 0;
        return;
    }
    if (std::fabs(v.x) < kRollSoundSpeed) {
        // The reference is cleared along with the stop, so the next fast enough frame on the
        // ground starts a new sound.
        if (auto* s = m_soundRoll.get()) s->Stop(), m_soundRoll = nullptr;
    } else if (!m_soundRoll.get()) {
        m_soundRoll = SoundManager::PlaySound3D(m_audioRoll.clip, m_radiusAudioRoll, true, transform().position().xy());
        if (auto* s = m_soundRoll.get()) {
            s->transform().SetParent(&transform(), false);
            s->transform().setLocalPosition({});
        }
    }
}

// m_isFalling still holds the result of the last Update, so a landing is heard while rolling from
// one ground piece to the next is silent.
void ObjectRock::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject();
    if (!other || !other->CompareTag("ground") || !m_isFalling) return;
    if (auto* s = m_soundImpact.get()) s->Stop();
    m_soundImpact = SoundManager::PlaySound3D(m_audioImpact.clip, m_radiusAudioImpact, false, transform().position().xy());
}

void ObjectRock::OnDestroy() {
    if (auto* s = m_soundRoll.get()) s->Stop();
    if (auto* s = m_soundImpact.get()) s->Stop();
}

// ---- seesaws

void ObjectSeesaw::Awake() {
    if (auto* f = m_floor.get()) f->m_size.Edit([this](eng::Vec2& s) { s.x = m_size; });
    // The collider is 0.18 shorter than the floor, 6.82 for a size of 7, and keeps its own height.
    if (auto* b = m_box.get()) b->size = {m_size - 0.18f, b->size->y};
}

void ObjectSeeSawLight::Start() {
    auto* floor = m_floor.get();
    if (floor) floor->m_size.Edit([this](eng::Vec2& s) { s.x = m_size; });
    float half = (m_size - 0.18f) / 2;
    if (auto* box = m_floorCollider.get()) {
        box->size = {m_size - 0.18f, (floor ? floor->m_size->y : 0.5f) - 0.25f};
        half = box->bounds().extents.x;
    }
    auto place = [&](eng::GameObject* lamp, float x) {
        if (!lamp) return;
        lamp->transform().setLocalPosition({x, 0, 0});
        if (auto* l = lamp->GetComponent<eng::Light2D>()) {
            l->m_innerRadius = m_lightInner;
            l->m_outerRadius = m_lightOutter;
        }
    };
    // Each lamp sits 0.5 inside its end. A size of 5 with no box gives a half width of 2.41, so
    // the lamps go to -1.91 and 1.91.
    place(m_leftLight.get(), 0.5f - half);
    place(m_rightLight.get(), half - 0.5f);
}

// ---- rainbow slide

void ObjectSlideRainbow::Awake() { m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectSlideRainbow::OnDezEzur); }

void ObjectSlideRainbow::OnDestroy() {
    m_subs.Clear();
    ride_.Kill();
}

void ObjectSlideRainbow::Start() {
    m_playerMovement = nullptr;
    m_isMove = false;
    m_paths.clear();
    const eng::Vec3 at = transform().position();
    // Edge points are offsets from the object, so its position is added. The finish point goes
    // last and so ends the route.
    if (auto* edge = m_collider2D.get())
        for (eng::Vec2 p : edge->points) m_paths.push_back({p.x + at.x, p.y + at.y, 0});
    if (auto* fin = m_finishPoint.get()) m_paths.push_back(fin->transform().position());
    m_totalDistance = CalculatorDistance(m_paths);
}

void ObjectSlideRainbow::OnDezEzur(bool active, std::string, std::string) {
    auto* edge = m_collider2D.get();
    const std::size_t i = active ? 1 : 0;
    if (edge && i < m_physicMaterials.size()) edge->sharedMaterial = m_physicMaterials[i];
}

float ObjectSlideRainbow::CalculatorDistance(const std::vector<eng::Vec3>& path) {
    float d = 0;
    for (std::size_t i = 1; i < path.size(); ++i) d += eng::Vec3::Distance(path[i - 1], path[i]);
    return d;
}

// Looks at x only and expects x to grow along the path. Returns the end of the first piece that
// spans the hit: with points at x 0, 4 and 9, a hit at 5 gives 2. A hit outside gives 0, the whole
// path.
int ObjectSlideRainbow::ClosestPointIndex(eng::Vec2 hit) const {
    for (std::size_t i = 1; i < m_paths.size(); ++i)
        if (hit.x >= m_paths[i - 1].x && hit.x <= m_paths[i].x) return static_cast<int>(i);
    return 0;
}

std::vector<eng::Vec3> ObjectSlideRainbow::FindPaths(eng::Vec2 hit) const {
    std::vector<eng::Vec3> path{{hit.x, hit.y, 0}};
    for (std::size_t i = static_cast<std::size_t>(ClosestPointIndex(hit)); i < m_paths.size(); ++i) path.push_back(m_paths[i]);
    return path;
}

// The whole path takes m_maxDuration at ratio 1, and a part takes its share: 10 of 20 units, with
// 10 s and ratio 2, take 2.5 s.
float ObjectSlideRainbow::RideTime(const std::vector<eng::Vec3>& path) const {
    if (m_totalDistance <= 0 || m_ratioSpeed == 0) return 0;
    return CalculatorDistance(path) / m_totalDistance * m_maxDuration / m_ratioSpeed;
}

void ObjectSlideRainbow::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    auto* ball = other->GetComponent<PlayerMovement>();
    if (!ball) return;
    m_playerMovement = ball;
    // Further contacts during a ride only refresh the ball reference and do not start a second
    // one.
    if (m_isMove) return;
    m_isMove = true;
    if (m_slideType == SlideType::Default) {
        ball->UpdateMoveSpeed(m_ratioSpeed);
        return;
    }
    eng::Vec2 p = c.contactCount() > 0 ? c.GetContact(0).point : other->transform().position().xy();
    MovePath(FindPaths(p));
}

void ObjectSlideRainbow::MovePath(std::vector<eng::Vec3> path) {
    auto* ball = m_playerMovement.get();
    if (!ball || path.empty()) return;
    // From here the tween moves the transform, so the body is switched over first; DynamicBody
    // hands it back on completion.
    ball->KinematicBody(false);
    eng::Transform& t = ball->transform();
    const float time = RideTime(path);
    ride_ = eng::DOPath(t, path, time)
                .SetEase(eng::Ease::Linear)
                .OnUpdate([this] {
                    auto* b = m_playerMovement.get();
                    if (!b) return;
                    const float dt = eng::Time::deltaTime();
                    // Closes part of the gap each frame: a tenth at 60 frames a second, so from 0
                    // towards 20 it goes 2, then 3.8. The clamp keeps a long frame from
                    // overshooting.
                    m_currentTorque += (m_torqueSpeed - m_currentTorque) * eng::Mathf::Clamp01(dt * M_TORQUE_SMOOTHING);
                    b->transform().setLocalRotation(b->transform().localRotation() - PerFrame(m_currentTorque, dt));
                })
                .OnComplete([this] {
                    m_isMove = false;
                    m_currentTorque = 0;
                    if (auto* b = m_playerMovement.get()) {
                        b->DynamicBody();
                        b->ResetMoveSpeed();
                    }
                });
}

// An automatic ride ignores the exit, because its own completion ends it.
void ObjectSlideRainbow::OnCollisionExit2D(eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject();
    if (!other || !other->CompareTag("Player") || m_slideType != SlideType::Default) return;
    m_isMove = false;
    if (auto* b = m_playerMovement.get()) b->ResetMoveSpeed();
}

ENGINE_REGISTER(ObjectRotate)
ENGINE_REGISTER(ObjectRock)
ENGINE_REGISTER(ObjectSeesaw)
ENGINE_REGISTER(ObjectSeeSawLight)
ENGINE_REGISTER(ObjectSlideRainbow)
} // namespace game
