#!/usr/bin/env python3
"""Writes the popup templates (assets/objects/ui/popups/*.json): shapes and texts in the game's
colours, every part the popup components look up named and referenced. Run it after a change here;
the written files are what ships."""
import copy
import json
import os
import sys

PANEL, LIGHT, GOLD, GREEN, RED, GREY, INK, WHITE = "#2E3A59", "#3D5A80", "#FFD166", "#06D6A0", "#EF476F", "#8D99AE", "#1E2A44", "#FFFFFF"
BLUE, PURPLE = "#4CC9F0", "#9B5DE5"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "objects", "ui", "popups")


def rect(at=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0], "m_AnchoredPosition": [0, 0]}
    return {"type": "RectTransform", "m_AnchorMin": list(anchor), "m_AnchorMax": list(anchor), "m_AnchoredPosition": list(at), "m_SizeDelta": list(size)}


def node(name, comps, children=(), active=True):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def box(name, at, size, color, shape=1, radius=24, children=(), active=True, raycast=False, extra=()):
    img = {"type": "Image", "m_Color": color, "m_Shape": shape, "m_RaycastTarget": raycast}
    if shape == 1:
        img["m_CornerRadius"] = radius
    return node(name, [rect(at, size), img] + list(extra), children, active)


def label(name, at, size, text, font=40, color=WHITE, active=True, align=4):
    return node(name, [rect(at, size), {"type": "Text", "m_Text": text, "m_FontSize": font, "m_Color": color, "m_Alignment": align,
                                         "m_RaycastTarget": False, "m_BestFit": True, "m_MinSize": 14, "m_MaxSize": font}], active=active)


def button(name, at, size, color, text, font=40, active=True, text_color=INK, children=()):
    kids = [label("text", (0, 0), (size[0] - 16, size[1] - 8), text, font, text_color)] + list(children)
    return box(name, at, size, color, children=kids, active=active, raycast=True, extra=[{"type": "Button"}])


def ball(name, at, ppu=90, skin="161", anim="1_idle_ingame"):
    return node(name, [rect(at, (ppu * 2, ppu * 2)), {"type": "SkeletonGraphic", "skeletonData": "ball", "initialSkinName": skin,
                                                       "animationName": anim, "loop": True, "pixelsPerUnit": ppu}])


def fill(name, at, size, color, amount=0.0):
    return node(name, [rect(at, size), {"type": "Image", "m_Color": color, "m_Type": 3, "m_FillMethod": 0, "m_FillAmount": amount,
                                        "m_RaycastTarget": False}])


def ref(path):
    return {"ref": path}


def local_refs(n, path=None):
    """Components below the root name their parts from their own object: made relative to the root."""
    if path is not None:
        for c in n["components"]:
            for k, v in c.items():
                vals = v if isinstance(v, list) else [v]
                for r in vals:
                    if isinstance(r, dict) and "ref" in r:
                        r["ref"] = path + ("/" + r["ref"] if r["ref"] else "")
    for ch in n.get("children", []):
        local_refs(ch, ch["name"] if path is None else path + "/" + ch["name"])


def write(file, tpl):
    local_refs(tpl)
    with open(os.path.join(OUT, file + ".json"), "w") as f:
        json.dump(tpl, f, indent=1)
        f.write("\n")


def popup(file, root, component, panel_size, children, panel_color=PANEL, title=None):
    kids = []
    if title:
        kids.append(label("title", (0, panel_size[1] / 2 - 60), (panel_size[0] - 200, 90), title, 60, GOLD))
    kids += children
    tpl = node(root, [rect(stretch=True), component],
               [box("panel", (0, 0), panel_size, panel_color, radius=48, children=kids, raycast=True)])
    write(file, tpl)


def close(at):
    return button("button-close", at, (90, 90), RED, "X", 48, text_color=WHITE)


def daily():
    rewards = ["1000\ncoins", "skin", "5\nhearts", "5000\ncoins", "skin", "10\nhearts", "10000\ncoins\n10 hearts"]
    cells = []
    for i, r in enumerate(rewards):
        x = -540 + 180 * i
        icon = ball("icon", (0, 10), 45, "8" if i == 1 else "34") if r == "skin" else label("icon", (0, 10), (150, 150), r, 30, GOLD)
        cells.append(box(f"day-{i + 1}", (x, 60), (160, 260), LIGHT, children=[
            label("day", (0, 100), (150, 50), f"DAY {i + 1}", 30), icon,
            box("mask", (0, 0), (160, 260), "#00000080", active=False),
            box("lock", (0, -95), (50, 50), GREY, shape=2, active=False),
            box("check", (55, -95), (46, 46), GREEN, shape=2, active=False)]))
    comp = {"type": "PopupDailyReward", "m_days": [ref(f"panel/day-{i + 1}") for i in range(7)],
            "m_buttonClaim": ref("panel/button-claim"), "m_buttonClaimX2": ref("panel/button-claim-x2"),
            "m_buttonClaimSkin": ref("panel/button-claim-skin"), "m_buttonNothanks": ref("panel/button-nothanks"),
            "m_buttonClose": ref("panel/button-close")}
    popup("popup-daily-reward", "PopupDailyReward", comp, (1400, 760), cells + [
        button("button-claim", (-170, -220), (320, 110), GREEN, "CLAIM", 48),
        button("button-claim-skin", (-170, -220), (320, 110), GREEN, "GET SKIN", 44),
        button("button-claim-x2", (200, -220), (360, 110), GOLD, "x2 (video)", 40, active=False),
        button("button-nothanks", (0, -320), (300, 70), GREY, "no thanks", 30, active=False),
        close((640, 320))], title="DAILY REWARD")


def wheel(name, at, codes, colors, radius, prizes=None):
    """A wheel of round segments named by their prize code, each labelled with its prize."""
    import math
    prizes = prizes or {}
    segs = []
    step = 360 / len(codes)
    for i, code in enumerate(codes):
        a = math.radians(90 - step * i)
        pos = (round(math.cos(a) * radius * 0.62, 2), round(math.sin(a) * radius * 0.62, 2))
        segs.append(box(code, pos, (radius * 0.5, radius * 0.5), colors[i % len(colors)], shape=2,
                        children=[label("label", (0, 0), (radius * 0.5 - 8, radius * 0.5), prizes.get(code, code), 30, INK)]))
    return box(name, at, (radius * 2, radius * 2), INK, shape=2, children=segs + [box("hub", (0, 0), (60, 60), WHITE, shape=2)])


def spin_button(name, at, size, color, text, font=40, text_color=INK, children=()):
    """A spin button with its two looks: "ButtonSpin_Idle" breathes and wears a bright rim,
    "ButtonSpin_Disable_Idle" stands still without it (the popup greys it as well)."""
    rim = node("rim", [rect((0, 0), (size[0] + 18, size[1] + 18)),
                       {"type": "Image", "m_Color": WHITE, "m_Shape": 1, "m_CornerRadius": 30, "m_OutlineWidth": 6, "m_RaycastTarget": False}])
    b = button(name, at, size, color, text, font, text_color=text_color, children=list(children) + [rim])
    idle = {"name": "ButtonSpin_Idle", "length": 1.2, "loop": True, "curves": [
        {"path": "", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 1.06}, {"time": 1.2, "value": 1}]},
        {"path": "rim", "property": "active", "keys": [{"time": 0, "value": 1}]}]}
    disabled = {"name": "ButtonSpin_Disable_Idle", "length": 1, "loop": True, "curves": [
        {"path": "", "property": "scale", "keys": [{"time": 0, "value": 1}]},
        {"path": "rim", "property": "active", "keys": [{"time": 0, "value": 0}]}]}
    b["components"].append({"type": "Animation", "clips": [idle, disabled], "clip": "", "playAutomatically": False})
    return b


def hit_highlight(name, at):
    """The glow behind a won prize: a soft disc, sixteen slowly turning rays and a bright star."""
    rays = [node(f"ray-{i}", [rect((0, 0), (380, 26)), {"type": "Image", "m_Color": "#FFE8A380", "m_Shape": 1, "m_CornerRadius": 13,
                                                        "m_RaycastTarget": False}]) for i in range(8)]
    for i, r in enumerate(rays):
        r["transform"] = {"rotation": 22.5 * i}
    turn = {"name": "turn", "length": 8, "loop": True, "curves": [
        {"path": "", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 8, "value": -360}]}]}
    return node(name, [rect(at, (380, 380))], [
        box("glow", (0, 0), (300, 300), "#FFD16660", shape=2),
        node("rays", [rect((0, 0), (380, 380)), {"type": "Animation", "clips": [turn], "clip": "turn", "playAutomatically": True}], rays),
        box("star", (0, 0), (190, 190), "#FFF3C4B0", shape=3)], active=False)


# What each segment pays, as the popup pays it (by the segment's code).
SPIN_PRIZES = {"1": "SKIN", "2": "500", "3": "MAGNET", "4": "2 HEARTS", "5": "TOKEN", "6": "2000", "7": "POTION", "8": "HEART"}
MEGA_SPIN_PRIZES = {"1": "RUN", "2": "TOKEN", "3": "SKIN", "4": "HEART", "5": "FLY"}


def lucky_spin():
    comp = {"type": "PopupLuckySpin", "m_spin": ref("panel/wheel"), "m_spinMega": ref("panel/wheel-mega"),
            "m_buttonSpin": ref("panel/button-spin"), "m_buttonSpinAds": ref("panel/button-spin-ads"),
            "m_buttonSpinGold": ref("panel/button-spin-gold"), "m_buttonSpinMega": ref("panel/button-spin-mega"),
            "m_buttonBack": ref("panel/button-close"), "m_textPriceSpinGold": ref("panel/button-spin-gold/price"),
            "m_textResult": ref("panel/result/text"), "m_textCoin": ref("panel/text-coin"), "m_textHeart": ref("panel/text-heart"),
            "m_textTickets": ref("panel/text-tickets"), "m_result": ref("panel/result"),
            "m_buttonX2Reward": ref("panel/result/button-x2"), "m_buttonGot": ref("panel/result/button-got"),
            "m_buttonNoThanks": ref("panel/result/button-nothanks"), "m_effectHitReward": ref("panel/result/effect")}
    icons = [box(n, (0, 90), (110, 110), c, shape=2, active=False) for n, c in
             [("icon-heart", RED), ("icon-coin", GOLD), ("icon-magnet", BLUE), ("icon-ads-token", PURPLE), ("icon-gold-potion", "#F4A261"),
              ("icon-mode-run", GREEN), ("icon-mode-fly", BLUE)]]
    icons.append(node("skin", [rect((0, 90), (120, 120))], [ball("icon-skin", (0, 0), 55)], active=False))
    # Between the two wheels, so that the segment under either pointer stays in sight.
    result = box("result", (95, -10), (470, 560), INK, radius=40, active=False, raycast=True, children=[
        hit_highlight("effect", (0, 90))] + icons + [
        label("text", (0, -40), (440, 140), "", 42, WHITE),
        button("button-x2", (-112, -200), (210, 100), GOLD, "x2 (video)", 32),
        button("button-nothanks", (112, -200), (210, 100), GREY, "no thanks", 30),
        button("button-got", (0, -200), (300, 100), GREEN, "GOT IT", 40, active=False)])
    popup("popup-lucky-spin", "PopupLuckySpin", comp, (1500, 860), [
        wheel("wheel", (-330, 20), [str(i) for i in range(1, 9)], [GOLD, BLUE, GREEN, RED], 280, SPIN_PRIZES),
        wheel("wheel-mega", (420, -20), [str(i) for i in range(1, 6)] + ["4"], [PURPLE, GOLD, GREEN, RED, BLUE], 190, MEGA_SPIN_PRIZES),
        box("pointer", (-330, 320), (40, 60), WHITE, shape=0), box("pointer-mega", (420, 190), (34, 50), WHITE, shape=0),
        box("coin", (200, 290), (44, 44), GOLD, shape=2), label("text-coin", (300, 290), (150, 50), "0", 36, GOLD),
        box("heart", (410, 290), (44, 44), RED, shape=2), label("text-heart", (480, 290), (90, 50), "0", 36, WHITE),
        box("ticket", (560, 290), (50, 36), PURPLE, radius=8), label("text-tickets", (640, 290), (100, 50), "x0", 36, WHITE),
        spin_button("button-spin", (-330, -340), (300, 100), GREEN, "SPIN", 44),
        spin_button("button-spin-ads", (-330, -340), (300, 100), GREEN, "SPIN (video)", 36),
        spin_button("button-spin-gold", (0, -340), (300, 100), GOLD, "SPIN", 36, children=[
            label("price", (0, -70), (300, 40), "1,000", 30, GOLD),
            box("icon", (-105, 0), (54, 54), "#F4A261", shape=2, children=[box("face", (0, 0), (34, 34), "#FFE8A3", shape=2)])]),
        spin_button("button-spin-mega", (420, -340), (320, 100), PURPLE, "MEGA SPIN", 40, text_color=WHITE),
        result, close((700, 380))], title="LUCKY SPIN")


def treasure():
    boxes = []
    for i in range(9):
        x, y = -440 + 220 * (i % 5), 140 - 230 * (i // 5)
        if i >= 5:
            x += 110
        boxes.append(box(f"box-{i + 1}", (x, y), (180, 180), "#8D5A2B", radius=20, raycast=True, extra=[
            {"type": "Button"}, {"type": "PopupTreasureItem", "m_cover": ref("cover"), "m_gift": ref("gift"), "m_giftIcon": ref("gift/icon"),
                                 "m_text": ref("gift/text"), "m_trailPartical": ref("trail")}], children=[
            box("cover", (0, 0), (160, 160), "#C8873C", radius=16, children=[box("lock", (0, 0), (44, 44), GOLD, shape=2)]),
            node("gift", [rect((0, 0), (160, 160))], [box("icon", (0, 16), (90, 90), GOLD, shape=2),
                                                    label("text", (0, -56), (160, 44), "", 32, WHITE)], active=False),
            node("trail", [rect((0, 0), (90, 90))], [box("glow", (0, 0), (90, 90), "#FFD16670", shape=2),
                                                     box("tail", (-22, -22), (46, 46), "#FFD16650", shape=2),
                                                     box("spark", (0, 0), (46, 46), "#FFF3C4", shape=3)], active=False)]))
    keys = [box(f"key-{i}", (-100 + 50 * i, 0), (36, 36), GOLD, shape=3, active=False) for i in range(5)]
    keyimgs = [box(f"key-{i}", (-75 + 50 * i, -34), (30, 30), GOLD, shape=3) for i in range(4)]
    comp = {"type": "PopupTreasure", "m_objectItems": [ref(f"panel/boxes/box-{i + 1}") for i in range(9)],
            "m_imageKeys": [ref(f"panel/keys/key-{i}") for i in range(5)], "m_keyPanel": ref("panel/keys"),
            "m_keyButtonImages": [ref(f"panel/button-get/key-{i}") for i in range(4)], "m_buttonGet": ref("panel/button-get"),
            "m_buttonBack": ref("panel/button-close"), "m_specialProcessObj": ref("panel/special"),
            "m_specialSkinProcess": ref("panel/special/bar/fill"), "m_textProgress": ref("panel/special/bar/text"),
            "m_specialSkinSkeleton": ref("panel/special/ball"), "m_lightSpecial": ref("panel/special/light"),
            "m_skinSkeleton": ref("panel/box-skin/ball"), "m_effectHitSkin": ref("panel/box-skin/effect"),
            "m_claimSkinPopup": ref("panel/claim"), "m_completedPositionTrail": ref("panel/special/bar")}
    claim = box("claim", (0, 0), (900, 700), INK, radius=40, raycast=True, active=False,
                extra=[{"type": "PopupClaimSkin", "m_skin": ref("ball"), "m_buttonContinue": ref("button-continue")}],
                children=[label("title", (0, 260), (800, 90), "SPECIAL SKIN!", 60, GOLD), ball("ball", (0, 30), 110),
                          button("button-continue", (0, -250), (340, 110), GREEN, "CONTINUE", 44)])
    popup("popup-treasure", "PopupTreasure", comp, (1500, 860), [
        node("keys", [rect((-150, 320), (300, 60))], keys),
        node("box-skin", [rect((560, 200), (260, 260))], [box("effect", (0, 0), (240, 240), "#FFD16655", shape=3, active=False),
                                                           ball("ball", (0, 0), 80), label("label", (0, -140), (260, 40), "in a box", 30)]),
        node("special", [rect((560, -150), (300, 360))], [
            box("light", (0, 60), (220, 220), "#FFD16655", shape=3, active=False), ball("ball", (0, 60), 70),
            node("bar", [rect((0, -120), (260, 40))], [box("bg", (0, 0), (260, 40), INK, radius=20), fill("fill", (0, 0), (250, 30), GOLD),
                                                       label("text", (0, 0), (260, 40), "0/20", 28)])]),
        # After the special group: a box's trail flies over the bar it lands on.
        node("boxes", [rect((-150, -20), (1200, 600))], boxes),
        label("hint", (-150, 262), (1000, 44), "Tap a box to open it: each key opens one. X closes once the keys are spent.", 30, GOLD),
        button("button-get", (-150, -390), (300, 110), GREEN, "GET KEYS", 36, children=keyimgs),
        close((700, 380)), claim], title="TREASURE")


def booster():
    offers = [(0, 3, 1), (0, 1, 1), (1, 2, 2)]
    items = []
    for i, (t, cond, val) in enumerate(offers):
        x = -420 + 420 * i
        items.append(box(f"offer-{i}", (x, 0), (360, 520), LIGHT, radius=32, extra=[{
            "type": "BoosterItemUI", "m_type": t, "m_condition": cond, "m_value": val, "m_nameText": ref("name"),
            "m_conditionText": ref("condition"), "m_valueText": ref("value"), "m_soldOutText": ref("sold-out"),
            "m_getButton": ref("button-get"), "m_getProcess": ref("bar/fill"), "m_mask": ref("mask"), "m_icon": ref("icon")}], children=[
            label("name", (0, 200), (330, 60), "", 40, WHITE), box("icon", (0, 70), (140, 140), GOLD if t == 0 else BLUE, shape=2),
            label("value", (90, 10), (120, 50), "", 40, GOLD),
            node("bar", [rect((0, -60), (280, 36))], [box("bg", (0, 0), (280, 36), INK, radius=18), fill("fill", (0, 0), (270, 26), GREEN)]),
            label("condition", (0, -110), (280, 50), "", 34, WHITE),
            button("button-get", (0, -190), (280, 90), GREEN, "GET (video)", 34),
            label("sold-out", (0, -190), (280, 90), "SOLD OUT", 44, RED, active=False),
            box("mask", (0, 0), (360, 520), "#00000000", radius=32)]))
    comp = {"type": "PopupStoreBooster", "m_items": [ref(f"panel/offer-{i}") for i in range(3)], "m_liveObj": ref("panel/live"),
            "m_heartText": ref("panel/text-heart"), "m_buttonBack": ref("panel/button-close"), "m_destination": ref("panel/bag")}
    popup("popup-store-booster", "PopupStoreBooster", comp, (1400, 860), items + [
        label("text-heart", (-560, 340), (200, 60), "0", 44, RED), box("heart", (-650, 340), (50, 50), RED, shape=2),
        label("live", (0, -330), (900, 60), "Sold out until tomorrow's new offers", 34, GOLD, active=False),
        box("bag", (470, 340), (110, 80), "#C8873C", radius=20, children=[label("text", (0, 0), (100, 60), "BAG", 30, INK)]),
        close((640, 370))], title="BOOSTERS")


def unique():
    item = box("item", (0, 0), (330, 520), LIGHT, radius=32, active=False, extra=[{
        "type": "StoreUniqueSkinItemUI", "m_ball": ref("ball"), "m_getProcess": ref("bar/fill"), "m_itemFrame": ref("frame"),
        "m_getButton": ref("button-get"), "m_buttonSelect": ref("button-select"), "m_conditionText": ref("condition"),
        "m_skillText": ref("skill"), "m_iconAds": ref("button-get/icon-ads"), "m_iconAdsToken": ref("button-get/icon-token")}], children=[
        box("frame", (0, 130), (260, 220), PANEL, radius=28), ball("ball", (0, 130), 75), label("skill", (0, -20), (310, 50), "", 30, GOLD),
        node("bar", [rect((0, -80), (260, 32))], [box("bg", (0, 0), (260, 32), INK, radius=16), fill("fill", (0, 0), (250, 22), GREEN)]),
        label("condition", (0, -125), (260, 44), "", 32),
        button("button-get", (0, -200), (260, 90), GREEN, "  GET", 36, children=[
            box("icon-ads", (-90, 0), (44, 44), RED, shape=0), box("icon-token", (-90, 0), (44, 44), PURPLE, shape=2, active=False)]),
        button("button-select", (0, -200), (260, 90), GOLD, "SELECT", 36, active=False)])
    comp = {"type": "PopupStoreUniqueSkin", "m_itemContainer": ref("panel/list"), "m_item": ref("panel/list/item"),
            "m_adsTokenAmountText": ref("panel/text-token"), "m_buttonBack": ref("panel/button-close")}
    token = node("token-effect", [rect(stretch=True), {"type": "AdsTokenEffect", "m_effItem": ref("token"), "m_startPos": [-560, 340]}],
                 [box("token", (0, 0), (80, 80), PURPLE, shape=2, active=False)])
    popup("popup-store-unique-skin", "PopupStoreUniqueSkin", comp, (1400, 860), [
        node("list", [rect((0, -30), (1300, 560)), {"type": "HorizontalLayoutGroup", "m_Spacing": 40, "m_ChildAlignment": 4,
                                                     "m_ChildControlWidth": False, "m_ChildControlHeight": False}], [item]),
        box("token", (-560, 340), (50, 50), PURPLE, shape=2), label("text-token", (-470, 340), (120, 60), "0", 44, WHITE),
        close((640, 370)), token], title="UNIQUE SKINS")


def small():
    popup("popup-chest-reward", "PopupChestReward", {"type": "PopupChestReward", "m_textCoin": ref("panel/text-coin"),
          "m_buttonClaim": ref("panel/button-claim"), "m_buttonClaimX3": ref("panel/button-claim-x3"),
          "m_buttonNothank": ref("panel/button-nothanks")}, (900, 700), [
        box("chest", (0, 100), (220, 170), "#C8873C", radius=20), box("coin", (-90, -60), (60, 60), GOLD, shape=2),
        label("text-coin", (40, -60), (260, 80), "+1000", 56, GOLD),
        button("button-claim-x3", (-170, -200), (300, 100), GOLD, "x3 (video)", 38),
        button("button-claim", (170, -200), (300, 100), GREEN, "CLAIM", 42),
        button("button-nothanks", (0, -295), (260, 60), GREY, "no thanks", 28, active=False)], title="CHEST")
    popup("popup-unlock-skin", "PopupUnlockSkin", {"type": "PopupUnlockSkin", "m_skin": ref("panel/ball"),
          "m_buttonBack": ref("panel/button-close"), "m_buttonNoThanks": ref("panel/button-nothanks"),
          "m_buttonGetFree": ref("panel/button-get")}, (900, 700), [
        ball("ball", (0, 60), 110), button("button-get", (0, -200), (400, 110), GREEN, "GET FREE (video)", 38),
        button("button-nothanks", (0, -295), (260, 60), GREY, "no thanks", 28, active=False), close((400, 300))], title="NEW SKIN")
    popup("popup-shop-special", "PopupShopSpecial", {"type": "PopupShopSpecial", "m_iconItem1": ref("panel/item-1/ball"),
          "m_textItem2": ref("panel/item-2/text"), "m_priceItem3": ref("panel/item-3/price"), "m_buttonItem1": ref("panel/item-1"),
          "m_buttonItem2": ref("panel/item-2"), "m_buttonItem3": ref("panel/item-3"), "m_buttonBack": ref("panel/button-close")}, (1300, 700), [
        box("item-1", (-400, -20), (340, 420), LIGHT, raycast=True, extra=[{"type": "Button"}], children=[
            ball("ball", (0, 60), 80), label("cost", (0, -150), (300, 60), "video", 34, GOLD)]),
        box("item-2", (0, -20), (340, 420), LIGHT, raycast=True, extra=[{"type": "Button"}], children=[
            box("coin", (0, 60), (120, 120), GOLD, shape=2), label("text", (0, -60), (300, 60), "+500", 44, GOLD),
            label("cost", (0, -150), (300, 60), "video", 34, GOLD)]),
        box("item-3", (400, -20), (340, 420), LIGHT, raycast=True, extra=[{"type": "Button"}], children=[
            box("heart", (0, 60), (120, 120), RED, shape=2), label("text", (0, -60), (300, 60), "+1 heart", 40),
            label("price", (0, -150), (300, 60), "1,000", 38, GOLD)]),
        close((600, 300))], title="SPECIAL SHOP")
    popup("popup-watch-ads", "PopupWatchAds", {"type": "PopupWatchAds", "m_buttonWatch": ref("panel/button-watch"),
          "m_buttonClose": ref("panel/button-close")}, (800, 560), [
        label("text", (0, 60), (700, 120), "Not enough coins.\nWatch a video for +500?", 40),
        button("button-watch", (0, -160), (380, 110), GREEN, "+500 (video)", 40), close((350, 230))], title="COINS")
    popup("popup-lucky-chest", "PopupLuckyChestReward", {"type": "PopupLuckyChestReward", "m_rewards": [ref("panel/reward-coin"), ref("panel/reward-heart")],
          "m_buttonClaimAll": ref("panel/button-all"), "m_buttonNoThanks": ref("panel/button-nothanks")}, (900, 640), [
        box("reward-coin", (-160, 60), (180, 180), GOLD, shape=2), box("reward-heart", (160, 60), (180, 180), RED, shape=2,
                                                                        children=[label("value", (0, 0), (160, 60), "x1", 44)]),
        button("button-all", (0, -170), (380, 100), GREEN, "TAKE ALL (video)", 36),
        button("button-nothanks", (0, -265), (260, 60), GREY, "just this one", 28)], title="LUCKY CHEST")
    popup("popup-update", "PopupUpdate", {"type": "PopupUpdate", "m_buttonUpdate": ref("panel/button-update"),
          "m_buttonClose": ref("panel/button-close")}, (800, 520), [
        label("text", (0, 40), (700, 120), "A new version is ready.", 40),
        button("button-update", (0, -140), (320, 100), GREEN, "UPDATE", 42), close((350, 210))], title="UPDATE")
    popup("popup-leaderboard", "PopupLeaderBoard", {"type": "PopupLeaderBoard", "m_tabLevel": ref("panel/tab-level"),
          "m_tabCoin": ref("panel/tab-coin"), "m_loading": ref("panel/loading"), "m_toggleLevel": ref("panel/toggle-level"),
          "m_toggleCoin": ref("panel/toggle-coin"), "m_myRank": ref("panel/me/rank"), "m_myValue": ref("panel/me/value"),
          "m_buttonClose": ref("panel/button-close")}, (1000, 760), [
        box("toggle-level", (-160, 250), (280, 80), LIGHT, raycast=True, extra=[{"type": "Toggle"}], children=[label("t", (0, 0), (260, 70), "LEVELS", 34)]),
        box("toggle-coin", (160, 250), (280, 80), LIGHT, raycast=True, extra=[{"type": "Toggle"}], children=[label("t", (0, 0), (260, 70), "COINS", 34)]),
        node("tab-level", [rect((0, 0), (900, 360))]), node("tab-coin", [rect((0, 0), (900, 360))], active=False),
        label("loading", (0, 0), (400, 60), "loading...", 36, GREY),
        node("me", [rect((0, -280), (900, 80))], [label("rank", (-300, 0), (200, 70), "0", 40), label("value", (300, 0), (200, 70), "0", 40)]),
        close((450, 330))], title="LEADERBOARD")


def skin_store():
    # One template per kind of skin: the ball, a check mark while highlighted, a star while worn, a
    # lock while not owned, and the kind's own label.
    def item(kind, text=None):
        comp = {"type": kind, "m_avatar": ref("ball"), "m_check": ref("check"), "m_lock": ref("lock"), "m_worn": ref("worn")}
        if kind == "StoreCoinSkinItem":
            comp.update({"m_bg": ref(""), "m_textPrice": ref("text")})
        if kind == "StoreRescueSkinItem":
            comp["m_textUnlock"] = ref("text")
        kids = [ball("ball", (0, 20), 55), box("check", (70, 80), (40, 40), GREEN, shape=2, active=False),
                box("worn", (-70, 80), (36, 36), GOLD, shape=3, active=False), box("lock", (0, 20), (60, 60), "#1E2A44CC", shape=1, active=False)]
        if text:
            kids.append(label("text", (0, -80), (190, 50), "", 26, text, active=False))
        return box("item-" + kind, (0, 0), (200, 221), LIGHT, radius=24, active=False, raycast=True,
                   extra=[{"type": "Button"}, comp], children=kids)

    PAD = {"left": 10, "right": 10, "top": 10, "bottom": 10}
    grid = {"type": "GridLayoutGroup", "m_CellSize": [200, 221], "m_Spacing": [16, 16], "m_ConstraintCount": 4, "m_Constraint": 1,
            "m_ChildAlignment": 1}
    fit = {"type": "ContentSizeFitter", "m_VerticalFit": 2}

    def top_stretch(height=0):
        return {"type": "RectTransform", "m_AnchorMin": [0, 1], "m_AnchorMax": [1, 1], "m_Pivot": [0.5, 1], "m_AnchoredPosition": [0, 0],
                "m_SizeDelta": [0, height]}

    def scroller(content):
        # A drag anywhere on the list scrolls it up and down; what leaves the view is clipped.
        return node("viewport", [rect(stretch=True), {"type": "Image", "m_Color": "#00000000", "m_RaycastTarget": True},
                                 {"type": "RectMask2D"},
                                 {"type": "ScrollRect", "m_Content": ref("content"), "m_Horizontal": False, "m_Vertical": True}],
                    [content])

    def tab(name, cls, kind, text):
        content = node("content", [top_stretch(), dict(grid, m_Padding=PAD), fit])
        return node(name, [rect((-330, -10), (900, 620)), {"type": cls, "m_content": ref("viewport/content"), "m_item": ref("templates/item-" + kind)}],
                    [scroller(content), node("templates", [rect()], [item(kind, text)], active=False)], active=False)

    def group(title, name):
        header = label("title-" + name, (0, 0), (860, 56), title, 34, GOLD)
        header["components"].append({"type": "LayoutElement", "m_PreferredHeight": 56})
        return [header, node(name, [top_stretch(), grid])]

    premium_content = node("content", [top_stretch(), {"type": "VerticalLayoutGroup", "m_Spacing": 10, "m_Padding": PAD,
                                                        "m_ChildForceExpandHeight": False, "m_ChildControlHeight": True}, fit],
                           group("UNIQUE SKINS", "unique") + group("PREMIUM SKINS", "premium") + group("TREASURE SKINS", "special"))
    premium_tab = node("tab-premium", [rect((-330, -10), (900, 620)), {
        "type": "TabStorePremiumSkins", "m_content": ref("viewport/content"), "m_item": ref("templates/item-StorePremiumSkinItem"),
        "m_treasureItem": ref("templates/item-StoreTreasureSkinItem"), "m_uniqueItem": ref("templates/item-StoreUniqueSkinItem"),
        "m_uniqueContainer": ref("viewport/content/unique"), "m_specialContainer": ref("viewport/content/special"),
        "m_premiumContainer": ref("viewport/content/premium")}],
        [scroller(premium_content), node("templates", [rect()], [item("StorePremiumSkinItem"), item("StoreTreasureSkinItem"), item("StoreUniqueSkinItem")],
                                         active=False)], active=False)

    comp = {"type": "PopupSkin", "m_togglePremium": ref("panel/tab-button-premium"), "m_toggleCoin": ref("panel/tab-button-coin"),
            "m_toggleRescue": ref("panel/tab-button-rescue"), "m_tabPremiumSkins": ref("panel/tab-premium"),
            "m_tabCoinSkins": ref("panel/tab-coin"), "m_tabRescueSkin": ref("panel/tab-rescue"),
            "m_textPremiumSkins": ref("panel/tab-button-premium/text"), "m_textCoinSkins": ref("panel/tab-button-coin/text"),
            "m_textRescueSkins": ref("panel/tab-button-rescue/text"), "m_textGetFrom": ref("panel/get-from"),
            "m_ball": ref("panel/ball"), "m_buttonBuy": ref("panel/row/button-buy"), "m_buttonTry": ref("panel/row/button-try"),
            "m_buttonSelect": ref("panel/row/button-select"), "m_buttonGet": ref("panel/row/button-get"),
            "m_buttonUnique": ref("panel/row/button-unique"), "m_buttonTreasure": ref("panel/row/button-treasure"),
            "m_buttonClose": ref("panel/button-close"), "m_strokeImage": ref("panel/stroke"), "m_effFirework": ref("panel/firework"),
            "m_blockInput": ref("block")}
    row = node("row", [rect((-330, -360), (900, 110))], [
        button("button-buy", (-220, 0), (260, 100), GOLD, "BUY", 36, children=[label("text-price", (0, -70), (260, 40), "", 30, GOLD)]),
        button("button-try", (70, 0), (260, 100), BLUE, "TRY (video)", 34),
        button("button-select", (360, 0), (260, 100), GREEN, "SELECT", 38),
        button("button-get", (-220, 0), (260, 100), GREEN, "GET (video)", 34),
        button("button-unique", (360, 0), (260, 100), PURPLE, "GO THERE", 34, text_color=WHITE),
        button("button-treasure", (360, 0), (260, 100), "#C8873C", "GO THERE", 34)])
    tpl_children = [
        button("tab-button-premium", (-630, 340), (280, 90), LIGHT, "PREMIUM", 36, text_color=WHITE),
        button("tab-button-coin", (-330, 340), (280, 90), LIGHT, "COIN", 36, text_color=WHITE),
        button("tab-button-rescue", (-30, 340), (280, 90), LIGHT, "RESCUE", 36, text_color=WHITE),
        box("ball-stage", (520, 20), (420, 520), INK, radius=40), node("ball", [rect((520, 40), (260, 260)),
            {"type": "SkeletonGraphic", "skeletonData": "ball", "initialSkinName": "161", "animationName": "1_idle_ingame", "loop": True,
             "pixelsPerUnit": 130}, {"type": "BallStoreUi", "m_skeleton": ref("")}]),
        label("get-from", (520, -200), (400, 60), "", 30, GOLD, active=False),
        box("stroke", (0, 0), (212, 233), GOLD, radius=28, active=False),
        box("firework", (520, 40), (380, 380), "#FFD16644", shape=3, active=False),
        row, close((720, 380))]
    tabs = [premium_tab, tab("tab-coin", "TabStoreCoinSkins", "StoreCoinSkinItem", WHITE),
            tab("tab-rescue", "TabStoreRescueSkins", "StoreRescueSkinItem", GOLD)]
    tpl_children = tpl_children[:3] + tabs + tpl_children[3:]
    tpl = node("PopupSkin", [rect(stretch=True), comp], [
        box("panel", (0, 0), (1760, 900), PANEL, radius=48, raycast=True, children=[label("title", (520, 340), (500, 90), "SKINS", 60, GOLD)] + tpl_children),
        node("block", [rect(stretch=True), {"type": "Image", "m_Color": "#00000000", "m_RaycastTarget": True}], active=False)])
    write("popup-skin", tpl)


def mode_selection():
    # The component lays out its own panel of modes.
    write("popup-mode-selection", node("PopupModeSelection", [rect(stretch=True), {"type": "PopupModeSelection"}]))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    daily(); lucky_spin(); treasure(); booster(); unique(); small(); skin_store(); mode_selection()
    print("popup templates written to", os.path.normpath(OUT), file=sys.stderr)
