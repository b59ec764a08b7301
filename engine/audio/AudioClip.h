#pragma once
// Sounds by name. A clip is decoded PCM plus its original WAVE bytes (the mixer backend plays
// those); the library maps asset names to clips. A clip of a sound file knows its length from the
// file's header and reads the bytes when first played: a run that plays nothing (headless, with
// the silent backend) reads no samples.
#include "engine/audio/Wav.h"

#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, wav::Pcm pcm, std::string bytes = {});
    // The WAVE file at `path`, whose header gave `info`: read at the first bytes() or pcm().
    AudioClip(std::string name, std::string path, const wav::Info& info);
    const std::string& name() const { return name_; }
    double length() const { return seconds_; }
    // Empty, with a log line, when the file can no longer be read.
    const wav::Pcm& pcm() const;
    const std::string& bytes() const;
    // Backend-owned playable form (a mixer chunk), made on first play.
    std::shared_ptr<void> backendData;

private:
    std::string name_;
    std::string path_;  // empty: the samples were given
    double seconds_ = 0;
    mutable std::once_flag bytesRead_, pcmRead_;
    mutable wav::Pcm pcm_;
    mutable std::string bytes_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    static ClipPtr Find(const std::string& name);  // none when unknown
    static void Add(std::shared_ptr<AudioClip> clip);
    // A silent clip of `seconds` under `name` (tests, and names content asks for that have no file).
    static ClipPtr AddSilent(const std::string& name, double seconds);
    // Lists every .wav of `dir` by file name without extension, with the format its header gives:
    // from the folder's index (wav::WriteIndex) while that still describes the file, else read from
    // the file. Returns how many were listed; unreadable files are logged and skipped.
    static int LoadDirectory(const std::string& dir);
    // The placeholder sounds written at build time.
    static std::string DefaultDirectory();
    static std::vector<std::string> Names();
    static void Clear();
};

// A clip as an authored field: its name in JSON, resolved through the library when read.
struct AudioClipRef {
    std::string name;
    ClipPtr clip;
    explicit operator bool() const { return clip != nullptr; }
};
void to_json(nlohmann::json& j, const AudioClipRef& r);
void from_json(const nlohmann::json& j, AudioClipRef& r);

} // namespace eng
