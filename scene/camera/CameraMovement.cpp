/*
 * Awake keeps the authored lens size, follow offset and border as the base for later changes, then
 * subscribes to the hub. Start readies the layers and waits for the ball; LateUpdate moves the
 * follow target once the ball is known and places the layers every frame. Zoom and letterbox meet
 * in ApplyLens, which sets one lens target and lets UpdateParallax rescale the layers with it.
 * Border, offset and background changes run over several frames, so they hold engine references
 * that may go empty meanwhile.
 */
#include "scene/camera/CameraMovement.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/SceneTransition.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "level/base/ObjectChangeCameraOffset.h"
#include "scene/camera/BackgroundParallax.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using eng::Vec2;
using eng::Vec3;

namespace {
// The tolerance is a millionth of the larger value, so a comparison with 0 succeeds for
// practically nothing but 0 itself: 0.001 against 0 allows a difference of just 0.000000001.
bool Approx(float a, float b) {
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}
} // namespace

void CameraMovement::DeclareFields(eng::FieldSet<CameraMovement>& f) {
    ENGINE_FIELDS(f, m_scale, m_smoothTime, m_cameraFollowTarget, m_background, m_camera, m_shaker, m_shakeLoopCurve,
        m_borders, m_audioRain);
}


#define CM_HUB(ev, fn) m_subs.Add(GameController::ev, this, &CameraMovement::fn)

void CameraMovement::Awake() {
    if (auto* cam = m_camera.get()) {
        m_baseSize = cam->m_Lens.OrthographicSize;
        m_playerCameraConfiner = cam->gameObject().GetComponent<eng::CameraConfiner2D>();
        if (auto* c = m_playerCameraConfiner.get()) m_baseBorder = c->m_BoundingShape2D;
        m_baseOffset = {cam->m_Body.m_FollowOffset.x, cam->m_Body.m_FollowOffset.y};
    } else {
        eng::Log::Warning("CameraMovement '{}': no player virtual camera; zoom and offsets do nothing", gameObject().name());
    }
    // Zoom ratios multiply this start size, while the layers' fit is measured against m_baseSize.
    // With a base of 5 and a scale of 1.2 the lens starts at 6 and the fitted layers at 1.2 times
    // their height.
    m_startSize = m_baseSize * m_scale;
    m_targetSize = m_startSize;
    m_currentParallaxSize = m_startSize;
    m_brain = gameObject().GetComponent<eng::CameraBrain>();
    m_virtualLiveCamera = m_camera;
    if (auto* b = m_brain.get()) {
        // Linear like the tween in OnVirtualCameraActive, so the layers grow at the same pace as
        // the blending view.
        b->m_DefaultBlend.m_Style = eng::BlendStyle::Linear;
        m_subs.Add(b->m_CameraActivatedEvent, this, &CameraMovement::OnVirtualCameraActive);
    }
    m_parallaxes = LayersOf(m_background.get());
    m_offsetQueue.clear();
    CM_HUB(zoomCameraEvent, OnZoom);
    CM_HUB(shakeCameraEvent, OnShake);
    CM_HUB(shakeCameraWeakEvent, OnShakeWeak);
    CM_HUB(shakeCameraLoopEvent, OnShakeLoop);
    CM_HUB(vibrateCameraEvent, OnVibrate);
    CM_HUB(vibrateCameraYEvent, OnVibrateY);
    CM_HUB(vibrateCustomEvent, OnVibrateCustom);
    CM_HUB(updateTargetYCameraEvent, OnUpdateTargetY);
    CM_HUB(updateRevivalCameraEvent, OnUpdateTarget);
    CM_HUB(loadSavePointEvent, OnLoadSavePoint);
    CM_HUB(maskTeleClosedEvent, OnMaskTeleClosed);
    if (OneBall()) {
        CM_HUB(changeCameraOffsetEvent, OnChangeOffSet);
        CM_HUB(updateTargetVirtualCameraEvent, OnUpdateTargetVirtualCamera);
    }
    CM_HUB(updateBlendTimeEvent, OnUpdateBlendTime);
    CM_HUB(changeBackgroundEvent, OnChangeBackground);
    CM_HUB(updateWeatherEvent, OnUpdateWeather);
    // While a cutscene's letterbox stands, the lens widens by the bars' share, so what the whole
    // screen showed (the actor of the scene among it) stays in view between the bars.
    m_subs.Add(CutSceneController::transitionEvent, [this](bool, float duration, bool finish) {
        if (!finish) OnCutsceneLetterbox(true, duration * 0.25f);
    });
    m_subs.Add(CutSceneController::finishEvent, [this] { OnCutsceneLetterbox(false, 0.5f); });
}

void CameraMovement::OnDestroy() {
    m_subs.Clear();
    if (auto* rain = dynamic_cast<AudioHelper*>(m_soundRain.get())) rain->Stop();
    m_soundRain.reset();
    m_tweener.Kill();
    m_fadeTween.Kill();
    // The impulse manager is shared and not owned by this rig, so a running shake has to be
    // cleared here or it could outlive the level's camera.
    eng::ImpulseManager::Clear();
}

#undef CM_HUB

std::vector<BackgroundParallax*> CameraMovement::parallaxes() const { return eng::LiveOf(m_parallaxes); }

std::vector<eng::Ref<BackgroundParallax>> CameraMovement::LayersOf(eng::GameObject* root) const {
    if (!root) return {};
    auto layers = root->GetComponentsInChildren<BackgroundParallax>();
    return {layers.begin(), layers.end()};
}

float CameraMovement::LensSize() const {
    auto* cam = m_camera.get();
    return cam ? cam->m_Lens.OrthographicSize : m_startSize;
}

void CameraMovement::SetLensSize(float s) {
    if (auto* cam = m_camera.get()) cam->m_Lens.OrthographicSize = s;
}

// Until FirstFrameSetUp has found the real camera, or if there is none, this object's own position
// stands in.
Vec3 CameraMovement::CameraPos() const {
    auto* rc = m_realCamera.get();
    return rc ? rc->transform().position() : transform().position();
}

float CameraMovement::CameraSize() const {
    auto* rc = m_realCamera.get();
    return rc ? rc->orthographicSize() : LensSize();
}

// The size is half the view's height, so the result is half its width: size 5 on 1920 by 1080
// gives about 8.9. A height of 0 returns the size unchanged and avoids the division.
float CameraMovement::ScreenWidthFor(float size) const {
    auto* rc = m_realCamera.get();
    float w = static_cast<float>(rc ? rc->pixelWidth() : eng::Device::screenWidth());
    float h = static_cast<float>(rc ? rc->pixelHeight() : eng::Device::screenHeight());
    return h > 0 ? size * w / h : size;
}

void CameraMovement::Start() { StartRoutine(IFirstFrame()); }

void CameraMovement::FirstFrameSetUp() {
    m_realCamera = gameObject().GetComponent<eng::Camera>();
    Vec3 p = CameraPos();
    for (auto& r : m_parallaxes)
        if (auto* l = r.get()) l->Init({p.x, p.y});
    // A time of 0 sets the lens and the layers' fit at once, without a tween.
    OnZoom(1, 0);
}

eng::Routine CameraMovement::IFirstFrame() {
    FirstFrameSetUp();
    // The ball may appear later than the camera, so the search repeats once a frame. It also ends
    // if OnUpdateTargetVirtualCamera has supplied a target in the meantime.
    while (!m_player) {
        if (auto* pm = eng::Scene::FindObjectOfType<PlayerMovement>()) m_player = &pm->transform();
        if (!m_player) co_await eng::Wait::NextFrame{};
    }
    Vec3 bp = m_player->position();
    m_targetY = bp.y;
    // Puts the follow point straight on the ball, so the level does not open with a slow glide
    // from the authored spot.
    if (auto* t = m_cameraFollowTarget.get()) t->setPosition(bp);
}

void CameraMovement::LateUpdate() {
    if (m_player) Follow(eng::Time::deltaTime());
    BackgroundStep();
}

void CameraMovement::Follow(float dt) {
    auto* t = m_cameraFollowTarget.get();
    auto* pl = m_player.get();
    if (!t || !pl) return;
    Vec3 p = pl->position();
    // A jump does not lift the view; a drop, or a climb of 4 units, is taken at once.
    if (p.y < m_targetY || p.y - m_targetY >= 4) m_targetY = p.y;
    // A wider lens follows more slowly: with a base of 5 and a smooth time of 0.2, a lens of 10
    // gives 0.4.
    float smooth = (LensSize() / m_baseSize) * m_smoothTime;
    Vec3 cur = t->position();
    Vec2 v2{velocity.x, velocity.y};
    Vec2 next = eng::Mathf::SmoothDamp(Vec2{cur.x, cur.y}, Vec2{p.x, m_targetY}, v2, smooth, dt);
    float vz = velocity.z;
    float z = eng::Mathf::SmoothDamp(cur.z, 0.0f, vz, smooth, dt);
    velocity = {v2.x, v2.y, vz};
    t->setPosition({next.x, next.y, z});
}

void CameraMovement::BackgroundStep() {
    float size = CameraSize();
    float sw = ScreenWidthFor(size);
    Vec3 p = CameraPos();
    for (auto& r : m_parallaxes)
        if (auto* l = r.get()) l->Execute(size, sw, p);
    if (m_fakeBackground)
        for (auto& r : m_fakeParallaxes)
            if (auto* l = r.get()) l->Execute(size, sw, p);
    // ApplyLens steers just the player's own camera. While another virtual camera is live, the fit
    // is therefore taken from the real camera's size each frame.
    if (m_virtualLiveCamera.get() != m_camera.get()) UpdateParallax(size);
}

// The fit is the ratio to the base size, so 7.5 on a base of 5 stretches the layers marked
// fitHeight by 1.5. The confiner's cache is dropped too, since the area it allows depends on the
// lens size.
void CameraMovement::UpdateParallax(float size) {
    m_currentParallaxSize = size;
    for (auto& r : m_parallaxes)
        if (auto* l = r.get(); l && l->fitHeight) l->UpdateFit(size / m_baseSize);
    if (m_fakeBackground)
        for (auto& r : m_fakeParallaxes)
            if (auto* l = r.get(); l && l->fitHeight) l->UpdateFit(size / m_baseSize);
    if (auto* c = m_playerCameraConfiner.get()) c->InvalidateCache();
}

void CameraMovement::OnCutsceneLetterbox(bool on, float time) {
    const float share = on ? SceneTransition::LetterboxShare() : 0;
    // Bars that take 0.2 of the screen give 1 / 0.8 = 1.25. The share has to stay below 1.
    const float ratio = 1 / (1 - share);
    // Several events can ask for the same state; returning here keeps a running lens tween from
    // being restarted.
    if (Approx(ratio, m_letterboxRatio)) return;
    m_letterboxRatio = ratio;
    ApplyLens(time);
}

void CameraMovement::OnZoom(float ratio, float time) {
    m_zoomed = !Approx(ratio, 1);
    m_zoomRatio = ratio;
    ApplyLens(time);
}

void CameraMovement::ApplyLens(float time) {
    // The tween is shared with camera blends, so whichever starts later replaces the other and two
    // never write the layers' fit at once.
    m_tweener.Kill();
    // The two ratios are kept apart and multiplied, so ending a cutscene brings back the zone's
    // zoom. A start size of 5, a zoom of 1.2 and a letterbox of 1.25 give 7.5.
    m_targetSize = m_startSize * m_zoomRatio * m_letterboxRatio;
    if (Approx(time, 0)) {
        SetLensSize(m_targetSize);
        UpdateParallax(m_targetSize);
        return;
    }
    // Begins at the lens's present size, so a zoom that interrupts another goes on without a jump.
    m_tweener = eng::Tweens::Float(LensSize(), m_targetSize, time, [this](float s) {
                    SetLensSize(s);
                    UpdateParallax(s);
                }).SetEase(eng::Ease::Linear);
}

void CameraMovement::OnVirtualCameraActive(eng::VirtualCamera* to, eng::VirtualCamera*) {
    if (!m_brain || (!to && !m_virtualLiveCamera)) return;
    // The first activation is only noted. m_virtualLiveCamera then stays the player's camera, as
    // Awake set it.
    if (!m_firstTime) {
        m_firstTime = true;
        return;
    }
    if (to) m_virtualLiveCamera = to;
    auto* live = m_virtualLiveCamera.get();
    if (!live) return;
    m_tweener.Kill();
    float s0 = m_currentParallaxSize;
    float S = live->m_Lens.OrthographicSize;
    const eng::CameraBlend* blend = m_brain->ActiveBlend();
    bool isPlayer = live == m_camera.get();
    // Without a blend the view cuts, so the layers take the new size at once. A cut to the
    // player's camera also puts the default blend time back to 1, in place of one a cutscene may
    // have set.
    if (!blend) {
        if (isPlayer) m_brain->m_DefaultBlend.m_Time = 1;
        UpdateParallax(S);
        return;
    }
    m_tweener = eng::Tweens::Float(s0, S, blend->Duration, [this](float s) { UpdateParallax(s); }).SetEase(eng::Ease::Linear);
    if (isPlayer)
        m_tweener.OnComplete([this, S] {
            if (!Approx(m_targetSize, S) && !m_zoomed && Approx(m_letterboxRatio, 1)) OnZoom(m_targetSize / S, 0.25f);
        });
}

// Writes the duration and shape into the one shared source before firing; both stay there until
// another call changes them.
void CameraMovement::Shake(float duration, eng::ImpulseShape shape, Vec3 vel) {
    auto* s = m_shaker.get();
    if (!s) return;
    s->m_ImpulseDefinition.m_ImpulseDuration = duration;
    s->m_ImpulseDefinition.m_ImpulseShape = shape;
    s->GenerateImpulseWithVelocity(vel);
}

void CameraMovement::OnShake() {
    if (auto* s = m_shaker.get()) Shake(0.2f, eng::ImpulseShape::Explosion, s->m_DefaultVelocity);
}
void CameraMovement::OnShakeWeak() {
    if (auto* s = m_shaker.get()) Shake(0.2f, eng::ImpulseShape::Explosion, s->m_DefaultVelocity * 0.3f);
}
void CameraMovement::OnShakeLoop(float time) {
    auto* s = m_shaker.get();
    if (!s) return;
    // The curve has to be in place before Shake fires with the Custom shape.
    s->m_ImpulseDefinition.m_CustomImpulseShape = m_shakeLoopCurve;
    if (OneBall()) s->m_ImpulseDefinition.m_RepeatMode = eng::ImpulseRepeatMode::Loop;
    Shake(time, eng::ImpulseShape::Custom, s->m_DefaultVelocity * 3.0f);
}
void CameraMovement::OnVibrate(float force) {
    if (auto* s = m_shaker.get()) Shake(0.1f, eng::ImpulseShape::Rumble, s->m_DefaultVelocity * force);
}
void CameraMovement::OnVibrateY() {
    if (auto* s = m_shaker.get()) Shake(0.5f, eng::ImpulseShape::Explosion, s->m_DefaultVelocity * 0.5f);
}
// Takes the velocity as given instead of scaling the source's default, and leaves the impulse
// shape as the source holds it.
void CameraMovement::OnVibrateCustom(Vec3 vibration, float duration) {
    auto* s = m_shaker.get();
    if (!s) return;
    s->m_ImpulseDefinition.m_ImpulseDuration = duration;
    s->GenerateImpulseWithVelocity(vibration);
}

// Ends shakes still running, so they do not carry on after the save point is loaded.
void CameraMovement::OnLoadSavePoint(std::optional<Vec2>) { eng::ImpulseManager::Clear(); }

void CameraMovement::OnUpdateTarget(Vec3 position) {
    // Follow ignores climbs of less than 4 units. With the view at height 0 and a revival at 3,
    // the view would stay low without this.
    m_targetY = position.y;
    StartRoutine(IRevival());
}

// Waits half a second, asks for the border around the save point if there is one, and calls
// BuffHeart in either case.
eng::Routine CameraMovement::IRevival() {
    co_await eng::Wait::Seconds{0.5f};
    if (MainModel::gameInfo && MainModel::gameInfo->savePoint) {
        Vec2 sp = *MainModel::gameInfo->savePoint;
        UpdateBorder({sp.x, sp.y, 0});
    }
    GameController::BuffHeart();
}

void CameraMovement::UpdateBorder(Vec3 destination) {
    if (m_borders.empty()) return;
    // Falls back to the authored border when no listed one contains the point. Where borders
    // overlap, the first in the list wins.
    eng::GameObject* chosen = m_baseBorder.get();
    for (auto& b : m_borders) {
        auto* go = b.get();
        if (!go) continue;
        auto* col = go->GetComponent<eng::Collider2D>();
        if (col && col->bounds().Contains({destination.x, destination.y})) {
            chosen = go;
            break;
        }
    }
    auto* conf = m_playerCameraConfiner.get();
    // The border already in use is left alone, so the confiner is not switched off and on for
    // nothing.
    if (!conf || conf->m_BoundingShape2D.get() == chosen) return;
    StartRoutine(IChangeBorder(chosen));
}

eng::Routine CameraMovement::IChangeBorder(eng::GameObject* border) {
    // The border may be destroyed during the waits below; a reference then reads as empty where a
    // raw pointer would dangle.
    eng::Ref<eng::GameObject> keep = border;
    co_await eng::Wait::Frames{3};
    auto* conf = m_playerCameraConfiner.get();
    if (!conf) co_return;
    // The confiner stays off while its shape is swapped and for one more frame. It comes back on
    // only if there is a shape to confine to.
    conf->setEnabled(false);
    conf->m_BoundingShape2D = keep;
    conf->InvalidateCache();
    co_await eng::Wait::NextFrame{};
    if ((conf = m_playerCameraConfiner.get()) && conf->m_BoundingShape2D) conf->setEnabled(true);
}

// Zones queue in the order they are entered and the oldest one rules. Entering A and then B keeps
// A's offset; leaving A moves to B's, and leaving B returns to the base offset. A repeated entry
// is not queued twice.
void CameraMovement::OnChangeOffSet(ObjectChangeCameraOffset* zone, bool change) {
    // Destroyed zones go first, so the front of the queue read below is a live one.
    std::erase_if(m_offsetQueue, [](const eng::Ref<ObjectChangeCameraOffset>& z) { return !z; });
    auto it = std::find(m_offsetQueue.begin(), m_offsetQueue.end(), zone);
    if (change && it == m_offsetQueue.end()) m_offsetQueue.push_back(zone);
    if (!change && it != m_offsetQueue.end()) m_offsetQueue.erase(it);
    auto* cam = m_camera.get();
    if (!cam) return;
    // The tween can outlive the camera, so its callbacks hold a reference and check it at each
    // step.
    eng::Ref<eng::VirtualCamera> camRef = cam;
    auto get = [camRef] {
        auto* c = camRef.get();
        return c ? Vec2{c->m_Body.m_FollowOffset.x, c->m_Body.m_FollowOffset.y} : Vec2{};
    };
    auto set = [camRef](Vec2 v) {
        if (auto* c = camRef.get()) c->m_Body.m_FollowOffset = {v.x, v.y, -10};
    };
    if (m_offsetQueue.empty()) {
        m_changeOffsetTweener.Kill();
        m_currentOffsetChanger.reset();
        eng::Tweens::To(get, set, m_baseOffset, 2);
        return;
    }
    ObjectChangeCameraOffset* first = m_offsetQueue.front().get();
    // The ruling zone has not changed, so its tween is left to run.
    if (first == m_currentOffsetChanger) return;
    m_currentOffsetChanger = first;
    Vec2 target = first->offset;
    m_changeOffsetTweener.Kill();
    m_changeOffsetTweener = eng::Tweens::To(get, set, target, 2);
}

void CameraMovement::OnUpdateTargetVirtualCamera(eng::Transform* target) {
    // A null target is ignored and the camera keeps following the one it has.
    if (target) m_player = target;
}

void CameraMovement::OnUpdateBlendTime(float time) {
    if (auto* b = m_brain.get()) b->m_DefaultBlend.m_Time = time;
}

void CameraMovement::OnChangeBackground(Season targetSeason, float fadeTime) {
    auto* loader = ConfigLoader::instance.get();
    const eng::TemplateRef* tpl = loader ? loader->config.GetBackground(targetSeason) : nullptr;
    if (!tpl || tpl->empty()) return;
    // At most two backgrounds stand at once: if a change comes during a fade, the older one goes
    // now and the newer becomes the one behind.
    if (auto* old = m_fakeBackground.get()) eng::Destroy(old);
    m_fakeBackground = m_background;
    m_fakeParallaxes = m_parallaxes;
    eng::GameObject* fading = m_fakeBackground.get();
    if (fading)
        if (auto* sg = fading->GetComponent<eng::SortingGroup>()) sg->setSortingOrder(-2);
    eng::InstantiateOptions o;
    o.parent = fading ? fading->transform().parent() : nullptr;
    eng::GameObject* fresh = eng::Templates::Instantiate(tpl->key, o);
    if (!fresh) {
        eng::Log::Warning("CameraMovement: background '{}' could not be made", tpl->key);
        // Nothing was made, so the present background takes its role back, and its layers are no
        // longer also listed as the outgoing ones.
        m_background = m_fakeBackground;
        m_parallaxes = m_fakeParallaxes;
        m_fakeBackground.reset();
        m_fakeParallaxes.clear();
        return;
    }
    if (fading) fresh->transform().setPosition(fading->transform().position());
    m_background = fresh;
    m_parallaxes = LayersOf(fresh);
    Vec3 p = CameraPos();
    for (auto* l : eng::LiveOf(m_parallaxes)) {
        // Init comes before SetAlpha, which reaches only the renderers Init gathers.
        l->Init({p.x, p.y});
        l->SetAlpha(0);
        if (l->fitHeight) l->UpdateFit(m_currentParallaxSize / m_baseSize);
    }
    float size = CameraSize(), sw = ScreenWidthFor(size);
    // Execute wraps one strip per call, so a far camera needs several. At rate 0, strip 30, half
    // width 9 and camera x 100, the origin goes 30, 60, 90, 120 and the fifth call returns false.
    // That last call would step back but for m_lastCameraX, which now equals the camera's x. The
    // guard bounds the loop.
    for (int guard = 0; guard < 10000; ++guard) {
        bool any = false;
        for (auto& r : m_parallaxes)
            if (auto* l = r.get()) any |= l->Execute(size, sw, p);
        if (!any) break;
    }
    // An earlier fade left running would, on completing, destroy the background that now stands
    // behind the new one.
    m_fadeTween.Kill();
    // The layers are captured as a copy of references, so the fade keeps to this background even
    // if m_parallaxes is replaced, and skips layers that are gone.
    m_fadeTween = eng::Tweens::Float(0, 1, fadeTime, [layers = m_parallaxes](float a) {
                      for (auto& l : layers)
                          if (auto* p = l.get()) p->SetColor({1, 1, 1, a});
                  }).OnComplete([this] {
        if (auto* old = m_fakeBackground.get()) eng::Destroy(old);
        m_fakeBackground.reset();
        m_fakeParallaxes.clear();
    });
}

void CameraMovement::OnUpdateWeather(Weather weather) {
    if (weather != Weather::Rain) return;
    // A second Rain event finds the sound already held and does not start another.
    if (!m_soundRain && m_audioRain) m_soundRain = SoundManager::PlaySound(m_audioRain.clip, true, false, false);
    if (auto* bg = m_background.get())
        for (auto* r : bg->GetComponentsInChildren<eng::Renderer>())
            if (r->enabled()) r->setColor({0.62f, 0.62f, 0.62f, 1});
}

ENGINE_REGISTER(CameraMovement)
} // namespace game
