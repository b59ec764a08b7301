/*
 * Keeps the scripted answers and the list of recorded calls in one process-wide State, and posts
 * delayed callbacks to the main thread. Loading a script passes each key of the JSON object to
 * Set; Next then hands the answers out in turn, and the typed variants check what Next returned.
 * Both Later functions take their delay from the same script.
 */
#include "services/standin/Script.h"

#include "engine/base/Checked.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/event/MainThread.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace svc {
namespace {
struct State {
    std::map<std::string, std::vector<Json>> answers;
    // How often each key has been asked, which is the index of its next answer until the list runs
    // out.
    std::map<std::string, std::size_t> asked;
    std::vector<Call> calls;
};
// A function-local static is built on first use, so other static initializers can call in here at
// any point.
State& S() {
    static State s;
    return s;
}
} // namespace

bool Script::LoadFile(const std::string& path) {
    std::string err;
    auto text = eng::ReadWholeFile(path, err);
    if (!text) {
        eng::Log::Error("services script '{}' cannot be read ({}); the stand-ins use their defaults", path, err);
        return false;
    }
    return LoadText(*text);
}

bool Script::LoadText(const std::string& text) {
    // The false turns exceptions off: bad text comes back as a discarded value, which the next
    // line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Error("services script is not a JSON object; the stand-ins use their defaults");
        return false;
    }
    Reset();
    for (auto it = j.begin(); it != j.end(); ++it) Set(it.key(), it.value());
    return true;
}

// Replaces the key's earlier answers and starts again at the first. An answer that is itself an
// array must be wrapped in another array, or its elements become separate turns. An empty array
// leaves Next with the fallback, although Has reports the key.
void Script::Set(const std::string& key, Json a) {
    auto& s = S();
    std::vector<Json> list;
    // Only lists of answers take turns; a value that is itself a table (remote values) is one answer.
    if (a.is_array()) for (auto& e : a) list.push_back(e);
    else list.push_back(std::move(a));
    s.answers[key] = std::move(list);
    s.asked[key] = 0;
}

Json Script::Next(const std::string& key, const Json& fallback) {
    auto& s = S();
    auto it = s.answers.find(key);
    if (it == s.answers.end() || it->second.empty()) return fallback;
    std::size_t& n = s.asked[key];
    // With two answers the asks use index 0, then 1, then min(2, 1) = 1 for good. The empty check
    // above keeps size() - 1 from wrapping around.
    const Json& a = it->second[std::min(n, it->second.size() - 1)];
    ++n;
    return a;
}

std::string Script::NextText(const std::string& key, const std::string& fallback) {
    // A missing key yields the fallback as a Json string, which passes the check silently; the
    // warning means a wrongly typed answer, and that answer has still used up its turn.
    Json a = Next(key, fallback);
    if (a.is_string()) return a.get<std::string>();
    eng::Log::Warning("services script: '{}' should be a text; using '{}'", key, fallback);
    return fallback;
}

bool Script::NextBool(const std::string& key, bool fallback) {
    Json a = Next(key, fallback);
    if (a.is_boolean()) return a.get<bool>();
    eng::Log::Warning("services script: '{}' should be true or false; using {}", key, fallback);
    return fallback;
}

std::vector<Json> Script::All(const std::string& key) {
    auto it = S().answers.find(key);
    return it == S().answers.end() ? std::vector<Json>{} : it->second;
}

bool Script::Has(const std::string& key) { return S().answers.count(key) > 0; }

void Script::Reset() {
    S().answers.clear();
    S().asked.clear();
}

int Script::delayFrames() {
    // Reads the first answer directly instead of through Next, so asking for the delay never takes
    // a turn. A scripted 0 becomes 1 and 5000 becomes 3600.
    auto& s = S();
    auto it = s.answers.find("delayFrames");
    if (it == s.answers.end() || it->second.empty() || !it->second.front().is_number_integer()) return 1;
    // A delay beyond a minute of frames is a typing slip, not a wish to wait for ever.
    return std::clamp<std::int64_t>(eng::ToInteger<std::int64_t>(it->second.front()).value_or(1), 1, 3600);
}

void Calls::Record(const std::string& service, const std::string& name, Json args) {
    S().calls.push_back(Call{service, name, std::move(args)});
}
const std::vector<Call>& Calls::All() { return S().calls; }
// An empty name matches every call of the service. The result is a copy, so it survives a later
// Clear.
std::vector<Call> Calls::Of(const std::string& service, const std::string& name) {
    std::vector<Call> r;
    for (auto& c : S().calls)
        if (c.service == service && (name.empty() || c.name == name)) r.push_back(c);
    return r;
}
std::size_t Calls::Count(const std::string& service, const std::string& name) { return Of(service, name).size(); }
void Calls::Clear() { S().calls.clear(); }

void Later(std::function<void()> fn, int extraFrames) {
    // The delay is read when the callback is posted, so later script changes do not move it. A
    // delay of 1 with 2 extra frames waits 3; negative extras count as 0.
    eng::MainThread::Post(std::move(fn), Script::delayFrames() + std::max(0, extraFrames));
}

void Lifetime::Later(std::function<void()> fn, int extraFrames) const {
    // The posted function holds only a weak pointer, so waiting does not prolong the token's life.
    // Once the owner has been destroyed, fn is dropped without being run, and its captured
    // pointers are never used.
    std::weak_ptr<int> alive = token_;
    svc::Later([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    }, extraFrames);
}

std::string Masked(const std::string& secret) { return secret.empty() ? "<empty>" : "<set>"; }

} // namespace svc
