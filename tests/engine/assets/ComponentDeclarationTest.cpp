// A component class declares itself and its base once; its base's fields come with the base, and a
// class that does not declare itself (it would load, clone and save as its base) is refused loudly.
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

using namespace eng;

namespace {

// A base no template names, one that templates name, and one more level on top.
class DeclPusher : public Behaviour {
public:
    ENGINE_COMPONENT_BASE(DeclPusher, Behaviour)
    float m_force = 1;
    int m_unlisted = 0;  // a member no template of the pusher sets
    Ref<GameObject> m_target;
    static void DeclareFields(FieldSet<DeclPusher>& f) {
        ENGINE_FIELDS(f, m_force, m_target);
    }
};

class DeclSpring : public DeclPusher {
public:
    ENGINE_COMPONENT(DeclSpring, DeclPusher)
    int m_coils = 3;
    static void DeclareFields(FieldSet<DeclSpring>& f) { ENGINE_FIELDS(f, m_coils); }
};
ENGINE_REGISTER(DeclSpring)

class DeclSpringBoard : public DeclSpring {
public:
    ENGINE_COMPONENT(DeclSpringBoard, DeclSpring)
    std::string m_label;
    static void DeclareFields(FieldSet<DeclSpringBoard>& f) { ENGINE_FIELDS(f, m_label); }
};
ENGINE_REGISTER(DeclSpringBoard)

// Declares no fields of its own: it still has all of its base's.
class DeclQuietSpring : public DeclSpring {
public:
    ENGINE_COMPONENT(DeclQuietSpring, DeclSpring)
};
ENGINE_REGISTER(DeclQuietSpring)

// Forgot its declaration: it answers to its base's name.
class DeclForgetful : public DeclSpring {
public:
    // undeclared on purpose
    int m_extra = 0;
};

// Two different classes under one name.
namespace one {
class DeclTwin : public Behaviour {
public:
    ENGINE_COMPONENT(DeclTwin, Behaviour)
};
ENGINE_REGISTER(DeclTwin)
} // namespace one
namespace two {
class DeclTwin : public Behaviour {
public:
    ENGINE_COMPONENT(DeclTwin, Behaviour)
};
// Registered by the test itself: before main its refusal would print an error in every listing of
// the tests (the build lists them).
bool DeclTwin::EngineRegister() { return true; }
} // namespace two

// Fields named by their members, one stored under a name of its own between them, a member of a
// base the base leaves undeclared, and a record whose DeclareFields takes any set.
struct DeclLimits {
    float low = 0, high = 1;
    template <typename F> static void DeclareFields(F& f) { ENGINE_FIELDS(f, low, high); }
};

class DeclGauge : public DeclPusher {
public:
    ENGINE_COMPONENT(DeclGauge, DeclPusher)
    int m_ticks = 0;
    std::string m_caption;
    DeclLimits m_limits;
    static void DeclareFields(FieldSet<DeclGauge>& f) {
        ENGINE_FIELDS(f, m_ticks);
        f.Field("caption", &DeclGauge::m_caption);
        ENGINE_FIELDS(f, m_limits, m_unlisted);
    }
};
ENGINE_REGISTER(DeclGauge)

class ComponentDeclarationTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::SetSink(previous_);
        EngineTest::TearDown();
    }
    bool Logged(const std::string& a, const std::string& b) const {
        return std::any_of(errors_.begin(), errors_.end(), [&](const std::string& e) {
            return e.find(a) != std::string::npos && e.find(b) != std::string::npos;
        });
    }
    std::vector<std::string> errors_;
    Log::Sink previous_;
};

} // namespace

TEST_F(ComponentDeclarationTest, InheritedFieldsLoadCloneAndSave) {
    const auto* entry = ComponentRegistry::Find("DeclSpringBoard");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fieldNames(), (std::vector<std::string>{"m_force", "m_target", "m_coils", "m_label"}));
    ASSERT_NE(ComponentRegistry::Find("DeclQuietSpring"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("DeclQuietSpring")->fieldNames(),
              (std::vector<std::string>{"m_force", "m_target", "m_coils"}));
    EXPECT_EQ(ComponentRegistry::Find("DeclPusher"), nullptr) << "a base no template names is not registered";

    Json tpl = Json::parse(R"({"name": "Board", "components": [
        {"type": "DeclSpringBoard", "m_force": 7.5, "m_target": {"ref": "Tip"}, "m_coils": 9, "m_label": "b"},
        {"type": "DeclQuietSpring", "m_force": 2, "m_coils": 4}],
      "children": [{"name": "Tip"}]})");
    std::vector<std::string> problems = Templates::Validate(tpl, "decl-board");
    EXPECT_TRUE(problems.empty()) << problems.front();
    GameObject* orig = Templates::Instantiate(tpl, "decl-board");
    ASSERT_NE(orig, nullptr);
    auto* board = orig->GetComponent<DeclSpringBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->m_force, 7.5f);
    EXPECT_EQ(board->m_coils, 9);
    EXPECT_EQ(board->m_label, "b");
    EXPECT_EQ(board->m_target.get(), &orig->transform().Find("Tip")->gameObject());
    auto* quiet = orig->GetComponent<DeclQuietSpring>();
    ASSERT_NE(quiet, nullptr);
    EXPECT_FLOAT_EQ(quiet->m_force, 2);
    EXPECT_EQ(quiet->m_coils, 4);

    Json saved = Templates::Serialize(orig);
    const Json& c0 = saved["components"][0];
    EXPECT_EQ(c0["type"], "DeclSpringBoard");
    EXPECT_EQ(c0["m_force"], 7.5);
    EXPECT_EQ(c0["m_coils"], 9);
    EXPECT_EQ(c0["m_label"], "b");
    EXPECT_EQ(c0["m_target"], Json::parse(R"({"ref": "Tip"})"));
    EXPECT_EQ(saved["components"][1]["type"], "DeclQuietSpring");
    EXPECT_EQ(saved["components"][1]["m_coils"], 4);

    GameObject* copy = Templates::Clone(orig);
    ASSERT_NE(copy, nullptr);
    auto* cb = copy->GetComponent<DeclSpringBoard>();
    ASSERT_NE(cb, nullptr);
    EXPECT_FLOAT_EQ(cb->m_force, 7.5f);
    EXPECT_EQ(cb->m_coils, 9);
    EXPECT_EQ(cb->m_label, "b");
    EXPECT_EQ(cb->m_target.get(), &copy->transform().Find("Tip")->gameObject()) << "the base's reference is re-pointed";
    ASSERT_NE(copy->GetComponent<DeclQuietSpring>(), nullptr);
    EXPECT_EQ(copy->GetComponent<DeclQuietSpring>()->m_coils, 4);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(ComponentDeclarationTest, RegistrationRefusesAClassThatDoesNotDeclareItselfOrNamesAnother) {
    struct Case {
        const char* what;
        bool (*reg)();
        const char* name;
        const char* logged;  // besides the name
    };
    const Case cases[] = {
        {"a subclass without its declaration", [] { return ComponentRegistry::Register<DeclForgetful>("DeclForgetful"); },
         "DeclForgetful", "DeclSpring"},
        {"a wrong type name", [] { return ComponentRegistry::Register<DeclSpring>("DeclSprung"); }, "DeclSprung",
         "names itself 'DeclSpring'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t before = ComponentRegistry::Problems().size();
        errors_.clear();
        EXPECT_FALSE(c.reg());
        EXPECT_EQ(ComponentRegistry::Find(c.name), nullptr);
        ASSERT_EQ(ComponentRegistry::Problems().size(), before + 1);
        EXPECT_NE(ComponentRegistry::Problems().back().find(c.name), std::string::npos) << ComponentRegistry::Problems().back();
        EXPECT_TRUE(Logged(c.name, c.logged));
    }
    // The class itself stays registered as it was.
    ASSERT_NE(ComponentRegistry::Find("DeclSpring"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("DeclSpring")->type, std::type_index(typeid(DeclSpring)));
}

TEST_F(ComponentDeclarationTest, TwoClassesUnderOneNameAreCaught) {
    // The first (registered before main) stays; the second is refused, said and listed.
    EXPECT_FALSE(ComponentRegistry::Register<two::DeclTwin>(two::DeclTwin::EngineTypeName()));
    EXPECT_TRUE(Logged("DeclTwin", "two different classes"));
    const auto& p = ComponentRegistry::Problems();
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const std::string& l) {
        return l.find("'DeclTwin'") != std::string::npos && l.find("two different classes") != std::string::npos;
    }));
    ASSERT_NE(ComponentRegistry::Find("DeclTwin"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("DeclTwin")->type, std::type_index(typeid(one::DeclTwin)));
}

TEST_F(ComponentDeclarationTest, CloningAnUndeclaredSubclassSaysSo) {
    // Adding it with AddComponent does not compile; attached by hand it answers as its base.
    GameObject* go = GameObject::Create("Stray");
    go->Attach(std::make_unique<DeclForgetful>());
    Json saved = Templates::Serialize(go);
    EXPECT_EQ(saved["components"][0]["type"], "DeclSpring");
    EXPECT_TRUE(Logged("Stray", "ENGINE_COMPONENT is missing"));
}

TEST_F(ComponentDeclarationTest, FieldListsStoreEachMemberUnderItsOwnName) {
    const auto* entry = ComponentRegistry::Find("DeclGauge");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fieldNames(),
              (std::vector<std::string>{"m_force", "m_target", "m_ticks", "caption", "m_limits", "m_unlisted"}));
    Json tpl = Json::parse(R"({"name": "Gauge", "components": [{"type": "DeclGauge", "m_force": 3, "m_ticks": 12,
        "caption": "psi", "m_limits": {"low": -2, "high": 8}, "m_unlisted": 5}]})");
    std::vector<std::string> problems = Templates::Validate(tpl, "decl-gauge");
    EXPECT_TRUE(problems.empty()) << problems.front();
    GameObject* go = Templates::Instantiate(tpl, "decl-gauge");
    ASSERT_NE(go, nullptr);
    auto* gauge = go->GetComponent<DeclGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->m_force, 3);
    EXPECT_EQ(gauge->m_ticks, 12);
    EXPECT_EQ(gauge->m_caption, "psi");
    EXPECT_FLOAT_EQ(gauge->m_limits.low, -2);
    EXPECT_FLOAT_EQ(gauge->m_limits.high, 8);
    EXPECT_EQ(gauge->m_unlisted, 5);
    Json saved = Templates::Serialize(go);
    EXPECT_EQ(saved["components"][0]["caption"], "psi");
    EXPECT_EQ(saved["components"][0]["m_limits"], Json::parse(R"({"low": -2.0, "high": 8.0})"));
    EXPECT_FALSE(saved["components"][0].contains("m_caption"));
    EXPECT_TRUE(errors_.empty());
}

namespace {
struct ReportingContext : FieldContext {
    GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { fn(); }
    void Report(const std::string& path, const std::string& problem) override { reports.push_back(path + ": " + problem); }
    std::vector<std::string> reports;
};
} // namespace

TEST_F(ComponentDeclarationTest, ADerivedSetReadsItsBasesFieldsThroughTheBasesOwnSet) {
    // Each class holds only what it declares; the bases' fields are not declared again for it.
    const auto& board = fields::Declared<DeclSpringBoard>();
    ASSERT_EQ(board.ownFields().size(), 1u);
    EXPECT_EQ(board.ownFields()[0].name, "m_label");
    EXPECT_EQ(fields::Declared<DeclSpring>().ownFields().size(), 1u);
    EXPECT_TRUE(fields::Declared<DeclQuietSpring>().ownFields().empty());

    // A base's field that fails to read is reported as a bad value, not as unknown, and the
    // fields around it still read; a name no class in the chain declares is unknown.
    DeclSpringBoard b;
    ReportingContext ctx;
    EXPECT_FALSE(board.ReadAll(b, Json::parse(R"({"m_force": "hard", "m_coils": 5, "m_label": "x", "m_nope": 1})"), ctx));
    EXPECT_FLOAT_EQ(b.m_force, 1);
    EXPECT_EQ(b.m_coils, 5);
    EXPECT_EQ(b.m_label, "x");
    ASSERT_EQ(ctx.reports.size(), 2u);
    EXPECT_NE(ctx.reports[0].find("m_force: wrong value kind"), std::string::npos) << ctx.reports[0];
    EXPECT_EQ(ctx.reports[1], "m_nope: unknown field");

    // Writing and the references walk the whole chain, the bases' first.
    b.m_force = 4;
    EXPECT_EQ(board.WriteAll(b), Json::parse(R"({"m_force": 4.0, "m_coils": 5, "m_label": "x"})"));
    GameObject* target = GameObject::Create("Target");
    b.m_target = target;
    const auto refs = board.Refs(b);
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].first, "m_target");
    EXPECT_EQ(refs[0].second, target);
}
