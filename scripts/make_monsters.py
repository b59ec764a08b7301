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
