"""The POST screen on the real console: logos, lines, boxes, and the table that hands the logo to the system."""

import struct
import subprocess

import pytest
from harness import GLOBAL_VARIABLE, Screen
from harness.boot_options import read_order, set_timeout
from PIL import Image

ACCENT = 0x1CECFE
BOX_BLUE = 0x000098
HINT_CYAN = 0x00FFFF
MESSAGE_GREY = 0x989898
TEXT_SCREEN, NATIVE_RESOLUTION_LOGO = 0, 2
BOOT_FLOW, RETRY_WITHOUT_SETUP = ("BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"), 5


def power_on_and_wait(board, quiet_boot, language="en-US", parameters=None, **options):
    """POST waits for a hot key for ever."""
    board.variables.write("OXRVKSSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34", bytes(80) + bytes([quiet_boot]), 3)
    board.variables.write("Timeout", GLOBAL_VARIABLE, b"\xff\xff")
    board.variables.write("PlatformLang", GLOBAL_VARIABLE, language.encode() + b"\0")
    board.add_image("PostServices", parameters)
    board.power_on(**options)


def logo_table(board):
    return bytes.fromhex(board.wait_for_log(r"^post: BGRT \[(\w*)\]")[1])


def cells(screen, column, row, columns, rows):
    """A part of the 100 x 31 text, which the console centres."""
    left, top = (screen.size[0] - 800) // 2, (screen.size[1] - 589) // 2
    return screen.crop((left + 8 * column, top + 19 * row, 8 * columns, 19 * rows))


def test_the_system_gets_the_logo_until_tab_replaces_it(board, tmp_path):
    power_on_and_wait(board, NATIVE_RESOLUTION_LOGO, screen=(1920, 1080))
    table = logo_table(board)
    (tmp_path / "bgrt.dat").write_bytes(table)
    decoded = subprocess.run(["iasl", "-d", "bgrt.dat"], cwd=tmp_path, capture_output=True, text=True, check=True)
    listing = (tmp_path / "bgrt.dsl").read_text()
    assert "Displayed : 1" in listing
    assert not any(word in (decoded.stdout + decoded.stderr + listing).lower() for word in ("warning", "incorrect"))

    address, x, y = struct.unpack_from("<QII", table, 40)
    board.qmp.call("pmemsave", val=address, size=4 << 20, filename=str(tmp_path / "logo.bmp"))
    logo = Screen(Image.open(tmp_path / "logo.bmp").convert("RGB"))
    assert (x, y + logo.size[1] // 2, logo.size[0]) == (576, 412, 768)
    assert board.shot().crop((x, y, *logo.size)) == logo and logo.count(ACCENT) > 1000

    board.press("tab")
    board.wait_for_screen(lambda screen: screen.count(HINT_CYAN), "the text screen")
    board.press("del")
    table = logo_table(board)
    assert (len(table), table[38], sum(table) % 256) == (56, 0, 0)


@pytest.mark.parametrize("language, hint_columns", [("ru-RU", 63), ("ja-JP", 61)])
def test_text_screen_has_its_logo_and_every_glyph(board, language, hint_columns):
    power_on_and_wait(board, TEXT_SCREEN, language)
    logo_table(board)
    screen = board.shot()
    assert cells(screen, 0, 0, 80, 5).count(ACCENT) > 100
    hint = [cells(screen, column, 11, 1, 1).count(HINT_CYAN) > 0 for column in range(80)]
    assert hint[0] and hint[hint_columns - 3] and not any(hint[hint_columns:])


def test_another_driver_shows_its_boxes(board):
    power_on_and_wait(board, TEXT_SCREEN, parameters=b"boxes")
    board.wait_for_log("^post: menu")
    board.press("down", "enter")
    board.wait_for_log("^post: EFI_SUCCESS, entry 2")
    board.type("a5!\n")
    board.wait_for_log("^post: EFI_SUCCESS, text 5$")

    screen = board.shot()
    assert screen.count(BOX_BLUE) == cells(screen, 42, 12, 15, 7).count(BOX_BLUE) > 0
    assert cells(screen, 45, 17, 3, 1).colours().keys() == {(0, 0, 0), (255, 255, 255)}
    board.press("right", "enter")
    board.wait_for_log("^post: EFI_SUCCESS, button 1")
    board.press("x")
    board.wait_for_log("^post: key x")


def test_with_nothing_to_boot_the_retry_flow_says_so_once_and_waits_for_setup(board):
    set_timeout(board, 0)
    board.power_on()
    board.wait_for_log("progress code 03051001")  # the board has made its own options by now
    board.power_off()
    for number in read_order(board):
        board.variables.patch(f"Boot{number:04X}", 0, bytes(4))  # no longer active
    board.variables.write(*BOOT_FLOW, struct.pack("<I", RETRY_WITHOUT_SETUP))

    board.power_on()
    board.wait_for_screen(lambda screen: cells(screen, 0, 0, 30, 1).count(MESSAGE_GREY) > 300, "the message")
    assert not cells(board.shot(), 0, 1, 100, 29).count(MESSAGE_GREY)  # said once, then it waits for a key
    board.press("del")
    board.wait_for_setup()
