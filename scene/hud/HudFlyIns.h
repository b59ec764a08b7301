#pragma once
// What the ball collects travels from its place in the level to its counter in the HUD: the coin
// bursts (to the counter, crediting one level coin per icon; to the portrait, display only), the
// star, heart, ads token and treasure key, and the revival heart. Sits on the game content beside
// its driver, which starts the star, heart, token and revival flights and updates their counters
// when they arrive.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Canvas;
}

namespace game {

class HudFlyIns : public eng::Behaviour {
public:
    ENGINE_COMPONENT(HudFlyIns, eng::Behaviour)

    static constexpr int kMaxIcons = 10;

    eng::Ref<eng::GameObject> m_avatar;  // its parent holds "item-heart" and "item-coin"
    eng::Ref<eng::GameObject> m_coinUI;
    eng::Ref<eng::GameObject> m_coinCompleteHolder;
    eng::Ref<eng::GameObject> m_textHeart;
    eng::Ref<eng::GameObject> m_pointObject;  // "points", "point-temp", "point-temp-parent"
    eng::Ref<eng::GameObject> m_safeArea;     // holds "ads-token", the token counter
    eng::Ref<eng::GameObject> m_adsTokenText; // its parent is the token panel, with a "token-icon"
    eng::Ref<eng::GameObject> m_objectTreasureKeys;  // "keys" (the slots) and "key-temp"
    std::string m_audioCollectCoin, m_audioRainCoin;

    bool portraitBurstStarted = false;  // one portrait burst per game content
    int rainPlaying = 0;                // bursts whose rain sound is playing (0 or 1)

    static void DeclareFields(eng::FieldSet<HudFlyIns>& f);

    void Awake() override;
    void OnDestroy() override;

    void OnUpdateCoinFlyIngame(int value, OptVec3 objAdsPos, float timeSpawnCoin);
    void OnUpdateCoin(int value, OptVec3 objAdsPos);

    // Flights the driver starts; each returns false (and calls nothing) when the HUD lacks the
    // pieces to fly, so the driver updates its counter at once instead.
    // A star to slot `slot` under "points", in the earned look; `arrived` fills the slot.
    bool FlyStar(int slot, eng::Vec3 startPos, int direction, eng::Color earned, std::function<void()> arrived);
    // The one "item-heart" to the portrait.
    bool FlyHeart(eng::Vec3 itemPos, std::function<void()> arrived);
    // A copy of "item-token" to the token counter, showing the token display around it.
    bool FlyToken(eng::Vec3 itemPos, std::function<void()> arrived);
    // "key-temp" to slot `slot` under "keys", showing the key group around it.
    bool FlyKey(int slot, eng::Vec3 startPos, int direction, std::function<void()> arrived);
    // The revival heart, from the portrait to the save point (a world point).
    bool FlyRevivalHeart(eng::Vec2 savePoint, std::function<void()> arrived);
    // Fades the token panel, its icon and its counter to `alpha`.
    void FadeAdsTokenDisplay(float alpha, float duration, float delayTime);

    // The HUD position of a world point.
    eng::Vec3 HudPosition(eng::Vec3 world) const;

private:
    void FadeKeys(float alpha, float delay);
    eng::Canvas* HudCanvas() const;
    eng::Tween keysFade_;
    eng::GameObject* ItemTemplate(const char* name) const;
    std::vector<eng::Ref<eng::GameObject>> SpawnIcons(int n, eng::Vec3 start, float scatterTime);
    eng::Routine ICreateCoins(int value, eng::Vec3 start, float scatterTime, bool crediting);
    void StartRain();
    void StopRain();
    eng::Subscriptions m_subs;
};

} // namespace game
