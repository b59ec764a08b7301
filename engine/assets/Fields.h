#pragma once
// Authored fields. Each component class names itself and the component class it derives from,
// once, and declares only its own fields next to it; the fields of its base come with the base.
// The template loader, the cloner, the asset validator and debug views all read that declaration.
//
//   class Spring : public Pusher {          // Pusher: ENGINE_COMPONENT(Pusher, eng::Behaviour)
//   public:
//       ENGINE_COMPONENT(Spring, Pusher)    // names the class for templates
//       float m_force = 10;
//       eng::Ref<eng::GameObject> m_target;
//       eng::TemplateRef m_effect;
//       int m_coils = 3;
//       static void DeclareFields(eng::FieldSet<Spring>& f) {  // Pusher's fields are already in
//           ENGINE_FIELDS(f, m_force, m_target, m_effect);      // stored under the members' names
//           f.Field("coils", &Spring::m_coils);                 // a stored name of its own
//       }
//   };
//   ENGINE_REGISTER(Spring)                 // in Spring.cpp: registers it, once
//
// A field is named once: ENGINE_FIELDS stores each member under the member's own name, so a
// renamed member or a misspelt one fails to compile. Only a field whose stored name is not its
// member's is written out with Field.
//
// A base no template names (abstract, or built only by code) says ENGINE_COMPONENT_BASE(T, Base)
// instead, so its fields still pass down. A class deriving from a declared class must declare
// itself: without it it would load, clone and save as its base, so adding it to an object does not
// compile and registering it under its own name fails at start-up with a log line.
//
// JSON forms: numbers, bools, strings; vectors [x, y(, z)]; colours "#RRGGBB(AA)" or [r, g, b, a];
// enums as their integer; arrays for std::vector; an object for a record that has DeclareFields;
// a reference to an object or component of the same template as {"ref": "child/path"} ("" is the
// template's root); a template by catalogue key as a plain string (TemplateRef).
#include "engine/assets/FieldList.h"
#include "engine/base/Checked.h"
#include "engine/base/Math.h"
#include "engine/base/Watched.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace eng {

using Json = nlohmann::json;

// A template named by its catalogue key.
struct TemplateRef {
    std::string key;
    bool empty() const { return key.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// What reading a template needs besides the value: where references point, and where to report.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at a path relative to the template root, or nullptr.
    virtual GameObject* Resolve(const std::string& path) = 0;
    // Runs after the whole tree exists (references are resolved then).
    virtual void Defer(std::function<void()> fn) = 0;
    virtual void Report(const std::string& fieldPath, const std::string& problem) = 0;
    // The path of the field being read, for messages ("components[2].m_force").
    std::string fieldPath;
};

template <typename T> class FieldSet;

namespace fields {

template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

template <typename T>
concept HasDeclareFields = requires(FieldSet<T>& f) { T::DeclareFields(f); };

// Every field of T: its declared base's first (all the way down, shared with the base), then its own.
template <typename T> void DeclareAll(FieldSet<T>& set) {
    if constexpr (requires { typename T::EngineBase; }) {
        if constexpr (std::is_same_v<typename T::EngineSelf, T>) set.template Inherit<typename T::EngineBase>();
    }
    if constexpr (HasDeclareFields<T>) T::DeclareFields(set);
}

// T's fields, declared once for the class: every class deriving from T and every value of a
// record type reads this one set. Never destroyed (it holds only memory): the program's exit
// would otherwise take hundreds of them apart.
template <typename T> const FieldSet<T>& Declared() {
    static const FieldSet<T>* set = [] {
        auto* s = new FieldSet<T>();
        DeclareAll(*s);
        return s;
    }();
    return *set;
}

const char* KindName(const Json& v);

template <typename M> bool Read(M& out, const Json& v, FieldContext& ctx);
template <typename M> Json Write(const M& v);

// Finds the component of type C on the referenced object.
template <typename C> void ReadRef(Ref<C>& out, const Json& v, FieldContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (v.is_object() && v.contains("live") && v["live"].is_array() && v["live"].size() == 2) {
        // A reference outside a cloned tree: the live object itself.
        auto id = ToInteger<std::uint32_t>(v["live"][0]), generation = ToInteger<std::uint32_t>(v["live"][1]);
        Object* o = id && generation ? Object::Lookup(*id, *generation) : nullptr;
        if (auto* c = dynamic_cast<C*>(o)) out = c;
        else out.reset();
        return;
    }
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
        ctx.Report(ctx.fieldPath, std::string("expected {\"ref\": path}, got ") + KindName(v));
        return;
    }
    std::string path = v["ref"].get<std::string>();
    std::string where = ctx.fieldPath;
    Ref<C>* target = &out;
    ctx.Defer([target, path, where, &ctx]() {
        GameObject* go = ctx.Resolve(path);
        if (!go) {
            ctx.Report(where, "dangling reference '" + path + "'");
            return;
        }
        if constexpr (std::is_same_v<C, GameObject>) {
            *target = go;
        } else if constexpr (std::is_same_v<C, Transform>) {
            *target = &go->transform();
        } else {
            C* c = go->GetComponent<C>();
            if (!c) {
                ctx.Report(where, "reference '" + path + "' has no component of the wanted type");
                return;
            }
            *target = c;
        }
    });
}

template <typename M> bool Read(M& out, const Json& v, FieldContext& ctx) {
    try {
        if constexpr (IsWatched<M>::value) {
            // Read into a copy and set it, so that the owner hears of a new value.
            typename M::value_type value = out.get();
            if (!Read(value, v, ctx)) return false;
            out = std::move(value);
            return true;
        } else if constexpr (IsRef<M>::value) {
            ReadRef(out, v, ctx);
            return true;
        } else if constexpr (std::is_same_v<M, TemplateRef>) {
            if (!v.is_string() && !v.is_null()) throw Json::type_error::create(302, "expected a template key", &v);
            out.key = v.is_null() ? std::string() : v.get<std::string>();
            return true;
        } else if constexpr (std::is_same_v<M, bool>) {
            if (v.is_boolean()) out = v.get<bool>();
            else if (v.is_number_integer()) out = v.get<std::int64_t>() != 0;  // authored 0/1 flags
            else throw Json::type_error::create(302, "expected a bool", &v);
            return true;
        } else if constexpr (std::is_enum_v<M>) {
            if (!v.is_number_integer()) throw Json::type_error::create(302, "expected an enum value", &v);
            auto n = ToInteger<std::underlying_type_t<M>>(v);
            if (!n) throw Json::out_of_range::create(406, "enum value out of range", &v);
            out = static_cast<M>(*n);
            return true;
        } else if constexpr (std::is_arithmetic_v<M>) {
            if (!v.is_number()) throw Json::type_error::create(302, "expected a number", &v);
            // A number that does not fit the field (1e20 for an int) keeps the field's value.
            auto n = JsonAs<M>(v);
            if (!n) throw Json::out_of_range::create(406, "number out of range for the field", &v);
            out = *n;
            return true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!v.is_string()) throw Json::type_error::create(302, "expected a string", &v);
            out = v.get<std::string>();
            return true;
        } else if constexpr (IsVector<M>::value) {
            if (!v.is_array()) throw Json::type_error::create(302, "expected an array", &v);
            using E = typename M::value_type;
            out.clear();
            out.resize(v.size());
            const std::size_t base = ctx.fieldPath.size();
            bool ok = true;
            for (std::size_t i = 0; i < v.size(); ++i) {
                ctx.fieldPath.resize(base);
                ctx.fieldPath += '[';
                ctx.fieldPath += std::to_string(i);
                ctx.fieldPath += ']';
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    ok &= Read(b, v[i], ctx);
                    out[i] = b;
                } else {
                    ok &= Read(out[i], v[i], ctx);
                }
            }
            ctx.fieldPath.resize(base);
            return ok;
        } else if constexpr (HasDeclareFields<M>) {
            if (!v.is_object()) throw Json::type_error::create(302, "expected an object", &v);
            return Declared<M>().ReadAll(out, v, ctx, /*componentKeys=*/false);
        } else {
            out = v.get<M>();
            return true;
        }
    } catch (const Json::out_of_range& e) {
        ctx.Report(ctx.fieldPath, std::string("out of range (") + v.dump() + "): " + e.what());
        return false;
    } catch (const Json::exception& e) {
        ctx.Report(ctx.fieldPath, std::string("wrong value kind (") + KindName(v) + "): " + e.what());
        return false;
    }
}

template <typename M> Json Write(const M& v) {
    if constexpr (IsWatched<M>::value) {
        return Write<typename M::value_type>(v.get());
    } else if constexpr (IsRef<M>::value) {
        return nullptr;  // references are written by the cloner, which knows the tree
    } else if constexpr (std::is_same_v<M, TemplateRef>) {
        return v.key;
    } else if constexpr (std::is_enum_v<M>) {
        return static_cast<int>(v);
    } else if constexpr (IsVector<M>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Write<typename M::value_type>(e));
        return a;
    } else if constexpr (HasDeclareFields<M>) {
        return Declared<M>().WriteAll(v);
    } else {
        return Json(v);
    }
}

// A field name's hash: a name is looked up by it and compared only where the hashes agree.
constexpr std::uint32_t NameHash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

} // namespace fields

// One declared field of a class T.
template <typename T> struct FieldInfo {
    std::string name;
    std::function<bool(T&, const Json&, FieldContext&)> read;
    std::function<Json(const T&)> write;
    bool isReference = false;
    // For a single reference field: the object it points at (the cloner re-points it).
    std::function<Object*(const T&)> refTarget;
};

template <typename T> class FieldSet {
public:
    using Owner = T;  // the class whose fields these are (ENGINE_FIELDS names its members)

    // The member may be one of a base class that the base itself does not declare as a field.
    template <typename M, typename C>
        requires std::is_base_of_v<C, T>
    FieldSet& Field(std::string name, M C::*declared) {
        M T::*member = declared;
        FieldInfo<T> fi;
        fi.name = std::move(name);
        fi.read = [member](T& obj, const Json& v, FieldContext& ctx) { return fields::Read(obj.*member, v, ctx); };
        fi.write = [member](const T& obj) { return fields::Write(obj.*member); };
        fi.isReference = fields::IsRef<M>::value;
        if constexpr (fields::IsRef<M>::value)
            fi.refTarget = [member](const T& obj) -> Object* { return (obj.*member).get(); };
        Add(std::move(fi));
        return *this;
    }
    // A field set through functions (a property), e.g. a behaviour's enabled flag.
    template <typename M>
    FieldSet& Property(std::string name, std::function<M(const T&)> get, std::function<void(T&, const M&)> set) {
        FieldInfo<T> fi;
        fi.name = std::move(name);
        fi.read = [set](T& obj, const Json& v, FieldContext& ctx) {
            M m{};
            if (!fields::Read(m, v, ctx)) return false;
            set(obj, m);
            return true;
        };
        fi.write = [get](const T& obj) { return fields::Write(get(obj)); };
        Add(std::move(fi));
        return *this;
    }

    // The fields T declares itself; its base's stay in the base's one set.
    const std::vector<FieldInfo<T>>& ownFields() const { return fields_; }
    // Every field's name: the base's first (all the way down), then T's own.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        AppendNames(out);
        return out;
    }
    // The single reference fields and their targets in obj, in the order of Names().
    std::vector<std::pair<std::string, Object*>> Refs(const T& obj) const {
        std::vector<std::pair<std::string, Object*>> out;
        AppendRefs(obj, out);
        return out;
    }

    // Reads every member of `v` that names a field; unknown names are reported. A component's
    // "type" and "enabled" belong to the loader; in a nested record they are ordinary fields.
    bool ReadAll(T& obj, const Json& v, FieldContext& ctx, bool componentKeys = true) const {
        constexpr std::uint32_t kType = fields::NameHash("type"), kEnabled = fields::NameHash("enabled");
        bool ok = true;
        // The path grows and shrinks in place: no string is made per field.
        const std::size_t base = ctx.fieldPath.size();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            const std::uint32_t hash = fields::NameHash(key);
            if (componentKeys && ((hash == kType && key == "type") || (hash == kEnabled && key == "enabled")))
                continue;  // read by the loader
            ctx.fieldPath.resize(base);
            if (base) ctx.fieldPath += '.';
            ctx.fieldPath += key;
            bool found = false;
            ok &= ReadField(obj, key, hash, it.value(), ctx, found);
            if (!found) {
                ctx.Report(ctx.fieldPath, "unknown field");
                ok = false;
            }
        }
        ctx.fieldPath.resize(base);
        return ok;
    }
    Json WriteAll(const T& obj) const {
        Json j = Json::object();
        WriteInto(obj, j);
        return j;
    }

private:
    template <typename U> friend class FieldSet;
    template <typename U> friend void fields::DeclareAll(FieldSet<U>&);

    // The declared base's one set, seen from T (only DeclareAll links it).
    struct BaseLink {
        bool (*read)(T&, std::string_view, std::uint32_t, const Json&, FieldContext&, bool& found);
        void (*write)(const T&, Json&);
        void (*names)(std::vector<std::string>&);
        void (*refs)(const T&, std::vector<std::pair<std::string, Object*>>&);
    };
    template <typename B> static constexpr BaseLink kBaseLink{
        [](T& obj, std::string_view key, std::uint32_t hash, const Json& v, FieldContext& ctx, bool& found) {
            return fields::Declared<B>().ReadField(static_cast<B&>(obj), key, hash, v, ctx, found);
        },
        [](const T& obj, Json& j) { fields::Declared<B>().WriteInto(static_cast<const B&>(obj), j); },
        [](std::vector<std::string>& out) { fields::Declared<B>().AppendNames(out); },
        [](const T& obj, std::vector<std::pair<std::string, Object*>>& out) {
            fields::Declared<B>().AppendRefs(static_cast<const B&>(obj), out);
        }};
    // A derived class reads its base's fields through the base's own set, declared once for the
    // base, instead of declaring them again (a registration used to copy every inherited field).
    template <typename B> FieldSet& Inherit() {
        base_ = &kBaseLink<B>;
        return *this;
    }
    void Add(FieldInfo<T>&& fi) {
        hashes_.push_back(fields::NameHash(fi.name));
        fields_.push_back(std::move(fi));
    }

    const FieldInfo<T>* FindOwn(std::string_view name, std::uint32_t hash) const {
        for (std::size_t i = 0; i < hashes_.size(); ++i)
            if (hashes_[i] == hash && fields_[i].name == name) return &fields_[i];
        return nullptr;
    }
    // The field of that name, the base's first as in Names(); found says whether there was one.
    bool ReadField(T& obj, std::string_view key, std::uint32_t hash, const Json& v, FieldContext& ctx, bool& found) const {
        if (base_) {
            const bool ok = base_->read(obj, key, hash, v, ctx, found);
            if (found) return ok;
        }
        const FieldInfo<T>* f = FindOwn(key, hash);
        if (!f) return true;
        found = true;
        return f->read(obj, v, ctx);
    }
    void WriteInto(const T& obj, Json& j) const {
        if (base_) base_->write(obj, j);
        for (auto& f : fields_)
            if (!f.isReference) j[f.name] = f.write(obj);
    }
    void AppendNames(std::vector<std::string>& out) const {
        if (base_) base_->names(out);
        for (auto& f : fields_) out.push_back(f.name);
    }
    void AppendRefs(const T& obj, std::vector<std::pair<std::string, Object*>>& out) const {
        if (base_) base_->refs(obj, out);
        for (auto& f : fields_)
            if (f.refTarget) out.emplace_back(f.name, f.refTarget(obj));
    }

    const BaseLink* base_ = nullptr;
    std::vector<FieldInfo<T>> fields_;
    std::vector<std::uint32_t> hashes_;  // of the names, in the same order
};

// The class registry: every component class a template may name.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        // Reads authored fields into a component of this class.
        std::function<bool(Component&, const Json&, FieldContext&)> read;
        std::function<Json(const Component&)> write;
        // Single reference fields and their targets (for cloning).
        std::function<std::vector<std::pair<std::string, Object*>>(const Component&)> refs;
        // Every field's name, the base's first; made when asked (the checks and tools ask, a
        // start does not).
        std::vector<std::string> (*fieldNames)() = nullptr;
    };

    // Called by ENGINE_COMPONENT. Refuses (false, with a log line and a problem kept for the
    // start-up check) a class that does not declare itself or is registered under another name.
    template <typename T> static bool Register(const char* name) {
        static_assert(requires { T::EngineTypeName(); }, "declare the class with ENGINE_COMPONENT(T, Base)");
        if (!std::is_same_v<typename T::EngineSelf, T>) {
            Refuse(name, std::string("does not declare itself (ENGINE_COMPONENT(") + name +
                             ", ...) is missing) and would load, clone and save as '" + T::EngineTypeName() + "'");
            return false;
        }
        if (std::string_view(T::EngineTypeName()) != name) {
            Refuse(name, std::string("names itself '") + T::EngineTypeName() + "'");
            return false;
        }
        Entry e;
        e.name = name;
        e.type = typeid(T);
        e.create = [] { return std::unique_ptr<Component>(new T()); };
        // The fields are declared when a template first names the class: a run meets a few dozen
        // of the five hundred classes, and declaring them all was most of what registering cost.
        e.fieldNames = [] { return fields::Declared<T>().Names(); };
        e.read = [](Component& c, const Json& v, FieldContext& ctx) {
            return fields::Declared<T>().ReadAll(static_cast<T&>(c), v, ctx);
        };
        e.write = [](const Component& c) { return fields::Declared<T>().WriteAll(static_cast<const T&>(c)); };
        e.refs = [](const Component& c) { return fields::Declared<T>().Refs(static_cast<const T&>(c)); };
        return Add(std::move(e));
    }

    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();
    // What went wrong registering the classes, one line each; empty when every class is sound.
    static const std::vector<std::string>& Problems();

private:
    static bool Add(Entry e);
    static void Refuse(const std::string& name, const std::string& why);
};

} // namespace eng

// In a component class's body: names the class and the component class it derives from. Its
// registration for templates is compiled once, where ENGINE_REGISTER(T) stands (the class's .cpp):
// registering in every file that includes the header made each of them instantiate the field
// readers of every class it saw, and the build three times slower. A class without that line does
// not link (every file that includes its header asks for T::EngineRegister).
#define ENGINE_COMPONENT(T, BASE)                                                                    \
    ENGINE_COMPONENT_BASE(T, BASE)                                                                   \
    static constexpr const char* EngineTypeName() { return #T; }                                     \
    const char* TypeName() const override { return #T; }                                             \
    static bool EngineRegister();                                                                    \
    static inline const bool engine_registered_ = EngineRegister();

// In the class's .cpp, at namespace scope (T may be qualified): the one registration of T.
#define ENGINE_REGISTER(T)                                                                           \
    bool T::EngineRegister() { return ::eng::ComponentRegistry::Register<T>(T::EngineTypeName()); }

// In the body of a base class no template names: its fields pass to the classes deriving from it.
#define ENGINE_COMPONENT_BASE(T, BASE)                                                               \
    using EngineSelf = T;                                                                            \
    using EngineBase = BASE;                                                                         \
    void EngineCheckDeclaration() const {                                                            \
        static_assert(std::is_same_v<T, std::remove_cvref_t<decltype(*this)>>,                       \
                      "the declaration must name its own class");                                    \
        static_assert(std::is_base_of_v<BASE, T> && std::is_base_of_v<::eng::Component, T>,          \
                      "the declaration must name a component class this class derives from");        \
    }
