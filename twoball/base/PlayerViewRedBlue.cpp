/*
 * Adds colour to the one-ball view: events from GameController drive the arrow, the take-over
 * effect and the Big power-up, while overridden hooks choose where a ball revives and finishes.
 * Save points live in MainModel, one per colour, so they outlast the ball object. TwoBalls::Find
 * collects the balls of the scene for other code.
 */
#include "twoball/base/PlayerViewRedBlue.h"

#include "core/MainModel.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerMovementRedBlue.h"
#include "twoball/base/TwoBallHome.h"

namespace game {

using eng::Vec2;
using eng::Vec3;

// Defined out of line so that the interface's virtual table has a single home.
TwoBallHome::~TwoBallHome() = default;

void PlayerViewRedBlue::DeclareFields(eng::FieldSet<PlayerViewRedBlue>& f) {
    ENGINE_FIELDS(f, playerType, m_activeEff, m_activeArrow);
}

const eng::MessageTable* PlayerViewRedBlue::Messages() const {
    // Built once and shared by all balls; Inherit keeps the base view's messages reachable beside
    // the one added here.
    static const eng::MessageTable t =
        eng::MessageTable::Of<PlayerViewRedBlue>({{"HitDezEzurAds", &PlayerViewRedBlue::HitDezEzurAds}}).Inherit(PlayerView::Messages());
    return &t;
}

// Returns a reference into the model, so callers can clear or replace the save point through it.
std::optional<Vec2>& PlayerViewRedBlue::SavePointOf(PlayerType type) {
    return type == PlayerType::Red ? MainModel::redSavePoint : MainModel::blueSavePoint;
}

// Undoes the hiding done by OnHurt on death, but only for the ball whose colour is under control.
void PlayerViewRedBlue::Revived() { ShowArrow(playerType == MainModel::currentPlayer); }

PlayerMovementRedBlue* PlayerViewRedBlue::redBlueMovement() const { return GetComponent<PlayerMovementRedBlue>(); }

void PlayerViewRedBlue::OnEnable() {
    // Runs on the first enable only; a ball disabled and enabled again within the level keeps its
    // save point.
    if (!m_levelStarted) {
        m_levelStarted = true;
        // A save point of an earlier level is no place to come back to in this one.
        SavePointOf(playerType).reset();
    }
    PlayerView::OnEnable();
    GameController::EnablePlayerRedBlue();
}

void PlayerViewRedBlue::SubscribeOwn() {
    m_subs.Add(GameController::changePlayerEvent, this, &PlayerViewRedBlue::OnPlayerChanged);
    m_subs.Add(GameController::eatDezEzurObjectRedBlueEvent, this, &PlayerViewRedBlue::OnEatDezEzurObjectRedBlue);
}

void PlayerViewRedBlue::Update() {
    // The arrow stays upright while the ball rolls.
    if (eng::GameObject* arrow = m_activeArrow.get()) arrow->transform().setRotation(0);
}

// A dead, finishing or inactive ball can't be handed control.
bool PlayerViewRedBlue::canTakeControl() const {
    return !m_isDead && !m_finishing && gameObject().activeInHierarchy();
}

bool PlayerViewRedBlue::arrowShown() const {
    const eng::GameObject* arrow = m_activeArrow.get();
    return arrow && arrow->activeSelf();
}

void PlayerViewRedBlue::ShowArrow(bool show) {
    if (eng::GameObject* arrow = m_activeArrow.get()) arrow->SetActive(show);
}

void PlayerViewRedBlue::OnPlayerChanged(PlayerType targetPlayer, eng::GameObject*) {
    const bool mine = targetPlayer == playerType;
    ShowArrow(mine);
    // Only the ball taking control shows the effect, and only if a template was authored.
    if (!mine || m_activeEff.empty()) return;
    eng::InstantiateOptions o;
    o.parent = parent.get();
    o.position = transform().position();
    o.rotation = 180;
    if (eng::GameObject* fx = eng::Templates::Instantiate(m_activeEff.key, o)) {
        fx->SetActive(true);
        // The effect is removed after 2 seconds.
        eng::Destroy(fx, 2);
    }
}

void PlayerViewRedBlue::OnHurt(bool isDead) {
    PlayerView::OnHurt(isDead);
    if (isDead) ShowArrow(false);
}

Vec2 PlayerViewRedBlue::RevivalPoint(Vec2 savePoint) const {
    // A ball that has not saved in this level comes back beside the level's save point.
    const std::optional<Vec2>& own = SavePointOf(playerType);
    // The side offset applies in either case. With a level save point of (10, 3), a red ball
    // without its own returns at (11, 3) and a blue one at (9, 3).
    return own.value_or(savePoint) + SideOffset(playerType);
}

void PlayerViewRedBlue::OnFinish(Vec2 startPoint, Vec2 finishPoint) {
    // Set before the base class starts the finish, so canTakeControl already answers false while
    // that runs.
    m_finishing = true;
    PlayerView::OnFinish(startPoint, finishPoint);
}

// The first home found with a matching colour wins; the point passed in is ignored.
Vec2 PlayerViewRedBlue::FinishPoint(Vec2) const {
    // Each ball walks into the home of its colour; a level without one sends it to the origin.
    for (TwoBallHome* home : eng::Scene::FindObjectsOfType<TwoBallHome>())
        if (home->homeColour() == playerType) return home->homeFinishPoint().xy();
    return {};
}

void PlayerViewRedBlue::OnEatDezEzurObjectRedBlue(float duration, std::string key, std::string secondKey, bool,
                                                 eng::GameObject* user) {
    // Clears the flag on the balls found before looking at who ate the object, so it is reset even
    // when this ball is not the user.
    for (PlayerViewRedBlue* ball : eng::Scene::FindObjectsOfType<PlayerViewRedBlue>()) ball->hitDezEzurAds = false;
    // The event reaches both balls, so each compares the user with its own object. A ball that is
    // already Big ignores a further one, and its countdown isn't restarted here.
    if (user != &gameObject() || m_dezEzur) return;
    StartBigCountdown(duration, std::move(key), std::move(secondKey), true);
}

void PlayerViewRedBlue::DezEzurChanged(bool big) {
    // The arrow keeps its size over the grown ball.
    eng::GameObject* arrow = m_activeArrow.get();
    eng::Transform* icon = arrow ? arrow->transform().Find("icon") : nullptr;
    if (!icon) return;
    // The icon is a child of the arrow, so its local scale and height are changed together over
    // one second: 0.25 and 0.7 while Big, back to 1 and 1 afterwards.
    const float scale = big ? 0.25f : 1.0f;
    eng::DOScale(*icon, Vec3{scale, scale, 1}, 1).SetEase(eng::Ease::Linear);
    eng::DOLocalMoveY(*icon, big ? 0.7f : 1.0f, 1);
}

PlayerViewRedBlue* PlayerViewRedBlue::BallOf(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return nullptr;
    return other.gameObject().GetComponent<PlayerViewRedBlue>();
}

// A colour with no ball stays empty, so callers must check for null. If two balls share a colour,
// the last one found is kept.
TwoBalls TwoBalls::Find() {
    TwoBalls out;
    for (PlayerViewRedBlue* ball : eng::Scene::FindObjectsOfType<PlayerViewRedBlue>())
        (ball->playerType == PlayerType::Blue ? out.blue : out.red) = ball;
    return out;
}

ENGINE_REGISTER(PlayerViewRedBlue)
} // namespace game
