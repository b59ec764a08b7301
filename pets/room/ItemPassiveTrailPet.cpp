/*
 * Runs one card that previews a trail and offers to try, get or select it. Init sets the trail and
 * its label, and OnUpdate then chooses the buttons from what the model holds as unlocked and
 * current. Start measures the card and MakePath lays a random closed path in it, which Update
 * follows by a clock rather than by steps. Clicks go to the main controller, and its update event
 * runs OnUpdate again while the card is enabled.
 */
#include "pets/room/ItemPassiveTrailPet.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "pets/room/PetRoomRules.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using namespace petroom;

void ItemPassiveTrailPet::DeclareFields(eng::FieldSet<ItemPassiveTrailPet>& f) {
    ENGINE_FIELDS(f, m_seed, m_boxTrail, m_selected, m_speed, m_boxItem, m_iconItem, m_boxCollider, m_buttonSelect,
        m_buttonTry, m_buttonGet, m_trails);
}

std::string ItemPassiveTrailPet::TrailName(int id) {
    switch (id) {
    case 0: return "star";
    case 1: return "fire";
    case 2: return "ice";
    case 3: return "rainbow";
    default: return "";
    }
}

void ItemPassiveTrailPet::Awake() {
    if (eng::Button* b = m_buttonTry.get()) m_subs.Add(b->onClick, [this] { TryOnclick(); });
    if (eng::Button* b = m_buttonSelect.get()) m_subs.Add(b->onClick, [this] { SelectOnclick(); });
    if (eng::Button* b = m_buttonGet.get()) m_subs.Add(b->onClick, [this] { GetOnclick(); });
}

// This subscription lives from enable to disable, in a list apart from the button clicks, which
// last from Awake to OnDestroy; one shared list would lose the clicks on the first disable.
void ItemPassiveTrailPet::OnEnable() { m_updateSubs.Add(MainController::updatePassiveSkillPetUiEvent, [this] { OnUpdate(); }); }
void ItemPassiveTrailPet::OnDisable() {
    m_updateSubs.Clear();
    StopAllRoutines();
}
void ItemPassiveTrailPet::OnDestroy() {
    m_subs.Clear();
    m_updateSubs.Clear();
}

void ItemPassiveTrailPet::Init(int config) {
    m_config = config;
    m_petPassiveSkill = static_cast<PetPassiveSkill>(config);
    m_currentTrail.reset();
    // With config -1, no trail, no index matches: each trail is hidden and m_currentTrail stays
    // empty.
    for (int i = 0; i < static_cast<int>(m_trails.size()); ++i) {
        ShowPart(m_trails[i], i == config);
        if (i == config) m_currentTrail = m_trails[i];
    }
    ShowPart(m_boxTrail, config != -1);
    if (eng::Transform* name = transform().Find("name"))
        if (auto* text = name->gameObject().GetComponent<eng::Text>()) {
            std::string label = config == -1 ? std::string("NO TRAIL") : TrailName(config);
            // toupper is undefined for negative values, so the character is made unsigned first.
            for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            text->setText(label);
        }
    if (eng::Image* box = m_boxItem.get()) box->setColor(m_spriteBoxDefault);
    if (eng::Image* icon = m_iconItem.get()) {
        ShowPart(&icon->gameObject(), config != -1 && !m_spriteItems.empty());
        // A trail without a colour of its own takes the first one: config 3 with two colours uses
        // entry 0.
        if (config != -1 && !m_spriteItems.empty()) icon->setColor(m_spriteItems[config < static_cast<int>(m_spriteItems.size()) ? config : 0]);
    }
    OnUpdate();
}

void ItemPassiveTrailPet::OnUpdate() {
    const std::string id = std::to_string(m_config);
    const bool unlocked = MainModel::IsTrailPetUnlock(id);
    const bool current = MainModel::currentPassiveSkillPet() == id;
    ShowPart(m_selected, current);
    ShowPart(m_buttonSelect, unlocked && !current);
    ShowPart(m_buttonGet, !unlocked);
    // If a locked trail is the current one, Get stays on offer while Try and Select are both
    // hidden.
    ShowPart(m_buttonTry, !unlocked && !current);
}

void ItemPassiveTrailPet::Start() {
    for (int i = -1; i <= 3; ++i) m_dictNameTrails[i] = TrailName(i);
    // The scale must be taken before Update mirrors it, and the size before MakePath spreads its
    // points over it.
    if (eng::GameObject* seed = m_seed.get()) m_baseSkeleton = seed->transform().localScale();
    if (eng::RectTransform* box = m_boxCollider.get()) m_size = box->sizeDelta();
    MakePath();
}

void ItemPassiveTrailPet::MakePath() {
    m_pathRand.clear();
    const int n = eng::Random::Range(10, 100);
    for (int i = 0; i < n; ++i) {
        const float x = eng::Random::Range(-m_boxUnit.x * 0.5f, m_boxUnit.x * 0.5f);
        const float y = eng::Random::Range(-m_boxUnit.y * 0.5f, m_boxUnit.y * 0.5f);
        // With a 1 by 1 unit box and a size of 200 by 100, x falls within -100 to 100 and y within
        // -50 to 50, lowered by 50 to -100 to 0.
        m_pathRand.push_back({x * m_size.x, y * m_size.y - 50, 0});
    }
    // Repeating the first point makes the last leg lead home, so the preview does not jump when
    // the clock wraps.
    m_pathRand.push_back(m_pathRand.front());
    m_duration = 0;
    // The floor avoids a division by zero. Update uses the same one, so clock times speed matches
    // the path's length.
    const float speed = std::max(m_speed, 0.001f);
    for (std::size_t i = 1; i < m_pathRand.size(); ++i) {
        const float dx = m_pathRand[i].x - m_pathRand[i - 1].x, dy = m_pathRand[i].y - m_pathRand[i - 1].y;
        m_duration += std::sqrt(dx * dx + dy * dy) / speed;
    }
    m_clock = 0;
    m_waypoint = 0;
    if (eng::GameObject* seed = m_seed.get()) seed->transform().setLocalPosition(m_pathRand.front());
}

// The preview laps the path without end, at the card's speed, facing the way it goes.
void ItemPassiveTrailPet::Update() {
    eng::GameObject* seed = m_seed.get();
    if (!seed || m_pathRand.size() < 2 || m_duration <= 0) return;
    m_clock = std::fmod(m_clock + eng::Time::deltaTime(), m_duration);
    float along = m_clock * std::max(m_speed, 0.001f);
    for (std::size_t i = 1; i < m_pathRand.size(); ++i) {
        const eng::Vec3 a = m_pathRand[i - 1], b = m_pathRand[i];
        const float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // Whole legs are taken off until one holds the rest: with legs of 30 and 50 and 45 to go,
        // the second is entered at 15, so u is 0.3. The last leg takes whatever remains, so
        // rounding cannot run off the end.
        if (along > len && i + 1 < m_pathRand.size()) {
            along -= len;
            continue;
        }
        const float u = len > 0 ? std::min(along / len, 1.0f) : 1.0f;
        // Facing changes only on entering a leg. m_waypoint starts at 0 and legs at 1, so the
        // first leg sets it too.
        if (static_cast<int>(i) != m_waypoint) {
            m_waypoint = static_cast<int>(i);
            eng::Vec3 scale = m_baseSkeleton;
            scale.x = seed->transform().localPosition().x < b.x ? -m_baseSkeleton.x : m_baseSkeleton.x;
            seed->transform().setLocalScale(scale);
        }
        seed->transform().setLocalPosition(a + (b - a) * u);
        break;
    }
}

void ItemPassiveTrailPet::TryOnclick() {
    SoundManager::PlaySound("click");
    // The reward callback may run after the card is gone, so it captures copies and not the card.
    const int config = m_config;
    const PetPassiveSkill skill = m_petPassiveSkill;
    LevelAds::ShowVideoReward("WATCH_AD_TRAIL_PET", [config, skill] {
        eng::PrefStore::Batch batch;
        MainController::TryPassiveSkillPet(config);
        TrackingTrailPets(skill, false);
    });
}

void ItemPassiveTrailPet::SelectOnclick() {
    SoundManager::PlaySound("click");
    MainController::SelectPassiveSkillPet(m_config);
}

void ItemPassiveTrailPet::GetOnclick() {
    SoundManager::PlaySound("click");
    eng::PrefStore::Batch batch;
    MainController::BuyPassiveSkillPet(m_config, 0);
}

void ItemPassiveTrailPet::TrackingTrailPets(PetPassiveSkill passiveSkill, bool buyIAP) {
    // A purchase is not counted as a watched video.
    if (buyIAP) return;
    const std::string name = TrailName(static_cast<int>(passiveSkill));
    if (!name.empty()) TrackingManager::WatchAdTrailPet(name);
}

ENGINE_REGISTER(ItemPassiveTrailPet)
} // namespace game
