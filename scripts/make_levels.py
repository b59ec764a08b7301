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
BOTTOM = -14.0  # the ground's body reaches below what the camera shows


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
        self.n_stars = 0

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
        """The floor of a gap: a ball that misses the jump lands in it and can jump out again."""
        self.ground((x0 - 0.5, y - depth), (x1 + 0.5, y - depth), corner=0)

    def wall(self, x, top=9.0):
        """A cliff that closes the level on one side, x its inner face."""
        left = x < 0
        a, b = (x - 6, x) if left else (x, x + 6)
        self.ground((a, top), (b, top), corner=0)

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
            dx, dy = jump_path(u * JUMP_PATH[-1][0])
            self.coin(x0 + dx, y0 + 0.5 + dy)

    def star(self, x, y):
        self.n_stars += 1
        self.objects.append({"template": "collect/star", "name": self.unique("Star"),
                             "transform": {"position": [r(x), r(y), 0]}})

    def check_point(self, x, y):
        self.objects.append({"template": "level/check-point", "name": self.unique("CheckPoint"),
                             "transform": {"position": [r(x), r(y), 0]}})

    def home(self, x, y):
        self.objects.append({"template": "level/home", "name": "Home", "transform": {"position": [r(x), r(y), 0]}})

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

    # ---- the whole template
    def build(self):
        t = self.theme
        rig = camera_rig(t)
        player = [
            {"name": "Start", "tag": "Respawn", "transform": {"position": [r(self.start[0]), r(self.start[1]), 0]}},
            {"template": "player/ball", "name": "Player",
             "transform": {"position": [r(self.start[0]), r(self.start[1]), 0]}},
        ]
        return {"name": f"{self.world}-{self.level}", "children": rig + self.objects + player}


# The ball's centre on a jump taken rolling right at full speed, from the trace of a played run:
# (distance ahead, height above the take-off).
JUMP_PATH = [(0, 0), (0.34, 1.05), (1.11, 2.33), (1.94, 3.11), (2.81, 3.5), (3.72, 3.55), (4.65, 3.33),
             (5.61, 2.89), (6.6, 2.27), (7.59, 1.49), (8.6, 0.59), (9.1, 0)]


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


def camera_rig(t):
    hills = []
    for i in range(6):
        hills.append({"name": f"hill{i}", "transform": {"position": [-20 + 8 * i, 3.5 if i % 2 == 0 else 4.1, 0]},
                      "components": [shape("circle", (8, 6), t["hill1"] if i % 2 == 0 else t["hill2"], -8)]})
    clouds = []
    for i in range(5):
        clouds.append({"name": f"cloud{i}", "transform": {"position": [-9 + 4.5 * i, -1.6 if i % 2 == 0 else -2.5, 0]},
                       "components": [shape("roundedBox", (3, 0.9), t["cloud"], -9, cornerRadius=0.45)]})
    return [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [
             {"type": "Camera", "m_OrthographicSize": 6, "m_BackgroundColor": t["sky"]},
             {"type": "CameraBrain"},
             {"type": "ImpulseSource", "m_DefaultVelocity": [0, -0.3, 0]},
             {"type": "CameraMovement", "m_scale": 1, "m_smoothTime": 0.2,
              "m_cameraFollowTarget": {"ref": "FollowTarget"}, "m_camera": {"ref": "PlayerCamera"},
              "m_background": {"ref": "Background"}, "m_shaker": {"ref": "Camera"}},
         ]},
        {"name": "PlayerCamera",
         "components": [
             {"type": "VirtualCamera", "m_Follow": {"ref": "FollowTarget"}, "m_Lens": {"OrthographicSize": 6},
              "m_Body": {"m_FollowOffset": [0, 1.5, -10], "m_XDamping": 0.3, "m_YDamping": 0.6}},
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
        {"name": "Input", "components": [{"type": "InputController"}]},
    ]


LAYOUTS = {}


def layout(path, bundle=False, theme="hills"):
    def wrap(fn):
        LAYOUTS[path] = (fn, bundle, theme)
        return fn
    return wrap


def build_layout(rel):
    fn, bundle, theme = LAYOUTS[rel]
    world, level = rel.split("/")
    lv = Level(world, level, rel)
    lv.theme = THEMES[theme]
    fn(lv)
    if lv.n_stars != 3:
        raise SystemExit(f"{rel}: {lv.n_stars} stars, a level has three")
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
# LAYOUT_NOTES below. Ground tops sit near y = 0; the camera shows 12 units of height.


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
    L.ground((42, 0), (88, 0))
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
    L.wall(88)


def main():
    wanted = set(sys.argv[1:])
    for rel in LAYOUTS:
        if wanted and rel not in wanted:
            continue
        build_layout(rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
