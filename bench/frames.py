"""How long setup takes to answer, from an input to its last pixel, in full-screen Blts of the same run."""

import re
from statistics import median

from harness import Board

SCREEN_PIXELS = 1024 * 768
POINTER_PIXELS = 32 * 32
START_IN_EASY_MODE, PAGE_SLIDES_OFF = 446, 448
MANUAL_PROFILE = (667, 583)


def frames_of(board, action):
    """(Blts, pixels) of each frame that the action caused. The Blt is timed right afterwards, under the same load."""
    start = len(board.log)
    action()
    board.settle()
    frames = re.findall(r"^frame (\d+) (\d+)$", board.log[start:].partition("input\n")[2], re.MULTILINE)
    board.press("f11", "f11", "f11")
    blt = median(map(int, re.findall(r"^blt (\d+)$", board.log[start:], re.MULTILINE)))
    return [(int(ticks) / blt, int(pixels)) for ticks, pixels in frames]


def first_frames(board, action, arguments):
    """The median time and the median size of the frames that answer action(argument)."""
    frames = [frames_of(board, lambda: action(argument))[0] for argument in arguments]
    return map(median, zip(*frames))


def time_entry(board):
    def enter():
        board.power_cycle()
        board.press_at_post("del")
        board.wait_for_setup()

    return next(blts for blts, pixels in frames_of(board, enter) if pixels >= SCREEN_PIXELS)


def time_drag(board):
    settings = board.variables.read("ZFan")
    x, y = 335 + round(4.95 * settings[7]), 500 - round(2.46 * settings[9])
    board.press("f6")
    board.click(*MANUAL_PROFILE)
    board.move(x, y)
    board.button_down()
    blts, pixels = first_frames(board, lambda step: board.move(x + 4 * step, y - 3 * step), range(1, 10))
    assert pixels > 4 * POINTER_PIXELS, "the pointer has missed the point"
    return blts


def measure():
    with Board() as board:
        board.add_image("FrameTimer")
        board.enter_setup()  # a first start creates the settings
        board.power_off()
        board.variables.patch("Setup", START_IN_EASY_MODE, b"\0")
        board.variables.patch("Setup", PAGE_SLIDES_OFF, b"\1")
        entry = median(time_entry(board) for _ in range(3))

        board.press("right")
        board.settle()
        tab, _ = first_frames(board, board.press, ["left", "right"] * 5)
        focus, pixels = first_frames(board, board.press, ["down", "down", "up", "up"] * 2)
        return {
            "focus_move": focus,
            "tab_switch": tab,
            "drag_step": time_drag(board),
            "setup_entry": entry,
            "focus_pixels": pixels / SCREEN_PIXELS,
        }
