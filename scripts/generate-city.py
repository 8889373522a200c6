#!/usr/bin/env python3
"""Writes assets/scenes/Main.json: the city of the scene "Main".

The committed JSON is what the game reads; this script documents how the
layout was made and can make it again (fixed seed). The city is a grid of
roads with blocks of buildings between them. Blocks near the dinosaurs'
start points and the meat points keep a clearing, so those points lie on
open ground; the city and the points turn together, so that holds under
every quarter turn."""
import json
import math
import random

HALF = 155.0
SPACING = 40.0
ROAD = 12.0
LINES = [-120.0, -80.0, -40.0, 0.0, 40.0, 80.0, 120.0]
CLEARING = 10.0

START_POINTS = [(27.5, 34.6), (-70.5, -9.8), (92.5, 1.6), (-70, -96.5), (-42.9, -30.1), (-13.9, -5.9),
                (55.8, 90.9), (-13.8, -97.2), (22, -5), (0, -32.5), (62.5, -7.7), (78.4, 35.6),
                (48.6, -41.8), (-37.6, -114.4), (-35.1, 34.1)]
MEAT_POINTS = [(-72.4, 67.6), (94.7, -75.8), (-55.6, 39.6), (0, -75), (0, -4.8), (62.5, -5), (42.7, -5),
               (0, -47.1), (69.5, 44.3), (24.4, -41.9), (47.8, 110.3)]
OPEN_POINTS = START_POINTS + MEAT_POINTS

PALETTE = ["#e8d9c4", "#d9b48f", "#c9d6df", "#f2e3c6", "#b8c4bb", "#e6c3b3", "#cfd8e8", "#f0d78c",
           "#a9c5d6", "#e3a587", "#d6d0c4", "#bfb5d9"]
CAR_COLORS = ["#e84b4b", "#3f7fe0", "#f5c542", "#f2f2f2", "#46b37a", "#2d2d36", "#ff8c3a", "#9b59d6"]


def clear_of_points(cx, cz, hw, hd, margin=CLEARING):
    for px, pz in OPEN_POINTS:
        dx = max(abs(px - cx) - hw, 0.0)
        dz = max(abs(pz - cz) - hd, 0.0)
        if math.hypot(dx, dz) < margin:
            return False
    return True


def blocks():
    edges = [-HALF] + LINES + [HALF]
    for i in range(len(edges) - 1):
        for j in range(len(edges) - 1):
            x0 = edges[i] + (ROAD / 2 if edges[i] in LINES else 4)
            x1 = edges[i + 1] - (ROAD / 2 if edges[i + 1] in LINES else 4)
            z0 = edges[j] + (ROAD / 2 if edges[j] in LINES else 4)
            z1 = edges[j + 1] - (ROAD / 2 if edges[j + 1] in LINES else 4)
            if x1 - x0 > 8 and z1 - z0 > 8:
                yield x0, x1, z0, z1


def box(name, kind, cx, base, cz, w, h, d, color, yaw=0.0):
    return {"name": name, "kind": kind, "position": [round(cx, 2), round(base + h / 2, 2), round(cz, 2)],
            "size": [round(w, 2), round(h, 2), round(d, 2)], "yaw": yaw, "color": color}


def main():
    rng = random.Random(155)
    buildings, props = [], []
    count = 0
    large = 0
    specials = ["Building_5", "SM_Bld_OfficeSquare_01", "SM_Bld_OfficeRound_03", "Stadium", "Tower",
                "SM_Prop_Water_Tower_01"]
    for x0, x1, z0, z1 in blocks():
        bw, bd = x1 - x0, z1 - z0
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        roll = rng.random()
        if specials and bw >= 24 and bd >= 24 and clear_of_points(cx, cz, 13, 13) and roll < 0.5:
            name = specials.pop(0)
            kind = {"Stadium": "stadium", "Tower": "tower", "SM_Prop_Water_Tower_01": "watertower",
                    "SM_Bld_OfficeRound_03": "round"}.get(name, "skyscraper")
            w, h, d = {"stadium": (26, 14, 26), "tower": (10, 80, 10), "watertower": (10, 24, 10),
                       "round": (22, 58, 22)}.get(kind, (24, 64, 24))
            buildings.append(box(name, kind, cx, 0, cz, w, h, d, rng.choice(PALETTE)))
            large += 1
            continue
        if large < 16 and bw >= 24 and bd >= 24 and roll < 0.35 and clear_of_points(cx, cz, 13, 13):
            count += 1
            w, d = rng.uniform(23, 26), rng.uniform(23, 26)
            buildings.append(box(f"Office_{count:03d}", "skyscraper", cx, 0, cz, w, rng.uniform(55, 75), d,
                                 rng.choice(PALETTE)))
            large += 1
            continue
        # Otherwise fill the block with two to four smaller houses and shops.
        cols = 2 if bw > 16 else 1
        rows = 2 if bd > 16 else 1
        cw, cd = bw / cols, bd / rows
        for a in range(cols):
            for b in range(rows):
                hx, hz = x0 + cw * (a + 0.5), z0 + cd * (b + 0.5)
                w, d = rng.uniform(6, cw - 2), rng.uniform(6, cd - 2)
                if not clear_of_points(hx, hz, w / 2, d / 2):
                    # A clearing: a tree at its edge, never on the point itself.
                    tx, tz = hx + (cw / 2 - 2) * rng.choice([-1, 1]), hz + (cd / 2 - 2) * rng.choice([-1, 1])
                    if rng.random() < 0.5 and clear_of_points(tx, tz, 2.0, 2.0, 6.0):
                        props.append({"kind": "tree", "position": [round(tx, 2), 0, round(tz, 2)],
                                      "scale": round(rng.uniform(0.8, 1.4), 2)})
                    continue
                count += 1
                color = rng.choice(PALETTE)
                if rng.random() < 0.12:
                    # A stack of two or three pieces, each its own breakable object.
                    h1 = rng.uniform(8, 14)
                    buildings.append(box(f"Stack_{count:03d}_a", "stack", hx, 0, hz, w, h1, d, color))
                    h2 = rng.uniform(5, 9)
                    buildings.append(box(f"Stack_{count:03d}_b", "stack", hx, h1, hz, w * 0.75, h2, d * 0.75, color))
                    if rng.random() < 0.6:
                        buildings.append(box(f"Stack_{count:03d}_c", "stack", hx, h1 + h2, hz, w * 0.5,
                                             rng.uniform(3, 6), d * 0.5, color))
                else:
                    kind = "house" if rng.random() < 0.5 else "shop"
                    buildings.append(box(f"Building_{count:03d}", kind, hx, 0, hz, w, rng.uniform(5, 26), d, color))
    roads = []
    for line in LINES:
        roads.append({"position": [line, 0], "size": [ROAD, 2 * HALF + 10]})
        roads.append({"position": [0, line], "size": [2 * HALF + 10, ROAD]})
    cars = []
    for i in range(40):
        line = rng.choice(LINES)
        along = rng.uniform(-HALF + 10, HALF - 10)
        lane = rng.choice([-3.0, 3.0])
        if rng.random() < 0.5:
            x, z, yaw = line + lane, along, 0.0 if lane > 0 else 180.0
        else:
            x, z, yaw = along, line + lane, 90.0 if lane < 0 else 270.0
        if any(math.hypot(x - c["position"][0], z - c["position"][2]) < 7 for c in cars):
            continue
        cars.append({"name": f"CityCar_{len(cars) + 1:02d}", "position": [round(x, 2), 0.75, round(z, 2)],
                     "yaw": yaw, "color": rng.choice(CAR_COLORS)})
    for line in LINES:
        for k in range(-3, 4):
            props.append({"kind": "lamp", "position": [line + 7, 0, k * 40 + 20], "scale": 1.0})
    wall = HALF + 6
    obstacles = [
        {"name": "OB_North", "position": [0, 4, wall], "size": [2 * wall + 4, 8, 4]},
        {"name": "OB_South", "position": [0, 4, -wall], "size": [2 * wall + 4, 8, 4]},
        {"name": "OB_East", "position": [wall, 4, 0], "size": [4, 8, 2 * wall + 4]},
        {"name": "OB_West", "position": [-wall, 4, 0], "size": [4, 8, 2 * wall + 4]},
    ]
    layout = {"version": 1, "halfExtent": HALF, "ground": {"size": 2 * HALF + 30, "color": "#9cc97a"},
              "roads": roads, "buildings": buildings, "cars": cars, "props": props, "obstacles": obstacles}
    assert not specials, f"special buildings left unplaced: {specials}"
    with open("assets/scenes/Main.json", "w", encoding="utf-8") as out:
        json.dump(layout, out, indent=1)
        out.write("\n")
    print(f"{len(buildings)} building pieces, {large} large, {len(cars)} cars, {len(props)} props")


if __name__ == "__main__":
    main()
