/*
 * Steers the mount by sending messages to its own game object. The first Update runs OnInit, which
 * finds the home and fixes the facing and the distance; later ones check for a fall, then for
 * arrival, then send a move message. OnBeginMode sets m_stop, which holds back the arrival check
 * and the moves but not the fall check. Progress is measured from the start position kept by
 * OnInit.
 */
#include "pets/base/ObjectAutoMove.h"

#include "core/MainModel.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {

namespace {
constexpr int kPlayerLayerFallback = 9;

// The level's home, the first found: the goal lives with the level content, known here by name.
eng::GameObject* FindHome() {
    // Once set, the callback returns at once for the remaining objects, which is what makes the
    // first match win.
    eng::GameObject* home = nullptr;
    eng::Scene::ForEachObject([&](eng::GameObject& go) {
        if (home || !go.activeInHierarchy()) return;
        for (eng::Component* c : go.GetComponents<eng::Component>())
            if (std::string_view(c->TypeName()) == "ObjectHome") home = &go;
    });
    return home;
}
} // namespace

float ObjectAutoMove::Progress(float startX, float homeX, float x) {
    const float total = std::fabs(homeX - startX);
    if (total <= 0) return 0;  // no way to cover
    // The last factor zeroes movement away from the home. With start 10 and home 60, x = 35 gives
    // 0.5, x = 70 clamps to 1, and x = 5 gives 0 although it is 5 units off the start.
    return std::clamp(std::fabs(x - startX) / total, 0.0f, 1.0f) * ((x - startX) * (homeX - startX) >= 0 ? 1.0f : 0.0f);
}

void ObjectAutoMove::Awake() {
    m_stop = true;
    m_subs.Add(GameController::onBeginModeEvent, this, &ObjectAutoMove::OnBeginMode);
    m_subs.Add(GameController::onFinishModeEvent, this, &ObjectAutoMove::OnFinishMode);
}

void ObjectAutoMove::OnDestroy() { m_subs.Clear(); }

void ObjectAutoMove::Send(const char* message) {
    // No receiver is required, so a mount without a handler for a message just ignores it.
    gameObject().SendMessage(message, {}, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectAutoMove::OnInit() {
    m_initialised = true;
    const int layer = eng::Layers::NameToLayer("player");
    gameObject().setLayer(layer >= 0 ? layer : kPlayerLayerFallback);
    m_home = FindHome();
    const eng::Vec3 p = transform().position();
    // Without a home this equals the start, so the total distance becomes 0 and the direction -1.
    const float homeX = m_home ? m_home->transform().position().x : p.x;
    if (!m_home) eng::Log::Warning("ObjectAutoMove: the level has no home; the mount stands still");
    m_baseScale = transform().localScale();
    m_direction = p.x < homeX ? 1 : -1;
    // Mirrors the x scale for a home on the left; the stored base scale stays unmirrored.
    transform().setLocalScale({m_baseScale.x * static_cast<float>(m_direction), m_baseScale.y, m_baseScale.z});
    Send("OnSetUpMode");
    if (MainModel::gameInfo) MainModel::gameInfo->savePoint = eng::Vec2{p.x, p.y};
    m_basePosition = {p.x, p.y};
    m_totalDistance = std::fabs(homeX - p.x);
    m_lowest = m_home ? std::min(p.y, m_home->transform().position().y) : p.y;
}

void ObjectAutoMove::Update() {
    if (!m_initialised) {
        OnInit();
        // Steering starts on the next frame, after the OnSetUpMode receivers have been called.
        return;
    }
    const eng::Vec3 p = transform().position();
    // A mount that dropped out of the course below loses the ride as a death on the mount does,
    // whether the chase runs or stands.
    if (!m_fallen && p.y < m_lowest - kFallDepth) {
        // Set before the health is touched, so one fall costs the ride once.
        m_fallen = true;
        eng::Log::Info("ObjectAutoMove: the mount fell out of the course at ({:.1f}, {:.1f})", p.x, p.y);
        const int health = MainModel::gameInfo ? MainModel::gameInfo->health : 1;
        // Takes all the health at once: 3 left gives -3. With 0 left, or without game info, it
        // still sends -1.
        GameController::UpdateHealth(-std::max(health, 1));
        // A ball the fall did not kill (ghost mode keeps its health) still ends the ride lost.
        if (MainModel::gameInfo && MainModel::gameInfo->health > 0) GameController::FinishMode(false);
        return;
    }
    if (m_stop) return;
    eng::GameObject* home = m_home.get();
    if (!home) return;
    const eng::Vec3 h = home->transform().position();
    if (std::hypot(p.x - h.x, p.y - h.y) < kFinishDistance) {
        eng::Log::Info("[DEBUG] - Finish Mode Mega Run!!!");
        GameController::FinishMode(true);
        return;
    }
    Send(m_direction > 0 ? "OnMoveRight" : "OnMoveLeft");
}

void ObjectAutoMove::OnBeginMode(bool stop) {
    m_stop = stop;
    Send(stop ? "OnStopMove" : "OnStartMove");
}

void ObjectAutoMove::OnFinishMode(bool finish) {
    GameController::BeginMegaSpinMode(true);
    Send("OnStopMove");
    if (finish) {
        GameController::FaildMission();
        return;
    }
    // Rebuilds the home's x from the stored start, so the home object need not exist any more:
    // start 10, direction 1 and distance 50 give 60.
    const float homeX = m_basePosition.x + static_cast<float>(m_direction) * m_totalDistance;
    if (MainModel::gameInfo) MainModel::gameInfo->progressMode = Progress(m_basePosition.x, homeX, transform().position().x);
    GameController::CompletedMission();
}

ENGINE_REGISTER(ObjectAutoMove)
} // namespace game
