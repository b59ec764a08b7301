# The two-ball levels: a red and a blue ball, one steered at a time (Tab hands control over);
# each must end in the home of its colour. Written with the helpers of scripts/make_levels.py.
# Their scripts are timed by hand from the playthrough test's trace (LEVEL_TRACE=1 prints both
# balls), not by --tune, which follows one ball.

RED, BLUE = 0, 1


def two_balls(L, red, blue):
    """The two balls, the red one at `red`, the blue one at `blue`, and the two-ball camera."""
    L.start = red
    L.camera = "CameraMovementRedBlue"
    L.balls = [
        {"name": "Start", "tag": "Respawn", "transform": {"position": [r(red[0]), r(red[1]), 0]}},
        {"template": "twoball/ball-red", "name": "PlayerRed", "transform": {"position": [r(red[0]), r(red[1]), 0]}},
        {"template": "twoball/ball-blue", "name": "PlayerBlue", "transform": {"position": [r(blue[0]), r(blue[1]), 0]}},
    ]


def save_point(L, x, y, colours=(RED, BLUE)):
    """A two-ball check point that takes the given colours."""
    place(L, "twoball/save-point", "SavePoint", x, y, ObjectSavePointRedBlue={"m_acceptablePlayers": list(colours)})


def colour_home(L, colour, x, y, wall=False):
    """The home of one colour on the ground at (x, y); with `wall`, the cliff that ends the level
    right behind it."""
    name = "HomeRed" if colour == RED else "HomeBlue"
    L.objects.append({"template": "twoball/home-red" if colour == RED else "twoball/home-blue", "name": name,
                      "transform": {"position": [r(x), r(y), 0]}})
    if wall:
        L.wall(x + HOME_BACK, top=y + 9.0)


def rb_star(L, x, y):
    """A star either ball takes."""
    L.n_stars += 1
    place(L, "twoball/star", "Star", x, y)


@layout("RedBlue/Level1")
def rb_level1(L):
    # The first two-ball level: the red ball rolls over the hill to its home at the end; Tab, and
    # the blue ball follows to its own home, in front of the red one. Both save at the same post.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    L.ground((-10, 0), (16, 0), (22, 1.5), (28, 1.5), (34, 0), (60, 0))
    save_point(L, 8, 0)
    L.coins(1, 0.8, 6, 0.8, 5)
    rb_star(L, 12, 1.0)
    L.coins(17, 1.4, 21, 2.4, 4)
    rb_star(L, 25, 2.4)
    L.coins(29, 2.4, 33, 1.0, 4)
    L.coins(35, 0.8, 38, 0.8, 3)
    rb_star(L, 46, 1.0)
    L.coins(43, 0.8, 49, 0.8, 6)
    # The hill shows more of itself to whichever ball is under control on it.
    place(L, "twoball/zoom-zone", "HillZoom", 25, 0)
    colour_home(L, BLUE, 40, 0)
    colour_home(L, RED, 53, 0, wall=True)


@layout("RedBlue/Level2")
def rb_level2(L):
    # Each ball has its own post; the red one carries the key that opens the gate. The blue ball
    # that misses the jump takes both balls down with it: they come back at their own posts.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    save_point(L, 10, 0, (RED,))
    save_point(L, 14, 0, (BLUE,))
    L.coins(2, 0.8, 8, 0.8, 6)
    rb_star(L, 16.5, 1.0)
    L.gap(20, 26)
    L.ground((26, 0), (50, 0), (52, -1.5), (58, -1.5), (60, 0), (76, 0))
    place(L, "twoball/key", "Key", 30, 0.8, ObjectKeyRedBlue={"m_key": "gate"})
    L.coins(32, 0.8, 40, 0.8, 7)
    rb_star(L, 36, 1.0)
    place(L, "level/door-key", "Gate", 44, 0, ObjectDoorKey={"m_key": "gate"})
    L.coins(46, 0.8, 49, 0.8, 3)
    # The dip with the blue home holds its own camera while the ball under control is in it.
    place(L, "twoball/camera-path", "DipCamera", 55, -1.5)
    colour_home(L, BLUE, 55, -1.5)
    L.coins(61, 0.8, 67, 0.8, 6)
    rb_star(L, 64, 1.0)
    colour_home(L, RED, 71, 0, wall=True)


# ---- colour puzzles: platforms that turn solid for their colour's ball, laser doors that hold
# the other colour, switches, zones that wait for both balls and water of one colour.


def colour_platform(L, colour, x, top, w=2.0, key=None):
    """A platform of one colour, its top at `top`, `w` wide: passable until its colour's ball
    settles on one of its colour, then solid for both balls."""
    tpl = "twoball/platform-red" if colour == RED else "twoball/platform-blue"
    name = place(L, tpl, "PlatformRed" if colour == RED else "PlatformBlue", x, top - 0.25,
                 **({"ObjectPlatformRedBlue": {"m_key": key}} if key else {}))
    if w != 2.0:
        L.objects[-1]["transform"]["scale"] = [r(w / 2.0), 1, 1]
    return name


def laser_door(L, colour, x, key, y=0.0):
    """A laser door standing on the ground at (x, y): its colour always passes; `key` opens it."""
    tpl = "twoball/laser-door-red" if colour == RED else "twoball/laser-door-blue"
    place(L, tpl, "LaserDoor", x, y + 3.0, ObjectLaserDoor={"m_key": key})


def colour_switch(L, colour, x, keys, y=0.0):
    tpl = "twoball/switch-red" if colour == RED else "twoball/switch-blue"
    place(L, tpl, "Switch", x, y, ObjectSwitchRedBlue={"m_keys": list(keys)})


def colour_pool(L, colour, x0, x1, depth=1.8, surface=-0.6):
    """Water of one colour filling a pit of the ground from x0 to x1 (the pit is part of the
    ground's profile) up to `surface`, below a bridge laid over the pit: its colour rolls through
    it, the other colour drowns in it."""
    w, h = x1 - x0, surface + depth + 0.1
    tpl = "twoball/water-red" if colour == RED else "twoball/water-blue"
    place(L, tpl, "Water", (x0 + x1) / 2, surface - h / 2)
    L.objects[-1]["transform"]["scale"] = [r(w / 6.0), r(h / 2.0), 1]


@layout("RedBlue/Level3")
def rb_level3(L):
    # The red pool: the red ball climbs onto the red ledge over the path, which makes every red
    # platform solid, so the blue ball rolls under it and over the red bridge on the water. The
    # blue door holds the red ball until the blue ball presses the blue switch behind it; under the
    # rock face a star waits; both balls together in the marked zone open the red door for the
    # blue ball, which rolls on to its home at the end; the red ball's home is on the way.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    L.ground((-10, 0), (10.4, 0), (10.6, -1.8), (17.4, -1.8), (17.6, 0), (74, 0), corner=0.3)
    colour_platform(L, RED, 6, 1.9, w=4.0)
    rb_star(L, 6, 3.2)
    colour_pool(L, RED, 10.6, 17.4)
    colour_platform(L, RED, 14, 0, w=7.0)
    L.coins(11.5, 0.9, 16.5, 0.9, 5)
    save_point(L, 22, 0)
    L.coins(24, 0.8, 28, 0.8, 4)
    laser_door(L, BLUE, 31, "blue-door")
    colour_switch(L, BLUE, 35, ["blue-door"])
    L.coins(37, 0.8, 40, 0.8, 3)
    # A rock face over the road hides a star until a ball is under it.
    place(L, "twoball/hidden-tile", "RockFace", 45, 0)
    rb_star(L, 45, 1.0)
    L.coins(43, 0.8, 47, 0.8, 3)
    place(L, "twoball/trigger-both", "BothZone", 52, 0, ObjectTriggerRedBlue={"m_key": "red-door"})
    L.objects[-1]["transform"]["scale"] = [1.5, 1, 1]
    laser_door(L, RED, 57, "red-door")
    L.coins(58, 0.8, 62, 0.8, 4)
    rb_star(L, 60, 1.0)
    colour_home(L, RED, 64, 0)
    colour_home(L, BLUE, 71, 0, wall=True)


def monster_pit(L, x0, x1, template, name, depth=2.0, overrides=None):
    """A pit in the road with a monster of the mode walking its floor: the balls jump it; a ball
    that drops in lands on the monster or must fight its way out."""
    place(L, "twoball/" + template, name, (x0 + x1) / 2, -depth + 0.05, **(overrides or {}))


@layout("RedBlue/Level4")
def rb_level4(L):
    # The mode's monsters and springs: a Big pickup lands by the blue ball and makes it huge for a
    # while; coins that gather themselves fly to the red ball. The balls jump the jumper's pit, roll
    # under the flier, cross the blue pool (the red ball quickly, over a cloud that gives way), the
    # red switch scatters coins, the walking bomb wakes in its pit and blows up there, a spring
    # lifts each ball onto the cliff and the square walks its own pit before the homes.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    L.ground((-10, 0), (12, 0), (12.2, -2), (17.8, -2), (18, 0), (34, 0), (34.4, -1.8), (40.6, -1.8), (41, 0),
             (50, 0), (50.2, -2.5), (55.8, -2.5), (56, 0), (62, 0), (62, 4), (68, 4), (68, 0), (70, 0),
             (70.2, -2), (75.8, -2), (76, 0), (92, 0), corner=0.3)
    place(L, "twoball/big-mike", "BigMike", -6, 3)
    place(L, "twoball/coin-rain", "CoinRain", 4, 1)
    L.coins(5, 0.8, 9, 0.8, 4)
    monster_pit(L, 12.2, 17.8, "monster-jumper", "Jumper",
                overrides={"ObjectMonsterGroundJumpRedBlue": {"m_borderLenght": 3}})
    rb_star(L, 15, 2.6)
    place(L, "twoball/monster-fly2", "Flier", 26, 3.4,
          ObjectMonsterFly2RedBlue={"m_path": path((22, 3.4), (30, 3.4)), "m_moveTime": 3})
    L.coins(21, 0.8, 31, 0.8, 6)
    place(L, "twoball/water-blue", "Water", 37.5, -1.05)
    L.objects[-1]["transform"]["scale"] = [1.1, 0.95, 1]
    place(L, "twoball/cloud", "Cloud", 37.5, -0.25)
    L.objects[-1]["transform"]["scale"] = [3.0, 1, 1]
    colour_switch(L, RED, 44, ["coin-rain"])
    place(L, "twoball/coin-burst", "CoinBurst", 47, 3, ObjectCoinPhysicsSpawnerRedBlue={"m_key": "coin-rain"})
    save_point(L, 46, 0)
    monster_pit(L, 50.2, 55.8, "monster-boom", "Bomb", depth=2.5)
    L.coins(57, 0.8, 59, 0.8, 3)
    place(L, "twoball/spring", "Spring", 60.5, 0)
    rb_star(L, 62.6, 6.0)
    L.coins(63, 4.8, 67, 4.8, 4)
    monster_pit(L, 70.2, 75.8, "monster-square", "Square")
    L.coins(77, 0.8, 81, 0.8, 4)
    rb_star(L, 79.2, 3.3)
    colour_home(L, BLUE, 83, 0)
    colour_home(L, RED, 89, 0, wall=True)
