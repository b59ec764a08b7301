/*
 * Turns a text script into a list of timed input events and pushes each into Input once its time
 * or frame is reached. LoadFile reads the text and hands it to LoadText, which clears the old
 * script, parses line by line and resets the bookkeeping that Feed works from. Feed then scans the
 * list on each call, pushing whatever is due and not yet fired. Everything sits in one
 * process-wide state, so loading a script replaces the previous one, and a failed file load leaves
 * none.
 */
#include "engine/platform/ScriptedInput.h"

#include "engine/base/Checked.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace eng {
namespace {

struct Step {
    bool byFrame = false;
    double at = 0;  // seconds of unscaled time, or a frame number
    InputEvent event;
    int line = 0;
    bool tap = false;  // a key down whose release follows on the next frame
};

// `steps` and `fired` run in parallel by index and must grow and shrink together. `left` equals
// the number of false entries in `fired`, which lets Feed return early and finished() answer
// without a scan.
struct ScriptState {
    std::vector<Step> steps;  // in file order; `fired` marks those pushed already
    std::vector<bool> fired;
    std::size_t left = 0;
};
ScriptState& scriptState() {
    static ScriptState s;
    return s;
}

// Pointer places beyond this are typing slips; the UI turns positions into pixels.
constexpr double kFarthestPixel = 1e7;

// The whole token must be consumed: "1.5" passes, while "1.5s" stops at the 's' and is refused.
bool Number(const std::string& t, double& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return *end == '\0' && std::isfinite(out);  // "inf" and "nan" are no times or places
}

// Reads one line into steps; false with a reason when it cannot.
bool ParseLine(const std::string& text, int lineNo, std::vector<Step>& out, std::string& why) {
    std::istringstream in(text);
    std::string when, verb;
    in >> when >> verb;
    Step s;
    s.line = lineNo;
    // rfind with position 0 is a prefix test. The length check demands something after the '=', so
    // a bare "t=" is refused here.
    if (when.size() < 3 || (when.rfind("t=", 0) != 0 && when.rfind("f=", 0) != 0)) {
        why = "expected t=SECONDS or f=FRAME first";
        return false;
    }
    s.byFrame = when[0] == 'f';
    if (!Number(when.substr(2), s.at) || s.at < 0) {
        why = "bad time '" + when + "'";
        return false;
    }
    std::vector<std::string> rest;
    for (std::string w; in >> w;) rest.push_back(w);
    auto keyArg = [&]() -> bool {
        if (rest.size() != 1) {
            why = "'" + verb + "' takes one key name";
            return false;
        }
        // An unknown key name only warns: the step is still added and the line counts as accepted.
        if (!Input::IsKnownKey(rest[0])) Log::Warning("input script line {}: unknown key name '{}'", lineNo, rest[0]);
        return true;
    };
    if (verb == "down" || verb == "up") {
        if (!keyArg()) return false;
        s.event = {verb == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, rest[0], {}};
        out.push_back(s);
    } else if (verb == "tap") {
        if (!keyArg()) return false;
        s.event = {InputEvent::Kind::KeyDown, rest[0], {}};
        s.tap = true;
        out.push_back(s);
    } else if (verb == "pointer") {
        double id, x, y;
        if (rest.size() != 4 || !Number(rest[1], id) || !Number(rest[2], x) || !Number(rest[3], y)) {
            why = "expected 'pointer down|move|up ID X Y'";
            return false;
        }
        auto pointerId = ToInteger<int>(id);
        if (!pointerId) {
            why = "pointer id '" + rest[1] + "' is out of range";
            return false;
        }
        // Checked before the narrowing to float below. Whole pixels up to this limit stay exact
        // there, as a float holds every integer up to 16777216.
        if (std::abs(x) > kFarthestPixel || std::abs(y) > kFarthestPixel) {
            why = "pointer position is off any screen";
            return false;
        }
        PointerPhase ph;
        if (rest[0] == "down") ph = PointerPhase::Down;
        else if (rest[0] == "move") ph = PointerPhase::Move;
        else if (rest[0] == "up") ph = PointerPhase::Up;
        else {
            why = "pointer phase must be down, move or up";
            return false;
        }
        s.event.kind = InputEvent::Kind::Pointer;
        s.event.pointer = PointerEvent{*pointerId, ph, Vec2{static_cast<float>(x), static_cast<float>(y)}};
        out.push_back(s);
    } else if (verb == "pause" || verb == "resume" || verb == "quit") {
        if (!rest.empty()) {
            why = "'" + verb + "' takes nothing more";
            return false;
        }
        s.event.kind = verb == "pause" ? InputEvent::Kind::Pause : verb == "resume" ? InputEvent::Kind::Resume : InputEvent::Kind::Quit;
        out.push_back(s);
    } else {
        why = "unknown action '" + verb + "'";
        return false;
    }
    return true;
}

} // namespace

bool ScriptedInput::LoadFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {  // a folder opens as a stream that reads nothing
        Log::Error("input script '{}' is a folder, not a file", path);
        Clear();
        return false;
    }
    std::string err;
    auto text = ReadWholeFile(path, err);
    if (!text) {
        Log::Error("input script '{}' cannot be read: {}", path, err);
        Clear();
        return false;
    }
    return LoadText(*text);
}

bool ScriptedInput::LoadText(const std::string& text) {
    Clear();
    auto& s = scriptState();
    std::istringstream in(text);
    std::string line;
    bool ok = true;
    // `n` also advances over blank and comment lines, so the logged number matches the one in the
    // file.
    for (int n = 1; std::getline(in, line); ++n) {
        auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string why;
        if (!ParseLine(line, n, s.steps, why)) {
            Log::Warning("input script line {} skipped: {}", n, why);
            ok = false;
        }
    }
    // Runs after parsing, once the number of accepted steps is known; rejected lines added nothing
    // to `steps`.
    s.fired.assign(s.steps.size(), false);
    s.left = s.steps.size();
    Input::Install();
    return ok;
}

void ScriptedInput::Clear() {
    scriptState().steps.clear();
    scriptState().fired.clear();
    scriptState().left = 0;
}

std::size_t ScriptedInput::remaining() { return scriptState().left; }
bool ScriptedInput::finished() { return scriptState().left == 0; }

void ScriptedInput::Feed() {
    auto& s = scriptState();
    if (s.left == 0) return;
    double now = Time::unscaledTime();
    double frame = static_cast<double>(Time::frameCount());
    // The list is not sorted by time, so the scan cannot stop at the first step that is not due.
    // The size is read afresh on each pass because taps append to the list.
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        if (s.fired[i]) continue;
        // A copy, not a reference: the push_back below may reallocate `steps` while `st` is still
        // in use.
        const Step st = s.steps[i];
        // Small slack so "t=1.5" fires on the frame that reaches 1.5 s despite float steps.
        bool due = st.byFrame ? frame >= st.at : now + 1e-4 >= st.at;
        if (!due) continue;
        s.fired[i] = true;
        --s.left;
        Input::Push(st.event);
        if (st.tap) {
            // The release comes on the next frame, so the press reads as held for one frame.
            Step up = st;
            up.tap = false;
            up.byFrame = true;
            // Counted from the frame the press really fired on, not from the scripted time: a tap
            // written f=120 but first seen on frame 130 releases on 131. This same scan reaches
            // the appended step but finds it not yet due.
            up.at = frame + 1;
            up.event.kind = InputEvent::Kind::KeyUp;
            s.steps.push_back(up);
            s.fired.push_back(false);
            // The pending release counts as remaining, so a script ending in a tap is not finished
            // until the key is up.
            ++s.left;
        }
    }
}

} // namespace eng
