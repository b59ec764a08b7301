#pragma once
// The strip that shows, at the start of a Normal level, where it stands on the way to the next
// boss: one node per level from the one after the previous boss up to the boss, the current one
// highlighted, the boss's portrait at the end. Fades away a few seconds after the first input.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class RectTransform;
}

namespace game {

class LevelProgressUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(LevelProgressUI, eng::Behaviour)

    static constexpr int kMaxWorldPasses = 1000;

    eng::Ref<eng::GameObject> m_content;  // child "nodes" with "node-normal", "node-bonus", "node-skin"
    eng::Ref<eng::GameObject> m_canvas;   // the strip's alpha (a canvas group)
    eng::Ref<eng::GameObject> m_endPos;
    eng::Ref<eng::GameObject> m_bossAvatar;
    std::vector<std::string> m_spritesYellow;  // 0 bonus or skin level, 1 normal level
    std::vector<std::string> m_spritesGreen;
    bool m_stop = false;

    // What the strip shows.
    struct Node {
        std::string name;
        bool iconShown = false;
        std::string sprite;
    };
    std::vector<Node> nodes;
    std::string bossAvatar;

    static void DeclareFields(eng::FieldSet<LevelProgressUI>& f);

    void Awake() override;
    void OnDestroy() override;

    void OnShow();
    void Init();
    void DoEffect();
    void OnInput();

private:
    static constexpr float kMinNodeSpacing = 6;
    void SetAlpha(float a);
    void FitNodes(eng::RectTransform& row);
    eng::Sequence effect_, fade_;
    std::optional<float> m_rowWidth, m_rowSpacing;  // the row as authored
    eng::Subscriptions m_subs;
};

} // namespace game
