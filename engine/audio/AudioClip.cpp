#include "engine/audio/AudioClip.h"

#include "engine/base/FileText.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#ifndef GAME_SOUNDS_DIR
#define GAME_SOUNDS_DIR ""
#endif

namespace eng {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Library() {
    static std::map<std::string, std::shared_ptr<AudioClip>> l;
    return l;
}
} // namespace

AudioClip::AudioClip(std::string name, wav::Pcm pcm, std::string bytes)
    : name_(std::move(name)), pcm_(std::move(pcm)), bytes_(std::move(bytes)) {
    if (bytes_.empty()) bytes_ = wav::Encode(pcm_);
}

ClipPtr AudioClips::Find(const std::string& name) {
    auto& l = Library();
    auto it = l.find(name);
    return it == l.end() ? nullptr : it->second;
}

void AudioClips::Add(std::shared_ptr<AudioClip> clip) { Library()[clip->name()] = std::move(clip); }

ClipPtr AudioClips::AddSilent(const std::string& name, double seconds) {
    wav::Pcm p;
    p.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * p.sampleRate), 0);
    auto c = std::make_shared<AudioClip>(name, std::move(p));
    Add(c);
    return c;
}

int AudioClips::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("sound folder '{}' does not exist; no clips loaded", dir);
        return 0;
    }
    int n = 0;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".wav") continue;
        if (!PathInside(dir, e.path().filename().string(), "sound")) continue;  // a link out of the folder
        std::string bytes, error;
        wav::Pcm pcm;
        if (!wav::ReadFile(e.path().string(), bytes) || !wav::Parse(bytes, pcm, error)) {
            Log::Warning("sound '{}' skipped: {}", e.path().string(), error.empty() ? "cannot be read" : error);
            continue;
        }
        Add(std::make_shared<AudioClip>(e.path().stem().string(), std::move(pcm), std::move(bytes)));
        ++n;
    }
    return n;
}

std::string AudioClips::DefaultDirectory() { return GAME_SOUNDS_DIR; }

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> r;
    for (auto& [k, v] : Library()) r.push_back(k);
    return r;
}

void AudioClips::Clear() { Library().clear(); }

void to_json(nlohmann::json& j, const AudioClipRef& r) { j = r.name; }

void from_json(const nlohmann::json& j, AudioClipRef& r) {
    if (j.is_null()) {
        r = AudioClipRef{};
        return;
    }
    r.name = j.get<std::string>();
    r.clip = AudioClips::Find(r.name);
    // Content may name sounds that have no placeholder; they play nothing.
    if (!r.clip && !r.name.empty()) Log::Warning("sound '{}' is not in the clip library; it will play nothing", r.name);
}

} // namespace eng
