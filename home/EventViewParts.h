#pragma once
// What the home's side views have alike: the full panel with its title, back button, banners and
// buttons, a ball drawn in the interface that jumps from island to island, and the coin rain that
// drops a level's coins and flies them into a coin counter (the world map can use it as well).
#include "engine/anim/Ease.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Subscriptions;
}

namespace game {

// The coin rain: up to 20 coins drop into `holder`'s rectangle from `start`, then fly one every
// 0.1 s to `finish`; as each lands the counter shows the saved total climbing to itself
// (`MainController::SimulateUpdateCoin`, display only). The holder's child "coin" is the coin.
class CoinRain : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CoinRain, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<CoinRain>& f);

    eng::Ref<eng::GameObject> m_coinCompleteHolder, m_coinLevelStartPos, m_coinCompleteFinishPos;
    std::string m_audioRainCoin = "rain-coin";
    std::string m_audioCollectCoin = "collect-coin";

    // Rains min(count, 20) coins worth five each; nothing for 0.
    void CreateCompleteCoin(int count);
    void Stop();
    bool raining() const { return m_running; }
    // What the counter showed as the coins landed, in order (the last rain).
    const std::vector<int>& shown() const { return m_shown; }

    void OnDisable() override { Stop(); }

private:
    eng::Routine IRain(int count);
    std::vector<eng::Ref<eng::GameObject>> m_coins;
    std::vector<int> m_shown;
    eng::RoutineHandle m_routine;
    bool m_running = false;
};

namespace viewparts {

// The parts every side view panel has, made under `root` (a full-screen object).
struct Panel {
    eng::GameObject* panel = nullptr;
    eng::Image* background = nullptr;
    eng::Text* title = nullptr;
    eng::Text* starText = nullptr;
    eng::GameObject* countdown = nullptr;
    eng::Text* timerText = nullptr;
    eng::GameObject* islands = nullptr;  // the islands' container
    eng::GameObject* win = nullptr;
    eng::GameObject* fail = nullptr;
    eng::Button* play = nullptr;
    eng::Button* retry = nullptr;
    eng::Button* back = nullptr;
    eng::Button* buy = nullptr;
    eng::Text* coinText = nullptr;       // the view's own purse, fed by the coin events
    eng::GameObject* coinIcon = nullptr; // where rain coins land
    CoinRain* rain = nullptr;
};
Panel BuildPanel(eng::Transform* root, const std::string& title, const char* color, eng::Subscriptions& subs);

// A ball drawn in the interface (a circle in the skin's colour) under `parent`.
eng::Image* MakeBall(eng::Transform* parent, const std::string& name, const std::string& skin, float size = 90);
void WearSkin(eng::Image* ball, const std::string& skin);

// Where island i of n stands in the container on this screen: a row on a wide screen, a
// zig-zag down a screen held upright.
eng::Vec2 IslandPlace(int i, int n);
bool TallScreen();

// Puts `ball` under `parent`, keeping where it is on screen, and jumps it to `local` (z 0) in one
// hop of `height` (canvas units) over `time` seconds; `landed` runs when it comes down.
void JumpTo(eng::GameObject& ball, eng::Transform& parent, eng::Vec3 local, float height, float time, eng::Ease ease,
            std::function<void()> landed);
// Under `parent` at its origin at once.
void PlaceOn(eng::GameObject& ball, eng::Transform& parent);

// The label of a button (its child "label").
void SetButtonLabel(eng::Button* b, const std::string& text);

} // namespace viewparts
} // namespace game
