// The bundle reader: scrambled bytes unscrambled and loaded, their templates read; and, for inputs
// that are a JSON object, the same text as a bundle catalogue and as a location's options.
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
void ReadAsCatalogue(const std::string& text) {
    // The process id in the name keeps fuzzers that run side by side from writing over each
    // other's file. The path is built once, and the file is truncated on each call.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("bundle-fuzz-" + std::to_string(::getpid()) + ".json")).string();
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
    // Taken before the load so that only the keys this input added are removed below; keys
    // registered earlier stay for the next input.
    const auto before = eng::Catalogue::Keys();
    eng::Catalogue::LoadFile(path);
    for (const auto& key : eng::Catalogue::Keys()) {
        if (const eng::CatalogueEntry* e = eng::Catalogue::Find(key)) game::EncryptedBundleProvider::ParseLocation(e->location);
        if (std::find(before.begin(), before.end(), key) == before.end()) eng::Catalogue::Remove(key);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::RegisterShippedContent();
    eng::InstantiateOptions inactive;
    inactive.inactive = true;
    // A copy, since the unscrambling works in place and the raw input is needed again further down
    // as text.
    std::vector<std::uint8_t> bytes(data, data + size);
    game::EncryptedBundleUtils::DecryptXOR(bytes);
    // A checksum of 0 is tried first, then the real one of these bytes. The first bundle that
    // loads is used and ends the loop.
    for (std::uint32_t crc : {0u, game::AssetBundle::Crc32(bytes)}) {
        auto bundle = game::AssetBundle::LoadFromMemory(bytes, crc);
        if (!bundle) continue;
        for (const auto& key : bundle->Keys())
            if (const eng::Json* asset = bundle->Asset(key)) eng::Templates::Instantiate(*asset, key, inactive);
        eng::Scene::Clear();
        eng::Runtime::Reset();
        break;
    }
    const std::string text = fuzz::Text(data, size);
    game::EncryptedBundleProvider::ParseLocation(text);
    if (!text.empty() && text.front() == '{') ReadAsCatalogue(text);
    return 0;
}
