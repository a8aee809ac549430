"""Fills, blends, text and PNG decoding on the board, each as a multiple of a plain copy of the same pixels."""

import re

from harness import Board


def measure():
    with Board() as board:
        board.remove_file("OrvoSetup")
        board.add_image("CanvasBench")
        board.power_on()
        board.wait_for_log("canvas done")
        results = re.findall(r"canvas (\w+): (\d+) ticks, a copy (\d+)", board.log)
    return {f"canvas_{name}": int(ticks) / int(copy) for name, ticks, copy in results}
