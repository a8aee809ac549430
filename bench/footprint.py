"""What the driver costs the board: its share of the boot, its memory and its room in the flash."""

import re
from statistics import median

from harness import BUILD, Board
from harness.boot_options import set_timeout
from harness.setup import TABS, Setup

from firmware import system_disk

MIB = 1 << 20
PAGES_PER_MIB = 256
BOOTS = 5
HOT_KEY_PAGES = ["f1", "f3", "f6", "f10", "f12"]


def marks(board, column):
    """The latest of each of the Footprint driver's marks: column 0 is its time, 1 the pages in use."""
    return {name: int(values[column]) for name, *values in re.findall(r"^mark (\w+) (\d+) (\d+)", board.log, re.M)}


def boot_overhead():
    with Board() as board:
        board.add_image("Footprint")
        system_disk.create_gpt_disk(board.state.disk).write(system_disk.REMOVABLE_MEDIA_LOADER, board.image("BootTarget"))
        set_timeout(board, 0)
        shares = []
        for _ in range(1 + BOOTS):
            board.power_cycle()
            board.wait_for_log("mark start")
            board.wait_for_log("^target: ")
            first_loader = re.findall(r"^mark loader (\d+)", board.log.rpartition("mark start")[2], re.M)[0]
            at = marks(board, 0) | {"loader": int(first_loader)}
            shares.append((at["entered"] - at["start"] + at["loader"] - at["flow"]) / at["loader"])
    return median(shares[1:])  # The first start creates the variables.


def peak_mib():
    with Board() as board:
        board.add_image("Footprint")
        setup = Setup.enter(board)
        for tab in TABS:
            setup.tab(tab)
        for key in HOT_KEY_PAGES:
            setup.press(key, "f11", "esc")
        setup.tab("Tools").open(0).press("f11").board.settle()
        pages = marks(board, 1)
        most = max(map(int, re.findall(r"^mark key \d+ (\d+)", board.log, re.M)))
    return (pages["entered"] - pages["start"] + most - pages["flow"]) / PAGES_PER_MIB


def measure():
    volume = (BUILD / "board.fv").stat().st_size / MIB
    return {"boot_overhead": boot_overhead(), "peak_mib": peak_mib(), "volume_mib": volume}
