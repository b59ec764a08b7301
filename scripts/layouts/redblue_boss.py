# The two-ball boss's arena, the mode's last level: a hall shut on every side, its boss a ghost
# that crosses it twice on the red ball's half and then fires an orbiting volley at the red ball
# from by the right wall. The blue ball passes through the ghost and its bullets; both balls die
# in the laser that guards the energy alcove. Light the lamp the ghost hangs during its volley and
# the ghost is stunned and the laser goes out: a ball in the alcove sets off the energy bullet,
# which flies to the ghost and hits it. Beaten, it opens the door at the back of the alcove to the
# homes. Uses the helpers of scripts/make_levels.py and of scripts/layouts/redblue.py.

RB_ARENA_W = 26.0  # the hall's inside, from x 0
RB_CEILING = 12.0
RB_OPENING = 2.0  # the way in under the left wall: the ball rolls through, the volleys do not
RB_SLOT = 3.0  # the lower crossings' line: half way from the floor to the hall's middle
RB_LEDGE_X = 21.5  # the alcove's one-way roof, from here to the right wall
RB_CAMERA_SCALE = 1.9
RB_CAMERA_HEIGHT = 7.5
RB_LEDGE_TOP = 2.9  # under the lower crossings' line (y 3), over a ball in the alcove
RB_CAMERA_SCALE = 1.9
RB_CAMERA_HEIGHT = 7.5


def rb_boss_hall(L):
    """The hall's walls, roof and the alcove's one-way roof. The ghost measures the hall from where
    it floats: the roof over it, the floor, the left wall and the block over the exit door. Over its
    volley the roof and the right wall stand back, so its orbiting bullets meet neither, and the
    ghost's upper crossings start in the open."""
    w = RB_ARENA_W
    # the left wall over the way in, with the ghost's slot along its lower crossings' line (y 3):
    # a look-ahead cast from inside a wall meets that wall at once
    L.block(-0.75, RB_SLOT - 0.2, 1.5, RB_SLOT - 0.2 - RB_OPENING)
    L.block(-0.75, 15.0, 1.5, 15.0 - RB_SLOT - 0.2)
    L.block(9.25, RB_CEILING + 2, 21.5, 2)  # the roof, to x 20
    L.block(25.0, 15.5, 10.0, 2)  # the higher roof over the volley, from x 20
    L.block(w + 2, 5.5, 4.0, 5.5 - 2.6)  # over the exit door, up to the volley's corner
    L.block(w + 3.25, 15.5, 1.5, 10.0)  # the right wall, set back over the volley
    L.platform((RB_LEDGE_X + w) / 2, RB_LEDGE_TOP, w - RB_LEDGE_X)


def rb_boss_camera(L):
    """The ghost's volley corner stands three quarters up the hall: the level is seen from further
    out and higher up, so the whole fight shows under the HUD with the balls on the floor."""
    L.camera_scale = RB_CAMERA_SCALE
    L.follow_offset = (1.5, RB_CAMERA_HEIGHT)


def rb_boss_fight(L):
    """The ghost, its lamp and its holders, the energy alcove with its laser, and the exit door
    its defeat opens."""
    # the energy alcove and its laser, hanging from the alcove's roof and shining down
    energy = []
    for i, hx in enumerate((25.2, 23.0)):
        L.objects.append({"name": f"EnergyHolder{i}", "transform": {"position": [hx, 0.9, 0]}})
        energy.append({"ref": f"EnergyHolder{i}"})
    laser = trap(L, "hazards/laser", RB_LEDGE_X + 0.5, RB_LEDGE_TOP - 0.7, "AlcoveLaser", rotation=-90,
                 overrides={"ObjectLaser": {"m_lockRotate": True}})
    # the lamp's two holders on the floor before the alcove, within its light's reach of the
    # volley; it starts at the second and the ghost hangs it at the other first
    holders = []
    for i, (hx, hy) in enumerate(((19.0, 1.2), (17.0, 1.2))):
        holder = {"name": f"LampHolder{i}", "transform": {"position": [hx, hy, 0]}}
        if i == 1:
            holder["children"] = [{"template": "bosses/ghost-lamp", "name": "BossLamp", "active": False,
                                   "overrides": {"ObjectLamp": {"m_maxSize": 10, "m_minSize": 0.6, "m_spreadDuration": 2,
                                                                "m_maxSizeLifeTime": 3, "m_duration": 5}}}]
        L.objects.append(holder)
        holders.append({"ref": f"LampHolder{i}"})
    boss(L, "boss-redblue", 13, 4, name="BossRedBlue",
         overrides={"ObjectBossRedBlue": {"m_lamp": {"ref": "LampHolder1/BossLamp"}, "m_lampHolder": holders,
                                          "m_energyHolder": energy, "m_lasers": [{"ref": laser["name"]}]}})
    place(L, "level/door", "ExitDoor", RB_ARENA_W + 1, 0, ObjectDoor={"m_key": "redblue-beaten"})


@layout("RedBlue/Level5_BossSnail", theme="dusk")
def rb_level5_boss(L):
    # Both balls come along the corridor; the red one rolls into the hall and wakes the ghost,
    # then hides in the corridor, where the volleys burst on the wall. Tab: the blue ball waits
    # where the lamp will hang, lights it, and rolls into the alcove while the ghost is stunned.
    two_balls(L, (-16, 0.6), (-20, 0.6))
    rb_boss_camera(L)
    L.wall(-24)
    L.ground((-24, 0), (60, 0))
    save_point(L, -10, 0)
    L.coins(-14, 0.8, -4, 0.8, 8)
    rb_boss_hall(L)
    rb_boss_fight(L)
    L.coins(31, 0.8, 34, 0.8, 4)
    colour_home(L, RED, 37, 0)
    L.coins(40, 0.8, 43, 0.8, 4)
    colour_home(L, BLUE, 47, 0, wall=True)


# The ghost's fight of level 5, as its script plays it: (seconds after the previous action, action).
RB_BOSS_FIGHT = [(2.9, "up RightArrow"), (5.6, "down LeftArrow"), (2.5, "up LeftArrow"), (0.3, "tap Tab"),
                 (0.2, "down RightArrow"), (4.08, "up RightArrow"), (24.02, "tap Space"), (1.4, "down RightArrow"),
                 (1.0, "up RightArrow"), (0.8, "down LeftArrow"), (0.3, "up LeftArrow"), (0.3, "tap Space"),
                 (1.0, "down LeftArrow"), (0.15, "up LeftArrow"), (31.35, "tap Space"), (1.7, "down RightArrow")]


@layout("RedBlue/Level10_BossSnail", theme="dusk")
def rb_level10_boss(L):
    # The ghost's hall again, and past its door the blue pool: the blue ball rolls through it and
    # hops onto the blue ledge beyond, so the blue bridge holds the red ball, which rolls from the
    # corridor through the hall, over the bridge and the square's pit to its home at the end. Tab:
    # the blue ball jumps the pit to its own home on the way.
    two_balls(L, (-16, 0.6), (-20, 0.6))
    rb_boss_camera(L)
    L.opening = ["down RightArrow"]
    L.wall(-24)
    L.ground((-24, 0), *pool_pit(32, 40), (58, 0), (58.2, -2), (63.8, -2), (64, 0), (86, 0), corner=0.3)
    save_point(L, -10, 0)
    L.coins(-14, 0.8, -4, 0.8, 8)
    rb_boss_hall(L)
    rb_boss_fight(L)
    for delay, action in RB_BOSS_FIGHT:
        after(L, delay, action)
    # the door is open: the blue ball rolls through its pool and onto its ledge
    pool_and_ledge(L, BLUE, 32, star=False)
    L.coins(50, 0.8, 54, 0.8, 4)
    monster_pit(L, 58.2, 63.8, "monster-square", "Square")
    L.at(55.5)
    L.coins(66, 0.8, 70, 0.8, 4)
    colour_home(L, BLUE, 73, 0)
    colour_home(L, RED, 80, 0, wall=True)
    L.at(78.5, "up RightArrow")
    hand_over(L, 1.0)
    L.at(55.5)
