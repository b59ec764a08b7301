#pragma once
// One card of the trail-pet popup: a small pet wandering a random closed path inside the card with
// its trail, and the buttons to try the trail after a video, to get it, or to select it.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class ItemPassiveTrailPet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ItemPassiveTrailPet, eng::Behaviour)
    eng::Ref<eng::GameObject> m_seed, m_boxTrail, m_selected;
    float m_speed = 8;
    eng::Ref<eng::Image> m_boxItem, m_iconItem;
    eng::Ref<eng::RectTransform> m_boxCollider;
    eng::Vec2 m_boxUnit{1, 1};  // the unit area the wandering path is drawn in
    eng::Ref<eng::Button> m_buttonSelect, m_buttonTry, m_buttonGet;
    std::vector<eng::Ref<eng::GameObject>> m_trails;
    eng::Color m_spriteBoxDefault{0.24f, 0.35f, 0.5f, 1};
    std::vector<eng::Color> m_spriteItems;
    static void DeclareFields(eng::FieldSet<ItemPassiveTrailPet>& f);

    void Init(int config);
    void OnUpdate();
    void TryOnclick();
    void SelectOnclick();
    void GetOnclick();
    static void TrackingTrailPets(PetPassiveSkill passiveSkill, bool buyIAP);
    // "" for no trail, else "star", "fire", "ice" or "rainbow".
    static std::string TrailName(int id);

    int config() const { return m_config; }
    const std::vector<eng::Vec3>& path() const { return m_pathRand; }
    float duration() const { return m_duration; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MakePath();

    PetPassiveSkill m_petPassiveSkill = PetPassiveSkill::Unknown;
    int m_config = -1;
    eng::Ref<eng::GameObject> m_currentTrail;
    float m_duration = 0, m_clock = 0;
    int m_waypoint = 0;
    std::vector<eng::Vec3> m_pathRand;
    eng::Vec3 m_baseSkeleton{1, 1, 1};
    eng::Vec2 m_size;
    std::map<int, std::string> m_dictNameTrails;
    eng::Subscriptions m_subs, m_updateSubs;
};

} // namespace game
