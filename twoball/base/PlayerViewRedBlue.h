#pragma once
// The look and life of one ball of the two-ball mode: the one-ball ball's, with a colour and a
// fixed skin for it, an arrow over the ball under control, its own save point and home, the one
// restart request of a shared death left to the red ball, a longer grace blink after a hurt and a
// Big power-up of its own.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerView.h"
#include "play/hub/LevelContent.h"

#include <optional>

namespace game {

class PlayerMovementRedBlue;

class PlayerViewRedBlue final : public PlayerView, public TwoBallPlayer {
public:
    ENGINE_COMPONENT(PlayerViewRedBlue, PlayerView)
    static void DeclareFields(eng::FieldSet<PlayerViewRedBlue>& f);

    // Authored.
    PlayerType playerType = PlayerType::Red;
    eng::TemplateRef m_activeEff;            // shown where a ball takes control
    eng::Ref<eng::GameObject> m_activeArrow;  // over the ball under control; its child "icon"

    // This ball was the last to touch a rewarded-ad object of the level.
    bool hitDezEzurAds = false;
    void HitDezEzurAds() { hitDezEzurAds = true; }

    // Where a revival puts a ball beside its save point: red to the right, blue to the left.
    static eng::Vec2 SideOffset(PlayerType type) { return type == PlayerType::Red ? eng::Vec2{1, 0} : eng::Vec2{-1, 0}; }
    // This colour's save point of the level; empty until a two-ball save point took it.
    static std::optional<eng::Vec2>& SavePointOf(PlayerType type);

    PlayerType ballColour() const override { return playerType; }
    eng::Transform& ballTransform() override { return transform(); }
    bool canTakeControl() const override;
    bool arrowShown() const;
    bool finishing() const { return m_finishing; }
    PlayerMovementRedBlue* redBlueMovement() const;

    // The ball of a contact: a live collider tagged "Player" whose object is a two-ball ball.
    static PlayerViewRedBlue* BallOf(eng::Collider2D& other);

    void OnPlayerChanged(PlayerType targetPlayer, eng::GameObject* playerObject);
    void OnEatDezEzurObjectRedBlue(float duration, std::string key, std::string secondKey, bool hasAds, eng::GameObject* user);
    void OnHurt(bool isDead) override;
    void OnFinish(eng::Vec2 startPoint, eng::Vec2 finishPoint) override;

    void OnEnable() override;
    void Update() override;
    const eng::MessageTable* Messages() const override;

protected:
    void SubscribeOwn() override;
    std::string BallSkin() const override { return playerType == PlayerType::Red ? "1" : "2"; }
    bool SpawnsFlowerPet() const override { return false; }
    float BlinkBudget() const override { return 1.0f; }
    bool RequestsRestart() const override { return playerType == PlayerType::Red; }
    eng::Vec2 RevivalPoint(eng::Vec2 savePoint) const override;
    void Revived() override;
    eng::Vec2 FinishPoint(eng::Vec2 finishPoint) const override;
    void DezEzurChanged(bool big) override;

private:
    void ShowArrow(bool show);
    bool m_levelStarted = false;
    bool m_finishing = false;
};

// The two balls as the mode's objects take them when they start: every ball of the level, the
// Blue one as `blue` and any other as `red`.
struct TwoBalls {
    eng::Ref<PlayerViewRedBlue> red, blue;
    static TwoBalls Find();
    PlayerViewRedBlue* of(PlayerType type) const { return type == PlayerType::Blue ? blue.get() : red.get(); }
    PlayerViewRedBlue* other(PlayerType type) const { return of(type == PlayerType::Blue ? PlayerType::Red : PlayerType::Blue); }
    bool both() const { return red.get() && blue.get(); }
    // The red ball's object, where the coins that collect themselves fly.
    eng::GameObject* redObject() const { return red.get() ? &red->gameObject() : nullptr; }
};

} // namespace game
