/*
 * Maps names to clips in one process-wide library and fills each clip's data on demand.
 * LoadDirectory registers files with only their header information; the first bytes() call reads
 * the file, and the first pcm() call decodes what bytes() returns. Clips are held by shared
 * pointers, so one in use survives Clear or a replacement under the same name.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/FileText.h"
#include "engine/base/Log.h"

#include <sys/stat.h>

#include <algorithm>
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

// seconds_ is taken from pcm before pcm is moved, since members are initialised in declaration
// order; seconds_ has to stay declared ahead of pcm_.
AudioClip::AudioClip(std::string name, wav::Pcm pcm, std::string bytes)
    : name_(std::move(name)), seconds_(pcm.seconds()), pcm_(std::move(pcm)), bytes_(std::move(bytes)) {
    if (bytes_.empty()) bytes_ = wav::Encode(pcm_);
    // Using up both flags here keeps bytes() and pcm() from trying to read the empty path_ and
    // overwriting the given data.
    std::call_once(bytesRead_, [] {});
    std::call_once(pcmRead_, [] {});
}

AudioClip::AudioClip(std::string name, std::string path, const wav::Info& info)
    : name_(std::move(name)), path_(std::move(path)), seconds_(info.seconds()) {}

const std::string& AudioClip::bytes() const {
    // Concurrent first callers wait for one read. A failure is final: the bytes stay empty, later
    // calls do not retry, and the warning appears once.
    std::call_once(bytesRead_, [this] {
        if (!wav::ReadFile(path_, bytes_)) {
            bytes_.clear();
            Log::Warning("sound '{}' can no longer be read from '{}'; it plays nothing", name_, path_);
        }
    });
    return bytes_;
}

const wav::Pcm& AudioClip::pcm() const {
    // Calls bytes() inside its own once block, which works because the flags differ; bytes() must
    // not call pcm() in turn, or the first call could deadlock. Empty bytes skip parsing, so a
    // failed read is not reported twice.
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
    // Negative lengths give no samples and a fraction is dropped: 0.5 seconds at a rate of 8000
    // would be 4000 samples.
    p.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * p.sampleRate), 0);
    auto c = std::make_shared<AudioClip>(name, std::move(p));
    Add(c);
    return c;
}

namespace {
// The index's entry for a file when it still describes it: the same size, and the file not
// written since the index was.
const wav::IndexEntry* Indexed(const std::vector<wav::IndexEntry>& index, const struct stat& indexStat,
                               const std::string& name, const std::string& path) {
    auto it = std::find_if(index.begin(), index.end(), [&](const wav::IndexEntry& e) { return e.name == name; });
    if (it == index.end()) return nullptr;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) != it->bytes)
        return nullptr;
    // Compares seconds first, then nanoseconds: a file written at (100, 5) is accepted for an
    // index written at (100, 5), one at (100, 6) is not.
    const auto written = [](const struct stat& s) { return std::pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec); };
    return written(st) <= written(indexStat) ? &*it : nullptr;
}
} // namespace

int AudioClips::LoadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("sound folder '{}' does not exist; no clips loaded", dir);
        return 0;
    }
    // The headers of the files the folder's index still describes are read from it, not from them.
    struct stat indexStat {};
    std::vector<wav::IndexEntry> index;
    if (::stat((dir + "/" + wav::kIndexName).c_str(), &indexStat) == 0) index = wav::ReadIndex(dir);
    int n = 0;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".wav") continue;
        if (!PathInside(dir, e.path().filename().string(), "sound")) continue;  // a link out of the folder
        const std::string path = e.path().string(), name = e.path().stem().string();
        wav::Info info;
        if (const wav::IndexEntry* known = Indexed(index, indexStat, name, path)) {
            info = known->info;
        } else {
            std::string error;
            if (!wav::Inspect(path, info, error)) {
                Log::Warning("sound '{}' skipped: {}", path, error.empty() ? "cannot be read" : error);
                continue;
            }
        }
        Add(std::make_shared<AudioClip>(name, path, info));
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
    // Resolved once, here: a clip added under this name later does not reach this reference. A
    // value that is not a string throws above, leaving r unchanged.
    r.clip = AudioClips::Find(r.name);
    // Content may name sounds that have no placeholder; they play nothing.
    if (!r.clip && !r.name.empty()) Log::Warning("sound '{}' is not in the clip library; it will play nothing", r.name);
}

} // namespace eng
