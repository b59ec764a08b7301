#!/usr/bin/env python3
"""Checks the layering written in docs/ARCHITECTURE.md against the tree.

1. The library graph in the document's `libraries` block is the one the CMake files link.
2. Each library links only libraries of lower layers (the content libraries never link each other).
3. Each source file includes only from its own library or one its library links (directly or not),
   so nothing includes upwards, nor sideways into another content folder.
4. Every folder with sources belongs to a library below, and each test folder mirrors a source
   folder.
5. No folder mixes layers: every source file below a folder is of one layer, a subsystem's
   `base/` folder (the bases, next to the content that derives from them) aside.

Usage: check_layers.py [source root]. Prints every problem and exits 1 when there is one.
"""
import os
import re
import sys

# Where each library's sources live. A file belongs to the longest folder that holds it.
FOLDERS = {
    "engine/base": "engine_runtime",
    "engine/event": "engine_runtime",
    "engine/time": "engine_runtime",
    "engine/routine": "engine_runtime",
    "engine/scene": "engine_runtime",
    "engine/assets": "engine_assets",
    "engine/platform": "engine_platform",
    "engine/physics": "engine_physics",
    "engine/anim": "engine_anim",
    "engine/render": "engine_render",
    "engine/ui": "engine_ui",
    "engine/audio": "engine_audio",
    "core": "game_core",
    "services/standin": "game_services_standin",
    "services": "game_services",
    "play/hub": "game_hub",
    "play/ball": "game_hub",
    "monsters/base": "game_bases",
    "bosses/base": "game_bases",
    "level/base": "game_bases",
    "objects/base": "game_bases",
    "twoball/base": "game_bases",
    "home/base": "game_bases",
    "popups/base": "game_bases",
    "pets/base": "game_bases",
    "level": "game_level",
    "objects": "game_objects",
    "monsters": "game_monsters",
    "bosses": "game_bosses",
    "twoball": "game_twoball",
    "popups": "game_popups",
    "home": "game_home",
    "pets": "game_pets",
    "scene": "game_scene",
    "app": "game_app",
}
# Folders of sources that are no library's: tools and benchmarks stand beside the layers.
OUTSIDE = ("tests", "bench", "scripts", "build", "assets", "docs", "cmake")
# Test folders that test the game as a whole rather than one folder.
WHOLE_GAME_TESTS = ("tests/support", "tests/content", "tests/e2e", "tests/scripts", "tests/services/game", "tests/fuzz")
CONTENT_LAYER = 5
# A subsystem's bases sit in its base/ folder, in the one library of the bases.
BASE_FOLDER = "base"
BASES_LIBRARY = "game_bases"
ORDER = {}  # each library's place in the document's block
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")


def fail_list():
    problems = []
    return problems, problems.append


def library_of(path):
    best = None
    for folder, lib in FOLDERS.items():
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, lib)
    return best[1] if best else None


def read_doc_graph(root, report):
    """The `libraries` block of docs/ARCHITECTURE.md: `# layer N ...` lines and `lib: deps` lines."""
    path = os.path.join(root, "docs", "ARCHITECTURE.md")
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as e:
        report(f"docs/ARCHITECTURE.md: cannot read it ({e})")
        return {}, {}
    m = re.search(r"```libraries\n(.*?)```", text, re.S)
    if not m:
        report("docs/ARCHITECTURE.md: no ```libraries block")
        return {}, {}
    graph, layers, layer = {}, {}, None
    for n, line in enumerate(m.group(1).splitlines(), 1):
        line = line.strip()
        if not line:
            continue
        lm = re.match(r"#\s*layer\s+(\d+)", line)
        if lm:
            layer = int(lm.group(1))
            continue
        if line.startswith("#"):
            continue
        if ":" not in line:
            report(f"docs/ARCHITECTURE.md: libraries line {n} is not `lib: deps`: {line!r}")
            continue
        lib, deps = line.split(":", 1)
        lib = lib.strip()
        if layer is None:
            report(f"docs/ARCHITECTURE.md: {lib} comes before any `# layer N` line")
        if lib in graph:
            report(f"docs/ARCHITECTURE.md: {lib} is listed twice")
        graph[lib] = set(deps.split())
        layers[lib] = layer
        ORDER[lib] = len(ORDER)
    return graph, layers


def cmake_calls(text, names):
    """(command, arguments) for each call of one of `names`, comments removed."""
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b(" + "|".join(names) + r")\s*\(", text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        yield m.group(1), text[m.end():i - 1].split()


def read_cmake_graph(root, report):
    """Every library the project's CMake files declare, with the project libraries it links."""
    libs, links = set(), {}
    files = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = rel.split(os.sep)[0]
        if rel != "." and (top.startswith(".") or top.startswith("build") or top in ("tests", "bench", "cmake")):
            dirnames[:] = []
            continue
        if "CMakeLists.txt" in filenames:
            files.append(os.path.join(dirpath, "CMakeLists.txt"))
    modules = {"engine": set(), "game": set()}  # game_library's modules, by where they are declared
    libraries = []
    for f in sorted(files):
        text = open(f, encoding="utf-8").read()
        in_engine = os.path.relpath(f, root).split(os.sep)[0] == "engine"
        for cmd, args in cmake_calls(text, ["game_module", "game_library", "add_library", "target_link_libraries"]):
            if cmd == "game_library" and args:
                libs.add(args[0])
                deps = args[args.index("LINKS") + 1:] if "LINKS" in args else []
                libraries.append((args[0], deps))
            elif cmd == "game_module":
                name, deps, key = None, [], None
                for a in args:
                    if a in ("NAME", "DIRS", "EXCLUDE", "DEPS"):
                        key = a
                    elif key == "NAME":
                        name = a
                    elif key == "DEPS":
                        deps.append(a)
                if name:
                    libs.add(name)
                    links.setdefault(name, set()).update(deps)
                    modules["engine" if in_engine else "game"].add(name)
            elif cmd == "add_library" and args:
                libs.add(args[0])
                links.setdefault(args[0], set())
            elif cmd == "target_link_libraries" and args:
                deps = [a for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                links.setdefault(args[0], set()).update(deps)
    for lib, deps in libraries:
        links.setdefault(lib, set()).update(modules.get(lib, set()) | set(deps))
    graph = {lib: {d for d in links.get(lib, ()) if d in libs} for lib in libs}
    return graph


def closure(graph, lib):
    seen, stack = set(), list(graph.get(lib, ()))
    while stack:
        d = stack.pop()
        if d not in seen:
            seen.add(d)
            stack.extend(graph.get(d, ()))
    return seen


def check_graphs(doc, layers, cmake, report):
    for lib in sorted(set(doc) | set(cmake)):
        if lib not in cmake:
            report(f"docs/ARCHITECTURE.md lists {lib}, which no CMake file declares")
        elif lib not in doc:
            report(f"docs/ARCHITECTURE.md does not list {lib} (CMake: {lib}: {' '.join(sorted(cmake[lib]))})")
        elif doc[lib] != cmake[lib]:
            extra, missing = sorted(doc[lib] - cmake[lib]), sorted(cmake[lib] - doc[lib])
            report(f"{lib}: docs/ARCHITECTURE.md and CMake disagree"
                   + (f"; only the document links {' '.join(extra)}" if extra else "")
                   + (f"; only CMake links {' '.join(missing)}" if missing else ""))
    for lib, deps in sorted(cmake.items()):
        if lib not in layers or layers[lib] is None:
            continue
        for d in sorted(deps):
            ld = layers.get(d)
            if ld is None:
                continue
            if ld > layers[lib]:
                report(f"{lib} (layer {layers[lib]}) links {d}, a library of the higher layer {ld}")
            elif ld == layers[lib] == CONTENT_LAYER:
                report(f"{lib} links {d}: content libraries derive from the bases and never link each other")
            elif ld == layers[lib] and ORDER.get(d, 0) > ORDER.get(lib, 0):
                report(f"{lib} links {d}, listed after it in its layer in docs/ARCHITECTURE.md")
    for folder, lib in sorted(FOLDERS.items()):
        if lib not in cmake and os.path.isdir(folder):
            report(f"{folder}/ belongs to {lib}, which no CMake file declares")


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = rel.split(os.sep)[0]
        if rel != "." and (top.startswith(".") or top.startswith("build") or top in OUTSIDE):
            dirnames[:] = []
            continue
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def check_includes(root, graph, layers, report):
    reach = {lib: closure(graph, lib) | {lib} for lib in graph}
    for path in source_files(root):
        if "/" not in path:
            continue
        own = library_of(path)
        if own is None:
            report(f"{path}: its folder belongs to no library (add it to FOLDERS in scripts/check_layers.py)")
            continue
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        for m in INCLUDE.finditer(text):
            inc = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            if inc.split("/")[0] in OUTSIDE:
                report(f"{path}:{line}: includes {inc}, which is outside the game's libraries")
                continue
            target = library_of(inc)
            if target is None or target in reach.get(own, {own}):
                continue
            where = ""
            if own in layers and target in layers:
                where = f" (layer {layers[own]} -> layer {layers[target]})"
            report(f"{path}:{line}: includes {inc} of {target}, which {own} does not link{where}")


def check_test_folders(root, report):
    tests = os.path.join(root, "tests")
    for dirpath, dirnames, filenames in os.walk(tests):
        rel = "tests/" + os.path.relpath(dirpath, tests).replace(os.sep, "/")
        if any(rel == w or rel.startswith(w + "/") for w in WHOLE_GAME_TESTS):
            dirnames[:] = []
            continue
        if not any(f.endswith(SOURCE_EXT) for f in filenames):
            continue
        mirrored = rel[len("tests/"):]
        if mirrored.startswith("engine/runtime"):
            continue  # the runtime library spans several engine folders
        if not os.path.isdir(os.path.join(root, mirrored)):
            report(f"{rel}/ mirrors no source folder ({mirrored}/ does not exist)")


def check_folder_layers(paths, layers, report):
    """Each folder's sources are of one layer, a subsystem's base/ folder of the bases aside."""
    seen = {}  # folder -> {layer: (first file, its library)}
    for path in paths:
        lib = library_of(path)
        if lib is None or layers.get(lib) is None:
            continue
        parts = path.split("/")[:-1]
        if BASE_FOLDER in parts and lib == BASES_LIBRARY:
            continue  # the bases sit beside the content that derives from them
        for depth in range(1, len(parts) + 1):
            seen.setdefault("/".join(parts[:depth]), {}).setdefault(layers[lib], (path, lib))
    for folder, by_layer in sorted(seen.items()):
        if len(by_layer) > 1:
            held = "; ".join(f"layer {n}: {lib} ({path})" for n, (path, lib) in sorted(by_layer.items()))
            report(f"{folder}/ holds more than one layer ({held}): give each layer a folder of its own")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    os.chdir(root)
    problems, report = fail_list()
    doc, layers = read_doc_graph(root, report)
    cmake = read_cmake_graph(root, report)
    check_graphs(doc, layers, cmake, report)
    check_includes(root, cmake, layers, report)
    check_test_folders(root, report)
    check_folder_layers([p for p in source_files(root) if "/" in p], layers, report)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} problem(s); the layers are described in docs/ARCHITECTURE.md")
        return 1
    print(f"check_layers: {len(cmake)} libraries, the include rule and the documented graph hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
