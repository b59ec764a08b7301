/*
 * Drives the two kinds of finish. ObjectHome opens and closes as the ball passes its
 * ObjectHomeChild area, and touching the home itself ends the game; m_stop then silences both.
 * ObjectHome2 plays its door animation on a trigger event, but finishes only when the points are
 * done, the key is held and the ball is in its area. Both chain their animations through the
 * Complete event of the track entry they start.
 */
#include "level/ObjectHome.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/scene/Message.h"
#include "play/ball/PlayerView.h"

namespace game {


namespace {
constexpr float kHomeSoundRadius = 10;

// An unset reference falls back to the home's own position.
eng::Vec3 WorldOf(const eng::Ref<eng::Transform>& t, const eng::Transform& fallback) {
    const eng::Transform* p = t.get();
    return p ? p->position() : fallback.position();
}
} // namespace

const eng::MessageTable* ObjectHome::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectHome>({{"EnterArea", &ObjectHome::EnterArea}, {"ExitArea", &ObjectHome::ExitArea}});
    return &t;
}

void ObjectHome::Open() {
    SoundManager::PlaySound3D(m_audioOpen.clip, kHomeSoundRadius, false, transform().position().xy());
    eng::SkeletonAnimation* door = m_skeleton.get();
    if (!door || !door->valid()) return;
    // Subscribes to this one entry, so the looping animation that OnOpened starts does not call
    // back here.
    if (eng::TrackEntryPtr e = door->state().SetAnimation(0, "open", false))
        m_subs.Add(e->Complete, [this](eng::TrackEntry& entry) { OnOpened(entry); });
}

void ObjectHome::Close() {
    eng::SkeletonAnimation* door = m_skeleton.get();
    if (door && door->valid()) door->state().SetAnimation(0, "close", false);
}

void ObjectHome::OnOpened(eng::TrackEntry& entry) {
    if (!entry.animation() || entry.animation()->name != "open") return;
    // The wheel sound loops, so an earlier one is stopped before its handle is replaced; otherwise
    // it could no longer be stopped from here.
    StopWheel();
    m_soundWheel = SoundManager::PlaySound3D(m_audioWheel.clip, kHomeSoundRadius, true, transform().position().xy());
    if (eng::SkeletonAnimation* door = m_skeleton.get(); door && door->valid()) door->state().SetAnimation(0, "open2", true);
}

void ObjectHome::StopWheel() {
    if (AudioHelper* s = m_soundWheel.get()) s->Stop();
    m_soundWheel.reset();
}

void ObjectHome::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    StopWheel();
    // Set before Finish, so further contacts cannot finish twice and the child area no longer
    // moves the door.
    m_stop = true;
    GameController::Finish(WorldOf(m_startFinishPont, transform()), WorldOf(m_finishPoint, transform()));
}

void ObjectHomeChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectHome* home = m_home.get();
    if (home && !home->m_stop && other.gameObject().CompareTag("Player")) home->Open();
}

void ObjectHomeChild::OnTriggerExit2D(eng::Collider2D& other) {
    ObjectHome* home = m_home.get();
    if (home && !home->m_stop && other.gameObject().CompareTag("Player")) home->Close();
}

void ObjectHome2::Awake() {
    m_state = false;
    m_trigger = false;
    m_subs.Add(GameController::triggerEvent, this, &ObjectHome2::OnTrigger);
    m_subs.Add(GameController::updatePointEvent, this, &ObjectHome2::OnUpdatePoint);
}

void ObjectHome2::Start() {
    if (eng::SkeletonAnimation* door = m_door.get(); door && door->valid()) door->state().SetAnimation(0, "idle", false);
    if (eng::SkeletonAnimation* figure = m_skinSkeleton.get()) {
        // Skins are named by number, so m_skin 3 selects "3".
        std::string skin = std::to_string(m_skin);
        figure->m_initialSkinName = skin;
        GameExtension::SetSkin(figure, skin);
    }
}

void ObjectHome2::OnDestroy() { m_subs.Clear(); }

void ObjectHome2::OnUpdatePoint(int remaining, OptVec3, int) {
    // Latched: a later update with points remaining does not take it back.
    if (remaining <= 0) m_complete = true;
}

void ObjectHome2::OnTrigger(std::string key, bool state, eng::GameObject*) {
    // Reacts once, to its own key being switched on; m_state turns repeats away.
    if (key != m_key || !state || m_state) return;
    m_state = true;
    SoundManager::PlaySound3D(m_audioOpen.clip, kHomeSoundRadius, false, transform().position().xy());
    eng::SkeletonAnimation* door = m_door.get();
    if (!door || !door->valid()) return;
    if (eng::TrackEntryPtr e = door->state().SetAnimation(0, "dead", false))
        m_subs.Add(e->Complete, [this](eng::TrackEntry& entry) { OnDoorDead(entry); });
}

void ObjectHome2::OnDoorDead(eng::TrackEntry& entry) {
    if (!entry.animation() || entry.animation()->name != "dead") return;
    // The door stays in its final pose while the figure on its own skeleton changes too.
    if (eng::SkeletonAnimation* door = m_door.get(); door && door->valid()) door->state().SetAnimation(0, "dead_idle", false);
    if (eng::SkeletonAnimation* figure = m_skinSkeleton.get(); figure && figure->valid())
    {
        // The skeleton decides what the empty-named animation shows; without one the figure rests.
        if (const eng::SkeletonAnimationData* anim = figure->skeletonData()->FindAnimation("")) figure->state().SetAnimation(0, anim, false);
        else figure->state().SetEmptyAnimation(0, 0);
    }
}

// Checked on every stay contact, because the key or the last point may come while the ball is
// already inside.
void ObjectHome2::OnTriggerStay2D(eng::Collider2D& other) {
    if (other.destroyed() || other.gameObject().destroyMarked() || m_trigger) return;
    const GameInfo* info = MainModel::gameInfo.get();
    if (!info || !info->HasKey(m_key) || !m_complete) return;
    if (!other.gameObject().CompareTag("Player") || !other.gameObject().GetComponent<PlayerView>()) return;
    // Stay contacts repeat, so this is set before Finish to end the game just once.
    m_trigger = true;
    eng::Vec3 p = WorldOf(m_startFinishPont, transform());
    // This home has a single finish point, passed as both the start and the end.
    GameController::Finish(p, p);
}

ENGINE_REGISTER(ObjectHome)
ENGINE_REGISTER(ObjectHomeChild)
ENGINE_REGISTER(ObjectHome2)
} // namespace game
