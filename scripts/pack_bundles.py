#!/usr/bin/env python3
"""Packs level templates into scrambled bundles.

Each level template below the source folder becomes one bundle named after its catalogue key
("level-" + its path, '/' written as '_'): JSON {"bundle": name, "assets": {key: template}},
XOR-ed byte for byte with the 32 ASCII bytes of the upper-case hex MD5 digest of the application
identifier. A catalogue file next to the bundles names the "bundle" provider for every key.

    scripts/pack_bundles.py [--src assets/bundle-src/levels] [--out assets/bundles]
                            [--app-id com.rollingball.game] [--timeout 10] [--retries 2]
"""
import argparse
import hashlib
import json
import os
import sys


def key_bytes(app_id):
    return hashlib.md5(app_id.encode("ascii")).hexdigest().upper().encode("ascii")


def scramble(data, app_id):
    key = key_bytes(app_id)
    return bytes(b ^ key[i % 32] for i, b in enumerate(data))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.join(os.path.dirname(here), "assets")
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--src", default=os.path.join(assets, "bundle-src", "levels"))
    ap.add_argument("--out", default=os.path.join(assets, "bundles"))
    ap.add_argument("--app-id", default="com.rollingball.game")
    ap.add_argument("--timeout", type=float, default=10)
    ap.add_argument("--retries", type=int, default=2)
    args = ap.parse_args()

    os.makedirs(args.out, exist_ok=True)
    entries = {}
    for root, _, files in os.walk(args.src):
        for f in sorted(files):
            if not f.endswith(".json"):
                continue
            full = os.path.join(root, f)
            rel = os.path.relpath(full, args.src)[: -len(".json")].replace(os.sep, "/")
            key = "level-" + rel
            try:
                with open(full, encoding="utf-8") as fh:
                    template = json.load(fh)
            except (OSError, ValueError) as e:
                print(f"pack_bundles: skipping {full}: {e}", file=sys.stderr)
                continue
            name = key.replace("/", "_")
            plain = json.dumps({"bundle": name, "assets": {key: template}}, separators=(",", ":")).encode("utf-8")
            with open(os.path.join(args.out, name + ".bundle"), "wb") as out:
                out.write(scramble(plain, args.app_id))
            location = f"bundles/{name}.bundle#timeout={args.timeout:g}&retries={args.retries}"
            entries[key] = {"provider": "bundle", "location": location}
            print(f"packed {key} -> {name}.bundle ({len(plain)} bytes)")
    with open(os.path.join(args.out, "catalogue.json"), "w", encoding="utf-8") as fh:
        json.dump({"entries": entries}, fh, indent=2, sort_keys=True)
        fh.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
