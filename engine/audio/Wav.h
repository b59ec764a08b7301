#pragma once
// The RIFF/WAVE container for 8- and 16-bit PCM: enough to read the placeholder sounds and to write
// them. No engine dependencies, so build tools can use it alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::wav {

struct Pcm {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
    }
};

// The format and length of a WAVE file.
struct Info {
    int sampleRate = 0;
    int channels = 0;
    std::size_t samples = 0;  // interleaved, as Pcm::samples would hold them
    double seconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<double>(samples) / channels / sampleRate : 0.0;
    }
};

// Parses WAVE bytes; false with a reason when they are not 8/16-bit PCM.
bool Parse(const std::string& bytes, Pcm& out, std::string& error);
// What Parse would find in the file at `path` (and the same reason when it would fail), from its
// chunk headers alone: the samples are not read.
bool Inspect(const std::string& path, Info& out, std::string& error);
std::string Encode(const Pcm& pcm);
bool ReadFile(const std::string& path, std::string& bytes);
bool WriteFile(const std::string& path, const std::string& bytes);

// A folder's index of its sound files' headers, written after them by the tool that writes them,
// so that listing the folder opens no sound file: one line a file, its name without extension,
// its size in bytes and its format.
struct IndexEntry {
    std::string name;
    std::uintmax_t bytes = 0;
    Info info;
};
inline constexpr const char* kIndexName = "sounds.index";
bool WriteIndex(const std::string& dir, const std::vector<IndexEntry>& entries);
// The index's entries; none when it is missing, and none from a malformed line on.
std::vector<IndexEntry> ReadIndex(const std::string& dir);

} // namespace eng::wav
