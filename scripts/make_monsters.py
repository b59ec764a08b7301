#!/usr/bin/env python3
"""Writes the monster templates (assets/objects/monsters/) and their skeletons (assets/skeletons/).

Monsters are drawn from shapes like everything else: a body in the monster's colour, eyes, and
animations that squash, flash and shrink the body. Every monster carries a coin burst child that
pays its coins when it dies.

    scripts/make_monsters.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OBJECTS = os.path.join(ROOT, "assets", "objects", "monsters")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")
GROUND = 1 << 8


def write(path, data):
    with open(path, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def skeleton(name, body, shape="roundedBox", size=(1.0, 1.0), extra=(), events=None, more=None, skins=None, eyes=True):
    """A body bone with the monster's shape and two eyes; the shared animations key its scale.
    `more` adds animations of the monster's own; `skins` adds named skins that recolour
    attachments (name -> {attachment: colour})."""
    w, h = size
    attachments = [
        {"name": "body", "bone": "bone", "shape": shape, "color": body, "size": [w, h], "offset": [0, h / 2],
         "cornerRadius": 0.25, "order": 0},
        {"name": "eye-l", "bone": "bone", "shape": "circle", "color": "#FFFFFF", "size": [0.26, 0.3],
         "offset": [-0.2, h * 0.65], "order": 1},
        {"name": "eye-r", "bone": "bone", "shape": "circle", "color": "#FFFFFF", "size": [0.26, 0.3],
         "offset": [0.2, h * 0.65], "order": 1},
        {"name": "pupil-l", "bone": "bone", "shape": "circle", "color": "#212121", "size": [0.12, 0.14],
         "offset": [-0.24, h * 0.63], "order": 2},
        {"name": "pupil-r", "bone": "bone", "shape": "circle", "color": "#212121", "size": [0.12, 0.14],
         "offset": [0.16, h * 0.63], "order": 2},
    ] + list(extra)
    if not eyes:  # a monster in disguise shows its eyes on a part of its own
        attachments = [a for a in attachments if not a["name"].startswith(("eye-", "pupil-"))]
    squash = lambda t, sx, sy: {"time": t, "scaleX": sx, "scaleY": sy}
    anims = {
        "idle": {"duration": 1.0, "bones": {"bone": [squash(0, 1, 1), squash(0.5, 1.05, 0.95), squash(1.0, 1, 1)]}},
        "walk": {"duration": 0.6, "bones": {"bone": [squash(0, 1, 1), squash(0.3, 0.95, 1.06), squash(0.6, 1, 1)]}},
        "run": {"duration": 0.4, "bones": {"bone": [squash(0, 1, 1), squash(0.2, 0.92, 1.08), squash(0.4, 1, 1)]}},
        "danger": {"duration": 0.6, "bones": {"bone": [squash(0, 1, 1), squash(0.3, 1.25, 1.25), squash(0.6, 1, 1)]},
                   "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.3, "color": "#FF5252"}, {"time": 0.6, "color": "#FFFFFF"}]},
        "dead2": {"duration": 0.4, "bones": {"bone": [squash(0, 1.4, 0.3), squash(0.4, 1.2, 0.1)]}},
        "hit": {"duration": 0.35, "bones": {"bone": [squash(0, 1.3, 0.6), squash(0.35, 1, 1)]},
                "color": [{"time": 0, "color": "#FF8A80"}, {"time": 0.35, "color": "#FFFFFF"}]},
        "dead": {"duration": 0.45, "bones": {"bone": [squash(0, 1.4, 0.4), squash(0.45, 0.1, 0.1)]},
                 "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.45, "color": "#FFFFFF00"}]},
        "attack": {"duration": 0.8, "bones": {"bone": [squash(0, 1, 1), squash(0.4, 1.2, 0.85), squash(0.8, 1, 1)]}},
    }
    anims.update(more or {})
    all_skins = [{"name": "default", "attachments": attachments}]
    for skin, colours in (skins or {}).items():
        all_skins.append({"name": skin, "attachments": [dict(a, color=colours.get(a["name"], a["color"]))
                                                        for a in attachments]})
    out = {"bones": [{"name": "root"}, {"name": "bone", "parent": "root"}],
           "skins": all_skins, "animations": anims}
    if events:
        out["events"] = {e: {} for e, _, _ in events}
        for e, anim, t in events:
            anims[anim].setdefault("events", []).append({"name": e, "time": t})
    write(os.path.join(SKELETONS, name + ".json"), out)


def coin_burst():
    """The burst that pays a dead monster's coins, and the floating text it copies for each share."""
    return {"name": "coins", "components": [{"type": "CoinEffect", "m_coinEffect": {"ref": "coins/coin-text"},
                                             "m_audioCollect": "collect-coin"}],
            "children": [{"name": "coin-text", "active": False, "components": [
                {"type": "CoinSingleEffect"},
                {"type": "TextRenderer", "text": "+", "fontSize": 0.5, "color": "#FFD54F", "bold": True,
                 "sortingOrder": 30}]}]}


def base_fields(coin, health=1):
    return {"health": health, "coin": coin, "center": {"ref": "center"}, "skeleton": {"ref": "look"},
            "coinEffect": {"ref": "coins"}, "m_audioHit": "stomp"}


def look(skel, order=6):
    return {"name": "look", "components": [{"type": "SkeletonAnimation", "skeletonData": skel, "animationName": "idle",
                                            "sortingOrder": order}]}


def center(y):
    return {"name": "center", "transform": {"position": [0, y, 0]}}


def ground_jump():
    skeleton("monster-jumper", "#7CB342")
    comp = dict(base_fields(10), **{"type": "ObjectMonsterGroundJump", "m_moveSpeed": 2.5, "m_jumpTime": 2.5,
                                    "m_jumpForce": 7, "m_groundLayer": GROUND, "m_collider": {"ref": ""},
                                    "m_borderLenght": 6, "m_audioDead": "explosion"})
    gold_pair("ground-jump", "MonsterGroundJump", "monster-jumper", comp, ground_jump_root)


def ground_jump_root(name, comp, skel):
    return {
        "name": name, "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [0.9, 0.9], "offset": [0, 0.45]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-jumper"), center(0.5),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 1.25], "offset": [0, 0.55]},
                         {"type": "MonsterBody"}]},
                     {"name": "weak-point", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.3], "offset": [0, 0.1]},
                         {"type": "MonsterWeakPoint"}]},
                     coin_burst()]}


# What a gold form has of its own: it stands still, is paid in gold and bursts into coins.
GOLD_FIELDS = {"m_isGold": True, "m_audioDeadCoin": "collect-coin", "m_coinExplode": "monsters/coin-explode",
               "m_friction1": {"friction": 1, "bounciness": 0}}
GOLD_BODY = "#FFC107"


def gold_pair(file, name, skel, comp, root, coin=50):
    """Writes a monster and its gold form (the same class, gold and frozen, worth `coin`): the
    monster's template names the gold one, which a gold potion turns it into."""
    gold_skel = skel + "-gold"
    recolour(skel, gold_skel, GOLD_BODY)
    normal = dict(comp, m_goldForm="monsters/" + file + "-gold", m_audioDeadCoin="collect-coin")
    data = root(name, normal, skel)
    data["children"] = [c if c["name"] != "look" else look(skel) for c in data["children"]]
    write(os.path.join(OBJECTS, file + ".json"), data)
    gold = dict(comp, coin=coin, **GOLD_FIELDS)
    data = root(name + "Gold", gold, gold_skel)
    data["children"] = [c if c["name"] != "look" else look(gold_skel) for c in data["children"]]
    write(os.path.join(OBJECTS, file + "-gold.json"), data)


def recolour(skel, to, body):
    """A copy of a written skeleton whose body (and cap or fuse) is gold."""
    with open(os.path.join(SKELETONS, skel + ".json")) as fh:
        data = json.load(fh)
    for sk in data["skins"]:
        for a in sk["attachments"]:
            if a["name"] in ("body", "cap"):
                a["color"] = body
            elif a["name"] in ("dot", "spark"):
                a["color"] = "#FFF8E1"
    write(os.path.join(SKELETONS, to + ".json"), data)


def coin_explode():
    """The coins a gold form bursts into when it dies: they fly apart and fade."""
    bones = [{"name": "root"}]
    attachments, keys = [], {}
    for i in range(6):
        bone = "coin%d" % i
        bones.append({"name": bone, "parent": "root"})
        attachments.append({"name": bone, "bone": bone, "shape": "circle", "color": "#FFD54F", "size": [0.38, 0.38],
                            "order": i, "outlineWidth": 0.05, "outlineColor": "#F9A825"})
        dx = [-1.1, -0.6, 0, 0.6, 1.1, 0.2][i]
        dy = [0.9, 1.5, 1.8, 1.5, 0.9, 1.2][i]
        keys[bone] = [{"time": 0, "x": 0, "y": 0, "scaleX": 0.6, "scaleY": 0.6},
                      {"time": 0.6, "x": dx, "y": dy, "scaleX": 1.1, "scaleY": 1.1}]
    write(os.path.join(SKELETONS, "fx-coin-explode.json"), {
        "bones": bones, "skins": [{"name": "default", "attachments": attachments}],
        "animations": {"burst": {"duration": 0.6, "bones": keys,
                                 "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.4, "color": "#FFFFFF"},
                                           {"time": 0.6, "color": "#FFFFFF00"}]}}})
    write(os.path.join(OBJECTS, "coin-explode.json"), {
        "name": "CoinExplode",
        "components": [{"type": "SkeletonAnimation", "skeletonData": "fx-coin-explode", "animationName": "burst",
                        "loop": False, "sortingOrder": 12},
                       {"type": "EffectJump", "m_skeleton": {"ref": ""}}]})


def fire():
    skeleton("monster-fire", "#E64A19", size=(1.1, 1.3),
             extra=[{"name": "flame", "bone": "bone", "shape": "circle", "color": "#FFB300", "size": [0.6, 0.8],
                     "offset": [0, 1.45], "order": 3},
                    {"name": "mouth", "bone": "bone", "shape": "box", "color": "#3E2723", "size": [0.4, 0.12],
                     "offset": [-0.3, 0.45], "order": 2}],
             events=[("attackready", "attack", 0.4)])
    skeleton("fire-bullet", "#FF7043", shape="circle", size=(0.5, 0.5))
    write(os.path.join(OBJECTS, "fire-bullet.json"), {
        "name": "FireBullet", "tag": "bullet",
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.25},
            {"type": "ObjectMonsterFireBullet", "m_skeleton": {"ref": "look"}, "m_audioBullet": "spike-break",
             "m_audioShoot": "gumball-shot"}],
        "children": [{"name": "look", "transform": {"position": [0, -0.25, 0]}, "components": [
            {"type": "SkeletonAnimation", "skeletonData": "fire-bullet", "animationName": "idle", "sortingOrder": 7}]}]})
    comp = dict(base_fields(15), **{"type": "ObjectMonsterFire", "m_bulletSpeed": 5, "m_timeShoot": 2.5,
                                    "m_bullet": "monsters/fire-bullet",
                                    "m_audioHurt": "explosion"})
    write(os.path.join(OBJECTS, "fire.json"), {
        "name": "MonsterFire", "tag": "monster",
        "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [1.0, 1.2], "offset": [0, 0.6]}, comp],
        "children": [look("monster-fire"), center(0.6), {"name": "muzzle", "transform": {"position": [-0.6, 0.5, 0]}},
                     coin_burst()]})


def static_thorn():
    skeleton("monster-thorn", "#6A1B9A", shape="circle", size=(1.1, 1.1),
             extra=[{"name": f"spike{i}", "bone": "bone", "shape": "box", "color": "#4A148C", "size": [0.16, 0.5],
                     "offset": [ox, oy], "rotation": rot, "order": -1}
                    for i, (ox, oy, rot) in enumerate([(0, 1.2, 0), (-0.55, 0.9, 45), (0.55, 0.9, -45)])])
    comp = dict(base_fields(5), **{"type": "ObjectMonsterStatic", "m_ballHitTimes": -1, "m_audioHurt": "explosion"})
    write(os.path.join(OBJECTS, "static-thorn.json"), {
        "name": "MonsterStatic", "tag": "monster",
        "components": [{"type": "CircleCollider2D", "isTrigger": True, "radius": 0.55, "offset": [0, 0.55]}, comp],
        "children": [look("monster-thorn"), center(0.55), coin_burst()]})


def square_template(file, name, height, parts, gold=False):
    """A square: solid on the ground, its parts (how the ball meets it) added as children."""
    comp = dict(base_fields(10), **{"type": "ObjectMonsterSquare", "m_moveSpeed": 1.5, "m_groundLayer": GROUND,
                                    "m_collider": {"ref": ""}, "m_audioDead": "explosion"})

    def root(name, comp, skel):
        return {
            "name": name, "tag": "monster",
            "components": [
                {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
                {"type": "BoxCollider2D", "size": [0.9, height], "offset": [0, height / 2]},
                {"type": "TriggerController", "deadKeys": []},
                comp],
            "children": [look(skel), center(0.45)] + parts + [coin_burst()]}
    if gold:
        gold_pair(file[:-len(".json")], name, "monster-square", comp, root)
    else:
        write(os.path.join(OBJECTS, file), root(name, comp, "monster-square"))


def square():
    skeleton("monster-square", "#1E88E5", size=(1.0, 0.9))
    square_template("square.json", "MonsterSquare", 0.8, [
        {"name": "body", "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 1.15], "offset": [0, 0.5]},
            {"type": "MonsterBody"}]}], gold=True)


def move_flat():
    skeleton("monster-flyer", "#8E24AA", shape="circle", size=(1.0, 0.8),
             extra=[{"name": "wing-l", "bone": "bone", "shape": "circle", "color": "#CE93D8", "size": [0.6, 0.3],
                     "offset": [-0.55, 0.6], "order": -1},
                    {"name": "wing-r", "bone": "bone", "shape": "circle", "color": "#CE93D8", "size": [0.6, 0.3],
                     "offset": [0.55, 0.6], "order": -1}])
    comp = dict(base_fields(10), **{"type": "ObjectMonsterMoveFlat", "m_speed": 3, "m_collider": {"ref": ""},
                                    "m_body": {"ref": "body"}, "m_audioHurt": "explosion", "m_wallLayer": GROUND})
    write(os.path.join(OBJECTS, "move-flat.json"), {
        "name": "MonsterMoveFlat", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [1.0, 0.8], "offset": [0, 0.4]},
            comp],
        "children": [look("monster-flyer"), center(0.4),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 0.9], "offset": [0, 0.4]},
                         {"type": "ObjectMonsterMoveFlatChild"}]},
                     coin_burst()]})


def bomb(kill=True, radius=1.4):
    """The blast a dying exploder leaves for a moment: it waits switched off under its monster."""
    return {"name": "bomb", "active": False, "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": radius, "offset": [0, 0.5]},
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "ShapeRenderer", "shape": "circle", "size": [radius * 2, radius * 2], "color": "#FF7043AA",
         "offset": [0, 0.5], "sortingOrder": 11},
        {"type": "MonsterBomb", "m_killImmediate": kill}]}


def mushroom():
    skeleton("monster-mushroom", "#F4E1C1", size=(0.8, 0.8),
             extra=[{"name": "cap", "bone": "bone", "shape": "circle", "color": "#D32F2F", "size": [1.4, 0.8],
                     "offset": [0, 0.95], "order": 3},
                    {"name": "dot", "bone": "bone", "shape": "circle", "color": "#FFFFFF", "size": [0.25, 0.2],
                     "offset": [0.25, 1.1], "order": 4}],
             events=[("explode", "dead", 0.3)])
    comp = dict(base_fields(10), **{"type": "ObjectMonsterMushroom", "m_moveSpeed": 0, "m_groundLayer": GROUND,
                                    "m_collider": {"ref": ""}, "m_body": {"ref": "body"}, "m_bomb": {"ref": "bomb"},
                                    "m_audioDead": "stomp", "m_audioExplode": "explosion"})
    gold_pair("mushroom", "MonsterMushroom", "monster-mushroom", comp, mushroom_root)


def mushroom_root(name, comp, skel):
    return {
        "name": name, "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [0.9, 1.0], "offset": [0, 0.5]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-mushroom"), center(0.6),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.3, 1.35], "offset": [0, 0.6]},
                         {"type": "MonsterBody"}]},
                     bomb(kill=False, radius=1.2), coin_burst()]}


def ground_boom():
    skeleton("monster-boom", "#37474F", shape="circle", size=(1.0, 1.0),
             extra=[{"name": "fuse", "bone": "bone", "shape": "box", "color": "#8D6E63", "size": [0.1, 0.4],
                     "offset": [0, 1.15], "order": 3},
                    {"name": "spark", "bone": "bone", "shape": "circle", "color": "#FFEB3B", "size": [0.22, 0.22],
                     "offset": [0, 1.4], "order": 4}])
    comp = dict(base_fields(10), **{"type": "ObjectMonsterGroundBoom", "m_moveSpeed": 1.5, "m_explosionTime": 3,
                                    "m_groundLayer": GROUND, "m_collider": {"ref": ""}, "m_soundTiktok": "click",
                                    "m_soundTiktokFast": "click", "m_soundExplode": "explosion",
                                    "m_audioDead": "stomp", "vision": {"ref": "vision"}, "bomb": {"ref": "bomb"}})
    gold_pair("ground-boom", "MonsterGroundBoom", "monster-boom", comp, ground_boom_root)


def ground_boom_root(name, comp, skel):
    return {
        "name": name, "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": 0.45, "offset": [0, 0.45]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-boom"), center(0.5),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 1.2], "offset": [0, 0.5]},
                         {"type": "MonsterBody"}]},
                     {"name": "vision", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [12, 4], "offset": [0, 1.5]},
                         {"type": "MonsterVision"}]},
                     bomb(), coin_burst()]}


# ---------------------------------------------------------------- the marsh monsters
# Fish, flowers, snakes, the ghost, the cactus, the roller and the hanging monster. Their zones
# are child triggers that forward to the monster by name; each zone carries a kinematic body of
# its own so that a zone's contacts never reach the monster's own trigger handlers.

def bone_y(t, y, sx=1, sy=1):
    return {"time": t, "y": y, "scaleX": sx, "scaleY": sy}


def zone(name, size, enter=None, exit=None, offset=(0, 0), circle=None, target=""):
    helper = {"type": "Trigger2DHelper"}
    if enter:
        helper["m_onTriggerEnter2D"] = [{"targetObject": {"ref": target}, "method": enter}]
    if exit:
        helper["m_onTriggerExit2D"] = [{"targetObject": {"ref": target}, "method": exit}]
    shape = ({"type": "CircleCollider2D", "isTrigger": True, "radius": circle} if circle else
             {"type": "BoxCollider2D", "isTrigger": True, "size": list(size), "offset": list(offset)})
    return {"name": name, "components": [{"type": "Rigidbody2D", "bodyType": 1}, shape, helper]}


def hp_bar(y):
    """The hit-point bar over a monster: white behind red, hidden until a hurt shows it."""
    w = 0.78125
    return {"name": "hp", "active": False, "transform": {"position": [0, y, 0]}, "children": [
        {"name": "hp-back", "components": [{"type": "SpriteRenderer", "sprite": "hp-back", "drawMode": "sliced",
                                            "size": [w + 0.08, 0.2], "sortingOrder": 20}]},
        {"name": "hp-progress-white", "components": [{"type": "SpriteRenderer", "sprite": "hp-white",
                                                      "drawMode": "sliced", "size": [w, 0.12], "sortingOrder": 21}]},
        {"name": "hp-progress", "components": [{"type": "SpriteRenderer", "sprite": "hp-red", "drawMode": "sliced",
                                                "size": [w, 0.12], "sortingOrder": 22}]}]}


def looks():
    """The named sprite looks the monsters' stretched parts use (bars and threads)."""
    os.makedirs(os.path.join(ROOT, "assets", "looks"), exist_ok=True)
    write(os.path.join(ROOT, "assets", "looks", "sprites.json"), {
        "hp-back": {"shape": "roundedBox", "color": "#212121", "size": [0.86, 0.2], "cornerRadius": 0.08},
        "hp-white": {"shape": "box", "color": "#FFFFFF", "size": [0.78, 0.12]},
        "hp-red": {"shape": "box", "color": "#E53935", "size": [0.78, 0.12]},
        "thread": {"shape": "box", "color": "#D7CCC8", "size": [0.06, 1]},
        "thread-anchor": {"shape": "circle", "color": "#5D4037", "size": [0.4, 0.4]}})


def fish():
    skeleton("monster-fish", "#FF8A65", shape="circle", size=(1.3, 0.8),
             extra=[{"name": "tail", "bone": "bone", "shape": "polygon", "color": "#F4511E", "size": [1, 1],
                     "points": [[0.55, 0.4], [1.05, 0.75], [1.05, 0.05]], "order": -1},
                    {"name": "fin", "bone": "bone", "shape": "polygon", "color": "#F4511E", "size": [1, 1],
                     "points": [[-0.1, 0.75], [0.35, 0.75], [0.2, 1.05]], "order": -1}],
             more={"ready_attack": {"duration": 0.3, "bones": {"bone": [bone_y(0, 0), bone_y(0.3, -0.1, 1.15, 0.8)]}},
                   "jump_1": {"duration": 0.2, "bones": {"bone": [bone_y(0, 0, 0.9, 1.15), bone_y(0.2, 0)]}},
                   "jump_2": {"duration": 0.4, "bones": {"bone": [bone_y(0, 0), bone_y(0.4, 0, 1.05, 0.95)]}},
                   "jump_3": {"duration": 0.2, "bones": {"bone": [bone_y(0, 0, 0.9, 1.1), bone_y(0.2, 0)]}},
                   "jump_4": {"duration": 0.3, "bones": {"bone": [bone_y(0, 0, 1.2, 0.8), bone_y(0.3, 0)]}}})
    comp = dict(base_fields(10), **{"type": "ObjectMonsterFish", "m_moveSpeed": 1.5, "m_jumpHeight": 4,
                                    "m_jumpTime": 1.2, "m_jumpDuration": 2.5, "m_alertTime": 0.8,
                                    "m_impactForce": 3000, "m_wallCheckDistance": 0.4, "m_collider": {"ref": ""},
                                    "m_alert": {"ref": "alert"}, "m_top": {"ref": "top"}, "m_body": {"ref": "body"},
                                    "m_audioDead": "splash", "m_wallLayer": GROUND})
    write(os.path.join(OBJECTS, "fish.json"), {
        "name": "MonsterFish", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [1.3, 0.75], "offset": [0, 0.4]},
            comp],
        "children": [look("monster-fish"), center(0.4),
                     {"name": "alert", "active": False, "transform": {"position": [0, 1.5, 0]}, "components": [
                         {"type": "TextRenderer", "text": "!", "fontSize": 0.7, "color": "#D50000", "bold": True,
                          "sortingOrder": 14}]},
                     zone("top", (1.1, 0.35), enter="OnTopTrigger", offset=(0, 0.9)),
                     zone("body", (1.5, 0.55), enter="OnBodyTrigger", offset=(0, 0.35)),
                     coin_burst()]})


def flower_skeleton(name, petals, stem="#43A047"):
    skeleton(name, stem, size=(0.7, 1.0),
             extra=[{"name": "petals", "bone": "bone", "shape": "circle", "color": petals, "size": [1.3, 0.7],
                     "offset": [0, 1.15], "order": -1},
                    {"name": "leaf", "bone": "bone", "shape": "circle", "color": "#2E7D32", "size": [0.7, 0.25],
                     "offset": [0.45, 0.3], "order": 3}],
             more={"down": {"duration": 0.35, "bones": {"bone": [bone_y(0, 0), bone_y(0.35, -1.05)]}},
                   "down_idle": {"duration": 1.0, "bones": {"bone": [bone_y(0, -1.05), bone_y(0.5, -1.0), bone_y(1.0, -1.05)]}},
                   "up": {"duration": 0.35, "bones": {"bone": [bone_y(0, -1.05), bone_y(0.35, 0, 0.9, 1.1)]}},
                   "dead_idle": {"duration": 0.6, "bones": {"bone": [bone_y(0, 0, 1.1, 0.9), bone_y(0.3, 0, 0.95, 1.05),
                                                                     bone_y(0.6, 0, 1.1, 0.9)]}}})


def flower_root(name, comp, children):
    return {"name": name, "tag": "monster",
            "components": [
                {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
                {"type": "BoxCollider2D", "size": [0.8, 1.1], "offset": [0, 0.55]},
                {"type": "TriggerController", "deadKeys": []},
                comp],
            "children": [look(comp.get("_look", "monster-flower"), order=0), center(0.6),
                         {"name": "body", "components": [
                             {"type": "BoxCollider2D", "isTrigger": True, "size": [1.1, 1.4], "offset": [0, 0.65]},
                             {"type": "MonsterBody"}]}] + children + [coin_burst()]}


def flower():
    """The hiding flower, the flower it leaves when stomped, and its gold form."""
    flower_skeleton("monster-flower", "#EC407A")
    flower_skeleton("monster-flower-gold", "#FFD54F", stem="#FFB300")
    base = dict(base_fields(20), **{"type": "ObjectMonsterGroundFlower", "m_walkSpeed": 2, "m_runSpeedRatio": 2,
                                    "m_timeDelayRise": 2.5, "m_timeDelayCheckWalk": 2.5, "m_borderLenght": 6,
                                    "m_collider": {"ref": ""}, "m_audioDead": "stomp", "m_audioDeadCoin": "collect-coin"})
    comp = dict(base, **{"m_deadFlower": "monsters/flower-dead", "m_goldForm": "monsters/flower-gold",
                         "m_colliderWalk": {"ref": "walk-zone"}, "m_colliderRun": {"ref": "run-zone"},
                         "m_colliderEscape": {"ref": "escape-zone"}})
    write(os.path.join(OBJECTS, "flower.json"), flower_root("MonsterGroundFlower", comp, [
        zone("walk-zone", (24, 3), enter="OnWalk", offset=(0, 1.2)),
        zone("run-zone", (6, 3), enter="OnRun", offset=(0, 1.2)),
        zone("jump-zone", (3.6, 4), enter="OnJumpZoneTriggerEnter2D", exit="OnJumpZoneTriggerExit2D", offset=(0, 1.5)),
        zone("escape-zone", (30, 6), exit="OnEscape", offset=(0, 2))]))
    gold = dict(base, **{"m_isGold": True, "m_walkSpeed": 0, "coin": 60, "m_deadFlower": "monsters/flower-dead",
                         "m_friction1": {"friction": 1, "bounciness": 0}, "_look": "monster-flower-gold"})
    root = flower_root("MonsterGroundFlowerGold", gold, [])
    del gold["_look"]
    write(os.path.join(OBJECTS, "flower-gold.json"), root)
    write(os.path.join(OBJECTS, "flower-dead.json"), {
        "name": "MonsterGroundFlowerDead",
        "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [1.0, 1.0], "offset": [0, -0.1]},
                       {"type": "ObjectMonsterGroundFlowerDead", "center": {"ref": "center"},
                        "m_audioDeadCoin": "collect-coin", "m_effectDead": "monsters/flower-poof"}],
        "children": [{"name": "body", "children": [
            {"name": "stem", "transform": {"position": [0, -0.35, 0]}, "components": [
                {"type": "ShapeRenderer", "shape": "box", "size": [0.12, 0.5], "color": "#8D6E63", "sortingOrder": 5,
                 "rotation": 20}]},
            {"name": "petals", "transform": {"position": [0.12, -0.1, 0]}, "components": [
                {"type": "ShapeRenderer", "shape": "circle", "size": [0.7, 0.35], "color": "#F8BBD0", "sortingOrder": 6,
                 "outlineWidth": 0.05, "outlineColor": "#AD1457"}]},
            {"name": "coin", "transform": {"position": [0, 0.4, 0]}, "components": [
                {"type": "ShapeRenderer", "shape": "circle", "size": [0.4, 0.4], "color": "#FFD54F", "sortingOrder": 7,
                 "outlineWidth": 0.05, "outlineColor": "#F9A825"}]}]},
            {"name": "center"}]})


def fire_snake():
    skeleton("monster-fire-snake", "#D84315", shape="circle", size=(0.8, 0.75),
             extra=[{"name": "flame", "bone": "bone", "shape": "circle", "color": "#FFCA28", "size": [0.35, 0.5],
                     "offset": [0.1, 0.85], "order": -1}])
    write(os.path.join(OBJECTS, "fire-snake-tail.json"), {
        "name": "FireSnakeTail", "active": False,
        "components": [{"type": "Rigidbody2D", "bodyType": 1},
                       {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.28, "offset": [0, 0.35]},
                       {"type": "MonsterDamgeable", "m_damage": 1},
                       {"type": "ShapeRenderer", "shape": "circle", "size": [0.56, 0.56], "color": "#FF7043",
                        "offset": [0, 0.35], "sortingOrder": 5, "outlineWidth": 0.05, "outlineColor": "#BF360C"}]})
    comp = dict(base_fields(15), **{"type": "ObjectMonsterFireSnake", "m_tailCount": 5, "m_dealDamageDuration": 1,
                                    "m_jumpDuration": 2.2, "m_jumpForce": 12, "m_horizontalMoveSpeed": 2.5,
                                    "m_borderLenght": 6, "m_groundLayer": GROUND, "m_slerpTime": 0.25,
                                    "m_head": {"ref": "head"}, "m_tail": "monsters/fire-snake-tail",
                                    "m_headRigidbody": {"ref": "head"}, "m_headCollider": {"ref": "head"},
                                    "skeleton": {"ref": "head/look"}, "center": {"ref": "head/center"}})
    write(os.path.join(OBJECTS, "fire-snake.json"), {
        "name": "MonsterFireSnake", "tag": "monster", "components": [comp],
        "children": [{"name": "head", "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [0.75, 0.7], "offset": [0, 0.35]}],
            "children": [look("monster-fire-snake"), center(0.4),
                         zone("body-zone", (1.0, 0.95), enter="BodyOnHit", offset=(0, 0.45))]},
            coin_burst()]})


def snake_vines():
    skeleton("monster-vines", "#558B2F", size=(1.6, 0.5),
             extra=[{"name": "leaf1", "bone": "bone", "shape": "circle", "color": "#7CB342", "size": [0.4, 0.25],
                     "offset": [-0.5, 0.55], "order": 3},
                    {"name": "leaf2", "bone": "bone", "shape": "circle", "color": "#7CB342", "size": [0.4, 0.25],
                     "offset": [0.45, 0.5], "order": 3}],
             events=[("attack", "attack", 0.4)], eyes=False,
             more={"trans": {"duration": 0.4, "bones": {"bone": [bone_y(0, 0, 1, 0.6), bone_y(0.4, 0)]}},
                   "attack": {"duration": 0.8, "bones": {"bone": [
                       {"time": 0, "x": 0, "scaleX": 1, "scaleY": 1}, {"time": 0.35, "x": 0.2, "scaleX": 0.9, "scaleY": 1.1},
                       {"time": 0.45, "x": -0.5, "scaleX": 1.3, "scaleY": 0.9}, {"time": 0.8, "x": 0, "scaleX": 1, "scaleY": 1}]}}})
    comp = dict(base_fields(0), **{"type": "ObjectMonsterSnakeVines", "m_speed": 2, "m_timeRotate": 0.6,
                                   "m_groundLayer": GROUND, "m_wallLayer": GROUND, "m_collider": {"ref": ""},
                                   "m_colliderGround": {"ref": ""}, "m_colliderWall": {"ref": ""},
                                   "m_body": {"ref": "body"}, "m_rangeFollow": {"ref": "follow-range"},
                                   "m_audioHurt": "explosion"})
    comp.pop("coinEffect")
    write(os.path.join(OBJECTS, "snake-vines.json"), {
        "name": "MonsterSnakeVines", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "PolygonCollider2D", "isTrigger": True,
             "points": [[-0.85, 0.05], [0.85, 0.05], [0.85, 0.6], [-0.85, 0.6]]},
            # what it stands on and probes walls and ledges with: tall enough that the wall probe,
            # a little below its middle, runs clear of the ground
            {"type": "BoxCollider2D", "size": [1.5, 0.8], "offset": [0, 0.4]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-vines"), center(0.3),
                     {"name": "body", "children": [
                         {"name": "eye", "transform": {"position": [-0.62, 0.42, 0]}, "components": [
                             {"type": "ShapeRenderer", "shape": "circle", "size": [0.22, 0.22], "color": "#FFEB3B",
                              "sortingOrder": 8}]},
                         {"name": "tongue", "transform": {"position": [-0.92, 0.22, 0]}, "components": [
                             {"type": "ShapeRenderer", "shape": "box", "size": [0.3, 0.06], "color": "#E53935",
                              "sortingOrder": 8}]}]},
                     zone("wake-zone", (7, 5), enter="WakeUp", offset=(0, 0)),
                     zone("attack-zone", (1.4, 1.2), enter="AttackEnter", exit="AttackExit", offset=(-1.2, 0.5)),
                     zone("follow-range", (12, 4), enter="FollowTarget", exit="LoseTrackTarget", offset=(0, 1))]})


def ghost():
    skeleton("monster-ghost", "#ECEFF1", size=(1.0, 1.1),
             extra=[{"name": "wisp", "bone": "bone", "shape": "polygon", "color": "#CFD8DC", "size": [1, 1],
                     "points": [[-0.5, 0.1], [0.5, 0.1], [0.25, -0.3], [0, 0.0], [-0.25, -0.3]], "order": -1},
                    {"name": "mouth", "bone": "bone", "shape": "circle", "color": "#37474F", "size": [0.25, 0.18],
                     "offset": [0, 0.35], "order": 2}],
             more={"idle_cry": {"duration": 0.8, "bones": {"bone": [bone_y(0, 0, 1.1, 0.9), bone_y(0.8, 0)]},
                                "color": [{"time": 0, "color": "#90CAF9"}, {"time": 0.8, "color": "#90CAF9"}]},
                   "idle": {"duration": 1.6, "bones": {"bone": [bone_y(0, 0), bone_y(0.8, 0.2), bone_y(1.6, 0)]},
                            "color": [{"time": 0, "color": "#FFFFFFDD"}, {"time": 1.6, "color": "#FFFFFFDD"}]}})
    write(os.path.join(OBJECTS, "ghost-burst.json"), {
        "name": "GhostBurst",
        "components": [{"type": "ParticleSystem", "sortingOrder": 12,
                        "main": {"duration": 0.3, "looping": False, "startLifetime": 0.6, "startSpeed": 3,
                                 "startSize": 0.3, "startColor": "#ECEFF1", "startColor2": "#90CAF9",
                                 "gravityModifier": -0.2, "maxParticles": 20}},
                       {"type": "FadeObjectTimer", "m_useFade": True, "m_timeLife": 1, "m_isDestroy": True}]})
    comp = dict(base_fields(0, health=1), **{"type": "ObjectMonsterGhost", "m_movementSpeed": 2.5, "m_followRange": 4,
                                             "m_unfollowRange": 9, "m_explosion": "monsters/ghost-burst",
                                             "m_deadMoveRange": 4, "m_fadeOutTime": 1.5, "m_resumeDelayTime": 1,
                                             "m_activeRangeCollider": {"ref": "range"}, "m_light": {"ref": "light"},
                                             "m_audioFollow": "click", "m_audioDead": "explosion",
                                             "healthProgress": {"ref": "hp/hp-progress"}, "center": {"ref": "look"}})
    comp.pop("coinEffect")
    write(os.path.join(OBJECTS, "ghost.json"), {
        "name": "MonsterGhost", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.5, "offset": [0, 0.5]},
            comp],
        "children": [look("monster-ghost", order=9),
                     {"name": "range", "components": [
                         {"type": "Rigidbody2D", "bodyType": 1},
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 4, "offset": [0, 0.5]},
                         {"type": "Trigger2DHelper", "m_onTriggerEnter2D": [{"targetObject": {"ref": ""},
                                                                             "method": "FollowPlayer"}]}]},
                     {"name": "light", "components": [{"type": "Light2D", "lightType": "point", "intensity": 0.5,
                                                       "pointLightOuterRadius": 1.6, "pointLightInnerRadius": 0.5,
                                                       "color": "#B3E5FC"}]},
                     hp_bar(1.4)]})


def cactus_skeleton(name, body, arm):
    skeleton(name, body, size=(0.9, 1.5),
             extra=[{"name": "arm-l", "bone": "bone", "shape": "roundedBox", "color": arm, "size": [0.25, 0.6],
                     "offset": [-0.6, 0.9], "order": -1},
                    {"name": "arm-r", "bone": "bone", "shape": "roundedBox", "color": arm, "size": [0.25, 0.6],
                     "offset": [0.6, 0.9], "order": -1},
                    {"name": "mouth", "bone": "bone", "shape": "box", "color": "#33691E", "size": [0.3, 0.08],
                     "offset": [0, 0.7], "order": 2},
                    {"name": "feet", "bone": "bone", "shape": "box", "color": "#6D4C41", "size": [0.8, 0.15],
                     "offset": [0, 0.05], "order": 1}],
             skins={"dumb": {"mouth": "#33691E"}, "angry": {"mouth": "#B71C1C", "pupil-l": "#B71C1C",
                                                            "pupil-r": "#B71C1C"}},
             more={"foot": {"duration": 0.4, "bones": {"bone": [bone_y(0, -0.2), bone_y(0.4, 0.15, 0.9, 1.1)]}},
                   "foot_idle": {"duration": 1.2, "bones": {"bone": [bone_y(0, -0.2), bone_y(0.6, -0.18, 1.02, 0.98),
                                                                     bone_y(1.2, -0.2)]}},
                   "hug_1": {"duration": 0.4, "bones": {"bone": [bone_y(0, 0), bone_y(0.4, 0, 1.25, 0.85)]}},
                   "hug_2": {"duration": 0.5, "bones": {"bone": [bone_y(0, 0, 1.25, 0.85), bone_y(0.25, 0, 1.15, 0.9),
                                                                 bone_y(0.5, 0, 1.25, 0.85)]}},
                   "hug_3_end": {"duration": 0.4, "bones": {"bone": [bone_y(0, 0, 1.25, 0.85), bone_y(0.4, 0)]}}})


def cactus_root(name, comp, skin, children, look_name="monster-cactus"):
    lk = look(look_name)
    lk["components"][0]["initialSkinName"] = skin
    return {"name": name, "tag": "monster",
            "components": [
                {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
                {"type": "BoxCollider2D", "size": [0.9, 1.5], "offset": [0, 0.75]},
                {"type": "TriggerController", "deadKeys": []},
                comp],
            "children": [lk, center(0.75), {"name": "hug-pos", "transform": {"position": [0.8, 0.6, 0]}}] + children}


def cactus():
    """The hugging cactus: its dumb skin costs a health at the end of a hug, its angry one gives a
    heart; and its gold form."""
    cactus_skeleton("monster-cactus", "#689F38", "#558B2F")
    cactus_skeleton("monster-cactus-gold", "#FFCA28", "#FFB300")
    write(os.path.join(OBJECTS, "lose-health.json"), {
        "name": "LoseHealth", "active": False,
        "components": [{"type": "HealthSingleEffect"},
                       {"type": "TextRenderer", "text": "-1", "fontSize": 0.6, "color": "#E53935", "bold": True,
                        "sortingOrder": 30}]})
    base = dict(base_fields(0), **{"type": "ObjectMonsterGroundCatus", "m_speed": 2.5, "m_runSpeedRatio": 1.6,
                                   "m_hugDuration": 1.0, "m_heartBonus": 1, "m_collider": {"ref": ""},
                                   "m_hugPos": {"ref": "hug-pos"}, "m_playerScream": "jump",
                                   "m_loseHealthEff": "monsters/lose-health", "m_skinDumb": "dumb",
                                   "m_skinAngry": "angry"})
    base.pop("coinEffect")
    zones = [zone("entry-zone", (11, 3), enter="OnPlayerEntry", offset=(0, 1.2)),
             zone("run-zone", (5, 3), enter="OnRun2", offset=(0, 1.2)),
             zone("hug-zone", (1.5, 1.6), enter="OnHug", offset=(0, 0.8)),
             zone("escape-zone", (20, 7), exit="OnPlayerEscape", offset=(0, 2.5))]
    refs = {"m_goldForm": "monsters/cactus-gold", "m_colliderRun": {"ref": "run-zone"},
            "m_colliderHug": {"ref": "hug-zone"}, "m_colliderEscape": {"ref": "escape-zone"}}
    write(os.path.join(OBJECTS, "cactus.json"), cactus_root("MonsterGroundCatus", dict(base, **refs), "dumb", zones))
    write(os.path.join(OBJECTS, "cactus-kind.json"),
          cactus_root("MonsterGroundCatusKind", dict(base, **refs), "angry", [dict(z) for z in zones]))
    write(os.path.join(OBJECTS, "cactus-gold.json"),
          cactus_root("MonsterGroundCatusGold", dict(base, m_isGold=True, m_speed=0), "dumb", [],
                      look_name="monster-cactus-gold"))


def follow():
    """The roller: pushed toward the ball whenever the ball is level with it; an authored hop
    (an animation calling its jump part by name) bounces it now and then."""
    write(os.path.join(OBJECTS, "follow.json"), {
        "name": "MonsterFollow", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "linearDrag": 12, "angularDrag": 0.5},
            {"type": "CircleCollider2D", "radius": 0.55, "offset": [0, 0.55],
             "sharedMaterial": {"friction": 0.6, "bounciness": 0}},
            dict({k: v for k, v in base_fields(10).items() if k != "skeleton"}, **{"type": "ObjectMonsterFollow", "m_force": 60, "m_timeWaitToHit": 1,
                                     "m_coin": 10, "m_playerLayer": 1 << 9, "m_collider": {"ref": ""},
                                     "m_body": {"ref": "look"}, "m_audioHurt": "explosion"}),
            {"type": "MonsterJump", "m_rigidbody": {"ref": ""}},
            {"type": "Animator", "controller": {
                "name": "roller-hop",
                "clips": [{"name": "hop", "length": 2.4, "loop": True,
                           "events": [{"time": 2.0, "function": "OnJump", "parameter": "float", "floatParameter": 5}]}],
                "layers": [{"defaultState": "hop", "states": [{"name": "hop", "clip": "hop"}]}]}}],
        "children": [
            {"name": "look", "transform": {"position": [0, 0.55, 0]}, "components": [
                {"type": "ShapeRenderer", "shape": "circle", "size": [1.1, 1.1], "color": "#5E35B1", "sortingOrder": 6,
                 "outlineWidth": 0.08, "outlineColor": "#311B92"}],
             "children": [
                 {"name": "spike0", "transform": {"position": [0, 0.55, 0]}, "components": [
                     {"type": "ShapeRenderer", "shape": "box", "size": [0.14, 0.35], "color": "#311B92", "sortingOrder": 5}]},
                 {"name": "spike1", "transform": {"position": [0, -0.55, 0]}, "components": [
                     {"type": "ShapeRenderer", "shape": "box", "size": [0.14, 0.35], "color": "#311B92", "sortingOrder": 5}]},
                 {"name": "spike2", "transform": {"position": [0.55, 0, 0]}, "components": [
                     {"type": "ShapeRenderer", "shape": "box", "size": [0.35, 0.14], "color": "#311B92", "sortingOrder": 5}]},
                 {"name": "spike3", "transform": {"position": [-0.55, 0, 0]}, "components": [
                     {"type": "ShapeRenderer", "shape": "box", "size": [0.35, 0.14], "color": "#311B92", "sortingOrder": 5}]},
                 {"name": "eye", "transform": {"position": [0.15, 0.15, 0]}, "components": [
                     {"type": "ShapeRenderer", "shape": "circle", "size": [0.3, 0.3], "color": "#FFFFFF", "sortingOrder": 7}]}]},
            center(0.55), coin_burst()]})


def move_up_down():
    """The hanging monster on its thread: down and up forever, hurting at a touch."""
    skeleton("monster-spider", "#424242", shape="circle", size=(0.9, 0.8),
             extra=[{"name": f"leg{i}", "bone": "bone", "shape": "box", "color": "#212121", "size": [0.5, 0.08],
                     "offset": [ox, 0.4 + oy], "rotation": rot, "order": -1}
                    for i, (ox, oy, rot) in enumerate([(-0.55, 0.1, 30), (-0.55, -0.1, -30), (0.55, 0.1, -30),
                                                       (0.55, -0.1, 30)])])
    child = dict(base_fields(10), **{"type": "ObjectMonsterMoveUpDownChild", "m_body": {"ref": "monster/look"},
                                     "m_audioHurt": "explosion", "coinEffect": {"ref": "coins"},
                                     "skeleton": {"ref": "monster/look"}, "center": {"ref": "monster/center"}})
    write(os.path.join(OBJECTS, "move-up-down.json"), {
        "name": "MonsterMoveUpDown", "tag": "monster",
        "components": [
            {"type": "ObjectMonsterMoveUpDown", "m_range": 3.5, "m_moveTime": 1.6, "m_monster": {"ref": "monster"},
             "m_line": {"ref": "thread"}, "m_lineHead": {"ref": "anchor"}}],
        "children": [
            {"name": "anchor", "components": [{"type": "SpriteRenderer", "sprite": "thread-anchor", "sortingOrder": 4}]},
            {"name": "thread", "components": [{"type": "SpriteRenderer", "sprite": "thread", "drawMode": "tiled",
                                                "size": [0.06, 1], "sortingOrder": 3}]},
            {"name": "monster", "transform": {"position": [0, -0.6, 0]}, "components": [
                {"type": "Rigidbody2D", "bodyType": 1},
                {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.45, "offset": [0, 0.4]},
                child],
             "children": [look("monster-spider"), center(0.4)]}, coin_burst()]})


def square_top():
    """A square with a solid lid: landing on the lid stomps it, its sides burn at a touch."""
    square_template("square-top.json", "MonsterSquareTop", 0.7, [
        {"name": "body", "components": [
            {"type": "BoxCollider2D", "size": [1.0, 0.2], "offset": [0, 0.8]},
            {"type": "MonsterTop"}]},
        {"name": "sides", "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.3, 0.45], "offset": [0, 0.3]},
            {"type": "MonsterDamgeable", "m_damage": 1}]}])


def poof():
    """The puff a collected flower leaves: gone when its animation ends."""
    write(os.path.join(SKELETONS, "fx-poof.json"), {
        "bones": [{"name": "root"}, {"name": "bone", "parent": "root"}],
        "skins": [{"name": "default", "attachments": [
            {"name": "puff", "bone": "bone", "shape": "circle", "color": "#F8BBD0", "size": [0.6, 0.6], "order": 0},
            {"name": "puff2", "bone": "bone", "shape": "circle", "color": "#FFFFFF", "size": [0.3, 0.3],
             "offset": [0.25, 0.2], "order": 1}]}],
        "animations": {"poof": {"duration": 0.4, "bones": {"bone": [{"time": 0, "scaleX": 0.5, "scaleY": 0.5},
                                                                    {"time": 0.4, "scaleX": 2.2, "scaleY": 2.2}]},
                                "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.4, "color": "#FFFFFF00"}]}}})
    write(os.path.join(OBJECTS, "flower-poof.json"), {
        "name": "FlowerPoof",
        "components": [{"type": "SkeletonAnimation", "skeletonData": "fx-poof", "animationName": "poof", "loop": False,
                        "sortingOrder": 12},
                       {"type": "EffectJump", "m_skeleton": {"ref": ""}}]})


def effect():
    write(os.path.join(ROOT, "assets", "objects", "fx-monster-dead.json"), {
        "name": "FxMonsterDead",
        "components": [{"type": "ParticleSystem", "sortingOrder": 12,
                        "main": {"duration": 0.4, "looping": False, "startLifetime": 0.5, "startSpeed": 4,
                                 "startSize": 0.25, "startColor": "#FFF59D", "startColor2": "#FF7043",
                                 "gravityModifier": 0.3, "maxParticles": 30}},
                       {"type": "ReleaseParticleToPool", "m_particleName": "fx-explosion", "m_particle": {"ref": ""}}]})



# ---------------------------------------------------------------- fliers, bats, universe monsters,
# the hiding mushroom, the stacks and the stick fighters
PLAYER = 1 << 9


def relay(method, kind="m_onTriggerEnter2D", target=""):
    """A contact relay that calls `method` on the monster (the template root) with the ball's collider."""
    return {"type": "Trigger2DHelper", "m_layerMask": PLAYER, kind: [{"targetObject": {"ref": target}, "method": method}]}


def reskin(name, anims=None, skins=None, drop=()):
    """Adds animations (name -> spec) and coloured skins (name -> {attachment: colour}) to a written skeleton."""
    path = os.path.join(SKELETONS, name + ".json")
    with open(path) as fh:
        data = json.load(fh)
    for a in drop:
        data["animations"].pop(a, None)
    for a, spec in (anims or {}).items():
        data["animations"][a] = spec
        for e in spec.get("events", []):
            data.setdefault("events", {})[e["name"]] = {}
    base = data["skins"][0]["attachments"]
    for skin, colours in (skins or {}).items():
        atts = [dict(a, color=colours.get(a["name"], a["color"])) for a in base]
        data["skins"].append({"name": skin, "attachments": atts})
    write(path, data)


def sq(t, sx, sy, **kw):
    return dict({"time": t, "scaleX": sx, "scaleY": sy}, **kw)


def anim(duration, keys, colors=None, events=None):
    out = {"duration": duration, "bones": {"bone": keys}}
    if colors:
        out["color"] = [{"time": t, "color": c} for t, c in colors]
    if events:
        out["events"] = [{"name": n, "time": t} for n, t in events]
    return out


FADE_OUT = anim(0.5, [sq(0, 1.2, 1.2), sq(0.5, 0.1, 0.1)], [(0, "#FFFFFF"), (0.5, "#FFFFFF00")])
WINGS = lambda colour: [
    {"name": "wing-l", "bone": "bone", "shape": "circle", "color": colour, "size": [0.7, 0.32], "offset": [-0.6, 0.62],
     "order": -1},
    {"name": "wing-r", "bone": "bone", "shape": "circle", "color": colour, "size": [0.7, 0.32], "offset": [0.6, 0.62],
     "order": -1}]


def flier_parts(top=True, body_size=(1.1, 0.9)):
    parts = [{"name": "body", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": list(body_size), "offset": [0, 0.35]},
        relay("OnBodyTriggerEnter2D")]}]
    if top:
        parts.append({"name": "top", "transform": {"position": [0, 0.85, 0]}, "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.0, 0.3]}, relay("OnTopTriggerEnter2D")]})
    return parts


def fly2():
    skeleton("monster-fly2", "#00897B", shape="circle", size=(1.0, 0.8), extra=WINGS("#80CBC4"))
    comp = dict(base_fields(20), **{"type": "ObjectMonsterFly2", "m_path": [], "m_moveTime": 4, "m_healthReduce": 20,
                                    "m_body": {"ref": "look"}, "m_coinEffect": {"ref": "coins"},
                                    "m_audioHurt": "explosion", "m_audioDeadCoin": "collect-coin",
                                    "m_goldForm": "monsters/fly2-gold"})
    write(os.path.join(OBJECTS, "fly2.json"), {
        "name": "MonsterFly2", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "TriggerController", "deadKeys": []}, comp],
        "children": [look("monster-fly2"), center(0.4)] + flier_parts() + [coin_burst()]})
    skeleton("monster-fly2-gold", "#FFC107", shape="circle", size=(1.0, 0.8), extra=WINGS("#FFE082"))
    gold = dict(base_fields(40), **{"type": "ObjectMonsterFly2", "m_isGold": True, "skeleton": {"ref": "look"},
                                    "m_coinEffect": {"ref": "coins"}, "m_audioDeadCoin": "collect-coin",
                                    "m_friction1": {"friction": 0.9}})
    write(os.path.join(OBJECTS, "fly2-gold.json"), {
        "name": "MonsterFly2Gold", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "mass": 2, "gravityScale": 3, "freezeRotation": True},
                       {"type": "BoxCollider2D", "size": [0.9, 0.7], "offset": [0, 0.35]},
                       {"type": "TriggerController", "deadKeys": []}, gold],
        "children": [look("monster-fly2-gold"), center(0.4)] + flier_parts() + [coin_burst()]})


def fly1():
    skeleton("monster-fly1", "#5C6BC0", shape="circle", size=(0.8, 0.7), extra=WINGS("#C5CAE9"))
    write(os.path.join(OBJECTS, "fly1.json"), {
        "name": "MonsterFly1", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.45, "offset": [0, 0.35]},
                       {"type": "ObjectMonsterFly1", "m_path": [], "m_moveTime": 3, "m_body": {"ref": "look"},
                        "m_skeleton": {"ref": "look"}, "m_rigidbody": {"ref": ""}, "m_audioHit": "stomp",
                        "m_audioHurt": "explosion"},
                       {"type": "ObjectMonsterFly4"}],
        "children": [look("monster-fly1")]})


def fly3():
    skeleton("monster-fly3", "#F4511E", shape="circle", size=(1.0, 0.85), extra=WINGS("#FFAB91") + [
        {"name": "flame", "bone": "bone", "shape": "circle", "color": "#FFD54F", "size": [0.4, 0.5], "offset": [0, 1.0],
         "order": 3}])
    reskin("monster-fly3", anims={
        "fly": anim(0.5, [sq(0, 1, 1), sq(0.25, 1.06, 0.94), sq(0.5, 1, 1)]),
        "attack": anim(0.8, [sq(0, 1, 1), sq(0.4, 1.25, 0.8), sq(0.8, 1, 1)], [(0, "#FFFFFF"), (0.4, "#FFCC80"), (0.8, "#FFFFFF")],
                       events=[("attackready", 0.4)])})
    comp = dict(base_fields(15), **{"type": "ObjectMonsterFly3", "m_path": [], "m_moveTime": 4, "m_bulletSpeed": 5,
                                    "m_timeShoot": 2, "m_fireDirectionX": False, "m_body": {"ref": "look"},
                                    "m_bullet": "monsters/fire-bullet", "m_audioHurt": "explosion"})
    write(os.path.join(OBJECTS, "fly3.json"), {
        "name": "MonsterFly3", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.5, "offset": [0, 0.4]}, comp],
        "children": [look("monster-fly3"), center(0.4), {"name": "muzzle", "transform": {"position": [0, -0.2, 0]}},
                     coin_burst()]})


BAT_ANIMS = {
    "ngu_day": anim(1.0, [sq(0, 1, 0.6, rotation=180), sq(0.6, 1, 1, rotation=90), sq(1.0, 1, 1, rotation=0)]),
    "tuc_gian": anim(0.4, [sq(0, 1, 1), sq(0.2, 1.08, 1.08), sq(0.4, 1, 1)], [(0, "#FFFFFF"), (0.2, "#FF8A80"), (0.4, "#FFFFFF")]),
    "cutscreen_ghost": FADE_OUT,
    "sleep": anim(2.0, [sq(0, 1, 1, rotation=180), sq(1, 1.04, 0.96, rotation=180), sq(2, 1, 1, rotation=180)]),
}


def bats():
    bat = lambda name, colour: skeleton(name, colour, shape="circle", size=(0.9, 0.75), extra=[
        {"name": "wing-l", "bone": "bone", "shape": "box", "color": "#263238", "size": [0.7, 0.3], "offset": [-0.65, 0.6],
         "rotation": 20, "order": -1},
        {"name": "wing-r", "bone": "bone", "shape": "box", "color": "#263238", "size": [0.7, 0.3], "offset": [0.65, 0.6],
         "rotation": -20, "order": -1}])
    bat("monster-bat", "#6D4C41")
    reskin("monster-bat", anims=BAT_ANIMS)
    bat("monster-bat-ally", "#8D6E63")
    reskin("monster-bat-ally", anims={
        "cutscreen_afraid": anim(1.5, [sq(0, 1, 1), sq(0.75, 0.9, 1.1), sq(1.5, 1, 1)], [(0, "#FFFFFF"), (1.5, "#B0BEC5")]),
        "cutscreen_afraid2": anim(1.5, [sq(0, 1, 1), sq(0.75, 0.85, 1.1), sq(1.5, 1, 1)], [(0, "#B0BEC5"), (1.5, "#90A4AE")]),
        "cutscreen_tired": anim(1.6, [sq(0, 1, 1), sq(1.6, 1.1, 0.8)], [(0, "#90A4AE"), (1.6, "#78909C")]),
        "dead": FADE_OUT})
    write(os.path.join(ROOT, "assets", "objects", "fx-portal.json"), {
        "name": "FxPortal", "components": [
            {"type": "ShapeRenderer", "shape": "circle", "size": [1.6, 1.6], "color": "#7E57C2AA", "sortingOrder": 4}],
        "children": [{"name": "inner", "components": [
            {"type": "ShapeRenderer", "shape": "circle", "size": [0.9, 0.9], "color": "#311B92CC", "sortingOrder": 5}]}]})
    ally = dict(base_fields(0), **{"type": "ObjectMonsterBatSleepAlly", "m_timeLife": 10, "m_healthReduce": 0,
                                   "m_audioHurt": "explosion"})
    write(os.path.join(OBJECTS, "bat-ally.json"), {
        "name": "MonsterBatAlly", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True}, ally],
        "children": [look("monster-bat-ally"), center(0.35)] + flier_parts(top=False, body_size=(1.2, 0.8)) + [coin_burst()]})
    comp = dict(base_fields(20), **{"type": "ObjectMonsterFlyBatSleep", "m_batType": 1, "m_healthReduce": 20,
                                    "m_distance": [0, 1.2], "m_coinEffect": {"ref": "coins"}, "m_audioHurt": "explosion",
                                    "m_areaWakeUp": {"ref": "wake-up"}, "m_monsterAlly": "monsters/bat-ally",
                                    "m_portalEffect": "fx-portal", "m_coinPhysic": {"ref": "coin-rain"},
                                    "m_ratioTimeWakeUp": 1, "m_speedIdleFly": 0.6, "m_transformBackScreen": {"ref": "call-point"},
                                    "m_timeMoveCallAlly": 1.5, "m_delayTimeCallAlly": 1, "m_monsterAllys": [],
                                    "m_speedAngryCallAlly": 0.6})
    rain = {"name": "coin-rain", "active": False, "components": [
        {"type": "ObjectCoinPhysic", "m_valueCoins": 20, "m_numberCoin": 0, "m_autoCollect": True,
         "m_coinObject": {"ref": "coin-rain/coin"}, "m_collider": {"ref": "coin-rain"}, "m_audioCollect": "collect-coin"},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.5, 0.5]}],
        "children": [{"name": "coin", "active": False, "components": [
            {"type": "Rigidbody2D", "mass": 0.2, "gravityScale": 2},
            {"type": "CircleCollider2D", "radius": 0.2},
            {"type": "ShapeRenderer", "shape": "circle", "size": [0.4, 0.4], "color": "#FFD54F", "sortingOrder": 8}]}]}
    write(os.path.join(OBJECTS, "bat-sleep.json"), {
        "name": "MonsterBatSleep", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "TriggerController", "deadKeys": []}, comp],
        "children": [dict(look("monster-bat"), components=[dict(look("monster-bat")["components"][0], animationName="sleep")]),
                     center(0.35),
                     {"name": "wake-up", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [8, 8], "offset": [-2, -2.5]},
                         relay("OnAreaWakeUp")]},
                     {"name": "call-point", "transform": {"position": [0, 3, 0]}},
                     rain] + flier_parts(top=False, body_size=(1.2, 0.8)) + [coin_burst()]})



def bubble(radius, colour="#B3E5FC55"):
    return [{"name": "bubble", "components": [
                {"type": "ShapeRenderer", "shape": "circle", "size": [radius * 2, radius * 2], "color": colour,
                 "offset": [0, 0.4], "sortingOrder": 9}]},
            {"name": "bubble-burst", "active": False, "components": [
                {"type": "ParticleSystem", "sortingOrder": 12,
                 "main": {"duration": 0.3, "looping": False, "startLifetime": 0.4, "startSpeed": 5, "startSize": 0.2,
                          "startColor": "#E1F5FE", "startColor2": "#81D4FA", "gravityModifier": 0, "maxParticles": 20}}]}]


def universe():
    skeleton("monster-fly-universe", "#AB47BC", shape="circle", size=(0.9, 0.8), extra=[
        {"name": "antenna", "bone": "bone", "shape": "box", "color": "#6A1B9A", "size": [0.08, 0.4], "offset": [0, 1.0],
         "order": 0},
        {"name": "tip", "bone": "bone", "shape": "circle", "color": "#FFEB3B", "size": [0.18, 0.18], "offset": [0, 1.2],
         "order": 1}])
    reskin("monster-fly-universe", anims={
        "attack": anim(0.6, [sq(0, 1, 1), sq(0.3, 1.2, 0.85), sq(0.6, 1, 1)], [(0, "#FFFFFF"), (0.3, "#FFF59D"), (0.6, "#FFFFFF")],
                       events=[("shoot", 0.3)])})
    skeleton("enemy-bullet", "#E040FB", shape="circle", size=(0.4, 0.4))
    write(os.path.join(OBJECTS, "enemy-bullet-universe.json"), {
        "name": "EnemyBullet", "tag": "bullet",
        "components": [{"type": "Rigidbody2D", "bodyType": 1},
                       {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.2},
                       {"type": "ObjectEnemyBullet", "m_fromMonster": True, "m_audioExplode": "spike-break"}],
        "children": [{"name": "look", "transform": {"position": [0, -0.2, 0]}, "components": [
            {"type": "SkeletonAnimation", "skeletonData": "enemy-bullet", "animationName": "idle", "sortingOrder": 7}]}]})
    comp = dict(base_fields(20), **{"type": "ObjectMonsterFlyUniverse", "m_path": [], "m_moveTime": 4,
                                    "m_observerRange": 5, "m_ballForce": 3000, "m_bulletSpeed": 3, "m_attackDelay": 1.5,
                                    "m_coinEffect": {"ref": "coins"}, "m_shotPoint": {"ref": "muzzle"},
                                    "m_bullet": "monsters/enemy-bullet-universe", "m_targetMask": PLAYER,
                                    "m_observerCollider": {"ref": "watch"}, "m_bubble": {"ref": "bubble"},
                                    "m_bubbleExplode": {"ref": "bubble-burst"}, "m_audioHurt": "explosion",
                                    "m_audioShoot": "gumball-shot"})
    write(os.path.join(OBJECTS, "fly-universe.json"), {
        "name": "MonsterFlyUniverse", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "CircleCollider2D", "radius": 0.55, "offset": [0, 0.4]},
                       {"type": "TriggerController", "deadKeys": []}, comp],
        "children": [look("monster-fly-universe"), center(0.4), {"name": "muzzle", "transform": {"position": [-0.4, 0.4, 0]}},
                     {"name": "body", "components": [
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.75, "offset": [0, 0.4]}, relay("OnHit")]},
                     {"name": "watch", "components": [
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 5, "offset": [0, 0.4]},
                         relay("PlayerInRange", "m_onTriggerStay2D")]}]
                    + bubble(0.8) + [coin_burst()]})
    skeleton("monster-boom-universe", "#455A64", shape="circle", size=(0.9, 0.9), extra=[
        {"name": "fuse", "bone": "bone", "shape": "box", "color": "#8D6E63", "size": [0.1, 0.35], "offset": [0, 1.05],
         "order": 3},
        {"name": "spark", "bone": "bone", "shape": "circle", "color": "#FF7043", "size": [0.2, 0.2], "offset": [0, 1.25],
         "order": 4}])
    comp = dict(base_fields(10), **{"type": "ObjectMonsterBoomUniverse", "m_explosionTime": 3, "m_observerRange": 6,
                                    "m_ballForce": 3000, "m_moveSpeed": 2, "m_collider": {"ref": ""},
                                    "m_bubble": {"ref": "bubble"}, "m_effBubbleExplode": {"ref": "bubble-burst"},
                                    "m_observer": {"ref": "watch"}, "m_rotateSpeed": 5, "m_skeletonHolder": {"ref": "look"},
                                    "m_audioDead": "stomp", "m_audioTiktok": "click", "m_audioTiktokFast": "click",
                                    "m_audioExplode": "explosion", "bomb": {"ref": "bomb"}})
    write(os.path.join(OBJECTS, "boom-universe.json"), {
        "name": "MonsterBoomUniverse", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0, "freezeRotation": True},
                       {"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0.4]},
                       {"type": "TriggerController", "deadKeys": []}, comp],
        "children": [dict(look("monster-boom-universe"), transform={"position": [0, 0.4, 0]}), center(0.4),
                     {"name": "body", "components": [
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.75, "offset": [0, 0.4]}, relay("OnHit")]},
                     {"name": "watch", "components": [
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 6, "offset": [0, 0.4]}, relay("OnPlayerIn")]},
                     bomb(radius=1.6)] + bubble(0.8, "#FFCDD255") + [coin_burst()]})


def mushroom_hide():
    skeleton("monster-mushroom-hide", "#EFEBE9", size=(0.8, 0.7), extra=[
        {"name": "cap", "bone": "bone", "shape": "circle", "color": "#1E88E5", "size": [1.6, 0.8], "offset": [0, 0.85],
         "order": 3},
        {"name": "dot", "bone": "bone", "shape": "circle", "color": "#FFFFFF", "size": [0.3, 0.22], "offset": [-0.3, 1.0],
         "order": 4}])
    reskin("monster-mushroom-hide", anims={
        "dead": anim(0.3, [sq(0, 1, 1), sq(0.3, 1.3, 0.4)]),
        "dead_idle": anim(1.0, [sq(0, 1.3, 0.4), sq(1.0, 1.3, 0.4)]),
        "attack": anim(0.4, [sq(0, 1.3, 0.4), sq(0.25, 0.9, 1.15), sq(0.4, 1, 1)])})
    comp = dict(base_fields(0), **{"type": "ObjectMonsterMushroomHide", "m_path": [], "m_delayTimeDead": 2,
                                   "m_forceBall": 4500, "m_moveTime": 4, "m_healthReduce": 20,
                                   "m_body": {"ref": "look"}, "m_audioHurt": "stomp", "m_deadForce": 5000})
    write(os.path.join(OBJECTS, "mushroom-hide.json"), {
        "name": "MonsterMushroomHide", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "freezeRotation": True},
                       {"type": "BoxCollider2D", "size": [0.8, 0.75], "offset": [0, 0.37]}, comp],
        "children": [look("monster-mushroom-hide"), center(0.5),
                     {"name": "cap", "transform": {"position": [0, 1.05, 0]}, "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.5, 0.35]}, relay("MushroomSpring")]},
                     coin_burst()]})



SEASON_SKINS = {"1": "#EC407A", "1_gold": "#FFC107", "2": "#66BB6A", "2_gold": "#FFC107", "3": "#FF7043",
                "3_gold": "#FFC107", "4": "#42A5F5", "4_gold": "#FFC107", "6": "#8D6E63", "ramadan": "#26A69A"}


def stacks():
    skeleton("monster-stack-jump", "#EC407A", shape="circle", size=(1.0, 1.0))
    reskin("monster-stack-jump", skins={k: {"body": c} for k, c in SEASON_SKINS.items()})
    member = dict(base_fields(0), **{"type": "ObjectMonsterStackJump", "m_groundLayer": GROUND, "m_collider": {"ref": ""},
                                      "m_rangeSpread": {"ref": "spread"}, "m_audioDead": "explosion",
                                      "m_audioDeadCoin": "collect-coin", "m_audioTransform": "collect-coin",
                                      "m_coinExplode": "monsters/coin-explode", "m_friction1": GOLD_FIELDS["m_friction1"]})
    write(os.path.join(OBJECTS, "stack-jump-member.json"), {
        "name": "MonsterStackJump", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
                       {"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0.5]},
                       {"type": "TriggerController", "deadKeys": []}, member],
        "children": [look("monster-stack-jump"), center(0.5),
                     {"name": "body", "components": [
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.65, "offset": [0, 0.5]},
                         {"type": "MonsterBodyStackJump", "m_ballForce": 3000}]},
                     {"name": "spread", "active": False, "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [3, 2.5], "offset": [0, 1]},
                         relay("OnSpread")]},
                     coin_burst()]})
    write(os.path.join(OBJECTS, "stack-jump.json"), {
        "name": "StackJump",
        "components": [{"type": "ObjectStackJump", "m_season": 0, "m_quantityDefault": 3, "m_quantitySpawn": 2,
                        "m_distance": 2, "m_spawnDuration": 0.8, "m_timeJump": 0.8, "m_forceJump": 4,
                        "m_objectRangeHide": {"ref": "range"}, "m_spawnEffect": "fx-portal",
                        "m_objectMonster": "monsters/stack-jump-member"}],
        "children": [{"name": "range", "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [18, 14], "offset": [-3, -1]},
            relay("OnSpawner")]}]})
    skeleton("monster-stack-square", "#EC407A", size=(1.0, 1.0))
    reskin("monster-stack-square", anims={"cutscreen_ghost": FADE_OUT},
           skins={k: {"body": c} for k, c in SEASON_SKINS.items()})
    member = dict(base_fields(10), **{"type": "ObjectMonsterStackSquare", "m_collider": {"ref": ""},
                                      "m_audioDead": "explosion", "m_audioDeadCoin": "collect-coin",
                                      "m_audioTransform": "collect-coin", "m_coinExplode": "monsters/coin-explode",
                                      "m_friction1": GOLD_FIELDS["m_friction1"]})
    write(os.path.join(OBJECTS, "stack-square-member.json"), {
        "name": "MonsterStackSquare", "tag": "monster",
        "components": [{"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
                       {"type": "BoxCollider2D", "size": [1.0, 1.0], "offset": [0, 0.5]},
                       {"type": "TriggerController", "deadKeys": []}, member],
        "children": [look("monster-stack-square"), center(0.5),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.25, 1.2], "offset": [0, 0.55]},
                         {"type": "MonsterBodyStackSquare", "m_ballForce": 3000}]},
                     coin_burst()]})
    write(os.path.join(OBJECTS, "stack-square.json"), {
        "name": "StackSquare",
        "components": [{"type": "ObjectStackSquare", "m_season": 1, "m_bodyType": 0, "m_directionType": -1,
                        "m_groundLayer": GROUND, "m_quantity": 3, "m_distanceStack": 1.05, "m_isFallStack": False,
                        "m_distanceJump": 2.5, "m_forceJump": 3, "m_timeJump": 0.6, "m_delayJump": 0.35,
                        "m_objectMonster": "monsters/stack-square-member", "m_objectRangeJump": {"ref": "range"}}],
        "children": [{"name": "range", "active": False, "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [14, 8], "offset": [0, 3]},
            relay("OnFindTarget"), 
            {"type": "Trigger2DHelper", "m_layerMask": PLAYER,
             "m_onTriggerExit2D": [{"targetObject": {"ref": ""}, "method": "OnLoseTrackTarget"}]}]}]})


def stick(name, kind, colour, parts, extra_fields, anims):
    skeleton(name, colour, size=(0.7, 1.6), extra=[
        {"name": "head", "bone": "bone", "shape": "circle", "color": colour, "size": [0.7, 0.7], "offset": [0, 1.9],
         "order": 0},
        {"name": "arm", "bone": "bone", "shape": "box", "color": "#37474F", "size": [0.9, 0.14], "offset": [-0.55, 1.1],
         "order": 3}])
    reskin(name, anims=anims)
    comp = dict(base_fields(0, health=1), **{"type": kind, "m_moveSpeed": 4, "m_rangeMoveAuto": 6, "m_rangeFollow": 7,
                                             "m_rangeAttack": 2.2, "m_skeleton": {"ref": "look"}, "m_body": {"ref": "body"},
                                             "m_boxFollow": {"ref": "follow"}, "m_boxAttack": {"ref": "attack"},
                                             "m_audioHurt": "explosion"}, **extra_fields)
    write(os.path.join(OBJECTS, name.replace("monster-", "") + ".json"), {
        "name": kind, "tag": "monster",
        "components": [{"type": "Rigidbody2D", "mass": 3, "gravityScale": 3, "freezeRotation": True},
                       {"type": "CapsuleCollider2D", "size": [0.7, 1.9], "offset": [0, 0.95]}, comp],
        "children": [look(name), center(1.0),
                     {"name": "body", "components": [
                         {"type": "CapsuleCollider2D", "isTrigger": True, "size": [0.9, 2.1], "offset": [0, 1.0]},
                         {"type": kind + "Body", "m_stick": {"ref": ""}}]},
                     {"name": "follow", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [14, 3], "offset": [0, 1.2]},
                         {"type": kind + "Range", "m_monster": {"ref": ""}}]},
                     {"name": "attack", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [4.4, 2.5], "offset": [0, 1.1]},
                         {"type": kind + "AttackRange", "m_monster": {"ref": ""}}]}] + parts + [coin_burst()]})


def sticks():
    stick("monster-stick1", "ObjectStick1", "#546E7A", [
        {"name": "weapon", "transform": {"position": [-0.9, 1.1, 0]}, "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 0.3]},
            {"type": "ShapeRenderer", "shape": "box", "size": [0.8, 0.12], "color": "#B0BEC5", "sortingOrder": 7},
            {"type": "ObjectStick1Weapon", "m_monster": {"ref": ""}}]}],
        {"m_timeAttack": 2, "m_audioAttack": "stomp"},
        {"attack2": anim(0.5, [sq(0, 1, 1), sq(0.2, 1.15, 0.95, x=-0.3), sq(0.5, 1, 1, x=0)]),
         "dead": FADE_OUT})
    stick("monster-stick2", "ObjectStick2", "#8D6E63", [
        {"name": "muzzle", "transform": {"position": [-1.0, 1.1, 0]}}],
        {"m_healthReduce": 20, "m_bulletSpeed": 6, "m_timeShoot": 2, "m_multipleBullet": 3, "m_bulletName": "bullet",
         "m_shootPoint": {"ref": "muzzle"}, "m_bullet": "monsters/fire-bullet", "m_audioPistol": "gumball-shot",
         "m_audioAk47": "gumball-shot"},
        {"fight_1_mix": anim(0.4, [sq(0, 1, 1), sq(0.1, 1.05, 0.97, x=0.15), sq(0.4, 1, 1, x=0)]),
         "die": FADE_OUT})


if __name__ == "__main__":
    os.makedirs(OBJECTS, exist_ok=True)
    coin_explode()
    ground_jump()
    fire()
    static_thorn()
    square()
    move_flat()
    mushroom()
    ground_boom()
    looks()
    fish()
    flower()
    fire_snake()
    snake_vines()
    ghost()
    cactus()
    follow()
    move_up_down()
    square_top()
    poof()
    effect()
    fly1()
    fly2()
    fly3()
    bats()
    universe()
    mushroom_hide()
    stacks()
    sticks()
