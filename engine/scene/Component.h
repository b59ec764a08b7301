#pragma once
// Components and behaviours: the game's classes derive from these and override the hooks they need.
#include "engine/scene/Message.h"
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Behaviours can be switched off; plain components are always on.
    virtual bool isEnabled() const { return true; }
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyMarked_; }

    // The class name templates use for this component ("" for classes no template names).
    virtual const char* TypeName() const;

    // Hooks, in the order the frame calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The hooks the runtime and the contact manager call only where a class overrides them have
    // their empty bodies in the engine's library alone (Component.cpp): every class that leaves one
    // alone then holds the very same function in its table, wherever the class was built.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&);
    virtual void OnTriggerStay2D(Collider2D&);
    virtual void OnTriggerExit2D(Collider2D&);
    virtual void OnCollisionEnter2D(Collision2D&);
    virtual void OnCollisionStay2D(Collision2D&);
    virtual void OnCollisionExit2D(Collision2D&);
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // The messages this class answers by name (see Message.h).
    virtual const MessageTable* Messages() const { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    friend struct RuntimeAccess;
    friend struct DestroyAccess;
    friend struct UiNotice;
    GameObject* go_ = nullptr;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyMarked_ = false;
    bool destroyedCalled_ = false;
    bool updateOff_ = false;      // left out of the frame's Update calls (Behaviour::setUpdating)
    std::uint8_t hookMask_ = 0;   // which of FixedUpdate, Update, LateUpdate its class overrides
    int liveIndex_ = -1;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Counts enabled-flag changes of all behaviours (caches of which parts are switched on).
    static std::uint64_t enabledChanges();
    bool isEnabled() const override { return enabled_; }

    // Routines stop when the object is deactivated or destroyed; disabling the behaviour does not stop them.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();

    // Whether the frame calls Update on this behaviour (true by default). A behaviour idle for
    // most of its life (a pickup waiting for something to pull it) switches it off and costs the
    // frame nothing until it switches it back on. Switched off, it is not called again; switched
    // on, it is called from the next Update pass, in its place among the others.
    void setUpdating(bool on);
    bool updating() const { return !updateOff_; }

private:
    bool enabled_ = true;
};

} // namespace eng
