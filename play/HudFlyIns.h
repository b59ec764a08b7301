#pragma once
// What the ball collects travels from its place in the level to its counter in the HUD: the coin
// bursts (to the counter, crediting one level coin per icon; to the portrait, display only) and
// the heart. Sits on the game content beside its driver.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "play/GameController.h"

#include <string>
#include <vector>

namespace eng {
class Canvas;
}

namespace game {

class HudFlyIns : public eng::Behaviour {
public:
    ENGINE_COMPONENT(HudFlyIns)

    static constexpr int kMaxIcons = 10;

    eng::Ref<eng::GameObject> m_avatar;  // its parent holds "item-heart" and "item-coin"
    eng::Ref<eng::GameObject> m_coinUI;
    eng::Ref<eng::GameObject> m_coinCompleteHolder;
    eng::Ref<eng::GameObject> m_textHeart;
    eng::Ref<eng::GameObject> m_pointObject;  // "points", "point-temp", "point-temp-parent"
    eng::Ref<eng::GameObject> m_safeArea;     // holds "ads-token", the token counter
    eng::Ref<eng::GameObject> m_objectTreasureKeys;  // "keys" (the slots) and "key-temp"
    int m_maxPoint = 3;
    std::string m_audioCollectCoin, m_audioRainCoin;

    bool portraitBurstStarted = false;  // one portrait burst per game content
    int rainPlaying = 0;                // bursts whose rain sound is playing (0 or 1)

    static void DeclareFields(eng::FieldSet<HudFlyIns>& f);

    void Awake() override;
    void OnDestroy() override;

    void OnUpdateCoinFlyIngame(int value, OptVec3 objAdsPos, float timeSpawnCoin);
    void OnUpdateCoin(int value, OptVec3 objAdsPos);
    void OnUpdateHeart(int value, OptVec3 itemPos);
    void OnUpdatePoint(int remainPoint, OptVec3 startPos, int direction);
    void OnUpdateAdsToken(eng::Vec3 itemPos);
    void OnUpdateTreasureKey(int value, OptVec3 startPos, int direction);

    // The HUD position of a world point.
    eng::Vec3 HudPosition(eng::Vec3 world) const;

private:
    void FadeKeys(float alpha, float delay);
    eng::Tween keysFade_;
    eng::GameObject* ItemTemplate(const char* name) const;
    std::vector<eng::Ref<eng::GameObject>> SpawnIcons(int n, eng::Vec3 start, float scatterTime);
    eng::Routine ICreateCoins(int value, eng::Vec3 start, float scatterTime, bool crediting);
    void StartRain();
    void StopRain();
};

} // namespace game
