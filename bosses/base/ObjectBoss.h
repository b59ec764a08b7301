#pragma once
// The base of every boss: it waits until the ball comes within its visible range, plays its intro
// with the ball's input off, offers the boost items, fights once the hub says the boss is ready,
// reports its hit points to the HUD's boss bar, and when beaten releases its coin burst, awards the
// level's points (the last boss standing only) and fires its execute key.
//
// A boss derives from this class and overrides the hooks: OnAppear (its intro, ending with
// OfferBoostItems), Init (first frame), StartBoss (its attack cycle), Dead (its death, ending with
// OnDeadFinish(true) and DestroySelf), and where it needs them OnFinish, OnResetSavePoint and the
// engine hooks (calling these base versions first).
#include "core/GameRecords.h"
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelContent.h"

#include <string>
#include <vector>

namespace game {

class PlayerMovement;

class ObjectBoss : public ObjectBase, public LevelBoss {
public:
    ENGINE_COMPONENT(ObjectBoss, ObjectBase)

    float visibleRange = 10;
    std::string keyExecute;
    std::string animIdle;
    BoostDamageItem itemDamage;
    BoostHealthItem itemHealth;
    eng::Ref<eng::CircleCollider2D> visibleCollider;
    eng::Ref<eng::GameObject> m_coinPhysic;
    float m_ballForce = 3000;

    // Every boss active in the scene when this one was made, itself included.
    std::vector<eng::Ref<ObjectBoss>> sameBossesInLevel;
    eng::Ref<PlayerMovement> player;
    // Set by a BossDetectPlayer while the ball is within its sensor.
    bool m_isPlayerNearby = false;

    static void DeclareFields(eng::FieldSet<ObjectBoss>& f);

    // Engine hooks: creation (hub events, coin burst, the bosses present), the first frame (the
    // ball, the visible range, Init), destruction.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A boss is always hurt with its "hit" animation; the boss bar hears every change.
    void Hurt(int hpToReduce, const std::string& hurtAnim) override;

    virtual void OnAppear() {}
    bool appeared() const { return m_appeared; }
    virtual void OnResetSavePoint(OptVec2 savePoint) { (void)savePoint; }
    virtual void OnFinish(bool isFinish) { (void)isFinish; }
    virtual void OnReadyPlay();
    virtual void OnReady();
    virtual void Init() {}
    virtual void StartBoss() {}
    // The message "OnHurt" (a head part, a bullet) lands here: one hit while alive.
    virtual void OnHurt();
    // Releases the coin burst (when `spawnCoin`) and starts the points routine.
    virtual void OnDeadFinish(bool spawnCoin);

    void OnUseBoostItem(const BossBoostItem& item);
    // The boss's items as it offers them: copies that name this boss, so only it takes the damage item back.
    BoostDamageItem OfferedDamage() const;
    BoostHealthItem OfferedHealth() const;

    // How an intro ends: the boost-items panel when this boss offers an item, else the fight.
    void OfferBoostItems();

    // The contact rule of the bosses' bodies: the ball is pushed away, and loses a health unless
    // the boss is hittable, in which case the boss stops its routines and takes a hit. Returns
    // true when the boss took the hit; a boss still alive then resumes its own attack cycle.
    bool TouchBall(eng::GameObject& ball, bool hittable);

    // Whether this boss's death left no other boss of the level alive (known once it is dead).
    bool lastStanding() const { return m_lastStanding; }

    const eng::MessageTable* Messages() const override { return BossMessages(); }
    static const eng::MessageTable* BossMessages();

protected:
    // Every other boss of the level that is alive now.
    bool AnyOtherBossAlive() const;

    // Helpers of the bosses that roll and run along the floor:
    // which way the ball lies along x (-1 left of the boss, 1 right; `otherwise` with no ball);
    int SideOfBall(int otherwise) const;
    // faces along x at the authored width, keeping the other scales;
    void FaceAlongX(int direction, float authoredWidth);
    // a circle's radius at the boss's own height scale (`otherwise` with no circle);
    float ScaledRadius(const eng::CircleCollider2D* circle, float otherwise) const;
    // whether a ray from the body along x meets `layers` within `distance` (false with no body).
    bool WallAhead(int direction, float distance, std::uint32_t layers) const;

    // A boss that comes out of a portal: at Init it keeps the portal's and its skeleton's scales
    // and shrinks both to nothing, unseen until its intro.
    void HideInPortal(const eng::Ref<eng::GameObject>& portal, eng::Vec3& portalScale, eng::Vec3& monsterScale);
    // That intro: the portal opens, the boss grows out of it and stands, the portal closes, the
    // body wakes, and two seconds later the boost items are offered.
    eng::Routine IPortalIntro(eng::Ref<eng::GameObject> virtualCamera, eng::Ref<eng::GameObject> portal,
                              eng::Vec3 portalScale, eng::Vec3 monsterScale);

    // The ghosts' intro: a laugh (its handle kept in `sound`), the appearing look under the intro
    // camera for 2 s, the intro animation once, then idle with the body awake and the camera
    // back, and 2 s later the boost items.
    eng::Routine IGhostIntro(eng::Ref<eng::GameObject> virtualCamera, eng::AudioClipRef laugh, eng::Ref<AudioHelper>* sound);

private:
    eng::Routine WaitBegin();
    bool m_appeared = false;
    bool m_lastStanding = true;
    bool m_deathJudged = false;
    bool m_paid = false;
};

} // namespace game
