#!/usr/bin/env python3
"""Writes the linker version script of one of the game's shared libraries.

The library exports only what something outside it uses: the symbols it defines that the objects
of its users (the other library, the tests, benchmarks and fuzz targets) leave undefined. Besides
those it keeps global its vague-linkage data that an object outside it holds too (a static in an
inline function, a static data member of a class template, an inline variable, their guards): each
of those objects has a copy of its own, and only global definitions make the loader bind every
copy to one object. Its peers (the library it links) count there as well: their copies must meet
its own. Tables and type information are left out: they are constant, and types compare by name.

Usage: export_list.py NM OUTPUT OWN_OBJECTS USER_OBJECTS [PEER_OBJECTS], the files listing object
files one a line. The output is rewritten only when its text changes, so an unchanged list relinks
nothing.
"""
import concurrent.futures
import os
import subprocess
import sys

# Defined global symbol types of nm: text, data, read-only data, bss, weak, unique.
DEFINED = set("TDRBGSVWiu")
# Data that must stay one object across the libraries and the executables.
VAGUE_DATA = set("Vu")
# Virtual tables, VTTs, construction tables, type information and the unwinder's references to
# it: constant vague data.
CONSTANT_PREFIXES = ("_ZTV", "_ZTT", "_ZTC", "_ZTI", "_ZTS", "DW.ref.")


def read_list(path):
    with open(path) as f:
        return [line.strip() for line in f if line.strip()]


def symbols(nm, objects, *flags):
    """(name, type) of every symbol nm lists in the objects, a batch of objects a call."""
    batches = [objects[i:i + 16] for i in range(0, len(objects), 16)]

    def run(batch):
        out = subprocess.run([nm, "-P", *flags, *batch], check=True, capture_output=True, text=True).stdout
        found = []
        for line in out.splitlines():
            parts = line.split()
            # "name type [value size]"; a file's heading ("file.o:") has one field.
            if len(parts) >= 2 and len(parts[1]) == 1:
                found.append((parts[0], parts[1]))
        return found

    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for found in pool.map(run, batches):
            yield from found


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    nm, output, own_list, user_list = sys.argv[1:5]
    own = read_list(own_list)
    users = read_list(user_list)
    peers = read_list(sys.argv[5]) if len(sys.argv) == 6 else []

    def vague(name, kind):
        return kind in VAGUE_DATA and not name.startswith(CONSTANT_PREFIXES)

    defined = {name for name, kind in symbols(nm, own, "--defined-only") if kind in DEFINED}
    wanted = set()
    for name, kind in symbols(nm, users):
        if kind == "U" or vague(name, kind):
            wanted.add(name)
    for name, kind in symbols(nm, peers, "--defined-only"):
        if vague(name, kind):
            wanted.add(name)
    exported = sorted(wanted & defined)

    text = "/* Written by scripts/export_list.py at build time: what the users of this library use. */\n"
    # (ld refuses an empty global list: a library no one uses, e.g. without tests, exports nothing.)
    names = "".join(f"    {name};\n" for name in exported)
    text += "{\n" + (f"  global:\n{names}" if names else "") + "  local: *;\n};\n"
    try:
        with open(output) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = output + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
