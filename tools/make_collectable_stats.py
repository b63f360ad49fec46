#!/usr/bin/env python3
"""Writes data/Collectables/CollectableStats.json, the description of every collectable type.

The table is regular: thirteen crafting items, one fragment per ship type, energy, gold, and the pieces
of each ship spread over its five evolution stages. Which collectable numbers belong to which ship is
fixed by the modular ship models (SHIP_PIECES below). Running the script again gives identical output.

Usage: python3 tools/make_collectable_stats.py [output file]
Needs only the Python standard library.
"""

import json
import sys
from pathlib import Path

WHITE, GREEN, BLUE, PURPLE, YELLOW = 0, 1, 2, 3, 4
NO_SHIP = 9999

# Groups: 1 re-roll, 2 ship pieces, 3 add a mod, 4 upgrade, 5 scrub, 6 inert, 9 ship fragments.
# (type, group, icon frame rarity, required rarity, required mod count, shop cost)
CRAFTING = [
    (0, 1, GREEN, GREEN, 0, 600),     # re-roll a Green item as Green
    (1, 3, GREEN, GREEN, 0, 800),     # add a mod to a Green item
    (2, 4, GREEN, GREEN, 1, 1500),    # upgrade a Green item to Blue
    (3, 1, BLUE, BLUE, 0, 1200),      # re-roll a Blue item as Blue
    (4, 3, BLUE, BLUE, 0, 1600),      # add a mod to a Blue item
    (5, 4, BLUE, BLUE, 3, 3000),      # upgrade a Blue item to Purple
    (6, 1, PURPLE, PURPLE, 0, 2400),  # re-roll a Purple item as Purple
    (7, 3, PURPLE, PURPLE, 0, 3200),  # add a mod to a Purple item
    (8, 6, YELLOW, YELLOW, 0, 100),   # inert: it applies to no item
    (9, 5, WHITE, GREEN, 0, 300),     # scrub any item that has a rarity
    (10, 1, GREEN, WHITE, 0, 900),    # turn a White item into a Green one
    (11, 1, BLUE, GREEN, 0, 1800),    # turn a Green item into a Blue one
    (12, 1, PURPLE, BLUE, 0, 3600),   # turn a Blue item into a Purple one
]

# The collectable numbers of each ship's pieces; 79 belongs to no ship.
SHIP_PIECES = {
    0: list(range(26, 32)),
    1: list(range(32, 39)),
    2: list(range(39, 47)),
    3: list(range(47, 56)),
    4: list(range(56, 66)),
    5: list(range(66, 75)),
    6: list(range(75, 79)) + list(range(80, 90)),
    7: list(range(90, 98)),
    8: list(range(98, 106)),
    9: list(range(106, 116)),
}
STAGES = 5
STAGE_RARITY = [WHITE, GREEN, BLUE, PURPLE, YELLOW]


def entry(ctype, group, icon, frame, title, desc, required=WHITE, mods=0, sort=0, cost=0, stage=0,
          ship=NO_SHIP):
    return {
        "collectableType": ctype,
        "collectableGroup": group,
        "iconSprite": icon,
        "rarityForIconColor": frame,
        "previewAddressable": "",
        "itemTitle": title,
        "itemDesc": desc,
        "requiredRarity": required,
        "requiredModCount": mods,
        "inventorySortValue": sort,
        "shopBaseCost": cost,
        "StarRating": stage,
        "shipType": ship,
    }


def table():
    rows = []
    for ctype, group, frame, required, mods, cost in CRAFTING:
        rows.append(entry(ctype, group, "pickup_item", frame, f"collectableTitle{ctype}",
                          f"collectableDesc{ctype}", required, mods, 100 + ctype, cost))
    for ship in range(10):
        rows.append(entry(13 + ship, 9, "player_ship", PURPLE, f"shipFragmentTitle{ship}",
                          "shipFragmentDesc", sort=200 + ship, cost=5000, ship=ship))
    rows.append(entry(23, 0, "icon_energy", BLUE, "collectableTitleEnergy", "collectableDescEnergy",
                      sort=10))
    rows.append(entry(24, 0, "icon_gold", YELLOW, "collectableTitleGold", "collectableDescGold", sort=0))
    for ship, pieces in SHIP_PIECES.items():
        for j, ctype in enumerate(pieces):
            stage = 1 + j * STAGES // len(pieces)
            rows.append(entry(ctype, 2, "icon_star", STAGE_RARITY[stage - 1], f"shipPieceTitle{ship}",
                              "shipPieceDesc", sort=300 + ctype, cost=1000 * stage, stage=stage,
                              ship=ship))
    rows.sort(key=lambda r: r["collectableType"])
    return {"collectables": rows}


def main():
    root = Path(__file__).resolve().parent.parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "data" / "Collectables" / "CollectableStats.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(table(), indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
