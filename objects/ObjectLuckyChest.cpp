/*
 * Runs a chest game from the player's touch to the payout. The touch calls Begin, which sends the
 * chests jumping to their places; when ChestPresented has counted them all, IShuffle moves them
 * about and raises LuckyChestReady. After that, GameController events drive the rest: OnShowAll
 * collects the chosen chests in m_finalReward, and OnClaimOne or OnClaimAll pays from that list.
 * Rewards are looked up by the chest's reward id.
 */
#include "objects/ObjectLuckyChest.h"

#include "core/GameTypes.h"
#include "core/MainController.h"
#include "core/SoundManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "objects/ObjectLuckyChestItem.h"
#include "play/hub/GameController.h"

namespace game {

namespace {
constexpr float kGrowTime = 0.8f, kJumpTime = 1.0f, kJumpHeight = 8.0f;
constexpr float kFirstPay = 0.25f, kPayGap = 0.5f;

void Play(const eng::AudioClipRef& clip) { SoundManager::PlaySound(clip.clip, false, false, false); }
} // namespace

void ObjectLuckyChest::DeclareFields(eng::FieldSet<ObjectLuckyChest>& f) {
    ENGINE_FIELDS(f, m_gameField, m_chests, m_finishPos, m_soundChestAppear, m_soundCollectCoin, m_soundCollectHeart,
        m_soundStart, m_soundSwing);
}

// Returns place indexes, n in a fixed cycle and then each place once in random order. For n = 4
// that is 2, 1, 0, 2 followed by, say, 1, 2, 0.
std::vector<int> ObjectLuckyChest::ShuffleOrder(int n, std::mt19937_64& rng) {
    std::vector<int> order;
    for (int i = 0; i < n; ++i) order.push_back(2 - i % kChests);
    std::vector<int> drawn;
    std::uniform_int_distribution<int> place(0, kChests - 1);
    while (static_cast<int>(drawn.size()) < kChests) {
        const int p = place(rng);
        // A place already drawn is drawn again, so the tail is a permutation and no two chests end
        // on the same place.
        if (std::find(drawn.begin(), drawn.end(), p) == drawn.end()) drawn.push_back(p);
    }
    order.insert(order.end(), drawn.begin(), drawn.end());
    return order;
}

ObjectLuckyChestItem* ObjectLuckyChest::Chest(int i) const {
    if (i < 0 || i >= static_cast<int>(m_chests.size())) return nullptr;
    eng::GameObject* go = m_chests[i].get();
    return go ? go->GetComponent<ObjectLuckyChestItem>() : nullptr;
}

void ObjectLuckyChest::Start() {
    m_heart = 1;
    // The index is the reward id: 0 and 1 are coin amounts, 2 is the number of hearts.
    m_rewards = {100, 200, m_heart};
    m_finalReward.clear();
    if (eng::GameObject* field = m_gameField.get()) field->SetActive(false);
    m_subs.Add(GameController::luckyChestShowAllEvent, this, &ObjectLuckyChest::OnShowAll);
    m_subs.Add(GameController::luckyChestOpenEvent, this, &ObjectLuckyChest::OnClaimOne);
    m_subs.Add(GameController::luckyChestClaimAllEvent, this, &ObjectLuckyChest::OnClaimAll);
    if (m_chests.size() != kChests || m_finishPos.size() != kChests)
        eng::Log::Error("lucky chest '{}': {} chests and {} places, it needs {} of each; it stays shut", gameObject().name(),
                        m_chests.size(), m_finishPos.size(), kChests);
}

void ObjectLuckyChest::OnDestroy() {
    m_subs.Clear();
    // The jump callbacks hold a plain this, so they are stopped before the object goes.
    for (auto& t : m_tweens) t.Kill();
}

void ObjectLuckyChest::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_actived || !other.gameObject().CompareTag("Player")) return;
    if (m_chests.size() != kChests || m_finishPos.size() != kChests) return;
    // Everything is checked before Begin, which uses each chest and place without testing them
    // again.
    for (int i = 0; i < kChests; ++i)
        if (!Chest(i) || !m_finishPos[i].get()) return;
    Begin();
}

void ObjectLuckyChest::Begin() {
    Play(m_soundStart);
    m_actived = true;
    if (eng::GameObject* field = m_gameField.get()) field->SetActive(true);
    for (int i = 0; i < kChests; ++i) {
        ObjectLuckyChestItem* item = Chest(i);
        item->Init(i, this);
        eng::Transform& t = item->transform();
        t.setLocalScale({0, 0, 1});
        // Growing takes 0.8 seconds and the jump 1.0, so a chest has its full size shortly before
        // it lands.
        m_tweens.push_back(eng::DOScale(t, 1.0f, kGrowTime).SetUpdate(true).SetTarget(item));
        const eng::Vec3 to = m_finishPos[i]->position();
        eng::Ref<ObjectLuckyChestItem> ref = item;
        m_tweens.push_back(eng::DOJump(t, to, kJumpHeight, 1, kJumpTime).SetUpdate(true).SetTarget(item).OnComplete([this, ref] {
            Play(m_soundChestAppear);
            if (ObjectLuckyChestItem* c = ref.get()) c->Present();
        }));
    }
}

// One shuffle for the three chests, once all three have shown their rewards; ready is raised once.
void ObjectLuckyChest::ChestPresented() {
    // The count may pass kChests; m_shuffling keeps a further call from starting a second shuffle.
    if (++m_presented < kChests || m_shuffling) return;
    m_shuffling = true;
    StartRoutine(IShuffle());
}

eng::Routine ObjectLuckyChest::IShuffle() {
    // The game's one random source: a scripted run shuffles the same way every time.
    std::mt19937_64& rng = eng::Random::Engine();
    shuffleOrder = ShuffleOrder(kShuffleSteps, rng);
    std::vector<eng::Tween> moves(kChests);
    std::uniform_int_distribution<int> anyChest(0, kChests - 1);
    // k counts the closing moves still to make. With 7 steps in all, steps 0 to 3 move a random
    // chest; step 4 moves chest 2, step 5 chest 1 and step 6 chest 0. The random steps can put two
    // chests on one place, and the closing moves part them.
    int k = kChests;
    const int steps = static_cast<int>(shuffleOrder.size());
    for (int i = 0; i < steps; ++i) {
        int chest;
        if (i < steps - k) chest = anyChest(rng);
        else chest = --k;  // the last steps put chest 2, then 1, then 0 on the drawn places
        ObjectLuckyChestItem* item = Chest(chest);
        eng::Transform* place = m_finishPos[shuffleOrder[i]].get();
        if (item && place) {
            // A chest may be picked again while still moving; its old move is stopped so that two
            // tweens don't pull on the same x.
            moves[chest].Kill();
            moves[chest] = eng::DOMoveX(item->transform(), place->position().x, kStepTime)
                               .SetUpdate(true)
                               .SetTarget(item)
                               .OnComplete([this] { Play(m_soundSwing); });
        }
        co_await eng::Wait::RealSeconds(kStepGap);
    }
    co_await eng::Wait::RealSeconds(kSettle);
    m_readyRaised = true;
    GameController::LuckyChestReady();
}

void ObjectLuckyChest::OnShowAll() {
    for (int i = 0; i < kChests; ++i) {
        ObjectLuckyChestItem* item = Chest(i);
        if (!item) continue;
        // Chosen chests are put aside for payment and the others are opened. This has to come
        // before OnClaimOne, which does nothing while the list is empty.
        if (item->chosen()) m_finalReward.emplace_back(item);
        else item->Open();
    }
}

void ObjectLuckyChest::ChestOpened() {
    // The equality test opens the popup once, on the third opened chest, even if more calls
    // follow.
    if (++m_chestOpened == static_cast<int>(m_rewards.size())) MainController::OpenPopup(PopupType::LuckyChest, true);
}

// Id 1, for example, pays 200 coins and reports the same amount to the leaderboard. An id outside
// 0 to 2 pays nothing and plays no sound.
void ObjectLuckyChest::Pay(ObjectLuckyChestItem& chest) {
    const int id = chest.ChestRewardID();
    const eng::Vec3 at = transform().position();
    if (id == 2) {
        Play(m_soundCollectHeart);
        GameController::UpdateHeart(m_rewards[2], at);
    } else if (id == 0 || id == 1) {
        Play(m_soundCollectCoin);
        const int c = m_rewards[id];
        GameController::UpdateCoin(c);
        GameController::GetCoinAdsIngame(c, at);
        GameController::UpdateCoinLeaderBoard(c);
    }
}

void ObjectLuckyChest::OnClaimOne() {
    if (m_finalReward.empty()) return;
    // One claim pays just the first chosen chest, then all the chests are hidden.
    if (ObjectLuckyChestItem* first = m_finalReward.front().get()) Pay(*first);
    for (int i = 0; i < kChests; ++i)
        if (ObjectLuckyChestItem* item = Chest(i)) item->gameObject().SetActive(false);
}

void ObjectLuckyChest::OnClaimAll() {
    for (int i = 0; i < kChests; ++i) {
        ObjectLuckyChestItem* item = Chest(i);
        if (!item || item->IsOpened()) continue;
        item->m_isOpened = true;
        // Chests not yet opened join behind those already in the list, and IClaimAll pays in list
        // order.
        m_finalReward.emplace_back(item);
    }
    StartRoutine(IClaimAll());
}

eng::Routine ObjectLuckyChest::IClaimAll() {
    co_await eng::Wait::RealSeconds(kFirstPay);
    // Three chests are paid at 0.25, 0.75 and 1.25 seconds, each hidden half a second after its
    // payment. The loop goes by index because the list could grow during a wait, which would break
    // an iterator.
    for (std::size_t i = 0; i < m_finalReward.size(); ++i) {
        ObjectLuckyChestItem* item = m_finalReward[i].get();
        if (!item) continue;
        Pay(*item);
        co_await eng::Wait::RealSeconds(kPayGap);
        // The reference is read again because the chest may have been destroyed during the wait.
        if ((item = m_finalReward[i].get())) item->gameObject().SetActive(false);
    }
}

ENGINE_REGISTER(ObjectLuckyChest)
} // namespace game
