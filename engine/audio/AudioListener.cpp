/*
 * Keeps one list of enabled listeners, a pause flag and a master volume for the whole process, and
 * answers the static queries from them. Enabling appends and disabling removes, so the listener
 * enabled before takes over again. Pause and volume sit beside the list and outlast any listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
struct ListenerState {
    std::vector<AudioListener*> enabled;  // the last is current
    bool pause = false;
    float volume = 1;
};
ListenerState& listenerState() {
    static ListenerState s;
    return s;
}
} // namespace


AudioListener* AudioListener::current() { return listenerState().enabled.empty() ? nullptr : listenerState().enabled.back(); }

Vec2 AudioListener::position() {
    AudioListener* l = current();
    return l ? l->transform().position().xy() : Vec2{};
}

bool AudioListener::pause() { return listenerState().pause; }
void AudioListener::setPause(bool p) { listenerState().pause = p; }
float AudioListener::volume() { return listenerState().volume; }
void AudioListener::setVolume(float v) { listenerState().volume = std::clamp(v, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    auto& e = listenerState().enabled;
    // Erasing first keeps a single entry per listener and moves a re-enabled one to the end.
    std::erase(e, this);
    e.push_back(this);
}

void AudioListener::OnDisable() { std::erase(listenerState().enabled, this); }

ENGINE_REGISTER(AudioListener)
} // namespace eng
