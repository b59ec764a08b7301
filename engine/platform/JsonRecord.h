#pragma once
// Plain records (ReadJsonRecord from text, ReadJsonValue from parsed JSON) filled from JSON by field name. Members missing from the text keep their defaults,
// unknown members are ignored; a text that does not parse or holds a value of the wrong kind leaves
// the record untouched, logs what and where, and reports false.
//
//   struct Row { int level_start = 0; int level_end = 0; int time = 0; };
//   ENGINE_JSON_RECORD(Row, level_start, level_end, time)
//   Row r; eng::ReadJsonRecord(text, r, "cool-down table");
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>
#include <string_view>

#define ENGINE_JSON_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

namespace eng {

template <typename T> bool ReadJsonValue(const nlohmann::json& j, T& out, std::string_view what) {
    try {
        T tmp = out;
        from_json(j, tmp);
        out = std::move(tmp);
        return true;
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("{}: JSON does not fit the record: {}", what, e.what());
        return false;
    }
}

template <typename T> bool ReadJsonRecord(std::string_view text, T& out, std::string_view what) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("{}: not valid JSON", what);
        return false;
    }
    return ReadJsonValue(j, out, what);
}

} // namespace eng
