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


def skeleton(name, body, shape="roundedBox", size=(1.0, 1.0), extra=(), events=None):
    """A body bone with the monster's shape and two eyes; the shared animations key its scale."""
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
    out = {"bones": [{"name": "root"}, {"name": "bone", "parent": "root"}],
           "skins": [{"name": "default", "attachments": attachments}], "animations": anims}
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
    write(os.path.join(OBJECTS, "ground-jump.json"), {
        "name": "MonsterGroundJump", "tag": "monster",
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
                     coin_burst()]})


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
                                    "m_bullet": "monsters/fire-bullet", "m_body": {"ref": "look"},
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


def square():
    skeleton("monster-square", "#1E88E5", size=(1.0, 0.9))
    comp = dict(base_fields(10), **{"type": "ObjectMonsterSquare", "m_moveSpeed": 1.5, "m_groundLayer": GROUND,
                                    "m_collider": {"ref": ""}, "m_audioDead": "explosion"})
    write(os.path.join(OBJECTS, "square.json"), {
        "name": "MonsterSquare", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [0.9, 0.8], "offset": [0, 0.4]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-square"), center(0.45),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 1.15], "offset": [0, 0.5]},
                         {"type": "MonsterBody"}]},
                     coin_burst()]})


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
    write(os.path.join(OBJECTS, "mushroom.json"), {
        "name": "MonsterMushroom", "tag": "monster",
        "components": [
            {"type": "Rigidbody2D", "mass": 1, "gravityScale": 3, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [0.9, 1.0], "offset": [0, 0.5]},
            {"type": "TriggerController", "deadKeys": []},
            comp],
        "children": [look("monster-mushroom"), center(0.6),
                     {"name": "body", "components": [
                         {"type": "BoxCollider2D", "isTrigger": True, "size": [1.3, 1.35], "offset": [0, 0.6]},
                         {"type": "MonsterBody"}]},
                     bomb(kill=False, radius=1.2), coin_burst()]})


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
    write(os.path.join(OBJECTS, "ground-boom.json"), {
        "name": "MonsterGroundBoom", "tag": "monster",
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
                     bomb(), coin_burst()]})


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
                                      "m_audioDeadCoin": "collect-coin", "m_audioTransform": "collect-coin"})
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
                                      "m_audioTransform": "collect-coin"})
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
    ground_jump()
    fire()
    static_thorn()
    square()
    move_flat()
    mushroom()
    ground_boom()
    effect()
    fly1()
    fly2()
    fly3()
    bats()
    universe()
    mushroom_hide()
    stacks()
    sticks()
