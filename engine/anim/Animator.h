#pragma once
// The animator state machine: layers of named states (each may play a keyframe clip), parameters
// (trigger, bool, int, float) and transitions with conditions and exit times. Entering and leaving
// a state calls the state's behaviours and sends "OnStateEnter" / "OnStateExit" (optional
// messages, the state's name as argument) to the animator's object. Clip events call methods by
// name. Parameters set from code take effect at the animator's next update.
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Clip.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Animator;

struct AnimatorParameter {
    std::string name;
    std::string type = "Trigger";  // Trigger, Bool, Int, Float (authored as "kind")
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void DeclareFields(FieldSet<AnimatorParameter>& f) {
        ENGINE_FIELDS(f, name);
        f.Field("kind", &AnimatorParameter::type);
        ENGINE_FIELDS(f, defaultFloat, defaultInt, defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    std::string mode = "If";  // If, IfNot, Greater, Less, Equals, NotEqual
    float threshold = 0;
    static void DeclareFields(FieldSet<AnimatorCondition>& f) {
        ENGINE_FIELDS(f, parameter, mode, threshold);
    }
};

struct AnimatorTransition {
    std::string from = "Any";  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    bool canTransitionToSelf = false;
    static void DeclareFields(FieldSet<AnimatorTransition>& f) {
        ENGINE_FIELDS(f, from, to, conditions, hasExitTime, exitTime, canTransitionToSelf);
    }
};

struct AnimatorStateData {
    std::string name;
    std::string clip;   // a clip of the controller, or none
    float length = 1;   // used when there is no clip
    float speed = 1;
    bool loop = true;   // used when there is no clip
    std::string tag;
    std::vector<Json> behaviours;  // {"type": "<registered behaviour>", ...its fields}
    static void DeclareFields(FieldSet<AnimatorStateData>& f) {
        ENGINE_FIELDS(f, name, clip, length, speed, loop, tag, behaviours);
    }
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    static void DeclareFields(FieldSet<AnimatorLayerData>& f) {
        ENGINE_FIELDS(f, name, defaultState, states, transitions);
    }
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerData> layers;
    std::vector<AnimationClip> clips;
    static void DeclareFields(FieldSet<AnimatorController>& f) {
        ENGINE_FIELDS(f, name, parameters, layers, clips);
    }
    // Named controllers: registered by code or read from "<assets>/animators/<name>.json".
    static std::shared_ptr<const AnimatorController> Find(const std::string& name);
    static void Register(const std::string& name, AnimatorController c);
};

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0;  // whole loops plus the fraction
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const;
    bool IsTag(const std::string& t) const;
};

// Code attached to animator states.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

// Behaviour classes that controller data may name.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const Json&, const std::string& where)>;
    template <typename T> static bool Register(const char* name) {
        Add(name, [](const Json& j, const std::string& where) -> std::unique_ptr<StateMachineBehaviour> {
            auto b = std::make_unique<T>();
            if constexpr (fields::HasDeclareFields<T>) {
                Json copy = j;
                copy.erase("type");
                ReadRecord(*b, copy, where);
            }
            return b;
        });
        return true;
    }
    static std::unique_ptr<StateMachineBehaviour> Create(const Json& j, const std::string& where);

private:
    static void Add(const std::string& name, Factory f);
};

class Animator : public Behaviour, public Animated {
public:
    ENGINE_COMPONENT(Animator, Behaviour)
    AnimatorController m_controller;    // inline controller data
    std::string m_controllerName;       // or a named one
    bool m_unscaledTime = false;
    float m_speed = 1;

    static void DeclareFields(FieldSet<Animator>& f) {
        f.Field("controller", &Animator::m_controller)
            .Field("controllerName", &Animator::m_controllerName)
            .Field("unscaledTime", &Animator::m_unscaledTime)
            .Field("speed", &Animator::m_speed);
    }

    static int StringToHash(const std::string& name);

    // Replaces the controller (code and tests); the default states are entered at once when active.
    void SetController(AnimatorController c);
    const AnimatorController& controller() const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    void SetInteger(const std::string& name, int v);
    void SetFloat(const std::string& name, float v);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetTrigger(const std::string& name) const;
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    const std::vector<AnimatorParameter>& parameters() const { return controller().parameters; }

    // Switches the layer (-1: the first layer that has the state) to the state at once.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    bool HasState(int layer, int stateHash) const;
    float speed() const { return m_speed; }
    void setSpeed(float s) { m_speed = s; }

    // Behaviours attached from code to a state of a layer (any layer when -1).
    void AddBehaviour(const std::string& stateName, std::unique_ptr<StateMachineBehaviour> b, int layer = -1);
    template <typename T> T* GetBehaviour() const {
        for (auto& l : layers_)
            for (auto& s : l.states)
                for (auto& b : s.behaviours)
                    if (auto p = dynamic_cast<T*>(b.get())) return p;
        return nullptr;
    }
    // Advances the machine by `dt` seconds (the frame does this; tests may too).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimUpdate(float dt, float unscaledDt) override;

private:
    struct StateRt {
        const AnimatorStateData* data = nullptr;
        const AnimationClip* clip = nullptr;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
        int hash = 0;
    };
    struct LayerRt {
        const AnimatorLayerData* data = nullptr;
        std::vector<StateRt> states;
        int current = -1;
        float time = 0;  // seconds in the current state
        bool firstStep = true;
    };
    struct Param {
        std::string type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    void Build();
    void EnterDefaults();
    void Switch(int layer, int state, float normalizedTime);
    AnimatorStateInfo Info(int layer) const;
    Param* FindParam(const std::string& name, const char* type);
    const Param* FindParam(const std::string& name) const;
    bool Check(const AnimatorTransition& t, const LayerRt& l) const;
    float StateLength(const StateRt& s) const;
    bool StateLoops(const StateRt& s) const;

    std::shared_ptr<const AnimatorController> named_;
    std::vector<LayerRt> layers_;
    std::map<std::string, Param> params_;
    bool built_ = false;
    bool entered_ = false;
};

} // namespace eng

#define ENGINE_REGISTER_STATE_BEHAVIOUR(T) \
    static const bool engine_state_behaviour_##T = ::eng::StateMachineBehaviourRegistry::Register<T>(#T)
