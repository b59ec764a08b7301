/*
 * Takes a pickup from touch to reward. A free one goes from OnTriggerEnter2D straight to Payout;
 * otherwise the video's callback claims it, PlayAnimClaim closes the wings, and the end of that
 * animation calls Payout. Payout spawns the effect and hands over to the virtual CollectReward,
 * which subclasses replace to pay something else. m_claimed stops a second claim and m_paid a
 * second payout. Movement along the path is separate: trigger areas call MoveToNextPoint, which
 * runs one tween at a time.
 */
#include "objects/ObjectAdsPath.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "objects/ObjectCoin.h"
#include "objects/base/RewardText.h"
#include "objects/base/ItemDropper.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

namespace game {

void ObjectAdsPath::DeclareFields(eng::FieldSet<ObjectAdsPath>& f) {
    ENGINE_FIELDS(f, m_spriteType, m_quantity, m_isFree, m_sprite, m_text, m_iconAds, m_sprites, m_background,
        m_textCointEffect, m_path, m_virtualCam, m_explodeEff, m_moveTime, m_destination, m_audioEatItem, m_keyTrigger);
}

const char* ObjectAdsPath::Placement(Type kind) {
    switch (kind) {
    case Type::Heart: return "WATCH_AD_INGAME_LIVE";
    case Type::Coin: return "WATCH_AD_INGAME_COIN";
    case Type::Magnet: return "WATCH_AD_INGAME_MAGNET";
    case Type::DezEzur: return "WATCH_AD_INGAME_X4_SIZE";
    case Type::Teleport: return "WATCH_AD_INGAME_COIN_TELEPORT";
    case Type::None: break;
    }
    // Type::None gets this general name, as does a value outside the enum.
    return "WATCH_AD_INGAME_OBJECT_ADS_PATH";
}

// Coins are labelled at five per unit, so a quantity of 3 reads "+15". Hearts show from 1 up, but
// the last three kinds only from 2, so a single magnet has no label.
std::string ObjectAdsPath::LabelFor(Type kind, int q) {
    switch (kind) {
    case Type::Heart: return q >= 1 ? "+" + std::to_string(q) : "";
    case Type::Coin: return q >= 1 ? "+" + std::to_string(5 * q) : "";
    case Type::Magnet:
    case Type::DezEzur:
    case Type::Teleport: return q >= 2 ? "+" + std::to_string(q) : "";
    case Type::None: break;
    }
    return "";
}

void ObjectAdsPath::Start() {
    UpdateText();
    StartRoutine(DelayLoadForm());
    m_pointIndex = 0;
    FindVision();
    if (HasPath()) UpdateSprite();
    UpdateText();
    TakeParts();
}

void ObjectAdsPath::FindVision() {
    if (eng::Transform* v = transform().Find("vision")) m_vision = &v->gameObject();
}

void ObjectAdsPath::TakeParts() {
    // Found here, so a pickup that is not free always has its badge to show and to fly from.
    if (eng::Transform* t = transform().Find("token")) m_adsTokenIcon = &t->gameObject();
    if (eng::GameObject* token = m_adsTokenIcon.get(); token && !m_isFree) token->SetActive(true);
    m_boxCollider = GetComponent<eng::BoxCollider2D>();
    // The wings' end is what pays a claimed pickup that has a valid skeleton, so without this
    // listener its reward would never come.
    if (eng::SkeletonAnimation* look = m_background.get(); look && look->valid())
        m_subs.Add(look->state().Complete, this, &ObjectAdsPath::OnAnimComplete);
}

void ObjectAdsPath::OnDestroy() {
    m_subs.Clear();
    // The tween's completion callback captures this, so the run must not outlive the pickup.
    m_run.Kill();
}

eng::Routine ObjectAdsPath::DelayLoadForm() {
    for (int i = 0; i < 3; ++i) co_await eng::Wait::NextFrame{};
    UpdateForm();
}

void ObjectAdsPath::UpdateForm() {
    PlayLook(m_background.get(), m_isFree ? "Free-form" : "Try-form", true);
    if (eng::GameObject* badge = m_iconAds.get()) badge->SetActive(!m_isFree);
}

void ObjectAdsPath::UpdateText() {
    if (eng::TextRenderer* t = m_text.get()) t->setText(LabelFor(m_spriteType, m_quantity));
}

void ObjectAdsPath::UpdateSprite() {
    eng::ShapeRenderer* icon = m_sprite.get();
    if (!icon) return;
    if (m_spriteType == Type::None) {
        icon->gameObject().SetActive(false);
        return;
    }
    const auto i = static_cast<size_t>(m_spriteType);
    // The kind is the index: Heart takes entry 0 and Teleport entry 4. A list too short for the
    // kind leaves the icon's colour as it was.
    if (i < m_sprites.size()) icon->setColor(m_sprites[i]);
}

void ObjectAdsPath::OnTriggerEnter2D(eng::Collider2D& other) {
    // A pickup that is not free is claimed only when its video grants the reward, so after a video
    // that granted nothing a new touch can ask again.
    if (m_claimed || !other.gameObject().CompareTag("Player")) return;
    if (m_isFree) {
        m_claimed = true;
        SoundManager::PlaySound(m_audioEatItem.clip, false, false, false);
        if (auto* box = m_boxCollider.get()) box->setEnabled(false);
        Payout();
        return;
    }
    // The video can outlast the pickup, so the callback holds a Ref and looks the object up again
    // instead of capturing this.
    eng::Ref<ObjectAdsPath> self = this;
    LevelAds::ShowVideoReward(VideoPlacement(), [self] {
        ObjectAdsPath* me = self.get();
        if (!me || me->m_claimed) return;  // one payout, whatever the video reports
        me->m_claimed = true;
        SoundManager::PlaySound(me->m_audioEatItem.clip, false, false, false);
        me->TrackPaid();
        me->PlayAnimClaim();
        // PlayAnimClaim may pay at once and reach Destroy, so the pointer is fetched again before
        // AfterClaim uses it.
        if ((me = self.get())) me->AfterClaim();
    });
}

void ObjectAdsPath::TrackPaid() {
    if (m_spriteType == Type::DezEzur) {
        const GameInfo* info = MainModel::gameInfo.get();
        TrackingManager::WatchAdsGameDezEzur(info ? info->level : 0, info ? info->world : 0);
    } else {
        TrackingManager::WatchAds(Placement(m_spriteType));
    }
}

void ObjectAdsPath::PlayAnimClaim() {
    // With the collider off, the ball can't touch the pickup again while the wings close.
    if (auto* box = m_boxCollider.get()) box->setEnabled(false);
    eng::SkeletonAnimation* look = m_background.get();
    if (look && look->valid()) {
        PlayLook(look, "close-wings", false);
        return;
    }
    Payout();  // a look without wings has nothing to close
}

void ObjectAdsPath::OnAnimComplete(eng::TrackEntry& entry) {
    // The listener hears whatever this skeleton plays, including the form look set by UpdateForm,
    // so the name decides whether to pay.
    if (entry.animationName() == "close-wings") Payout();
}

void ObjectAdsPath::Payout() {
    if (m_paid) return;
    // Set before any reward is given, so another completion event finds the pickup already paid.
    m_paid = true;
    // The effect is placed under the pickup's parent, not the pickup, so it survives when
    // CollectReward destroys the pickup.
    if (!m_explodeEff.empty())
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_explodeEff.key, {.parent = transform().parent(), .position = transform().position(), .rotation = 0.0f}))
            fx->SetActive(true);
    CollectReward();
}

void ObjectAdsPath::EarnToken() {
    if (m_isFree) return;
    eng::GameObject* token = m_adsTokenIcon.get();
    // The token starts from the badge, whose position is read before it is hidden; with no badge
    // it starts from the pickup itself.
    GameController::UpdateAdsToken(1, token ? token->transform().position() : transform().position());
    if (token) token->SetActive(false);
}

void ObjectAdsPath::CollectReward() {
    // The token comes first, while the badge still exists. Each kind then pays through the hub,
    // the key fires, and the pickup is destroyed last.
    EarnToken();
    const eng::Vec3 at = transform().position();
    const int q = m_quantity;
    bool destroyed = false;
    switch (m_spriteType) {
    case Type::Heart: GameController::UpdateHeart(q, at); break;
    case Type::Coin:
        GameController::UpdateCoin(q);
        GameController::UpdateCoinLeaderBoard(q);
        GameController::GetCoinAdsIngame(q, at);
        ShowCoinEffect();
        break;
    case Type::Magnet: GameController::ActiveMagnet(); break;
    case Type::DezEzur:
        DropItemDezEzur();
        // DropItemDezEzur destroys the pickup itself, so the flag keeps the end of this method
        // from doing it again.
        destroyed = true;
        break;
    case Type::Teleport:
        // Only a form with a path teleports.
        if (HasPath()) GameController::Teleport(m_destination);
        break;
    case Type::None: break;
    }
    if (HasPath() && !m_keyTrigger.empty()) GameController::DoTrigger(m_keyTrigger, true, nullptr);
    if (!destroyed) eng::Destroy(&gameObject());
}

void ObjectAdsPath::ShowCoinEffect() {
    eng::TextRenderer* label = m_textCointEffect.get();
    if (!label) return;
    // The factor of 5 matches LabelFor: a quantity of 2 floats up as "+10".
    FloatScoreText(label, "+" + std::to_string(5 * m_quantity), transform().parent(), 1.5f);
}

void ObjectAdsPath::DropItemDezEzur() {
    // The pickup goes away even when it has no dropper and nothing falls.
    if (auto* dropper = GetComponent<ItemDropper>()) dropper->Drop(transform().position());
    eng::Destroy(&gameObject());
}

void ObjectAdsPath::MoveToNextPoint() {
    // The index moves on only when a run completes. With 3 points, runs go to 0, 1 and 2, and
    // later calls do nothing.
    if (m_running || m_pointIndex >= static_cast<int>(m_path.size())) return;
    m_running = true;
    if (eng::GameObject* v = m_vision.get()) v->SetActive(false);
    // m_running must already be true here, because DelayMoveCam checks it after its wait.
    StartRoutine(DelayMoveCam());
    m_run = eng::DOMove(transform(), m_path[m_pointIndex], m_moveTime).SetTarget(this).OnComplete([this] {
        m_running = false;
        if (eng::GameObject* v = m_vision.get()) v->SetActive(true);
        if (eng::GameObject* cam = m_virtualCam.get()) cam->SetActive(false);
        ++m_pointIndex;
    });
}

eng::Routine ObjectAdsPath::DelayMoveCam() {
    co_await eng::Wait::Seconds(1);
    // A run shorter than a second is over by now, and turning the camera on would leave it on with
    // no run to end it. With the default 3 s run it shows for about the last two seconds.
    if (!m_running) co_return;
    if (eng::GameObject* cam = m_virtualCam.get()) cam->SetActive(true);
}

void ObjectAds::OnTriggerEnter2D(eng::Collider2D& other) {
    const GameInfo* info = MainModel::gameInfo.get();
    // The message goes out before the base call, which may pay a free pickup at once. A ball with
    // no handler for it is fine.
    if (info && info->playMode == PlayMode::RedBlue && !other.destroyed() && other.gameObject().CompareTag("Player"))
        other.gameObject().SendMessage("HitDezEzurAds", {}, eng::SendMessageOptions::DontRequireReceiver);
    ObjectAdsPath::OnTriggerEnter2D(other);
}

void ObjectAdsPathChild::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Entering during a run has no effect, as MoveToNextPoint turns the call away.
    if (ObjectAdsPath* path = m_parent.get()) path->MoveToNextPoint();
}

void ObjectAdsTokenIngame::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_collected || !other.gameObject().CompareTag("Player")) return;
    // Marked before Destroy, so a second collider of the ball entering before the object is gone
    // can't earn another token.
    m_collected = true;
    GameController::UpdateAdsToken(1, transform().position());
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectAdsPath)
ENGINE_REGISTER(ObjectAds)
ENGINE_REGISTER(ObjectAdsPathChild)
ENGINE_REGISTER(ObjectAdsTokenIngame)
} // namespace game
