#include "engine/audio/AudioListener.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
struct State {
    std::vector<AudioListener*> enabled;  // the last is current
    bool pause = false;
    float volume = 1;
};
State& S() {
    static State s;
    return s;
}
} // namespace


AudioListener* AudioListener::current() { return S().enabled.empty() ? nullptr : S().enabled.back(); }

Vec2 AudioListener::position() {
    AudioListener* l = current();
    return l ? l->transform().position().xy() : Vec2{};
}

bool AudioListener::pause() { return S().pause; }
void AudioListener::setPause(bool p) { S().pause = p; }
float AudioListener::volume() { return S().volume; }
void AudioListener::setVolume(float v) { S().volume = std::clamp(v, 0.0f, 1.0f); }

void AudioListener::OnEnable() {
    auto& e = S().enabled;
    std::erase(e, this);
    e.push_back(this);
}

void AudioListener::OnDisable() { std::erase(S().enabled, this); }

ENGINE_REGISTER(AudioListener)
} // namespace eng
