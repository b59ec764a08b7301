/*
 * Scatters copies of a coin template over a box, tracks them in m_coins and pays for each as it is
 * collected. Begin picks the target and starts ICreate, which clones the coins and points their
 * trigger relays back here; with m_autoCollect it then waits, makes them kinematic and lets Update
 * pull them to the ball. The relay message and the distance test in Update both end in Collect,
 * which pays, forgets the coin and destroys it.
 */
#include "objects/base/ObjectCoinPhysic.h"

#include "core/CollisionData.h"
#include "core/SoundManager.h"
#include "core/Trigger2DHelper.h"
#include "engine/assets/Template.h"
#include "engine/time/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "objects/base/RewardText.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>
#include <vector>

namespace game {

void ObjectCoinPhysic::DeclareFields(eng::FieldSet<ObjectCoinPhysic>& f) {
    ENGINE_FIELDS(f, m_valueCoins, m_numberCoin, m_autoCollect, m_coinObject, m_collider, m_audioCollect);
}

const eng::MessageTable* ObjectCoinPhysic::Messages() const {
    // ICreate looks for this same name in the relays' handlers, so the two strings must change
    // together.
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectCoinPhysic>({{"OnCoinTriggerEnter", &ObjectCoinPhysic::OnCoinTriggerEnter}});
    return &t;
}

// Whole coins only: at 100 per coin a total of 1050 gives 10 and the remaining 50 is dropped. A
// coin value of 0 gives no coins instead of dividing by zero.
void ObjectCoinPhysic::UpdateCoin(int coin) { m_numberCoin = m_valueCoins == 0 ? 0 : coin / m_valueCoins; }

void ObjectCoinPhysic::OnEnable() { Begin(); }

void ObjectCoinPhysic::Begin() {
    m_player = PullTarget();
    StartRoutine(ICreate());
}

eng::GameObject* ObjectCoinPhysic::PullTarget() {
    PlayerView* view = eng::Scene::FindObjectOfType<PlayerView>();
    return view ? &view->gameObject() : nullptr;
}

eng::Routine ObjectCoinPhysic::ICreate() {
    // Only the references are cleared. Coins left from an earlier burst stay in the level and can
    // still report a touch, but Update no longer pulls them.
    m_coins.clear();
    // Keeps Update from pulling the new coins before their delay has passed.
    m_activeCollect = false;
    eng::Vec2 size = m_collider.get() ? m_collider.get()->size.get() : eng::Vec2{};
    if (auto* box = m_collider.get()) box->setEnabled(true);
    eng::Vec3 at = transform().position();
    eng::GameObject* tpl = m_coinObject.get();
    for (int i = 0; tpl && i < m_numberCoin; ++i) {
        // Spreads over the full width but only the upper half of the height: a 4 by 2 box at (10,
        // 5) gives x from 8 to 12 and y from 5 to 6.
        eng::Vec3 p{at.x + eng::Random::Range(-size.x / 2, size.x / 2), at.y + eng::Random::Range(0.0f, size.y / 2), 0};
        // Cloned inactive so that the relays are wired before the coin can report a touch.
        eng::GameObject* coin = eng::Templates::Clone(tpl, {.parent = transform().parent(), .position = p, .inactive = true});
        if (!coin) continue;
        // Each coin's trigger area reports to this burst, naming the coin.
        for (auto* relay : coin->GetComponentsInChildren<Trigger2DHelper>(true))
            for (auto& h : relay->m_onTriggerEnter2D)
                if (h.method == "OnCoinTriggerEnter") {
                    h.targetObject = &gameObject();
                    h.sender = coin;
                }
        coin->SetActive(true);
        m_coins.push_back(coin);
    }
    for (int i = 0; i < 3; ++i) co_await eng::Wait::NextFrame{};
    if (auto* box = m_collider.get()) box->setEnabled(false);
    // Without auto-collect the coins stay as they are and wait for the ball to touch them.
    if (!m_autoCollect) co_return;
    co_await eng::Wait::Seconds(kPullDelay);
    m_activeCollect = true;
    // Coins collected during the delay have already left the list.
    for (auto& ref : m_coins)
        if (eng::GameObject* coin = ref.get())
            if (auto* body = coin->GetComponent<eng::Rigidbody2D>()) {
                // Out of the simulation, yet still a body: a resting ball must still feel it arrive.
                body->setBodyType(eng::RigidbodyType2D::Kinematic);
                body->setVelocity({0, 0});
            }
}

void ObjectCoinPhysic::Update() {
    eng::GameObject* ball = m_player.get();
    if (!m_autoCollect || !ball || !m_activeCollect) return;
    const eng::Vec3 target = ball->transform().position();
    // Arrivals are gathered first because Collect erases from m_coins, which would invalidate the
    // loop over it.
    std::vector<eng::GameObject*> arrived;
    for (auto& ref : m_coins)
        if (eng::GameObject* coin = ref.get()) {
            // Each step covers a share of what is left, so the pull slows as it nears. At a share
            // of 0.2 a coin 5 units away from a still ball goes to 4, then 3.2, and comes within
            // the 0.75 reach on the ninth step.
            const eng::Vec3 p = eng::Vec3::Lerp(coin->transform().position(), target, FrameShare(kHoming));
            coin->transform().setPosition(p);
            // A coin that has reached the ball is taken, whether or not its trigger said so: one
            // left homing into the ball would keep pushing it, up walls and over doors.
            if (std::hypot(p.x - target.x, p.y - target.y) < kCollectReach) arrived.push_back(coin);
        }
    for (eng::GameObject* coin : arrived) Collect(coin);
}

void ObjectCoinPhysic::OnCoinTriggerEnter(CollisionData data) {
    // The message data can hold other types; anything but a non-null collider is ignored.
    auto* const* other = std::get_if<eng::Collider2D*>(&data.data);
    if (!other || !*other || !(*other)->gameObject().CompareTag("Player")) return;
    Collect(data.sender);
}

void ObjectCoinPhysic::Collect(eng::GameObject* coin) {
    // The trigger and the distance test can both report one coin before it is gone; the destroy
    // mark keeps it from being paid twice.
    if (!coin || coin->destroyMarked()) return;
    SoundManager::PlaySound(m_audioCollect.clip, false, false, false);
    eng::Transform* parent = transform().parent();
    for (auto& child : coin->transform().children()) {
        eng::GameObject& g = child->gameObject();
        if (g.name() == "effect-collect-coin") {
            g.SetActive(true);
            // Moved out of the coin, the effect outlives it and plays on for half a second.
            g.transform().SetParent(parent, true);
            eng::Destroy(&g, 0.5f);
            // Reparenting changes the child list being walked, so the loop must stop here.
            break;
        }
    }
    // A collected coin pays a fifth of its value, rounded down: 20 for the default 100, and 0 for
    // values under 5.
    const int coins = m_valueCoins / 5;
    eng::GameObject* text = nullptr;
    // The text stays null when the coin has no such child.
    for (auto& child : coin->transform().children())
        if (child->gameObject().name() == "text-coins-game") text = &child->gameObject();
    ShowCoinText(text, coins, coin->transform().position(), parent);
    GameController::UpdateCoinLeaderBoard(coins);
    std::erase_if(m_coins, [coin](const eng::Ref<eng::GameObject>& r) { return r.get() == coin || !r.get(); });
    eng::Destroy(coin);
}

ENGINE_REGISTER(ObjectCoinPhysic)
} // namespace game
