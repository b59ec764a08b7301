#include "engine/audio/Wav.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace eng::wav {
namespace {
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

bool Parse(const std::string& b, Pcm& out, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFmt = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::uint32_t len = U32(b, at + 4);
        std::size_t body = at + 8;
        if (len > b.size() - body) {
            error = "chunk '" + id + "' runs past the end";
            return false;
        }
        if (id == "fmt " && len >= 16) {
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt) {
                error = "data before format";
                return false;
            }
            if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 8 || rate < 1000 || rate > 192000) {
                error = "only 8- and 16-bit PCM is read";
                return false;
            }
            out.sampleRate = rate;
            out.channels = channels;
            out.samples.clear();
            if (bits == 16) {
                out.samples.resize(len / 2);
                for (std::size_t i = 0; i < out.samples.size(); ++i)
                    out.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
            } else {
                out.samples.resize(len);
                for (std::size_t i = 0; i < len; ++i)
                    out.samples[i] = static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(b[body + i])) - 128) << 8);
            }
            return true;
        }
        at = body + len + (len & 1);
    }
    error = "no data chunk";
    return false;
}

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
    return static_cast<bool>(f);
}

} // namespace eng::wav
