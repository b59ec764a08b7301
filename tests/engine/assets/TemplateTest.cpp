/*
 * Builds game objects from JSON templates, looks templates up by key in a catalogue, and drives
 * the asynchronous loader frame by frame. Tests write small files into a temporary folder and
 * register them, or hand parsed JSON straight to the template code, then check the resulting scene
 * and the log. A probe component with fields of many kinds shows what was read, and a shared event
 * list shows in which order objects woke. The catalogue and that list are global, so the fixture
 * clears them around the tests.
 */
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

using namespace eng;

namespace {
// Mover objects append to this as they wake; SetUp empties it, so a test sees its own events
// alone.
std::vector<std::string> g_events;

// Probe component whose fields cover numbers, a flag, text, vectors, a colour, a list, object and
// component references, and a template key. The defaults matter: finding m_count at 0 tells a test
// that the field was not written.
class Mover : public Behaviour {
public:
    ENGINE_COMPONENT(Mover, Behaviour)
    float m_speed = 1;
    int m_count = 0;
    bool m_loop = false;
    std::string m_label;
    Vec3 m_offset;
    Color m_color;
    std::vector<int> m_steps;
    Ref<GameObject> m_target;
    Ref<Transform> m_point;
    TemplateRef m_effect;
    // The names listed here are the JSON keys. A key that is not among them is reported as an
    // unknown field, which the m_sped case below relies on.
    static void DeclareFields(FieldSet<Mover>& f) {
        ENGINE_FIELDS(f, m_speed, m_count, m_loop, m_label, m_offset, m_color, m_steps, m_target, m_point, m_effect);
    }
    // Records the target's name and not just the event, so the expected strings would differ if
    // references were still empty at this point.
    void Awake() override {
        // References are already resolved when Awake runs.
        g_events.push_back(name() + ".Awake target=" + (m_target ? m_target->name() : std::string("none")));
    }
    void OnEnable() override { g_events.push_back(name() + ".OnEnable"); }
};
ENGINE_REGISTER(Mover)

class TemplateTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        Catalogue::Clear();
        // The process id in the name keeps test processes that run side by side from overwriting
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("tpl-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    // The folder goes after the base fixture has torn down, and the catalogue is cleared so that
    // no key pointing into the removed folder reaches the next test.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
        Catalogue::Clear();
    }
    // Parent folders are made first because ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read on the
    // next line.
    void Write(const std::string& rel, const std::string& text) {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::filesystem::path dir_;
};

// Shared leaf template. Its speed and label let a test tell an overridden field from one that came
// through: under an override m_speed turns from 2.5 to 9 while m_label stays "coin".
const char* kCoin = R"({"name": "Coin", "tag": "Coin",
  "components": [{"type": "Mover", "m_speed": 2.5, "m_label": "coin"}]})";
} // namespace

// One template covers the whole path: authored fields, references by path to objects further down,
// and a nested template that is fetched through the catalogue and then changed by the place that
// uses it.
TEST_F(TemplateTest, InstantiatesFieldsReferencesAndNestedTemplatesBeforeAwake) {
    Write("obj/coin.json", kCoin);
    // With an empty prefix the key is the path below the folder without its extension, so
    // obj/coin.json answers to obj/coin.
    Catalogue::AddFolder(dir_.string(), "");
    Json tpl = Json::parse(R"({
      "name": "Level", "transform": {"position": [1, 2, 0]},
      "components": [{"type": "Mover", "m_speed": 3, "m_count": 4, "m_loop": 1, "m_offset": [1, 2],
                      "m_color": "#FF000080", "m_steps": [1, 2, 3], "m_target": {"ref": "Items/Coin1"},
                      "m_point": {"ref": "Items"}, "m_effect": "obj/coin"}],
      "children": [{"name": "Items", "transform": {"position": [0, 1]},
                    "children": [{"template": "obj/coin", "name": "Coin1", "transform": {"position": [5, 0]},
                                  "overrides": {"Mover": {"m_speed": 9}}}]}]})");
    GameObject* root = Templates::Instantiate(tpl, "level-test");
    ASSERT_NE(root, nullptr);
    auto* m = root->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->m_speed, 3);
    EXPECT_EQ(m->m_count, 4);
    EXPECT_TRUE(m->m_loop);
    // The authored [1, 2] has no third number; z comes out as 0.
    EXPECT_EQ(m->m_offset, Vec3(1, 2, 0));
    // The last hex pair is alpha: 0x80 is 128, so a is 128 / 255, about 0.502.
    EXPECT_NEAR(m->m_color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m->m_steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->m_effect.key, "obj/coin");
    ASSERT_TRUE(m->m_target);
    EXPECT_EQ(m->m_target->name(), "Coin1");
    // Compared by address: the reference must be the transform of that very object.
    EXPECT_EQ(m->m_point.get(), &root->transform().Find("Items")->gameObject().transform());
    GameObject* coin = Scene::Find("Coin1");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->tag(), "Coin");
    // The override wins over the template's 2.5, while the label below was not overridden and
    // comes from the nested template.
    EXPECT_FLOAT_EQ(coin->GetComponent<Mover>()->m_speed, 9);
    EXPECT_EQ(coin->GetComponent<Mover>()->m_label, "coin");
    // Authored positions are local and add up along the parents: x is 1 + 0 + 5 = 6 and y is 2 + 1
    // + 0 = 3.
    EXPECT_NEAR(coin->transform().position().x, 6, 1e-5);
    EXPECT_NEAR(coin->transform().position().y, 3, 1e-5);
    // Awake ran for every component before Instantiate returned, with references in place.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Level.Awake target=Coin1", "Level.OnEnable", "Coin1.Awake target=none",
                                                  "Coin1.OnEnable"}));
}

TEST_F(TemplateTest, BadPartsAreLoggedWithKeyAndPathAndTheRestLoads) {
    // The numeric cases probe the limits of the field's own type: 1e300 fits a double but not a
    // float, and -2147483649 is one below the smallest 32-bit int.
    struct Case {
        const char* component;
        const char* expect;
    } cases[] = {
        {R"({"type": "NoSuchThing"})", "components[0]: unknown component type 'NoSuchThing'"},
        {R"({"type": "Mover", "m_sped": 1})", "components[0](Mover).m_sped: unknown field"},
        {R"({"type": "Mover", "m_speed": "fast"})", "components[0](Mover).m_speed: wrong value kind"},
        {R"({"type": "Mover", "m_steps": [1, "x"]})", "components[0](Mover).m_steps[1]: wrong value kind"},
        {R"({"type": "Mover", "m_target": {"ref": "Nowhere"}})", "dangling reference 'Nowhere'"},
        // Numbers that do not fit their field: casting them would be undefined.
        {R"({"type": "Mover", "m_count": 1e20})", "components[0](Mover).m_count: out of range (1e+20)"},
        {R"({"type": "Mover", "m_count": -2147483649})", "components[0](Mover).m_count: out of range"},
        {R"({"type": "Mover", "m_steps": [1, 1e20]})", "components[0](Mover).m_steps[1]: out of range"},
        {R"({"type": "Mover", "m_speed": 1e300})", "components[0](Mover).m_speed: out of range"},
    };
    for (const auto& c : cases) {
        // The cases share one log; without this the count of 1 below would include lines from
        // earlier cases.
        log.Clear();
        // The bad component goes first, so its path is components[0] and the good Mover is read
        // after the failure.
        std::string text = std::string(R"({"name": "Root", "components": [)") + c.component +
                           R"(, {"type": "Mover", "m_count": 7}], "children": [{"name": "Kid"}]})";
        GameObject* root = Templates::Instantiate(Json::parse(text), "obj-bad");
        ASSERT_NE(root, nullptr) << c.component;
        EXPECT_EQ(log.Count("template 'obj-bad'"), 1u) << c.component;
        EXPECT_TRUE(log.Contains(c.expect)) << c.component << " logged: " << (log.lines().empty() ? "" : log.lines()[0]);
        // The good component and the child still load.
        bool sawGood = false;
        // A bad Mover may stand on the root as well, so the good one is looked for by its count of
        // 7 and not by its position.
        for (auto* m : root->GetComponents<Mover>()) sawGood |= m->m_count == 7;
        EXPECT_TRUE(sawGood) << c.component;
        EXPECT_NE(root->transform().Find("Kid"), nullptr);
        // Removed at once, so the next case does not start with this Root still in the scene.
        DestroyImmediate(root);
    }
}

// A refused number costs its own field and nothing more: the component stays, and m_speed beside
// it is still applied.
TEST_F(TemplateTest, ANumberOutOfRangeLeavesTheFieldAsItWas) {
    GameObject* root = Templates::Instantiate(
        Json::parse(R"({"name": "Root", "components": [{"type": "Mover", "m_count": 1e20, "m_speed": 2.5,
                        "m_target": {"live": [1e20, -1]}}]})"),
        "obj-range");
    ASSERT_NE(root, nullptr);
    Mover* m = root->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_count, 0);
    EXPECT_FLOAT_EQ(m->m_speed, 2.5f);
    // The reference was given as two numbers, one too large and one negative, and stays empty.
    EXPECT_FALSE(m->m_target);
    DestroyImmediate(root);
}

// A catalogue entry of the wrong shape is left out with a log line; the others load.
// Every walk of a tree recurses: 20,000 nested children crashed the loader (2,000 under the
// sanitizers). Deeper content is refused with a message and what lies above it loads.
TEST_F(TemplateTest, ChildrenNestedTooDeepAreRefused) {
    // Each opening leaves an object and its children array unclosed, and the second loop closes
    // both as many times, so the leaf sits under 20,000 parents.
    std::string text;
    const int depth = 20000;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    // The text is parsed in full before Instantiate is called, so the depth limit seen here is the
    // template loader's and not the parser's.
    GameObject* root = Templates::Instantiate(Json::parse(text), "level-deep");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("objects nest deeper than"));
    int levels = 0;
    // Walks down the first children in a loop, without recursion, and counts the levels that were
    // built below the root.
    for (Transform* t = &root->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
    // The bounds leave the exact limit free to change, while keeping it under the 2,000 levels
    // named above.
    EXPECT_LT(levels, 1000);
    EXPECT_GT(levels, 8);  // shipped content nests 7 deep
    DestroyImmediate(root);
}

// Content names files: a location that climbs out of its folder, is absolute, or goes out by a
// link is refused with a log line.
TEST_F(TemplateTest, CatalogueLocationsOutsideTheContentAreRefused) {
    // Both files hold the same template, so a refusal can only come from where a file lies and not
    // from what it holds.
    Write("inside/real.json", kCoin);
    Write("outside.json", kCoin);
    // This link points back at the parent folder. The location up/outside.json therefore reads
    // like a path below the content and leaves it only once the link is followed.
    std::filesystem::create_directory_symlink(dir_, dir_ / "inside" / "up");
    Write("inside/cat.json", R"({"entries": {
        "obj-climb": "../outside.json",
        "obj-absolute": {"location": "/etc/passwd"},
        "obj-link": "up/outside.json",
        "obj-good": "real.json",
        "level-remote": {"location": "https://example.invalid/b.bundle", "provider": "bundle"}}})");
    // Loading succeeds as a whole, although three of the five entries are refused.
    ASSERT_TRUE(Catalogue::LoadFile((dir_ / "inside" / "cat.json").string()));
    for (const char* key : {"obj-climb", "obj-absolute", "obj-link"}) {
        EXPECT_FALSE(Catalogue::Contains(key)) << key;
        // A refused key acts like an unknown one: instantiating it gives null.
        EXPECT_EQ(Templates::Instantiate(key), nullptr) << key;
    }
    // The climbing and the absolute location share this message; the link gets the one below.
    EXPECT_EQ(log.Count("is not a path inside the content; refused"), 2u);
    EXPECT_TRUE(log.Contains("leads out of the content folder"));
    ASSERT_TRUE(Catalogue::Contains("obj-good"));
    GameObject* coin = Templates::Instantiate("obj-good");
    ASSERT_NE(coin, nullptr);
    DestroyImmediate(coin);
    EXPECT_TRUE(Catalogue::Contains("level-remote"));  // a bundle's address is not a path here
}

// A folder's files are keyed by their paths below it, a linked file by the link's own name; a link
// that leads out of the folder is left out with a log line.
TEST_F(TemplateTest, CatalogueFolderKeysFilesByTheirPathsAndRefusesLinksOut) {
    Write("content/obj/coin.json", kCoin);
    Write("content/obj/sub/gem.json", kCoin);
    Write("content/notes.txt", "not a template");
    Write("outside.json", kCoin);
    // alias stays inside the content and is accepted, while escape leads to a file beside it and
    // is refused.
    std::filesystem::create_symlink(dir_ / "content" / "obj" / "coin.json", dir_ / "content" / "obj" / "alias.json");
    std::filesystem::create_symlink(dir_ / "outside.json", dir_ / "content" / "obj" / "escape.json");
    // Neither a folder named like a template nor a link to a folder is walked as a file, nor is
    // the linked folder walked (it would key its files a second time).
    std::filesystem::create_directories(dir_ / "content" / "obj" / "folder.json");
    std::filesystem::create_directory_symlink(dir_ / "content" / "obj" / "sub", dir_ / "content" / "again");
    std::filesystem::create_directory_symlink(dir_ / "content" / "obj" / "sub", dir_ / "content" / "linked.json");
    // The three are coin, gem and the alias. The prefix is put before the path below the folder,
    // and the trailing slash given here must not show up in the keys.
    EXPECT_EQ(Catalogue::AddFolder((dir_ / "content").string() + "/", "p-"), 3);
    EXPECT_EQ(Catalogue::Keys(), (std::vector<std::string>{"p-obj/alias", "p-obj/coin", "p-obj/sub/gem"}));
    EXPECT_EQ(log.Count("leads out of the content folder"), 1u);
    ASSERT_TRUE(Catalogue::Contains("p-obj/alias"));
    // The location is the link's own path and not that of coin.json behind it.
    EXPECT_EQ(Catalogue::Find("p-obj/alias")->location, (dir_ / "content" / "obj" / "alias.json").string());
    GameObject* coin = Templates::Instantiate("p-obj/alias");
    ASSERT_NE(coin, nullptr);
    DestroyImmediate(coin);
}

// A location of the wrong kind drops its entry, while a provider of the wrong kind is replaced by
// the default and the entry stays.
TEST_F(TemplateTest, CatalogueEntriesOfTheWrongKindAreLeftOut) {
    Write("cat.json", R"({"entries": {
        "level-number": {"location": 5, "provider": "bundle"},
        "level-provider": {"location": "b.bundle", "provider": 7},
        "level-good": {"location": "good.bundle", "provider": "bundle"}}})");
    ASSERT_TRUE(Catalogue::LoadFile((dir_ / "cat.json").string()));
    EXPECT_FALSE(Catalogue::Contains("level-number"));
    EXPECT_TRUE(log.Contains("entry 'level-number': the location is 5, not a text"));
    ASSERT_TRUE(Catalogue::Contains("level-provider"));
    EXPECT_EQ(Catalogue::Find("level-provider")->provider, "file");  // the default, said in the log
    EXPECT_TRUE(log.Contains("'provider' holds 7"));
    ASSERT_TRUE(Catalogue::Contains("level-good"));
    EXPECT_EQ(Catalogue::Find("level-good")->location, "good.bundle");
}

TEST_F(TemplateTest, ValidateListsProblemsWithoutWakingAnything) {
    Json tpl = Json::parse(R"({"name": "V", "components": [{"type": "Mover", "m_x": 1}, {"type": "Ghost"}],
                               "children": [{"template": "missing-key"}]})");
    auto problems = Templates::Validate(tpl, "obj-v");
    // One each for the unknown field m_x, the unknown type Ghost and the child's missing template.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(Scene::Find("V"), nullptr);
    // A frame runs first, so that anything left pending would have taken effect before the count.
    Frames(1);
    EXPECT_EQ(Scene::ObjectCount(), 0u);
}

// Both requests return unfinished handles and the work is done in a later frame, which leaves the
// caller time to attach a callback.
TEST_F(TemplateTest, AsyncLoadCompletesOnALaterFrameAndMissingKeyFails) {
    Write("obj/coin.json", kCoin);
    Catalogue::AddFolder(dir_.string(), "");
    LoadHandle h = AssetLoader::InstantiateAsync("obj/coin");
    LoadHandle bad = AssetLoader::LoadAsync("no/such/key");
    EXPECT_FALSE(h.IsDone());
    EXPECT_FALSE(bad.IsDone());
    EXPECT_EQ(Scene::Find("Coin"), nullptr);
    int completions = 0;
    // Counts its calls, so a handle that completed twice would be noticed as well as one that
    // never did.
    h.OnCompleted([&](LoadHandle) { ++completions; });
    Frames(1);
    ASSERT_TRUE(h.IsDone());
    EXPECT_TRUE(h.Succeeded());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(h.instance(), nullptr);
    EXPECT_EQ(h.instance()->name(), "Coin");
    EXPECT_TRUE(bad.IsDone());
    EXPECT_FALSE(bad.Succeeded());
    EXPECT_TRUE(log.Contains("no/such/key"));
    // The Ref turns empty when its object is destroyed, so it can still be asked after the
    // release; a raw pointer could not.
    Ref<GameObject> inst(h.instance());
    AssetLoader::Release(h);
    Frames(1);
    EXPECT_FALSE(inst);
}

// The file exists and its key is known, so the failure comes from parsing and its reason is kept
// in the handle.
TEST_F(TemplateTest, BrokenJsonFailsTheHandle) {
    Write("obj/broken.json", "{ not json");
    Catalogue::AddFolder(dir_.string(), "");
    LoadHandle h = AssetLoader::InstantiateAsync("obj/broken");
    Frames(2);
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_NE(h.error().find("not valid JSON"), std::string::npos);
}

TEST_F(TemplateTest, SceneLoadWaitsForActivationAndKeepsPersistentObjects) {
    Write("scenes/main.json", R"({"objects": [{"name": "Content", "components": [{"type": "Mover"}]}]})");
    Catalogue::AddFolder(dir_.string(), "");
    GameObject* keep = GameObject::Create("Services");
    DontDestroyOnLoad(keep);
    // Unlike Services, this object is not marked to survive, so the pair shows that a scene load
    // clears the old objects but spares the marked one.
    Ref<GameObject> old(GameObject::Create("OldContent"));
    // Passing false withholds activation: after five frames the handle still stands at 0.9 and the
    // new content is not in the scene.
    LoadHandle h = AssetLoader::LoadSceneAsync("scenes/main", false);
    Frames(5);
    EXPECT_FALSE(h.IsDone());
    EXPECT_FLOAT_EQ(h.progress(), 0.9f);
    EXPECT_EQ(Scene::Find("Content"), nullptr);
    h.setAllowSceneActivation(true);
    Frames(2);
    EXPECT_TRUE(h.Succeeded());
    EXPECT_NE(Scene::Find("Content"), nullptr);
    EXPECT_NE(Scene::Find("Services"), nullptr);
    EXPECT_FALSE(old);
}

// A clone stands on its own: a reference to an object inside the original tree is turned to the
// matching object in the copy.
TEST_F(TemplateTest, CloneCopiesFieldsAndRepointsInnerReferences) {
    Json tpl = Json::parse(R"({"name": "Orig", "components": [{"type": "Mover", "m_speed": 4, "m_target": {"ref": "Child"}}],
                               "children": [{"name": "Child"}]})");
    GameObject* orig = Templates::Instantiate(tpl, "obj-orig");
    GameObject* copy = Templates::Clone(orig);
    ASSERT_NE(copy, nullptr);
    auto* m = copy->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(m->m_speed, 4);
    ASSERT_TRUE(m->m_target);
    // Compared by address, because both Child objects have the same name and a reference left on
    // the original would pass a check by name.
    EXPECT_EQ(m->m_target.get(), &copy->transform().Find("Child")->gameObject());
}
