#!/usr/bin/env python3
"""check_generated.py [ROOT]: runs the content generators (make_levels.py with its bundles,
make_monsters.py, make_pets.py, make_popups.py, make_twoball.py) on a copy of scripts/ and assets/ and fails when what they write
differs from the committed files, so a level, template or popup edited by hand without its
generator (or the other way round) is caught."""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

GENERATORS = ("make_levels.py", "make_monsters.py", "make_pets.py", "make_popups.py", "make_twoball.py")


def differences(a, b, rel=""):
    """Paths below `rel` that one tree has and the other lacks, or whose contents differ."""
    cmp = filecmp.dircmp(os.path.join(a, rel), os.path.join(b, rel))
    out = [os.path.join(rel, n) for n in cmp.left_only + cmp.right_only]
    _, mismatch, errors = filecmp.cmpfiles(os.path.join(a, rel), os.path.join(b, rel), cmp.common_files, shallow=False)
    out += [os.path.join(rel, n) for n in mismatch + errors]
    for d in cmp.common_dirs:
        out += differences(a, b, os.path.join(rel, d))
    return out


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    with tempfile.TemporaryDirectory(prefix="rb-generated-") as tmp:
        for folder in ("scripts", "assets"):
            shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder),
                            ignore=shutil.ignore_patterns("__pycache__"))
        for gen in GENERATORS:
            run = subprocess.run([sys.executable, os.path.join(tmp, "scripts", gen)], cwd=tmp,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{gen} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                return 1
        diff = differences(os.path.join(root, "assets"), os.path.join(tmp, "assets"))
    if diff:
        print("The committed content differs from what its generators write (edit the generator, run it,"
              " and commit both):")
        for path in sorted(diff):
            print("  assets/" + path)
        return 1
    print(f"the generators' output equals the committed content ({', '.join(GENERATORS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
