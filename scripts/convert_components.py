#!/usr/bin/env python3
# Converts component classes to the one-macro rule of engine/assets/Fields.h:
#
#     python3 scripts/convert_components.py <repo-root>           # rewrite in place, then report
#     python3 scripts/convert_components.py --check <root>       # change nothing, list what would change
#
# What it does, in every .h/.hpp/.cpp under the root (build*/, .git/, third_party/ left out):
#   - `ENGINE_COMPONENT(T)` becomes `ENGINE_COMPONENT(T, DirectBase)`, DirectBase spelled as in
#     T's `class T : public DirectBase` line (the first base that is a component class);
#   - `ENGINE_REGISTER_COMPONENT(...);` lines are removed (the macro in the class registers it);
#   - `f.Inherit<...>()` calls are removed (a declared class gets its base's fields by itself);
#   - a base class of a declared component that declares nothing itself gets
#     `ENGINE_COMPONENT_BASE(B, ItsBase)`: without it fields it has, or that lie above it, are lost;
#   - every class declared with ENGINE_COMPONENT gets its `ENGINE_REGISTER(T)` line, once: right
#     after the class when it is declared in a .cpp, else in the .cpp beside its header (made when
#     there is none), so its registration is compiled in that one file;
#   - fields stored under their members' names are declared once, with ENGINE_FIELDS:
#     `f.Field("m_speed", &T::m_speed).Field("m_time", &T::m_time);` becomes
#     `ENGINE_FIELDS(f, m_speed, m_time);`, in the same order; a field stored under another name
#     (`f.Field("speed", &T::m_speed)`) and a Property stay as they are, between the lists;
# A .cpp left with nothing in it keeps only its header's include, so the class is still built into
# its library and registers there (one a build file names is only reported). A file given the macro gets `#include "engine/assets/Fields.h"` if it lacks it.
# It reports, for fixing by hand: fields a class declares again that a base already declares,
# single-argument macros whose class it could not find, and a field named twice that it cannot
# rewrite (a comment inside its chain, say).
# Safe to run again and on any tree: converted code is left as it is (exit 0 when nothing is left
# to report, 1 when something needs a hand).
import os
import re
import sys

SKIP_DIRS = {".git", "third_party", "external", "extern", "node_modules"}
EXTS = (".h", ".hpp", ".cpp", ".cc")
# Where the macros themselves are defined; never rewritten.
MACRO_HOME = os.path.join("engine", "assets", "Fields.h")
ROOT_COMPONENTS = {"Component", "Behaviour", "MonoBehaviour"}

CLASS_RE = re.compile(
    r"(?P<tmpl>template\s*<[^;{}]*>\s*)?\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?P<name>\w+)\s*(?:final\s*)?"
    r":(?P<bases>[^;{}()]+)\{")
ONE_ARG_RE = re.compile(r"\bENGINE_COMPONENT\(\s*(\w+)\s*\)")
TWO_ARG_RE = re.compile(r"\bENGINE_COMPONENT(?P<base_only>_BASE)?\(\s*(\w+)\s*,\s*([\w:<>, ]+?)\s*\)")
REGISTER_RE = re.compile(r"\bENGINE_REGISTER\(\s*(?:[\w:]*::)?(\w+)\s*\)")
REGISTER_LINE_RE = re.compile(r"^[ \t]*ENGINE_REGISTER_COMPONENT\([^)]*\)[ \t]*;?[ \t]*(//[^\n]*)?\n", re.M)
# `f.Inherit<B>();` as a statement of its own, and `f.Inherit<B>()` at the head of a chain.
INHERIT_STMT_RE = re.compile(r"[ \t]*\b\w+\s*\.\s*Inherit<[^;<>]*(?:<[^;<>]*>)?[^;<>]*>\(\)\s*;[ \t]*\n?")
INHERIT_CHAIN_RE = re.compile(r"\b(\w+)\s*\.\s*Inherit<[^;<>]*(?:<[^;<>]*>)?[^;<>]*>\(\)\s*(?=\.)")
FIELD_RE = re.compile(r"\.\s*Field(?:<[^()\";]*>)?\(\s*\"([^\"]+)\"")
FIELDS_MACRO_RE = re.compile(r"\bENGINE_FIELDS\(\s*\w+\s*,([^()]*)\)")
# A DeclareFields definition, with its set's parameter.
DECLARE_FIELDS_DEF_RE = re.compile(
    r"DeclareFields\s*\(\s*(?:(?:eng::)?FieldSet<\s*[\w:]+\s*>|\w+)\s*&\s*(\w+)\s*\)\s*(?:const\s*)?\{")
# One `.Field("name", &Owner::member)` of a chain.
FIELD_CALL_RE = re.compile(r"\.\s*Field(?:<[^()\";]*>)?\(\s*\"([^\"]+)\"\s*,\s*&\s*[\w:<>]+::(\w+)\s*\)$", re.S)
# A field named twice, wherever it is left: what the conversion must leave none of.
SAME_NAME_RE = re.compile(r"\.\s*Field(?:<[^()\";]*>)?\(\s*\"(\w+)\"\s*,\s*&\s*[\w:<>]+::(\w+)\s*\)")
LINE_WIDTH = 120
DECLARE_FIELDS_RE = re.compile(r"DeclareFields\s*\(\s*(?:eng::)?FieldSet<\s*(\w+)\s*>")


def simple(name):
    name = re.sub(r"<.*>", "", name).strip()
    return name.split("::")[-1]


def split_bases(text):
    out, depth, cur = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur)
            cur = ""
        else:
            cur += ch
    out.append(cur)
    bases = []
    for b in out:
        b = re.sub(r"\b(public|protected|private|virtual)\b", "", b).strip()
        if b:
            bases.append(b)
    return bases


def body_end(text, open_brace):
    depth = 0
    i = open_brace
    while i < len(text):
        c = text[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
        elif c == "/" and text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                return len(text)
        elif c == "/" and text.startswith("/*", i):
            i = text.find("*/", i) + 1
        elif c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        i += 1
    return len(text)


class Klass:
    def __init__(self, path, name, bases, start, open_brace, end, templated, is_struct):
        self.path, self.name, self.bases = path, name, bases
        self.start, self.open_brace, self.end = start, open_brace, end
        self.templated, self.is_struct = templated, is_struct
        self.declared = False      # ENGINE_COMPONENT(T, B) or ENGINE_COMPONENT_BASE(T, B)
        self.one_arg = False       # old ENGINE_COMPONENT(T)
        self.fields = []           # names its own DeclareFields declares


def source_files(root):
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith("build") and not x.startswith("."))
        for f in sorted(files):
            if f.endswith(EXTS):
                p = os.path.join(d, f)
                if os.path.relpath(p, root) != MACRO_HOME:
                    yield p


def scan(texts):
    classes = {}  # simple name -> [Klass]
    for path, text in texts.items():
        for m in CLASS_RE.finditer(text):
            ob = m.end() - 1
            k = Klass(path, m.group("name"), split_bases(m.group("bases")), m.start("name"), ob,
                      body_end(text, ob), bool(m.group("tmpl")), "struct" in text[m.start():m.start("name")])
            body = text[ob:k.end]
            if re.search(r"\bENGINE_COMPONENT(_BASE)?\(\s*%s\s*," % re.escape(k.name), body):
                k.declared = True
            if re.search(r"\bENGINE_COMPONENT\(\s*%s\s*\)" % re.escape(k.name), body):
                k.one_arg = True
            classes.setdefault(k.name, []).append(k)
    # Fields, wherever DeclareFields is defined (in the class or out of line in a .cpp).
    for path, text in texts.items():
        for m in DECLARE_FIELDS_RE.finditer(text):
            brace = text.find("{", m.end())
            semi = text.find(";", m.end())
            if brace < 0 or (0 <= semi < brace):
                continue
            body = text[brace:body_end(text, brace) + 1]
            for k in classes.get(m.group(1), []):
                k.fields += FIELD_RE.findall(body)
                for names in FIELDS_MACRO_RE.findall(body):
                    k.fields += [n.strip() for n in names.split(",") if n.strip()]
    return classes


def find(classes, name):
    c = classes.get(simple(name), [])
    return c[0] if c else None


def is_component(classes, name, seen=()):
    s = simple(name)
    if s in ROOT_COMPONENTS:
        return True
    k = find(classes, name)
    if not k or s in seen:
        return False
    if k.declared or k.one_arg:
        return True
    return any(is_component(classes, b, seen + (s,)) for b in k.bases)


def direct_base(classes, k):
    for b in k.bases:
        if is_component(classes, b):
            return b
    return k.bases[0] if k.bases else None


def ancestors(classes, k):
    out, seen, todo = [], set(), [direct_base(classes, k)]
    while todo:
        b = todo.pop()
        if not b or simple(b) in seen:
            continue
        seen.add(simple(b))
        kb = find(classes, b)
        if kb:
            out.append(kb)
            todo.append(direct_base(classes, kb))
    return out


def insert_base_decl(text, k, base):
    """ENGINE_COMPONENT_BASE at the head of k's body, keeping the access of what follows."""
    after = text[k.open_brace + 1:]
    if re.match(r"\s*\}", after):  # an empty body on one line: `class T : public B {};`
        close = k.open_brace + 1 + after.index("}")
        return (text[:k.open_brace + 1] + "\npublic:\n    ENGINE_COMPONENT_BASE(%s, %s)\n" % (k.name, base)
                + text[close:])
    nl = after.find("\n")
    head, rest = after[:nl + 1], after[nl + 1:]
    indent = "    "
    m = re.match(r"([ \t]*)(public|protected|private)\s*:[ \t]*\n", rest)
    if m and m.group(2) == "public":
        new = head + m.group(0) + "%s%sENGINE_COMPONENT_BASE(%s, %s)\n" % (m.group(1), indent, k.name, base) + rest[m.end():]
    else:
        first = m.group(2) if m else ("public" if k.is_struct else "private")
        new = head + "public:\n%sENGINE_COMPONENT_BASE(%s, %s)\n" % (indent, k.name, base)
        new += rest if m else "%s:\n" % first + rest
    return text[:k.open_brace + 1] + new


def ensure_fields_include(text):
    if re.search(r'#include\s+"engine/assets/Fields.h"', text):
        return text
    inc = '#include "engine/assets/Fields.h"\n'
    quoted = list(re.finditer(r'^#include "([^"]+)"[^\n]*\n', text, re.M))
    for m in quoted:
        if m.group(1) > "engine/assets/Fields.h":
            return text[:m.start()] + inc + text[m.start():]
    if quoted:
        return text[:quoted[-1].end()] + inc + text[quoted[-1].end():]
    m = re.search(r"^#pragma once[^\n]*\n", text, re.M)
    at = m.end() if m else 0
    return text[:at] + inc + text[at:]


def ensure_field_list_include(text):
    """A DeclareFields that takes any set (`template <typename F> ... DeclareFields(F& f)`) may stand
    in a header that sees no FieldSet, and so no ENGINE_FIELDS: it gets the macros' own header."""
    if not re.search(r"DeclareFields\s*\(\s*\w+\s*&", text):
        return text
    if re.search(r'#include\s+"engine/assets/(Fields|FieldList)\.h"', text):
        return text
    inc = '#include "engine/assets/FieldList.h"\n'
    quoted = list(re.finditer(r'^#include "([^"]+)"[^\n]*\n', text, re.M))
    for m in quoted:
        if m.group(1) > "engine/assets/FieldList.h":
            return text[:m.start()] + inc + text[m.start():]
    if quoted:
        return text[:quoted[-1].end()] + inc + text[quoted[-1].end():]
    m = re.search(r"^#pragma once[^\n]*\n", text, re.M)
    at = m.end() if m else 0
    return text[:at] + inc + text[at:]


def cmake_mentions(root, filename):
    for d, dirs, files in os.walk(root):
        dirs[:] = [x for x in dirs if x not in SKIP_DIRS and not x.startswith("build") and not x.startswith(".")]
        for f in files:
            if f == "CMakeLists.txt" or f.endswith(".cmake"):
                if filename in open(os.path.join(d, f), encoding="utf-8", errors="replace").read():
                    return True
    return False


def namespace_of(text, pos):
    """The namespaces around pos, outermost first ("" for an anonymous one)."""
    out = []
    for m in re.finditer(r"\bnamespace\s+([\w:]*)\s*\{", text):
        ob = m.end() - 1
        if m.start() < pos < body_end(text, ob):
            out += m.group(1).split("::") if m.group(1) else [""]
    return out


def classes_in(classes, path):
    return [k for ks in classes.values() for k in ks if k.path == path]


def add_registrations(root, texts, classes, changes, hand):
    """ENGINE_REGISTER(T) for every declared class that has none (texts is changed in place)."""
    registered = set()
    for text in texts.values():
        registered.update(REGISTER_RE.findall(text))
    todo = []
    for ks in classes.values():
        for k in ks:
            body = texts[k.path][k.open_brace:k.end]
            if re.search(r"\bENGINE_COMPONENT\(\s*%s\s*," % re.escape(k.name), body) and k.name not in registered:
                todo.append(k)
    in_cpp = lambda k: k.path.endswith((".cpp", ".cc"))
    # Headers first, in file order (their lines go to the end of a .cpp); then the classes of .cpp
    # files from the last up, so the offsets of those above stay valid.
    todo = sorted((k for k in todo if not in_cpp(k)), key=lambda k: (k.path, k.start)) + \
        sorted((k for k in todo if in_cpp(k)), key=lambda k: (k.path, -k.start))
    created = []
    for k in todo:
        if k.name in registered:
            continue
        if k.templated:
            hand.append("%s: class template %s needs its registration by hand" % (k.path, k.name))
            continue
        text = texts[k.path]
        outer = [o for o in classes_in(classes, k.path) if o.open_brace < k.start < o.end]
        if in_cpp(k):
            # Right after the class (after its outermost enclosing class), in the same scope.
            top = min(outer, key=lambda o: o.start) if outer else k
            names = [o.name for o in sorted(outer, key=lambda o: o.start)] + [k.name]
            semi = text.find(";", top.end)
            at = text.find("\n", semi) + 1 if semi >= 0 else 0
            if at <= 0:
                at = len(text)
            texts[k.path] = text[:at] + "ENGINE_REGISTER(%s)\n" % "::".join(names) + text[at:]
            changes.append("%s: ENGINE_REGISTER(%s) after the class" % (k.path, k.name))
        else:
            ns = namespace_of(text, k.start)
            if "" in ns:
                hand.append("%s: %s is in an anonymous namespace of a header" % (k.path, k.name))
                continue
            names = ns + [o.name for o in sorted(outer, key=lambda o: o.start)] + [k.name]
            cpp = os.path.splitext(k.path)[0] + ".cpp"
            if cpp not in texts:
                texts[cpp] = "#include \"%s\"\n" % os.path.relpath(k.path, root)
                created.append(cpp)
            ctext = texts[cpp]
            close = None
            if len(ns) == 1:
                ms = list(re.finditer(r"^\}\s*//\s*namespace\s+%s\s*$" % re.escape(ns[0]), ctext, re.M))
                # The namespace's last close, with nothing after it but an #endif or two.
                if ms and not re.sub(r"#endif[^\n]*", "", ctext[ms[-1].end():]).strip():
                    close = ms[-1]
            if close:
                before, after, line = ctext[:close.start()], ctext[close.start():], "::".join(names[1:])
            else:
                before, after, line = (ctext if ctext.endswith("\n") else ctext + "\n"), "", "::".join(names)
            if not re.search(r"ENGINE_REGISTER\([^)]*\)\n$", before) and not before.endswith("\n\n"):
                before += "\n"
            texts[cpp] = before + "ENGINE_REGISTER(%s)\n" % line + after
            changes.append("%s: ENGINE_REGISTER(%s)" % (cpp, k.name))
        registered.add(k.name)
    return created


def chain_segments(text, i):
    """The `.Name(...)` calls of a chain starting at text[i], up to its `;`: (segments, end) with
    each segment's text (leading space kept), or None when anything else stands in the chain."""
    segs = []
    while True:
        m = re.compile(r"\s*\.\s*\w+\s*(?:<[^()\";]*>)?\s*\(").match(text, i)
        if not m:
            break
        depth, j = 1, m.end()
        while j < len(text) and depth:
            c = text[j]
            if c in "\"'":
                k = j + 1
                while k < len(text) and text[k] != c:
                    k += 2 if text[k] == "\\" else 1
                j = k
            elif c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
            j += 1
        segs.append(text[i:j])
        i = j
    m = re.compile(r"\s*;").match(text, i)
    if not segs or not m:
        return None
    return segs, m.end()


def format_fields(param, names, indent):
    """`ENGINE_FIELDS(f, a, b, ...);` at `indent`, wrapped at LINE_WIDTH."""
    cur, lines = indent + "ENGINE_FIELDS(%s, " % param, []
    for n, name in enumerate(names):
        piece = name + (");" if n == len(names) - 1 else ",")
        if n and len(cur) + 1 + len(piece) > LINE_WIDTH:
            lines.append(cur)
            cur = indent + "    " + piece
        else:
            cur += (" " if n else "") + piece
    return "\n".join(lines + [cur])


def merge_field_lists(text, param):
    """Lists that follow each other line after line (at one indent) become one."""
    one = re.compile(r"^(?P<ind>[ \t]*)ENGINE_FIELDS\(%s,(?P<names>[^()]*)\);[ \t]*\n" % re.escape(param), re.M)
    out, pos = [], 0
    for m in one.finditer(text):
        if m.start() < pos:
            continue
        run, end = [m], m.end()
        while True:
            n = one.match(text, end)
            if not n or n.group("ind") != m.group("ind"):
                break
            run.append(n)
            end = n.end()
        if len(run) < 2:
            continue
        names = [x.strip() for r in run for x in r.group("names").split(",") if x.strip()]
        out.append(text[pos:m.start()] + format_fields(param, names, m.group("ind")) + "\n")
        pos = end
    out.append(text[pos:])
    return "".join(out)


def fields_statements(param, segs, indent, inline):
    """The statements a chain becomes: runs of same-name fields as ENGINE_FIELDS lists, the
    other calls as chains of their own, in the order they stood."""
    groups = []
    for s in segs:
        m = FIELD_CALL_RE.match(s.strip())
        same = m.group(2) if m and m.group(1) == m.group(2) else None
        kind = "same" if same else "raw"
        if not groups or groups[-1][0] != kind:
            groups.append((kind, []))
        groups[-1][1].append(same or s)
    out = []
    for kind, items in groups:
        if kind == "same":
            out.append(" ".join(format_fields(param, items, "").split()) if inline
                       else format_fields(param, items, indent)[len(indent):])
        else:
            first = items[0].lstrip()
            rest = ["\n" + indent + "    " + s.lstrip() if not inline else s.lstrip() for s in items[1:]]
            out.append(param + first + "".join(rest) + ";")
    return out


def convert_fields(text):
    """Every DeclareFields body of a file with its same-name fields as ENGINE_FIELDS lists:
    (new text, fields converted, problems)."""
    done, problems, edits = 0, [], []
    for m in DECLARE_FIELDS_DEF_RE.finditer(text):
        param, open_brace = m.group(1), m.end() - 1
        close = body_end(text, open_brace)
        body_start = open_brace + 1
        body = text[body_start:close]
        new_body, pos, changed = "", 0, False
        start_re = re.compile(r"(?:(?<=[{;])|^)([ \t]*)%s(?=\s*\.)" % re.escape(param), re.M)
        for s in start_re.finditer(body):
            if s.start() < pos:
                continue
            at = s.start(1) + len(s.group(1))
            parsed = chain_segments(body, s.end())
            if not parsed:
                continue
            segs, end = parsed
            same = [x for x in segs if (lambda f: f and f.group(1) == f.group(2))(FIELD_CALL_RE.match(x.strip()))]
            if not same:
                continue
            line_start = body.rfind("\n", 0, at) + 1
            inline = bool(body[line_start:at].strip()) or "\n" not in body[at:end]
            indent = body[line_start:at] if not body[line_start:at].strip() else ""
            stmts = fields_statements(param, segs, indent, inline and "\n" not in "".join(segs))
            joiner = " " if inline and "\n" not in "".join(segs) else "\n" + indent
            new_body += body[pos:at] + joiner.join(stmts)
            pos = end
            done += len(same)
            changed = True
        if not changed:
            continue
        new_body = merge_field_lists(new_body + body[pos:], param)
        # An alias the lists no longer use goes (an unused local typedef warns).
        for a in re.finditer(r"^[ \t]*using\s+(\w+)\s*=[^;]*;[ \t]*\n", new_body, re.M):
            rest = new_body[:a.start()] + new_body[a.end():]
            if not re.search(r"\b%s\b" % re.escape(a.group(1)), rest):
                new_body = rest
                break
        edits.append((body_start, close, new_body))
    for body_start, close, new_body in reversed(edits):
        text = text[:body_start] + new_body + text[close:]
    for m in DECLARE_FIELDS_DEF_RE.finditer(text):
        body = text[m.end():body_end(text, m.end() - 1)]
        for f in SAME_NAME_RE.finditer(body):
            if f.group(1) == f.group(2):
                problems.append("field '%s' is still named twice" % f.group(1))
    return text, done, problems


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        print(__doc__ or "usage: convert_components.py [--check] <repo-root>")
        return 2
    root = args[0]
    texts = {p: open(p, encoding="utf-8").read() for p in source_files(root)}
    classes = scan(texts)
    new = dict(texts)
    changes, hand = [], []

    # Bases that must declare themselves so that what lies above them still passes down.
    need_base = {}
    for ks in classes.values():
        for k in ks:
            if not (k.declared or k.one_arg):
                continue
            b = find(classes, direct_base(classes, k) or "")
            if not b or b.declared or b.one_arg or simple(b.name) in ROOT_COMPONENTS:
                continue
            bb = direct_base(classes, b)
            if not bb or not is_component(classes, bb):
                continue
            if True:  # every base passes its fields on the same way, fields or not yet
                if b.templated:
                    hand.append("%s: base class template %s of %s needs ENGINE_COMPONENT_BASE by hand"
                                % (b.path, b.name, k.name))
                else:
                    need_base[(b.path, b.name)] = (b, bb)

    # Classes that derive from a declared class without declaring themselves (a test's small
    # subclass, say): adding one to an object would not compile, so each declares itself as a base.
    declared = lambda b: b.declared or b.one_arg or (b.path, b.name) in need_base
    for ks in classes.values():
        for k in ks:
            if k.declared or k.one_arg or (k.path, k.name) in need_base:
                continue
            if "undeclared on purpose" in texts[k.path][k.open_brace:k.end]:
                continue
            b = find(classes, direct_base(classes, k) or "")
            if not b or simple(b.name) in ROOT_COMPONENTS or not declared(b):
                continue
            if k.templated:
                hand.append("%s: class template %s needs ENGINE_COMPONENT_BASE by hand" % (k.path, k.name))
            else:
                need_base[(k.path, k.name)] = (k, direct_base(classes, k))

    for path in sorted(texts):
        text = new[path]
        # Work from the end of the file so earlier offsets stay valid.
        for k in sorted((k for ks in classes.values() for k in ks if k.path == path), key=lambda k: -k.start):
            if (path, k.name) in need_base:
                text = insert_base_decl(text, k, need_base[(path, k.name)][1])
                changes.append("%s: %s declares itself as a base (ENGINE_COMPONENT_BASE)" % (path, k.name))

        def one_arg(m):
            name = m.group(1)
            k = next((k for k in classes.get(name, []) if k.path == path), None) or find(classes, name)
            base = direct_base(classes, k) if k else None
            if not base:
                hand.append("%s: ENGINE_COMPONENT(%s): no class declaration with a base found" % (path, name))
                return m.group(0)
            changes.append("%s: ENGINE_COMPONENT(%s, %s)" % (path, name, base))
            return "ENGINE_COMPONENT(%s, %s)" % (name, base)

        text = ONE_ARG_RE.sub(one_arg, text)
        if text != texts[path] and re.search(r"\bENGINE_COMPONENT(_BASE)?\(", text):
            text = ensure_fields_include(text)
        n = len(REGISTER_LINE_RE.findall(text))
        if n:
            text = REGISTER_LINE_RE.sub("", text)
            changes.append("%s: %d ENGINE_REGISTER_COMPONENT line(s) removed" % (path, n))
        n = len(INHERIT_STMT_RE.findall(text)) + len(INHERIT_CHAIN_RE.findall(text))
        if n:
            text = INHERIT_STMT_RE.sub("", text)
            text = INHERIT_CHAIN_RE.sub(lambda m: m.group(1), text)
            # A DeclareFields left with nothing in it keeps its parameter unnamed.
            text = re.sub(r"(DeclareFields\(\s*(?:eng::)?FieldSet<\w+>&)\s*\w+\s*\)\s*\{\s*\}", r"\1) {}", text)
            changes.append("%s: %d Inherit<> call(s) removed" % (path, n))
        # Blank lines a removal left in a row.
        text = re.sub(r"\n{3,}", "\n\n", text) if text != texts[path] else text
        new[path] = text

    # Each field named once: the same-name ones become ENGINE_FIELDS lists.
    for path in sorted(new):
        if not path.endswith(EXTS):
            continue
        text, n, problems = convert_fields(new[path])
        if n:
            new[path] = ensure_field_list_include(text)
            changes.append("%s: %d field(s) declared by their members' names" % (path, n))
        for p in problems:
            hand.append("%s: %s" % (path, p))

    # Fields declared twice: by a class and by one of its bases.
    for ks in classes.values():
        for k in ks:
            if not (k.declared or k.one_arg) or not k.fields:
                continue
            for a in ancestors(classes, k):
                for f in sorted(set(k.fields) & set(a.fields)):
                    hand.append("%s: %s declares '%s' again; %s (%s) already declares it"
                                % (k.path, k.name, f, a.name, a.path))

    # Files the removals left with no code: reduced to their header's include, unless a build file names them.
    emptied = []
    for path, text in new.items():
        if path.endswith((".cpp", ".cc")) and text != texts[path]:
            code = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
            code = re.sub(r"#include[^\n]*|\bnamespace\s+\w+(::\w+)*\s*\{|\}", "", code)
            if not code.strip():
                if cmake_mentions(root, os.path.basename(path)):
                    hand.append("%s: nothing left in it, but a build file names it" % path)
                else:
                    emptied.append(path)

    # An emptied file keeps its header's include, so the class is still built into its library
    # and its registration (added below) is compiled there.
    for path in emptied:
        header = os.path.relpath(os.path.splitext(path)[0] + ".h", root)
        new[path] = "// Compiled here so that the class registers with its library.\n#include \"%s\"\n" % header
    for path in add_registrations(root, new, scan(new), changes, hand):
        texts[path] = ""

    for path, text in new.items():
        if check:
            break
        if text != texts[path]:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in emptied:
        changes.append("%s: nothing left in it but its header, %s" % (path, "would be reduced to it" if check else "reduced to it"))
    for c in changes:
        print(("would change " if check else "changed ") + c)
    for h in hand:
        print("BY HAND " + h)
    print("%d change(s), %d to fix by hand" % (len(changes), len(hand)))
    return 1 if hand or (check and changes) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
