/*
 * Turns template JSON into live object trees, and live trees back into JSON so they can be cloned.
 * One run shares a Build: BuildObject walks the JSON and recurses into children, while
 * BuildInstance enters another template with a context of its own. References wait in the Build's
 * list until the whole tree stands; once they are resolved, the tree is moved out from under its
 * inactive holder and may wake. Cloning writes the original in the same JSON form and builds from
 * that, and validation is a real build that is thrown away.
 */
#include "engine/assets/Template.h"

#include "engine/assets/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace eng {
namespace {

// Counts templates entered, not objects. The outermost is built at depth 0 and instances are
// accepted at depths 0 to 15, so a template that contains itself is stopped when the depth reaches
// 16 instead of recursing without end.
constexpr int kMaxNesting = 16;
// Objects below objects: every walk of a tree (activation, destruction, search) recurses this deep.
constexpr int kMaxTreeDepth = 128;

struct Build;

// Resolution and reporting for one template instance (nested instances get their own).
class TemplateContext final : public FieldContext {
public:
    TemplateContext(Build& b, std::string key) : build_(b), key_(std::move(key)) {}
    GameObject* Resolve(const std::string& path) override;
    void Defer(std::function<void()> fn) override;
    void Report(const std::string& fieldPath, const std::string& problem) override;
    void ReportObject(const std::string& problem) { Report("", problem); }

    // Set by the first object BuildObject creates in this context. Resolve starts its paths here,
    // so a reference inside a nested template cannot pick up an object of the same path in the
    // outer one.
    GameObject* root = nullptr;
    std::string objectPath;  // the object being read, for messages

private:
    Build& build_;
    std::string key_;
};

// The state of one run, shared by the outermost template and every instance nested in it. It is a
// local of Run, so nothing may keep a context or a deferred function after Run returns.
struct Build {
    // Held by pointer because deferred functions and callers up the stack keep references to a
    // context while more are added; contexts stored directly in the vector would move when it
    // grows.
    std::vector<std::unique_ptr<TemplateContext>> contexts;
    std::vector<std::function<void()>> deferred;
    // Independent of quiet: a line goes to this list if there is one, and to the log unless quiet
    // is set. Validation collects without logging, the other runs log without collecting.
    std::vector<std::string>* problems = nullptr;
    bool quiet = false;
    // Carries on across nested instances, unlike the depth argument, so the limit holds for the
    // finished tree. An object with 127 ancestors is still built, but 127 + 1 reaches
    // kMaxTreeDepth and its children are left out: 128 levels at most.
    int treeDepth = 0;  // ancestors of the object being built

    TemplateContext& NewContext(const std::string& key) {
        contexts.push_back(std::make_unique<TemplateContext>(*this, key));
        return *contexts.back();
    }
};

// Called from deferred functions, when the tree is complete. Both "" and "." mean the template's
// root; a null result makes the reader report a dangling reference.
GameObject* TemplateContext::Resolve(const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void TemplateContext::Defer(std::function<void()> fn) { build_.deferred.push_back(std::move(fn)); }

// Joins the parts that are present. Key "orc", object "Orc/Arm" and field
// "components[2](Spring).m_force" give: template 'orc': Orc/Arm:components[2](Spring).m_force:
// followed by the problem. With neither object nor field, the problem follows the key directly.
void TemplateContext::Report(const std::string& fieldPath, const std::string& problem) {
    std::string where = objectPath;
    if (!fieldPath.empty()) where += (where.empty() ? "" : ":") + fieldPath;
    std::string line = "template '" + key_ + "': " + (where.empty() ? "" : where + ": ") + problem;
    if (build_.problems) build_.problems->push_back(line);
    if (!build_.quiet) Log::Warning("{}", line);
}

// A key against a name: by length, then the bytes (a comparison with a C string measures it first).
inline bool TemplateKeyIs(const std::string& k, std::string_view name) { return std::string_view(k) == name; }

// The members of a template object, found in one walk over its keys: looking each up by name
// compared strings for every member of every object.
struct ObjectKeys {
    // These point into the JSON object given to the constructor, which must outlive this one. Null
    // means the key is absent; a key present with a JSON null has a non-null pointer and is then
    // judged by its kind.
    const Json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *transform = nullptr,
               *components = nullptr, *children = nullptr, *templ = nullptr, *overrides = nullptr;
    // Lets BuildObject skip a second walk over the keys when there is nothing unknown to report.
    bool other = false;  // a key that is none of these

    explicit ObjectKeys(const Json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (auto m = Member(it.key())) this->*m = &it.value();
            else other = true;
        }
    }
    static bool Known(const std::string& k) { return Member(k) != nullptr; }
    // Known by length first, so that a key is compared with one name or two.
    static const Json* ObjectKeys::*Member(const std::string& k) {
        // Returns a pointer to the member that holds the key's value, or null for an unknown key.
        // A new key needs its case under its exact length: "children" and "template" share 8,
        // "transform" and "overrides" share 9. A key filed under the wrong length would be
        // reported as unknown.
        switch (k.size()) {
        case 3: return TemplateKeyIs(k, "tag") ? &ObjectKeys::tag : nullptr;
        case 4: return TemplateKeyIs(k, "name") ? &ObjectKeys::name : nullptr;
        case 5: return TemplateKeyIs(k, "layer") ? &ObjectKeys::layer : nullptr;
        case 6: return TemplateKeyIs(k, "active") ? &ObjectKeys::active : nullptr;
        case 8: return TemplateKeyIs(k, "children") ? &ObjectKeys::children : TemplateKeyIs(k, "template") ? &ObjectKeys::templ : nullptr;
        case 9: return TemplateKeyIs(k, "transform") ? &ObjectKeys::transform : TemplateKeyIs(k, "overrides") ? &ObjectKeys::overrides : nullptr;
        case 10: return TemplateKeyIs(k, "components") ? &ObjectKeys::components : nullptr;
        default: return nullptr;
        }
    }
};

// Only the members present are set, each through a local, so a value that fails to read leaves the
// transform as it was. An instance that gives just a position therefore keeps the scale and
// rotation of its template.
void ApplyTransform(TemplateContext& ctx, Transform& t, const Json& j) {
    if (!j.is_object()) {
        ctx.Report("transform", "expected an object");
        return;
    }
    ctx.fieldPath = "transform";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        ctx.fieldPath.assign("transform.").append(k);
        if (TemplateKeyIs(k, "position")) {
            Vec3 p;
            if (fields::Read(p, it.value(), ctx)) t.setLocalPosition(p);
        } else if (TemplateKeyIs(k, "rotation")) {
            float r = 0;
            if (fields::Read(r, it.value(), ctx)) t.setLocalRotation(r);
        } else if (TemplateKeyIs(k, "scale")) {
            Vec3 s{1, 1, 1};
            // A single number scales x and y alike and leaves z at 1: 2 becomes {2, 2, 1}.
            if (it.value().is_number()) {
                float f = it.value().get<float>();
                s = {f, f, 1};
                t.setLocalScale(s);
            } else if (fields::Read(s, it.value(), ctx)) {
                // A two-element scale says nothing of z, so z is put to 1 whatever the vector
                // reader left there.
                if (it.value().is_array() && it.value().size() == 2) s.z = 1;
                t.setLocalScale(s);
            }
        } else {
            ctx.Report(ctx.fieldPath, "unknown field");
        }
    }
    ctx.fieldPath.clear();
}

// Serves plain objects and instances alike. A missing key changes nothing, which lets an
// instance's settings lie over those its template already applied.
void ApplyObjectFields(TemplateContext& ctx, GameObject& go, const ObjectKeys& k, bool applyActive) {
    if (const Json* v = k.tag) {
        if (v->is_string()) go.setTag(v->get<std::string>());
        else ctx.Report("tag", "expected a string");
    }
    if (const Json* v = k.layer) {
        if (v->is_number_integer()) go.setLayer(ToInteger<int>(*v).value_or(-1));  // out of range: reported there
        else if (v->is_string()) {
            int l = Layers::NameToLayer(v->get<std::string>());
            if (l < 0) ctx.Report("layer", "unknown layer '" + v->get<std::string>() + "'");
            else go.setLayer(l);
        } else ctx.Report("layer", "expected a layer name or number");
    }
    if (k.transform) ApplyTransform(ctx, go.transform(), *k.transform);
    if (applyActive)
        if (const Json* v = k.active) {
            if (v->is_boolean()) go.SetActive(v->get<bool>());
            else ctx.Report("active", "expected a bool");
        }
}

void ReadComponent(TemplateContext& ctx, GameObject& go, const Json& c, std::size_t index) {
    std::string slot = "components[";
    slot += std::to_string(index);
    slot += ']';
    // On a value that is not an object, find gives end() and does not throw, so the kind can be
    // tested afterwards.
    const auto typeIt = c.find("type");
    if (!c.is_object() || typeIt == c.end() || !typeIt->is_string()) {
        ctx.Report(slot, "expected an object with a \"type\"");
        return;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    if (TemplateKeyIs(type, "Transform")) {
        ctx.Report(slot, "the transform is set by \"transform\", not as a component");
        return;
    }
    const auto* entry = ComponentRegistry::Find(type);
    if (!entry) {
        ctx.Report(slot, "unknown component type '" + type + "'");
        return;
    }
    // The object takes ownership here and comp is only borrowed. A field that then fails to read
    // is reported, but the component stays attached, which is why the result of read is not
    // checked.
    Component* comp = go.Attach(entry->create());
    // ReadAll appends to this prefix, so a bad field is reported as
    // "components[0](Spring).m_force".
    ctx.fieldPath.assign(slot).append(1, '(').append(type).append(1, ')');
    entry->read(*comp, c, ctx);
    // ReadAll passes over this key for a component, so it is handled here, once the authored
    // fields are in. Only a Behaviour has the switch.
    if (auto it = c.find("enabled"); it != c.end()) {
        auto* b = dynamic_cast<Behaviour*>(comp);
        if (!it->is_boolean()) ctx.Report(ctx.fieldPath + ".enabled", "expected a bool");
        else if (!b) ctx.Report(ctx.fieldPath + ".enabled", "this component cannot be disabled");
        else b->setEnabled(it->get<bool>());
    }
    ctx.fieldPath.clear();
}

// Declared ahead because BuildObject and BuildInstance call each other.
GameObject* BuildObject(Build& b, TemplateContext& ctx, const Json& j, Transform* parent, int depth,
                        const std::string& path);

// An instance of another template: built in its own context, then the instance's own settings.
GameObject* BuildInstance(Build& b, TemplateContext& outer, const ObjectKeys& k, Transform* parent, int depth,
                          const std::string& path) {
    if (!k.templ->is_string()) {
        outer.Report("template", "expected a catalogue key");
        return nullptr;
    }
    std::string key = k.templ->get<std::string>();
    if (depth >= kMaxNesting) {
        outer.Report("template", "templates nest too deep (a cycle?) at '" + key + "'");
        return nullptr;
    }
    // The local keeps the loaded JSON in reach for the whole nested build, during which ObjectKeys
    // points into it.
    auto tpl = Catalogue::LoadNow(key);
    if (!tpl) {
        outer.Report("template", "missing template '" + key + "'");
        return nullptr;
    }
    TemplateContext& inner = b.NewContext(key);
    // The empty path makes the inner template's messages start at its own root, and depth grows
    // only here, on entering another template.
    GameObject* go = BuildObject(b, inner, *tpl, parent, depth + 1, "");
    if (!go) return nullptr;
    // Renaming the root breaks none of the inner template's references, since a path starts below
    // the root and does not contain its name.
    if (k.name && k.name->is_string()) go->setName(k.name->get<std::string>());
    outer.objectPath = path.empty() ? go->name() : path;
    // Applied after the template's own build so that the instance's values win.
    ApplyObjectFields(outer, *go, k, true);
    if (const Json* it = k.overrides) {
        if (!it->is_object()) outer.Report("overrides", "expected an object of component types");
        else
            for (auto o = it->begin(); o != it->end(); ++o) {
                // An override is keyed by component type and goes to the first component that
                // answers with that name; a second one of the same type is not touched.
                const auto* entry = ComponentRegistry::Find(o.key());
                Component* target = nullptr;
                if (entry)
                    for (auto& cu : go->components())
                        if (o.key() == cu->TypeName()) {
                            target = cu.get();
                            break;
                        }
                if (!target) {
                    outer.Report("overrides." + o.key(), "the instance has no component '" + o.key() + "'");
                    continue;
                }
                // Read through the outer context, so a path in an override is not resolved from
                // the inner template's root. A {"ref"} given here is deferred after the inner
                // template's own for that field, so when it resolves it is the one that stays.
                outer.fieldPath = "overrides." + o.key();
                entry->read(*target, o.value(), outer);
                outer.fieldPath.clear();
            }
    }
    if (k.components) outer.Report("components", "an instance of a template takes only name, tag, layer, active, transform and overrides");
    if (k.children) outer.Report("children", "an instance of a template takes only name, tag, layer, active, transform and overrides");
    return go;
}

// Creates the object, then applies its settings, components and children in that order. A
// component is therefore read before the children it may refer to exist, which is why references
// are deferred. Returns null if the JSON is not an object or an instance could not be built.
GameObject* BuildObject(Build& b, TemplateContext& ctx, const Json& j, Transform* parent, int depth,
                        const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.Report("", "expected an object");
        return nullptr;
    }
    const ObjectKeys k(j);
    if (k.templ) return BuildInstance(b, ctx, k, parent, depth, parentPath);
    std::string name = "GameObject";
    if (const Json* v = k.name) {
        if (v->is_string()) name = v->get<std::string>();
        else ctx.Report("name", "expected a string");
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    GameObject* go = GameObject::Create(std::move(name), parent);
    // Children share this context and find the root already set, so only the first object of a
    // template takes the place.
    if (!ctx.root) ctx.root = go;
    ctx.objectPath = path;
    ApplyObjectFields(ctx, *go, k, go != ctx.root);  // the root's flag is applied by the caller
    if (k.other || k.overrides)  // an object that is no instance takes no overrides
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "overrides" || !ObjectKeys::Known(key)) ctx.Report(key, "unknown field");
        }
    if (const Json* it = k.components) {
        if (!it->is_array()) ctx.Report("components", "expected an array");
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                ctx.objectPath = path;
                ReadComponent(ctx, *go, (*it)[i], i);
            }
    }
    if (const Json* it = k.children) {
        if (!it->is_array()) ctx.Report("children", "expected an array");
        else if (!it->empty() && b.treeDepth + 1 >= kMaxTreeDepth)
            ctx.Report("children", "objects nest deeper than " + std::to_string(kMaxTreeDepth) + "; the children are left out");
        else {
            // Raised for the children only and lowered again after them, so that siblings of this
            // object are measured from the same depth.
            ++b.treeDepth;
            for (const auto& child : *it) {
                // A child that cannot be built has been reported and is simply missing; its
                // siblings are still built. The depth is passed on unchanged because children
                // belong to the same template.
                BuildObject(b, ctx, child, &go->transform(), depth, path);
                // The child left its own path in the shared context, so this object's is put back.
                ctx.objectPath = path;
            }
            --b.treeDepth;
        }
    }
    return go;
}

// The one path behind instantiating, cloning and validating. Null means the root itself could not
// be built; lesser problems still give a tree, with the faulty parts left at their defaults or
// missing.
GameObject* Run(const Json& tpl, const std::string& key, const InstantiateOptions& opt,
                std::vector<std::string>* problems, bool quiet) {
    Build b;
    b.problems = problems;
    b.quiet = quiet;
    TemplateContext& ctx = b.NewContext(key);
    // The new root starts inactive so no hook runs before every field and reference is in place.
    GameObject* holder = nullptr;
    Transform* parent = opt.parent;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    // A holder is needed only where the new root would wake at once: under an active parent or at
    // the top of the scene. Under an inactive parent the tree sleeps anyway.
    if (parentActive) {
        holder = GameObject::Create("__instantiating", parent);
        holder->SetActive(false);
        parent = &holder->transform();
    }
    GameObject* root = BuildObject(b, ctx, tpl, parent, 0, "");
    if (!root) {
        if (holder) DestroyImmediate(holder);
        return nullptr;
    }
    // Any object of the tree may be the target, including ones built after the field was read, so
    // this has to follow the whole build. It also has to precede the move out of the holder, or
    // hooks would run with unset references.
    for (std::size_t i = 0; i < b.deferred.size(); ++i) b.deferred[i]();
    bool active = true;
    if (tpl.is_object())
        if (auto it = tpl.find("active"); it != tpl.end() && it->is_boolean()) active = it->get<bool>();
    // When the root is itself an instance, BuildInstance has already applied its flag, so the
    // object's own state is taken.
    if (tpl.is_object() && tpl.contains("template")) active = root->activeSelf();
    // Under an inactive holder this only records the flag; it takes effect when the root changes
    // parent below.
    root->SetActive(opt.inactive ? false : active);
    // Placement before any hook runs: the holder sits at the parent's origin, so the local placement
    // under it is the one the root keeps under the parent.
    if (opt.position) root->transform().setPosition(*opt.position);
    if (opt.rotation) root->transform().setRotation(*opt.rotation);
    if (holder) {
        root->transform().SetParent(opt.parent, false);  // wakes the tree when the parent is active
        // Only after the root has left it, since destroying the holder earlier would take the new
        // tree along.
        DestroyImmediate(holder);
    }
    return root;
}

// Writes the form BuildObject reads, so the two must change together. cloneRoot stays the same
// through the recursion and decides which references count as inside the copied tree.
Json SerializeObject(GameObject* go, GameObject* cloneRoot) {
    Json j = Json::object();
    j["name"] = go->name();
    j["tag"] = go->tag();
    j["layer"] = go->layer();
    j["active"] = go->activeSelf();
    Transform& t = go->transform();
    j["transform"] = {{"position", t.localPosition()}, {"rotation", t.localRotation()}, {"scale", t.localScale()}};
    Json comps = Json::array();
    for (auto& cu : go->components()) {
        Component* c = cu.get();
        // The transform is written under its own key, and ReadComponent refuses it as a component.
        if (c == &t || c->destroyed()) continue;
        const char* type = c->TypeName();
        // The null test comes first because Find takes a std::string, which must not be made from
        // a null pointer.
        const auto* entry = type && *type ? ComponentRegistry::Find(type) : nullptr;
        if (!entry) {
            Log::Debug("clone of '{}' leaves out an unregistered component", go->name());
            continue;
        }
        if (entry->type != typeid(*c))
            // A class that never declared itself answers with its base's name: say so, then clone it as that.
            Log::Error("clone of '{}': a component answers as '{}' but is another class (its ENGINE_COMPONENT is missing); "
                       "cloned as '{}'", go->name(), type, type);
        Json cj = entry->write(*c);
        cj["type"] = type;
        if (auto* b = dynamic_cast<Behaviour*>(c)) cj["enabled"] = b->enabled();
        // WriteAll leaves single reference fields out, so they are added here, where the tree is
        // known.
        for (auto& [field, target] : entry->refs(*c)) {
            if (!target) {
                // An explicit null makes ReadRef clear the field, even if the class's constructor
                // had set it.
                cj[field] = nullptr;
                continue;
            }
            // A reference to a component is written as the path of its object; on reading, the
            // field's own type picks the component again.
            GameObject* tg = dynamic_cast<GameObject*>(target);
            if (!tg)
                if (auto* tc = dynamic_cast<Component*>(target)) tg = &tc->gameObject();
            if (tg && tg->transform().IsChildOf(&cloneRoot->transform())) {
                // Path from the clone root.
                std::string p;
                // Walks upwards, putting each name in front, and stops before the clone root: a
                // Hand under an Arm under the root gives "Arm/Hand". An empty path stands for the
                // root.
                for (Transform* x = &tg->transform(); x != &cloneRoot->transform(); x = x->parent())
                    p = p.empty() ? x->gameObject().name() : x->gameObject().name() + "/" + p;
                cj[field] = {{"ref", p}};
            } else {
                // A target outside the tree is shared with the original, not copied. The braces
                // give an object whose "live" is an array of two numbers, the form ReadRef looks
                // up at once without deferring.
                cj[field] = {{"live", {target->instanceId(), target->generation()}}};
            }
        }
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json kids = Json::array();
    // Children already marked for destruction are left out, so a clone does not bring them back.
    for (auto* ch : t.children())
        if (!ch->gameObject().destroyMarked()) kids.push_back(SerializeObject(&ch->gameObject(), cloneRoot));
    j["children"] = std::move(kids);
    return j;
}

} // namespace

GameObject* Templates::Instantiate(const Json& tpl, const std::string& key, const InstantiateOptions& opt) {
    return Run(tpl, key, opt, nullptr, false);
}

GameObject* Templates::Instantiate(const std::string& key, const InstantiateOptions& opt) {
    auto tpl = Catalogue::LoadNow(key);
    if (!tpl) return nullptr;
    return Run(*tpl, key, opt, nullptr, false);
}

Json Templates::Serialize(GameObject* go) { return go ? SerializeObject(go, go) : Json(); }

// The copy goes through JSON, so it carries what the components declare as fields; other members
// start as the constructor leaves them. The original's active flag is copied too, unless the
// options ask for an inactive clone.
GameObject* Templates::Clone(GameObject* original, const InstantiateOptions& opt) {
    if (!original) return nullptr;
    Json j = Serialize(original);
    return Run(j, "clone of " + original->name(), opt, nullptr, false);
}

std::vector<std::string> Templates::Validate(const Json& tpl, const std::string& key) {
    std::vector<std::string> problems;
    // Built under an inactive holder, so no component wakes, then thrown away at once.
    GameObject* holder = GameObject::Create("__validate");
    holder->SetActive(false);
    InstantiateOptions opt;
    opt.parent = &holder->transform();
    opt.inactive = true;
    // The parent is inactive, so Run adds no holder of its own. The returned root can be ignored
    // because it hangs under this holder and goes with it.
    Run(tpl, key, opt, &problems, true);
    DestroyImmediate(holder);
    return problems;
}

} // namespace eng
