/*
 * Gives the ball the extras its current skin carries: a trail, a floating icon, a bonus coin flag
 * and a heart worth one extra life. Setup runs at start and again on a skin change, removing the
 * old trail and icon before it reads the skin's skills from the config. The icon is then placed at
 * the ball plus an offset every frame, and the Dez Ezur event tweens that offset. The heart moves
 * by itself, trailing the ball until a message breaks it, which uses up the life and resumes the
 * player.
 */
#include "pets/base/PassiveSkillManager.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerView.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"

namespace game {

using eng::Vec3;

void PassiveSkillManager::DeclareFields(eng::FieldSet<PassiveSkillManager>& f) {
    ENGINE_FIELDS(f, m_trailFire, m_trailIce, m_trailRainbow, m_heart, m_skillIconTemplate);
}

const eng::MessageTable* PassiveSkillManager::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<PassiveSkillManager>({{"ShowHideIcon", &PassiveSkillManager::ShowHideIcon}});
    return &t;
}

namespace {
// Null while there is no config loader; HasSkill then answers false, so the ball simply gets no
// extras.
const UniqueSkinConfig* Skins() {
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? &cl->uniqueSkinConfig : nullptr;
}
bool HasSkill(const std::string& skin, BoosterType type) {
    const UniqueSkinConfig* c = Skins();
    return c && c->SkinContainSkill(skin, type);
}
} // namespace

// The first match in the list wins, so a skin with both the ice and the rainbow skill gets ice.
// Returns -1 when it has none of the three.
int PassiveSkillManager::TrailOf(const std::string& skin) {
    for (BoosterType t : {BoosterType::TrailFire, BoosterType::TrailIce, BoosterType::TrailRainbow})
        if (HasSkill(skin, t)) return static_cast<int>(t);
    return -1;
}

void PassiveSkillManager::Awake() {
    m_player = GetComponent<PlayerMovement>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &PassiveSkillManager::OnActiveDezEzur);
    m_subs.Add(CutSceneController::transitionEvent, this, &PassiveSkillManager::OnCutscene);
    m_subs.Add(MainController::changeSkinEvent, this, &PassiveSkillManager::OnChangeSkin);
}

void PassiveSkillManager::Start() { SetupSkills(); }

void PassiveSkillManager::OnDestroy() {
    m_subs.Clear();
    m_iconScale.Kill();
    m_iconHeight.Kill();
}

// The new object becomes a sibling of the ball, not a child, so it doesn't inherit the ball's own
// rotation or scale. Returns null silently for an empty template and with a warning for a failed
// one, so callers must check.
eng::GameObject* PassiveSkillManager::Spawn(const eng::TemplateRef& t) {
    if (t.empty()) return nullptr;
    eng::InstantiateOptions o;
    o.parent = transform().parent();
    o.position = transform().position();
    o.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(t.key, o);
    if (!go) eng::Log::Warning("PassiveSkillManager: template '{}' could not be made", t.key);
    return go;
}

void PassiveSkillManager::SetupSkills() {
    if (auto* t = m_trail.get()) eng::Destroy(t);
    if (auto* i = m_skillIcon.get()) eng::Destroy(i);
    m_trail.reset();
    m_skillIcon.reset();
    // Both tweens work on the icon just given up, so they must end before a new one is made.
    m_iconScale.Kill();
    m_iconHeight.Kill();
    MainModel::hasBonusLevelCoin = false;
    MainModel::freeLiveIngame = 0;
    const std::string& skin = MainModel::currentSkin();

    const int trail = TrailOf(skin);
    const eng::TemplateRef* tpl = trail == static_cast<int>(BoosterType::TrailFire)  ? &m_trailFire
                                  : trail == static_cast<int>(BoosterType::TrailIce) ? &m_trailIce
                                  : trail >= 0                                        ? &m_trailRainbow
                                                                                      : nullptr;
    if (tpl) {
        if (eng::GameObject* go = Spawn(*tpl)) {
            m_trail = go;
            // Kept inactive until the end of setup, so the trail is switched on only after it has
            // been handed the ball.
            go->SetActive(false);
            // The trail looks after itself once it knows the ball.
            go->SendMessage("Init", m_player ? &m_player->gameObject() : static_cast<eng::GameObject*>(nullptr),
                            eng::SendMessageOptions::DontRequireReceiver);
        }
    }
    // Remembered because there is one icon slot: a skin with both skills gets the coins and the
    // life, but shows the crown and not the ring.
    const bool crown = HasSkill(skin, BoosterType::BonusCoin);
    if (crown) {
        // The bonus coins are the skill: the level's pay grows while the skin is worn.
        MainModel::hasBonusLevelCoin = true;
        MakeIcon(kCrownHeight, "crown");
    }
    if (HasSkill(skin, BoosterType::FreeLive)) {
        int g = 0;
        if (ConfigLoader* cl = ConfigLoader::instance.get()) g = cl->GetFakeLevelIndex(cl->mapLevel(), cl->worldLevel());
        // The life is granted once for a given level index. If 7 is stored and setup runs again on
        // 7, no heart is made and freeLiveIngame stays at the 0 set above; the ring is still
        // shown.
        if (MainModel::levelFreeLive != g) {
            MainModel::levelFreeLive = g;
            MainModel::freeLiveIngame = 1;
            if (eng::GameObject* go = Spawn(m_heart))
                if (auto* heart = go->GetComponent<PassiveSkillHeart>()) heart->Init(m_player.get());
        }
        if (!crown) MakeIcon(kRingHeight, "ring");
    }
    if (auto* t = m_trail.get()) t->SetActive(true);
}

// m_baseYOffset keeps the resting height, while m_skeletonOffset is the live value that tweens
// change. The resting height is what Dez Ezur multiplies and later returns to.
void PassiveSkillManager::MakeIcon(float height, const char* anim) {
    m_skeletonOffset = {0, height, 0};
    m_baseYOffset = height;
    eng::GameObject* go = Spawn(m_skillIconTemplate);
    if (!go) return;
    m_skillIcon = go;
    go->transform().setPosition(transform().position() + m_skeletonOffset);
    if (auto* sk = go->GetComponentInChildren<eng::SkeletonAnimation>(); sk && sk->valid())
        sk->animationState().SetAnimation(0, anim, true);
}

void PassiveSkillManager::Update() {
    if (auto* icon = m_skillIcon.get()) icon->transform().setPosition(transform().position() + m_skeletonOffset);
}

void PassiveSkillManager::ShowHideIcon(bool toShow) {
    eng::GameObject* icon = m_skillIcon.get();
    if (!icon) return;
    // Only the alpha changes, so a hidden icon stays active and keeps following the ball.
    if (auto* sk = icon->GetComponentInChildren<eng::SkeletonAnimation>()) sk->setColor(eng::Color{1, 1, 1, toShow ? 1.0f : 0.0f});
}

void PassiveSkillManager::OnActiveDezEzur(bool active, std::string, std::string) {
    eng::GameObject* icon = m_skillIcon.get();
    if (!icon) return;
    m_iconScale.Kill();
    m_iconHeight.Kill();
    m_iconScale = eng::DOScale(icon->transform(), active ? Vec3{4, 4, 1} : Vec3{1, 1, 1}, 1);
    eng::Ref<PassiveSkillManager> self = this;
    // Starts from the current height, so a switch halfway doesn't jump: with a base of 1.5 the
    // icon rises toward 6, and if ended at 3 it goes from 3 back to 1.5. The callback holds a Ref,
    // as the component may be gone before the tween ends.
    m_iconHeight = eng::Tweens::Float(m_skeletonOffset.y, active ? 4 * m_baseYOffset : m_baseYOffset, 1, [self](float h) {
        if (PassiveSkillManager* m = self.get()) m->m_skeletonOffset = {0, h, 0};
    });
}

void PassiveSkillManager::OnCutscene(bool, float, bool finish) { ShowHideIcon(finish); }

void PassiveSkillManager::OnChangeSkin(std::string, std::string) { SetupSkills(); }

namespace {
// The trail and the icon stay inside the sorting group the ball is drawn in.
void Rehome(eng::GameObject* item, eng::Transform* playerParent, eng::Transform* ballParent) {
    // Looks for a sorting group on the given parent, then one level up. The item goes under the
    // ball's parent in the first case and under that parent's own parent in the second; with
    // neither it stays where it is.
    if (!item || !playerParent) return;
    if (playerParent->gameObject().GetComponent<eng::SortingGroup>()) item->transform().SetParent(ballParent, true);
    else if (eng::Transform* up = playerParent->parent(); up && up->gameObject().GetComponent<eng::SortingGroup>())
        item->transform().SetParent(ballParent ? ballParent->parent() : nullptr, true);
}
} // namespace

void PassiveSkillManager::ChangeParent(eng::Transform* playerParent) {
    eng::Transform* ballParent = transform().parent();
    Rehome(m_trail.get(), playerParent, ballParent);
    Rehome(m_skillIcon.get(), playerParent, ballParent);
}

// ---- The free-life heart.

void PassiveSkillHeart::DeclareFields(eng::FieldSet<PassiveSkillHeart>& f) {
    ENGINE_FIELDS(f, m_smoothTime, m_sprite);
}

const eng::MessageTable* PassiveSkillHeart::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<PassiveSkillHeart>({{"Broken", &PassiveSkillHeart::Broken}});
    return &t;
}

// Until this runs, Update does nothing. The heart joins the ball's list of followers here, and
// must leave it again before it is destroyed.
void PassiveSkillHeart::Init(PlayerMovement* player) {
    m_player = player;
    m_ready = true;
    if (player) player->AddFollowingObject(this);
    m_subs.Add(CutSceneController::transitionEvent, this, &PassiveSkillHeart::OnCutscene);
    m_subs.Add(GameController::activeDezEzurEvent, this, &PassiveSkillHeart::OnActiveDezEzur);
    // The event reports only changes, so a heart made while Dez Ezur is already on has to read the
    // state once to get its size.
    const PlayerView* view = player ? player->gameObject().GetComponent<PlayerView>() : nullptr;
    ApplyDezEzur(view && view->DezEzur());
}

void PassiveSkillHeart::OnDestroy() {
    m_subs.Clear();
    if (PlayerMovement* p = m_player.get()) p->RemoveFollowingObject(this);
}

void PassiveSkillHeart::Update() {
    PlayerMovement* p = m_player.get();
    if (!p || !m_ready) return;
    const Vec3 b = p->transform().position();
    // The heart's index spaces it out to the left: with index 2 and the ball at (10, 3) it heads
    // for (8, 4).
    const Vec3 target{b.x - static_cast<float>(index), b.y + 1, b.z};
    const Vec3 cur = transform().position();
    eng::Vec2 v{velocity.x, velocity.y};
    eng::Vec2 next = eng::Mathf::SmoothDamp(eng::Vec2{cur.x, cur.y}, eng::Vec2{target.x, target.y}, v, m_smoothTime, eng::Time::deltaTime());
    // SmoothDamp updates the velocity it is given; it must be kept for the next frame or the
    // motion would lose its momentum.
    velocity = {v.x, v.y, 0};
    transform().setPosition({next.x, next.y, target.z});
}

void PassiveSkillHeart::ApplyDezEzur(bool active) {
    m_offsetY = active ? 4.0f : 1.0f;
    transform().setLocalScale(active ? Vec3{4, 4, 1} : Vec3{1, 1, 1});
}

void PassiveSkillHeart::OnActiveDezEzur(bool active, std::string, std::string) { ApplyDezEzur(active); }

void PassiveSkillHeart::ShowHideIcon(bool toShow) {
    if (auto* s = m_sprite.get()) s->setColor(eng::Color{1, 1, 1, toShow ? 1.0f : 0.0f});
}

void PassiveSkillHeart::OnCutscene(bool, float, bool finish) { ShowHideIcon(finish); }

void PassiveSkillHeart::Broken() {
    // A repeated message must not start a second fade and run the ending twice.
    if (m_broken) return;
    m_broken = true;
    eng::Ref<PassiveSkillHeart> self = this;
    // Runs once the heart has faded. The ball may have gone meanwhile, so steps that need it are
    // guarded, while the life is cleared and the player resumed either way.
    auto gone = [self] {
        PassiveSkillHeart* h = self.get();
        if (!h) return;
        PlayerMovement* p = h->m_player.get();
        if (p) p->RemoveFollowingObject(h);
        MainModel::freeLiveIngame = 0;
        if (p) {
            if (auto* m = p->gameObject().GetComponent<PassiveSkillManager>()) m->ShowHideIcon(true);
            if (auto* v = p->gameObject().GetComponent<PlayerView>()) v->ActivateRenderer(true);
        }
        // Dropped before the destroy, so OnDestroy finds no player and doesn't remove the heart
        // from the list again.
        h->m_player.reset();
        GameController::ResumePlayer();
        eng::Destroy(&h->gameObject());
    };
    eng::ShapeRenderer* sprite = m_sprite.get();
    if (!sprite) sprite = GetComponentInChildren<eng::ShapeRenderer>();
    if (!sprite) {
        // With no sprite to fade, the same ending comes after 2 seconds, equal to the 1 second
        // delay plus the 1 second fade below.
        eng::DelayedCall::After(2, gone);
        return;
    }
    eng::DOFade(*sprite, 0, 1).SetDelay(1).OnComplete(gone);
}

ENGINE_REGISTER(PassiveSkillManager)
ENGINE_REGISTER(PassiveSkillHeart)
} // namespace game
