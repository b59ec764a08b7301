# The two-ball levels: a red and a blue ball, one steered at a time (Tab hands control over);
# each must end in the home of its colour. Written with the helpers of scripts/make_levels.py.
# The first five's scripts are timed by hand from the playthrough test's trace (LEVEL_TRACE=1
# prints both balls); the later ones place their script's actions as the one-ball layouts do, and
# --tune times them on the ball under control.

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


# ---- the second five: each colour's platforms, pools and doors worked by both balls in turn, the
# key handed over with Tab, and the monsters on the way; the script of each is tuned from its
# layout (scripts/make_levels.py --tune), x being the ball under control's.


def hand_over(L, settle=0.3):
    """Tab, a moment after the previous action, and the newly steered ball rolls right."""
    after(L, settle, "tap Tab")
    after(L, 0.2, "down RightArrow")


def ledge_stop(L, x):
    """The ball under control jumps at x onto a ledge ahead and lets go of Right there."""
    L.at(x)
    after(L, 0.15, "up RightArrow")


def ledge_hop(L, x):
    """The ball under control, rolling fast, jumps at x onto a ledge ahead and brakes there."""
    L.at(x)
    after(L, 0.15, "up RightArrow")
    after(L, 0.6, "down LeftArrow")
    after(L, 0.3, "up LeftArrow")


def brake_at(L, x):
    """The ball under control lets go of Right at x and brakes with a short press back."""
    L.at(x, "up RightArrow")
    after(L, 0.0, "down LeftArrow")
    after(L, 0.35, "up LeftArrow")


def pool_pit(x0, x1, depth=1.8, slope=1.5):
    """The ground profile of a pool's pit from x0 to x1, with sloped sides `slope` wide."""
    return [(x0, 0), (x0 + slope, -depth), (x1 - slope, -depth), (x1, 0)]


def blue_ledge_opening(L, *road):
    """The start of a level on the blue platforms: the blue ball, ahead, hops onto the blue ledge
    over the road, so the blue bridge over the blue pool (x 10 to 18) holds the red ball; Tab, and
    the red ball rolls. `road`: the ground's profile on from the pool."""
    two_balls(L, (-4, 0.6), (0, 0.6))  # the blue ball starts ahead: it moves first
    L.opening = ["tap Tab", "down RightArrow"]
    L.wall(-10)
    L.ground((-10, 0), *pool_pit(10, 18), *road, corner=0.3)
    colour_platform(L, BLUE, 6, 1.9, w=4.0)
    rb_star(L, 2.6, 3.9)
    ledge_stop(L, 0.5)
    colour_pool(L, BLUE, 10, 18)
    colour_platform(L, BLUE, 14, 0, w=8.0)
    hand_over(L, 2.0)
    L.coins(11.5, 0.9, 16.5, 0.9, 5)


def pool_and_ledge(L, colour, x0, star=True):
    """A pool of one colour from x0 (8 wide) under a bridge of its colour, and a ledge of its
    colour beyond: that colour's ball rolls through its water and hops onto the ledge, so the
    bridge holds the other ball; Tab, and the other ball rolls."""
    colour_pool(L, colour, x0, x0 + 8)
    colour_platform(L, colour, x0 + 4, 0, w=8.0)
    L.coins(x0 + 1.5, 0.9, x0 + 6.5, 0.9, 4)
    colour_platform(L, colour, x0 + 14.5, 1.9, w=6.0)
    if star:
        rb_star(L, x0 + 12.3, 4.0)
    ledge_hop(L, x0 + 9.2)
    hand_over(L, 1.5)


@layout("RedBlue/Level6")
def rb_level6(L):
    # The blue platforms: the blue ball hops onto the blue ledge, so the blue bridge over the blue
    # pool holds the red ball, which takes the key to the gate and rolls to its home beyond it.
    # Tab: the blue ball rolls off its ledge, through its own pool and home.
    blue_ledge_opening(L, (76, 0))
    save_point(L, 22, 0)
    L.coins(24, 0.8, 28, 0.8, 4)
    place(L, "twoball/key", "Key", 31, 0.8, ObjectKeyRedBlue={"m_key": "gate"})
    L.coins(33, 0.8, 39, 0.8, 5)
    rb_star(L, 36, 1.0)
    place(L, "level/door-key", "Gate", 44, 0, ObjectDoorKey={"m_key": "gate"})
    L.coins(47, 0.8, 53, 0.8, 5)
    rb_star(L, 58, 1.0)
    colour_home(L, BLUE, 62, 0)
    L.coins(65, 0.8, 67, 0.8, 3)
    colour_home(L, RED, 71, 0, wall=True)
    L.at(69.5, "up RightArrow")  # the red ball has rolled past the blue home into its own
    hand_over(L, 1.0)


@layout("RedBlue/Level7")
def rb_level7(L):
    # The key under the red water: the red ball rolls through its pool for it, opens the gate and
    # waits in the marked zone. Tab: the blue ball jumps the red pool, rolls through the gate into
    # the zone, which opens the blue door, and on under the flier to its home at the end. Tab: the
    # red ball rolls through the open door to its own.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    # a shallow pit with gentle sides: the red ball rolls down through its water and up again
    L.ground((-10, 0), *pool_pit(12, 19, depth=1.5, slope=2.5), (84, 0), corner=0.3)
    L.coins(2, 0.8, 9, 0.8, 6)
    colour_pool(L, RED, 12, 19)
    place(L, "twoball/key", "Key", 15.5, -0.9, ObjectKeyRedBlue={"m_key": "gate"})
    L.coins(14.5, -0.7, 16.5, -0.7, 3)
    save_point(L, 31, 0, (BLUE,))
    L.coins(33, 0.8, 37, 0.8, 4)
    place(L, "level/door-key", "Gate", 40, 0, ObjectDoorKey={"m_key": "gate"})
    place(L, "twoball/trigger-both", "BothZone", 47, 0, ObjectTriggerRedBlue={"m_key": "blue-door"})
    L.objects[-1]["transform"]["scale"] = [1.5, 1, 1]
    rb_star(L, 47, 1.0)
    brake_at(L, 46.5)
    hand_over(L, 1.5)
    L.at(10.5)
    L.jump(10.5, 0, 5)
    rb_star(L, 14.3, 4.0)
    save_point(L, 34, 0, (RED,))
    laser_door(L, BLUE, 56, "blue-door")
    L.coins(58, 0.8, 64, 0.8, 5)
    place(L, "twoball/monster-fly2", "Flier", 64, 3.6,
          ObjectMonsterFly2RedBlue={"m_path": path((60, 3.6), (68, 3.6)), "m_moveTime": 2.5})
    rb_star(L, 70, 1.0)
    colour_home(L, RED, 72, 0)
    L.coins(75, 0.8, 77, 0.8, 3)
    colour_home(L, BLUE, 79, 0, wall=True)
    L.at(77.5, "up RightArrow")
    hand_over(L, 1.0)


@layout("RedBlue/Level8")
def rb_level8(L):
    # Both pools: the blue ball hops onto the blue ledge, so the red ball rolls over the blue
    # bridge; it rolls through the red pool and hops onto the red ledge beyond, so the blue ball
    # rolls over the red bridge. Both jump the jumper's pit and the walking bomb's; the blue ball's
    # home is at the end, the red ball's on the way.
    blue_ledge_opening(L, *pool_pit(32, 40), (58, 0), (58.2, -2), (63.8, -2), (64, 0),
                       (74, 0), (74.2, -2.5), (79.8, -2.5), (80, 0), (100, 0))
    save_point(L, 23, 0)
    L.coins(25, 0.8, 29, 0.8, 4)
    pool_and_ledge(L, RED, 32)
    L.coins(49, 0.8, 54, 0.8, 4)
    monster_pit(L, 58.2, 63.8, "monster-jumper", "Jumper",
                overrides={"ObjectMonsterGroundJumpRedBlue": {"m_borderLenght": 3}})
    L.at(55.5)
    rb_star(L, 61, 2.6)
    save_point(L, 68, 0)
    monster_pit(L, 74.2, 79.8, "monster-boom", "Bomb", depth=2.5)
    L.at(71.5)
    L.coins(82, 0.8, 86, 0.8, 4)
    colour_home(L, RED, 88, 0)
    colour_home(L, BLUE, 95, 0, wall=True)
    L.at(93.5, "up RightArrow")
    hand_over(L, 1.0)
    L.at(55.5)
    L.at(71.5)


@layout("RedBlue/Level9")
def rb_level9(L):
    # Doors of both colours, each opened by the other ball: the red switch between them opens the
    # red door for the blue ball, whose switch opens the blue door for the red one. The blue ball
    # rolls through its pool onto the blue ledge beyond; the red ball rolls over the blue bridge,
    # under a rock face with a star, springs onto the cliff, jumps the square's pit and rolls home
    # at the end; the blue ball follows to its own on the way.
    two_balls(L, (0, 0.6), (-4, 0.6))
    L.wall(-10)
    L.ground((-10, 0), *pool_pit(30, 38), (58, 0), (58, 4), (64, 4), (64, 0), (66, 0),
             (66.2, -2), (71.8, -2), (72, 0), (92, 0), corner=0.3)
    L.coins(2, 0.8, 8, 0.8, 5)
    laser_door(L, RED, 12, "red-door")
    colour_switch(L, RED, 16, ["red-door"])
    laser_door(L, BLUE, 20, "blue-door")
    brake_at(L, 17.5)
    hand_over(L, 1.5)
    L.at(15)  # over the red ball waiting at the blue door
    colour_switch(L, BLUE, 24, ["blue-door"])
    L.coins(22, 0.8, 28, 0.8, 4)
    save_point(L, 26, 0, (BLUE,))
    pool_and_ledge(L, BLUE, 30)
    save_point(L, 27, 0, (RED,))
    place(L, "twoball/hidden-tile", "RockFace", 51, 0)
    rb_star(L, 51, 1.0)
    L.coins(49, 0.8, 53, 0.8, 3)
    place(L, "twoball/spring", "Spring", 56.5, 0)
    L.coins(59.5, 4.8, 62, 4.8, 3)
    L.at(62.5)
    monster_pit(L, 66.2, 71.8, "monster-square", "Square")
    rb_star(L, 68.5, 6.6)
    L.coins(76, 0.8, 78, 0.8, 3)
    colour_home(L, BLUE, 81, 0)
    colour_home(L, RED, 88, 0, wall=True)
    L.at(86.5, "up RightArrow")
    hand_over(L, 1.0)
    L.at(62.5)
