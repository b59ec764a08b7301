#pragma once
// The root of the game content: starts the level's hub, sets up the HUD when the level stands,
// keeps the HUD in step with the hub's events, picks the music and leads every exit of the level.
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

namespace game {

class ObjectBoss;
class QuestList;
class QuestListUI;

class ScoreUI;
class HudFlyIns;

class GamePlayScene : public eng::Behaviour {
public:
    ENGINE_COMPONENT(GamePlayScene, eng::Behaviour)

    static constexpr const char* INTERSTITIAL_BACK_HOME = "INTERSTITIAL_BACK_HOME";
    static constexpr const char* INTERSTITIAL_FAIL_LEVEL = "INTERSTITIAL_FAIL_LEVEL";
    static constexpr const char* INTERSTITIAL_WIN_LEVEL = "INTERSTITIAL_WIN_LEVEL";
    static constexpr const char* INTERSTITIAL_RESTART_LEVEL_PAUSE = "INTERSTITIAL_RESTART_LEVEL_PAUSE";
    static constexpr const char* INTERSTITIAL_RESTART_LEVEL_DEAD = "INTERSTITIAL_RESTART_LEVEL_DEAD";
    static constexpr float kBossBarHiddenY = 200;

    // The one game content's driver.
    static inline eng::Ref<GamePlayScene> Instance;

    // Whether the in-level idle chest is being claimed (the chest fills this in).
    static inline std::function<bool()> idleChestClaiming;

    // Authored references.
    eng::Ref<eng::GameObject> m_avatar;
    eng::Ref<eng::GameObject> m_coinUI;
    eng::Ref<eng::GameObject> m_levelCoinText;
    eng::Ref<eng::GameObject> m_textHeart;     // its parent is the hearts panel
    eng::Ref<eng::GameObject> m_adsTokenText;
    eng::Ref<eng::GameObject> m_progresHp;     // one child icon per health point
    eng::Ref<eng::GameObject> m_pointObject;   // children "points", "point-temp", "point-temp-parent"
    eng::Ref<eng::GameObject> m_objectTreasureKeys;
    eng::Ref<eng::GameObject> m_bossPoint;     // its parent is the boss bar's holder
    eng::Ref<eng::GameObject> m_bossTarget;
    eng::Ref<eng::GameObject> m_keyTarget;
    eng::Ref<eng::GameObject> m_effectKey;
    eng::Ref<eng::GameObject> m_textKey;
    std::vector<eng::Ref<eng::GameObject>> m_hiddenCutSceneUI;
    eng::Ref<eng::GameObject> m_buttonIdleChest;
    eng::Ref<eng::GameObject> m_buttonPause;
    eng::Ref<eng::GameObject> m_boardScore;
    bool m_canShowScoreUI = false;
    eng::Ref<QuestListUI> m_questListUI;
    std::string m_musicNormal, m_musicBoss, m_musicWinBoss, m_musicDezEzur;

    static void DeclareFields(eng::FieldSet<GamePlayScene>& f);

    // What the HUD shows (the widgets draw these values).
    struct Hud {
        std::string levelCoinText = "0";
        std::string heartText;
        std::string adsTokenText;
        std::vector<bool> healthIconGray;  // per health icon
        std::vector<int> starSlotSprite;   // per slot: 0 earned, 1 empty
        bool ramadanStars = false;
        std::vector<int> keySlotSprite;    // per treasure-key slot: 0 held, 1 empty
        float treasureKeysAlpha = 1;
        std::string doorKeysText;  // the door keys carried; empty while none is
        float bossBarValue = 1;
        float bossBarY = 0;
        std::string avatar;
        std::string bossAvatar;
        std::string music;
    } hud;

    // Run-time state.
    int m_maxPoint = 0;
    bool m_isBossLevel = false;
    std::vector<eng::Ref<ObjectBoss>> m_bosses;
    int m_currentCoinDisplay = 0;
    eng::Tween m_coinTextTween;
    eng::Ref<QuestList> m_questList;
    bool m_stop = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hub handlers.
    void InitUI(int maxPoint);
    void OnReady();
    void OnUpdatePoint(int remainPoint, OptVec3 itemPos, int direction);
    void OnUpdateHealth(int point);
    void OnUpdateLevelCoin();
    void OnUpdateHeart(int value, OptVec3 itemPos);
    void OnUpdateAdsToken(eng::Vec3 itemPos);
    void OnUpdateTreasureKey(int value, OptVec3 itemPos, int direction);
    void OnKeyPickup(int carried);
    void OnBuffHeart(eng::Vec2 savePoint);
    void OnBossAppear();
    void OnUpdateBossHealth(int max, int hp);
    void OnPlayerActiveDezEzur(bool isActive, std::string firstKey, std::string secondKey);
    void OnFinish(eng::Vec2 startPoint, eng::Vec2 finishPoint);
    ScoreUI* ScoreBoard() const;  // the board's ScoreUI, when the HUD has one
    void ActivateUI(bool toActive);
    void OnShowHome(QuitGameReason reason, bool force);
    void OnChangeSkin(std::string oldSkin, std::string skin);
    void OnSceneReady(SceneType type);
    void OnCutScene(bool isFull, float duration, bool finish);

    void ShowPanelPauseOnclick();

    // One exit of the level: freeze, close the curtain, offer the reason's interstitial, switch.
    void SceneOut(QuitGameReason reason, bool force);

private:
    void UpdatePointProgres(int remainPoint);
    void ShowKeySlot(int index, bool held);
    void PlayMusic(const std::string& clip);
    bool ButtonsShownByProgress() const;
    eng::Routine IRevivalHeart(bool freeLife, eng::Vec2 savePoint);
    HudFlyIns* FlyIns() const;
    void HideBossBar(float delay);
    void ShowAvatarSkin(const std::string& skin);
    void ShowText(std::string& shown, const eng::Ref<eng::GameObject>& widget, std::string text);
    void ShowBossBarValue(float v);
    void ShowBossBarY(float y);

    eng::Tween bossBarTween_;
    eng::Tween bossBarSlide_;
    eng::RoutineHandle revival_;
    eng::RoutineHandle musicBack_;
    eng::Subscriptions m_subs, m_curtainSubs;
};

} // namespace game
