/*
 * Runs a state machine over layers of states that share one set of parameters. Build turns the
 * controller data, inline or found by name, into runtime layers holding pointers into that data,
 * so replacing the controller needs a new Build. While enabled, the animator is registered with
 * AnimSystem, whose update reaches Advance: it samples the clip, fires its events, updates the
 * behaviours and then takes at most one transition per layer. States are entered through Switch,
 * which runs exit callbacks before enter callbacks. Callbacks and messages can destroy the
 * animator or change its state, so several steps recheck both afterwards.
 */
#include "engine/anim/Animator.h"

#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace eng {


// ---------------------------------------------------------------- registries

namespace {
// A function-local static is constructed on first use, so ENGINE_REGISTER_STATE_BEHAVIOUR can add
// factories from static initialisers whatever order they run in.
std::map<std::string, StateMachineBehaviourRegistry::Factory>& Factories() {
    static std::map<std::string, StateMachineBehaviourRegistry::Factory> m;
    return m;
}
// Shared ownership lets an animator keep the controller it was built from when Register puts
// another one under the same name.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> m;
    return m;
}
} // namespace

void StateMachineBehaviourRegistry::Add(const std::string& name, Factory f) { Factories()[name] = std::move(f); }
// Returns null for data without a string type or with an unregistered name; Build then leaves out
// that behaviour and keeps the state.
std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Log::Warning("{}: a state behaviour without a type was skipped", where);
        return nullptr;
    }
    auto it = Factories().find(j["type"].get<std::string>());
    if (it == Factories().end()) {
        Log::Warning("{}: unknown state behaviour '{}'", where, j["type"].get<std::string>());
        return nullptr;
    }
    return it->second(j, where);
}

// Looks in the cache first, so a registered controller wins over a JSON asset of the same name. A
// failed read is not cached and the next call tries again, while text that is not valid JSON is
// cached as an empty controller.
std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
    auto& m = Controllers();
    if (auto it = m.find(name); it != m.end()) return it->second;
    auto path = PathInside(std::string(GAME_ASSETS_DIR) + "/animators", name + ".json", "animator controller");
    std::string err;
    auto text = path ? ReadWholeFile(*path, err) : std::nullopt;
    if (!text) {
        Log::Warning("Animator controller '{}' not found", name);
        return nullptr;
    }
    Json j = Json::parse(*text, nullptr, false);
    AnimatorController c;
    if (j.is_discarded()) Log::Warning("Animator controller '{}': not valid JSON", name);
    else ReadRecord(c, j, "animator '" + name + "'");
    // Set after ReadRecord, so the lookup key overrides a name authored in the JSON.
    c.name = name;
    auto p = std::make_shared<const AnimatorController>(std::move(c));
    m[name] = p;
    return p;
}
void AnimatorController::Register(const std::string& name, AnimatorController c) {
    c.name = name;
    Controllers()[name] = std::make_shared<const AnimatorController>(std::move(c));
}

// ---------------------------------------------------------------- state info

int Animator::StringToHash(const std::string& s) {
    // 32-bit FNV-1a over the bytes. The unsigned type makes the multiplication wrap by definition,
    // and the unsigned char loop variable keeps bytes above 127 from sign-extending. The returned
    // int may be negative.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}
// Compares the short name only: for state "Idle" on "Base Layer", "Idle" matches and "Base
// Layer.Idle" does not, as that form is hashed in fullPathHash.
bool AnimatorStateInfo::IsName(const std::string& n) const { return n == name || Animator::StringToHash(n) == shortNameHash; }
bool AnimatorStateInfo::IsTag(const std::string& t) const { return Animator::StringToHash(t) == tagHash; }

// ---------------------------------------------------------------- animator

const AnimatorController& Animator::controller() const { return named_ ? *named_ : m_controller; }

// The name and named_ are cleared because controller() prefers named_ over the inline data. The
// runtime layers still point into the old data until Build replaces them. The old state gets no
// exit callbacks, and an inactive animator enters its defaults later, in OnEnable.
void Animator::SetController(AnimatorController c) {
    m_controller = std::move(c);
    m_controllerName.clear();
    named_.reset();
    built_ = false;
    entered_ = false;
    Build();
    if (isActiveAndEnabled()) EnterDefaults();
}

// Runs once per controller and is called from many entry points, so parameters can be set before
// Awake. If the named controller cannot be found, named_ stays null and the inline data is used.
void Animator::Build() {
    if (built_) return;
    built_ = true;
    if (!m_controllerName.empty()) named_ = AnimatorController::Find(m_controllerName);
    const AnimatorController& c = controller();
    params_.clear();
    for (const auto& p : c.parameters) {
        Param q;
        q.type = p.type;
        q.f = p.defaultFloat;
        q.i = p.defaultInt;
        q.b = p.defaultBool;
        if (p.type != "Trigger" && p.type != "Bool" && p.type != "Int" && p.type != "Float")
            Log::Warning("Animator on '{}': parameter '{}' has unknown type '{}'", gameObject().name(), p.name, p.type);
        // Keyed by name, so the last of several parameters with the same name wins.
        params_[p.name] = q;
    }
    layers_.clear();
    layers_.resize(c.layers.size());
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        LayerRt& l = layers_[li];
        l.data = &c.layers[li];
        l.states.resize(l.data->states.size());
        for (std::size_t si = 0; si < l.data->states.size(); ++si) {
            StateRt& s = l.states[si];
            s.data = &l.data->states[si];
            s.hash = StringToHash(s.data->name);
            if (!s.data->clip.empty()) {
                // There is no break, so the last clip with a matching name is used.
                for (const auto& clip : c.clips)
                    if (clip.name == s.data->clip) s.clip = &clip;
                if (!s.clip)
                    Log::Warning("Animator on '{}': state '{}' names a missing clip '{}'", gameObject().name(),
                                 s.data->name, s.data->clip);
            }
            // Behaviour objects are created per animator, so they can hold their own state even
            // when the controller is shared.
            for (const auto& bj : s.data->behaviours)
                if (auto b = StateMachineBehaviourRegistry::Create(bj, "animator state '" + s.data->name + "'"))
                    s.behaviours.push_back(std::move(b));
        }
    }
}

void Animator::Awake() { Build(); }
void Animator::OnEnable() {
    Build();
    AnimSystem::Add(this);
    if (!entered_) EnterDefaults();
}
// A deactivated animator starts over from its default states and parameter values when it is
// active again (pooled objects come back fresh).
void Animator::OnDisable() {
    AnimSystem::Remove(this);
    // Set directly and not through Switch, so disabling sends no exit callbacks or messages.
    for (auto& l : layers_) l.current = -1;
    for (const auto& p : controller().parameters)
        if (auto it = params_.find(p.name); it != params_.end()) {
            it->second.f = p.defaultFloat;
            it->second.i = p.defaultInt;
            it->second.b = p.defaultBool;
        }
    entered_ = false;
}

void Animator::EnterDefaults() {
    // Set before any state is entered: a callback that calls Play would otherwise come back into
    // this method.
    entered_ = true;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerRt& l = layers_[li];
        if (l.states.empty()) continue;
        // The first state is the fallback when defaultState matches no name.
        int def = 0;
        for (std::size_t si = 0; si < l.states.size(); ++si)
            if (l.states[si].data->name == l.data->defaultState) def = static_cast<int>(si);
        // With no current state, Switch skips the exit half.
        l.current = -1;
        Switch(static_cast<int>(li), def, 0);
    }
}

// A clip's length takes precedence over the authored one. Zero or negative lengths become 0, which
// Info and Check treat as already finished, with a normalised time of 1.
float Animator::StateLength(const StateRt& s) const {
    float len = s.clip ? s.clip->length : s.data->length;
    return len > 0 ? len : 0;
}
bool Animator::StateLoops(const StateRt& s) const { return s.clip ? s.clip->loop : s.data->loop; }

AnimatorStateInfo Animator::Info(int li) const {
    AnimatorStateInfo info;
    if (li < 0 || li >= static_cast<int>(layers_.size())) return info;
    const LayerRt& l = layers_[li];
    if (l.current < 0) return info;
    const StateRt& s = l.states[l.current];
    info.name = s.data->name;
    info.shortNameHash = s.hash;
    info.fullPathHash = StringToHash(l.data->name + "." + s.data->name);
    info.tagHash = StringToHash(s.data->tag);
    info.length = StateLength(s);
    info.loop = StateLoops(s);
    info.speed = s.data->speed;
    // Not wrapped: 5 seconds into a 2 second loop gives 2.5, two whole loops and a half.
    info.normalizedTime = info.length > 0 ? l.time / info.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return Info(layer); }
std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].data->name : std::string();
}
bool Animator::HasState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    for (auto& s : layers_[layer].states)
        if (s.hash == hash) return true;
    return false;
}

// Also restarts a state that is already current, with its exit and enter callbacks.
void Animator::Switch(int li, int si, float normalizedTime) {
    LayerRt& l = layers_[li];
    GameObject& go = gameObject();
    if (l.current >= 0) {
        // Taken before current changes, because Info describes whichever state is current.
        AnimatorStateInfo old = Info(li);
        StateRt& prev = l.states[l.current];
        for (auto& b : prev.behaviours) b->OnStateExit(*this, old, li);
        // A behaviour may have destroyed the animator, so nothing more is sent or entered.
        if (destroyed()) return;
        go.SendMessage("OnStateExit", old.name, SendMessageOptions::DontRequireReceiver);
    }
    l.current = si;
    // Converts to seconds: 0.5 in a 2 second state starts at 1. The clip is sampled at once below,
    // so the new pose does not wait for the next Advance.
    l.time = normalizedTime * StateLength(l.states[si]);
    l.firstStep = true;
    StateRt& s = l.states[si];
    if (s.clip) s.clip->Sample(go, l.time);
    AnimatorStateInfo info = Info(li);
    for (auto& b : s.behaviours) b->OnStateEnter(*this, info, li);
    if (destroyed()) return;
    go.SendMessage("OnStateEnter", info.name, SendMessageOptions::DontRequireReceiver);
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
    Build();
    // Defaults go in first, so the other layers get a state and the next Advance does not enter
    // defaults over the one played here.
    if (!entered_ && isActiveAndEnabled()) EnterDefaults();
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        if (layer >= 0 && li != layer) continue;
        for (int si = 0; si < static_cast<int>(layers_[li].states.size()); ++si)
            if (layers_[li].states[si].data->name == name) {
                Switch(li, si, normalizedTime);
                return;
            }
    }
    Log::Warning("Animator on '{}': no state '{}'", gameObject().name(), name);
}

// A null type skips the type check. The pointer refers to a map element and is valid until Build
// refills params_.
Animator::Param* Animator::FindParam(const std::string& name, const char* type) {
    Build();
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("Animator on '{}': parameter '{}' does not exist", gameObject().name(), name);
        return nullptr;
    }
    if (type && it->second.type != type) {
        Log::Warning("Animator on '{}': parameter '{}' is a {}, not a {}", gameObject().name(), name, it->second.type, type);
        return nullptr;
    }
    return &it->second;
}
// Being const, this cannot call Build, and it does not warn; the getters turn a null result into
// false or 0.
const Animator::Param* Animator::FindParam(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& n) {
    // The flag stays set until a transition consumes it, ResetTrigger clears it or disabling
    // restores the default. Setting it twice before an update counts once.
    if (auto p = FindParam(n, "Trigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto p = FindParam(n, "Trigger")) p->b = false;
}
// Hashes are not stored, so each name is hashed and compared. A hash that matches no trigger is
// ignored without a warning.
void Animator::SetTrigger(int hash) {
    for (auto& [name, p] : params_)
        if (StringToHash(name) == hash && p.type == "Trigger") p.b = true;
}
void Animator::ResetTrigger(int hash) {
    for (auto& [name, p] : params_)
        if (StringToHash(name) == hash && p.type == "Trigger") p.b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (auto p = FindParam(n, "Bool")) p->b = v;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (auto p = FindParam(n, "Int")) p->i = v;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (auto p = FindParam(n, "Float")) p->f = v;
}
bool Animator::GetBool(const std::string& n) const {
    auto p = FindParam(n);
    return p && p->b;
}
bool Animator::GetTrigger(const std::string& n) const { return GetBool(n); }
int Animator::GetInteger(const std::string& n) const {
    auto p = FindParam(n);
    return p ? p->i : 0;
}
float Animator::GetFloat(const std::string& n) const {
    auto p = FindParam(n);
    return p ? p->f : 0.0f;
}

// Takes ownership and attaches to the first matching state. A state that is already current does
// not get OnStateEnter for the new behaviour, and SetController drops it along with the old
// layers.
void Animator::AddBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> b, int layer) {
    Build();
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        if (layer >= 0 && li != layer) continue;
        for (auto& s : layers_[li].states)
            if (s.data->name == stateName) {
                s.behaviours.push_back(std::move(b));
                return;
            }
    }
    Log::Warning("Animator on '{}': no state '{}' for a behaviour", gameObject().name(), stateName);
}

// Conditions are combined with AND, and a missing parameter or unknown mode makes the transition
// fail.
bool Animator::Check(const AnimatorTransition& t, const LayerRt& l) const {
    for (const auto& c : t.conditions) {
        const Param* p = FindParam(c.parameter);
        if (!p) return false;
        // Bools and triggers count as 1 or 0, so the numeric modes work on them too.
        float v = p->type == "Float" ? p->f : p->type == "Int" ? static_cast<float>(p->i) : (p->b ? 1.0f : 0.0f);
        bool ok = false;
        if (c.mode == "If") ok = p->b;
        else if (c.mode == "IfNot") ok = !p->b;
        else if (c.mode == "Greater") ok = v > c.threshold;
        else if (c.mode == "Less") ok = v < c.threshold;
        else if (c.mode == "Equals") ok = v == c.threshold;
        else if (c.mode == "NotEqual") ok = v != c.threshold;
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const StateRt& s = l.states[l.current];
        float len = StateLength(s);
        float nt = len > 0 ? l.time / len : 1.0f;
        // The tolerance absorbs rounding in the summed time: 0.999995 passes an exit time of 1.
        // The time is not wrapped, so in a looping state an exit time of 0.75 still holds at 1.25.
        if (nt + 1e-5f < t.exitTime) return false;
    } else if (t.conditions.empty()) {
        return false;  // would fire every frame
    }
    return true;
}

void Animator::Advance(float dt) {
    Build();
    if (!entered_) EnterDefaults();
    for (int li = 0; li < static_cast<int>(layers_.size()) && !destroyed(); ++li) {
        LayerRt& l = layers_[li];
        if (l.current < 0) continue;
        StateRt& s = l.states[l.current];
        float from = l.time;
        l.time += dt * s.data->speed * m_speed;
        bool first = l.firstStep;
        l.firstStep = false;
        if (s.clip) {
            float len = s.clip->length;
            // For a 2 second clip at 5 seconds, a looping one shows 1 and a non-looping one holds
            // at 2.
            float shown = s.clip->loop && len > 0 ? std::fmod(l.time, len) : std::min(l.time, len);
            s.clip->Sample(gameObject(), shown);
            // Gets the unwrapped times, because it works out from them which loop ends were
            // crossed.
            s.clip->FireEvents(gameObject(), from, l.time, first);
            // An event may have destroyed or disabled the animator or played another state; s is
            // then no longer current and must not be updated or left again.
            if (destroyed() || l.current < 0 || &l.states[l.current] != &s) continue;
        }
        AnimatorStateInfo info = Info(li);
        for (auto& b : s.behaviours) b->OnStateUpdate(*this, info, li);
        // The first transition whose conditions hold, any-state ones first.
        const AnimatorTransition* fire = nullptr;
        // Pass 0 looks at any-state transitions and pass 1 at those from this state; within a
        // pass, authored order decides.
        for (int pass = 0; pass < 2 && !fire; ++pass)
            for (const auto& t : l.data->transitions) {
                bool any = t.from == "Any";
                if ((pass == 0) != any) continue;
                if (!any && t.from != s.data->name) continue;
                // Without this, an any-state transition whose condition stays true would restart
                // its own target on every update.
                if (any && t.to == s.data->name && !t.canTransitionToSelf) continue;
                if (Check(t, l)) {
                    fire = &t;
                    break;
                }
            }
        if (!fire) continue;
        int target = -1;
        for (int si = 0; si < static_cast<int>(l.states.size()); ++si)
            if (l.states[si].data->name == fire->to) target = si;
        if (target < 0) {
            Log::Warning("Animator on '{}': transition to missing state '{}'", gameObject().name(), fire->to);
            continue;
        }
        // Triggers a transition uses are consumed by it.
        for (const auto& c : fire->conditions)
            if (auto it = params_.find(c.parameter); it != params_.end() && it->second.type == "Trigger")
                it->second.b = false;
        // Starts at 0; time past the exit point is not carried into the new state.
        Switch(li, target, 0);
    }
}

void Animator::AnimUpdate(float dt, float udt) {
    if (!isActiveAndEnabled()) return;
    Advance(m_unscaledTime ? udt : dt);
}

ENGINE_REGISTER(Animator)
} // namespace eng
