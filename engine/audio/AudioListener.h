#pragma once
// The ears of the scene: positional sources are heard against the enabled listener's position.
// Pausing the listener pauses every source that does not ignore the pause.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Behaviour {
public:
    ENGINE_COMPONENT(AudioListener, Behaviour)
    static void DeclareFields(FieldSet<AudioListener>&) {}

    // The listener in use: the last one enabled; none when there is none.
    static AudioListener* current();
    static Vec2 position();  // of the current listener, (0, 0) without one

    static bool pause();
    static void setPause(bool p);
    static float volume();  // master gain
    static void setVolume(float v);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace eng
