#pragma once
// The survival run: five islands, each a world level drawn from its island's pool, a ball that
// jumps on as the player wins and falls back to the first island on a loss (a video takes it back
// to where it fell from), and the chest after the fifth island. The run's position and its five
// levels are saved; a result is applied to them once, when the view takes it.
#include "core/GameRecords.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "home/EventViewParts.h"
#include "home/LevelSurvivalConfig.h"
#include "home/SurvivalChest.h"
#include "home/SurvivalLevelUI.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class SurvivalViewManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SurvivalViewManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<SurvivalViewManager>& f);
    // Raised when the ball has landed on the chest.
    static inline eng::Event<> jumpToChestEvent;

    // One pool a position; authored, the game's own pools when none are set.
    std::vector<LevelSurvivalConfig> config;
    int m_levelCount = 5;
    float ballJumpHeight = 10;
    float ballJumpTime = 2;
    eng::Ease easeMode = eng::Ease::Linear;
    std::string m_audioVictory = "victory";
    std::string m_audioFail = "game-over";
    static std::vector<LevelSurvivalConfig> DefaultConfig();

    void Awake() override;
    void OnDestroy() override;

    void OnShow();
    void PlayOnClick();
    void ContinueOnClick();
    void RestartOnClick();
    void BackOnClick();

    // What the tests and the curious read.
    bool shown() const;
    int currentLevel() const { return m_currentLevel; }
    int ballPosIndex() const { return m_ballPosIndex; }
    bool ballJumping() const { return m_ballJumping; }
    int ballIsland() const;  // -1 on none; 5: the chest
    std::vector<SurvivalLevelUI*> islands() const;
    SurvivalChest* chest() const { return m_chest.get(); }
    bool playShown() const;
    bool playInteractable() const;
    bool continueShown() const;
    bool restartShown() const;
    bool winShown() const;
    bool failShown() const;
    const std::string& playLabel() const;
    CoinRain* rain() const { return m_rain.get(); }
    const std::vector<std::string>& levelNames() const { return m_levelNameList; }

    // The saved run: position and the five names, each followed by a comma.
    static int StoredPosition();
    static void StorePosition(int position);
    static std::string StoredList();
    static void StoreList(const std::vector<std::string>& names);

private:
    void Build();
    eng::Routine CreateIslands(bool fromList, int shownPosition);
    eng::Routine PlaceBall();
    eng::Routine ShowLevelResult(std::shared_ptr<LevelResult> result, int position);
    eng::Routine IPlayCountdown();
    eng::Routine IAutoPlay();
    eng::Routine IRestart(int last);
    void BallJumpBetweenIsland(int direction);
    void JumpToChest();
    void FallBack(int from);
    void StartCountdown();
    void StopCountdowns();
    bool ListRebuilds(const std::vector<std::string>& names) const;
    const LevelSurvival* Find(int position, const std::string& name) const;
    SurvivalLevelUI* IslandAt(int index) const;
    void ShowButtons(bool play, bool cont, bool restart);

    eng::Subscriptions m_subs;
    int m_currentLevel = 0, m_ballPosIndex = 0, m_targetLevel = 0;
    int m_jumpStepCount = 0, m_lastLevelReached = 0, m_jumpForwardStep = 0;
    bool m_ballJumping = false, m_starting = false;
    std::vector<std::string> m_levelNameList;
    eng::Ref<eng::GameObject> m_panel, m_islandContainer, m_winObject, m_failObject, m_ballSkeleton, m_chestObj;
    eng::Ref<eng::Button> m_playButton, m_continueButton, m_restartButton;
    eng::Ref<eng::Text> m_buttonPlayText;
    eng::Ref<eng::Image> m_background;
    eng::Ref<CoinRain> m_rain;
    eng::Ref<SurvivalChest> m_chest;
    eng::RoutineHandle m_countdownRoutine, m_autoPlayRoutine, m_resultRoutine, m_islandRoutine, m_ballRoutine, m_restartRoutine;
};

} // namespace game
