#pragma once
// The pet-room screen of the home: one room at a time, the star and leaf counters with their
// fly-in icons, the guiding hand, and the buttons to the room map and to the trail-pet popup.
// Without an authored panel it draws its own screen and room map beside the home's.
#include "core/ConfigRecords.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class MapDecorView;

class TakeCarePetViewManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(TakeCarePetViewManager, eng::Behaviour)
    static constexpr float M_TIME_COLLECT = 1.0f;
    // The room-complete banner: pops in, stays this long, then goes.
    static constexpr float kCompletedShownFor = 2.5f;

    eng::Ref<eng::GameObject> m_panel, m_buttonSelectView, m_handTutorial, m_effectCompleted;
    std::vector<eng::Ref<MapDecorView>> m_mapDecorViews;
    eng::Ref<eng::Transform> m_transformStar, m_transformLeaf;
    eng::Ref<eng::Text> m_textStar, m_textLeaf;
    eng::Ref<eng::Image> m_icStar, m_icLeaf;  // icon looks, copied for each flying icon
    std::string m_audioStarHit = "collect-star", m_audioLeafHit = "collect-coin";
    static void DeclareFields(eng::FieldSet<TakeCarePetViewManager>& f);

    void CloseOnclick();
    void PassiveTrailPetOnclick();
    void SelectViewOnclick();

    int GetMapDecor() const;
    int GetMapDecor(const std::string& nameMap) const;
    bool HasUnlockSelectView() const;
    bool HasUnlockPetMapDecor(const std::string& nameMap) const;
    bool HasUnlockMapDecor(const std::string& nameMap) const;
    int shownRoom() const { return m_mapDecor; }
    bool shown() const;
    bool tutorialSelect() const { return m_tutorialSelect; }
    // Counters as shown now (they lag the model while icons fly).
    std::string starText() const;
    std::string leafText() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnShowRoomDecor(bool active, int mapDecor);
    void OnScreenShown();
    void OnHand(eng::Transform* target, bool show);
    void OnPoint(bool star, int quantity, std::optional<eng::Vec3> start, std::optional<eng::Vec3> finish, bool add);
    void OnCompleteMapDecor();
    void OnOpenView(std::string name);
    void OnUnlockMap(std::string name);
    eng::Routine IFly(bool star, int quantity, eng::Vec3 start, eng::Vec3 finish, bool add, int old);
    eng::Routine IFlyOne(bool star, eng::Vec3 start, eng::Vec3 finish, bool add, int value, float delay);
    static eng::Routine ISelectGuidance(eng::Ref<eng::GameObject> button, eng::Ref<eng::GameObject> hand);
    eng::Routine ICompletedBanner();
    void HideCompletedBanner();

    std::vector<eng::Ref<eng::GameObject>> m_flyingIcons;
    eng::RoutineHandle m_completedBanner;
    int m_mapDecor = 0;
    bool m_tutorialSelect = false;
    eng::Subscriptions m_subs;
};

} // namespace game
