#!/usr/bin/env python3
"""Writes the flower pet's, the skin skills' and the ride modes' templates (assets/objects/pets/,
assets/objects/ride/) and their skeletons (assets/skeletons/).

    scripts/make_pets.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OBJECTS = os.path.join(ROOT, "assets", "objects")
SKELETONS = os.path.join(ROOT, "assets", "skeletons")
GROUND = 1 << 8
PLAYER = 1 << 9


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def shape(kind, size, color, order, **extra):
    c = {"type": "ShapeRenderer", "shape": kind, "size": list(size), "color": color, "sortingOrder": order}
    c.update(extra)
    return c


def key(t, **bone):
    return dict(time=t, **bone)


# ---------------------------------------------------------------- the flower pet
# Age 0 is a sprout, age 4 a full flower with a face: the stem, the leaves, the head and its petals
# are bones whose scale grows with the age. The ride modes use the grown pet's run, jump and idle.
PET_SCALE = {0: (0.35, 0.45), 1: (0.5, 0.6), 2: (0.65, 0.75), 3: (0.82, 0.9), 4: (1.0, 1.0)}


def pet_skeleton():
    att = [
        {"name": "pot", "bone": "body", "shape": "roundedBox", "color": "#8D6E63", "size": [1.1, 0.55], "offset": [0, -0.25],
         "cornerRadius": 0.15, "order": 0, "outlineColor": "#5D4037", "outlineWidth": 0.05},
        {"name": "stem", "bone": "stem", "shape": "box", "color": "#43A047", "size": [0.14, 0.9], "offset": [0, 0.45], "order": 1},
        {"name": "leaf-l", "bone": "stem", "shape": "circle", "color": "#66BB6A", "size": [0.55, 0.25], "offset": [-0.3, 0.35], "order": 1},
        {"name": "leaf-r", "bone": "stem", "shape": "circle", "color": "#66BB6A", "size": [0.55, 0.25], "offset": [0.3, 0.5], "order": 1},
        {"name": "petals", "bone": "head", "shape": "circle", "color": "#F06292", "size": [1.05, 1.05], "order": 2,
         "outlineColor": "#C2185B", "outlineWidth": 0.05},
        {"name": "face", "bone": "head", "shape": "circle", "color": "#FFEB3B", "size": [0.6, 0.6], "order": 3},
        {"name": "eye-l", "bone": "head", "shape": "circle", "color": "#212121", "size": [0.09, 0.12], "offset": [-0.11, 0.05], "order": 4},
        {"name": "eye-r", "bone": "head", "shape": "circle", "color": "#212121", "size": [0.09, 0.12], "offset": [0.11, 0.05], "order": 4},
        {"name": "wing-l", "bone": "wing-l", "shape": "circle", "color": "#B3E5FCCC", "size": [0.7, 0.35], "offset": [-0.35, 0], "order": 0},
        {"name": "wing-r", "bone": "wing-r", "shape": "circle", "color": "#B3E5FCCC", "size": [0.7, 0.35], "offset": [0.35, 0], "order": 0},
    ]
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "stem", "parent": "body"},
             {"name": "head", "parent": "stem", "y": 1.0}, {"name": "wing-l", "parent": "body", "y": 0.2},
             {"name": "wing-r", "parent": "body", "y": 0.2}]

    def grown(age, d=1.0, sway=0.04):
        sx, sy = PET_SCALE[age]
        head = 0.0 if age == 0 else sx
        return {"duration": d, "bones": {
            "body": [key(0, scaleX=sx, scaleY=sy), key(d / 2, scaleX=sx * (1 + sway), scaleY=sy * (1 - sway)), key(d, scaleX=sx, scaleY=sy)],
            "head": [key(0, scaleX=head, scaleY=head)],
            "wing-l": [key(0, scaleX=0, scaleY=0)], "wing-r": [key(0, scaleX=0, scaleY=0)]}}

    anims = {}
    for age in range(5):
        anims[f"idle_{age}"] = grown(age)
    for age in range(1, 5):
        a0, a1 = PET_SCALE[age - 1], PET_SCALE[age]
        anims[f"grow_{age}"] = {"duration": 0.6, "bones": {
            "body": [key(0, scaleX=a0[0], scaleY=a0[1]), key(0.3, scaleX=a1[0] * 1.2, scaleY=a1[1] * 1.2), key(0.6, scaleX=a1[0], scaleY=a1[1])],
            "head": [key(0, scaleX=0 if age == 1 else a0[0], scaleY=0 if age == 1 else a0[0]), key(0.6, scaleX=a1[0], scaleY=a1[0])],
            "wing-l": [key(0, scaleX=0, scaleY=0)], "wing-r": [key(0, scaleX=0, scaleY=0)]},
            "color": [key(0, color="#FFFFFF"), key(0.3, color="#B2FF59"), key(0.6, color="#FFFFFF")]}
    flap = lambda d: {"wing-l": [key(0, rotation=20, scaleX=1, scaleY=1), key(d / 2, rotation=-25, scaleX=1, scaleY=1), key(d, rotation=20, scaleX=1, scaleY=1)],
                      "wing-r": [key(0, rotation=-20, scaleX=1, scaleY=1), key(d / 2, rotation=25, scaleX=1, scaleY=1), key(d, rotation=-20, scaleX=1, scaleY=1)]}
    anims["fly"] = {"duration": 0.3, "bones": dict(flap(0.3), body=[key(0, scaleX=1, scaleY=1), key(0.15, scaleX=1.05, scaleY=0.95), key(0.3, scaleX=1, scaleY=1)],
                                                    head=[key(0, scaleX=1, scaleY=1)])}
    anims["dead"] = {"duration": 0.6, "bones": {
        "body": [key(0, scaleX=1, scaleY=1), key(0.6, scaleX=PET_SCALE[0][0], scaleY=PET_SCALE[0][1])],
        "head": [key(0, scaleX=1, scaleY=1), key(0.6, scaleX=0, scaleY=0)],
        "wing-l": [key(0, scaleX=0, scaleY=0)], "wing-r": [key(0, scaleX=0, scaleY=0)]},
        "color": [key(0, color="#FFFFFF"), key(0.3, color="#9E9E9E"), key(0.6, color="#FFFFFF")]}
    anims["idle_5"] = grown(4)
    anims["run_5"] = {"duration": 0.3, "bones": {
        "body": [key(0, scaleX=1, scaleY=1, y=0), key(0.15, scaleX=0.95, scaleY=1.05, y=0.12), key(0.3, scaleX=1, scaleY=1, y=0)],
        "head": [key(0, scaleX=1, scaleY=1, rotation=-8), key(0.15, scaleX=1, scaleY=1, rotation=8), key(0.3, scaleX=1, scaleY=1, rotation=-8)],
        "wing-l": [key(0, scaleX=0, scaleY=0)], "wing-r": [key(0, scaleX=0, scaleY=0)]}}
    anims["jump_5"] = {"duration": 0.5, "bones": dict(flap(0.5), body=[key(0, scaleX=1.2, scaleY=0.8), key(0.2, scaleX=0.9, scaleY=1.15), key(0.5, scaleX=1, scaleY=1)],
                                                       head=[key(0, scaleX=1, scaleY=1)])}
    write(os.path.join(SKELETONS, "flower-pet.json"), {"bones": bones, "skins": [{"name": "default", "attachments": att}], "animations": anims})


def flower_pet():
    idle = [f"idle_{a}" for a in range(5)]
    grow = [f"grow_{a}" for a in range(1, 5)]
    return {
        "name": "FlowerPet", "layer": 0,
        "components": [
            {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "gravityScale": 0, "freezeRotation": True},
            {"type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": True, "sharedMaterial": {"friction": 0, "bounciness": 0}},
            {"type": "SortingGroup", "sortingOrder": 9},
            {"type": "ObjectFlowerPet", "m_flyTime": 5, "m_movementSpeed": [5, 4], "m_groundLayer": GROUND, "m_ignoreLayer": 0,
             "m_offset": [-1.2, 1.6, 0], "m_downSpeedRatio": 0.25,
             "m_collider": {"ref": ""}, "m_rigidbody": {"ref": ""}, "m_skeleton": {"ref": "skeleton"}, "m_center": {"ref": "center"},
             "m_collectArea": {"ref": "collect-area"}, "m_objectWater": {"ref": "water"}, "m_cooldownSpeedUp": {"ref": "cooldown"},
             "m_audioCollect": "collect-star", "m_audioGrowup": "collect-star", "m_audioJump": "jump",
             "m_idleAnimations": idle, "m_transformAnimations": grow},
        ],
        "children": [
            {"name": "skeleton", "transform": {"position": [0, -0.3, 0]},
             "components": [{"type": "SkeletonAnimation", "skeletonData": "flower-pet", "animationName": "idle_0", "loop": True,
                             "sortingOrder": 9, "afterimageColor": "#E1F5FE88"}]},
            {"name": "center"},
            {"name": "collect-area",
             "components": [{"type": "CircleCollider2D", "radius": 1.3, "isTrigger": True},
                            {"type": "Trigger2DHelper", "m_layerMask": PLAYER,
                             "m_onTriggerEnter2D": [{"targetObject": {"ref": ""}, "method": "OnCollect"}]}]},
            {"name": "water", "active": False,
             "components": [shape("circle", (0.5, 0.65), "#4FC3F7", 12, outlineColor="#0288D1", outlineWidth=0.05)]},
            {"name": "cooldown", "active": False, "transform": {"position": [0, 1.2, 0]},
             "components": [shape("roundedBox", (0.85, 0.16), "#263238", 13, cornerRadius=0.06)],
             "children": [{"name": "hp-progress-white", "components": [shape("roundedBox", (0.78125, 0.1), "#E1F5FE", 14, cornerRadius=0.04)]}]},
        ],
    }


def flower_water():
    return {
        "name": "FlowerPetWater",
        "components": [{"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True},
                       {"type": "ObjectFlowerPetWater", "m_audioCollect": "collect-star"}],
        "children": [
            {"name": "drop", "components": [shape("circle", (0.55, 0.7), "#4FC3F7", 6, outlineColor="#0288D1", outlineWidth=0.05)]},
            {"name": "shine", "transform": {"position": [-0.1, 0.12, 0]}, "components": [shape("circle", (0.14, 0.2), "#E1F5FE", 7)]},
        ],
    }


# ---------------------------------------------------------------- the skills of unique skins
TRAILS = {"fire": ("#FF7043", "#FFEB3B"), "ice": ("#81D4FA", "#E1F5FE"), "rainbow": ("#E040FB", "#69F0AE")}


def trail(kind):
    a, b = TRAILS[kind]
    return {
        "name": f"SkillTrail-{kind}",
        "components": [
            {"type": "ParticleSystem", "sortingOrder": 8, "main": {"duration": 1, "looping": True, "startLifetime": 0.35, "startSpeed": 0.6,
                                                                    "startSize": 0.16, "startColor": a, "startColor2": b, "maxParticles": 60},
             "emission": {"rateOverTime": 30}, "shape": {"shape": "box", "boxSize": [0.4, 0.1]}},
            {"type": "PassiveSkillTrail", "m_offsetY": -0.5},
        ],
        "children": [{"name": "trail", "components": [{"type": "TrailRenderer", "time": 0.3, "startWidth": 0.4, "endWidth": 0.4,
                                                        "startColor": a, "endColor": b + "00", "sortingOrder": 7}]}],
    }


def skill_heart():
    return {"name": "SkillHeart",
            "components": [{"type": "PassiveSkillHeart", "m_smoothTime": 0.3, "m_sprite": {"ref": "heart"}}],
            "children": [{"name": "heart", "components": [shape("circle", (0.5, 0.45), "#FF1744", 12, outlineColor="#B71C1C", outlineWidth=0.04)]}]}


def skill_icon_skeleton():
    att = [
        {"name": "crown", "bone": "crown", "shape": "polygon", "color": "#FFD600", "size": [1, 1], "order": 0,
         "points": [[-0.3, 0], [0.3, 0], [0.34, 0.3], [0.15, 0.14], [0, 0.34], [-0.15, 0.14], [-0.34, 0.3]],
         "outlineColor": "#F57F17", "outlineWidth": 0.03},
        {"name": "ring", "bone": "ring", "shape": "circle", "color": "#FFF59D", "size": [0.8, 0.22], "order": 0, "filled": False,
         "thickness": 0.07},
    ]
    bob = lambda b, hide: [key(0, y=0, scaleX=0 if hide else 1, scaleY=0 if hide else 1),
                           key(0.5, y=0.06, scaleX=0 if hide else 1, scaleY=0 if hide else 1),
                           key(1, y=0, scaleX=0 if hide else 1, scaleY=0 if hide else 1)]
    write(os.path.join(SKELETONS, "skill-icon.json"), {
        "bones": [{"name": "root"}, {"name": "crown", "parent": "root"}, {"name": "ring", "parent": "root"}],
        "skins": [{"name": "default", "attachments": att}],
        "animations": {"crown": {"duration": 1, "bones": {"crown": bob("crown", False), "ring": bob("ring", True)}},
                       "ring": {"duration": 1, "bones": {"crown": bob("crown", True), "ring": bob("ring", False)}}}})


def skill_icon():
    return {"name": "SkillIcon",
            "components": [{"type": "SkeletonAnimation", "skeletonData": "skill-icon", "animationName": "crown", "loop": True, "sortingOrder": 12},
                           {"type": "PassiveSkillCrown"}]}


# ---------------------------------------------------------------- the ride modes
def wolf_skeleton():
    att = [
        {"name": "tail", "bone": "tail", "shape": "roundedBox", "color": "#546E7A", "size": [0.9, 0.25], "offset": [0.45, 0], "order": 0,
         "cornerRadius": 0.12},
        {"name": "body", "bone": "body", "shape": "roundedBox", "color": "#607D8B", "size": [1.9, 0.9], "order": 1, "cornerRadius": 0.35,
         "outlineColor": "#37474F", "outlineWidth": 0.05},
        {"name": "leg-f", "bone": "leg-f", "shape": "roundedBox", "color": "#455A64", "size": [0.22, 0.6], "offset": [0, -0.3], "order": 0},
        {"name": "leg-b", "bone": "leg-b", "shape": "roundedBox", "color": "#455A64", "size": [0.22, 0.6], "offset": [0, -0.3], "order": 0},
        {"name": "head", "bone": "head", "shape": "roundedBox", "color": "#78909C", "size": [0.85, 0.7], "order": 2, "cornerRadius": 0.25},
        {"name": "snout", "bone": "head", "shape": "roundedBox", "color": "#90A4AE", "size": [0.5, 0.32], "offset": [-0.45, -0.1], "order": 3,
         "cornerRadius": 0.12},
        {"name": "nose", "bone": "head", "shape": "circle", "color": "#212121", "size": [0.14, 0.12], "offset": [-0.7, -0.03], "order": 4},
        {"name": "ear", "bone": "head", "shape": "polygon", "color": "#455A64", "size": [1, 1], "order": 3,
         "points": [[0, 0.3], [0.25, 0.3], [0.15, 0.65]]},
        {"name": "eye", "bone": "head", "shape": "circle", "color": "#FFEB3B", "size": [0.16, 0.12], "offset": [-0.15, 0.1], "order": 4},
    ]
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.75}, {"name": "head", "parent": "body", "x": -1.0, "y": 0.35},
             {"name": "tail", "parent": "body", "x": 0.85, "y": 0.15}, {"name": "leg-f", "parent": "body", "x": -0.6, "y": -0.3},
             {"name": "leg-b", "parent": "body", "x": 0.6, "y": -0.3}]
    legs = lambda d, a: {"leg-f": [key(0, rotation=a), key(d / 2, rotation=-a), key(d, rotation=a)],
                         "leg-b": [key(0, rotation=-a), key(d / 2, rotation=a), key(d, rotation=-a)]}
    anims = {
        "idle": {"duration": 1.2, "bones": {"body": [key(0, scaleX=1, scaleY=1), key(0.6, scaleX=1.02, scaleY=0.97), key(1.2, scaleX=1, scaleY=1)],
                                            "tail": [key(0, rotation=10), key(0.6, rotation=-10), key(1.2, rotation=10)]}},
        "run": {"duration": 0.3, "bones": dict(legs(0.3, 40), body=[key(0, y=0), key(0.15, y=0.1), key(0.3, y=0)],
                                               tail=[key(0, rotation=25)])},
        "run_begin": {"duration": 0.8, "bones": {"head": [key(0, rotation=0), key(0.3, rotation=-30), key(0.6, rotation=-30), key(0.8, rotation=0)],
                                                 "body": [key(0, scaleX=1, scaleY=1), key(0.4, scaleX=1.05, scaleY=1.08), key(0.8, scaleX=1, scaleY=1)]}},
        "jump_up": {"duration": 0.4, "bones": dict(legs(0.4, 60), body=[key(0, rotation=0), key(0.4, rotation=-15)])},
        "jump_down": {"duration": 0.5, "bones": dict(legs(0.5, 20), body=[key(0, rotation=-10), key(0.5, rotation=0)])},
    }
    write(os.path.join(SKELETONS, "wolf.json"), {"bones": bones, "skins": [{"name": "default", "attachments": att}], "animations": anims})


def wolf():
    return {
        "name": "Wolf", "layer": 10,
        "components": [
            {"type": "Rigidbody2D", "mass": 2, "gravityScale": 3, "freezeRotation": True, "collisionDetectionMode": 1},
            {"type": "ObjectWolf", "m_skeleton": {"ref": "skeleton"}, "m_rigidbody2D": {"ref": ""}, "m_maxVelocity": 13,
             "m_maxForceVelocityY": 20, "m_rangeSpeedUpWolf": 8, "m_percentReduceSpeed": 0.75, "m_groundLayer": GROUND | PLAYER,
             "m_midCollider": {"ref": "mid"}, "m_botCollider": {"ref": "bot"},
             "m_friction0": {"friction": 0, "bounciness": 0}, "m_friction1": {"friction": 1, "bounciness": 0},
             "m_audioWolfHowl": "rainbow", "m_audioWolfJump": "jump", "m_audioLoopWolfGr": "stomp", "m_loopWolfHowl": True,
             "m_timeWaitWolfHowl": 3, "m_soundWolfHowlRadius": 20},
        ],
        "children": [
            {"name": "skeleton", "transform": {"position": [0, -0.75, 0]},
             "components": [{"type": "SkeletonAnimation", "skeletonData": "wolf", "animationName": "idle", "loop": True, "sortingOrder": 8}]},
            # the body stands as high as a ball on the mount's back: the wolf catches what it touches
            {"name": "mid", "transform": {"position": [0, 0.3, 0]},
             "components": [{"type": "BoxCollider2D", "size": [2.4, 1.5], "sharedMaterial": {"friction": 0, "bounciness": 0}}]},
            {"name": "bot", "transform": {"position": [0, -0.5, 0]},
             "components": [{"type": "BoxCollider2D", "size": [1.6, 0.5], "sharedMaterial": {"friction": 0, "bounciness": 0}}]},
        ],
    }


def slow_motion():
    return {"name": "SlowMotionZone",
            "components": [{"type": "BoxCollider2D", "size": [1.5, 14], "isTrigger": True},
                           {"type": "ObjectSlowMotion", "m_ratioSlowMotion": 0.5}],
            "children": [{"name": "veil", "components": [shape("box", (1.5, 14), "#7E57C233", 0)]},
                         {"name": "clock", "transform": {"position": [0, 3, 0]},
                          "components": [shape("circle", (0.9, 0.9), "#B39DDB", 1, outlineColor="#5E35B1", outlineWidth=0.06)]}]}


def ghost_immortal():
    return {"name": "GhostImmortal",
            "components": [{"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
                           {"type": "ObjectGhostImmortal", "m_maxVelocity": 5, "m_time": 3}],
            "children": [{"name": "ghost", "components": [shape("roundedBox", (0.8, 0.9), "#ECEFF1CC", 6, cornerRadius=0.35,
                                                                  outlineColor="#90A4AE", outlineWidth=0.05)]},
                         {"name": "eyes", "transform": {"position": [0, 0.1, 0]},
                          "components": [shape("roundedBox", (0.4, 0.12), "#37474F", 7, cornerRadius=0.05)]}]}


def tile_die():
    pts = []
    for i in range(6):
        x0 = -0.75 + 0.25 * i
        pts += [[x0, -0.25], [x0 + 0.125, 0.25]]
    pts.append([0.75, -0.25])
    return {"name": "TileDie", "layer": 8,
            # The trigger reaches above the spikes: a mount running on the ground carries the ball
            # higher than the spikes stand, and its touch must count.
            "components": [{"type": "BoxCollider2D", "size": [1.5, 1.0], "offset": [0, 0.25], "isTrigger": True},
                           {"type": "ObjectTileDie", "m_reduceHealth": 1}],
            "children": [{"name": "spikes", "components": [{"type": "ShapeRenderer", "shape": "polygon", "size": [1, 1], "points": pts,
                                                            "color": "#B0BEC5", "sortingOrder": 3, "outlineColor": "#546E7A",
                                                            "outlineWidth": 0.03}]}]}


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor_min), "m_AnchorMax": list(anchor_max),
            "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size)}


def mask_input():
    return {
        "name": "MaskInput",
        "components": [rect((0, 0), (1, 1)), {"type": "Canvas", "m_RenderMode": 0, "m_SortingOrder": 5},
                       {"type": "CanvasScaler", "m_UiScaleMode": 1, "m_ReferenceResolution": [1920, 1080], "m_MatchWidthOrHeight": 0.5},
                       {"type": "ObjectMaskInput", "m_objectTapToJump": {"ref": "prompt"}, "m_textCooldown": {"ref": "prompt/text"},
                        "m_handTutorial": {"ref": "prompt/hand"}}],
        "children": [{
            "name": "prompt", "active": False,
            "components": [rect((0, 0), (1, 1)), {"type": "Image", "m_Color": "#0000004C"}],
            "children": [
                {"name": "text", "components": [rect(pos=(0, 90), size=(900, 160)),
                                                {"type": "Text", "m_Text": "Tap To Jump", "m_FontSize": 96, "m_Alignment": 4,
                                                 "m_Color": "#FFFFFF", "m_RaycastTarget": False}]},
                {"name": "hand", "components": [rect(size=(110, 140)),
                                                {"type": "Image", "m_Shape": 1, "m_CornerRadius": 40, "m_Color": "#FFE0B2",
                                                 "m_RaycastTarget": False}]},
            ]}],
    }


def main():
    pet_skeleton()
    skill_icon_skeleton()
    wolf_skeleton()
    pets = os.path.join(OBJECTS, "pets")
    write(os.path.join(pets, "flower-pet.json"), flower_pet())
    write(os.path.join(pets, "flower-water.json"), flower_water())
    for kind in TRAILS:
        write(os.path.join(pets, f"skill-trail-{kind}.json"), trail(kind))
    write(os.path.join(pets, "skill-heart.json"), skill_heart())
    write(os.path.join(pets, "skill-icon.json"), skill_icon())
    ride = os.path.join(OBJECTS, "ride")
    write(os.path.join(ride, "wolf.json"), wolf())
    write(os.path.join(ride, "slow-motion.json"), slow_motion())
    write(os.path.join(ride, "ghost-immortal.json"), ghost_immortal())
    write(os.path.join(ride, "tile-die.json"), tile_die())
    write(os.path.join(ride, "mask-input.json"), mask_input())


if __name__ == "__main__":
    main()
