/*
 * Reads and writes WAVE data and a text index of sound files. Parse and Inspect share one chunk
 * walk, differing only in whether bytes come from memory or from a file, so both accept and refuse
 * the same content. The walk records where the samples lie; Parse then converts them to 16 bits,
 * while Inspect only counts them.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng::wav {
namespace {
// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The casts to unsigned char stop bytes
// above 127 from being sign-extended. The caller makes sure that four bytes exist at `at`.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
} // namespace

namespace {
// Where a WAVE file's samples lie and how they are laid out.
struct Layout {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t dataAt = 0, dataLen = 0;
};

// Walks the chunks of a WAVE file of `size` bytes up to its data chunk, checking what a reader of
// 8- and 16-bit PCM needs; `read(at, n)` gives the n bytes at `at`, so only the chunk headers
// need to be read.
template <typename Read> bool Walk(std::size_t size, Read&& read, Layout& l, std::string& error) {
    const std::string head = size >= 12 ? read(0, 12) : std::string();
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::string h = read(at, 8);
        // A read can come back short when the file has shrunk since its size was taken; the walk
        // then ends with "no data chunk".
        if (h.size() < 8) break;
        const std::string id = h.substr(0, 4);
        const std::uint32_t len = U32(h, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within size, so this subtraction cannot wrap, whereas body
        // + len might where size_t is 32 bits.
        if (len > size - body) {
            error = "chunk '" + id + "' runs past the end";
            return false;
        }
        // Only the first 16 bytes are used; a longer format chunk is accepted and its extra bytes
        // skipped. A shorter one is passed over, so the data chunk then fails with "data before
        // format".
        if (id == "fmt " && len >= 16) {
            const std::string f = read(body, 16);
            if (f.size() < 16) break;
            l.format = U16(f, 0);
            l.channels = U16(f, 2);
            l.rate = static_cast<int>(U32(f, 4));
            l.bits = U16(f, 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                error = "data before format";
                return false;
            }
            // Format 1 is plain PCM. Channel and rate limits fail with the same message as a wrong
            // format.
            if (l.format != 1 || (l.bits != 8 && l.bits != 16) || l.channels < 1 || l.channels > 8 || l.rate < 1000 ||
                l.rate > 192000) {
                error = "only 8- and 16-bit PCM is read";
                return false;
            }
            l.dataAt = body;
            l.dataLen = len;
            return true;
        }
        // Chunks are padded to an even length that len leaves out: a body at 44 with len 5 puts
        // the next chunk at 50.
        at = body + len + (len & 1);
    }
    error = "no data chunk";
    return false;
}
} // namespace

bool Parse(const std::string& b, Pcm& out, std::string& error) {
    Layout l;
    // On failure out is left untouched, as it is filled only after the walk succeeds.
    if (!Walk(b.size(), [&](std::size_t at, std::size_t n) { return b.substr(at, n); }, l, error)) return false;
    out.sampleRate = l.rate;
    out.channels = l.channels;
    out.samples.clear();
    const std::size_t body = l.dataAt, len = l.dataLen;
    if (l.bits == 16) {
        // An odd last byte is dropped: 5 bytes give 2 samples.
        out.samples.resize(len / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
    } else {
        out.samples.resize(len);
        // 8-bit samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512.
        for (std::size_t i = 0; i < len; ++i)
            out.samples[i] = static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(b[body + i])) - 128) << 8);
    }
    return true;
}

bool Inspect(const std::string& path, Info& out, std::string& error) {
    // Opened at the end, so that tellg gives the file size.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) {
        error = "cannot be read";
        return false;
    }
    const std::streamoff end = f.tellg();
    if (end < 0) {
        error = "cannot be read";
        return false;
    }
    auto read = [&](std::size_t at, std::size_t n) {
        std::string chunk(n, '\0');
        // A short read leaves the stream in a failed state, which would make the next read fail as
        // well.
        f.clear();
        f.seekg(static_cast<std::streamoff>(at));
        f.read(chunk.data(), static_cast<std::streamsize>(n));
        // Cut to what was really read, so Walk can notice a short read by the size.
        chunk.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, f.gcount())));
        return chunk;
    };
    Layout l;
    if (!Walk(static_cast<std::size_t>(end), read, l, error)) return false;
    out.sampleRate = l.rate;
    out.channels = l.channels;
    out.samples = l.bits == 16 ? l.dataLen / 2 : l.dataLen;
    return true;
}

// Output is 16-bit whatever the source had. The 36 counts the header bytes after the RIFF size
// field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
std::string Encode(const Pcm& p) {
    std::string s;
    std::uint32_t dataLen = static_cast<std::uint32_t>(p.samples.size() * 2);
    s += "RIFF";
    Put32(s, 36 + dataLen);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(p.channels));
    Put32(s, static_cast<std::uint32_t>(p.sampleRate));
    // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
    Put32(s, static_cast<std::uint32_t>(p.sampleRate * p.channels * 2));
    Put16(s, static_cast<std::uint16_t>(p.channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataLen);
    for (auto v : p.samples) Put16(s, static_cast<std::uint16_t>(v));
    return s;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    bytes = ss.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends here as false too, since writing to a failed stream does nothing.
    return static_cast<bool>(f);
}

bool WriteIndex(const std::string& dir, const std::vector<IndexEntry>& entries) {
    std::ostringstream out;
    // ReadIndex splits lines at whitespace, so names must contain none, and the field order here
    // must match its reads.
    for (const IndexEntry& e : entries)
        out << e.name << ' ' << e.bytes << ' ' << e.info.samples << ' ' << e.info.channels << ' ' << e.info.sampleRate << '\n';
    return WriteFile(dir + "/" + kIndexName, out.str());
}

std::vector<IndexEntry> ReadIndex(const std::string& dir) {
    std::vector<IndexEntry> entries;
    std::string text;
    if (!ReadFile(dir + "/" + kIndexName, text)) return entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        IndexEntry e;
        // Entries before a bad line are kept. Channels and rate must be positive.
        if (!(fields >> e.name >> e.bytes >> e.info.samples >> e.info.channels >> e.info.sampleRate) ||
            e.info.channels <= 0 || e.info.sampleRate <= 0)
            break;
        entries.push_back(std::move(e));
    }
    return entries;
}

} // namespace eng::wav
