// The template loader: any text as a template of the game's own components, built and destroyed.
#include "engine/assets/Template.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::RegisterShippedContent();
    // Built inactive: the loader reads every field, but no game logic starts on made-up data.
    eng::InstantiateOptions inactive;
    inactive.inactive = true;
    eng::Json j = eng::Json::parse(fuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    // A scene's object list and a single template take the same road.
    if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
        for (const auto& o : j["objects"]) eng::Templates::Instantiate(o, "fuzz", inactive);
    } else {
        eng::Templates::Instantiate(j, "fuzz", inactive);
    }
    eng::Scene::Clear();
    eng::Runtime::Reset();
    return 0;
}
