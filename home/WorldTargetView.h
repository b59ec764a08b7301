#pragma once
// The world-target intro: after the first wins, the islands of the world up to its next boss grow
// one by one, the boss growls, the ball hops on along a short path, and the next level starts.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "home/WorldTargetIsLand.h"

#include <string>
#include <vector>

namespace game {

class WorldTargetView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldTargetView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WorldTargetView>&) {}

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnShow(int startLevel, int worldIndex);

    bool shown() const;
    // The islands laid out (level 0 up to the target) and the ball's path over them.
    int islandCount() const { return static_cast<int>(m_islands.size()); }
    const std::vector<int>& path() const { return m_path; }
    int bossIsland() const { return m_bossIsland; }
    // The islands whose caged ball calls for help (rescue levels after the one just won).
    const std::vector<int>& cageIslands() const { return m_cageIslands; }
    // What the caged ball of island i plays ("" before the cages show).
    std::string cagedAnimation(int island) const;
    bool bossGrowled() const;

private:
    void Build();
    eng::Routine IAction();

    eng::Subscriptions m_subs;
    eng::Ref<eng::GameObject> m_panel, m_container, m_ball;
    eng::Ref<eng::Text> m_textStars;
    std::vector<eng::Ref<WorldTargetIsLand>> m_islands;  // in level order
    eng::Ref<WorldTargetIsLand> m_worldTargetBall, m_bossIsLand;
    std::vector<int> m_path;
    std::vector<int> m_cageIslands;
    int m_startLevel = 0, m_worldIndex = 0, m_bossIsland = -1;
};

} // namespace game
