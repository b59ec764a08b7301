#!/usr/bin/env python3
"""Builds the demo level templates from the hand-made layouts at the end of this file.

Each layout is a function calling the helpers below (ground, platform, coins, star, ...).
The output is a level template with the camera rig, the background, the input, the ball and the
pieces, written to assets/bundle-src/levels/<World>/<Level>.json when the layout says bundle=True
(then pack them with scripts/pack_bundles.py), else to assets/levels/<World>/<Level>.json.

    scripts/make_levels.py            # every layout
    scripts/make_levels.py World1/Level3
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ASSETS = os.path.join(ROOT, "assets")

GROUND_LAYER = 8
BOTTOM = -30.0  # the ground's body reaches below what the camera shows, an upright phone's too
DEADLY = 10  # damage of a gap's bottom: more than the ball's health
HOME_BACK = 2.0  # from the house's middle to the cliff behind it (the house is 3.5 wide)


def r(v):
    return round(v, 3)


def shape(kind, size, color, order, **extra):
    c = {"type": "ShapeRenderer", "shape": kind, "size": [r(size[0]), r(size[1])], "color": color, "sortingOrder": order}
    c.update(extra)
    return c


def poly(points, color, order):
    return {"type": "ShapeRenderer", "shape": "polygon", "size": [1, 1],
            "points": [[r(x), r(y)] for x, y in points], "color": color, "sortingOrder": order}


def smooth(profile, radius):
    """Rounds every corner of a profile with a short arc so the ball rolls over it."""
    if radius <= 0 or len(profile) < 3:
        return list(profile)
    out = [profile[0]]
    for i in range(1, len(profile) - 1):
        p0, p1, p2 = profile[i - 1], profile[i], profile[i + 1]
        d0 = math.dist(p0, p1)
        d1 = math.dist(p1, p2)
        a0 = math.atan2(p1[1] - p0[1], p1[0] - p0[0])
        a1 = math.atan2(p2[1] - p1[1], p2[0] - p1[0])
        if abs(a1 - a0) < 1e-3:
            out.append(p1)
            continue
        t = min(radius, d0 * 0.45, d1 * 0.45)
        s = (p1[0] + (p0[0] - p1[0]) * t / d0, p1[1] + (p0[1] - p1[1]) * t / d0)
        e = (p1[0] + (p2[0] - p1[0]) * t / d1, p1[1] + (p2[1] - p1[1]) * t / d1)
        steps = 6
        for k in range(steps + 1):
            u = k / steps
            # quadratic curve through the corner
            x = (1 - u) ** 2 * s[0] + 2 * (1 - u) * u * p1[0] + u * u * e[0]
            y = (1 - u) ** 2 * s[1] + 2 * (1 - u) * u * p1[1] + u * u * e[1]
            out.append((x, y))
    out.append(profile[-1])
    return out


class Level:
    def __init__(self, world, level, name):
        self.world, self.level, self.name = world, level, name
        self.objects = []
        self.counts = {}
        self.start = (0.0, 1.0)
        self.theme = THEMES["hills"]
        self.n_coins = 0
        self.actions = []  # (x, script action, delay): what the level's script does where
        self.n_stars = 0
        self.balls = None  # a side mode's own balls (and camera), in place of the one ball
        self.camera = "CameraMovement"
        self.opening = None  # the script's first actions, at the time the ball starts rolling
        # The level's zoom (the lens of zoom 1 is LENS times this) and the camera's height above
        # the ball: a level whose fight reaches high frames it from further out and higher up.
        self.camera_scale = 1
        self.follow_offset = FOLLOW_OFFSET

    def unique(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return f"{base}{n}"

    # ---- terrain
    def ground(self, *profile, corner=0.6, bottom=BOTTOM):
        """Solid ground along a profile of (x, y) points, left to right; the body fills below."""
        pts = smooth([(float(x), float(y)) for x, y in profile], corner)
        x0, x1 = pts[0][0], pts[-1][0]
        cx = (x0 + x1) / 2
        local = [(x - cx, y) for x, y in pts]
        outline = [(local[0][0], bottom)] + local + [(local[-1][0], bottom)]
        grass_top = [(x, y + 0.06) for x, y in local]
        grass_bottom = [(x, y - 0.3) for x, y in reversed(local)]
        self.objects.append({
            "name": self.unique("Ground"), "tag": "ground", "layer": GROUND_LAYER,
            "transform": {"position": [r(cx), 0, 0]},
            "components": [
                {"type": "EdgeCollider2D", "points": [[r(x), r(y)] for x, y in outline]},
                poly(list(reversed(outline)), self.theme["body"], 1),
            ],
            "children": [{"name": "grass", "components": [poly(grass_top + grass_bottom, self.theme["grass"], 2)]}],
        })

    def ditch(self, x0, x1, depth=2.5, y=0.0):
        """The floor of a gap, spiked: a ball that misses the jump dies there (a heart, and back
        to the check point)."""
        self.ground((x0, y - depth), (x1, y - depth), corner=0)
        self.objects.append({"template": "hazards/damage-zone", "name": self.unique("DeadlyBottom"),
                             "transform": {"position": [r((x0 + x1) / 2), r(y - depth), 0], "scale": [r((x1 - x0) / 4), 1, 1]},
                             "overrides": {"ObjectDealDamage": {"m_damage": DEADLY}}})

    def wall(self, x, top=9.0):
        """A cliff that closes the level on one side, x its inner face."""
        left = x < 0
        a, b = (x - 6, x) if left else (x, x + 6)
        self.ground((a, top), (b, top), corner=0)

    def steps(self, x, y, top, width=1.5, rise=2.5):
        """Solid steps at the foot of a cliff face at x, from ground at y up to its top: a ball that
        missed the ledges climbs out by jumping."""
        h = top - rise
        while h > y + 1e-6:
            x -= width
            self.block(x + width / 2, h, width, h - y)
            h -= rise

    def flat(self, x0, x1, y):
        self.ground((x0, y), (x1, y))

    def platform(self, x, y, w, h=0.45):
        """A one-way platform, its top at y, centred on x: the ball jumps up through it."""
        self.objects.append({
            "name": self.unique("Platform"), "tag": "one-way", "layer": GROUND_LAYER,
            "transform": {"position": [r(x), r(y - h / 2), 0]},
            "components": [
                {"type": "BoxCollider2D", "size": [r(w), r(h)], "usedByEffector": True},
                {"type": "PlatformEffector2D", "useOneWay": True, "surfaceArc": 160},
                shape("roundedBox", (w, h), self.theme["plank"], 1, cornerRadius=0.12),
            ],
            "children": [{"name": "grass", "transform": {"position": [0, r(h / 2 - 0.08), 0]},
                          "components": [shape("roundedBox", (w + 0.1, 0.22), self.theme["grass2"], 2, cornerRadius=0.1)]}],
        })

    def block(self, x, y, w, h):
        """A solid block, its top at y."""
        self.objects.append({
            "name": self.unique("Block"), "tag": "ground", "layer": GROUND_LAYER,
            "transform": {"position": [r(x), r(y - h / 2), 0]},
            "components": [
                {"type": "BoxCollider2D", "size": [r(w), r(h)]},
                shape("roundedBox", (w, h), self.theme["block"], 1, cornerRadius=0.1),
            ],
            "children": [{"name": "grass", "transform": {"position": [0, r(h / 2 - 0.1), 0]},
                          "components": [shape("roundedBox", (w + 0.1, 0.26), self.theme["grass"], 2, cornerRadius=0.1)]}],
        })

    # ---- collectables and goals
    def coin(self, x, y):
        self.n_coins += 1
        self.objects.append({"template": "collect/coin", "name": self.unique("Coin"),
                             "transform": {"position": [r(x), r(y), 0]}})

    def coins(self, x0, y0, x1, y1, n):
        """n coins on a straight line."""
        for i in range(n):
            u = i / (n - 1) if n > 1 else 0
            self.coin(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u)

    def arc(self, x0, x1, y, h, n):
        """n coins on an arch from x0 to x1 at height y, h above it at the middle."""
        for i in range(n):
            u = i / (n - 1)
            self.coin(x0 + (x1 - x0) * u, y + h * 4 * u * (1 - u))

    def jump(self, x0, y0, n, u0=0.1, u1=0.9):
        """n coins along the path of a full-speed jump taken at x0 (y0: the ground there), from
        u0 to u1 of its length."""
        for i in range(n):
            u = u0 + (u1 - u0) * (i / (n - 1) if n > 1 else 0)
            dx, dy = jump_path(u * FLAT_LANDING)
            self.coin(x0 + dx, y0 + 0.5 + dy)

    def star(self, x, y):
        self.n_stars += 1
        self.objects.append({"template": "collect/star", "name": self.unique("Star"),
                             "transform": {"position": [r(x), r(y), 0]}})

    def check_point(self, x, y):
        self.objects.append({"template": "level/check-point", "name": self.unique("CheckPoint"),
                             "transform": {"position": [r(x), r(y), 0]}})

    def home(self, x, y):
        """The house on the ground at (x, y), and the cliff that ends the level right behind it:
        a ball that jumps over the house hits the cliff and drops into the house's finish area."""
        self.objects.append({"template": "level/home", "name": "Home", "transform": {"position": [r(x), r(y), 0]}})
        self.wall(x + HOME_BACK, top=y + 9.0)

    def sign(self, x, y, text):
        """A wooden sign on the ground at (x, y) with a short word on it."""
        self.objects.append({
            "name": self.unique("Sign"), "transform": {"position": [r(x), r(y), 0]},
            "components": [shape("box", (0.18, 1.3), "#6D4C41", 0, offset=[0, 0.65])],
            "children": [{"name": "board", "transform": {"position": [0, 1.25, 0]},
                          "components": [shape("roundedBox", (1.8, 0.7), "#A1887F", 0, cornerRadius=0.1),
                                         {"type": "TextRenderer", "text": text, "fontSize": 0.32, "color": "#3E2723",
                                          "sortingOrder": 1}]}],
        })

    def bush(self, x, y, w=1.6):
        self.objects.append({"name": self.unique("Bush"), "transform": {"position": [r(x), r(y), 0]},
                             "components": [shape("circle", (w, w * 0.6), self.theme["bush"], 0)]})

    def tree(self, x, y, h=3.0):
        self.objects.append({
            "name": self.unique("Tree"), "transform": {"position": [r(x), r(y), 0]},
            "components": [shape("box", (0.35, h), "#795548", -1, offset=[0, h / 2])],
            "children": [{"name": "crown", "transform": {"position": [0, r(h), 0]},
                          "components": [shape("circle", (2.2, 2.0), self.theme["bush"], -1)]}],
        })

    # ---- the script that plays the level
    def at(self, x, action="tap Space", delay=0.0, landed=False):
        """The script does `action` when the ball first reaches x after the previous action (with
        `landed`, once it also rests on the ground or a ledge there)."""
        self.actions.append((float(x), action, float(delay), landed))

    # ---- compound pieces: the piece and the script's action for it
    def gap(self, x0, x1, y=0.0, coins=5, lead=1.5, depth=2.5):
        """A gap from x0 to x1 in ground at height y, with its ditch, the jump over it and coins
        along that jump."""
        self.ditch(x0, x1, depth, y)
        self.at(x0 - lead)
        if coins:
            self.jump(x0 - lead, y, coins)

    def stair(self, x, y, n, step=2.5, width=5.0, last_width=None):
        """n one-way ledges rising by `step` from ground height y, the first jump taken at x; each
        ledge is placed where the jump before comes down (a jump from a ledge just landed on
        carries further: the ball is still fast). Returns (right end of the top ledge, its top)."""
        takeoff = x
        for i in range(n):
            top = y + step * (i + 1)
            w = last_width if (last_width and i == n - 1) else width
            if i == 0:
                self.at(takeoff)
            else:
                # jump from a set point of the ledge (or at once when it lands past it)
                takeoff = left + 2.0
                self.at(takeoff, landed=True)
            land_x = takeoff + landing(step) + (1.5 if i > 0 else 0.0)
            left = land_x - 1.5
            self.platform(left + w / 2, top, w)
        return left + w, top

    # ---- the whole template
    def build(self):
        t = self.theme
        rig = camera_rig(t)
        for c in rig[0]["components"]:
            if c["type"] == "CameraMovement":
                c["type"] = self.camera
                c["m_scale"] = self.camera_scale
        rig[1]["components"][0]["m_Body"]["m_FollowOffset"][:2] = list(self.follow_offset)
        player = self.balls or [
            {"name": "Start", "tag": "Respawn", "transform": {"position": [r(self.start[0]), r(self.start[1]), 0]}},
            {"template": "player/ball", "name": "Player",
             "transform": {"position": [r(self.start[0]), r(self.start[1]), 0]}},
        ]
        return {"name": f"{self.world}-{self.level}", "children": rig + self.objects + player}


# The ball's centre on a jump taken rolling right at full speed, from the trace of a played run:
# (distance ahead, height above the take-off).
JUMP_PATH = [(0, 0), (0.34, 1.05), (1.11, 2.33), (1.94, 3.11), (2.81, 3.5), (3.72, 3.55), (4.65, 3.33),
             (5.61, 2.89), (6.6, 2.27), (7.59, 1.49), (8.6, 0.59), (9.1, 0), (10.73, -1.5), (12.46, -3.37),
             (15.6, -7.2)]
FLAT_LANDING = 9.1


def landing(h):
    """How far ahead a full-speed jump comes down onto a ledge h above the take-off (the frame
    after the script's tap included)."""
    peak = max(JUMP_PATH, key=lambda p: p[1])
    desc = [p for p in JUMP_PATH if p[0] >= peak[0]]
    for (xa, ya), (xb, yb) in zip(desc, desc[1:]):
        if yb <= h <= ya:
            return xa + (xb - xa) * (ya - h) / (ya - yb) + 0.15
    return JUMP_PATH[-1][0] + 0.15


def jump_path(dx):
    for (xa, ya), (xb, yb) in zip(JUMP_PATH, JUMP_PATH[1:]):
        if dx <= xb:
            u = (dx - xa) / (xb - xa)
            return dx, ya + (yb - ya) * u
    return JUMP_PATH[-1]


THEMES = {
    "hills": {"sky": "#8FD3F4", "hill1": "#81C784", "hill2": "#A5D6A7", "body": "#7A5230", "grass": "#7CB342",
              "grass2": "#9CCC65", "plank": "#8D6E63", "block": "#A1887F", "bush": "#558B2F", "cloud": "#FFFFFFDD"},
    "dusk": {"sky": "#F6B38E", "hill1": "#B58AA5", "hill2": "#D3A6B8", "body": "#6D4C41", "grass": "#9CCC65",
             "grass2": "#C5E1A5", "plank": "#8D6E63", "block": "#BCAAA4", "bush": "#689F38", "cloud": "#FFF3E0DD"},
}


# The camera shows 2 x LENS units of height. The ball sits below the middle and a little left of
# it, so that a jump's height and the pickups above it stay clear of the HUD along the top, and
# more of the way ahead shows than behind.
LENS = 7
FOLLOW_OFFSET = (1.5, 3.0)


def far_hills(t):
    """The far layer along the bottom of the view: round hills, or the iron works' halls and
    chimneys. Its first piece is 8 wide and the pieces repeat every 8, so the layer wraps seamlessly."""
    hills = []
    for i in range(6):
        x, c = -20 + 8 * i, t["hill1"] if i % 2 == 0 else t["hill2"]
        if t.get("far") == "works":
            h = 3.0 if i % 2 == 0 else 4.2
            hills.append({"name": f"hall{i}", "transform": {"position": [x, r(0.8 + h / 2), 0]},
                          "components": [shape("box", (8.02, h), c, -8)],
                          "children": [
                              {"name": "chimney", "transform": {"position": [2.2, r(2.4 - h / 2 + 0.8), 0]},
                               "components": [shape("box", (0.7, 6.0), t["hill2"] if i % 2 == 0 else t["hill1"], -8)]},
                              {"name": "roof", "transform": {"position": [-1.5, r(h / 2 + 0.35), 0]},
                               "components": [poly([(-2, -0.35), (0, 0.5), (2, -0.35)], c, -8)]}]})
        else:
            hills.append({"name": f"hill{i}", "transform": {"position": [x, 3.5 if i % 2 == 0 else 4.1, 0]},
                          "components": [shape("circle", (8, 6), c, -8)]})
    return hills


def sky_pieces(t):
    """The near-top layer of the sky: clouds, the caves' stars, or the marsh's mist under a moon."""
    sky = t.get("skyDecor", "clouds")
    if sky == "stars":
        # An unseen span sets the layer's repeat; the stars scatter over it the same in every level.
        pieces = [{"name": "span", "components": [shape("box", (8, 0.05), "#00000000", -9)]}]
        seed = 7
        for i in range(26):
            seed = (seed * 1103515245 + 12345) % 2147483648
            x = -12 + 24 * (seed % 1000) / 1000
            seed = (seed * 1103515245 + 12345) % 2147483648
            y = -0.5 - 5.5 * (seed % 1000) / 1000
            size = 0.1 + 0.05 * (i % 3)
            color = ("#FFF59D", "#FFFFFF", "#B3E5FC")[i % 3]
            pieces.append({"name": f"star{i}", "transform": {"position": [r(x), r(y), 0]},
                           "components": [shape("circle", (size, size), color, -9)]})
            if i % 7 == 0:  # a few bright ones twinkle as a cross
                pieces[-1]["children"] = [{"name": "ray", "components": [shape("box", (size * 3.2, 0.03), color, -9)]},
                                          {"name": "ray2", "components": [shape("box", (0.03, size * 3.2), color, -9)]}]
        return pieces
    pieces = []
    for i in range(5):
        w, h = (3, 0.9) if sky == "clouds" else (5.5, 0.55)
        pieces.append({"name": f"cloud{i}", "transform": {"position": [-9 + 4.5 * i, -1.6 if i % 2 == 0 else -2.5, 0]},
                       "components": [shape("roundedBox", (w, h), t["cloud"], -9, cornerRadius=h / 2)]})
    if sky == "mist":
        # A pale moon, half hidden by the mist that drifts in front of it.
        pieces.insert(1, {"name": "moon", "transform": {"position": [-3.5, -1.9, 0]},
                          "components": [shape("circle", (1.6, 1.6), "#ECEBD9", -9)],
                          "children": [{"name": "shade", "transform": {"position": [0.45, 0.25, 0]},
                                        "components": [shape("circle", (1.35, 1.35), t["sky"], -9)]}]})
    return pieces


def camera_rig(t):
    hills = far_hills(t)
    clouds = sky_pieces(t)
    return [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [
             {"type": "Camera", "m_OrthographicSize": LENS, "m_BackgroundColor": t["sky"]},
             {"type": "CameraBrain"},
             # The level's ears: positional sounds (a pickup's, a boss's) are heard from the view.
             {"type": "AudioListener"},
             {"type": "ImpulseSource", "m_DefaultVelocity": [0, -0.3, 0]},
             {"type": "CameraMovement", "m_scale": 1, "m_smoothTime": 0.2,
              "m_cameraFollowTarget": {"ref": "FollowTarget"}, "m_camera": {"ref": "PlayerCamera"},
              "m_background": {"ref": "Background"}, "m_shaker": {"ref": "Camera"}},
         ]},
        {"name": "PlayerCamera",
         "components": [
             {"type": "VirtualCamera", "m_Follow": {"ref": "FollowTarget"}, "m_Lens": {"OrthographicSize": LENS},
              "m_Body": {"m_FollowOffset": [FOLLOW_OFFSET[0], FOLLOW_OFFSET[1], -10], "m_XDamping": 0.3,
                         "m_YDamping": 0.6}},
             {"type": "ImpulseListener"},
         ]},
        {"name": "FollowTarget"},
        {"name": "Background", "components": [{"type": "SortingGroup", "sortingOrder": -10}],
         "children": [
             {"name": "hills", "components": [
                 {"type": "BackgroundParallax", "m_parallaxEffect": 0.7, "m_pivot": 1, "fitHeight": True},
                 {"type": "SortingGroup", "sortingLayer": "Default", "sortingOrder": -10}], "children": hills},
             {"name": "clouds", "components": [
                 {"type": "BackgroundParallax", "m_parallaxEffect": 0.9, "m_pivot": 0, "fitHeight": False},
                 {"type": "SortingGroup", "sortingLayer": "Default", "sortingOrder": -10}], "children": clouds},
         ]},
    ]


LAYOUTS = {}


def layout(path, bundle=False, theme="hills"):
    def wrap(fn):
        LAYOUTS[path] = (fn, bundle, theme)
        return fn
    return wrap


# Each world's own palette, after its name. A layout drawn in one of the shared palettes ("hills",
# "dusk") takes its world's; a layout with a palette of its own (a cave, a premium level) keeps it.
THEMES["beach"] = {"sky": "#74D2F2", "hill1": "#F0CF8F", "hill2": "#F7E2B0", "body": "#C99A5B", "grass": "#F3DC9A",
                   "grass2": "#FFF0C2", "plank": "#A0693F", "block": "#D8B47A", "bush": "#2E9E6A", "cloud": "#FFFFFFEE"}
THEMES["frozen"] = {"sky": "#BFE0F5", "hill1": "#E9F2F9", "hill2": "#A9C7DE", "body": "#6F8498", "grass": "#F4F9FD",
                    "grass2": "#D3E6F3", "plank": "#7F93A8", "block": "#9DC0DB", "bush": "#4E7391", "cloud": "#FFFFFFEE"}
THEMES["woods"] = {"sky": "#9FB3AA", "hill1": "#46614C", "hill2": "#668469", "body": "#463627", "grass": "#577F45",
                   "grass2": "#79A064", "plank": "#6A5040", "block": "#878C7A", "bush": "#2C4A31", "cloud": "#E3EAE6AA"}
WORLD_THEMES = {"World1": "hills", "World2": "beach", "World3": "frozen", "World4": "woods", "World5": "caves",
                "World6": "iron", "World7": "marsh"}
SHARED_THEMES = ("hills", "dusk")


# A fight on the ground is framed from lower down and further ahead than the road: the boss stands
# clear of the pads along the bottom of the screen, and ball and boss show together.
ARENA_OFFSET = (3.0, 1.2)
# The wizard casts at a ball that comes into its view: its fight keeps the road's camera it was
# tuned with.
ROAD_CAMERA_BOSSES = {"bosses/boss-wizard"}


def arena_camera(L):
    bosses = [o for o in L.objects if str(o.get("template", "")).startswith("bosses/")]
    if any(o["template"] in ROAD_CAMERA_BOSSES for o in bosses):
        return
    ground = [o["transform"]["position"] for o in bosses if abs(o["transform"]["position"][1]) <= 2]
    if not ground:
        return  # bosses up in the air or down in a pit keep the road's camera
    x0 = min(p[0] for p in ground) - 30
    x1 = max(p[0] for p in ground) + 12
    L.objects.append({"template": "level/camera-offset", "name": L.unique("ArenaCamera"),
                      "transform": {"position": [r((x0 + x1) / 2), 0, 0]},
                      "overrides": {"BoxCollider2D": {"size": [r(x1 - x0), 40], "offset": [0, 10]},
                                    "ObjectChangeCameraOffset": {"offset": list(ARENA_OFFSET)}}})


def build_layout(rel):
    fn, bundle, theme = LAYOUTS[rel]
    world, level = rel.split("/")
    lv = Level(world, level, rel)
    if theme in SHARED_THEMES:
        theme = WORLD_THEMES.get(world, theme)
    lv.theme = THEMES[theme]
    fn(lv)
    arena_camera(lv)
    # A boss level's three stars are the points its beaten boss pays: its layout places none.
    want = 0 if "_Boss" in level else 3
    if lv.n_stars != want:
        raise SystemExit(f"{rel}: {lv.n_stars} stars placed, the level wants {want}")
    out_dir = os.path.join(ASSETS, "bundle-src", "levels", world) if bundle else os.path.join(ASSETS, "levels", world)
    os.makedirs(out_dir, exist_ok=True)
    out = os.path.join(out_dir, level + ".json")
    with open(out, "w", encoding="utf-8") as fh:
        json.dump(lv.build(), fh, indent=1)
        fh.write("\n")
    print(f"{rel}: {lv.n_coins} coins, {lv.n_stars} stars -> {os.path.relpath(out, ROOT)}")
    return lv


# ---------------------------------------------------------------- the levels
# Units: the ball is 1 across; it rolls at up to 8 a second and a jump carries it about
# LAYOUT_NOTES below. Ground tops sit near y = 0; the camera shows 2 x LENS units of height.


@layout("World1/Level1", bundle=True)
def w1_level1(L):
    # A first walk: coins to roll through, a hill with a ledge, one small gap, stars in reach.
    L.start = (0, 0.6)
    L.wall(-10)
    L.sign(-3, 0, "GO ->")
    L.ground((-10, 0), (16, 0), (22, 1.5), (30, 1.5), (35, 0), (39, 0))
    L.coins(5, 0.8, 11, 0.8, 7)
    L.coins(17, 1.05, 21, 2.05, 5)
    L.platform(28.5, 4.5, 3)
    L.star(28.8, 5.3)
    L.jump(38, 0, 7)
    L.ditch(39, 42)
    L.ground((42, 0), (85, 0))
    L.check_point(48, 0)
    L.coins(50, 0.8, 54, 0.8, 5)
    L.star(58, 3.9)
    L.bush(58, 0.2, 2.0)
    L.coins(66, 0.8, 71, 0.8, 6)
    L.star(74.3, 4.0)
    L.bush(12, 0.2)
    L.tree(44, 0)
    L.tree(65, 0, 3.5)
    L.home(83, 0)
    for x in (22.5, 38, 54.4, 70.7):
        L.at(x)


@layout("World1/Level2", bundle=True)
def w1_level2(L):
    # Two gaps, a first stair of ledges to a star, a drop from a plateau over a wide gap.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (14, 0), (20, 2), (30, 2), (36, 0), (44, 0))
    L.coins(4, 0.8, 10, 0.8, 7)
    L.coins(15, 1.1, 19, 2.43, 5)
    L.coins(22, 2.8, 28, 2.8, 4)
    L.bush(33, 0.9)
    L.gap(44, 48)
    L.ground((48, 0), (84, 0), (92, 2.5), (96, 2.5))
    # the stair: two ledges, a star on the upper one
    L.stair(54.1, 0, 2)
    L.coins(60.5, 3.3, 61.5, 3.3, 2)
    L.star(67.9, 5.8)
    L.check_point(78, 0)
    L.tree(81, 0)
    L.coins(85, 0.85, 91, 2.73, 5)
    # the wide gap from the plateau, a star over it
    L.at(95.5)
    L.star(99.1, 6.55)
    L.jump(95.5, 2.5, 4, 0.6, 0.9)
    L.ditch(96, 102)
    L.ground((102, 0), (136, 0))
    # a ledge off the path with the last star
    L.platform(118, 3.0, 4)
    L.star(118.5, 3.8)
    L.at(112.2)
    L.coins(123.5, 0.8, 128.5, 0.8, 6)
    L.bush(126, 0.2, 2.2)
    L.home(134, 0)


def island_chain_over_the_dark(L):
    """Two islands, one jump apart, over a spiked pit from x 20 to 46, a star between them."""
    L.ditch(20, 46)
    L.at(18.5)
    L.platform(27, 1.0, 5)
    L.jump(18.5, 0, 4, 0.1, 0.45)
    L.at(27.6)
    L.platform(37, 1.0, 5)
    L.star(31.2, 5.0)
    L.at(37.6)
    L.jump(37.6, 1.0, 5, 0.2, 0.8)


def valley_opening(L, ground_end):
    """The start of a level over a valley: coins down its slope, a star over the dip and the jump
    out of it; the ground runs on level to `ground_end`."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (12, 0), (18, -2), (26, -2), (32, 0), (ground_end, 0))
    L.coins(3, 0.8, 8, 0.8, 6)
    L.coins(13, 0.3, 17, -1.3, 4)
    L.at(19.5)
    L.star(23.1, 1.9)
    L.jump(19.5, -2, 5, 0.05, 0.4)


@layout("World1/Level3")
def w1_level3(L):
    # A valley, a wider gap, then three ledges up to a high row of coins.
    valley_opening(L, 40)
    L.tree(36, 0)
    L.gap(40, 45)
    L.ground((45, 0), (96, 0), (102, 3), (108, 3))
    L.check_point(50, 0)
    L.sign(53, 0, "UP!")
    end, top = L.stair(56, 0, 3, last_width=7)
    L.coins(end - 5, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    L.coins(92, 0.8, 95.5, 0.8, 4)
    L.at(107.5)
    L.star(111.1, 7.1)
    L.jump(107.5, 3, 3, 0.6, 0.85)
    L.ditch(108, 114, depth=3)
    L.ground((114, 0), (139, 0))
    L.at(122)
    L.jump(122, 0, 7)
    monster(L, "square", 126.5, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.bush(133, 0.2)
    L.home(137, 0)


@layout("World1/Level4")
def w1_level4(L):
    # Islands over a wide pit, then a high road that pays for the climb, then a big hill.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    L.coins(4, 0.8, 10, 0.8, 7)
    # the flower pet waits by the path: rolled into, it follows the ball from then on
    place(L, "pets/flower-pet", "FlowerPet", 13, 0.6)
    island_chain_over_the_dark(L)
    L.check_point(52, 0)
    # the high road: up two ledges, along a bridge with coins, down at its end
    end, top = L.stair(56, 0, 2, last_width=16)
    L.coins(end - 13, top + 0.8, end - 1, top + 0.8, 9)
    L.star(end - 0.5, top + 0.9)
    L.bush(70, 0.2, 2.4)
    L.ground((46, 0), (90, 0), (100, 4), (106, 4), (116, 0), (136, 0), corner=1.2)
    L.coins(92, 1.6, 98, 4.0, 4)
    L.coins(102, 4.8, 105, 4.8, 3)
    L.at(105)
    L.star(108.6, 8.0)
    L.check_point(119, 0)
    L.at(123)
    L.jump(123, 0, 6)
    monster(L, "ground-jump", 127.5, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0}})
    L.gap(136, 141, coins=5)
    L.ground((141, 0), (153, 0))
    L.tree(145, 0)
    L.home(151, 0)


@layout("World1/Level5")
def w1_level5(L):
    # Rolling hills with gaps cut into them; jumps start on slopes.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0), (16, 2), (22, 2), (28, 0), (32, 0))
    L.coins(3, 0.8, 8, 0.8, 6)
    L.coins(17, 2.8, 21, 2.8, 3)
    place(L, "pets/flower-water", "FlowerWater", 25, 1.8)
    L.gap(32, 38)
    L.ground((38, 0), (44, 0), (52, 3), (56, 3))
    L.coins(45, 1.2, 51, 3.4, 4)
    L.at(55.5)
    L.jump(55.5, 3, 6, 0.1, 0.8)
    L.ditch(56, 62, depth=3)
    L.ground((62, 1), (70, 1), (76, -1.5), (84, -1.5), (90, 1), (94, 1))
    L.check_point(66, 1)
    L.coins(76.5, -0.7, 79, -0.7, 4)
    L.at(79)
    L.star(82.6, 2.55)
    L.tree(72, 1)
    # up a stair from the hill top to a star on a high ledge
    end, top = L.stair(92, 1, 2, last_width=5)
    L.star(end - 1.2, top + 0.9)
    L.coins(end - 4.5, top + 0.8, end - 2.5, top + 0.8, 3)
    L.ditch(94, 101)
    L.ground((101, 0), (120, 0), (126, 2.5), (130, 2.5))
    L.check_point(106, 0)
    L.coins(120.5, 1.0, 125, 2.9, 4)
    L.at(129.5)
    L.star(133.1, 6.55)
    L.jump(129.5, 2.5, 3, 0.6, 0.85)
    L.ditch(130, 136)
    L.ground((136, 0), (155, 0))
    L.coins(140, 0.8, 146, 0.8, 4)
    L.bush(149, 0.2)
    L.home(153, 0)


@layout("World1/Level6")
def w1_level6(L):
    # Down from a high start: wide ledges step down over a pit, then back up a long stair.
    L.start = (0, 6.6)
    L.wall(-10, top=15)
    L.ground((-10, 6), (14, 6))
    L.coins(3, 6.8, 9, 6.8, 7)
    place(L, "pets/flower-water", "FlowerWater", 11, 6.8)
    L.jump(13, 6, 4, 0.1, 0.5)
    end, top = L.stair(13, 6, 3, step=-1.5, width=6)
    L.star(end - 5.0, top + 0.9)
    L.coins(end - 4, top + 0.8, end - 2.5, top + 0.8, 2)
    L.ditch(14, end - 2, depth=9.5, y=6)
    x = end - 2
    L.ground((x, -1), (x + 14, -1))
    L.check_point(x + 5, -1)
    L.tree(x + 12.5, -1)
    # back up: three ledges and a bridge
    end, top = L.stair(x + 8, -1, 3, last_width=10)
    L.coins(end - 8, top + 0.8, end - 1, top + 0.8, 6)
    L.star(end - 0.4, top + 0.9)
    L.ditch(x + 14, end + 6, depth=2.5, y=-1)
    x = end + 6
    L.ground((x, 1), (x + 22, 1), (x + 28, 4), (x + 34, 4))
    L.check_point(x + 6, 1)
    L.coins(x + 8, 1.8, x + 16, 1.8, 5)
    L.coins(x + 23, 2.4, x + 27, 4.2, 3)
    L.at(x + 33.5)
    L.star(x + 37.1, 8.05)
    L.jump(x + 33.5, 4, 3, 0.6, 0.85)
    L.ditch(x + 34, x + 41, depth=4, y=1)
    L.ground((x + 41, 1), (x + 59, 1))
    L.coins(x + 45, 1.8, x + 51, 1.8, 5)
    L.home(x + 57, 1)


@layout("World1/Level7")
def w1_level7(L):
    # A long one: a bridge of small ledges over a wide pit and an optional high road above it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0), (18, 3), (24, 3))
    L.coins(2, 0.8, 8, 0.8, 5)
    place(L, "pets/flower-water", "FlowerWater", 9.5, 0.8)
    L.coins(11, 1.2, 17, 3.4, 4)
    L.ditch(24, 62, depth=5, y=3)
    L.at(23.5)
    L.platform(32.5, 3.0, 3.5)
    L.jump(23.5, 3, 4, 0.1, 0.45)
    # the high road: up from the first ledge
    end, top = L.stair(33.4, 3.0, 1, width=16)
    L.coins(38, top + 0.8, end - 1, top + 0.8, 8)
    L.star(end - 0.4, top + 0.9)
    # the low road goes on: three ledges a jump apart
    L.platform(52, 3.0, 4)
    L.platform(59, 3.0, 3)
    L.star(56.4, 5.1)  # on the drop from the high road
    L.ground((62, 3), (80, 3), (86, 0), (92, 0))
    L.check_point(70, 3)
    L.coins(72, 3.8, 78, 3.8, 5)
    L.gap(92, 98)
    L.ground((98, 0), (120, 0))
    L.tree(104, 0)
    end, top = L.stair(112, 0, 2, width=4, last_width=5)
    L.star(end - 1.2, top + 0.9)
    L.ditch(120, 128)
    L.ground((128, 0), (134, 0), (140, -2), (146, -2), (152, 0), (160, 0))
    L.check_point(131, 0)
    L.coins(141, -1.2, 145, -1.2, 5)
    L.gap(160, 166)
    L.ground((166, 0), (183, 0))
    L.coins(170, 0.8, 176, 0.8, 7)
    L.home(181, 0)


@layout("World1/Level8")
def w1_level8(L):
    # Steep hills: jumps from their tops over gaps, ledges hung above the valleys.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (8, 0), (16, 4), (20, 4))
    L.coins(2, 0.8, 6, 0.8, 5)
    place(L, "pets/flower-water", "FlowerWater", 7.5, 0.8)
    L.coins(9, 1.3, 15, 4.3, 4)
    L.at(19.5)
    L.jump(19.5, 4, 6, 0.1, 0.9)
    L.ditch(20, 27, depth=4.5, y=4)
    L.ground((27, 2), (32, 2), (38, 5), (42, 5))
    L.coins(33, 3.2, 37, 5.3, 3)
    L.at(41.5)
    L.star(45.1, 9.05)
    L.jump(41.5, 5, 3, 0.6, 0.85)
    L.ditch(42, 49, depth=4.5, y=3)
    L.ground((49, 1), (60, 1), (66, -2), (78, -2), (84, 1), (90, 1))
    L.check_point(54, 1)
    # ledges over the valley
    end, top = L.stair(67, -2, 2, width=4, last_width=4)
    L.star(end - 1.0, top + 0.9)
    L.coins(61, 1.35, 65, -0.65, 4)
    L.gap(90, 96, y=1)
    L.ground((96, 1), (104, 1), (112, 5), (118, 5))
    L.coins(105, 2.0, 111, 5.3, 4)
    L.at(117.5)
    L.jump(117.5, 5, 6, 0.1, 0.9)
    L.ditch(118, 126, depth=4.5, y=4)
    L.ground((126, 2), (140, 2))
    L.check_point(130, 2)
    L.platform(138, 5.5, 4)
    L.at(131.5)
    L.star(138.5, 6.3)
    L.gap(140, 146, y=2, coins=0)
    L.ground((146, 2), (163, 2))
    L.coins(150, 2.8, 155, 2.8, 6)
    L.home(161, 2)


@layout("World1/Level9")
def w1_level9(L):
    # The last of the first world: a chain of small islands, a tall stair, and no rest between.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (14, 0))
    L.coins(3, 0.8, 10, 0.8, 8)
    L.jump(13, 0, 3, 0.15, 0.55)
    end, top = L.stair(13, 0, 4, step=0, width=4)
    L.at(end - 3.5, landed=True)
    L.star(end - 3.5 + 3.8, 4.0)
    L.ditch(14, end + 4.5, depth=3)
    x = end + 4.5
    L.ground((x, 0), (x + 10, 0))
    L.check_point(x + 3, 0)
    end, top = L.stair(x + 4, 0, 4, width=5, last_width=6)
    L.star(end - 1.0, top + 0.9)
    L.coins(end - 5, top + 0.8, end - 2, top + 0.8, 3)
    L.ditch(x + 10, end + 8, depth=3)
    x = end + 8
    L.ground((x, 0), (x + 8, 0), (x + 16, 3), (x + 22, 3))
    L.check_point(x + 4, 0)
    L.coins(x + 9, 1.2, x + 15, 3.3, 4)
    L.at(x + 21.5)
    L.jump(x + 21.5, 3, 6, 0.1, 0.95)
    L.ditch(x + 22, x + 30, depth=5.5, y=3)
    x += 30
    L.ground((x, 0), (x + 14, 0))
    L.platform(x + 12, 3.0, 4)
    L.at(x + 6.6)
    L.star(x + 12.5, 3.8)
    L.gap(x + 14, x + 20, coins=0)
    L.ground((x + 20, 0), (x + 35, 0))
    L.coins(x + 25, 0.8, x + 30, 0.8, 6)
    L.home(x + 33, 0)


@layout("World2/Level1", theme="dusk")
def w2_level1(L):
    # A new world at dusk: long slopes and a high road of ledges over a pit.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0), (20, 3), (26, 3), (34, 0), (40, 0))
    L.coins(2, 0.8, 8, 0.8, 5)
    L.coins(12, 1.4, 19, 3.4, 5)
    L.coins(27, 3.4, 33, 0.9, 4)
    L.gap(40, 46)
    L.ground((46, 0), (60, 0))
    L.check_point(50, 0)
    end, top = L.stair(54, 0, 2, last_width=10)
    L.coins(end - 8, top + 0.8, end - 1, top + 0.8, 6)
    L.star(end - 0.4, top + 0.9)
    L.ditch(60, 90, depth=3)
    L.platform(84.5, 0.0, 6)
    L.at(85, landed=True)
    L.star(88.6, 4.0)
    L.ground((90, 0), (98, 0), (104, -2), (110, -2), (116, 0), (122, 0))
    L.jump(105.5, -2, 3, 0.05, 0.3)
    L.at(105.5)
    L.star(109.1, 2.0)
    monster(L, "square", 108.6, -2, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.gap(122, 128)
    L.ground((128, 0), (147, 0))
    L.coins(132, 0.8, 138, 0.8, 5)
    L.home(145, 0)


@layout("World2/Level2", theme="dusk")
def w2_level2(L):
    # Up and over: a climb on ledges to a ridge, a run along it and wide gaps down the far side.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (16, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    end, top = L.stair(10, 0, 3, width=4, last_width=4)
    L.flat(16, end + 1.0, 0)
    L.steps(end + 1.0, 0, top)
    L.ground((end + 1.0, top), (end + 22, top), (end + 30, top - 3), (end + 34, top - 3))
    L.coins(end + 3, top + 0.8, end + 12, top + 0.8, 8)
    L.coins(end + 25.5, top - 0.4, end + 28.5, top - 1.6, 3)
    L.check_point(end + 14, top)
    L.star(end + 19, top + 4.0)
    L.at(end + 15.4)
    monster(L, "ground-jump", end + 19.5, top, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0}})
    x = end + 33.5
    y = top - 3
    L.at(x)
    L.jump(x, y, 6, 0.1, 0.85)
    L.ditch(x + 0.5, x + 8.5, depth=3, y=y - 2)
    L.ground((x + 8.5, y - 2), (x + 20, y - 2))
    L.platform(x + 18, y + 1.0, 4)
    L.at(x + 12.6)
    L.star(x + 18.5, y + 1.8)
    L.gap(x + 20, x + 26, y=y - 2, coins=0)
    L.ground((x + 26, y - 2), (x + 48, y - 2))
    L.check_point(x + 29, y - 2)
    L.at(x + 33)
    L.star(x + 36.6, y + 2.0)
    L.coins(x + 41, y - 1.2, x + 44, y - 1.2, 4)
    L.home(x + 46, y - 2)


SHOWN = 8.0  # the script starts rolling at this time: the level is on screen at about 5.3 s


def run_trace(rel, events, test_bin):
    """Plays `events` on the level in the playthrough test; the ball's (t, x, y) frame by frame."""
    import subprocess
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as fh:
        fh.write(script_text(rel, events))
        path = fh.name
    env = dict(os.environ, LEVEL_TRACE="1", LEVEL_SCRIPT=path)
    out = subprocess.run([test_bin, "--gtest_filter=*Playthrough*" + rel.replace("/", "_") + "*"],
                         env=env, capture_output=True, text=True).stdout
    os.unlink(path)
    rows = []
    for line in out.splitlines():
        if line.startswith("t="):
            f = dict(kv.split("=") for kv in line.split())
            rows.append((float(f["t"]), float(f["x"]), float(f["y"]), int(f["coins"]), int(f["stars"])))
    return rows, out


def script_text(rel, events):
    lines = [f"# {rel.replace('/', ', ')}: played from the app's start; the level is in place by about 5.3 s",
             "# and the ball starts rolling at 8 s.",
             "# Made by scripts/make_levels.py --tune from the level's layout."]
    for t, action in events:
        lines.append(f"t={t:.2f} {action}")
    return "\n".join(lines) + "\n"


def pack():
    import subprocess
    subprocess.run([sys.executable, os.path.join(HERE, "pack_bundles.py")], check=True, capture_output=True)


def tune(rel, test_bin):
    lv = build_layout(rel)
    if lv.balls and not lv.actions:
        print(f"{rel}: its own balls; its script is timed by hand, left as it is")
        return
    pack()
    # A two-ball level may open with a hand-over; x is then the ball under control's.
    events = [(SHOWN, a) for a in (lv.opening or ["down RightArrow"])]
    for x, action, delay, landed in lv.actions:
        if x is None:  # a set time after the previous action (a wait for a trap)
            events.append((round(events[-1][0] + delay, 2), action))
            continue
        rows, _ = run_trace(rel, events, test_bin)
        last = events[-1][0]
        after = [r for r in rows if r[0] > last + 0.05]
        if not after:
            raise SystemExit(f"{rel}: no trace after t={last}")
        side = after[0][1] >= x
        hit = None
        for i in range(2, len(after)):
            r = after[i]
            if (r[1] >= x) == side:
                continue
            if landed and not (abs(r[2] - after[i - 1][2]) < 0.02 and abs(after[i - 1][2] - after[i - 2][2]) < 0.02):
                continue
            hit = r
            break
        if hit is None:
            import tempfile
            with open(os.path.join(tempfile.gettempdir(), "partial.script"), "w") as fh:
                fh.write(script_text(rel, events))
            raise SystemExit(f"{rel}: the ball never reached x={x} after t={last:.2f} (ends at x={after[-1][1]:.2f})")
        events.append((round(hit[0] + delay, 2), action))
    rows, out = run_trace(rel, events, test_bin)
    if os.environ.get("SHOW_TRACE"):
        lo, hi = (float(v) for v in os.environ["SHOW_TRACE"].split(":"))
        for row in rows[::6]:
            if lo <= row[0] <= hi:
                print("  t=%.2f x=%.2f y=%.2f coins=%d stars=%d" % row)
    with open(os.path.join(ROOT, "tests", "scripts", rel.replace("/", "-") + ".script"), "w") as fh:
        fh.write(script_text(rel, events))
    result = next((l for l in out.splitlines() if l.startswith("result ")), "no result")
    for l in out.splitlines():
        if l.startswith("left "):
            print("   ", l)
    print(f"{rel}: script of {len(events)} events, {result}, coins in layout {lv.n_coins}; test",
          "PASSED" if "[  PASSED  ] 1 test" in out else "FAILED")
    if "[  PASSED  ] 1 test" not in out:
        for l in out.splitlines():
            if "Failure" in l or "Expected" in l or "Which is" in l or "actual" in l or l.startswith("World"):
                print("   ", l)


def main():
    args = sys.argv[1:]
    tuning = "--tune" in args
    args = [a for a in args if a != "--tune"]
    wanted = set(args)
    test_bin = os.environ.get("TEST_CONTENT", os.path.join(ROOT, "build", "tests", "test_content"))
    for rel in LAYOUTS:
        if wanted and rel not in wanted:
            continue
        if tuning:
            tune(rel, test_bin)
        else:
            build_layout(rel)
    pack()
    return 0



# ---------------------------------------------------------------- mechanism levels
# Keys, levers, plates, elevators, islands, the jelly, rotating bridges, music blocks and belts.
# Each piece below places an object template and, where the ball must wait for it, the script's
# waits (`after`).


def roof(L, x0, x1, clearance=1.7, y=0.0):
    """A low stone roof over the path: the ball rolls under it and cannot jump past what lies
    beneath (a key, a lever, a box, plates); too tall to jump onto."""
    h = 6.0
    L.objects.append({
        "name": L.unique("Roof"), "tag": "ground", "layer": GROUND_LAYER,
        "transform": {"position": [r((x0 + x1) / 2), r(y + clearance + h / 2), 0]},
        "components": [{"type": "BoxCollider2D", "size": [r(x1 - x0), h]},
                       shape("roundedBox", (x1 - x0, h), "#7B7D7D", 1, cornerRadius=0.15,
                             outlineColor="#4D5656", outlineWidth=0.08)]})


def place(L, template, name, x, y, rotation=0, **overrides):
    obj = {"template": template, "name": L.unique(name), "transform": {"position": [r(x), r(y), 0]}}
    if rotation:
        obj["transform"]["rotation"] = rotation
    if overrides:
        obj["overrides"] = overrides
    L.objects.append(obj)
    return obj["name"]


def key_and_gate(L, key_x, gate_x, text):
    """A key lying on the path and the lock gate it opens further on."""
    place(L, "level/key", "Key", key_x, 0.8, ObjectKey={"m_key": text})
    place(L, "level/door-key", "Gate", gate_x, 0, ObjectDoorKey={"m_key": text})


def lever_bridge(L, lever_x, gap_x0, gap_x1, text):
    """A hanging lever the ball swings on its way; its key lowers a bridge over the gap ahead."""
    place(L, "level/switch", "Lever", lever_x, 0, ObjectSwitch={"m_keys": [text]})
    L.ditch(gap_x0, gap_x1, depth=2.5)
    width = gap_x1 - gap_x0
    place(L, "level/rotate-bridge", "Bridge", gap_x0, -0.25,
          ObjectRotate={"m_key": text, "m_minAngle": [r(gap_x0), 10], "m_maxAngle": [r(gap_x0 + 10), -0.25],
                        "m_timeRotate": 1.2, "m_clockwise": True})
    return width


def box_plate_door(L, box_x, pit_x, door_x, text):
    """A box the ball pushes into a pit onto the plate at its bottom; the plate opens the door."""
    place(L, "level/box", "Box", box_x, 0.7)
    place(L, "level/switch-press", "Plate", pit_x + 0.8, -1.45, ObjectSwitchPress={"m_key": text})
    place(L, "level/door", "Door", door_x, 0, ObjectDoor={"m_key": text})


def music_bridge(L, x0, n, text, door_x):
    """n music blocks bridging a pit from x0; the middle one opens the door at door_x."""
    L.ditch(x0, x0 + n, depth=2.5)
    with open(os.path.join(ASSETS, "objects", "force", "music-block.json"), encoding="utf-8") as fh:
        block = json.load(fh)
    for i in range(n):
        # Each block its own colour: the template's look with the skin of its note.
        obj = json.loads(json.dumps(block))
        obj["name"] = L.unique("MusicBlock")
        obj["transform"] = {"position": [r(x0 + 0.5 + i), -0.5, 0]}
        obj["children"][0]["components"][0]["initialSkinName"] = str(i % 7 + 1)
        obj["components"][1]["m_skeleton"] = {"ref": obj["name"] + "/look"}  # references count from the level
        if i == n // 2:
            obj["components"][1]["m_keyTrigger"] = text
        L.objects.append(obj)
    place(L, "level/door", "Door", door_x, 0, ObjectDoor={"m_key": text})


@layout("World2/Level3", theme="dusk")
def w2_level3(L):
    # Keys and levers: a key for the gate, a lever that lowers a bridge, a box that holds a plate
    # down to open a door, and a row of music blocks that opens the last door.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (60, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    key_and_gate(L, 14, 28, "gate")
    roof(L, 11, 17)
    L.coins(17, 0.8, 23, 0.8, 5)
    L.star(33, 0.9)
    L.check_point(36, 0)
    L.sign(38, 0, "PUSH")
    lever_bridge(L, 44, 60, 66, "bridge")
    roof(L, 41, 47)
    L.coins(47, 0.8, 55, 0.8, 6)
    L.coins(61, 0.8, 65, 0.8, 4)
    L.ground((66, 0), (80, 0))
    box_plate_door(L, 77, 80, 92, "door")
    roof(L, 74, 80, clearance=1.7)
    L.ground((80, -1.45), (81.6, -1.45), corner=0)
    L.ground((81.6, 0), (100, 0))
    L.star(86, 0.9)
    L.coins(94, 0.8, 98, 0.8, 4)
    music_bridge(L, 100, 6, "music", 114)
    roof(L, 99, 107)
    L.ground((106, 0), (140, 0))
    L.coins(107, 0.8, 112, 0.8, 5)
    L.at(116.3)
    L.star(120, 4.0)
    L.coins(126.5, 0.8, 130.5, 0.8, 5)
    L.home(135, 0)
    L.wall(140)


def arrow_elevator(L, x, top):
    """A slot in the ground with an elevator that rides up to the ledge at `top` on the right."""
    L.ground((x - 1.5, -3), (x + 1.5, -3), corner=0)
    place(L, "level/elevator-arrow", "Elevator", x, -0.25,
          MovingPlatform={"localNodes": [[0, 0, 0], [0, r(top), 0]], "speed": 40, "waitTimes": [0.3, 0.3]})


def island_chain(L, x0, x1, y):
    """Islands carried one after another from x0 to x1 at ledge height y, close enough to roll
    across."""
    length = x1 - x0
    L.objects.append({
        "template": "level/island-infinity", "name": L.unique("IslandChain"),
        "transform": {"position": [r(x0), r(y - 0.3), 0]},
        "overrides": {"ObjectInfinityIsland": {"localNodes": [[0, 0, 0], [r(length), 0, 0]], "islandSpeed": 15}}})


@layout("World2/Level4", theme="dusk")
def w2_level4(L):
    # Moving ground: an elevator up a cliff, a chain of islands over a pit, a jelly that springs
    # the ball onto a high ledge and a belt across the last pit.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (15.5, 0))
    L.coins(3, 0.8, 12, 0.8, 8)
    place(L, "level/platform-scale", "Scaler", 6, 5)
    arrow_elevator(L, 17, 6)
    L.ground((18.5, 6), (30, 6), corner=0)
    L.coins(20, 6.8, 27, 6.8, 6)
    L.check_point(22, 6)
    L.ditch(30, 50, depth=9)
    island_chain(L, 32, 48, 6)
    L.ground((50, 6), (62, 6), corner=0)
    L.star(56, 6.9)
    L.coins(52, 6.8, 54, 6.8, 3)
    L.ground((62, 0), (68.5, 0), corner=0)
    L.ground((68.5, -1), (71.5, -1), corner=0)
    place(L, "level/jelly", "Jelly", 70, -0.2)
    L.ground((71.5, 0), (72.5, 0), corner=0)
    L.ground((72.5, 4.5), (88, 4.5), corner=0)
    L.coins(76, 5.3, 82, 5.3, 5)
    L.star(85, 5.4)
    L.ditch(88, 96, depth=3, y=4.5)
    place(L, "force/conveyor", "Conveyor", 88, 4.2)
    L.ground((96, 4.5), (104, 4.5), (112, 0), (130, 0))
    L.coins(98, 5.3, 102, 5.3, 3)
    L.star(116, 0.9)
    L.coins(118, 0.8, 122, 0.8, 5)
    L.home(125, 0)
    L.wall(130)



def slot_lift(L, x, top, text):
    """A lift in a slot of the ground, sent up to the ledge at `top` by the zone on it."""
    L.ground((x - 1.5, -3), (x + 1.5, -3), corner=0)
    name = place(L, "level/elevator-path", "Lift", x, -0.25,
                 MovingPlatform={"localNodes": [[0, 0, 0], [0, r(top), 0]], "speed": 40, "waitTimes": [0.2, 0.2]},
                 ObjectElevatorPath={"m_key": text})
    place(L, "level/trigger", "LiftZone", x, 1.0, ObjectTrigger={"m_key": text, "m_value": True},
          BoxCollider2D={"size": [3, 6]})
    return name


@layout("World2/Level6", theme="dusk")
def w2_level6(L):
    # The workshop: a beam, a gun and a bean to carry, plates pressed in turn, a keyed lift with
    # the check point that resets it, a rock to roll into a pit, seesaws, a gear in a gap, a keyed
    # bridge, a balance over a pit and a rainbow slide down to the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (40, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    place(L, "force/energy-bean", "Bean", 12, 0.8)
    place(L, "force/energy-gun", "Gun", 16, 0.8)
    L.coins(19, 0.8, 23, 0.8, 5)
    # plates pressed in turn: the last opens the door
    for i, px in enumerate((26, 30, 34)):
        place(L, "level/press-group", "Plates", px, 0,
              ObjectPressGroup={"m_priority": i, "m_key": "plates-done" if i == 2 else f"plate-{i}"})
    place(L, "level/door", "Door", 38, 0, ObjectDoor={"m_key": "plates-done"})
    roof(L, 24, 37)
    # a lift up to the next ledge; the check point before it resets the lift at a revival
    L.ground((40, 0), (41.5, 0), corner=0)
    cp = L.unique("CheckPoint")
    L.objects.append({"template": "level/check-point", "name": cp, "transform": {"position": [36, 0, 0]}})
    lift = slot_lift(L, 43, 5, "lift")
    L.objects[[o.get("name") for o in L.objects].index(cp)]["overrides"] = {"ObjectSavePoint": {"m_resetObjects": [{"ref": lift}]}}
    L.ground((44.5, 5), (60, 5), corner=0)
    L.coins(46, 5.8, 50, 5.8, 5)
    # a rock to push into the pit ahead
    place(L, "level/rock", "Rock", 53, 5.9)
    L.ground((60, 3.2), (62, 3.2), corner=0)
    L.ground((62, 5), (72, 5), corner=0)
    L.star(66, 5.9)
    place(L, "level/seesaw", "Seesaw", 76, 3.8)
    L.ground((72, 3.8), (80, 3.8), corner=0)
    L.ground((80, 5), (86, 5), corner=0)
    # a gear turning in a gap
    place(L, "force/gear", "Gear", 87.2, 3.8)
    L.ground((86, 2), (88.4, 2), corner=0)
    L.ground((88.4, 5), (96, 5), corner=0)
    L.coins(90, 5.8, 94, 5.8, 4)
    # a bridge that comes when the zone sends its key
    place(L, "level/trigger", "BridgeZone", 92, 6, ObjectTrigger={"m_key": "bridge"})
    L.ditch(96, 102, depth=3, y=5)
    place(L, "level/moving-platform-key", "KeyBridge", 99, -2,
          MovingPlatformByKey={"localNodes": [[0, 0, 0], [0, 6.75, 0]], "keys": ["", "bridge"], "speed": 60, "platformType": 1})
    L.ground((102, 5), (108, 5), corner=0)
    L.star(105, 5.9)
    # a balance over a pit
    L.ground((108, 5), (109.6, 5), corner=0)
    L.objects.append({"template": "level/island-scale", "name": L.unique("Balance"),
                      "transform": {"position": [113, 9.25, 0]}, "overrides": {"ObjectIslandScale": {"m_moveSpeed": 2}}})
    L.ditch(109.6, 116.4, depth=4, y=5)
    L.ground((116.4, 5), (124, 5), corner=0)
    # a rainbow slide down to the home
    place(L, "level/slide-rainbow", "Slide", 124, 5)
    L.ground((132, 2.5), (160, 2.5), corner=0)
    L.coins(136, 3.3, 142, 3.3, 6)
    # scenery that moves: a path island, a scaling platform of music blocks, a lit seesaw
    place(L, "level/island", "Island", 146, 7)
    place(L, "level/platform-scale-music", "Scaler", 138, 8)
    place(L, "level/seesaw-light", "LitSeesaw", -6, 0)
    place(L, "level/moving-platform", "Platform", 60, 10)
    place(L, "level/moveable-ground", "Ground", 120, 10)
    place(L, "force/fan", "Fan", 145.5, 2.5)
    L.star(146, 4.6)
    L.home(155, 2.5)
    L.wall(160)


# ---------------------------------------------------------------- the trap levels
# Each trap of the game is met on the way to a home here. Traps are templates from
# assets/objects/hazards placed by `trap`; `after` makes the script wait at a trap (it acts a set
# time after its previous action).


def trap(L, template, x, y, name, overrides=None, scale=None, rotation=None):
    t = {"position": [r(x), r(y), 0]}
    if scale:
        t["scale"] = [r(scale[0]), r(scale[1]), 1]
    if rotation is not None:
        t["rotation"] = r(rotation)
    o = {"template": template, "name": L.unique(name), "transform": t}
    if overrides:
        o["overrides"] = overrides
    L.objects.append(o)
    return o


def after(L, delay, action):
    L.actions.append((None, action, float(delay), False))


def hold_back(L, x, wait):
    """The ball stops short of a trap at x (a short press back brakes it) and rolls on `wait`
    seconds later."""
    L.at(x, "up RightArrow", landed=True)
    after(L, 0.0, "down LeftArrow")
    after(L, 0.45, "up LeftArrow")
    after(L, wait, "down RightArrow")


def track(L, points, color="#6D4C41"):
    """The groove a saw runs in."""
    L.objects.append({"name": L.unique("SawTrack"), "components": [{
        "type": "LineRenderer", "positions": [[r(x), r(y), 0] for x, y in points], "useWorldSpace": True,
        "startWidth": 0.18, "endWidth": 0.18, "startColor": color, "endColor": color, "sortingOrder": 1}]})


@layout("World2/Level8", theme="dusk")
def w2_level8(L):
    # Spikes and fire: a spike strip to jump, a fire bar to time, spikes that fall behind a
    # rolling ball, and a saw that rises and falls over the road.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (90, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(11, 0, "SPIKES")
    trap(L, "hazards/spike-strip", 18, 0, "SpikeStrip", overrides={"ObjectFlax": {"m_width": 3}})
    L.at(14.5)
    L.jump(14.5, 0, 5)
    L.star(18.2, 4.4)
    # the fire bar: wait for it to swing up, then roll under
    trap(L, "hazards/fire-bar", 33, 3.4, "FireBar", overrides={"ObjectFireStick": {"m_duration": 4, "m_lenght": 3.0}})
    L.objects.append({"name": "FireBarPost", "transform": {"position": [33, 0, 0]},
                      "components": [shape("box", (0.3, 3.4), "#5D4037", 0, offset=[0, 1.7])]})
    hold_back(L, 24, WAIT_FIRE_BAR)
    L.coins(30, 0.8, 36, 0.8, 5)
    L.check_point(42, 0)
    # falling spikes over the road: they drop just behind the ball
    for x in (49, 53, 57):
        trap(L, "hazards/falling-spike", x, 7.5, "FallingSpike")
    L.coins(48, 0.8, 58, 0.8, 6)
    # the saw rises and falls: roll under it while it is up
    trap(L, "hazards/saw", 72, 0.9, "Saw", overrides={"ObjectSaw": {"m_path": [[72, 0.9, 0], [72, 5.5, 0]], "m_moveTime": 1.5}})
    track(L, [(72, 0.9), (72, 5.5)])
    hold_back(L, 64, WAIT_SAW)
    L.coins(68, 0.8, 76, 0.8, 5)
    L.at(77.5)
    L.star(81.2, 4.0)
    L.gap(90, 96)
    L.ground((96, 0), (124, 0))
    L.check_point(99, 0)
    L.at(101)
    L.star(104.7, 4.0)
    L.coins(111, 0.8, 114, 0.8, 4)
    L.home(119, 0)


WAIT_FIRE_BAR = 1.0
WAIT_SAW = 1.4
WAIT_LASER = 3.2


@layout("World2/Level9", theme="dusk")
def w2_level9(L):
    # Heavy and wet: a mace drops on the road, water to cross before it pulls the ball under,
    # a chocolate puddle that slows it, and lava and green water to jump.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (30, 0), (31.5, -1.3), (35.5, -1.3), (37, 0), (60, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    trap(L, "hazards/mace", 18, 7.5, "Mace")
    L.coins(16, 0.8, 20, 0.8, 3)
    # water in the dip: roll straight through
    trap(L, "hazards/water", 33.5, -0.75, "Water", overrides={"ObjectWater": {"m_size": [5, 2]}})
    L.coins(31.5, -0.4, 35.5, -0.4, 3)
    L.check_point(42, 0)
    # a chocolate puddle: the ball slows but never sinks in
    trap(L, "hazards/chocolate", 50, 0.1, "Chocolate", overrides={"ObjectChocolate": {"m_size": [5, 0.8]}})
    L.coins(48, 0.8, 52, 0.8, 3)
    L.star(62, 4.0)
    # lava to jump
    L.ground((60, -3), (66, -3), corner=0)
    trap(L, "hazards/lava", 63, -2.1, "Lava", scale=(1, 0.9))
    L.at(58.3)
    L.jump(58.3, 0, 5, 0.2, 0.8)
    L.ground((66, 0), (86, 0))
    L.check_point(70, 0)
    # green water to jump
    L.ground((86, -3), (92, -3), corner=0)
    trap(L, "hazards/green-water", 89, -2.1, "GreenWater", scale=(1, 0.9))
    L.at(84.3)
    L.star(88, 4.0)
    L.ground((92, 0), (116, 0))
    L.at(94)
    L.star(97.7, 4.0)
    L.coins(103.5, 0.8, 107.5, 0.8, 5)
    L.home(111, 0)


@layout("World3/Level1")
def w3_level1(L):
    # Light and dough: a laser sweeps the road (a roof in the middle is the only shade), then a
    # donut rolls off its ledge after the ball, which must keep going to the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (140, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    # the laser: from high above it sweeps the road between x 24 and 36
    trap(L, "hazards/laser", 30, 12, "Laser",
         overrides={"ObjectLaser": {"m_minAngle": [24, 0], "m_maxAngle": [36, 0], "m_timeRotate": 3}})
    L.block(30, 3.6, 3, 0.6)
    L.objects.append({"name": "LaserPost", "transform": {"position": [30, 12.6, 0]},
                      "components": [shape("box", (0.3, 1.4), "#37474F", 4)]})
    hold_back(L, 18, WAIT_LASER)
    L.coins(25, 0.8, 35, 0.8, 6)
    L.star(30, 1.2)
    L.check_point(44, 0)
    L.at(48)
    L.star(51.7, 4.0)
    # the donut on its ledge: it sets off as the ball passes below
    L.block(62, 4.0, 6, 0.6)
    trap(L, "hazards/donut", 61, 5.2, "Donut", overrides={"ObjectDonut": {"m_targetPos": [118, 0, 0]}})
    L.coins(66, 0.8, 100, 0.8, 12)
    L.at(104)
    L.star(107.7, 4.0)
    L.sign(122, 0, "PHEW")
    L.home(130, 0)


@layout("World3/Level2")
def w3_level2(L):
    # Sweets and stones: pillars to hop, then the gumball machine throws its volley over the
    # road; the ball runs through it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (130, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    for x in (16, 30):
        trap(L, "hazards/pillar", x, 0, "Pillar")
        L.at(x - 4.5)
        L.jump(x - 4.5, 0, 5)
    L.star(29.2, 4.0)
    L.check_point(38, 0)
    # the machine stands on a ledge over the road it shells
    L.platform(44, 4.5, 4)
    trap(L, "hazards/gumball-machine", 43.5, 4.5, "GumballMachine")
    L.coins(49, 0.8, 56, 0.8, 8)
    L.at(58)
    L.star(61.7, 4.0)
    L.gap(76, 82)
    L.check_point(86, 0)
    L.at(92)
    L.star(95.7, 4.0)
    L.coins(103, 0.8, 108, 0.8, 5)
    L.home(115, 0)



# ---------------------------------------------------------------- the monster levels
# Each monster kind is met on the way to a home here: stomped, avoided or jumped over. Monsters
# are templates from assets/objects/monsters placed by `monster`.


def monster(L, template, x, y, name, overrides=None, scale=None):
    return trap(L, "monsters/" + template, x, y, name, overrides=overrides, scale=scale)


@layout("World3/Level3")
def w3_level3(L):
    # First monsters: a sleepy jumper to land on, a thorn that costs a health to touch (this run
    # takes the hit; a player hops it), a fire monster shooting over the road from its ledge, and
    # a second jumper under the last star.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (130, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "STOMP!")
    monster(L, "ground-jump", 22, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0}})
    L.at(12.4)
    L.star(14.4, 5.3)  # where the stomp throws the ball
    L.coins(27, 0.8, 33, 0.8, 5)
    L.check_point(38, 0)
    # the thorn stands still and hurts at a touch
    monster(L, "static-thorn", 50, 0, "Thorn")
    L.coins(56, 0.8, 62, 0.8, 5)
    L.at(70)
    L.star(73.7, 4.0)
    # a fire monster on a high ledge shoots over the road: the ball rolls on below its flames
    L.block(86, 3.2, 3, 0.6)
    monster(L, "fire", 86, 3.5, "Fire", overrides={"ObjectMonsterFire": {"m_timeShoot": 2.0}})
    L.check_point(94, 0)
    monster(L, "ground-jump", 104, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0}})
    L.at(94.4)
    L.star(96.4, 5.3)
    L.coins(110, 0.8, 114, 0.8, 4)
    L.home(122, 0)



@layout("World3/Level4")
def w3_level4(L):
    # Walkers and a flier: a blue square patrols the road (land on it), a purple flier sweeps
    # between two pillars high over the road (stay low and roll under), and a second square waits
    # before the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (130, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "square", 24, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.at(14.4)
    L.star(16.4, 5.3)
    L.coins(28, 0.8, 34, 0.8, 5)
    L.check_point(40, 0)
    # the flier's lane: two pillars hold it over the road
    L.block(50, 4.5, 1, 3)
    L.block(66, 4.5, 1, 3)
    monster(L, "move-flat", 58, 3.6, "Flyer")
    L.coins(52, 0.8, 64, 0.8, 7)
    L.at(70)
    L.star(73.7, 4.0)
    L.check_point(84, 0)
    monster(L, "square", 100, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.at(90.4)
    L.star(92.4, 5.3)
    L.coins(106, 0.8, 112, 0.8, 5)
    L.home(122, 0)



@layout("World3/Level5")
def w3_level5(L):
    # Things that go off: a mushroom that bursts a moment after it is stomped (the stomp throws
    # the ball clear), and a walking bomb that wakes when the ball comes into view; the ball hops
    # it and outruns its blast.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (130, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "mushroom", 24, 0, "Mushroom")
    L.at(14.4)
    L.star(16.4, 5.3)
    L.coins(28, 0.8, 34, 0.8, 5)
    L.check_point(40, 0)
    monster(L, "ground-boom", 62, 0, "Boom")
    L.at(57.5)
    L.jump(57.5, 0, 5)
    L.coins(70, 0.8, 78, 0.8, 5)
    L.at(82)
    L.star(85.7, 4.0)
    L.check_point(94, 0)
    # a gold potion on the road under a shelf of monsters: the ball breaks it on its way under,
    # and the golden wave turns the jumper, the square and the mushroom above into their gold forms
    place(L, "collect/gold-potion", "GoldPotion", 96.5, 1.0, ObjectGoldPotion={"m_isFree": True})
    L.block(99.5, 3.4, 5.5, 0.6)
    monster(L, "ground-jump", 97.6, 3.4, "ShelfJumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0}})
    monster(L, "square", 99.5, 3.4, "ShelfSquare", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    monster(L, "mushroom", 101.4, 3.4, "ShelfMushroom")
    hold_back(L, 97.5, 2.2)  # under the shelf while the wave spreads
    L.at(105)
    L.star(108.7, 4.0)
    L.coins(115, 0.8, 119, 0.8, 5)
    L.home(122, 0)
# ---------------------------------------------------------------- World 3: the force objects
# Springs, sheep, clouds, flowers and gravity zones; each level needs the pieces it shows.

def force(L, key, x, y, overrides=None):
    """A force object of assets/objects/force at (x, y); `overrides` maps a component to its fields."""
    return trap(L, "force/" + key, x, y, key.title().replace("-", ""), overrides)


@layout("World3/Level7")
def w3_level7(L):
    # Bounce country: a spring up to a ledge too high to jump, a sheep to bounce off onto a
    # cliff, and spring clouds across a pit too wide to jump.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (42, 0))
    L.coins(3, 0.8, 9, 0.8, 5)
    force(L, "spring-circle", 5, 6.5)  # out of reach: a taste of the round springs to come
    force(L, "spring", 12, 0)
    L.coins(11.5, 4.0, 13.5, 5.6, 3)
    L.block(19.5, 4.2, 8, 4.2)
    L.coins(18, 5.0, 22, 5.0, 4)
    L.star(23, 5.6)
    L.check_point(28, 0)
    force(L, "sheep-roll", 38, 0.8)
    L.at(30.0, landed=True)
    for x, y in ((38.3, 5.3), (39.3, 6.7), (40.6, 6.6)):
        L.coin(x, y)
    L.block(46, 5.0, 8, 5.0)
    L.star(44, 6.2)
    L.ground((50, 5.0), (56, 5.0))
    L.ditch(56, 80, depth=8, y=5)
    L.at(51.5)
    force(L, "spring-cloud", 60, 4.5)
    force(L, "spring-cloud", 75, 4.5)
    for x, y in ((63, 9.3), (65.9, 10.6), (68.6, 9.7), (71.4, 7.6), (77.1, 9.7), (80, 10.0), (83.4, 8.0)):
        L.coin(x, y)
    L.star(67.5, 10.8)
    L.ground((80, 5.0), (100, 5.0))
    L.coins(89, 5.8, 93, 5.8, 4)
    L.home(98, 5.0)


@layout("World3/Level8")
def w3_level8(L):
    # Cloud country: clouds that vanish under the ball over a deep pit, a sleeping cloud whose
    # wind lifts the ball up a cliff, and a rain cloud whose rain makes a flower's rainbow bridge.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0))
    L.coins(3, 0.8, 8, 0.8, 4)
    L.ditch(10, 46, depth=6)
    L.steps(46, -6, 0)  # a ball that falls climbs out on the far side
    L.at(8.5)
    for x in (17.6, 27.2, 36.8):
        force(L, "cloud", x, 0.0)
        L.coins(x, 1.0, x + 0.8, 1.0, 2)
        L.at(x - 0.4, landed=True)
    L.star(31.4, 4.9)
    L.ground((46, 0), (51.5, 0))
    L.check_point(47, 0)
    force(L, "cloud-fan", 50.5, 0)
    L.coins(50.5, 3, 50.5, 8, 4)
    L.block(55.5, 9.0, 8, 9.0)
    L.star(53.0, 12.6)
    L.ground((59.5, 9.0), (64, 9.0), (70, 0), (80, 0))
    L.coins(61, 9.8, 63, 9.8, 3)
    force(L, "cloud-rain", 74, 1.4)
    force(L, "flower-rainbow", 77, 0, overrides={"ObjectFlowerRainbow": {"m_trigger": ["flower-dance"]}})
    force(L, "flower-dance", 93, 0)
    # Wait by the flower for the rain: the slide it blossoms into is the bridge.
    hold_back(L, 77.0, 6.0)
    L.ditch(80, 90, depth=4)
    L.coins(81, 0.8, 88, 0.8, 6)
    L.ground((90, 0), (105, 0))
    # The rainbow wakes the dancing flower: its notes are steps that hang a while over the way,
    # and only from one does a jump reach the star above them.
    L.star(95, 5.6)
    L.at(93.45, "up RightArrow")  # a short brake: the ball stops under the notes' resting place
    after(L, 0.0, "down LeftArrow")
    after(L, 0.33, "up LeftArrow")
    after(L, 1.0, "tap Space")  # up through a note that has come to rest, onto it
    after(L, 0.9, "tap Space")  # from the note up to the star
    after(L, 1.2, "down RightArrow")
    L.home(102, 0)


@layout("World3/Level9", theme="dusk")
def w3_level9(L):
    # Star country: a low-gravity room that floats the ball up to a star, and a tiny planet to
    # circle over a pit: it pulls the ball in, and a jump from its top flies on to the far side.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (34, 0))
    L.coins(3, 0.8, 8, 0.8, 5)
    # The room's inner box would take the jump away; this one has none to speak of.
    force(L, "weightless-zone", 18, 4, overrides={"ObjectWeightLessZone": {"m_outerSize": [10, 8], "m_padding": [9.5, 7.5]}})
    L.at(13.0)
    for x, y in ((13.9, 1.9), (17.0, 2.1)):
        L.coin(x, y)
    L.star(15.3, 2.9)
    L.coins(23, 0.8, 31, 0.8, 6)
    L.check_point(27, 0)
    L.ditch(34, 45.5, depth=10)
    # The planet's pull takes the ball off the edge and round it; a jump from its top flies out
    # of the pull and on across the pit.
    force(L, "tiny-planet", 38.5, 0.5, overrides={"ObjectTinyPlanet": {"m_radius": 4.0,
                                                                         "m_data": {"suckIntensity": 25, "ballMovementIntensity": 22}}})
    for k in range(5):  # the way up its near side and over the top
        a = math.pi * (1 - k / 6)
        L.coin(38.5 + 3.5 * math.cos(a), 0.5 + 3.5 * math.sin(a))
    L.star(38.5, 4.4)
    L.at(37.6)  # the jump from its top
    L.ground((45.5, 0), (74, 0))
    L.coins(60, 0.8, 64, 0.8, 4)
    L.star(66, 1.2)
    force(L, "sheep-cloud", 56, 6.0)  # resting high over the last stretch
    keyed_home(L, 72, 0, key_x=68.5)


def keyed_home(L, x, y, key_x):
    """The locked house: it lets the ball in only with its key, found on the way to it, and all
    three stars of the level."""
    place(L, "level/key", "HomeKey", key_x, y + 0.8, ObjectKey={"m_key": "key-home"})
    L.objects.append({"template": "level/home-key", "name": "Home", "transform": {"position": [r(x), r(y), 0]}})
    L.wall(x + HOME_BACK, top=y + 9.0)
# ---------------------------------------------------------------- the reward levels


@layout("World2/Level5_bonus")
def w2_level5_bonus(L):
    # Rewards on the road: a lamp lights the way (its first light is a star), a captive calls from
    # its cage, a free heart flaps on its wings, an ads token lies ahead, and a second captive
    # hangs low enough for the ball to knock its holder down.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (120, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    place(L, "collect/lamp", "Lamp", 16, 1.0)
    L.n_stars += 1  # the lamp is tagged as a star
    L.coins(20, 0.8, 26, 0.8, 6)
    L.star(30, 1.0)
    place(L, "collect/rescue-cage", "Captive", 36, 0.7)
    L.coins(42, 0.8, 48, 0.8, 6)
    place(L, "collect/ads-pickup", "FreeHeart", 54, 1.0, ObjectAds={"m_isFree": True, "m_spriteType": 0, "m_quantity": 1})
    place(L, "collect/ads-token", "Token", 60, 0.8)
    L.check_point(66, 0)
    place(L, "collect/rescue-hanging", "Hanging", 76, 1.35)
    L.coins(84, 0.8, 92, 0.8, 8)
    L.star(97, 1.0)
    L.home(108, 0)
# ---------------------------------------------------------------- carrier levels
# The objects that take the ball and carry it: a launch bubble over a gap too wide to jump, a pipe
# over a wall too high to jump, and a pair of portals through another.


@layout("World2/Level7")
def w2_level7(L):
    # Carried across: a bubble flies the ball over a wide gap and bursts on the step beyond, a
    # pipe takes it over a high wall, a portal sends it through a second one, then home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    # the bubble waits at the edge; the gap is twice what a jump carries
    place(L, "level/bubble-celeste-spawner", "Bubbles", 18.6, 1.2)
    L.ditch(20, 32, depth=3)
    L.coins(22, 1.2, 30, 1.2, 5)
    L.ground((32, 0), (34.5, 0), (34.5, 1.5), (60, 1.5), corner=0)
    L.at(33.9, landed=True)
    L.star(40, 2.4)
    L.check_point(44, 1.5)
    # the pipe over a wall
    place(L, "level/teleport-pipe", "Pipe", 48, 1.5)
    L.block(54, 7.5, 2, 6)
    L.coins(62, 2.3, 66, 2.3, 4)
    L.ground((60, 1.5), (90, 1.5), corner=0)
    L.star(68, 2.4)
    # two portals, one each side of a second wall
    place(L, "level/portal", "PortalIn", 70, 1.5, ObjectTeleport={"m_publicKey": "w2-7", "m_privateKey": "w2-7-back"})
    L.block(74, 10.5, 2, 9)
    place(L, "level/portal", "PortalOut", 77, 1.5, ObjectTeleport={"m_publicKey": "w2-7-back", "m_privateKey": "w2-7"})
    L.coins(80, 2.3, 84, 2.3, 5)
    L.star(86, 2.4)
    # a cannon up to the ledge of the home, too high to jump
    L.ground((90, 1.5), (103, 1.5), corner=0)
    place(L, "level/canon-ball", "Cannon", 96, 1.5)
    L.at(96.9, "tap Space", delay=0.6, landed=True)
    # a hanging wall ends the flight over the ledge, short of the home; the ball rolls on under it
    L.ground((103, 5), (117, 5), corner=0)
    L.block(106, 20, 2, 13.2)
    L.home(114, 5)
    L.wall(117, top=20)


@layout("World3/Level6_skin")
def w3_level6_skin(L):
    # Thrown: a catapult hurls the ball over a gap far too wide to jump, a second one over a
    # wider gap still, then home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (22, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.star(14, 0.9)
    place(L, "force/lever", "Catapult", 20, 0, ObjectLever={"m_endPoint": [16, 0.6], "m_speed": 14})
    L.ditch(22, 34, depth=3)
    for x, y in ((24, 3.3), (25.5, 3.35), (27, 3.3), (28.5, 3.05), (30, 2.65)):
        L.coin(x, y)  # along the throw
    L.ground((34, 0), (60, 0))
    L.coins(36, 0.8, 41, 0.8, 6)
    L.star(44, 0.9)
    L.check_point(48, 0)
    place(L, "force/lever", "Catapult", 54, 0, ObjectLever={"m_endPoint": [18, 0.6], "m_speed": 15})
    L.ditch(56, 70, depth=3)
    L.ground((70, 0), (90, 0))
    L.star(76, 0.9)
    L.coins(78, 0.8, 82, 0.8, 5)
    L.home(85, 0)
    L.wall(90)

# ---------------------------------------------------------------- Starry Caves: fliers, bats, universe
# monsters, stacks and stick fighters


def path(*points):
    return [[r(x), r(y), 0] for x, y in points]


@layout("World5/Level1", theme="dusk")
def w5_level1(L):
    # Fliers on their paths: a teal flier sweeps to and fro high over the road, a blue one bobs
    # above a ledge, a fire flier crosses the sky shooting sideways, and one more teal flier rides
    # up and down over the last stretch. The ball rolls on beneath them.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (150, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.star(14, 0.9)
    monster(L, "fly2", 20, 5.6, "Flier", overrides={"ObjectMonsterFly2": {"m_path": path((18, 5.6), (34, 5.6)), "m_moveTime": 3}})
    L.coins(20, 0.8, 32, 0.8, 7)
    monster(L, "fly1", 44, 6.0, "Bobber", overrides={"ObjectMonsterFly1": {"m_path": path((44, 5.4), (44, 7.0)), "m_moveTime": 1.5}})
    L.coins(40, 0.8, 48, 0.8, 5)
    L.check_point(54, 0)
    monster(L, "fly3", 62, 6.4, "FireFlier", overrides={"ObjectMonsterFly3": {"m_path": path((60, 6.4), (80, 6.4)), "m_moveTime": 5,
                                                                             "m_fireDirectionX": True, "m_timeShoot": 2.5}})
    L.coins(60, 0.8, 72, 0.8, 6)
    L.at(74)
    L.jump(74, 0, 5)
    L.star(77.7, 4.0)
    L.coins(86, 0.8, 94, 0.8, 5)
    monster(L, "fly2", 104, 6.0, "Riser", overrides={"ObjectMonsterFly2": {"m_path": path((104, 5.5), (104, 8.0)), "m_moveTime": 2}})
    L.check_point(100, 0)
    L.coins(108, 0.8, 116, 0.8, 5)
    L.star(122, 0.9)
    L.home(136, 0)
    L.wall(150)


@layout("World5/Level2", theme="dusk")
def w5_level2(L):
    # A bat cave: bats hang asleep under the roof; one wakes when the ball passes and chases it,
    # hovering over it, and the last one flies off, opens two portals and calls its allies, which
    # chase the ball until they tire. Bats over a rolling ball do not reach it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (150, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    roof(L, 16, 44, clearance=7.0)
    for x in (20, 28, 36):
        monster(L, "bat-sleep", x, 6.3, "SleepingBat", overrides={"ObjectMonsterFlyBatSleep": {"m_batType": 0}})
    L.coins(18, 0.8, 40, 0.8, 9)
    L.star(30, 0.9)
    L.check_point(50, 0)
    monster(L, "bat-sleep", 64, 6.0, "AngryBat", overrides={"ObjectMonsterFlyBatSleep": {"m_batType": 1, "m_distance": [0, 3.2]}})
    L.coins(58, 0.8, 70, 0.8, 6)
    L.star(76, 0.9)
    monster(L, "bat-sleep", 96, 6.0, "CallingBat", overrides={"ObjectMonsterFlyBatSleep": {
        "m_batType": 2, "m_distance": [0, 3.4], "m_monsterAllys": [
            {"name": "Ally1", "position": [100, 6, 0], "timeLife": 6, "distance": [2.5, 3.0], "health": 1, "healthReduce": 0},
            {"name": "Ally2", "position": [106, 6.5, 0], "timeLife": 7, "distance": [-2.5, 3.6], "health": 1, "healthReduce": 0}]}})
    L.coins(90, 0.8, 104, 0.8, 7)
    L.check_point(110, 0)
    L.coins(116, 0.8, 124, 0.8, 5)
    L.star(128, 0.9)
    L.home(138, 0)
    L.wall(150)


@layout("World5/Level3", theme="dusk")
def w5_level3(L):
    # Out among the stars: bubble fliers patrol high and shoot at the ball that comes near, and
    # floating bombs wake as it passes, drift after it and burst behind it. Keep rolling.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (150, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "fly-universe", 24, 5.8, "Bubble", overrides={"ObjectMonsterFlyUniverse": {
        "m_path": path((20, 5.8), (30, 5.8)), "m_moveTime": 3, "m_observerRange": 4}})
    L.coins(18, 0.8, 30, 0.8, 7)
    L.star(34, 0.9)
    monster(L, "boom-universe", 46, 5.2, "Bomb", overrides={"ObjectMonsterBoomUniverse": {"m_explosionTime": 2.5, "m_observerRange": 5}})
    L.coins(42, 0.8, 52, 0.8, 6)
    L.check_point(58, 0)
    monster(L, "boom-universe", 70, 5.6, "Bomb", overrides={"ObjectMonsterBoomUniverse": {"m_explosionTime": 2.0, "m_observerRange": 5}})
    monster(L, "fly-universe", 80, 6.2, "Bubble", overrides={"ObjectMonsterFlyUniverse": {
        "m_path": path((76, 6.2), (90, 6.2)), "m_moveTime": 4, "m_observerRange": 4}})
    L.coins(66, 0.8, 88, 0.8, 9)
    L.star(94, 0.9)
    L.check_point(100, 0)
    L.coins(106, 0.8, 116, 0.8, 6)
    L.star(122, 0.9)
    L.home(136, 0)
    L.wall(150)


def column_pit(L, x, name, fields):
    """A column of three boxes standing in a pit at x, its top level with the road: the ball
    jumps onto it from 9 back, drops through it and jumps out of the pit."""
    monster(L, "stack-square", x, -3.15, name, overrides={"ObjectStackSquare": dict({"m_quantity": 3}, **fields)})
    L.at(x - 9.1)
    L.at(x - 0.5, landed=True)


@layout("World5/Level4", theme="dusk")
def w5_level4(L):
    # Columns to topple: each column of boxes stands in a pit with its top level with the road.
    # Rolling onto a box costs a health; landing on it from a jump knocks it off, and the ball
    # drops through the column box by box, then jumps out of the pit.
    L.start = (0, 0.6)
    L.wall(-10)
    for x0, x1, y in ((-10, 26.3, 0), (26.3, 27.7, -3.15), (27.7, 66.3, 0), (66.3, 67.7, -3.15), (67.7, 150, 0)):
        L.ground((x0, y), (x1, y), corner=0)
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "STOMP!")
    column_pit(L, 27, "Column", {})
    L.coins(34, 0.8, 42, 0.8, 5)
    L.star(38, 0.9)
    L.check_point(46, 0)
    L.coins(50, 0.8, 56, 0.8, 4)
    column_pit(L, 67, "FallColumn", {"m_isFallStack": True, "m_season": 2})
    L.coins(74, 0.8, 84, 0.8, 6)
    L.star(88, 0.9)
    L.check_point(94, 0)
    L.coins(100, 0.8, 110, 0.8, 6)
    L.star(116, 0.9)
    L.home(132, 0)
    L.wall(150)


@layout("World5/Level5", theme="dusk")
def w5_level5(L):
    # Stick fighters guard the road and cannot be beaten: a blue mushroom springs the ball over
    # each. The first fighter strikes with a blade, the second fires bursts along the road.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (160, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "AVOID!")
    monster(L, "mushroom-hide", 22, 0, "Spring")
    L.at(13.7)
    L.star(27, 6.5)
    monster(L, "stick1", 31, 0, "Guard", overrides={"ObjectStick1": {"m_rangeMoveAuto": 4}})
    L.coins(42, 0.8, 50, 0.8, 5)
    L.check_point(56, 0)
    monster(L, "mushroom-hide", 68, 0, "Spring", overrides={"ObjectMonsterMushroomHide": {"m_path": path((66, 0), (70, 0)), "m_moveTime": 2}})
    L.at(59.6)
    L.coins(84, 0.8, 90, 0.8, 4)
    monster(L, "stick2", 98, 0, "Gunner", overrides={"ObjectStick2": {"m_rangeMoveAuto": 0}})
    L.at(93.6)
    L.jump(93.6, 0, 5)
    L.coins(106, 0.8, 114, 0.8, 5)
    L.star(116, 0.9)
    L.check_point(120, 0)
    L.coins(124, 0.8, 130, 0.8, 4)
    L.star(134, 0.9)
    L.home(142, 0)
    L.wall(160)


@layout("World5/Level6", theme="dusk")
def w5_level6(L):
    # A jumping stack on a shelf over the road: when the ball comes near, the three round monsters
    # jump onto their middle one and build a tower, and more drop in from above. A blue mushroom
    # springs the ball up to a star first.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (150, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.star(14, 0.9)
    monster(L, "mushroom-hide", 28, 0, "Spring")
    L.at(20.1)
    L.star(32.5, 6.6)
    L.block(58, 5.0, 9, 0.6)
    L.block(53.8, 7.4, 0.6, 2.4)
    L.block(62.2, 7.4, 0.6, 2.4)
    monster(L, "stack-jump", 58, 5.0, "Tower")
    L.coins(48, 0.8, 68, 0.8, 9)
    L.check_point(76, 0)
    L.coins(84, 0.8, 96, 0.8, 7)
    L.star(104, 0.9)
    L.coins(110, 0.8, 118, 0.8, 5)
    L.home(132, 0)
    L.wall(150)


# ---------------------------------------------------------------- the marsh monsters (World 7)
# The hiding flower, the fish, the hanging monster, the snakes, the roller, the ghost and the
# cactus, each met on the way to a home.

THEMES["marsh"] = {"sky": "#5E617E", "hill1": "#404B45", "hill2": "#4C5A50", "body": "#3F3128", "grass": "#58702F",
                   "grass2": "#7C8F45", "plank": "#6D5A4A", "block": "#8A7F72", "bush": "#2F4329",
                   "cloud": "#C9D1DC55", "skyDecor": "mist"}


def glow(L, x, y, radius=2.5, auto_resume=False):
    """A lantern's glow on a post: a ghost that drifts into it cries and can be hurt."""
    L.objects.append({
        "name": L.unique("Glow"), "transform": {"position": [r(x), r(y), 0]},
        "components": [{"type": "CircleCollider2D", "isTrigger": True, "radius": radius},
                       {"type": "ObjectEnergyBeanArea", "m_autoResumeGhost": auto_resume},
                       shape("circle", (radius * 2, radius * 2), "#FFF59D44", -1),
                       {"type": "Light2D", "lightType": "point", "intensity": 0.35, "pointLightOuterRadius": radius,
                        "pointLightInnerRadius": radius * 0.4, "color": "#FFF3B0"}],
        "children": [{"name": "lantern", "components": [shape("circle", (0.5, 0.5), "#FFEB3B", 3)]}]})


def pond(L, x0, x1, floor=-2.2):
    """A dip of water between two banks; the ball drowns if it stays in, so it jumps across."""
    L.ground((x0, 0), (x0 + 0.3, floor), (x1 - 0.3, floor), (x1, 0), corner=0.2)
    w = x1 - x0
    trap(L, "hazards/water", (x0 + x1) / 2, floor + 1.2, "Water", overrides={"ObjectWater": {"m_size": [r(w), 2]}})


@layout("World7/Level1", theme="marsh")
def w7_level1(L):
    # A flower buried by the road rises and runs at the ball: land on it and collect the flower
    # it leaves. A fish leaps out of a pond the ball jumps across (land on it or pass between its
    # leaps; the sign warns). A spider drops on its thread over the road: roll under, don't jump.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (36, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    # it rises as the ball comes and walks, then runs, at it: the jump lands on it
    monster(L, "flower", 24, 0, "Flower")
    L.at(12.2)
    L.star(12.2 + 3.7, 4.0)
    L.coins(27, 0.8, 31, 0.8, 4)
    L.check_point(33, 0)
    pond(L, 36, 44)
    monster(L, "fish", 40, -1.35, "Fish")
    L.at(34.6)
    L.jump(34.6, 0, 5)
    L.ground((44, 0), (100, 0))
    L.at(46)
    L.jump(46, 0, 5)
    L.star(46 + 3.7, 4.0)
    # the spider comes down to just over a rolling ball
    monster(L, "move-up-down", 60, 7.0, "Spider", overrides={"ObjectMonsterMoveUpDown": {"m_range": 4.9}})
    L.coins(57, 0.8, 63, 0.8, 7)
    L.check_point(70, 0)
    L.at(74)
    L.star(77.7, 4.0)
    L.home(94, 0)


@layout("World7/Level2", theme="marsh")
def w7_level2(L):
    # A fire snake hops along the road, its burning tail trailing: jump it while it is down. A
    # vine by the road wakes as a snake and crawls at the ball: hop it before it strikes. A
    # spiked roller comes at the ball along the road: hop it and outrun it through a portal in a
    # wall, which sends the roller after the ball when it rolls in too.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (60, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "fire-snake", 24, 0, "FireSnake", overrides={"ObjectMonsterFireSnake": {"m_borderLenght": 4}})
    L.at(21)
    L.jump(21, 0, 5)
    # a lidded square where that jump comes down: the landing stomps it
    monster(L, "square-top", 30.3, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.coins(31, 0.8, 34, 0.8, 4)
    L.check_point(37, 0)
    monster(L, "snake-vines", 50, 0, "VineSnake")
    L.at(42.5)
    L.star(46.2, 4.0)
    L.coins(53, 0.8, 56, 0.8, 4)
    L.gap(60, 64, coins=3)
    L.ground((64, 0), (130, 0))
    L.check_point(67, 0)
    # the roller leans on a low wall, waiting: jump the wall and it, and outrun it; it is a
    # pushed monster, so the portals carry it as they carry the ball
    L.block(76, 1.2, 1, 1.2)
    roller = monster(L, "follow", 80, 0, "Roller", overrides={"ObjectMonsterFollow": {"m_force": 90}})
    roller["tag"] = "monster-move-ground"
    L.at(71.5)
    L.star(75.2, 4.0)
    # one way through a wall too high to jump: the ball rolls in, the roller after it
    place(L, "level/portal", "PortalIn", 84.5, 0, ObjectTeleport={"m_publicKey": "w7-2", "m_privateKey": "w7-2-in"})
    L.block(88, 10.5, 2, 10.5)
    place(L, "level/portal", "PortalOut", 91, 0, ObjectTeleport={"m_publicKey": "w7-2-out", "m_privateKey": "w7-2"})
    L.coins(94, 0.8, 98, 0.8, 5)
    L.at(100)
    L.star(103.7, 4.0)
    L.coins(110, 0.8, 114, 0.8, 5)
    L.home(120, 0)


@layout("World7/Level3", theme="marsh")
def w7_level3(L):
    # Ghosts: one hovers over the road and drifts after the ball (outrun it); one sits in a
    # lantern's glow, crying, and a touch there sends it off. A kind cactus hugs the ball and
    # gives it a heart; a grumpy one further on hugs for a health: hop it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (130, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "ghost", 24, 3.6, "Ghost")
    L.coins(20, 0.8, 28, 0.8, 5)
    L.check_point(36, 0)
    glow(L, 50, 1.0)
    monster(L, "ghost", 50, 0.1, "Ghost")
    L.coins(46, 0.8, 54, 0.8, 5)
    L.at(58)
    L.star(61.7, 4.0)
    L.check_point(66, 0)
    monster(L, "cactus-kind", 80, 0, "Cactus")
    L.coins(72, 0.8, 76, 0.8, 3)
    L.check_point(88, 0)
    monster(L, "cactus", 104, 0, "Cactus")
    L.at(99.5)
    L.star(103.2, 4.0)
    L.coins(110, 0.8, 114, 0.8, 5)
    L.at(114)
    L.star(117.7, 4.0)
    L.home(124, 0)


# ---------------------------------------------------------------- Iron Works: rides and rewards
# The cars, the circular movers, the teleport screen, the tracking cannon and the carried lantern;
# then the rewards that need a choice, a video or a catch.


@layout("World6/Level1", theme="dusk")
def w6_level1(L):
    # Rides: a rail cart over a long spiked pit (jump out at its far end), stones that swing into
    # a bridge, a screen that sends the ball past a wall, a tracking cannon up to a high ledge and
    # a buggy to push home. An aiming cannon watches the ball from the start.
    L.start = (0, 0.6)
    L.wall(-10)
    place(L, "collect/lantern", "Lantern", 0, 0.6)
    L.ground((-10, 0), (20, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    place(L, "level/canon-ball-rotate", "Watcher", 13, 0, ObjectCanonBallRotate={"m_target": {"ref": "Player"}})
    # the rail cart: the pit is far too wide to jump
    place(L, "level/rail-car", "RailCar", 21.2, 0)
    L.ditch(20, 36, depth=3)
    L.coins(25, 1.0, 33, 1.0, 6)
    L.at(35.0)
    L.ground((36, 0), (52, 0))
    L.check_point(40, 0)
    L.star(44, 1.0)
    # the stones swing up into a bridge when the ball comes near
    place(L, "level/circular-bridge", "Bridge", 47, 0)
    L.ditch(52.9, 63.9, depth=3)
    L.coins(54, 0.8, 62, 0.8, 5)
    L.ground((63.9, 0), (100, 0))
    # the screen sends the ball past a wall too high to jump
    place(L, "level/teleport-mask", "Mask", 69, 0, ObjectTeleportMask={"m_destination": [76, 1, 0]})
    L.block(72, 12, 2, 12)
    L.star(79, 1.0)
    L.coins(81, 0.8, 85, 0.8, 4)
    L.check_point(84, 0)
    # the tracking cannon follows a rising and falling mark; a hanging wall stops the flight over
    # the ledge
    place(L, "level/canon-ball-dynamic", "Cannon", 90, 0)
    L.at(89.5, "tap Space", delay=1.0, landed=True)
    L.ground((100, 6), (130, 6), corner=0)
    L.block(105, 25, 2, 17.5)
    L.coins(108, 6.8, 112, 6.8, 4)
    L.star(114, 7.0)
    place(L, "level/ground-car", "Buggy", 117, 6.4)
    L.home(126, 6)



def tap_screen(L, delay, x, y):
    """The script taps the screen at (x, y) pixels from the lower left, `delay` after its last action."""
    after(L, delay, f"pointer down 0 {x} {y}")
    after(L, 0.1, f"pointer up 0 {x} {y}")


CHOOSE_BUTTON = (865, 95)  # the make-choice button, in place of the jump button
LUCKY_DECLINE = (480, 180)  # the lucky-chest panel's "no, thanks"


@layout("World6/Level2", theme="dusk")
def w6_level2(L):
    # Rewards: a coin pickup, a gold potion and a skin to try, each paid by a video; a skin that
    # runs ahead along its path; a box to bump open; the lucky-chest game behind a low wall (pick a
    # chest, then jump the wall); and a special mushroom to catch before the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (120, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    place(L, "collect/ads-pickup", "CoinAd", 16, 1.0, ObjectAds={"m_isFree": False, "m_spriteType": 1, "m_quantity": 3})
    L.star(22, 1.0)
    place(L, "collect/gold-potion", "GoldPotion", 28, 1.0)
    place(L, "collect/ads-skin", "SkinTrial", 34, 1.0)
    L.coins(37, 0.8, 41, 0.8, 5)
    runner = place(L, "collect/ads-skin-path", "SkinRunner", 46, 1.0,
                   ObjectAdsSkinPath={"m_isFree": True, "m_skin": 12, "m_path": [[50, 1.0, 0], [54, 1.0, 0]]})
    place(L, "collect/ads-skin-path-area", "RunnerArea", 43, 0, ObjectAdsSkinPathChild={"m_parent": {"ref": runner}})
    place(L, "collect/cracking-box", "Box", 60, 2.9)
    L.at(57.4)
    L.coins(62, 0.8, 64, 0.8, 3)
    L.check_point(64, 0)
    # the lucky chest: its chests land between it and the wall
    place(L, "collect/lucky-chest", "LuckyChest", 66, 0)
    L.block(77.5, 1.4, 1, 1.4)
    L.at(76.0, "down RightArrow", landed=True)
    tap_screen(L, 8.0, *CHOOSE_BUTTON)
    tap_screen(L, 4.0, *LUCKY_DECLINE)
    after(L, 0.8, "tap Space")
    L.coins(80, 0.8, 86, 0.8, 6)
    L.star(88, 1.0)
    place(L, "collect/mushroom-special", "Mushroom", 96, 0)
    L.star(92, 1.0)
    L.coins(100, 0.8, 104, 0.8, 3)
    L.home(112, 0)


# ---------------------------------------------------------------- World 4, Misty Woods: the story levels
# Zones that show and tell: a tutorial spotlight on the first jump, hidden tiles and hints, a
# camera that shows what a lever opened, a cutscene, talking villagers and a salesman, and the
# witch's choice of doors and a potion. `C` presses the make-choice button.


def story(L, template, name, x, y=0.0, **overrides):
    return place(L, template, name, x, y, **overrides)


@layout("World4/Level1", theme="dusk")
def w4_level1(L):
    # The first jump, taught: the screen darkens round the gap until the ball jumps; a hint over
    # the take-off, a passage of tiles that fade as the ball rolls through, a humming stone.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    story(L, "level/level-label", "LevelLabel", 2.5)
    L.coins(5, 0.8, 11, 0.8, 7)
    story(L, "level/tutorial-spot", "TutorialSpot", 13, ObjectTutorialSpot={"m_focus": {"ref": "TutorialSpot0/focus"}},
          BoxCollider2D={"size": [7, 8], "offset": [3, 4]})
    story(L, "level/hint", "Hint", 17.5)
    L.gap(20, 26)
    L.star(21.7, 4.1)
    L.ground((26, 0), (70, 0))
    # the hidden passage: tiles over the road fade while the ball is under them
    story(L, "level/tile-hidden", "HiddenTiles", 32)
    L.coins(32.5, 0.8, 35.5, 0.8, 4)
    story(L, "level/trigger-sound", "HummingStone", 42)
    L.objects.append({"name": "Stone", "transform": {"position": [42, 0.5, 0]},
                      "components": [shape("roundedBox", (1.2, 1.0), "#90A4AE", 0, cornerRadius=0.3)]})
    story(L, "level/tracking", "Marker", 46, ObjectTrackingIngame={"m_keyTracking": "W4_L1_HALFWAY"})
    L.check_point(48, 0)
    L.coins(50, 0.8, 56, 0.8, 6)
    L.gap(62, 68)
    L.star(63.7, 4.1)
    L.ground((68, 0), (96, 0))
    L.at(76)
    L.star(79.7, 4.0)
    L.coins(86, 0.8, 89, 0.8, 4)
    L.home(92, 0)


@layout("World4/Level2", theme="dusk")
def w4_level2(L):
    # The lever and the door: the lever's key opens a door further on and the camera pans to show
    # it opening, then hands the view back. Rain, a wide meadow that zooms out, a line where the
    # woods turn autumn, a stretch where the camera looks ahead and one with a camera of its own.
    L.start = (0, 0.6)
    L.wall(-10)
    story(L, "level/weather-rain", "Rain", 0, 0)
    L.ground((-10, 0), (30, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    story(L, "level/zoom-zone", "Meadow", 18)
    L.at(14)
    L.star(17.7, 4.0)
    story(L, "level/background-line", "Autumn", 26)
    L.gap(30, 36)
    L.ground((36, 0), (90, 0))
    L.sign(38, 0, "DOOR")
    L.objects.append({"template": "level/trigger", "name": "OpenDoor", "transform": {"position": [40, 0, 0]},
                      "overrides": {"ObjectTrigger": {"m_key": "w4-2-door"},
                                    "BoxCollider2D": {"size": [2, 16], "offset": [0, 8]}}})
    story(L, "level/camera-zone", "DoorCamera", 40,
          BoxCollider2D={"offset": [0, 40]},
          ObjectTriggerVirtualCamera={"m_keyTrigger": "w4-2-door", "m_positionCamera": [56, 3, 0], "m_timeMove": 1.0,
                                      "m_activeState": 1, "m_loopCounter": 1, "m_isRevertCameraMain": True,
                                      "m_timeDelayRevertCameraMain": 1.5})
    L.coins(43, 0.8, 50, 0.8, 6)
    place(L, "level/door", "Door", 56, 0, ObjectDoor={"m_key": "w4-2-door"})
    L.check_point(60, 0)
    story(L, "level/camera-offset", "LookAhead", 68)
    L.coins(64, 0.8, 70, 0.8, 5)
    L.at(74)
    L.star(77.7, 4.0)
    story(L, "level/camera-path", "Clearing", 84)
    L.gap(90, 96)
    L.ground((96, 0), (124, 0))
    L.star(91.7, 4.1)
    L.coins(100, 0.8, 106, 0.8, 5)
    L.home(116, 0)


@layout("World4/Level3", theme="dusk")
def w4_level3(L):
    # The mist spirit: a cutscene takes the ball's control, the letterbox closes and the spirit
    # speaks (seen once, it may be skipped); a lantern swings as the ball passes, a trail of
    # light joins it to the spirit, and a marker on the road raises stepping stones to a star.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (40, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    story(L, "level/cutscene", "MistSpirit", 14)
    story(L, "level/cutscene-independent", "Lantern", 24)
    story(L, "level/magic-trail", "Trail", 24, 4,
          ObjectMagicTrail={"m_start": {"ref": "Lantern0/lantern"}, "m_end": {"ref": "MistSpirit0/spirit"}})
    L.at(27)
    L.jump(27, 0, 5)
    L.star(30.7, 4.05)
    story(L, "level/dialogue-trigger", "Dialogue", 24, DialogueTrigger={"action": "wave"})
    L.gap(40, 46)
    L.star(41.7, 4.1)
    L.ground((46, 0), (110, 0))
    L.check_point(50, 0)
    # the marker raises the stair's three ledges one after the other; the top one holds a star
    L.objects.append({"template": "level/trigger", "name": "RaiseStones", "transform": {"position": [54, 0, 0]},
                      "overrides": {"ObjectTrigger": {"m_key": "w4-3-stones"},
                                    "BoxCollider2D": {"size": [2, 16], "offset": [0, 8]}}})
    right, top = L.stair(58.1, 0, 3, width=4.0)
    story(L, "level/activation", "Stones", 62, ObjectActivation={
        "m_key": "w4-3-stones", "m_objects": [{"ref": f"Platform{i}"} for i in range(3)],
        "m_childAppearance": 1, "m_delaySpawnTime": 0.3, "m_childAppearanceTime": 0.4})
    L.star(right - 1.5, top + 0.8)
    story(L, "level/dummy", "Crate", 76, 0.45, ObjectDummy={"dummyObject": "level/hint"})
    L.coins(94, 0.8, 98, 0.8, 5)
    L.home(104, 0)


@layout("World4/Level4", theme="dusk")
def w4_level4(L):
    # The village: a chatty villager, a dummy that clowns at every pass, a quest giver, and the
    # salesman who opens the booster store.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (36, 0))
    L.objects.append({"name": "Quests", "components": [{"type": "QuestList"}]})
    L.coins(3, 0.8, 8, 0.8, 6)
    story(L, "level/npc-chat", "Villager", 12)
    L.coins(15, 0.8, 21, 0.8, 6)
    story(L, "level/npc-dummy", "Dummy", 26)
    L.star(30, 0.9)
    L.gap(36, 42)
    L.star(37.7, 4.1)
    L.ground((42, 0), (92, 0))
    story(L, "level/npc-quest", "QuestGiver", 48)
    L.check_point(54, 0)
    L.coins(57, 0.8, 63, 0.8, 6)
    story(L, "level/npc-saler", "Salesman", 68)
    L.at(72)
    L.star(75.7, 4.0)
    L.coins(82, 0.8, 85, 0.8, 4)
    L.home(89, 0)


@layout("World4/Level5", theme="dusk")
def w4_level5(L):
    # The witch's choice: she shows a potion and two doors. The potion gives a heart; a door takes
    # the ball through the wall to the road beyond, and the other door closes.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (44, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    choices = []
    for name, template, x in (("Potion", "level/choice-potion", 20), ("DoorA", "level/choice-door", 30),
                              ("DoorB", "level/choice-door", 36)):
        obj = {"template": template, "name": name, "active": False, "transform": {"position": [x, 0, 0]}}
        if name == "Potion":
            obj["overrides"] = {"ObjectChooseablePotion": {"m_type": 1, "m_value": 1}}
        L.objects.append(obj)
        choices.append({"ref": name})
    story(L, "level/npc-witch", "Witch", 12, ObjectNPCWitch={"m_chooseableObjects": choices})
    L.at(20, "tap C")
    L.coins(23, 0.8, 27, 0.8, 4)
    L.at(30, "tap C")
    # the wall the doors lead through
    L.wall(44, top=12)
    place(L, "level/portal", "DoorExit", 54, 0, ObjectTeleport={"m_privateKey": "DOOR", "m_publicKey": "DOOR-EXIT"})
    L.ground((50, 0), (80, 0))
    L.star(60, 0.9)
    L.coins(62, 0.8, 68, 0.8, 6)
    L.check_point(70, 0)
    L.gap(80, 86)
    L.star(81.7, 4.1)
    L.ground((86, 0), (110, 0))
    L.coins(90, 0.8, 96, 0.8, 6)
    L.star(99, 0.9)
    L.home(104, 0)


# ---------------------------------------------------------------- the premium levels (home and map)
# Reached from the premium islands of the level map. Each world's two mix what its levels taught,
# a notch harder, under a night-purple sky.

THEMES["premium"] = {"sky": "#5E4B8B", "hill1": "#7E6BB0", "hill2": "#9A89C9", "body": "#4E3B6E", "grass": "#B388FF",
                     "grass2": "#D1C4E9", "plank": "#7E57C2", "block": "#9575CD", "bush": "#6A1B9A", "cloud": "#F3E5F5CC"}


def hop_star(L, x, y=0.0):
    """A jump taken at x on ground at height y with a star at its top."""
    L.at(x)
    L.star(x + 3.6, y + 4.0)


def spring_opening(L):
    """From the start a spring up onto a ledge too high to jump, a star on it, a check point after."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.coins(3, 0.8, 9, 0.8, 5)
    force(L, "spring", 12, 0)
    L.coins(11.5, 4.0, 13.5, 5.6, 3)
    L.block(19.5, 4.2, 8, 4.2)
    L.coins(18, 5.0, 22, 5.0, 4)
    L.star(23, 5.6)
    L.check_point(30, 0)


def stomp_opening(L):
    """From the start a sleepy jumper to land on, a star where the stomp throws the ball."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "STOMP!")
    monster(L, "ground-jump", 22, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0}})
    L.at(12.4)
    L.star(14.4, 5.3)
    L.coins(27, 0.8, 33, 0.8, 5)
    L.check_point(38, 0)


@layout("World1/Premium1", theme="premium")
def w1_premium1(L):
    # Gap after gap, a star over each run-up, then a stair of ledges to a high row of coins.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.gap(20, 25)
    L.ground((25, 0), (42, 0))
    hop_star(L, 31)
    L.gap(42, 47)
    L.ground((47, 0), (100, 0))
    L.check_point(52, 0)
    end, top = L.stair(58, 0, 3, last_width=7)
    L.coins(end - 5, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    L.gap(100, 106)
    L.ground((106, 0), (130, 0))
    hop_star(L, 112)
    L.coins(122, 0.8, 124.5, 0.8, 4)
    L.bush(118, 0.2)
    L.home(127.5, 0)


@layout("World1/Premium2", theme="premium")
def w1_premium2(L):
    # A key under a low roof for the gate beyond, a valley with a star over it, and a plateau
    # that ends over a wide gap.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (50, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    key_and_gate(L, 14, 28, "premium-gate")
    roof(L, 11, 17)
    L.coins(17, 0.8, 23, 0.8, 5)
    L.star(33, 0.9)
    L.check_point(38, 0)
    L.ground((50, 0), (56, -2), (64, -2), (70, 0), (88, 0), (94, 2.5), (100, 2.5))
    L.coins(51, 0.3, 55, -1.3, 4)
    hop_star(L, 57.5, -2)
    L.coins(80, 0.8, 86, 0.8, 5)
    L.at(99.5)
    L.star(103.1, 6.5)
    L.jump(99.5, 2.5, 4, 0.6, 0.9)
    L.ditch(100, 106)
    L.ground((106, 0), (130, 0))
    L.coins(112, 0.8, 118, 0.8, 6)
    L.home(126, 0)


@layout("World2/Premium1", theme="premium")
def w2_premium1(L):
    # Traps in a row: a spike strip to jump, a saw to wait for, and a gap guarded by a second strip.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (90, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    trap(L, "hazards/spike-strip", 18, 0, "SpikeStrip", overrides={"ObjectFlax": {"m_width": 3}})
    L.at(14.5)
    L.jump(14.5, 0, 5)
    L.star(18.2, 4.4)
    L.check_point(28, 0)
    trap(L, "hazards/saw", 44, 0.9, "Saw", overrides={"ObjectSaw": {"m_path": [[44, 0.9, 0], [44, 5.5, 0]], "m_moveTime": 1.5}})
    track(L, [(44, 0.9), (44, 5.5)])
    hold_back(L, 36, WAIT_SAW)
    L.coins(40, 0.8, 48, 0.8, 5)
    hop_star(L, 56)
    L.coins(66, 0.8, 71, 0.8, 5)
    trap(L, "hazards/spike-strip", 80, 0, "SpikeStrip", overrides={"ObjectFlax": {"m_width": 3}})
    L.gap(90, 95)
    L.ground((95, 0), (122, 0))
    L.check_point(99, 0)
    hop_star(L, 102)
    L.coins(110, 0.8, 113, 0.8, 4)
    L.home(118, 0)


@layout("World2/Premium2", theme="premium")
def w2_premium2(L):
    # A lever that lowers a bridge over a gap too wide to jump, then a stair up and a drop home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (30, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "PUSH")
    lever_bridge(L, 20, 30, 36, "premium-bridge")
    roof(L, 17, 23)
    L.coins(23, 0.8, 29, 0.8, 5)
    L.coins(31, 0.8, 35, 0.8, 4)
    L.ground((36, 0), (90, 0))
    hop_star(L, 42)
    L.check_point(52, 0)
    end, top = L.stair(58, 0, 2)
    L.coins(end - 4, top + 0.8, end - 0.5, top + 0.8, 4)
    L.star(end - 0.3, top + 0.9)
    L.coins(82, 0.8, 86, 0.8, 5)
    L.gap(90, 95)
    L.ground((95, 0), (120, 0))
    hop_star(L, 101)
    L.home(116, 0)


@layout("World3/Premium1", theme="premium")
def w3_premium1(L):
    # Monsters: a sleepy jumper to land on, a thorn to hop, a gap, and a second jumper.
    L.ground((-10, 0), (70, 0))
    stomp_opening(L)
    monster(L, "static-thorn", 52, 0, "Thorn")
    L.at(47.5)
    L.jump(47.5, 0, 5)
    L.coins(60, 0.8, 66, 0.8, 5)
    L.gap(70, 75)
    L.ground((75, 0), (132, 0))
    hop_star(L, 80)
    L.check_point(94, 0)
    monster(L, "ground-jump", 110, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0}})
    L.at(100.4)
    L.star(102.4, 5.3)
    L.coins(116, 0.8, 120, 0.8, 4)
    L.home(127, 0)


@layout("World3/Premium2", theme="premium")
def w3_premium2(L):
    # Springs: one up to a ledge too high to jump, a drop over a gap, and a spring by the home.
    spring_opening(L)
    hop_star(L, 33)
    L.ground((-10, 0), (48, 0))
    L.gap(48, 53)
    L.ground((53, 0), (100, 0))
    L.coins(60, 0.8, 65, 0.8, 6)
    hop_star(L, 70)
    L.coins(80, 0.8, 86, 0.8, 5)
    L.home(96, 0)



@layout("World4/Premium1", theme="premium")
def w4_premium1(L):
    # A valley with a star over it, two gaps, and a stair of two ledges to the last star.
    valley_opening(L, 44)
    L.gap(44, 49)
    L.ground((49, 0), (66, 0))
    L.check_point(56, 0)
    L.gap(66, 71)
    L.ground((71, 0), (120, 0))
    hop_star(L, 80)
    end, top = L.stair(92, 0, 2)
    L.coins(end - 4, top + 0.8, end - 0.5, top + 0.8, 4)
    L.star(end - 0.3, top + 0.9)
    L.home(116, 0)


@layout("World4/Premium2", theme="premium")
def w4_premium2(L):
    # Spikes to jump, a key under a roof for its gate, and a gap before the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (60, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    trap(L, "hazards/spike-strip", 18, 0, "SpikeStrip", overrides={"ObjectFlax": {"m_width": 3}})
    L.at(14.5)
    L.jump(14.5, 0, 5)
    L.star(18.2, 4.4)
    L.check_point(28, 0)
    key_and_gate(L, 36, 50, "premium-gate-4")
    roof(L, 33, 39)
    L.coins(39, 0.8, 45, 0.8, 5)
    L.star(55, 0.9)
    L.gap(60, 65)
    L.ground((65, 0), (100, 0))
    hop_star(L, 76)
    L.coins(86, 0.8, 90, 0.8, 5)
    L.home(96, 0)


@layout("World5/Premium1", theme="premium")
def w5_premium1(L):
    # A thorn to hop, a chain of three gaps, then home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (40, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    monster(L, "static-thorn", 20, 0, "Thorn")
    L.at(15.5)
    L.jump(15.5, 0, 5)
    hop_star(L, 28)
    L.gap(40, 45)
    L.ground((45, 0), (60, 0))
    L.check_point(50, 0)
    L.gap(60, 65)
    L.ground((65, 0), (80, 0))
    L.star(72, 0.9)
    L.gap(80, 85)
    L.ground((85, 0), (115, 0))
    hop_star(L, 94)
    L.coins(104, 0.8, 108, 0.8, 5)
    L.home(112, 0)


@layout("World5/Premium2", theme="premium")
def w5_premium2(L):
    # Three ledges up to a plateau that ends over a wide gap, a star in the air over it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (70, 0), (76, 3), (82, 3))
    L.coins(3, 0.8, 9, 0.8, 7)
    hop_star(L, 14)
    L.check_point(24, 0)
    end, top = L.stair(30, 0, 3, last_width=7)
    L.coins(end - 5, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    L.at(81.5)
    L.star(85.1, 7.1)
    L.jump(81.5, 3, 3, 0.6, 0.85)
    L.ditch(82, 88, depth=3)
    L.ground((88, 0), (115, 0))
    L.coins(98, 0.8, 107, 0.8, 9)
    L.home(111, 0)


@layout("World6/Premium1", theme="premium")
def w6_premium1(L):
    # A saw to wait for, a star over a gap, and a fire bar to time before the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (56, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    trap(L, "hazards/saw", 24, 0.9, "Saw", overrides={"ObjectSaw": {"m_path": [[24, 0.9, 0], [24, 5.5, 0]], "m_moveTime": 1.5}})
    track(L, [(24, 0.9), (24, 5.5)])
    hold_back(L, 16, WAIT_SAW)
    L.coins(20, 0.8, 28, 0.8, 5)
    hop_star(L, 36)
    L.check_point(48, 0)
    L.gap(56, 62)
    L.star(58.5, 4.4)
    L.ground((62, 0), (110, 0))
    trap(L, "hazards/fire-bar", 81, 3.4, "FireBar", overrides={"ObjectFireStick": {"m_duration": 4, "m_lenght": 3.0}})
    L.objects.append({"name": "FireBarPost", "transform": {"position": [81, 0, 0]},
                      "components": [shape("box", (0.3, 3.4), "#5D4037", 0, offset=[0, 1.7])]})
    hold_back(L, 72, WAIT_FIRE_BAR)
    L.coins(78, 0.8, 84, 0.8, 5)
    L.star(88, 0.9)
    L.coins(92, 0.8, 98, 0.8, 5)
    L.home(105, 0)


@layout("World6/Premium2", theme="premium")
def w6_premium2(L):
    # A lever lowers a bridge over a wide gap; beyond it two more gaps and the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (30, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    lever_bridge(L, 20, 30, 36, "premium-bridge-6")
    roof(L, 17, 23)
    L.coins(23, 0.8, 29, 0.8, 5)
    L.coins(31, 0.8, 35, 0.8, 4)
    L.ground((36, 0), (56, 0))
    hop_star(L, 42)
    L.gap(56, 61)
    L.ground((61, 0), (80, 0))
    L.check_point(68, 0)
    L.gap(80, 85)
    L.ground((85, 0), (115, 0))
    hop_star(L, 94)
    L.coins(104, 0.8, 108, 0.8, 5)
    L.star(109, 0.9)
    L.home(112, 0)


@layout("World7/Premium1", theme="premium")
def w7_premium1(L):
    # A sleepy jumper to land on, gaps, and a thorn to hop near the home.
    L.ground((-10, 0), (46, 0))
    stomp_opening(L)
    L.gap(46, 51)
    L.ground((51, 0), (120, 0))
    hop_star(L, 60)
    monster(L, "static-thorn", 84, 0, "Thorn")
    L.at(79.5)
    L.jump(79.5, 0, 5)
    L.coins(92, 0.8, 98, 0.8, 5)
    hop_star(L, 101)
    L.home(116, 0)


@layout("World7/Premium2", theme="premium")
def w7_premium2(L):
    # A spring up to a ledge too high to jump, then a stair and a gap before the home.
    spring_opening(L)
    L.ground((-10, 0), (80, 0))
    end, top = L.stair(38, 0, 2)
    L.coins(end - 4, top + 0.8, end - 0.5, top + 0.8, 4)
    L.star(end - 0.3, top + 0.9)
    L.coins(64, 0.8, 70, 0.8, 5)
    L.gap(80, 85)
    L.ground((85, 0), (110, 0))
    hop_star(L, 91)
    L.home(106, 0)


# ---------------------------------------------------------------- boss level: the rock (World 7)
# Each boss waits in an arena entered from the left; beaten, it fires its execute key, which
# opens the door to the home.


def boss(L, template, x, y, name="Boss", overrides=None, scale=None):
    return trap(L, "bosses/" + template, x, y, name, overrides=overrides, scale=scale)


def arena_door(L, x, key, name="ArenaDoor", lintel=False):
    """The arena's exit: a door the boss's execute key opens, under a stone wall (a roof down to the
    door) or, with `lintel`, a solid lintel up to the sky: the way out is through it."""
    place(L, "level/door", name, x, 0, ObjectDoor={"m_key": key})
    if lintel:
        L.block(x, 14.0, 1.6, 9.8)
    else:
        roof(L, x - 0.6, x + 0.6, clearance=4.0)


@layout("World7/Level10_BossRock")
def w7_level10_boss_rock(L):
    # The rock boss jumps to and fro in a pit below a ledge. The ball waits on the ledge, drops on
    # its head when it lands by the wall, and bounces back up; beaten, it opens the door.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (22, 0), (26, 3), (40, 3), corner=0.4)
    L.coins(3, 0.8, 9, 0.8, 7)
    L.coins(23, 1.6, 25, 3.0, 3)
    L.coins(28, 3.8, 34, 3.8, 5)
    L.check_point(30, 3)
    # the pit: the ledge's face is its left wall, the door its right one
    L.ground((40, 0), (80, 0), corner=0)
    # it sees the ball come onto the ledge
    boss(L, "boss-rock", 50, 0, "BossRock", overrides={"ObjectBossRock": {"visibleRange": 22}})
    arena_door(L, 55.5, "rock-beaten", name="BossDoor")
    L.coins(60, 0.8, 66, 0.8, 6)
    L.home(76, 0)



# ---------------------------------------------------------------- boss level: the UFO (World 6)
UFO_X = 58.0  # the arena's middle, where the saucer summons
UFO_HOVER = 1.8  # its height there: the ball rolls under it and hits its dome with a short hop
UFO_PATROL = 6.5  # clear of the HUD's top row


@layout("World6/Level10_BossUFO", theme="dusk")
def w6_level10_boss_ufo(L):
    # A long flat arena: the saucer patrols high above it shooting down, then comes down to the
    # middle to summon its bomb saucers; the ball hops into its dome there. Beaten, it opens the door.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (100, 0))
    L.coins(3, 0.8, 13, 0.8, 6)
    L.coins(19, 0.8, 27, 0.8, 5)
    L.check_point(30, 0)
    L.coins(38, 0.8, 46, 0.8, 5)
    row = [[UFO_X - 20, 3.6], [UFO_X + 20, 3.6], [UFO_X - 15, 3.6], [UFO_X + 15, 3.6]]
    boss(L, "boss-ufo", UFO_X, UFO_PATROL, "BossUFO",
         overrides={"ObjectBossUFO": {"centerMap": [UFO_X, UFO_HOVER], "spawnPositions": row}})
    arena_door(L, 80, "ufo-beaten", name="BossDoor")
    L.coins(83, 0.8, 90, 0.8, 6)
    L.home(96, 0)
# ---------------------------------------------------------------- boss arenas: crab, snail, new crab
# Each arena is entered from the left; the boss's execute key opens the way to the home.


def crab_cutscene(L, x, key, text):
    """A short scene the crab's key opens (the ball waits): a bubble over the arena."""
    L.objects.append({
        "name": L.unique("CrabScene"), "transform": {"position": [r(x), 0, 0]},
        "components": [
            {"type": "CutscenePlayer", "timeline": {"name": "crab-furious", "tracks": [
                {"name": "signals", "kind": "signal", "markers": [
                    {"time": 2.0, "signal": "OnBeginFinish"}, {"time": 2.5, "signal": "OnFinish"}]},
                {"name": "shown", "kind": "activation", "target": "bubble", "clips": [{"start": 0, "end": 2.5}]},
                {"name": "path", "kind": "transform", "target": "bubble", "keys": [
                    {"time": 0, "position": [0, 7, 0], "scale": [0.6, 0.6, 1]},
                    {"time": 0.6, "position": [0, 5, 0], "scale": [1, 1, 1]},
                    {"time": 2.5, "position": [0, 5.5, 0], "scale": [1, 1, 1]}]}]}},
            {"type": "ObjectActions", "triggerKey": key, "transitionDuration": 0.5, "m_canSkip": False}],
        "children": [{"name": "bubble", "active": False, "transform": {"position": [0, 5, 0]}, "components": [
            shape("roundedBox", (6.2, 1.0), "#FFFFFF", 20, cornerRadius=0.35, outlineColor="#BF360C", outlineWidth=0.06),
            {"type": "TextRenderer", "text": text, "fontSize": 0.34, "color": "#BF360C", "bold": True, "sortingOrder": 21}]}],
    })


def boss_exit(L, x, key, end):
    """The arena's far wall at x with a tunnel through it, shut by a door that the boss's execute
    key opens; the ground runs on to `end`."""
    L.ground((x, 0), (end, 0), corner=0)
    L.objects.append({"name": L.unique("TunnelRoof"), "tag": "ground", "layer": GROUND_LAYER,
                      "transform": {"position": [r(x + 4), 6.25, 0]},
                      "components": [{"type": "BoxCollider2D", "size": [8, 5.5]},
                                     shape("roundedBox", (8, 5.5), L.theme["block"], 1, cornerRadius=0.1)]})
    place(L, "level/door", "BossDoor", x + 0.4, 0, ObjectDoor={"m_key": key, "m_distance": 4})


@layout("World3/Level10_BossCrab")
def w3_level10_boss_crab(L):
    # The crab's beach: it patrols between a low rock and a trapdoor by the far wall. A plate
    # on a ledge sinks the trapdoor; the crab hangs over the hole, drops onto the spikes below
    # and the trapdoor comes back up with it. The plates take turns, one per hurt; at its last
    # hit point the crab turns furious and charges the wall, and the last plate drops it.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (60, 0))
    L.coins(3, 0.8, 11, 0.8, 5)
    L.at(14)
    L.jump(14, 0, 5)
    L.coins(24, 0.8, 30, 0.8, 4)
    L.check_point(32, 0)
    # the rock that keeps the crab in its arena: the ball jumps it onto the first ledge
    L.block(40, 2.0, 1.0, 2.0)
    L.platform(44.5, 2.6, 5.0)
    L.platform(53, 2.6, 4.0)
    L.coins(51.8, 3.4, 54.2, 3.4, 3)
    for px, i in CRAB_PLATES:
        place(L, "level/press-group", "CrabPlate", px, 2.6,
              ObjectPressGroup={"m_priority": i, "m_key": "crab-trap", "m_delayExcute": True})
    # the trapdoor over the spiked hole by the far wall
    place(L, "level/moveable-ground", "Trapdoor", 61.5, -0.25,
          ObjectMoveableGround={"m_keyTrigger": "crab-trap"},
          MovingPlatform={"localNodes": [[0, 0, 0], [0, -2.6, 0]], "waitTimes": [0, 0], "speed": 10})
    L.ground((60, -3.3), (63, -3.3), corner=0)
    trap(L, "hazards/spike-strip", 61.5, -2.2, "CrabSpikes", overrides={"ObjectFlax": {"m_width": 2.9}})
    L.objects.append({"template": "bosses/crab", "name": "BossCrab", "transform": {"position": [53, 0.05, 0]},
                      "overrides": {"ObjectBossCrab": {"m_keyCutscene": "crab-furious", "visibleRange": 10}}})
    crab_cutscene(L, 52, "crab-furious", "SNAP! The crab is furious!")
    # the script: onto the first ledge and its plate, then each plate in its turn
    L.at(35)
    L.at(43.2, "up RightArrow", landed=True)
    after(L, 0.0, "down LeftArrow")
    after(L, 0.35, "up LeftArrow")
    # plate 1 shows on the second ledge after the first hurt
    after(L, CRAB_WAITS[0], "down RightArrow")
    after(L, 0.1, "tap Space")
    L.at(51.6, "up RightArrow")
    after(L, 0.0, "down LeftArrow")
    after(L, 0.25, "up LeftArrow")
    # plate 2 shows on the first ledge after the second hurt and the crab's scene
    after(L, CRAB_WAITS[1], "down LeftArrow")
    L.at(51.6)
    L.at(46.8, "up LeftArrow")
    after(L, 0.0, "down RightArrow")
    after(L, 0.25, "up RightArrow")
    # the crab is beaten and the door opens: off the ledge and over the open hole
    after(L, CRAB_WAITS[2], "down RightArrow")
    L.at(57.6)
    boss_exit(L, 63, "crab-beaten", 100)
    L.coins(72, 0.8, 80, 0.8, 5)
    L.at(80)
    L.home(94, 0)


# Plates (x on the ledges, turn) and the script's waits on its ledges for the crab.
CRAB_PLATES = [(44.0, 0), (53.5, 1), (45.5, 2)]
CRAB_WAITS = [17.8, 16.8, 5.5]


# From the script's press at the rock (or its last hop back) to the snail's crash there.
SNAIL_WAITS = [8.3, 8.0, 8.0]  # tuned against the trace of the fight


@layout("World1/Level10_BossSnail")
def w1_level10_boss_snail(L):
    # The snail's meadow: behind a rock the ball is safe. The snail walks, then charges; a wall
    # ahead stuns it, and a stunned snail by the rock is the moment to hop onto its head.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (52, 0))
    L.coins(3, 0.8, 11, 0.8, 5)
    L.at(14)
    L.jump(14, 0, 5)
    L.coins(22, 0.8, 28, 0.8, 4)
    L.check_point(30, 0)
    L.block(36, 2.0, 1.0, 2.0)
    L.objects.append({"template": "bosses/snail", "name": "BossSnail",
                      "transform": {"position": [46, 0.05, 0], "scale": [-1, 1, 1]},
                      "overrides": {"ObjectBossSnail": {"visibleRange": 14}}})
    L.coins(43, 0.8, 49, 0.8, 5)
    # the script waits by the rock and hops onto the stunned snail's head, then back behind it
    L.at(30, "up RightArrow")
    after(L, 0.3, "down RightArrow")
    for wait in SNAIL_WAITS:
        after(L, wait, "tap Space")
        after(L, 0.6, "up RightArrow")
        after(L, 0.0, "down LeftArrow")
        after(L, 0.4, "tap Space")
        after(L, 0.9, "up LeftArrow")
        after(L, 0.1, "down RightArrow")
    L.at(32.5)  # over the rock once the snail is beaten: the door has opened
    boss_exit(L, 52, "snail-beaten", 90)
    L.coins(60, 0.8, 68, 0.8, 5)
    L.at(70)
    L.home(84, 0)
# ---------------------------------------------------------------- boss levels: underground, Vikings
# Arenas entered from the left; the beaten boss's execute key opens the door to the home.


def marker(L, name, x, y):
    """An empty point of the level (a boss's jump target, its start point)."""
    L.objects.append({"name": name, "transform": {"position": [r(x), r(y), 0]}})
    return name


def mace_row(L, xs, key, y=7.5):
    """Maces hanging over the arena floor, all dropping at the key."""
    for x in xs:
        place(L, "hazards/mace", "ArenaMace", x, y, ObjectMace={"m_triggerKey": key, "m_timeWaitEnd": 0.8})


@layout("World6/Level4_BossViking", theme="dusk")
def w6_level4_boss_viking(L):
    # The Viking walks the right half of a walled arena: along the floor to the door, up onto
    # the shelf beside it, along the shelf and down again. Maces hang over the two places where
    # it comes down; the plate in the middle drops them all, and each landing on the plate drops
    # them again. The left half mirrors it, for a Viking that turned there.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (13, 0), (17, 3), (26, 3), corner=0.4)
    L.coins(3, 0.8, 10, 0.8, 6)
    L.check_point(19, 3)
    L.coins(18, 3.8, 24, 3.8, 4)
    L.ground((26, 0), (70, 0), corner=0)
    L.coins(30.5, 0.8, 34, 0.8, 5)
    L.platform(51.25, 3.5, 8.5)
    targets = {
        "m_topLeft": marker(L, "VikingTopLeft", 23, 3),
        "m_bottomRight": marker(L, "VikingBottomRight", 30, 0),
        "m_topRight": marker(L, "VikingTopRight", 52, 3.5),
        "m_bottomLeft": marker(L, "VikingBottomLeft", 43, 0),
    }
    boss(L, "boss-viking", 40, 0, "BossViking",
               overrides={"ObjectBossViking": {k: {"ref": v} for k, v in targets.items()}})
    mace_row(L, [29.2, 31.4, 42.6, 44.8], "viking-mace")
    place(L, "level/switch-press", "MacePlate", 36.5, 0, ObjectSwitchPress={"m_key": "viking-mace"})
    L.arc(34.9, 36.9, 1.2, 2.0, 3)
    arena_door(L, 56, "viking-beaten")
    L.coins(59, 0.8, 62, 0.8, 4)
    L.home(66, 0)
    # The script: onto the plate, hop on it while the Viking comes down under the maces, then
    # through the opened door.
    L.at(35.9, "up RightArrow", landed=True)
    after(L, 0.0, "down LeftArrow")
    after(L, 0.3, "up LeftArrow")
    for i in range(4):
        after(L, 0.8 if i == 0 else 2.2, "tap Space")
    after(L, 2.7, "down RightArrow")


@layout("World5/Level9_BossUnderground", theme="dusk")
def w5_level9_boss_underground(L):
    # The underground boss hovers over a walled pit, shooting at the ball, then dives, gathers
    # its orbs and sweeps the floor from wall to wall. A stair of ledges leads to a high shelf
    # that ends over the boss's start, out of the orbs' reach: rolling slowly off its end the ball
    # comes down on the boss's head, and a pillar above stops a ball the blow throws up.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (12, 0), (16, 3), (26, 3), corner=0.4)
    L.coins(3, 0.8, 9, 0.8, 7)
    L.check_point(18, 3)
    end, top = L.stair(17, 3, 2, step=2.3, width=5, last_width=4.7)
    L.coins(22.6, 6.1, 24.0, 6.1, 3)
    L.ground((26, 0), (70, 0), corner=0)
    L.coins(31.2, top + 0.8, 33.8, top + 0.8, 6)
    L.block(37.6, 13, 1.0, 5.4)  # a hanging pillar: a ball thrown up off the head drops back onto it
    boss(L, "boss-underground", 36, 4.5, "BossUnderground",
               overrides={"ObjectBossUnderground": {"visibleRange": 34}})
    # The script: brake on the shelf, creep off its end onto the head; the pillar drops the
    # thrown ball back for a second blow, and a second creep gives the third.
    after(L, 0.87, "up RightArrow")
    after(L, 0.0, "down LeftArrow")
    after(L, 0.23, "up LeftArrow")
    after(L, 0.17, "down RightArrow")
    after(L, 0.2, "up RightArrow")
    after(L, 3.75, "down RightArrow")
    after(L, 0.15, "up RightArrow")
    after(L, 3.15, "down RightArrow")
    arena_door(L, 56, "underground-beaten")
    L.coins(58, 0.8, 62, 0.8, 5)
    L.home(66, 0)


@layout("World6/Level8_BossVikingMother", theme="dusk")
def w6_level8_boss_viking_mother(L):
    # The Viking mother walks the floor below the ball's ledge from wall to wall under a row of
    # maces; the plate on the ledge drops them all, and every landing on it drops them again.
    # Beaten, she lets her children loose: the maces take them too, or the ball hops past them
    # to the door.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (13, 0), (17, 3), (26, 3), corner=0.4)
    L.coins(2, 0.8, 9, 0.8, 8)
    L.check_point(18.5, 3)
    place(L, "level/switch-press", "MacePlate", 23.5, 3, ObjectSwitchPress={"m_key": "mother-mace"})
    L.coins(24.5, 4.6, 24.5, 6.2, 3)
    L.block(25.5, 4.0, 0.9, 1.0)  # a lip at the ledge's end: the ball stays up by the plate
    L.ground((26, 0), (72, 0), corner=0)
    L.coins(32, 0.8, 38, 0.8, 6)
    boss(L, "boss-viking-mother", 44, 0, "BossVikingMother", scale=(-1, 1),
               overrides={"ObjectBossVikingMother": {"visibleRange": 30}})
    mace_row(L, [31, 37, 43, 49], "mother-mace")
    arena_door(L, 56, "viking-mother-beaten")
    L.coins(58.5, 0.8, 62, 0.8, 5)
    L.home(66, 0)
    # The script: onto the plate, hop on it while the mother and her children come under the
    # maces, then to the door.
    L.at(23.0, "up RightArrow", landed=True)
    after(L, 0.0, "down LeftArrow")
    after(L, 0.23, "up LeftArrow")
    for i in range(12):
        after(L, 0.8 if i == 0 else 2.2, "tap Space")
    after(L, 2.5, "down RightArrow")
    after(L, 0.2, "tap Space")

# ---------------------------------------------------------------- Starry Caves: cannons, spawners and waves
# Timed, keyed and aimed cannons fire over the cave road; a wave of monsters comes out of its
# portals when the ball walks in and the last one's death opens a door; spawn groups wake one after
# another; a spawner drops boulders that smash a thorn on their way into a pit.
THEMES["caves"] = {"sky": "#1A237E", "hill1": "#283593", "hill2": "#3949AB", "body": "#37474F", "grass": "#7E57C2",
                   "grass2": "#B39DDB", "plank": "#5D4037", "block": "#546E7A", "bush": "#4527A0", "cloud": "#FFF59DAA",
                   "skyDecor": "stars"}

NO_COINS = {"coin": 0}  # monsters kept hidden until their turn pay none


def sleepy_jumper(L, x, name):
    """A ground jumper that stays where it is and waits to be landed on."""
    return monster(L, "ground-jump", x, 0, name, overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0, "m_jumpTime": 0, **NO_COINS}})["name"]


def spawn_group(L, name, monsters, key=""):
    """A group of hidden monsters woken one after another; out of the ball's way (a queue starts it)."""
    L.objects.append({"name": name, "transform": {"position": [0, 40, 0]}, "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.5},
        {"type": "ObjectSpawnMonster", "_radius": 0.5, "m_keyTrigger": key, "_collider": {"ref": name},
         "m_effectSpawn": "monsters/spawn-effect",
         "_monsters": [{"objectMonster": {"ref": m}, "timeSpawn": t, "effectSize": 1.4} for m, t in monsters]}]})
    return name


@layout("World5/Level7", theme="caves")
def w5_level7(L):
    # A cannon high on a ledge showers the road with shots (wait for one to burst, then go), a step
    # on a plate wakes an aimed cannon whose shot flies over the ball, a second plate makes a gun
    # hidden in the rock fire along the road (jump it), an aimed cannon fires up into the dark on
    # its own rhythm, and a fire ball hops out of the last pit.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (131, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "CANNONS")
    L.platform(39, 5.2, 4)
    place(L, "monsters/canon", "Cannon", 37.2, 5.8, rotation=210, ObjectCanon={"m_attackTime": 2.0, "m_bulletSpeed": 5})
    hold_back(L, 18, WAIT_CANNON)
    L.coins(22, 0.8, 32, 0.8, 6)
    L.star(28, 0.9)
    L.check_point(44, 0)
    place(L, "level/trigger", "AimPlate", 52, 1.0, ObjectTrigger={"m_key": "w5-7-aim"})
    L.objects.append({"name": "AimTarget", "transform": {"position": [52, 3.4, 0]}})
    place(L, "monsters/canon-mario", "AimedCannon", 72, 0,
          ObjectCanonMario={"m_key": "w5-7-aim", "m_bulletSpeed": 7, "m_target": {"ref": "AimTarget"}})
    L.coins(54, 0.8, 66, 0.8, 7)
    L.at(67.5)
    L.jump(67.5, 0, 5)
    L.coins(78, 0.8, 82, 0.8, 3)
    L.sign(84, 0, "!")
    place(L, "level/trigger", "GunPlate", 86, 1.0, ObjectTrigger={"m_key": "w5-7-gun"})
    place(L, "monsters/canon-trigger", "HiddenGun", 105.6, 0.65, rotation=180,
          ObjectCanonTrigger={"m_key": "w5-7-gun", "m_bulletSpeed": 6, "m_invisible": True})
    L.coins(88, 0.8, 92, 0.8, 3)
    L.at(GUN_JUMP)
    L.jump(GUN_JUMP, 0, 5)
    L.block(110, 2.2, 8, 2.2)
    L.at(102.8, landed=True)
    L.star(110, 3.1)
    L.objects.append({"name": "SkyTarget", "transform": {"position": [132, 11.4, 0]}})
    place(L, "monsters/canon-mario", "SkyCannon", 122, 0,
          ObjectCanonMario={"m_shotDuration": 2.5, "m_bulletSpeed": 6, "m_target": {"ref": "SkyTarget"}})
    L.at(116.5, landed=True)
    L.gap(131, 136, coins=0)
    monster(L, "fire-ball", 133.5, -2.0, "FireBall", overrides={"ObjectMonsterFireBall": {"m_firstJumpDelay": FIREBALL_DELAY}})
    L.star(133.3, 4.0)
    L.ground((136, 0), (156, 0))
    L.coins(139, 0.8, 147, 0.8, 7)
    L.home(151, 0)


WAIT_CANNON = 1.0
GUN_JUMP = 93.0
FIREBALL_DELAY = 0.0


@layout("World5/Level8", theme="caves")
def w5_level8(L):
    # A wave: walking in raises its key, a jumper comes out of a portal ahead (land on it), and its
    # death opens the door. Then a plate starts a queue of two groups: the second jumper appears
    # only once the first is gone, and its death opens the second door. A spawner drops boulders
    # that roll down the slope, smash the thorn at its foot and drop into the pit; past it a fire
    # shooter with a flame on its head guards the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (128, 0), (140, -3), (152, -3))
    place(L, "level/trigger", "WaveZone", 4.5, 1.0, ObjectTrigger={"m_key": "w5-8-wave"})
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(18, 0, "STOMP!")
    jumper = sleepy_jumper(L, 30, "Jumper")
    L.objects.append({"name": "Wave", "components": [{
        "type": "ObjectTriggerMonster", "m_key": "w5-8-wave", "m_nextWaveKey": "w5-8-door", "m_readySpawnTime": 2,
        "m_monsters": [{"ref": jumper}], "m_portalTemplate": "monsters/wave-portal"}]})
    L.at(20.4)
    L.star(22.4, 5.3)
    L.coins(36, 0.8, 42, 0.8, 5)
    L.check_point(46, 0)
    place(L, "level/door", "Door", 56, 0, ObjectDoor={"m_key": "w5-8-door"})
    L.coins(58, 0.8, 62, 0.8, 3)
    first = sleepy_jumper(L, 76, "QueueJumper")
    second = sleepy_jumper(L, 100, "QueueJumper")
    a = spawn_group(L, "GroupA", [(first, 0.0)], key="w5-8-first")
    b = spawn_group(L, "GroupB", [(second, 0.0)], key="w5-8-second")
    L.objects.append({"name": "Queue", "transform": {"position": [64, 1.0, 0]}, "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [2, 2]},
        {"type": "ObjectSpawnQueue", "m_keyTrigger": "w5-8-gate", "m_queue": [{"ref": a}, {"ref": b}]}]})
    L.at(66.4)
    L.coins(82, 0.8, 88, 0.8, 4)
    hold_back(L, 80, WAIT_QUEUE)
    L.at(90.4)
    L.star(92.4, 5.3)
    place(L, "level/door", "Door", 110, 0, ObjectDoor={"m_key": "w5-8-gate"})
    L.check_point(114, 0)
    L.coins(106, 0.8, 126, 0.8, 8)
    L.objects.append({"name": "BoulderDrop", "transform": {"position": [133, 5, 0]},
                      "components": [{"type": "ObjectSpawner", "m_key": "", "m_maxAmount": 2, "m_spawnDuration": 2.5,
                                      "m_objectToSpawn": "monsters/boulder", "m_spawnPoint": {"ref": "BoulderDrop/point"}},
                                     shape("roundedBox", (2.2, 0.8), "#4E342E", 2, cornerRadius=0.2)],
                      "children": [{"name": "point", "transform": {"position": [0, -1.2, 0]}},
                                   {"name": "sink", "transform": {"position": [22, -10, 0]},
                                    "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [5, 2]},
                                                   {"type": "ObjectSpawnerDestroyer"}]}]})
    monster(L, "thorn-brittle", 146, -3, "Thorn")
    L.coins(130, 0.2, 138, -2.2, 5)
    L.at(FIRE_SHOT_JUMP)  # over the fire shooter's first shot
    L.gap(152, 158, y=-3, coins=5)
    L.ground((158, -3), (182, -3))
    L.star(161, -2.1)
    monster(L, "fire-flame", 170, -3, "FireShooter", overrides={"ObjectMonsterFire": {"m_timeShoot": 4}})
    L.at(165.5)
    L.jump(165.5, -3, 5)
    L.home(178, -3)


WAIT_QUEUE = 2.5
FIRE_SHOT_JUMP = 139.0


@layout("World6/Level5", theme="caves")
def w6_level5(L):
    # Mixed: walking into the ring wakes two jumpers one after the other (land on each); once
    # both are gone the door opens. Then a cannon high on a ledge showers the road (wait for a
    # shot to burst), a fire ball hops out of a pit, and a plate makes a gun in the rock fire.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (100, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(12, 0, "STOMP!")
    first = sleepy_jumper(L, 28, "RingJumper")
    second = sleepy_jumper(L, 56, "RingJumper")
    L.objects.append({"name": "Ring", "transform": {"position": [16, 1.0, 0]}, "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 3},
        {"type": "ObjectSpawnMonster", "_radius": 3, "m_keyTrigger": "w6-5-ring", "_collider": {"ref": "Ring"},
         "m_effectSpawn": "monsters/spawn-effect",
         "_monsters": [{"objectMonster": {"ref": first}, "timeSpawn": 0, "effectSize": 1.4},
                       {"objectMonster": {"ref": second}, "timeSpawn": 1.5, "effectSize": 1.4}]}]})
    L.objects.append({"name": "RingMark", "transform": {"position": [16, 0.05, 0]},
                      "components": [shape("roundedBox", (6, 0.16), "#CE93D8", 3, cornerRadius=0.08)]})
    L.at(18.4)
    L.star(20.4, 5.3)
    L.coins(34, 0.8, 42, 0.8, 5)
    L.at(46.4, landed=True)
    L.coins(60, 0.8, 64, 0.8, 3)
    place(L, "level/door", "Door", 68, 0, ObjectDoor={"m_key": "w6-5-ring"})
    L.check_point(74, 0)
    L.platform(99, 5.2, 4)
    place(L, "monsters/canon", "Cannon", 97.2, 5.8, rotation=210, ObjectCanon={"m_attackTime": 2.0, "m_bulletSpeed": 5})
    hold_back(L, 78, WAIT_CANNON_W6)
    L.coins(82, 0.8, 92, 0.8, 6)
    L.star(88, 0.9)
    L.gap(100, 105, coins=0)
    monster(L, "fire-ball", 102.5, -2.0, "FireBall", overrides={"ObjectMonsterFireBall": {"m_firstJumpDelay": 1.0}})
    L.star(102.3, 4.0)
    L.ground((105, 0), (160, 0))
    L.coins(108, 0.8, 114, 0.8, 5)
    place(L, "level/trigger", "GunPlate", 116, 1.0, ObjectTrigger={"m_key": "w6-5-gun"})
    L.block(140, 2.2, 8, 2.2)
    place(L, "monsters/canon-trigger", "HiddenGun", 135.6, 0.65, rotation=180,
          ObjectCanonTrigger={"m_key": "w6-5-gun", "m_bulletSpeed": 6, "m_invisible": True})
    L.at(123.0)
    L.jump(123.0, 0, 5)
    L.at(132.8, landed=True)
    L.coins(141, 3.0, 143, 3.0, 3)
    L.home(154, 0)


WAIT_CANNON_W6 = 2.0


def wave(L, name, key, next_key, monsters):
    L.objects.append({"name": name, "components": [{
        "type": "ObjectTriggerMonster", "m_key": key, "m_nextWaveKey": next_key, "m_readySpawnTime": 2,
        "m_monsters": [{"ref": m} for m in monsters], "m_portalTemplate": "monsters/wave-portal"}]})


@layout("World6/Level6", theme="caves")
def w6_level6(L):
    # Two waves in a row: the second comes out of its portal once the first is gone, and its end
    # opens the door. A plate drops one boulder down the slope onto the thorn at its foot, and an
    # aimed cannon past the pit fires over the last stretch on its own rhythm.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (86, 0), (98, -3), (110, -3))
    place(L, "level/trigger", "WaveZone", 4.5, 1.0, ObjectTrigger={"m_key": "w6-6-first"})
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(18, 0, "STOMP!")
    wave(L, "FirstWave", "w6-6-first", "w6-6-second", [sleepy_jumper(L, 30, "WaveJumper")])
    wave(L, "SecondWave", "w6-6-second", "w6-6-door", [sleepy_jumper(L, 56, "WaveJumper")])
    L.at(20.4)
    L.star(22.4, 5.3)
    L.coins(34, 0.8, 42, 0.8, 5)
    L.at(46.4, landed=True)
    place(L, "level/door", "Door", 66, 0, ObjectDoor={"m_key": "w6-6-door"})
    L.coins(60, 0.8, 64, 0.8, 3)
    L.check_point(72, 0)
    place(L, "level/trigger", "RockPlate", 80, 1.0, ObjectTrigger={"m_key": "w6-6-rock"})
    L.objects.append({"name": "RockDrop", "transform": {"position": [90, 5, 0]},
                      "components": [{"type": "ObjectSpawner", "m_key": "w6-6-rock", "m_maxAmount": 1,
                                      "m_objectToSpawn": "monsters/boulder", "m_spawnPoint": {"ref": "RockDrop/point"}},
                                     shape("roundedBox", (2.2, 0.8), "#4E342E", 2, cornerRadius=0.2)],
                      "children": [{"name": "point", "transform": {"position": [0, -1.2, 0]}},
                                   {"name": "sink", "transform": {"position": [23, -10, 0]},
                                    "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [6, 2]},
                                                   {"type": "ObjectSpawnerDestroyer"}]}]})
    monster(L, "thorn-brittle", 105, -3, "Thorn")
    L.coins(82, 0.8, 96, -2.2, 7)
    L.star(101, -2.1)
    L.gap(110, 116, y=-3, coins=5)
    L.ground((116, -3), (150, -3))
    L.objects.append({"name": "HighTarget", "transform": {"position": [124, 8, 0]}})
    place(L, "monsters/canon-mario", "AimedCannon", 134, -3,
          ObjectCanonMario={"m_shotDuration": 3.0, "m_bulletSpeed": 5, "m_target": {"ref": "HighTarget"}})
    L.coins(119, -2.2, 127, -2.2, 5)
    L.at(129.5)
    L.star(133.2, 1.0)
    L.home(144, -3)

# ---------------------------------------------------------------- boss arenas (BFF, mushroom, turtle)
# Each arena is entered over a low wall on the left (the boss cannot roll over it) and closed on the
# right by a door under a solid lintel; the boss's execute key opens the door to the home.
BOSS_KEY = "boss-beaten"


def boss_arena(L, template, boss_x, boss_y, ledge_x, ledge_top, companion=None):
    """The road to an arena and the arena: coins, a hop and a check point on the way, the low
    wall to jump in over, a ledge over the middle, the boss, the door, and the home.
    A companion boss waits in a second room behind the door (companion_room)."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (110, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.at(14)  # a hop on the way in
    L.coins(22, 0.8, 30, 0.8, 6)
    L.check_point(34, 0)
    L.coins(36, 0.8, 40, 0.8, 4)
    L.block(45.5, 2.2, 1.0, 2.2)  # the arena's low left wall
    L.platform(ledge_x, ledge_top, 6)
    L.coins(ledge_x - 2, ledge_top + 0.8, ledge_x + 2, ledge_top + 0.8, 3)
    boss(L, template, boss_x, boss_y)
    arena_door(L, 76.5, BOSS_KEY, lintel=True)
    if companion:
        companion_room(L, **companion)
        return
    L.coins(80, 0.8, 88, 0.8, 7)
    L.home(100, 0)
# ---------------------------------------------------------------- Misty Woods and Iron Works: lifts, climbs and treasure
# A gate that opens once its coins are gathered, a curved lift, a climb in a floating bubble; a
# road of treasure (a billboard, a pickup that runs ahead, a chest a spiked boulder breaks, the
# treasure key, the size mushroom); and a quest with its egg and a captive a monster carries.


def spline_lift(L, x, top, text):
    """The slot lift with a curved deck whose catcher follows the deck's line."""
    name = slot_lift(L, x, top, text)
    next(o for o in L.objects if o.get("name") == name)["template"] = "level/spline-lift"
    return name


def coin_gate(L, x0, x1, n, door_x, text):
    """n coins on the path that open the door at door_x once every one of them is taken."""
    first = len(L.objects)
    L.coins(x0, 0.8, x1, 0.8, n)
    names = [o["name"] for o in L.objects[first:]]
    place(L, "level/trigger-by-child", "CoinGate", (x0 + x1) / 2, 2.5,
          ObjectTriggerByChild={"m_key": text, "m_childs": [{"ref": nm} for nm in names]})
    place(L, "level/door", "Door", door_x, 0, ObjectDoor={"m_key": text})


@layout("World4/Level6", theme="dusk")
def w4_level6(L):
    # Up the woods: the coins before the gate open it (and arm the signal post behind it), a curved
    # lift rides up to a ledge, and a floating bubble from the pot at the foot of the high cliff
    # carries the ball up past it; a hanging rock bursts the bubble over the top.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (40.5, 0))
    L.coins(3, 0.8, 8, 0.8, 6)
    place(L, "collect/lamp-dummy", "Lantern", 10, 0)
    coin_gate(L, 13, 19, 6, 27, "w4-6-gate")
    L.star(23, 1.0)
    place(L, "level/on-off", "Signal", 30, 0, ObjectOnOff={"m_keyTrigger": "w4-6-gate"})
    L.check_point(33, 0)
    place(L, "collect/lamp-dummy", "Lantern", 37, 0)
    spline_lift(L, 42, 6, "w4-6-lift")
    L.ground((43.5, 6), (59.5, 6), corner=0)
    L.coins(46, 6.8, 52, 6.8, 5)
    L.star(55, 6.9)
    # the climb: planks over a pit at the cliff's foot; the pot under them lets a bubble go every
    # few seconds, which rises through the planks and takes the ball waiting on them
    L.ground((59.5, 3.5), (62, 3.5), corner=0)
    L.platform(60.75, 6, 2.5)
    L.objects[-1]["layer"] = 0  # planks the bubbles pass: not on the layers that burst them
    place(L, "force/luma-spawner", "BubblePot", 60.9, 4.1,
          ObjectLumaSpawner={"m_coinItem": {"itemType": 1, "maxAppearAtATime": 0, "maxGetable": 0}})
    L.at(61.2, "up RightArrow", landed=True)
    L.at(61.3, "down RightArrow", delay=3.4)
    L.ground((62, 14), (100, 14), corner=0)
    L.block(66, 36, 2, 20.2)
    L.coins(70, 14.8, 76, 14.8, 5)
    L.check_point(74, 14)
    L.star(82, 14.9)
    L.coins(85, 14.8, 89, 14.8, 4)
    L.home(95, 14)


@layout("World4/Level8", theme="dusk")
def w4_level8(L):
    # The treasure road: a billboard, a free pickup that runs ahead to its next post and rains
    # coins when caught, an offer area, a spiked boulder to push off a step onto a chest below,
    # the treasure key, and the size mushroom a free pickup drops near the home.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (50, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    place(L, "collect/ads-billboard", "Billboard", 13, 0)
    runner = place(L, "collect/ads-path-pickup", "Runner", 20, 1.0,
                   ObjectAdsPath={"m_isFree": True, "m_spriteType": -1, "m_keyTrigger": "w4-8-rain",
                                  "m_path": [[28, 1.0, 0]]})
    place(L, "collect/ads-path-area", "RunnerArea", 17, 0, ObjectAdsPathChild={"m_parent": {"ref": runner}})
    place(L, "collect/coin-burst", "CoinRain", 32, 4, ObjectCoinPhysicsSpawner={"m_key": "w4-8-rain"})
    L.star(36, 1.0)
    place(L, "collect/ads-area", "OfferArea", 41, 1.0)
    L.coins(39, 0.8, 44, 0.8, 4)
    # the boulder rolls off the step and breaks the chest open
    place(L, "collect/chest-boulder", "Boulder", 47.5, 0.9)
    L.ground((50, -2), (60, -2), corner=0)
    place(L, "collect/chest", "Chest", 52.5, -1.4)
    L.check_point(57, -2)
    L.gap(60, 66, y=-2)
    L.ground((66, -2), (112, -2), corner=0)
    L.star(69, -1.0)
    place(L, "collect/key-special", "TreasureKey", 74, -1.2)
    L.coins(78, -1.2, 84, -1.2, 6)
    # a free pickup that drops the size mushroom: it lands, waits and flies to the ball
    place(L, "collect/ads-pickup", "SizePickup", 90, -1.0, ObjectAds={"m_isFree": True, "m_spriteType": 3, "m_quantity": 1})
    L.star(98, -1.0)
    L.coins(100, -1.2, 103, -1.2, 3)
    L.home(108, -2)


@layout("World6/Level3", theme="dusk")
def w6_level3(L):
    # The egg hunt: the foreman gives the quest (the panel shows it), a square monster carries a
    # captive (stomp it and the captive is free), the egg lies past a gap, and the foreman's
    # brother at the end pays the quest.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (46, 0))
    L.objects.append({"name": "Quests", "components": [{"type": "QuestList"}]})
    L.objects.append({"name": "Find_the_dragon_egg", "components": [
        {"type": "Quest", "objectives": [{"reference": "egg"}], "rewards": [{"coin": 5}]}]})
    L.coins(3, 0.8, 9, 0.8, 7)
    story(L, "level/npc-quest", "Foreman", 14, ObjectNPCQuestGiver={"quest": {"ref": "Find_the_dragon_egg"}})
    place(L, "collect/quest-board", "QuestBoard", 18, 0)
    L.coins(17, 0.8, 20, 0.8, 4)
    captive = place(L, "collect/captive-carried", "Captive", 30, 2.4)
    monster(L, "square", 30, 0, "Carrier", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0, "m_ballToSave": {"ref": captive}}})
    L.at(21.2)
    L.jump(21.2, 0, 4, 0.15, 0.6)
    L.star(36.3, 5.0)  # on the bounce off the carrier
    L.check_point(40, 0)
    L.gap(46, 52)
    L.ground((52, 0), (100, 0))
    L.star(54, 1.0)
    place(L, "collect/dragon-egg", "Egg", 60, 0, QuestCompletion={"quest": {"ref": "Find_the_dragon_egg"}})
    L.coins(64, 0.8, 70, 0.8, 6)
    place(L, "collect/quest-board", "QuestBoard", 72, 0)
    story(L, "level/npc-quest", "Brother", 76, ObjectNPCQuestGiver={"quest": {"ref": "Find_the_dragon_egg"}, "isGiver": False})
    L.star(84, 1.0)
    L.coins(86, 0.8, 90, 0.8, 4)
    L.home(96, 0)


@layout("World4/Level7_BossNewCrab", theme="dusk")
def w4_level7_boss_new_crab(L):
    # The new crab's beach: the crab's trapdoor and spikes, one plate on the sand by the rock
    # that the crab moves after every hurt, and bombs thrown at the ball after every landing.
    # Behind the rock the ball is out of the crab's way, not out of its bombs' reach.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (60, 0))
    L.coins(3, 0.8, 11, 0.8, 5)
    L.at(14)
    L.jump(14, 0, 5)
    L.coins(22, 0.8, 28, 0.8, 4)
    L.check_point(30, 0)
    L.block(40, 2.0, 1.0, 2.0)
    L.platform(47.5, 2.6, 4.0)
    L.platform(54, 2.6, 4.0)
    L.coins(42.5, 0.8, 45.5, 0.8, 3)
    plate = place(L, "level/press-group", "NewCrabPlate", 44, 0,
                  ObjectPressGroup={"m_priority": 0, "m_key": "new-crab-trap", "m_delayExcute": False})
    place(L, "level/moveable-ground", "Trapdoor", 61.5, -0.25,
          ObjectMoveableGround={"m_keyTrigger": "new-crab-trap"},
          MovingPlatform={"localNodes": [[0, 0, 0], [0, -2.6, 0]], "waitTimes": [0, 0], "speed": 10})
    L.ground((60, -3.3), (63, -3.3), corner=0)
    trap(L, "hazards/spike-strip", 61.5, -2.2, "CrabSpikes", overrides={"ObjectFlax": {"m_width": 2.9}})
    L.objects.append({"template": "bosses/new-crab", "name": "BossNewCrab", "transform": {"position": [53, 0.05, 0]},
                      "overrides": {"ObjectBossCrabNew": {"m_keyCutscene": "new-crab-furious", "visibleRange": 15,
                                                          "m_press": {"ref": plate}, "m_spawnPressRange": 2,
                                                          "m_spawnPressRangeOffset": -9}}})
    crab_cutscene(L, 52, "new-crab-furious", "SNAP SNAP! Bombs away!")
    # the script waits at the rock; each turn of the crab there it hops in over the plate and
    # back, and after the crab's landing it rolls away from the bombs and back
    for kind, wait in NEW_CRAB_SCRIPT:
        if kind == "press":
            after(L, wait, "tap Space")
            L.at(46.2, "up RightArrow")
            after(L, 0.0, "down LeftArrow")
            L.at(41.6)
            L.at(38.6, "up LeftArrow")
            after(L, 0.1, "down RightArrow")
        elif kind == "dodge":
            after(L, wait, "up RightArrow")
            after(L, 0.0, "down LeftArrow")
            after(L, NEW_CRAB_DODGE, "up LeftArrow")
            after(L, 0.0, "down RightArrow")
        else:
            after(L, wait, "tap Space")
    boss_exit(L, 63, "new-crab-beaten", 100)
    L.at(57.6)
    L.coins(72, 0.8, 80, 0.8, 5)
    L.at(80)
    L.home(94, 0)


# The new crab's script: (what, seconds after the previous move). A press hops over the rock,
# rolls over the plate and hops back; a dodge rolls away from the rock while the bombs fall.
NEW_CRAB_DODGE = 2.0
NEW_CRAB_SCRIPT = [("press", 11.5), ("press", 14.3), ("press", 8.5), ("go", 3.0)]


@layout("World2/Level10_BossBFF", theme="dusk")
def w2_level10_boss_bff(L):
    # The BFF's arena: a ledge over the middle to sit out the rolls and the hearts, room on the
    # right to run from the shout, and the stunned boss to bump.
    boss_arena(L, "bff", 65, 1.3, 57, 2.8, companion=BFF_CLONE_ROOM)


@layout("World4/Level10_BossMushroom", theme="dusk")
def w4_level10_boss_mushroom(L):
    # The mushroom daddy's arena: a ledge over the middle to let its rolls pass beneath, and room
    # either side to dodge its leap and its spores before bumping it while it sits dizzy; the
    # baby behind its door pays the level's stars once both are down.
    boss_arena(L, "mushroom-daddy", 70, 1.3, 60, 3.0, companion=MUSHROOM_BABY_ROOM)


@layout("World5/Level10_BossTurtle", theme="dusk")
def w5_level10_boss_turtle(L):
    # The turtle's arena: a ledge over the middle, above its shots and its charge; it ends its
    # charge dizzy against a wall, its head to the middle.
    boss_arena(L, "turtle", 68, 0.95, 60, 3.0)


# ---------------------------------------------------------------- Iron Works: the machine halls
# Belts, gears, plates, lifts, key bridges, saws, fire bars and cannons, laid out from the pieces
# above; Level9 is the hardest run before the UFO.

THEMES["iron"] = {"sky": "#B9A79A", "hill1": "#6F7C86", "hill2": "#5C6770", "body": "#4B4541", "grass": "#B5703A",
                  "grass2": "#CB8A4E", "plank": "#6E6A66", "block": "#8C8782", "bush": "#5E6B5A", "cloud": "#8E8A88AA",
                  "far": "works"}


def belt(L, x0, y=0.0, n=1, coins=True):
    """n belts end to end over a spiked pit from x0 at ground height y: they carry the ball across."""
    L.ditch(x0, x0 + 8 * n, depth=3, y=y)
    for i in range(n):
        place(L, "force/conveyor", "Belt", x0 + 8 * i, y - 0.3)
    if coins:
        L.coins(x0 + 1, y + 0.8, x0 + 8 * n - 1, y + 0.8, 4 * n + 1)


def gear_gap(L, x0, y=0.0):
    """A shallow slot in the ground with a gear turning in it: the ball rolls over its teeth."""
    place(L, "force/gear", "Gear", x0 + 1.2, y - 1.2)
    L.ground((x0, y - 3), (x0 + 2.4, y - 3), corner=0)


def plate_door(L, x0, key, y=0.0):
    """Three plates under a low roof, pressed in turn as the ball rolls over them; the last opens
    the door at their end."""
    for i in range(3):
        place(L, "level/press-group", "Plates", x0 + 2 + 4 * i, y,
              ObjectPressGroup={"m_priority": i, "m_key": key if i == 2 else f"{key}-{i}"})
    place(L, "level/door", "Door", x0 + 14, y, ObjectDoor={"m_key": key})
    roof(L, x0, x0 + 13, y=y)


def key_bridge(L, x0, key, y=0.0):
    """A bridge that rises out of a six-wide pit when the ball rolls through the zone before it."""
    place(L, "level/trigger", "BridgeZone", x0 - 12, y + 1, ObjectTrigger={"m_key": key})
    L.ditch(x0, x0 + 6, depth=3, y=y)
    place(L, "level/moving-platform-key", "KeyBridge", x0 + 3, y - 7,
          MovingPlatformByKey={"localNodes": [[0, 0, 0], [0, 6.75, 0]], "keys": ["", key], "speed": 60, "platformType": 1})


def shower_cannon(L, x, y=0.0, wait=WAIT_CANNON):
    """A cannon on a high ledge that showers the road ahead of it; the ball waits for a shot to
    burst, then rolls under. Returns where the road under it is safe to collect on."""
    L.platform(x + 1.8, y + 5.2, 4)
    place(L, "monsters/canon", "Cannon", x, y + 5.8, rotation=210, ObjectCanon={"m_attackTime": 2.0, "m_bulletSpeed": 5})
    hold_back(L, x - 19.2, wait)


@layout("World6/Level7", theme="iron")
def w6_level7(L):
    # The belt yard: a belt over the first pit, plates that open a door, a square on guard, a gear
    # in a slot, a cannon on a ledge and a bridge that rises out of the last pit.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (30, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.sign(13, 0, "WORKS")
    L.coins(18, 0.8, 26, 0.8, 5)
    belt(L, 30)
    L.ground((38, 0), (80, 0))
    L.check_point(40, 0)
    plate_door(L, 43, "w6-7-door")
    L.coins(60, 0.8, 63, 0.8, 3)
    L.at(65)
    L.jump(65, 0, 7)
    monster(L, "square", 69.5, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    gear_gap(L, 80)
    L.ground((82.4, 0), (152, 0))
    L.coins(85, 0.8, 89, 0.8, 4)
    # a ledge off the path with the first star
    L.at(92.2)
    L.platform(98, 3.0, 4)
    L.star(98.5, 3.8)
    L.check_point(106, 0)
    shower_cannon(L, 130)
    L.coins(114, 0.8, 124, 0.8, 6)
    L.star(120, 0.9)
    L.coins(134, 0.8, 140, 0.8, 4)
    key_bridge(L, 152, "w6-7-bridge")
    L.ground((158, 0), (176, 0))
    L.star(161, 0.9)
    L.coins(164, 0.8, 168, 0.8, 4)
    L.home(173, 0)


W6_9_CANNON_WAIT = 0.5


@layout("World6/Level9", theme="iron")
def w6_level9(L):
    # The press hall, the last run before the UFO: a jumper on guard, two belts over a long pit,
    # a lift up to the gantry, a saw to wait out, a belt off the gantry's end, a fire bar, plates
    # that open a door, a cannon's shower and a rising bridge, then a last jump for a star.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (26, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.at(12)
    L.jump(12, 0, 6)
    monster(L, "ground-jump", 16.5, 0, "Jumper", overrides={"ObjectMonsterGroundJump": {"m_moveSpeed": 0}})
    belt(L, 26, n=2)
    L.ground((42, 0), (57.5, 0), corner=0)
    # the lift up to the gantry; the check point before it brings the lift back at a revival
    cp = L.unique("CheckPoint")
    L.objects.append({"template": "level/check-point", "name": cp, "transform": {"position": [50, 0, 0]}})
    lift = slot_lift(L, 59, 5, "w6-9-lift")
    L.objects[[o.get("name") for o in L.objects].index(cp)]["overrides"] = {"ObjectSavePoint": {"m_resetObjects": [{"ref": lift}]}}
    L.ground((60.5, 5), (96, 5), corner=0)
    L.coins(62, 5.8, 66, 5.8, 4)
    # the saw rises and falls over the gantry: roll under it while it is up
    trap(L, "hazards/saw", 78, 5.9, "Saw", overrides={"ObjectSaw": {"m_path": [[78, 5.9, 0], [78, 10.5, 0]], "m_moveTime": 1.5}})
    track(L, [(78, 5.9), (78, 10.5)])
    hold_back(L, 70, WAIT_SAW)
    L.coins(74, 5.8, 82, 5.8, 5)
    L.at(83.5)
    L.star(87.2, 9.0)
    L.check_point(92, 5)
    belt(L, 96, y=5)
    L.ground((104, 5), (112, 5), (120, 0), (205, 0))
    # the fire bar: wait for it to swing up, then roll under
    trap(L, "hazards/fire-bar", 138, 3.4, "FireBar", overrides={"ObjectFireStick": {"m_duration": 4, "m_lenght": 3.0}})
    L.objects.append({"name": "FireBarPost", "transform": {"position": [138, 0, 0]},
                      "components": [shape("box", (0.3, 3.4), "#5D4037", 0, offset=[0, 1.7])]})
    hold_back(L, 129, WAIT_FIRE_BAR)
    L.coins(135, 0.8, 141, 0.8, 5)
    plate_door(L, 146, "w6-9-door")
    L.check_point(164, 0)
    shower_cannon(L, 190, wait=W6_9_CANNON_WAIT)
    L.coins(175, 0.8, 185, 0.8, 6)
    L.star(181, 0.9)
    L.coins(194, 0.8, 198, 0.8, 3)
    key_bridge(L, 205, "w6-9-bridge")
    L.ground((211, 0), (219, 0))
    L.at(217)
    L.jump(217, 0, 5)
    L.star(220.7, 4.0)
    L.ditch(219, 224)
    L.ground((224, 0), (242, 0))
    L.coins(228, 0.8, 233, 0.8, 5)
    L.home(240, 0)


# ---------------------------------------------------------------- the last free slots: Misty Woods 9, Haunted Marsh 4, 6, 8
# Levels laid out from the pieces above: a forest of mechanisms and hazards, then three marsh
# levels that mix monsters, hazards and mechanisms, each harder than the one before.


def entry(L, x1):
    """Entered from the left: the ball starts by the cliff, on ground up to x1, with a row of coins ahead."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (x1, 0))
    L.coins(3, 0.8, 9, 0.8, 7)


def last_hop(L, x, star=True):
    """A short spiked gap from x, jumped from ground at rest height (a star at the jump's top),
    then a last row of coins and the home."""
    L.gap(x, x + 4, coins=3)
    if star:
        L.star(x + 2.2, 4.0)
    L.ground((x + 4, 0), (x + 30, 0))
    L.coins(x + 11, 0.8, x + 15, 0.8, 5)
    L.home(x + 22, 0)


def trees(L, *xs, h=3.4):
    for x in xs:
        L.tree(x, 0, h)


def spike_hop(L, x):
    """A spike strip three wide centred on x, jumped at full speed; the star sits at the jump's top."""
    trap(L, "hazards/spike-strip", x, 0, "SpikeStrip", overrides={"ObjectFlax": {"m_width": 3}})
    L.at(x - 3.5)
    L.jump(x - 3.5, 0, 5)


def falling_spikes(L, *xs):
    for x in xs:
        trap(L, "hazards/falling-spike", x, 7.5, "FallingSpike")


@layout("World4/Level9", theme="dusk")
def w4_level9(L):
    # Deep in the woods: a key under a low roof for the gate, a spike strip to hop, a lever that
    # lowers a bridge, a fire bar to wait for, spikes that drop from the branches, a mace over the
    # road and a last gap before the home.
    entry(L, 80)
    trees(L, -6, 25, 43, 57)
    key_and_gate(L, 14, 28, "woods-gate")
    roof(L, 11, 17)
    L.coins(17, 0.8, 23, 0.8, 5)
    L.star(33, 0.9)
    L.check_point(36, 0)
    spike_hop(L, 50)
    L.star(50.2, 4.4)
    lever_bridge(L, 64, 80, 86, "woods-bridge")
    roof(L, 61, 67)
    L.coins(67, 0.8, 75, 0.8, 6)
    L.coins(81, 0.8, 85, 0.8, 4)
    L.ground((86, 0), (150, 0))
    trees(L, 96, 113, 133, 146, 168)
    L.check_point(90, 0)
    # the fire bar swings over the road: wait for it to lift, then roll under
    trap(L, "hazards/fire-bar", 103, 3.4, "FireBar", overrides={"ObjectFireStick": {"m_duration": 4, "m_lenght": 3.0}})
    L.objects.append({"name": "FireBarPost", "transform": {"position": [103, 0, 0]},
                      "components": [shape("box", (0.3, 3.4), "#5D4037", 0, offset=[0, 1.7])]})
    hold_back(L, 94, WAIT_FIRE_BAR)
    L.coins(100, 0.8, 106, 0.8, 5)
    falling_spikes(L, 119, 123, 127)
    L.coins(118, 0.8, 128, 0.8, 6)
    trap(L, "hazards/mace", 140, 7.5, "Mace")
    L.coins(138, 0.8, 142, 0.8, 3)
    L.gap(150, 156)
    L.ground((156, 0), (186, 0))
    L.check_point(159, 0)
    L.at(162)
    L.star(165.7, 4.0)
    L.coins(171, 0.8, 174, 0.8, 4)
    L.bush(176, 0.2, 2.0)
    L.home(180, 0)


@layout("World7/Level4", theme="marsh")
def w7_level4(L):
    # The edge of the marsh: a square to land on, a key for the gate under a low roof, a pond with
    # its fish, a spike strip to hop, a vine that wakes as a snake, and a gap before the home.
    entry(L, 76)
    monster(L, "square", 24, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.at(14.4)
    L.star(16.4, 5.3)
    L.coins(28, 0.8, 34, 0.8, 5)
    L.check_point(40, 0)
    key_and_gate(L, 54, 68, "marsh-gate")
    roof(L, 51, 57)
    L.coins(57, 0.8, 63, 0.8, 5)
    pond(L, 76, 84)
    monster(L, "fish", 80, -1.35, "Fish")
    L.at(74.6)
    L.jump(74.6, 0, 5)
    L.ground((84, 0), (136, 0))
    L.at(86)
    L.jump(86, 0, 5)
    L.check_point(97, 0)
    spike_hop(L, 108)
    L.star(108.2, 4.4)
    monster(L, "snake-vines", 126, 0, "VineSnake")
    L.at(118.5)
    L.coins(129, 0.8, 132, 0.8, 4)
    last_hop(L, 136)


@layout("World7/Level6", theme="marsh")
def w7_level6(L):
    # Deeper in: a fire snake with a square where its jump lands, a lever that lowers a bridge, a
    # ghost that drifts after the ball, spikes that drop behind it, a mace, a grumpy cactus to hop
    # and a gap right after it.
    entry(L, 70)
    monster(L, "fire-snake", 24, 0, "FireSnake", overrides={"ObjectMonsterFireSnake": {"m_borderLenght": 4}})
    L.at(21)
    L.jump(21, 0, 5)
    monster(L, "square-top", 30.3, 0, "Square", overrides={"ObjectMonsterSquare": {"m_moveSpeed": 0}})
    L.coins(31, 0.8, 34, 0.8, 4)
    L.check_point(37, 0)
    lever_bridge(L, 50, 70, 76, "marsh-bridge")
    roof(L, 47, 53)
    L.coins(53, 0.8, 65, 0.8, 6)
    L.coins(71, 0.8, 75, 0.8, 4)
    L.ground((76, 0), (168, 0))
    L.check_point(80, 0)
    monster(L, "ghost", 92, 3.6, "Ghost")
    L.coins(88, 0.8, 96, 0.8, 5)
    falling_spikes(L, 104, 108, 112)
    L.coins(103, 0.8, 113, 0.8, 6)
    L.at(116)
    L.star(119.7, 4.0)
    L.check_point(124, 0)
    trap(L, "hazards/mace", 134, 7.5, "Mace")
    L.coins(132, 0.8, 136, 0.8, 3)
    monster(L, "cactus", 152, 0, "Cactus")
    L.at(147.5)
    L.star(151.2, 4.0)
    last_hop(L, 168)


@layout("World7/Level8", theme="marsh")
def w7_level8(L):
    # The heart of the marsh: a mushroom that bursts once stomped, a pond with its fish, a
    # spider on its thread, a box to push onto the plate that opens a door, a saw to wait for, a
    # ghost crying in a lantern's glow and the roller waiting at a low wall before the home.
    entry(L, 36)
    # a mushroom that bursts a moment after the stomp: the stomp throws the ball clear
    monster(L, "mushroom", 24, 0, "Mushroom")
    L.at(14.4)
    L.star(16.4, 5.3)
    L.coins(28, 0.8, 32, 0.8, 4)
    L.check_point(33, 0)
    pond(L, 36, 44)
    monster(L, "fish", 40, -1.35, "Fish")
    L.at(34.6)
    L.jump(34.6, 0, 5)
    L.ground((44, 0), (94, 0))
    L.at(46)
    L.jump(46, 0, 5)
    monster(L, "move-up-down", 60, 7.0, "Spider", overrides={"ObjectMonsterMoveUpDown": {"m_range": 4.9}})
    L.coins(57, 0.8, 63, 0.8, 7)
    L.check_point(70, 0)
    # push the box into the pit: it holds the plate down and the door opens
    box_plate_door(L, 91, 94, 106, "marsh-door")
    roof(L, 88, 94, clearance=1.7)
    L.ground((94, -1.45), (95.6, -1.45), corner=0)
    L.ground((95.6, 0), (164, 0))
    L.coins(108, 0.8, 112, 0.8, 4)
    L.check_point(116, 0)
    trap(L, "hazards/saw", 130, 0.9, "Saw", overrides={"ObjectSaw": {"m_path": [[130, 0.9, 0], [130, 5.5, 0]], "m_moveTime": 1.5}})
    track(L, [(130, 0.9), (130, 5.5)])
    hold_back(L, 122, WAIT_SAW)
    L.coins(126, 0.8, 134, 0.8, 5)
    glow(L, 150, 1.0)
    monster(L, "ghost", 150, 0.1, "Ghost")
    L.coins(146, 0.8, 154, 0.8, 5)
    L.at(158)
    L.star(161.7, 4.0)
    L.check_point(167, 0)
    L.ground((164, 0), (196, 0))
    L.block(176, 1.2, 1, 1.2)
    monster(L, "follow", 180, 0, "Roller")
    L.at(171.5)
    L.star(175.2, 4.0)
    L.coins(188, 0.8, 192, 0.8, 5)
    last_hop(L, 196, star=False)

# ---------------------------------------------------------------- the marsh bosses: wizard, cotton candy, ghost
# Each arena is entered from the left; the beaten boss's execute key opens the door to the home.


def marsh_boss(L, template, x, y, name, **overrides):
    return trap(L, "bosses/" + template, x, y, name, overrides=overrides or None)


def marsh_door(L, x, key):
    """The arena's way out: a door the boss's key opens, under a roof too high to jump over."""
    place(L, "level/door", "ArenaDoor", x, 0, ObjectDoor={"m_key": key})
    roof(L, x - 0.6, x + 0.6, clearance=4.0)


def marsh_boss_road(L, end, coins_x, check_x):
    """The road to a marsh boss's arena: coins, a hop, more coins and a check point."""
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (end, 0))
    L.coins(3, 0.8, 9, 0.8, 7)
    L.at(14)
    L.coins(coins_x, 0.8, coins_x + 4, 0.8, 5)
    L.check_point(check_x, 0)


def sway(L, left, right, swings):
    """The ball rolls back and forth across an arena between x = left and x = right, `swings`
    times each way, and then holds right."""
    for _ in range(swings):
        L.at(right, "up RightArrow")
        after(L, 0.0, "down LeftArrow")
        L.at(left, "up LeftArrow")
        after(L, 0.0, "down RightArrow")


@layout("World7/Level5_BossWizard", theme="marsh")
def w7_level5_boss_wizard(L):
    # The wizard teleports about the floor of its hall and fires fans of three at the ball; roll
    # into it while it stands (not while it fades in or out) to knock a point off it. Beaten, it
    # opens the door to the home.
    marsh_boss_road(L, 62, 22, 28)
    # no coins in the hall: the wizard's bullets would burst on them
    L.coins(30, 0.8, 34, 0.8, 5)
    # two of its points stand on the floor, the others over it: jump into it there
    marsh_boss(L, "boss-wizard", 47, 0, "BossWizard",
               ObjectBossWizard={"teleportPositions": [[37, 0], [42, 2.6], [47, 0], [52, 2.6], [55, 0]]})
    marsh_door(L, 58, "wizard-beaten")
    sway(L, 37, 55, WIZARD_SWINGS)
    L.coins(63, 0.8, 67, 0.8, 5)
    L.ground((62, 0), (80, 0))
    L.home(74, 0)


WIZARD_SWINGS = 6


def candy_wave(L, key, x0, x1, y, name):
    """A wave of one flier the cotton-candy boss calls in: it crosses the pit above a rolling ball."""
    fly = trap(L, "monsters/fly2", x0, y, name,
               overrides={"ObjectMonsterFly2": {"m_path": [[r(x0), r(y), 0], [r(x1), r(y), 0]], "m_moveTime": 3}})
    L.objects.append({"name": L.unique("CandyWave"), "components": [
        {"type": "ObjectTriggerMonster", "m_key": key, "m_monsters": [{"ref": fly["name"]}]}]})


@layout("World7/Level7_BossCottonCandy", theme="marsh")
def w7_level7_boss_cotton_candy(L):
    # The ball drops into the cotton-candy boss's pit and wakes it. Its left hand comes down far
    # from it, its right hand near it (the wind-up shows which): be under the other one. It tires
    # with every strike; fliers it calls in cross the pit over the ball. Beaten, it opens the door.
    marsh_boss_road(L, 44, 24, 34)
    floor = -4.5
    L.ground((44, floor), (80, floor), corner=0)
    place(L, "level/trigger", "WakeCandy", 49, floor + 1, ObjectTrigger={"m_key": "candy-wake"}, BoxCollider2D={"size": [9, 2]})
    L.coins(45.5, floor + 0.8, 53, floor + 0.8, 7)
    marsh_boss(L, "boss-cotton-candy", 55.5, floor, "BossCottonCandy",
               ObjectBossCottonCandy={"m_bossWaves": [{"keySpawn": "candy-wave-1", "durationSpawn": 0.5},
                                                      {"keySpawn": "candy-wave-2", "durationSpawn": 0.5}]})
    candy_wave(L, "candy-wave-1", 46, 53, floor + 2.6, "CandyFly")
    candy_wave(L, "candy-wave-2", 53, 47, floor + 1.2, "CandyFly")
    marsh_door(L, 60, "candy-beaten")
    L.coins(63, floor + 0.8, 67, floor + 0.8, 5)
    L.home(73, floor)
    # in the pit: the corner by the pit's wall is out of both hands' reach; once the boss is
    # beaten the door opens and the ball rolls home
    L.at(44.5, "up RightArrow")
    after(L, 0.0, "down LeftArrow")
    after(L, CANDY_FIGHT, "up LeftArrow")
    after(L, 0.0, "down RightArrow")


CANDY_FIGHT = 42.0  # seconds from the landing in the pit to the boss's fall and the open door


@layout("World7/Level9_BossGhost", theme="marsh")
def w7_level9_boss_ghost(L):
    # The ghost boss drifts low over its hall between two low walls, two little monsters about it:
    # its touch hurts, so jump over it or light its lamp; stomp the monsters, each costs it a
    # point and shrinks it, and two more come. The walls keep a hurt ball in the hall. Its lamp
    # hangs high on a post: jump into it and the light makes the ghost hide its face; out, the
    # ghost hangs it at the other post. Beaten, it opens the door.
    marsh_boss_road(L, 80, 22, 26)
    L.block(34, GHOST_WALL, 2, GHOST_WALL)
    L.block(62, GHOST_WALL, 2, GHOST_WALL)
    holders = []
    for i, hx in enumerate((40, 56)):
        L.objects.append({"name": f"LampPost{i}", "transform": {"position": [hx, 0, 0]},
                          "components": [shape("box", (0.16, GHOST_LAMP_Y - 0.3), "#455A64", 2,
                                               offset=[0, (GHOST_LAMP_Y - 0.3) / 2])]})
        L.objects.append({"name": f"LampHolder{i}", "transform": {"position": [hx, GHOST_LAMP_Y, 0]}})
        holders.append({"ref": f"LampHolder{i}"})
    lamp = place(L, "bosses/ghost-lamp", "GhostLamp", 40, GHOST_LAMP_Y)
    # low enough that its body sweeps a ball on the floor, high enough to be jumped over
    marsh_boss(L, "boss-ghost", 48, GHOST_FLOAT_Y, "BossGhost",
               ObjectBossGhost={"m_lamp": {"ref": lamp}, "m_lampHolder": holders})
    L.coins(43, 0.8, 46, 0.8, 3)
    L.coins(50, 0.8, 53, 0.8, 3)
    marsh_door(L, 68, "ghost-beaten")
    # hop the wall into the hall and bounce about it until the ghost is beaten
    L.at(31, "tap Space")
    L.at(41, "up RightArrow")
    after(L, 6.0, "down RightArrow")
    after(L, 0.0, "down Space")
    sway(L, 36, 60, GHOST_SWINGS)
    L.at(64, "up Space")
    L.coins(71, 0.8, 75, 0.8, 5)
    L.home(80, 0)


GHOST_SWINGS = 6
GHOST_FLOAT_Y = 1.9
GHOST_WALL = 2.4  # over the ghost's middle, under a jump
GHOST_LAMP_Y = 4.2  # the resting light stays clear of the body drifting under it

# ---------------------------------------------------------------- The bosses' companions: the BFF's clone, the mushroom baby
# Each fights from the moment its pair first sees the ball, shut in a room of its own behind the
# arena's door; the room's own door opens when it is beaten, and the home is past it.


def companion_room(L, template, key, boss_y, overrides):
    """The second room of a boss arena, from the arena's door to a door of its own: a low tunnel
    in its left wall that lets the ball in but keeps the companion (and its shots) in, coins on
    the floor, the companion, its door and the home."""
    L.block(78.3, 14.0, 0.6, 14.0 - COMPANION_TUNNEL)
    L.coins(81, 0.8, 91, 0.8, 6)
    boss(L, template, 90, boss_y, name="Companion", overrides=overrides)
    arena_door(L, 100, key, lintel=True)
    L.coins(102, 0.8, 104, 0.8, 3)
    L.home(107, 0)


COMPANION_TUNNEL = 1.1  # the ball (1 across) rolls under, a companion does not
# The BFF arena's second room: the clone with its own two hit points, so that its shout after a
# bump that leaves it standing is met.
BFF_CLONE_ROOM = {"template": "bff-clone", "key": "bff-clone-beaten", "boss_y": 1.3, "overrides": None}
# The mushroom arena's second room: the baby with its own two hit points, so that its run on
# after a bump that leaves it standing is met.
MUSHROOM_BABY_ROOM = {"template": "mushroom-baby", "key": "mushroom-baby-beaten", "boss_y": 1.15, "overrides": None}

# The side modes' layouts (Run and Fly, two-ball, Ramadan, ...) live in files of their own under
# scripts/layouts/, one a mode, and use the helpers of this file as if written here.
_LAYOUT_DIR = os.path.join(HERE, "layouts")
if os.path.isdir(_LAYOUT_DIR):
    for _name in sorted(os.listdir(_LAYOUT_DIR)):
        if _name.endswith(".py"):
            _path = os.path.join(_LAYOUT_DIR, _name)
            with open(_path, encoding="utf-8") as _fh:
                exec(compile(_fh.read(), _path, "exec"), globals())

if __name__ == "__main__":
    sys.exit(main())
