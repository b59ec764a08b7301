#include "engine/assets/Fields.h"

#include "engine/base/Log.h"

#include <map>

namespace eng {
namespace {
std::map<std::string, ComponentRegistry::Entry>& Table() {
    static std::map<std::string, ComponentRegistry::Entry> t;
    return t;
}
} // namespace

void ComponentRegistry::Add(Entry e) {
    auto& t = Table();
    if (t.count(e.name)) Log::Warning("component class '{}' registered twice; the first stays", e.name);
    else t.emplace(e.name, std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> r;
    for (auto& [k, v] : Table()) r.push_back(k);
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
