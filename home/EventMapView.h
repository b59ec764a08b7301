#pragma once
// The island map of an event mode (Ramadan, Ramadan event, two-ball): one island a configured
// level, the ball on the island of the level reached, the mode's stars, and the last level's
// result shown as a banner, a coin rain and a jump on to the next island. Each mode configures it
// with its level list, progress, stars and a few rules of its own.
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "home/EventViewParts.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A configured level as the map shows it.
struct EventMapLevel {
    std::string levelPath;
    std::string rescueSkinId;  // the caged ball's skin; empty: no cage
};

// One island: its number, icon (reached or locked), stars, flag, a caged ball or a treasure.
class EventLevelIsland : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(EventLevelIsland, eng::Behaviour)

    void OnDestroy() override { m_subs.Clear(); }
    // progress: the mode's stored progress; stored: how many levels have stored stars.
    void Init(const EventMapLevel& level, int index, bool hasLevelResult, int progress, int stored, eng::Event<int>& jumpForwardComplete,
              bool twoBall);
    void UpdateStar(int collectedStars);
    // The state animation: "idle", two frames later the trigger.
    void PlayAnim(const std::string& keyTrigger);
    void Bounce() { PlayAnim("bounce"); }
    void OnClick();
    void OnBallJumpComplete(int ballTargetIndex);
    void ActivateFlag(bool toActive);
    const std::string& MyLevelName() const { return m_levelName; }

    eng::Button* button() const { return m_button.get(); }
    eng::Transform* ballPos() const;
    int index() const { return m_index; }
    bool locked() const { return m_locked; }
    bool flagShown() const;
    bool starsShown() const;
    int colouredStars() const;
    bool cageShown() const;
    bool cageSeeThrough() const;  // the caged ball was freed: it laughs and the cage is gone
    bool treasureShown() const;
    const std::string& trigger() const { return m_trigger; }

private:
    void Build(bool twoBall);
    eng::Routine IPlayAnim(std::string keyTrigger);

    eng::Subscriptions m_subs;
    eng::Ref<eng::Image> m_icon, m_cage, m_cagedBall;
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::GameObject> m_flag, m_starContainer, m_treasure, m_ballPos;
    eng::RoutineHandle m_animRoutine, m_motion;
    EventMapLevel m_levelConfig;
    std::string m_levelName, m_trigger;
    int m_index = 0;
    bool m_showStar = false, m_locked = false, m_built = false;
};

class EventMapView : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(EventMapView, eng::Behaviour)

    float ballJumpHeight = 10;
    float ballJumpTime = 2;
    eng::Ease easeMode = eng::Ease::Linear;
    std::string m_audioVictory = "victory";
    std::string m_audioFail = "game-over";

    void Awake() override;
    void OnDestroy() override;

    void OnShow();
    void PlayOnClick();
    void RetryOnClick();
    void ItemOnClick(int itemLevel);
    void BackOnClick();
    void BuySkinOnClick();

    // What the tests and the curious read.
    bool shown() const;
    int currentLevel() const { return m_currentLevel; }
    int ballPosIndex() const { return m_ballPosIndex; }
    bool ballJumping() const { return m_ballJumping; }
    int targetLevel() const { return m_targetLevel; }
    std::vector<EventLevelIsland*> islands() const;
    // The island the (red) ball stands on, or -1 when it stands on none.
    int ballIsland() const;
    int blueBallIsland() const;
    eng::GameObject* ball() const { return m_ballSkeleton.get(); }
    eng::GameObject* blueBall() const { return m_ballBlueSkeleton.get(); }
    bool playShown() const;
    bool retryShown() const;
    bool winShown() const;
    bool failShown() const;
    bool countdownShown() const;
    const std::string& timerText() const;
    const std::string& starText() const;
    const std::string& playLabel() const;
    CoinRain* rain() const { return m_rain.get(); }
    // The level the play button starts now.
    int PlayLevel() const;
    int LastIndex() const { return static_cast<int>(m_levelList.size()) - 1; }

protected:
    // What a mode gives the map.
    struct Config {
        PlayMode mode = PlayMode::Ramadan;
        const char* title = "";
        const char* color = "#20304A";
        bool countdown = false;         // the event's own countdown (Ramadan)
        bool twoBalls = false;          // a red and a blue ball, in their own skins
        bool playAfterWin = false;      // Play starts the island after the one just won
        bool backClearsResult = false;  // Back spends the result: a new opening shows none
    };
    virtual Config Mode() const = 0;
    virtual std::vector<EventMapLevel> Levels() const = 0;
    virtual int Progress() const = 0;
    virtual std::vector<int> Points() const = 0;
    virtual int TotalStars() const = 0;
    virtual EventLevelIsland* AddIsland(eng::GameObject& go) = 0;
    virtual eng::Event<int>& JumpForwardComplete() = 0;
    virtual eng::Event<>& ShowEvent() = 0;

private:
    void Build();
    eng::Routine CreateAllIsland(bool hasLevelResult);
    eng::Routine UpdateBallPosition();
    eng::Routine ShowLevelResult(std::shared_ptr<LevelResult> result);
    eng::Routine ICountdown();
    eng::Routine DelayPlay(int level);
    void BallJumpBetweenIsland(int direction);
    void StartLevel(int level, bool selected, const char* placement);
    EventLevelIsland* IslandAt(int index) const;
    void ParkBalls();
    bool ResultIsMine() const;

    eng::Subscriptions m_subs, m_islandSubs;
    Config m_config;
    std::vector<EventMapLevel> m_levelList;
    std::shared_ptr<LevelResult> m_levelResult;
    int m_currentLevel = 0, m_ballPosIndex = 0, m_targetLevel = 0;
    bool m_ballJumping = false, m_opened = false, m_starting = false;
    std::vector<eng::Ref<eng::Button>> m_clickableIslands;
    eng::Ref<eng::GameObject> m_panel, m_islandContainer, m_winObject, m_failObject, m_countdownObj, m_ballSkeleton, m_ballBlueSkeleton;
    eng::Ref<eng::Button> m_playButton, m_retryButton, m_buyButton;
    eng::Ref<eng::Text> m_starText, m_timerText, m_buttonPlayText;
    eng::Ref<CoinRain> m_rain;
    eng::RoutineHandle m_islandRoutine, m_ballRoutine, m_resultRoutine, m_countdownRoutine;
};

// The Ramadan event's countdown on its saved keys ("ramadan-start-time", "ramadan-countdown-time",
// "ramadan-end"). The elapsed time is held within [0, length]: a clock set back neither restarts
// the event nor makes it longer.
struct RamadanClock {
    static constexpr double kLength = 1209600;  // 14 days
    static constexpr double kLengthAfterEnd = 86400;
    // Begins (or resumes) the countdown and returns the seconds left.
    static double Begin(double now);
    // Once at zero: "ramadan-end" becomes 1 (and stays).
    static void End();
    static bool Ended();
    // "14d 0h" from a day up, else "hh:mm:ss".
    static std::string Label(double remaining);
};

} // namespace game
