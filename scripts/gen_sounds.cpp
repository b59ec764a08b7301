// Writes the placeholder sounds (short synthesised WAV files) into a folder at build time, so the
// desktop build has something to play. Usage: gen_sounds OUTPUT_DIR
#include "engine/audio/Wav.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// Samples per second. Render uses it both to count the samples and to turn an index into a time,
// so changing it keeps lengths and pitches.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Voice = std::function<double(double t, double length)>;  // sample in -1..1 at time t

eng::wav::Pcm Render(double seconds, const Voice& v) {
    eng::wav::Pcm p;
    p.sampleRate = kRate;
    p.channels = 1;
    int n = static_cast<int>(seconds * kRate);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Overlapping notes can add up to more than 1, so the sum is limited before the cast. At
        // full level it becomes 28000, which fits the 16-bit maximum of 32767.
        double s = std::clamp(v(t, seconds), -1.0, 1.0);
        p.samples.push_back(static_cast<std::int16_t>(s * 28000));
    }
    return p;
}

// Loudness curve: a short linear rise times a linear fall that reaches zero at len, so a sound
// neither starts nor stops with a jump. Halfway through a 0.2 second sound the rise is done and
// the result is 0.5. Both attack and len are divisors and must be above zero.
double Env(double t, double len, double attack = 0.005) {
    double a = std::min(1.0, t / attack);
    double r = std::max(0.0, 1.0 - t / len);
    return a * r;
}

Voice Sweep(double f0, double f1, double gain = 0.6) {
    // Captures by value, because the voice is called long after the arguments of this function are
    // gone.
    return [=](double t, double len) {
        double f = f0 + (f1 - f0) * (t / len);
        return gain * Env(t, len) * std::sin(kTau * f * t);
    };
}

// Starts note i at i * step and lets the earlier ones ring on, so the notes overlap. With a step
// of 0.15 the fourth note enters at 0.45 seconds. The sound's length is ignored here, so the table
// must leave enough time for the last note.
Voice Chime(std::vector<double> notes, double step, double gain = 0.5) {
    return [=](double t, double) {
        double s = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            double st = t - step * static_cast<double>(i);
            // Before its start a note has a negative time, for which the exponential would grow
            // instead of fade.
            if (st >= 0) s += gain * std::exp(-st * 8) * std::sin(kTau * notes[i] * st);
        }
        return s;
    };
}

Voice Noise(double gain, double decay) {
    // The fixed seed makes runs repeat the same noise. The generator is shared because the
    // lambda's call operator is const and std::function needs a copyable target; copies of one
    // voice advance the same generator.
    auto rng = std::make_shared<std::mt19937>(7);
    return [=](double t, double) {
        std::uniform_real_distribution<double> d(-1, 1);
        return gain * std::exp(-t * decay) * d(*rng);
    };
}

// A gentle loop: a bass and an arpeggio over four chords.
Voice Music(double root) {
    return [=](double t, double) {
        // Semitone offsets from the root, one row per one-second bar. Eight seconds of music play
        // the four rows twice.
        static const double chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
        double bar = 1.0;
        int c = static_cast<int>(t / bar) % 4;
        double inBar = std::fmod(t, bar);
        // Four steps per bar over three chord notes, so step % 3 plays notes 0, 1, 2, 0.
        int step = static_cast<int>(inBar / (bar / 4));
        double st = std::fmod(inBar, bar / 4);
        // Twelve semitones double the frequency: a root of 220 with an offset of 12 gives 440.
        auto hz = [&](double semis) { return root * std::pow(2.0, semis / 12.0); };
        // Uses the time within the step, so each arpeggio note starts at phase zero and fades on
        // its own; the bass uses the running time and holds through the bar.
        double arp = 0.25 * std::exp(-st * 6) * std::sin(kTau * hz(chords[c][step % 3] + 12) * st);
        double bass = 0.2 * std::sin(kTau * hz(chords[c][0] - 12) * t);
        return arp + bass;
    };
}

} // namespace

// Returns 2 without an output folder, 1 when a file can't be written and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Sound { const char* name; double seconds; Voice voice; };
    // The name becomes both the file name and the index entry, so it has to be unique and valid in
    // a path.
    const std::vector<Sound> sounds = {
        {"click", 0.06, Sweep(1200, 900, 0.5)},
        {"collect-coin", 0.18, Chime({988, 1319}, 0.06)},
        {"collect-star", 0.45, Chime({784, 988, 1175, 1568}, 0.08)},
        {"jump", 0.2, Sweep(300, 700)},
        {"hurt", 0.3, Sweep(400, 120)},
        {"die", 0.8, Sweep(500, 60, 0.7)},
        {"stomp", 0.15, Sweep(200, 80, 0.8)},
        {"explosion", 0.6, Noise(0.8, 6)},
        {"win", 1.2, Chime({523, 659, 784, 1047}, 0.15)},
        {"lose", 1.0, Chime({392, 330, 262}, 0.25)},
        {"popup", 0.12, Sweep(600, 1000, 0.4)},
        {"switch", 0.1, Sweep(800, 500, 0.4)},
        // Traps and pools.
        {"spike-drop", 0.25, Sweep(900, 300, 0.4)},
        {"spike-break", 0.2, Noise(0.6, 18)},
        {"mace-chain", 0.5, Chime({140, 150}, 0.25, 0.4)},
        {"mace-impact", 0.5, Noise(0.9, 9)},
        {"splash", 0.4, Noise(0.5, 10)},
        {"lava-sink", 0.7, Sweep(220, 60, 0.6)},
        {"donut-roll", 0.6, Sweep(90, 110, 0.5)},
        {"gumball-shot", 0.25, Sweep(500, 1100, 0.45)},
        {"gumball-eject", 0.15, Sweep(700, 400, 0.4)},
        {"gumball-open", 0.3, Chime({440, 660}, 0.12, 0.4)},
        {"gumball-close", 0.3, Chime({660, 440}, 0.12, 0.4)},
        {"gumball-fly-in", 0.4, Sweep(1200, 500, 0.4)},
        {"gumball-land", 0.2, Sweep(300, 150, 0.5)},
        {"gumball-loop", 1.0, Chime({196, 247, 294, 247}, 0.25, 0.25)},
        {"gumball-burst", 0.3, Noise(0.7, 14)},
        // The force objects: springs, sheep, clouds and flowers.
        {"spring", 0.25, Sweep(220, 880, 0.55)},
        {"sheep-bleat", 0.5, [](double t, double len) { return 0.4 * Env(t, len, 0.03) * std::sin(kTau * (420 + 40 * std::sin(kTau * 22 * t)) * t); }},
        {"sheep-roll", 1.0, Noise(0.25, 0.5)},
        {"sheep-impact", 0.2, Sweep(160, 60, 0.7)},
        {"cloud-out", 0.35, Sweep(700, 250, 0.35)},
        {"cloud-in", 0.35, Sweep(250, 700, 0.35)},
        {"cloud-fan", 0.8, Noise(0.35, 2.5)},
        {"rain", 2.0, Noise(0.18, 0)},
        {"rainbow", 1.0, Chime({523, 659, 784, 988, 1175, 1319}, 0.12)},
        {"flower-shoot", 0.2, Chime({1047, 1568}, 0.05, 0.4)},
        {"music-home", 8.0, Music(261.63)},
        {"music-game", 8.0, Music(293.66)},
        {"music-boss", 8.0, Music(220.0)},
    };
    std::vector<eng::wav::IndexEntry> index;
    for (auto& s : sounds) {
        auto path = (dir / (std::string(s.name) + ".wav")).string();
        const eng::wav::Pcm pcm = Render(s.seconds, s.voice);
        const std::string bytes = eng::wav::Encode(pcm);
        // Stops at the first failure, before the index is written, so a partial run doesn't get a
        // new index.
        if (!eng::wav::WriteFile(path, bytes)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        index.push_back({s.name, bytes.size(), {pcm.sampleRate, pcm.channels, pcm.samples.size()}});
    }
    // Written last, so that it is newer than every file it describes.
    if (!eng::wav::WriteIndex(dir.string(), index)) {
        std::fprintf(stderr, "gen_sounds: cannot write the index in %s\n", dir.string().c_str());
        return 1;
    }
    return 0;
}
