#pragma once
// Scripted answers and the call record shared by every stand-in.
//
// Answers come from a JSON object (`--services FILE`, or a test) of key -> answer or list of
// answers. Each ask takes the next answer of its key; the last one keeps answering. Keys are named
// "<service>.<question>", for example
//   {"ads.rewarded.load": ["failed", "loaded"], "ads.rewarded.show": "rewarded",
//    "remote.values": {"SHOW_APP_OPEN": true}, "analytics.available": true, "delayFrames": 1}
// services/standin/services-example.json lists every key with its answers.
// Every callback of a stand-in arrives through MainThread::Post, "delayFrames" frames later
// (at least 1), never inside the call that asked for it.
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace svc {

using Json = nlohmann::json;

class Script {
public:
    static bool LoadFile(const std::string& path);
    static bool LoadText(const std::string& json);  // replaces the whole script
    static void Set(const std::string& key, Json answers);  // a value, or an array of answers in turn
    static Json Next(const std::string& key, const Json& fallback);
    static std::string NextText(const std::string& key, const std::string& fallback);
    static bool NextBool(const std::string& key, bool fallback);
    static bool Has(const std::string& key);
    // Every answer of a key at once (for keys that list things rather than take turns).
    static std::vector<Json> All(const std::string& key);
    static void Reset();
    // Frames between a call and its callback (>= 1).
    static int delayFrames();
};

struct Call {
    std::string service;
    std::string name;
    Json args;
};

class Calls {
public:
    static void Record(const std::string& service, const std::string& name, Json args = Json::object());
    static const std::vector<Call>& All();
    static std::vector<Call> Of(const std::string& service, const std::string& name = "");
    static std::size_t Count(const std::string& service, const std::string& name);
    static void Clear();
};

// Runs `fn` on the main thread `extraFrames` frames after the scripted delay.
void Later(std::function<void()> fn, int extraFrames = 0);

// Held by an object whose callbacks are posted: a callback whose owner is gone by then is dropped.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<int>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    void Later(std::function<void()> fn, int extraFrames = 0) const;
    std::weak_ptr<int> watch() const { return token_; }

private:
    std::shared_ptr<int> token_;
};

// What a call record shows of a secret: whether it was given, never its value.
std::string Masked(const std::string& secret);

} // namespace svc
