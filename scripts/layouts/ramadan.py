# The Ramadan map's five levels and the Ramadan event's five: night roads under lanterns, with
# gaps, ledges and high rows of coins; three of them hold a caged ball whose skin the map grants.
# exec()'d by scripts/make_levels.py: its helpers are at hand here.

THEMES["ramadan"] = {"sky": "#1B2A4E", "hill1": "#3E3A6E", "hill2": "#4F4A85", "body": "#5D4037", "grass": "#C9A227",
                     "grass2": "#E3C05C", "plank": "#8D6E63", "block": "#A1887F", "bush": "#2E7D5B", "cloud": "#F5E6A8AA"}
THEMES["ramadan-event"] = {"sky": "#2A1E3F", "hill1": "#5B3A6E", "hill2": "#70508A", "body": "#6D4C41", "grass": "#26A69A",
                           "grass2": "#4DB6AC", "plank": "#8D6E63", "block": "#BCAAA4", "bush": "#1B5E20", "cloud": "#FFE0B2AA"}


def lantern_post(L, x, y):
    """A lantern on a post: a lamp of the night road (looks only)."""
    L.objects.append({
        "name": L.unique("Lantern"), "transform": {"position": [r(x), r(y), 0]},
        "components": [shape("box", (0.16, 2.6), "#4E342E", -1, offset=[0, 1.3])],
        "children": [{"name": "light", "transform": {"position": [0, 2.75, 0]},
                      "components": [shape("roundedBox", (0.6, 0.75), "#FFCA28", -1, cornerRadius=0.2)]}],
    })


def caged_ball(L, x, y, skin):
    """A ball caged on the road: rolling into the cage frees it, and the map grants its skin."""
    place(L, "collect/rescue-cage", L.unique("Captive"), x, y, ObjectSaveBall={"m_skin": skin})


@layout("Ramadan/Level1", theme="ramadan")
def ramadan_level1(L):
    # A first night walk: a lantern road, one gap, a ledge with a star.
    L.start = (0, 0.6)
    L.wall(-10)
    L.sign(-3, 0, "RAMADAN")
    L.ground((-10, 0), (18, 0))
    L.coins(3, 0.8, 10, 0.8, 8)
    lantern_post(L, 12, 0)
    L.gap(18, 23)
    L.ground((23, 0), (66, 0))
    L.check_point(27, 0)
    L.platform(34, 3.5, 4)
    L.at(29.5)
    L.star(34.5, 4.4)
    L.coins(40, 0.8, 46, 0.8, 6)
    lantern_post(L, 48, 0)
    L.at(52)
    L.jump(52, 0, 5)
    L.star(56.6, 4.0)
    L.gap(66, 71)
    L.ground((71, 0), (96, 0))
    L.coins(74, 0.8, 80, 0.8, 5)
    L.star(85, 0.9)
    L.bush(89, 0.2)
    L.home(93, 0)


@layout("Ramadan/Level2", theme="ramadan")
def ramadan_level2(L):
    # Down into a valley and up a stair of ledges to the minaret's row of coins.
    valley_opening(L, 44)
    lantern_post(L, 38, 0)
    L.gap(44, 49)
    L.ground((49, 0), (100, 0))
    L.check_point(53, 0)
    end, top = L.stair(58, 0, 3, last_width=7)
    L.coins(end - 5, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    L.gap(100, 105)
    L.ground((105, 0), (125, 0))
    L.coins(108, 0.8, 111, 0.8, 4)
    L.star(114, 0.9)
    lantern_post(L, 116, 0)
    L.home(122, 0)


@layout("Ramadan/Level3", theme="ramadan")
def ramadan_level3(L):
    # Islands over the dark, and a caged friend at the end of the bridge.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    L.coins(4, 0.8, 10, 0.8, 7)
    island_chain_over_the_dark(L)
    L.ground((46, 0), (100, 0))
    L.check_point(52, 0)
    caged_ball(L, 60, 0.7, 41)
    L.coins(64, 0.8, 72, 0.8, 8)
    L.star(76, 0.9)
    lantern_post(L, 80, 0)
    L.at(86)
    L.jump(86, 0, 5)
    L.star(90.6, 4.0)
    L.gap(100, 105)
    L.ground((105, 0), (122, 0))
    L.bush(110, 0.2)
    L.home(119, 0)


@layout("Ramadan/Level4", theme="ramadan")
def ramadan_level4(L):
    # Rolling dunes with gaps cut into them; jumps start on the slopes.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0), (16, 2), (22, 2), (28, 0), (32, 0))
    L.coins(3, 0.8, 8, 0.8, 6)
    L.coins(17, 2.8, 21, 2.8, 3)
    L.gap(32, 38)
    L.ground((38, 0), (44, 0), (52, 3), (56, 3))
    L.coins(45, 1.2, 51, 3.4, 4)
    L.at(55.5)
    L.jump(55.5, 3, 6, 0.1, 0.8)
    L.ditch(56, 62, depth=3)
    L.ground((62, 1), (70, 1), (76, -1.5), (84, -1.5), (90, 1), (114, 1))
    L.check_point(66, 1)
    L.coins(76.5, -0.7, 79, -0.7, 4)
    L.at(79)
    L.star(82.6, 2.55)
    lantern_post(L, 95, 1)
    L.platform(104, 4.5, 4)
    L.at(99.5)
    L.star(104.5, 5.4)
    L.gap(114, 119, y=1)
    L.ground((119, 1), (139, 1))
    L.star(124, 1.9)
    L.coins(127, 1.8, 132, 1.8, 4)
    L.home(136, 1)


@layout("Ramadan/Level5", theme="ramadan")
def ramadan_level5(L):
    # The last night: a high road over two gaps, and a second caged ball before the house.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (16, 0))
    L.coins(3, 0.8, 10, 0.8, 8)
    L.gap(16, 21)
    L.ground((21, 0), (70, 0))
    L.check_point(25, 0)
    end, top = L.stair(30, 0, 2, last_width=16)
    L.coins(end - 13, top + 0.8, end - 1, top + 0.8, 9)
    L.star(end - 0.5, top + 0.9)
    lantern_post(L, 62, 0)
    L.gap(70, 75)
    L.ground((75, 0), (122, 0))
    caged_ball(L, 82, 0.7, 42)
    L.star(88, 0.9)
    L.coins(92, 0.8, 98, 0.8, 5)
    L.check_point(102, 0)
    L.at(108)
    L.jump(108, 0, 5)
    L.star(112.6, 4.0)
    L.gap(122, 127)
    L.ground((127, 0), (144, 0))
    L.bush(132, 0.2)
    L.home(141, 0)


@layout("RamadanEvent/Level1", theme="ramadan-event")
def ramadan_event_level1(L):
    # The event's first road: two ledges and a long row of coins.
    L.start = (0, 0.6)
    L.wall(-10)
    L.sign(-3, 0, "EVENT")
    L.ground((-10, 0), (70, 0))
    L.coins(3, 0.8, 12, 0.8, 9)
    lantern_post(L, 15, 0)
    L.platform(24, 3.5, 4)
    L.at(19.5)
    L.star(24.5, 4.4)
    L.check_point(32, 0)
    L.coins(36, 0.8, 44, 0.8, 7)
    L.platform(54, 3.5, 4)
    L.at(49.5)
    L.star(54.5, 4.4)
    L.gap(70, 75)
    L.ground((75, 0), (95, 0))
    L.coins(78, 0.8, 83, 0.8, 5)
    L.star(86, 0.9)
    L.home(92, 0)


@layout("RamadanEvent/Level2", theme="ramadan-event")
def ramadan_event_level2(L):
    # Three gaps in a row, each wider than the last.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (15, 0))
    L.coins(3, 0.8, 10, 0.8, 7)
    L.gap(15, 19)
    L.ground((19, 0), (32, 0))
    L.star(25, 0.9)
    L.gap(32, 37)
    L.ground((37, 0), (52, 0))
    L.check_point(40, 0)
    L.coins(42, 0.8, 48, 0.8, 5)
    L.gap(52, 58)
    L.ground((58, 0), (90, 0))
    lantern_post(L, 62, 0)
    L.at(70)
    L.jump(70, 0, 5)
    L.star(74.6, 4.0)
    L.coins(78, 0.8, 84, 0.8, 5)
    L.star(87, 0.9)
    L.gap(90, 95)
    L.ground((95, 0), (110, 0))
    L.home(107, 0)


@layout("RamadanEvent/Level3", theme="ramadan-event")
def ramadan_event_level3(L):
    # A valley and a stair up to the lantern bridge.
    valley_opening(L, 40)
    L.gap(40, 45)
    L.ground((45, 0), (100, 0))
    L.check_point(49, 0)
    end, top = L.stair(54, 0, 2, last_width=14)
    L.coins(end - 11, top + 0.8, end - 1, top + 0.8, 8)
    L.star(end - 0.5, top + 0.9)
    lantern_post(L, 90, 0)
    L.gap(100, 105)
    L.ground((105, 0), (125, 0))
    L.star(111, 0.9)
    L.home(122, 0)


@layout("RamadanEvent/Level4", theme="ramadan-event")
def ramadan_event_level4(L):
    # Islands over the dark, then rolling dunes to the house.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (20, 0))
    L.coins(4, 0.8, 10, 0.8, 7)
    island_chain_over_the_dark(L)
    L.ground((46, 0), (60, 0), (66, 2), (72, 2), (78, 0), (84, 0))
    L.check_point(50, 0)
    L.coins(67, 2.8, 71, 2.8, 3)
    L.star(75, 1.8)
    L.gap(84, 90)
    L.ground((90, 0), (115, 0))
    L.coins(94, 0.8, 100, 0.8, 5)
    L.star(104, 0.9)
    L.home(112, 0)


@layout("RamadanEvent/Level5", theme="ramadan-event")
def ramadan_event_level5(L):
    # The event's last road: a high road, a caged ball and a last wide gap.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (65, 0))
    L.coins(3, 0.8, 10, 0.8, 8)
    L.check_point(14, 0)
    end, top = L.stair(20, 0, 3, last_width=8)
    L.coins(end - 6, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    caged_ball(L, 56, 0.7, 43)
    L.gap(65, 71)
    L.ground((71, 0), (110, 0))
    L.check_point(75, 0)
    L.coins(78, 0.8, 84, 0.8, 5)
    L.star(88, 0.9)
    L.at(95)
    L.jump(95, 0, 5)
    L.star(99.6, 4.0)
    L.gap(110, 115)
    L.ground((115, 0), (130, 0))
    lantern_post(L, 120, 0)
    L.home(127, 0)


# ---- the second five nights of each map: the night road's hazards (spike strips, fire bars,
# falling spikes, saws, maces) and its pickups (the lantern the ball carries, the lamp whose first
# light is a star), mixed with keys, levers and islands, each night harder than the one before.


def night_fire_bar(L, x, wait_from):
    """A fire bar swinging over the road on its post at x: the ball waits at `wait_from` for it
    to lift, then rolls under."""
    trap(L, "hazards/fire-bar", x, 3.4, "FireBar", overrides={"ObjectFireStick": {"m_duration": 4, "m_lenght": 3.0}})
    L.objects.append({"name": L.unique("FireBarPost"), "transform": {"position": [r(x), 0, 0]},
                      "components": [shape("box", (0.3, 3.4), "#4E342E", 0, offset=[0, 1.7])]})
    hold_back(L, wait_from, WAIT_FIRE_BAR)


def night_saw(L, x, wait_from, wait=WAIT_SAW):
    """A saw rising and falling over the road at x: the ball waits at `wait_from`, then rolls
    under it while it is up (the wait is timed to the saw's swing where the ball stops)."""
    trap(L, "hazards/saw", x, 0.9, "Saw", overrides={"ObjectSaw": {"m_path": [[r(x), 0.9, 0], [r(x), 5.5, 0]], "m_moveTime": 1.5}})
    track(L, [(x, 0.9), (x, 5.5)], color="#3E2723")
    hold_back(L, wait_from, wait)


def night_lamp(L, x):
    """A lamp on the road: its first light counts as one of the level's stars."""
    place(L, "collect/lamp", "Lamp", x, 1.0)
    L.n_stars += 1


@layout("Ramadan/Level6", theme="ramadan")
def ramadan_level6(L):
    # A lantern for the dark road: spikes to hop, a key under the low roof for the gate.
    entry(L, 90)
    place(L, "collect/lantern", "Lantern", 0, 0.6)
    lantern_post(L, 12, 0)
    spike_hop(L, 22)
    L.star(22.2, 4.4)
    L.coins(27, 0.8, 31, 0.8, 4)
    L.check_point(35, 0)
    key_and_gate(L, 45, 58, "night-gate")
    roof(L, 42, 48)
    L.coins(48, 0.8, 54, 0.8, 5)
    L.star(62, 0.9)
    lantern_post(L, 66, 0)
    spike_hop(L, 76)
    L.coins(82, 0.8, 86, 0.8, 4)
    last_hop(L, 90)


@layout("Ramadan/Level7", theme="ramadan")
def ramadan_level7(L):
    # Up the stair to the roofs, then spikes that fall from the eaves behind the rolling ball, a
    # gap, and a fire bar to wait for before the spikes on the road.
    entry(L, 74)
    lantern_post(L, 12, 0)
    end, top = L.stair(16, 0, 2, last_width=10)
    L.coins(end - 8, top + 0.8, end - 0.5, top + 0.8, 6)
    L.star(end - 0.3, top + 0.9)
    falling_spikes(L, 56, 60, 64)
    L.coins(55, 0.8, 65, 0.8, 6)
    L.gap(74, 79)
    L.ground((79, 0), (126, 0))
    L.check_point(82, 0)
    night_fire_bar(L, 96, 87)
    L.coins(93, 0.8, 99, 0.8, 5)
    spike_hop(L, 110)
    L.star(110.2, 4.4)
    L.coins(117, 0.8, 121, 0.8, 4)
    last_hop(L, 126)


@layout("Ramadan/Level8", theme="ramadan")
def ramadan_level8(L):
    # The lamp lights the way to islands over the dark; a saw rises and falls before the mace.
    entry(L, 20)
    night_lamp(L, 14)
    island_chain_over_the_dark(L)
    L.ground((46, 0), (100, 0))
    L.check_point(50, 0)
    night_saw(L, 64, 56)
    L.coins(60, 0.8, 68, 0.8, 5)
    lantern_post(L, 72, 0)
    trap(L, "hazards/mace", 82, 7.5, "Mace")
    L.coins(80, 0.8, 84, 0.8, 3)
    L.star(90, 0.9)
    last_hop(L, 100, star=False)


@layout("Ramadan/Level9", theme="ramadan")
def ramadan_level9(L):
    # A lever lowers the bridge, falling spikes on the far side, then the fire bar and a wide gap.
    entry(L, 30)
    place(L, "collect/lantern", "Lantern", 0, 0.6)
    lever_bridge(L, 14, 30, 36, "night-bridge")
    roof(L, 11, 17)
    L.coins(18, 0.8, 26, 0.8, 6)
    L.coins(31, 0.8, 35, 0.8, 4)
    L.ground((36, 0), (84, 0))
    L.check_point(40, 0)
    falling_spikes(L, 46, 50, 54)
    L.coins(45, 0.8, 55, 0.8, 6)
    spike_hop(L, 64)
    L.star(64.2, 4.4)
    night_fire_bar(L, 78, 69)
    L.coins(75, 0.8, 81, 0.8, 4)
    L.gap(84, 90)
    L.ground((90, 0), (122, 0))
    L.check_point(93, 0)
    L.at(95)
    L.star(98.7, 4.0)
    night_saw(L, 108, 101)
    L.coins(105, 0.8, 111, 0.8, 4)
    L.star(114, 0.9)
    lantern_post(L, 116, 0)
    L.home(119, 0)


@layout("Ramadan/Level10", theme="ramadan")
def ramadan_level10(L):
    # The last night of the map: every hazard of the road in one walk, with three posts to save at.
    entry(L, 62)
    lantern_post(L, 12, 0)
    spike_hop(L, 20)
    L.star(20.2, 4.4)
    night_fire_bar(L, 36, 27)
    L.coins(33, 0.8, 39, 0.8, 4)
    falling_spikes(L, 46, 50, 54)
    L.coins(45, 0.8, 55, 0.8, 6)
    L.gap(62, 67)
    L.ground((67, 0), (150, 0))
    L.check_point(70, 0)
    key_and_gate(L, 80, 92, "last-gate")
    roof(L, 77, 83)
    L.coins(84, 0.8, 89, 0.8, 4)
    end, top = L.stair(96, 0, 2, last_width=10)
    L.coins(end - 8, top + 0.8, end - 0.5, top + 0.8, 6)
    L.star(end - 0.3, top + 0.9)
    L.check_point(120, 0)
    night_saw(L, 130, 123)
    L.coins(127, 0.8, 133, 0.8, 4)
    trap(L, "hazards/mace", 140, 7.5, "Mace")
    lantern_post(L, 146, 0)
    last_hop(L, 150)


@layout("RamadanEvent/Level6", theme="ramadan-event")
def ramadan_event_level6(L):
    # The event's second week: the lamp's light, a saw over the road and two gaps.
    entry(L, 60)
    night_lamp(L, 13)
    L.coins(16, 0.8, 20, 0.8, 4)
    night_saw(L, 30, 22, wait=WAIT_SAW + 1.5)
    L.coins(26, 0.8, 34, 0.8, 5)
    L.check_point(40, 0)
    lantern_post(L, 44, 0)
    L.star(50, 0.9)
    L.gap(60, 65)
    L.ground((65, 0), (96, 0))
    L.coins(69, 0.8, 75, 0.8, 5)
    L.at(80)
    L.jump(80, 0, 5)
    L.star(84.6, 4.0)
    last_hop(L, 96, star=False)


@layout("RamadanEvent/Level7", theme="ramadan-event")
def ramadan_event_level7(L):
    # A stair over spikes that fall behind the ball, then a mace over the road.
    entry(L, 66)
    place(L, "collect/lantern", "Lantern", 0, 0.6)
    end, top = L.stair(14, 0, 3, last_width=8)
    L.coins(end - 6, top + 0.8, end - 0.5, top + 0.8, 5)
    L.star(end - 0.3, top + 0.9)
    falling_spikes(L, 48, 52, 56)
    L.coins(51, 0.8, 57, 0.8, 5)
    L.gap(66, 71)
    L.ground((71, 0), (112, 0))
    L.check_point(74, 0)
    trap(L, "hazards/mace", 84, 7.5, "Mace")
    L.coins(82, 0.8, 86, 0.8, 3)
    spike_hop(L, 96)
    L.star(96.2, 4.4)
    L.coins(103, 0.8, 107, 0.8, 4)
    last_hop(L, 112)


@layout("RamadanEvent/Level8", theme="ramadan-event")
def ramadan_event_level8(L):
    # Dunes with a fire bar in the dip, then a key, a gate and a saw.
    L.start = (0, 0.6)
    L.wall(-10)
    L.ground((-10, 0), (10, 0), (16, 2), (22, 2), (28, 0), (120, 0))
    L.coins(3, 0.8, 8, 0.8, 6)
    L.coins(17, 2.8, 21, 2.8, 3)
    night_fire_bar(L, 40, 31)
    L.coins(37, 0.8, 43, 0.8, 4)
    L.check_point(48, 0)
    key_and_gate(L, 58, 70, "event-gate")
    roof(L, 55, 61)
    L.coins(62, 0.8, 67, 0.8, 4)
    L.star(74, 0.9)
    night_saw(L, 86, 78)
    L.coins(83, 0.8, 89, 0.8, 4)
    lantern_post(L, 94, 0)
    spike_hop(L, 104)
    L.star(104.2, 4.4)
    L.coins(110, 0.8, 113, 0.8, 4)
    last_hop(L, 120)


@layout("RamadanEvent/Level9", theme="ramadan-event")
def ramadan_event_level9(L):
    # Islands over the dark, a lever's bridge and the fire bar right behind it.
    entry(L, 20)
    island_chain_over_the_dark(L)
    L.ground((46, 0), (70, 0))
    L.check_point(50, 0)
    lever_bridge(L, 54, 70, 76, "event-bridge")
    roof(L, 51, 57)
    L.coins(58, 0.8, 66, 0.8, 6)
    L.coins(71, 0.8, 75, 0.8, 4)
    L.ground((76, 0), (130, 0))
    night_fire_bar(L, 92, 83)
    L.coins(89, 0.8, 95, 0.8, 4)
    L.check_point(100, 0)
    falling_spikes(L, 106, 110, 114)
    L.coins(105, 0.8, 115, 0.8, 6)
    L.star(120, 0.9)
    last_hop(L, 130)


@layout("RamadanEvent/Level10", theme="ramadan-event")
def ramadan_event_level10(L):
    # The event's last road: the lamp, two gaps, saw and fire bar, spikes from above and the mace.
    entry(L, 40)
    place(L, "collect/lantern", "Lantern", 0, 0.6)
    night_lamp(L, 12)
    night_saw(L, 24, 16)
    L.coins(21, 0.8, 27, 0.8, 4)
    L.gap(40, 46)
    L.ground((46, 0), (96, 0))
    L.check_point(49, 0)
    night_fire_bar(L, 62, 53)
    L.coins(59, 0.8, 65, 0.8, 4)
    falling_spikes(L, 72, 76, 80)
    L.coins(71, 0.8, 81, 0.8, 6)
    L.gap(96, 102)
    L.ground((102, 0), (146, 0))
    L.check_point(105, 0)
    L.at(107)
    L.star(110.7, 4.0)
    trap(L, "hazards/mace", 120, 7.5, "Mace")
    L.coins(118, 0.8, 122, 0.8, 3)
    spike_hop(L, 132)
    L.coins(138, 0.8, 141, 0.8, 4)
    last_hop(L, 146)
