#pragma once
// One island of the survival run: the world's picture, its number, a lock until the ball has
// reached it, and the flag of the island the ball stands on.
#include "engine/assets/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

class SurvivalLevelUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SurvivalLevelUI, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<SurvivalLevelUI>&) {}

    int worldLevelConfigIndex = 0;  // the season's number: the world the level is looked up in

    // position: the stored position of the run.
    void Init(const std::string& levelName, int index, int season, int position);
    void Unlock();
    void FadeLock(bool toVisible);
    void Bounce();
    void ActivateFlag(bool toActive);
    const std::string& MyLevelName() const { return m_levelName; }
    int index() const { return m_index; }
    eng::Transform* ballPos() const;
    bool lockShown() const;
    float lockAlpha() const;
    bool flagShown() const;

private:
    void Build();
    eng::Routine IFade(float from, float to, bool hideAtEnd);
    eng::Ref<eng::Image> m_icon, m_lock;
    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::GameObject> m_flag, m_ballPos;
    eng::RoutineHandle m_fade;
    std::string m_levelName;
    int m_index = 0;
};

} // namespace game
