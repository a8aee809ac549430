"""How long the update tool takes to list a folder of 3,000 update files, from the key to the last pixel, in seconds."""

import time

from harness import Board

ENTER_UPDATE = ("EnterJxUpdate", "96569704-FCF8-4D11-9972-95C0E1FF65B7")
FILES = 3000


def measure():
    with Board() as board:
        board.usb.write_empty_files("big", [f"f{number:05}.cap" for number in range(FILES)])
        board.variables.write(*ENTER_UPDATE, b"\x01", attributes=3)
        board.power_on()
        board.wait_for_setup()
        board.press("esc")  # the question about the method
        board.settle()
        times = []
        for _ in range(3):
            start = time.monotonic()
            board.press("enter")  # into "big"
            board.settle()
            times.append(time.monotonic() - start)
            board.press("enter")  # back out through ".."
            board.settle()
    return {"listing_seconds": sorted(times)[1]}
