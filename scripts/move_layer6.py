#!/usr/bin/env python3
"""Moves the game scene, the HUD and the camera (layer 6) out of play/ into scene/, so that each
folder holds one layer: play/ keeps the hub and the ball (layer 3).

    python3 scripts/move_layer6.py <repo-root>          # move and rewrite, then report
    python3 scripts/move_layer6.py --check <repo-root>  # change nothing; exit 1 when anything would change

    play/scene/  -> scene/           tests/play/scene/  -> tests/scene/
    play/hud/    -> scene/hud/       tests/play/hud/    -> tests/scene/hud/
    play/camera/ -> scene/camera/    tests/play/camera/ -> tests/scene/camera/

Every file found in the old folders moves (git mv when git knows it), and every path naming an old
folder is rewritten in every source, CMake, script and document file of the tree, moved or not
(#include lines, test folders, FOLDERS of check_layers.py, the docs' tables). The game_scene
module's game_module() call moves from play/CMakeLists.txt to scene/CMakeLists.txt with its DEPS
as they stand, and the top CMakeLists.txt adds scene/ to its folders. Safe to run again and on any
tree: what is moved already is left alone; a file that exists in both places with other contents
is reported and left for a hand (exit 1).
"""
import os
import re
import subprocess
import sys

MOVES = [("play/scene", "scene"), ("play/hud", "scene/hud"), ("play/camera", "scene/camera")]
MOVES += [("tests/" + a, "tests/" + b) for a, b in MOVES]
# An old folder as a whole path word: `play/hud` in "play/hud/X.h", "${T}/play/hud", "tests/play/hud",
# not in "display/hud" nor "play/hudson".
OLD_PATH = re.compile(r"(?<![\w-])play/(scene|hud|camera)(?![\w-])")
NEW_OF = {"scene": "scene", "hud": "scene/hud", "camera": "scene/camera"}
TEXT_EXTS = (".h", ".hpp", ".cpp", ".cc", ".py", ".cmake", ".md", ".sh", ".txt", ".in", ".yml", ".yaml")
SKIP_TOP = ("assets",)  # content, not code: it names no source folder
THIS = os.path.join("scripts", "move_layer6.py")
SCENE_CMAKE_HEAD = "# The game scene with its HUD, panels, camera and backgrounds, above the content.\n"


def git(root, *args, check=True):
    return subprocess.run(["git", "-C", root, *args], check=check, capture_output=True, text=True)


def tracked(root):
    r = git(root, "ls-files", "--cached", "--others", "--exclude-standard", "-z", check=False)
    if r.returncode != 0:
        return None
    return {p for p in r.stdout.split("\0") if p}


def files_under(root, folder):
    out = []
    for d, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for f in sorted(files):
            out.append(os.path.relpath(os.path.join(d, f), root).replace(os.sep, "/"))
    return out


def move_files(root, known, check, changes, hand):
    for old, new in MOVES:
        if not os.path.isdir(os.path.join(root, old)):
            continue
        for path in files_under(root, old):
            dest = new + path[len(old):]
            src_abs, dest_abs = os.path.join(root, path), os.path.join(root, dest)
            if os.path.exists(dest_abs):
                if open(src_abs, "rb").read() == open(dest_abs, "rb").read():
                    changes.append("%s: already at %s, the old copy removed" % (path, dest))
                    if not check:
                        if known is not None and path in known:
                            git(root, "rm", "-q", "-f", "--", path)
                        else:
                            os.remove(src_abs)
                else:
                    hand.append("%s: %s exists with other contents; merge the two by hand" % (path, dest))
                continue
            changes.append("%s -> %s" % (path, dest))
            if check:
                continue
            os.makedirs(os.path.dirname(dest_abs), exist_ok=True)
            if known is not None and path in known:
                git(root, "mv", "-k", "--", path, dest)
            if os.path.exists(src_abs):  # git does not know it (or could not move it)
                os.rename(src_abs, dest_abs)
        if not check:
            for d, dirs, files in sorted(os.walk(os.path.join(root, old)), key=lambda x: -len(x[0])):
                if not os.listdir(d):
                    os.rmdir(d)


def text_files(root):
    for d, dirs, files in os.walk(root):
        rel = os.path.relpath(d, root)
        top = rel.split(os.sep)[0]
        if rel != "." and (top.startswith(".") or top.startswith("build") or top in SKIP_TOP):
            dirs[:] = []
            continue
        dirs.sort()
        for f in sorted(files):
            if f.endswith(TEXT_EXTS) or f == "CMakeLists.txt":
                p = os.path.relpath(os.path.join(d, f), root)
                if p != THIS:
                    yield p


def call_spans(text, name):
    """(start, end) of each `name(...)` call, parentheses balanced."""
    for m in re.finditer(r"\b%s\s*\(" % name, text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        yield m.start(), i


def drop_nested_dirs(text):
    """In the DIRS of each game_module/game_test call, a folder below another listed folder goes
    (the glob of the outer one takes its files already)."""
    out, last = [], 0
    spans = [s for n in ("game_module", "game_test") for s in call_spans(text, n)]
    for start, end in sorted(spans):
        call = text[start:end]
        m = re.search(r"\bDIRS\b(.*?)(?=\b(?:EXCLUDE|LIBS|DEPS|NAME)\b|\)$)", call, re.S)
        if m:
            seg = m.group(1)
            dirs = re.findall(r"\S+", seg)
            drop = {d for d in dirs if any(d != o and d.startswith(o + "/") for o in dirs)}
            for d in drop:
                seg = re.sub(r"[ \t]+" + re.escape(d) + r"(?=\s|$)", "", seg)
            call = call[:m.start(1)] + seg + call[m.end(1):]
        out.append(text[last:start] + call)
        last = end
    out.append(text[last:])
    return "".join(out)


def rewrite_paths(root, new_texts, changes):
    for path in text_files(root):
        full = os.path.join(root, path)
        try:
            text = new_texts.get(path) or open(full, encoding="utf-8").read()
        except (OSError, UnicodeDecodeError):
            continue
        text2, n = OLD_PATH.subn(lambda m: NEW_OF[m.group(1)], text)
        if n and (os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake")):
            text2 = drop_nested_dirs(text2)
        if path == os.path.join("scripts", "check_layers.py"):
            # scene/ takes its subfolders: one FOLDERS line for the library.
            if re.search(r'^\s*"scene":\s*"game_scene",', text2, re.M):
                text2 = re.sub(r'^\s*"scene/(hud|camera)":\s*"game_scene",[ \t]*\n', "", text2, flags=re.M)
        if text2 != text:
            new_texts[path] = text2
            changes.append("%s: %d path(s) rewritten" % (path, n) if n else "%s: tidied" % path)


def move_scene_module(root, new_texts, changes, hand):
    play = os.path.join("play", "CMakeLists.txt")
    scene = os.path.join("scene", "CMakeLists.txt")
    top = "CMakeLists.txt"
    read = lambda p: new_texts.get(p) if p in new_texts else (
        open(os.path.join(root, p), encoding="utf-8").read() if os.path.exists(os.path.join(root, p)) else None)
    ptext = read(play)
    if ptext is not None:
        for start, end in call_spans(ptext, "game_module"):
            words = ptext[start:end].split()
            if "game_scene" not in words:
                continue
            deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
            deps = [d.rstrip(")") for d in deps if d.rstrip(")")]
            # The call and the comment lines right above it.
            head = ptext.rfind("\n", 0, start) + 1
            while True:
                prev = ptext.rfind("\n", 0, max(head - 1, 0)) + 1
                if head > 0 and ptext[prev:head].lstrip().startswith("#"):
                    head = prev
                else:
                    break
            tail = ptext.find("\n", end)
            tail = len(ptext) if tail < 0 else tail + 1
            new_texts[play] = ptext[:head] + ptext[tail:]
            changes.append("%s: the game_scene module goes to %s" % (play, scene))
            stext = read(scene)
            if stext is None or "game_scene" not in stext:
                call = "game_module(NAME game_scene DIRS ${CMAKE_CURRENT_SOURCE_DIR}%s)\n" % (
                    " DEPS " + " ".join(deps) if deps else "")
                new_texts[scene] = (stext or "") + SCENE_CMAKE_HEAD + call
                changes.append("%s: the game_scene module, DEPS %s" % (scene, " ".join(deps)))
            break
    if read(scene) is not None or scene in new_texts:
        ttext = read(top)
        m = re.search(r"foreach\(dir ([^)]*)\)", ttext or "")
        if m and "scene" not in m.group(1).split():
            dirs = m.group(1).split()
            new_texts[top] = ttext[:m.start(1)] + " ".join(dirs + ["scene"]) + ttext[m.end(1):]
            changes.append("%s: scene/ among the game's folders" % top)
        elif not m:
            hand.append("%s: no `foreach(dir ...)` of the game's folders to add scene/ to" % top)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 1:
        print(__doc__)
        return 2
    root = os.path.abspath(args[0])
    known = tracked(root)
    changes, hand, new_texts = [], [], {}
    move_files(root, known, check, changes, hand)
    rewrite_paths(root, new_texts, changes)
    move_scene_module(root, new_texts, changes, hand)
    if not check:
        for path, text in new_texts.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full) or ".", exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        if known is not None and os.path.join("scene", "CMakeLists.txt") in new_texts:
            git(root, "add", "--", os.path.join("scene", "CMakeLists.txt"), check=False)
    for c in changes:
        print(("would change " if check else "changed ") + c)
    for h in hand:
        print("BY HAND " + h)
    print("%d change(s), %d to fix by hand" % (len(changes), len(hand)))
    return 1 if hand or (check and changes) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
