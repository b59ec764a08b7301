#include "engine/assets/Fields.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace {
// Hashed: every component of every instantiated object looks its class up here. Never destroyed:
// it holds only memory, and taking its five hundred entries apart was a good part of every exit.
std::unordered_map<std::string, ComponentRegistry::Entry>& Table() {
    static auto* t = new std::unordered_map<std::string, ComponentRegistry::Entry>();
    return *t;
}
std::vector<std::string>& ProblemList() {
    static std::vector<std::string> p;
    return p;
}
} // namespace

bool ComponentRegistry::Add(Entry e) {
    auto& t = Table();
    auto it = t.find(e.name);
    if (it == t.end()) {
        t.emplace(e.name, std::move(e));
        return true;
    }
    // The same class seen again (its registration is in every library that includes it) is fine.
    if (it->second.type == e.type) return true;
    Refuse(e.name, "is registered twice by two different classes; the first stays");
    return false;
}

void ComponentRegistry::Refuse(const std::string& name, const std::string& why) {
    std::string line = "component class '" + name + "' " + why;
    Log::Error("{}", line);
    ProblemList().push_back(std::move(line));
}

const std::vector<std::string>& ComponentRegistry::Problems() { return ProblemList(); }

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> r;
    for (auto& [k, v] : Table()) r.push_back(k);
    std::sort(r.begin(), r.end());
    return r;
}

namespace fields {
const char* KindName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    default: return "value";
    }
}
} // namespace fields

} // namespace eng
