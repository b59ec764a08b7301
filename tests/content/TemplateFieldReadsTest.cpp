// What the fields of every shipped template read stays what it was when the dump in
// tests/content/data/template-field-reads.json was taken: a change to how a class declares its
// fields (a renamed member, a field dropped, a name spelled another way) cannot change a level.
//
// Each component of each template (and each instance's overrides) is read on its own into a fresh
// component and written back; the dump keeps, per component, a hash of what was authored and a
// hash of what was read back (the authored keys only, so a changed default elsewhere in a class is
// no concern) with the problems reported. A component whose authored text changed since the dump
// is not compared. Every class's field names are kept too: none may go missing.
//
// To take the dump again (before a change that must keep what templates read):
//   TEMPLATE_FIELD_READS_WRITE="$PWD/tests/content/data/template-field-reads.json"
//   build/tests/test_content --gtest_filter='TemplateFieldReads.*'   (with that variable set)
#include "core/GameBoot.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Fields.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace eng;

namespace {

const char* kFieldReadsDump = GAME_SOURCE_DIR "/tests/content/data/template-field-reads.json";

std::string FieldReadsHash(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// References resolve to nothing (each is reported, which is the same before and after).
class FieldReadsContext final : public FieldContext {
public:
    GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
    void Report(const std::string& where, const std::string& problem) override {
        problems.push_back(where + ": " + problem);
    }
    std::vector<std::function<void()>> deferred;
    std::vector<std::string> problems;
};

struct ComponentRead {
    std::string pointer;  // where the component stands in the template
    std::string authored;
    Json read;
};

// Reads one authored component (or an instance's override of `type`) into a fresh component.
Json ReadComponentAlone(GameObject& holder, const std::string& type, const Json& authored) {
    Json out = Json::object();
    const auto* entry = ComponentRegistry::Find(type);
    if (!entry) {
        out["problems"] = Json::array({"unknown component type '" + type + "'"});
        return out;
    }
    GameObject* go = GameObject::Create(type, &holder.transform());
    Component* comp = go->Attach(entry->create());
    FieldReadsContext ctx;
    entry->read(*comp, authored, ctx);
    for (auto& fn : ctx.deferred) fn();
    Json written = entry->write(*comp);
    Json read = Json::object();
    for (auto it = authored.begin(); it != authored.end(); ++it)
        if (it.key() != "type" && it.key() != "enabled" && written.contains(it.key())) read[it.key()] = written[it.key()];
    out["read"] = std::move(read);
    out["problems"] = ctx.problems;
    return out;
}

void CollectReads(GameObject& holder, const Json& obj, const std::string& pointer, std::vector<ComponentRead>& out) {
    if (!obj.is_object()) return;
    if (auto it = obj.find("components"); it != obj.end() && it->is_array())
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            out.push_back({pointer + "/components/" + std::to_string(i), c.dump(),
                           ReadComponentAlone(holder, c["type"].get<std::string>(), c)});
        }
    if (auto it = obj.find("overrides"); it != obj.end() && it->is_object())
        for (auto o = it->begin(); o != it->end(); ++o)
            out.push_back({pointer + "/overrides/" + o.key(), o.value().dump(), ReadComponentAlone(holder, o.key(), o.value())});
    if (auto it = obj.find("children"); it != obj.end() && it->is_array())
        for (std::size_t i = 0; i < it->size(); ++i) CollectReads(holder, (*it)[i], pointer + "/children/" + std::to_string(i), out);
}

// Every shipped template's component reads, by catalogue key.
std::map<std::string, std::vector<ComponentRead>> ShippedReads() {
    std::map<std::string, std::vector<ComponentRead>> reads;
    GameObject* holder = GameObject::Create("__field_reads");
    holder->SetActive(false);  // nothing built under it wakes
    for (const auto& key : Catalogue::Keys()) {
        const CatalogueEntry* e = Catalogue::Find(key);
        if (e->provider != "file" || key.rfind("config-", 0) == 0) continue;
        auto tpl = Catalogue::LoadNow(key);
        if (!tpl) continue;  // the catalogue test names it
        auto& list = reads[key];
        if (key.rfind("scene-", 0) == 0 && tpl->contains("objects") && (*tpl)["objects"].is_array()) {
            for (std::size_t i = 0; i < (*tpl)["objects"].size(); ++i)
                CollectReads(*holder, (*tpl)["objects"][i], "/objects/" + std::to_string(i), list);
        } else {
            CollectReads(*holder, *tpl, "", list);
        }
    }
    DestroyImmediate(holder);
    return reads;
}

Json ClassFieldNames() {
    Json classes = Json::object();
    for (const auto& name : ComponentRegistry::Names()) classes[name] = ComponentRegistry::Find(name)->fieldNames();
    return classes;
}

class TemplateFieldReads : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Catalogue::Clear();
        game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
    }
    void TearDown() override {
        Runtime::Reset();
        Catalogue::Clear();
    }
};

TEST_F(TemplateFieldReads, EveryShippedTemplateReadsAsInTheDump) {
    auto reads = ShippedReads();
    if (const char* out = std::getenv("TEMPLATE_FIELD_READS_WRITE")) {
        Json dump = Json::object();
        for (auto& [key, list] : reads)
            for (auto& r : list) dump["templates"][key][r.pointer] = FieldReadsHash(r.authored) + " " + FieldReadsHash(r.read.dump());
        dump["classes"] = ClassFieldNames();
        std::ofstream(out) << dump.dump(1) << "\n";
        GTEST_SKIP() << "dump written to " << out;
    }
    std::ifstream in(kFieldReadsDump);
    ASSERT_TRUE(in) << "cannot read " << kFieldReadsDump;
    Json dump = Json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object() && dump.contains("templates") && dump.contains("classes")) << kFieldReadsDump;
    int compared = 0;
    for (auto& [key, list] : reads) {
        auto t = dump["templates"].find(key);
        if (t == dump["templates"].end()) continue;  // a template newer than the dump
        for (auto& r : list) {
            auto d = t->find(r.pointer);
            if (d == t->end() || !d->is_string()) continue;
            const std::string was = d->get<std::string>();
            if (was.substr(0, 16) != FieldReadsHash(r.authored)) continue;  // authored anew since
            ++compared;
            EXPECT_EQ(was.substr(17), FieldReadsHash(r.read.dump()))
                << key << r.pointer << " reads otherwise than when the dump was taken: authored " << r.authored
                << ", read now " << r.read.dump();
        }
    }
    EXPECT_GT(compared, 0) << "no component of the dump is still authored as it was";
    const Json now = ClassFieldNames();
    for (auto it = dump["classes"].begin(); it != dump["classes"].end(); ++it) {
        if (!now.contains(it.key())) continue;  // a class gone or renamed is another change's business
        std::set<std::string> have;
        for (auto& n : now[it.key()]) have.insert(n.get<std::string>());
        for (auto& n : it.value())
            EXPECT_TRUE(have.count(n.get<std::string>())) << it.key() << " no longer declares its field " << n;
    }
}

} // namespace
