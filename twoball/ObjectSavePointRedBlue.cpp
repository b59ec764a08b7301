/*
 * Saves a place per ball colour and puts listed objects back when a save point is loaded. Start
 * waits a frame, then SetUp records the poses and hides the marks. A ball entering the trigger
 * stores the save position, ticks off its colour and arms OnLoadSavePoint, which restores from the
 * recorded poses.
 */
#include "twoball/ObjectSavePointRedBlue.h"

#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <algorithm>

namespace game {

namespace {
constexpr eng::Color kClearWhite{1, 1, 1, 0};
} // namespace

void ObjectSavePointRedBlue::DeclareFields(eng::FieldSet<ObjectSavePointRedBlue>& f) {
    ENGINE_FIELDS(f, m_acceptablePlayers, m_resetObjects, m_effect, m_text, m_audio, m_invisible, m_red, m_blue,
        m_base);
}

void ObjectSavePointRedBlue::Awake() {
    m_savedPlayer.clear();
    // One map entry per accepted colour; a colour listed twice still needs one visit.
    for (PlayerType t : m_acceptablePlayers) m_savedPlayer[t] = false;
    m_subs.Add(GameController::loadSavePointEvent, this, &ObjectSavePointRedBlue::OnLoadSavePoint);
}

void ObjectSavePointRedBlue::OnDestroy() { m_subs.Clear(); }

void ObjectSavePointRedBlue::Start() { StartRoutine(ISetUp()); }

eng::Routine ObjectSavePointRedBlue::ISetUp() {
    // The wait lets moves made during the first frame count in the recorded poses.
    co_await eng::Wait::NextFrame();
    SetUp();
}

void ObjectSavePointRedBlue::SetUp() {
    m_saved = false;
    m_cache.clear();
    for (const auto& entry : m_resetObjects) {
        AllowMechanismReset(entry.get());
        // Every listed object gets an entry, empty references included, so m_cache stays index for
        // index with m_resetObjects.
        m_cache.push_back(CachePose(entry.get()));
    }
    // The marks keep their colour and show it once lit (a sprite tinted white shows its own).
    for (auto* mark : {m_red.get(), m_blue.get()})
        if (mark) mark->setAlpha(0);
    if (m_invisible && !m_effect.empty()) {
        if (auto* base = m_base.get()) base->setColor(kClearWhite);
        if (eng::GameObject* text = m_text.get())
            for (auto* t : text->GetComponentsInChildren<eng::Renderer>(true)) t->setColor(kClearWhite);
    }
    m_setUp = true;
}

void ObjectSavePointRedBlue::Mark(eng::Renderer* mark) {
    if (!m_effect.empty()) {
        eng::InstantiateOptions o;
        o.parent = &transform();
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_effect.key, o)) {
            fx->transform().setLocalPosition({0, 0, 0});
            if (m_invisible)
                for (auto* ps : fx->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->m_main.startColor = kClearWhite;
            fx->SetActive(true);
        }
    }
    if (mark) eng::DOFade(*mark, 1, 1, mark);
}

void ObjectSavePointRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    // Until all accepted colours have saved, a colour may come back and save again; its sound
    // replays but its mark is not lit twice.
    if (m_saved || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    auto* ball = other.gameObject().GetComponent<PlayerViewRedBlue>();
    if (!ball) return;
    const PlayerType colour = ball->playerType;
    if (std::find(m_acceptablePlayers.begin(), m_acceptablePlayers.end(), colour) == m_acceptablePlayers.end()) return;
    const eng::Vec3 at = transform().position();
    // An invisible point skips the sound and marks but still saves.
    if (!m_invisible) {
        SoundManager::PlaySound3D(m_audio.clip, 5, false, at.xy());
        if (colour == PlayerType::Red && !m_redTouched) {
            Mark(m_red.get());
            m_redTouched = true;
        } else if (colour == PlayerType::Blue && !m_blueTouched) {
            Mark(m_blue.get());
            m_blueTouched = true;
        }
    }
    if (eng::GameObject* text = m_text.get()) text->SetActive(true);
    const eng::Vec2 p{at.x, at.y + 1};
    GameController::SavePoint(p);
    PlayerViewRedBlue::SavePointOf(colour) = p;
    m_savedPlayer[colour] = true;
    // With Red and Blue accepted, Red alone leaves Blue false and the point open; Blue's visit
    // closes it. The list cannot be empty here, since the colour was found in it.
    m_saved = std::all_of(m_savedPlayer.begin(), m_savedPlayer.end(), [](const auto& e) { return e.second; });
    m_active = true;
}

void ObjectSavePointRedBlue::OnLoadSavePoint(OptVec2) {
    // One colour's visit is enough to arm the restore, even while m_saved is false.
    if (!m_active) return;
    // Put back where each stood in the world (not its world place read as a local one).
    RestorePoses(m_resetObjects, m_cache);
}

ENGINE_REGISTER(ObjectSavePointRedBlue)
} // namespace game
