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
    : name_(std::move(name)), seconds_(pcm.seconds()), pcm_(std::move(pcm)), bytes_(std::move(bytes)) {
    if (bytes_.empty()) bytes_ = wav::Encode(pcm_);
    std::call_once(bytesRead_, [] {});
    std::call_once(pcmRead_, [] {});
}

AudioClip::AudioClip(std::string name, std::string path, const wav::Info& info)
    : name_(std::move(name)), path_(std::move(path)), seconds_(info.seconds()) {}

const std::string& AudioClip::bytes() const {
    std::call_once(bytesRead_, [this] {
        if (!wav::ReadFile(path_, bytes_)) {
            bytes_.clear();
            Log::Warning("sound '{}' can no longer be read from '{}'; it plays nothing", name_, path_);
        }
    });
    return bytes_;
}

const wav::Pcm& AudioClip::pcm() const {
    std::call_once(pcmRead_, [this] {
        std::string error;
        if (!bytes().empty() && !wav::Parse(bytes(), pcm_, error)) {
            pcm_ = wav::Pcm{};
            Log::Warning("sound '{}' no longer holds samples: {}", name_, error);
        }
    });
    return pcm_;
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
        std::string error;
        wav::Info info;
        if (!wav::Inspect(e.path().string(), info, error)) {
            Log::Warning("sound '{}' skipped: {}", e.path().string(), error.empty() ? "cannot be read" : error);
            continue;
        }
        Add(std::make_shared<AudioClip>(e.path().stem().string(), e.path().string(), info));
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
