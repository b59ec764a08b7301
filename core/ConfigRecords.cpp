/*
 * Fetches the authored tables as JSON and answers lookups in them. Load takes the catalogue entry
 * when there is one and otherwise the text of a file in the configuration directory; either source
 * feeds Read, which fills a record through the fields its type declares. The store can also go in
 * two steps: LoadStoreText yields text from the same two sources and StoreConfig::Parse turns it
 * into a record. Lookups return pointers into the record's own vectors, so a pointer is valid only
 * while the record lives and its list is unchanged.
 */
#include "core/ConfigRecords.h"

#include "engine/assets/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#ifndef GAME_ASSETS_DIR
// A relative path, so a build that does not define the macro finds its files from the process's
// working directory.
#define GAME_ASSETS_DIR "assets"
#endif

namespace game {

const PictureName* GameConfigObject::GetPlayerAvatar(const std::string& skinName, PlayMode playMode, bool updateByPlaymode) const {
    // For skinName "7" in RedBlue mode this gives "avatar-rb" with updateByPlaymode set and
    // "avatar-7" without it.
    std::string wanted = "avatar-" + ((updateByPlaymode && playMode == PlayMode::RedBlue) ? std::string("rb") : skinName);
    for (const auto& p : m_playerAvatars)
        if (p == wanted) return &p;
    return nullptr;
}

const eng::TemplateRef* GameConfigObject::GetBackground(Season season) const {
    for (const auto& b : m_backgrounds)
        if (b.season == season) return &b.background;
    return nullptr;
}

const UniqueSkin* UniqueSkinConfig::GetUniqueSkin(const std::string& skinID) const {
    for (const auto& s : configs)
        if (s.skinID == skinID) return &s;
    return nullptr;
}

bool UniqueSkinConfig::SkinContainSkill(const std::string& skinID, BoosterType skill) const {
    const UniqueSkin* s = GetUniqueSkin(skinID);
    // The null test comes first, so an unknown skin answers false instead of being dereferenced.
    return s && std::find(s->skill.begin(), s->skill.end(), skill) != s->skill.end();
}

const ButtonStyle* CutsceneButtonStyleConfig::GetStyle(int index) const {
    // Must precede the range check, whose fallback calls front(), which is undefined on an empty
    // vector.
    if (styles.empty()) return nullptr;
    // With three styles, 0 to 2 pass, while -1 and 3 both give style 0.
    if (index < 0 || index >= static_cast<int>(styles.size())) {
        eng::Log::Warning("cutscene button style {} does not exist; using style 0", index);
        return &styles.front();
    }
    return &styles[static_cast<std::size_t>(index)];
}

const CarePetConfig* PetActivities::GetPetConfig(CareState state) const {
    for (const auto& c : carePet)
        if (c.careState == state) return &c;
    return nullptr;
}

const CoinSkinConfig* StoreConfig::GetCoinSkin(const std::string& skin) const {
    for (const auto& c : coin_skins)
        if (c.skin == skin) return &c;
    return nullptr;
}

const RescueSkinConfig* StoreConfig::GetRescueSkin(const std::string& skin) const {
    for (const auto& c : rescue_skins)
        if (c.skin == skin) return &c;
    return nullptr;
}

StoreConfig StoreConfig::Parse(const std::string& text) {
    StoreConfig cfg;
    // With exceptions switched off, malformed text comes back as a discarded value; the next test
    // catches that and also valid JSON of another kind, such as an array.
    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Error("store configuration is not a JSON object; using an empty store");
        return cfg;
    }
    records::Read(cfg, j, "store configuration");
    return cfg;
}

namespace records {

namespace {
// Records hold no references, so nothing is deferred past the read.
class LogContext : public eng::FieldContext {
public:
    explicit LogContext(std::string what) : what_(std::move(what)) {}
    eng::GameObject* Resolve(const std::string&) override { return nullptr; }
    // Runs the work at once, because nothing here would call it later.
    void Defer(std::function<void()> fn) override { fn(); }
    void Report(const std::string& path, const std::string& problem) override {
        eng::Log::Error("{}: field '{}': {}", what_, path, problem);
    }

private:
    std::string what_;
};
} // namespace

// Returns false with out untouched when the JSON is not an object; otherwise the result is that of
// ReadAll.
template <typename T> bool Read(T& out, const eng::Json& json, const std::string& what) {
    if (!json.is_object()) {
        eng::Log::Error("{}: expected a JSON object", what);
        return false;
    }
    LogContext ctx(what);
    eng::FieldSet<T> set;
    T::DeclareFields(set);
    return set.ReadAll(out, json, ctx);
}

namespace {
// A function-local static is built on first use, so the setting works even when another static
// initialiser asks for it. The reference lets SetConfigDir replace the same string.
std::string& ConfigDirSetting() {
    static std::string dir = std::string(GAME_ASSETS_DIR) + "/config";
    return dir;
}
} // namespace

std::string ConfigDir() { return ConfigDirSetting(); }
void SetConfigDir(std::string dir) { ConfigDirSetting() = std::move(dir); }

std::string ReadConfigText(const std::string& fileName) {
    std::string path = ConfigDir() + "/" + fileName;
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Log::Error("configuration file '{}' cannot be opened", path);
        return "";
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string LoadStoreText() {
    if (eng::Catalogue::Contains("config-store")) {
        if (auto j = eng::Catalogue::LoadNow("config-store")) return eng::JsonText(*j);
        eng::Log::Error("store configuration 'config-store' failed to load; reading store.json");
    }
    return ReadConfigText("store.json");
}

template <typename T> T Load(const std::string& key, const std::string& fileName) {
    T out;
    if (!key.empty() && eng::Catalogue::Contains(key)) {
        if (auto j = eng::Catalogue::LoadNow(key)) {
            // An entry that loads is final: even if Read reports problems, the file is not tried.
            Read(out, *j, key);
            return out;
        }
        eng::Log::Error("configuration '{}' failed to load from the catalogue; trying {}", key, fileName);
    }
    std::string text = ReadConfigText(fileName);
    // Reached after an unopenable file, already logged, and also for a file with no content.
    if (text.empty()) return out;
    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        eng::Log::Error("configuration file '{}' is not valid JSON; using an empty record", fileName);
        return out;
    }
    Read(out, j, fileName);
    eng::Log::Info("configuration '{}' loaded from {}", key, fileName);
    return out;
}

// The template bodies live in this source file, so other sources can link Read and Load only for
// the types instantiated here. A new record type loaded from elsewhere needs its own line below.
#define GAME_RECORD(T)                                                   \
    template bool Read<T>(T&, const eng::Json&, const std::string&);    \
    template T Load<T>(const std::string&, const std::string&);
GAME_RECORD(GameConfigObject)
GAME_RECORD(UniqueSkinConfig)
GAME_RECORD(CutsceneButtonStyleConfig)
GAME_RECORD(DecorConfig)
GAME_RECORD(StoreConfig)
GAME_RECORD(WorldLevelConfig)
GAME_RECORD(LevelConfig)
#undef GAME_RECORD

} // namespace records

} // namespace game
