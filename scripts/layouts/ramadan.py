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
    L.ditch(20, 46)
    L.at(18.5)
    L.platform(27, 1.0, 5)
    L.jump(18.5, 0, 4, 0.1, 0.45)
    L.at(27.6)
    L.platform(37, 1.0, 5)
    L.star(31.2, 5.0)
    L.at(37.6)
    L.jump(37.6, 1.0, 5, 0.2, 0.8)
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
    L.ditch(20, 46)
    L.at(18.5)
    L.platform(27, 1.0, 5)
    L.jump(18.5, 0, 4, 0.1, 0.45)
    L.at(27.6)
    L.platform(37, 1.0, 5)
    L.star(31.2, 5.0)
    L.at(37.6)
    L.jump(37.6, 1.0, 5, 0.2, 0.8)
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
