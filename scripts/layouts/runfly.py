# The Run and Fly levels: the ball rides its flower pet from the start toward the home while the
# wolf chases it from behind. A tap on the mask begins the chase; in Run a tap jumps, in Fly a
# held tap flaps. Slow-motion zones hold the mount until the player taps, ghost pickups let it
# run through the deadly tiles, and springs throw it up.
# The mount runs at about 11 (its drag holds it below RIDE_SPEED), the wolf at 13 far from the ball
# and 9.75 within 8 of it: it keeps close behind and catches a mount that stops.

RIDE_SPEED = 17
RUN_JUMP = 16
FLY_FLAP = 9
# The course is closed above: a cloud bank whose underside is CEILING high over the course and comes
# down to HOME_CEILING over the home, so that a mount flapped as high as it goes is led down to
# within 2 of the house (the rider's head, 2 above the mount's middle, meets the clouds). The cliff
# behind the house closes the course past its end.
CEILING = 9.0
HOME_CEILING = 3.6
FUNNEL = 24.0  # how far before the house the clouds start down


def ride_start(L, fly=False):
    """The start of a chase: the ball on the ground at x = 0 with its pet's speed placed beside
    it, the wolf 20 behind, the tap mask."""
    L.start = (0, 0.6)
    L.wall(-36)
    L.ground((-36, 0), (12, 0))
    place(L, "pets/flower-pet", "RidePet", 0, 0.6,
          ObjectFlowerPet={"m_movementSpeed": [RIDE_SPEED, FLY_FLAP if fly else RUN_JUMP]})
    place(L, "ride/wolf", "Wolf", -20, 0.8)
    place(L, "ride/mask-input", "MaskInput", 0, 0)
    L.check_point(-2, 0)
    # the start prompt takes taps from half a second after it shows
    after(L, 0.6, "tap Space")


def ride_end(L, x, y=0.0):
    """The house at (x, y), the cliff behind it, and the clouds over the whole course, low over the
    house."""
    L.home(x, y)
    x0, x1 = -42.0, x + HOME_BACK
    top = CEILING + 30  # no sky shows above the clouds
    under = [(x0, CEILING), (x - FUNNEL, CEILING), (x - 3.0, y + HOME_CEILING), (x1, y + HOME_CEILING)]
    cx = (x0 + x1) / 2
    outline = [(x0 - cx, top)] + [(px - cx, py) for px, py in under] + [(x1 - cx, top)]
    L.objects.append({
        "name": L.unique("Clouds"), "tag": "ground", "layer": GROUND_LAYER,
        "transform": {"position": [r(cx), 0, 0]},
        "components": [
            # smooth: a mount pressed against them slides along without losing its pace
            {"type": "EdgeCollider2D", "points": [[r(px), r(py)] for px, py in outline + outline[:1]],
             "sharedMaterial": {"friction": 0, "bounciness": 0}},
            poly(outline, "#E6E0F0", 1),
        ],
    })


def slow_zone(L, x, tap_after=0.4):
    place(L, "ride/slow-motion", "SlowMotion", x, 6)
    L.at(x, "tap Space", delay=tap_after)


def ghost(L, x, y, speed=24, time=3):
    place(L, "ride/ghost-immortal", "Ghost", x, y, ObjectGhostImmortal={"m_maxVelocity": speed, "m_time": time})


def tiles(L, x0, x1, y=0.0):
    """Deadly tiles along the ground from x0 to x1."""
    x = x0 + 0.75
    while x <= x1 - 0.75 + 1e-6:
        place(L, "ride/tile-die", "TileDie", x, y + 0.25)
        x += 1.5


def run_gap(L, x0, x1, y=0.0, lead=2.5):
    """A gap the mount jumps."""
    L.ditch(x0, x1, 3, y)
    L.at(x0 - lead)


@layout("Run/Level1", theme="dusk")
def run_level1(L):
    ride_start(L)
    L.coins(4, 1.0, 10, 1.0, 5)
    run_gap(L, 12, 18)
    L.ground((18, 0), (60, 0))
    L.coins(22, 1.0, 30, 1.0, 6)
    L.star(26, 1.2)
    slow_zone(L, 36)
    L.coins(40, 1.0, 48, 1.0, 5)
    run_gap(L, 60, 66)
    L.ground((66, 0), (110, 0))
    L.star(76, 1.2)
    L.coins(80, 1.0, 90, 1.0, 6)
    L.star(96, 1.2)
    ride_end(L, 106)


@layout("Run/Level2", theme="dusk")
def run_level2(L):
    ride_start(L)
    L.coins(4, 1.0, 10, 1.0, 5)
    L.ground((12, 0), (20, 0), (30, 3), (50, 3), (60, 0), (70, 0))
    L.coins(30, 4.0, 48, 4.0, 8)
    L.star(40, 4.2)
    run_gap(L, 70, 76)
    L.ground((76, 0), (140, 0))
    ghost(L, 84, 1.2)
    tiles(L, 90, 102)
    L.coins(90, 1.4, 102, 1.4, 7)
    L.star(96, 1.6)
    slow_zone(L, 112)
    L.star(124, 1.2)
    ride_end(L, 136)


@layout("Run/Level3", theme="dusk")
def run_level3(L):
    ride_start(L)
    L.coins(4, 1.0, 10, 1.0, 5)
    run_gap(L, 12, 18)
    L.ground((18, 0), (48, 0))
    L.coins(30, 1.0, 40, 1.0, 6)
    L.star(36, 1.2)
    run_gap(L, 48, 54)
    L.ground((54, 0), (120, 0))
    ghost(L, 60, 1.2)
    tiles(L, 66, 78)
    L.star(72, 1.6)
    slow_zone(L, 88)
    L.coins(92, 1.0, 104, 1.0, 7)
    L.star(108, 1.2)
    ride_end(L, 116)


def fly_wall(L, x, top, w=1.5):
    """A wall the mount flies over."""
    L.block(x, top, w, top + 14)


def flaps(L, x0, x1, climb=4):
    """The script's taps from x0 to x1: a flap lifts the mount a little, one every 5 units or so
    holds it about level; the first `climb` come quicker and lift it over the walls."""
    x = x0
    n = 0
    while x < x1:
        L.at(x, "tap Space")
        x += 2.5 if n < climb else 5.5
        n += 1


@layout("Fly/Level1")
def fly_level1(L):
    ride_start(L, fly=True)
    L.ground((12, 0), (110, 0))
    tiles(L, 20, 100)
    flaps(L, 12, 100)  # held up over the deadly tiles to their end
    fly_wall(L, 34, 3)
    L.coins(28, 6, 40, 6, 6)
    L.star(34, 6)
    fly_wall(L, 56, 3)
    L.star(56, 6)
    L.coins(60, 6, 72, 6, 6)
    L.star(80, 6)
    L.coins(84, 6, 92, 6, 5)
    ride_end(L, 106)


@layout("Fly/Level2")
def fly_level2(L):
    ride_start(L, fly=True)
    L.ground((12, 0), (126, 0))
    tiles(L, 18, 116)
    flaps(L, 12, 116)  # held up over the deadly tiles to their end
    fly_wall(L, 30, 3)
    L.star(30, 6)
    ghost(L, 44, 5)
    L.coins(46, 6, 60, 6, 8)
    fly_wall(L, 66, 3)
    L.star(66, 6)
    L.coins(84, 6, 100, 6, 8)
    L.star(96, 6)
    ride_end(L, 122)


@layout("Fly/Level3")
def fly_level3(L):
    ride_start(L, fly=True)
    L.ground((12, 0), (136, 0))
    tiles(L, 18, 126)
    flaps(L, 12, 126)  # held up over the deadly tiles to their end
    fly_wall(L, 28, 3)
    fly_wall(L, 44, 3)
    L.star(44, 6)
    L.coins(48, 6, 62, 6, 7)
    fly_wall(L, 70, 3)
    L.star(70, 6)
    ghost(L, 82, 5)
    L.coins(96, 6, 110, 6, 7)
    L.star(112, 6)
    ride_end(L, 132)
