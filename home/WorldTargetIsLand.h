#pragma once
// One island of the world-target intro: its picture and number, the boss that waits beside the
// target island, the caged ball of a rescue level ahead, and the bounce of a growing island.
#include "engine/assets/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace game {

class WorldTargetIsLand : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldTargetIsLand, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WorldTargetIsLand>&) {}
    static constexpr float kGrowlTime = 1.2f;

    int m_level = 0, m_world = 0;
    bool m_activeBall = false, m_activeBoss = false, m_activeCage = false;
    std::pair<int, int> m_currentInfo{0, 0};  // (world, level): the first level after the start

    // Lays the island out for m_level of m_world: label, picture, and its boss or caged ball.
    void OnDisplay();
    // The island's picture: open up to the level reached, locked beyond.
    void LoadPoints(bool unlock, int level);
    // The island grows to full size in half a second.
    void Bounce();
    // The caged ball's cage fades in over `duration` and the ball calls for help.
    void ShowCage(float duration);
    // The boss appears and growls; how long the growl lasts.
    float BossGrowl();
    // The caged ball shivers, scared, then droops, sad.
    void BallScared();
    // The alpha of the cage and the caged ball.
    void Fade(float value);

    eng::GameObject* ball() const { return m_skeleton.get(); }
    // Puts the player's ball on this island.
    eng::GameObject* PlaceBall(eng::GameObject* ball);
    bool hasCage() const { return m_activeCage; }
    bool hasBoss() const { return m_activeBoss; }
    bool growled() const { return m_growled; }
    // What the caged ball plays ("" before the cage shows).
    const std::string& cagedAnimation() const { return m_cagedAnim; }
    void SetOpen();

private:
    eng::Routine IShowCage(float duration);
    eng::Routine IGrowl();
    eng::Routine IScared();
    eng::Routine IBounce();

    eng::Ref<eng::Image> m_iconIsLand;
    eng::Ref<eng::Text> m_textLevel;
    eng::Ref<eng::GameObject> m_skeleton, m_cage, m_ballCageSkeleton, m_bossSkeleton;
    std::string m_cagedAnim;
    bool m_growled = false;
};

} // namespace game
