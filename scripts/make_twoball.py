#!/usr/bin/env python3
"""Writes the templates of the two-ball mode's colour objects (assets/objects/twoball/): colour
platforms, laser doors, switches and water in a red and a blue form, the hidden tile and the
zone that waits for both balls. Red things are red and blue things blue; the balls and homes
beside them are written by hand.

    scripts/make_twoball.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OBJECTS = os.path.join(ROOT, "assets", "objects", "twoball")
GROUND, PLAYER = 1 << 8, 1 << 9
RED, BLUE = 0, 1
COLOURS = {RED: ("red", "#E53935", "#FFCDD2", "#8E1B18"), BLUE: ("blue", "#1E88E5", "#BBDEFB", "#0D3C78")}


def write(name, data):
    with open(os.path.join(OBJECTS, name + ".json"), "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def shape(kind, size, color, order, **extra):
    c = {"type": "ShapeRenderer", "shape": kind, "size": list(size), "color": color, "sortingOrder": order}
    c.update(extra)
    return c


def platforms(w=2.0, h=0.5):
    """A colour platform: filled while solid, an outline with a faint fill while passable."""
    for colour, (name, main, light, dark) in COLOURS.items():
        write(f"platform-{name}", {
            "name": f"Platform{name.capitalize()}", "tag": "ground", "layer": 8,
            "components": [
                {"type": "BoxCollider2D", "size": [w - 0.1, h - 0.1], "enabled": False},
                {"type": "ObjectPlatformRedBlue", "m_type": colour, "m_collider": {"ref": ""},
                 "m_layerMask": PLAYER, "m_sprites": [{"ref": "solid"}, {"ref": "passable"}],
                 "m_spriteRenderer": {"ref": "look"}, "m_spriteSize": [w, h],
                 "m_audioAppear": "switch", "m_audioDisappear": "click"}],
            "children": [
                {"name": "look", "components": [shape("roundedBox", (w, h), main, 5, cornerRadius=0.12,
                                                      outlineColor=dark, outlineWidth=0.06)]},
                {"name": "solid", "active": False, "components": [
                    shape("box", (w - 0.4, 0.08), light, 6, offset=[0, 0.08])]},
                {"name": "passable", "components": [
                    shape("roundedBox", (w - 0.3, h - 0.24), "#FFFFFF55", 6, cornerRadius=0.08)]}]})


def laser_doors(h=6.0):
    """A laser barrier between two posts; its own colour's ball never meets the barrier."""
    for colour, (name, main, light, dark) in COLOURS.items():
        write(f"laser-door-{name}", {
            "name": f"LaserDoor{name.capitalize()}",
            "components": [
                {"type": "ObjectLaserDoor", "m_key": "", "m_playerType": colour, "m_laser": {"ref": "beam"},
                 "m_boxCollider": {"ref": "barrier"}, "m_audioFadeOut": "switch", "m_horizontalSize": h,
                 "m_top": {"ref": "top"}, "m_bottom": {"ref": "bottom"}, "m_openTime": 1.5}],
            "children": [
                {"name": "beam", "components": [shape("box", (0.22, h), main, 9, outlineColor=light + "AA",
                                                      outlineWidth=0.05)]},
                {"name": "barrier", "components": [
                    {"type": "BoxCollider2D", "size": [0.5, h]}]},
                {"name": "top", "transform": {"position": [0, h / 2, 0]}, "components": [
                    shape("roundedBox", (0.6, 0.4), "#616161", 10, cornerRadius=0.1, outlineColor=dark,
                          outlineWidth=0.06)]},
                {"name": "bottom", "transform": {"position": [0, -h / 2, 0]}, "components": [
                    shape("roundedBox", (0.6, 0.4), "#616161", 10, cornerRadius=0.1, outlineColor=dark,
                          outlineWidth=0.06)]}]})


def switches():
    """A floor button: a grey base with a cap of its colour that sinks when pressed."""
    for colour, (name, main, light, dark) in COLOURS.items():
        write(f"switch-{name}", {
            "name": f"Switch{name.capitalize()}",
            "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 0.8], "offset": [0, 0.4]},
                {"type": "ObjectSwitchRedBlue", "m_acceptablePlayer": colour, "m_keys": [], "m_cap": {"ref": "cap"},
                 "m_audio": "switch"}],
            "children": [
                {"name": "base", "components": [shape("roundedBox", (1.4, 0.2), "#757575", 4, cornerRadius=0.06,
                                                      offset=[0, 0.1])]},
                {"name": "cap", "transform": {"position": [0, 0.28, 0]}, "components": [
                    shape("roundedBox", (1.0, 0.2), main, 3, cornerRadius=0.08, outlineColor=dark,
                          outlineWidth=0.05)]}]})


def waters(w=6.0, h=2.0):
    """Water of a colour: a plain area that tells who is in, and the buoyant body inside it that
    the ball of the water's colour never meets."""
    for colour, (name, main, light, dark) in COLOURS.items():
        write(f"water-{name}", {
            "name": f"Water{name.capitalize()}", "layer": 4,
            "components": [
                {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]},
                {"type": "ObjectWaterRedBlue", "m_collider": {"ref": "fluid"}, "m_type": colour, "m_size3": [w, h],
                 "m_buoyancyEffector": {"ref": "fluid"}, "m_renderer": {"ref": "picture"},
                 "m_audioPlayerIn": "splash"}],
            "children": [
                {"name": "fluid", "layer": 4, "components": [
                    {"type": "BoxCollider2D", "isTrigger": True, "usedByEffector": True, "size": [w, h - 0.2],
                     "offset": [0, -0.1]},
                    {"type": "BuoyancyEffector2D", "density": 1.5, "linearDrag": 2, "angularDrag": 1}]},
                {"name": "picture", "transform": {"position": [0, -0.25, 0], "scale": [w, h + 0.5, 1]},
                 "components": [shape("box", (1, 1), main + "99", 12)]},
                {"name": "surface", "transform": {"position": [0, h / 2, 0]}, "components": [
                    shape("box", (w, 0.08), light + "CC", 13)]}]})


def hidden_tile(w=6.0, h=3.0):
    """A rock face over a passage: it fades while either ball is behind it."""
    write("hidden-tile", {
        "name": "HiddenTileRedBlue",
        "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h], "offset": [0, h / 2]},
            {"type": "ObjectHiddenTileRedBlue", "m_tile": {"ref": "tiles"}}],
        "children": [{"name": "tiles", "components": [
            shape("roundedBox", (w, h), "#6D4C41", 15, cornerRadius=0.3, offset=[0, h / 2],
                  outlineColor="#3E2723", outlineWidth=0.08)]}]})


def both_colours_zone(w=4.0, h=3.0):
    """A zone that sends its key once both balls are inside together: a frame half red, half blue."""
    write("trigger-both", {
        "name": "TriggerRedBlue",
        "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h], "offset": [0, h / 2]},
            {"type": "ObjectTriggerRedBlue", "m_key": "", "m_acceptables": [RED, BLUE], "m_collider": {"ref": ""}}],
        "children": [
            {"name": "red-half", "components": [shape("box", (w / 2, 0.12), COLOURS[RED][1], 3,
                                                      offset=[-w / 4, 0.06])]},
            {"name": "blue-half", "components": [shape("box", (w / 2, 0.12), COLOURS[BLUE][1], 3,
                                                       offset=[w / 4, 0.06])]}]})


def load(rel):
    with open(os.path.join(ROOT, "assets", "objects", rel + ".json")) as fh:
        return json.load(fh)


def retype(node, types, parts=None):
    """A copy of a template tree with its component types swapped (one-ball class -> two-ball
    twin) and, by child name, some children replaced by `parts`."""
    if isinstance(node, list):
        return [retype(n, types, parts) for n in node]
    if not isinstance(node, dict):
        return node
    if parts and node.get("name") in parts and "components" in node:
        return parts[node["name"]]
    out = {k: retype(v, types, parts) for k, v in node.items()}
    if out.get("type") in types:
        out["type"] = types[out["type"]]
    return out


def touch_part(size, offset):
    """The contact trigger of a two-ball ground monster: tells it of every ball that touches it."""
    return {"name": "body", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": list(size), "offset": list(offset)},
        {"type": "Trigger2DHelper", "m_layerMask": PLAYER,
         "m_onTriggerEnter2D": [{"targetObject": {"ref": ""}, "method": "OnTouch"}]}]}


def twins():
    """The two-ball copies of one-ball pickups, force objects and monsters: the same looks, with
    the twin classes. The ground monsters meet the balls through a touch relay; the walking bomb's
    blast kills either ball."""
    write("star", dict(retype(load("collect/star"), {"ObjectStar": "ObjectStarRedBlue"}), name="StarRedBlue"))
    write("spring", dict(retype(load("force/spring"), {"ObjectSprings": "ObjectSpringsRedBlue"}), name="SpringRedBlue"))
    write("cloud", dict(retype(load("force/cloud"), {"ObjectCloud": "ObjectCloudRedBlue",
                                                      "ObjectCloudTop": "ObjectCloudTopRedBlue"}), name="CloudRedBlue"))
    big = retype(load("collect/size-mushroom"), {"ObjectDezEzur": "ObjectDezEzurRedBlue"})
    for c in big["components"]:
        c.pop("m_canFly", None)  # the two-ball pickup always flies
    write("big-mike", dict(big, name="BigMikeRedBlue"))
    spawner = retype(load("collect/coin-burst"), {"ObjectCoinPhysicsSpawner": "ObjectCoinPhysicsSpawnerRedBlue"})
    write("coin-burst", dict(spawner, name="CoinBurstRedBlue"))
    burst = retype(load("collect/coin-burst"), {"ObjectCoinPhysicsSpawner": "ObjectCoinPhysicsRedBlue"})
    for c in burst["components"]:
        if c["type"] == "ObjectCoinPhysicsRedBlue":
            c.pop("m_key", None)
            c["m_autoCollect"] = True
    write("coin-rain", dict(burst, name="CoinRainRedBlue"))
    for src, dst, cls, body in (("ground-jump", "monster-jumper", "ObjectMonsterGroundJump", ((1.2, 1.25), (0, 0.55))),
                                ("square", "monster-square", "ObjectMonsterSquare", ((1.2, 1.15), (0, 0.5))),
                                ("ground-boom", "monster-boom", "ObjectMonsterGroundBoom", ((1.2, 1.2), (0, 0.5)))):
        tpl = retype(load("monsters/" + src), {cls: cls + "RedBlue", "MonsterBomb": "MonsterBombRedBlue"},
                     {"body": touch_part(*body)})
        for c in tpl["components"]:
            c.pop("m_explosionKey", None)
            if c["type"] == cls + "RedBlue":
                c["m_ballForce"] = 3000
        for child in tpl.get("children", []):
            for c in child.get("components", []):
                c.pop("m_killImmediate", None)
        write(dst, dict(tpl, name=tpl["name"] + "RedBlue"))
    fly = retype(load("monsters/fly2"), {"ObjectMonsterFly2": "ObjectMonsterFly2RedBlue"})
    for c in fly["components"]:
        if c["type"] == "ObjectMonsterFly2RedBlue":
            c.pop("m_goldForm", None)
            c["m_ballForce"] = 3000
    write("monster-fly2", dict(fly, name="MonsterFly2RedBlue"))


if __name__ == "__main__":
    os.makedirs(OBJECTS, exist_ok=True)
    platforms()
    laser_doors()
    switches()
    waters()
    hidden_tile()
    both_colours_zone()
    twins()
